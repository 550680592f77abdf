/*
 * Parses a filter text into a tree of nodes and evaluates that tree on rows. The parser resolves
 * field names to indexes and converts literals to the type of the field they are compared with.
 * FilterExpr::parse then derives branches from the tree: equalities that form a lookup key, plus
 * the remaining terms to test on the rows found. Keys for filters and rows are both written by
 * keyPart, so they can be compared as plain text. A filter without usable branches is still
 * answered by matches(), row by row.
 */
#include "platform/db/filter.h"

#include "platform/db/dataset.h"
#include "platform/db/dberror.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace quarv::db {

enum class Op { Eq, Ne, Lt, Gt, Le, Ge, IsNull, IsNotNull, And, Or, Not };

struct Operand {
    int field = -1;  // field index, or -1 for a literal
    Value literal;
};

// A comparison (left op right), or AND / OR over two or more nodes, or NOT
// over one. Chains of AND (OR) are kept flat, so only parentheses and NOTs
// nest.
struct FilterNode {
    // Comparisons use left and right, IS NULL and IS NOT NULL just left; AND, OR and NOT use kids
    // alone.
    Op op = Op::Eq;
    Operand left, right;
    std::vector<std::unique_ptr<FilterNode>> kids;
};

namespace {

[[noreturn]] void fail(const QString& text, const QString& why) {
    // A filter built by a program can be long: quote its beginning only.
    constexpr qsizetype kShown = 200;
    const QString shown = text.size() > kShown ? text.left(kShown) + QStringLiteral("…") : text;
    throw DbError(DbError::Kind::Usage, QStringLiteral("Filtro inválido (%1): %2").arg(why, shown));
}

[[noreturn]] void tooDeep(const QString& text) {
    fail(text, QStringLiteral("aninhamento de parênteses ou NOT acima de %1 níveis").arg(kMaxFilterDepth));
}

// Converts a literal written in a filter to the type of the field it meets.
Value convertLiteral(const Value& lit, const FieldDef& def, const QString& text) {
    // Null stays null, so that the comparison comes out as unknown.
    if (isNull(lit))
        return lit;
    // Goes through text so that quoted and bare literals are treated alike: 10 and '10' both suit
    // a numeric field.
    const QString s = valueToText(lit);
    switch (def.type) {
    case FieldType::Integer:
    case FieldType::Decimal:
    case FieldType::Double: {
        // An integer field gets a Decimal too; in keys this makes no difference, as
        // appendNormalised writes both alike.
        auto d = Decimal::parse(s);
        if (!d)
            fail(text, QStringLiteral("'%1' não é um número para o campo %2").arg(s, def.name));
        return *d;
    }
    case FieldType::Date:
    case FieldType::Timestamp: {
        // The first ten characters are the date, tried as dd/MM/yyyy and then as ISO.
        QDate d = QDate::fromString(s.left(10), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            d = QDate::fromString(s.left(10), Qt::ISODate);
        if (!d.isValid())
            fail(text, QStringLiteral("'%1' não é uma data para o campo %2").arg(s, def.name));
        // Position 10 is taken as the separator and the time starts at 11, as in '31/01/2024
        // 14:30:00'. Without a time the literal stays a plain date.
        if (def.type == FieldType::Timestamp && s.size() > 10) {
            const QTime t = QTime::fromString(s.mid(11), QStringLiteral("hh:mm:ss"));
            return QDateTime(d, t.isValid() ? t : QTime(0, 0));
        }
        return d;
    }
    case FieldType::Boolean:
        // Text other than "true" or "1" counts as false.
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1");
    default:
        return s;
    }
}

// Recursive descent with one method per level: OR, then AND, then NOT and parentheses, then
// comparisons. Text and dataset are held by reference and must outlive the parser. Errors are
// thrown, so no partial tree is returned.
class Parser {
public:
    Parser(const QString& text, const DataSet& ds) : m_text(text), m_ds(ds) {}

    std::unique_ptr<FilterNode> parse() {
        auto n = parseOr();
        skipBlanks();
        // The whole text must be consumed; the position is reported counting from 1.
        if (m_pos < m_text.size())
            fail(m_text, QStringLiteral("texto inesperado na posição %1").arg(m_pos + 1));
        return n;
    }

private:
    void skipBlanks() {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    // Moves past the word when it matches. Otherwise just blanks are skipped, so the caller can
    // try another word at the same place.
    bool keyword(QLatin1String word) {
        skipBlanks();
        const qsizetype n = word.size();
        if (m_text.mid(m_pos, n).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype end = m_pos + n;
        // A keyword must end at a word boundary, or a field called ORDEM would be read as OR.
        if (end < m_text.size() && (m_text[end].isLetterOrNumber() || m_text[end] == u'_'))
            return false;
        m_pos = end;
        return true;
    }

    // Adds a term to an AND (OR) node, taking the terms of a parenthesised
    // AND (OR) in its place: the operators are associative.
    static void addTerm(FilterNode& list, std::unique_ptr<FilterNode> term) {
        // A OR (B OR C) becomes one OR of three terms, whereas in A AND (B OR C) the OR stays a
        // single term. FilterExpr::parse relies on this to see all alternatives of a disjunction
        // directly below the root.
        if (term->op == list.op) {
            for (auto& k : term->kids)
                list.kids.push_back(std::move(k));
        } else {
            list.kids.push_back(std::move(term));
        }
    }

    std::unique_ptr<FilterNode> parseList(Op op, QLatin1String word) {
        // The terms of an OR are AND lists, which makes AND bind tighter: A=1 OR B=2 AND C=3 is an
        // OR of A=1 and the AND of the other two.
        auto first = op == Op::Or ? parseList(Op::And, QLatin1String("AND")) : parseNot();
        // A single term is returned as it is, without a list around it.
        if (!keyword(word))
            return first;
        auto list = std::make_unique<FilterNode>();
        list->op = op;
        addTerm(*list, std::move(first));
        do
            addTerm(*list, op == Op::Or ? parseList(Op::And, QLatin1String("AND")) : parseNot());
        while (keyword(word));
        return list;
    }

    std::unique_ptr<FilterNode> parseOr() { return parseList(Op::Or, QLatin1String("OR")); }

    // NOT and parentheses are the only ways to nest: each level is counted so
    // that a filter cannot exhaust the stack.
    struct Level {
        explicit Level(Parser& p) : m_p(p) {
            // Throwing from the constructor means the destructor does not run and the count stays
            // raised, which does no harm because the error ends the parse.
            if (++m_p.m_depth > kMaxFilterDepth)
                tooDeep(m_p.m_text);
        }
        ~Level() { --m_p.m_depth; }
        Parser& m_p;
    };

    std::unique_ptr<FilterNode> parseNot() {
        if (keyword(QLatin1String("NOT"))) {
            Level level(*this);
            auto n = std::make_unique<FilterNode>();
            n->op = Op::Not;
            // Takes the next term alone, so NOT A = 1 AND B = 2 negates just the first comparison.
            n->kids.push_back(parseNot());
            return n;
        }
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == u'(') {
            Level level(*this);
            ++m_pos;
            // Parentheses start again at the OR level and add no node of their own; they show in
            // the shape of the tree.
            auto n = parseOr();
            skipBlanks();
            if (m_pos >= m_text.size() || m_text[m_pos] != u')')
                fail(m_text, QStringLiteral("falta fechar parênteses"));
            ++m_pos;
            return n;
        }
        return parseComparison();
    }

    Operand parseOperand() {
        skipBlanks();
        if (m_pos >= m_text.size())
            fail(m_text, QStringLiteral("expressão incompleta"));
        const QChar c = m_text[m_pos];
        Operand o;
        if (c == u'\'') {
            QString lit;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size())
                    fail(m_text, QStringLiteral("texto entre apóstrofos sem fim"));
                if (m_text[m_pos] == u'\'') {
                    // Two apostrophes in a row stand for one and do not end the text: 'a''b' is
                    // a'b.
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\'') {
                        lit.append(u'\'');
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                lit.append(m_text[m_pos++]);
            }
            o.literal = lit;
            return o;
        }
        // The first character is taken unseen, since it may be a sign. A point is the decimal
        // separator here and a comma ends the number; a run such as 1.2.3 is collected whole and
        // refused by Decimal::parse.
        if (c.isDigit() || c == u'-' || c == u'+' || c == u'.') {
            const qsizetype start = m_pos++;
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.'))
                ++m_pos;
            auto d = Decimal::parse(QStringView(m_text).mid(start, m_pos - start));
            if (!d)
                fail(m_text, QStringLiteral("número inválido"));
            o.literal = *d;
            return o;
        }
        QString name;
        if (c == u'[' || c == u'"') {
            // Between brackets or double quotes a name may hold blanks and signs; the first
            // closing character ends it, with no way to escape it.
            const QChar close = c == u'[' ? u']' : u'"';
            const qsizetype end = m_text.indexOf(close, m_pos + 1);
            if (end < 0)
                fail(m_text, QStringLiteral("nome de campo sem fim"));
            name = m_text.mid(m_pos + 1, end - m_pos - 1);
            m_pos = end + 1;
        } else if (c.isLetter() || c == u'_') {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_' || m_text[m_pos] == u'$'))
                ++m_pos;
            name = m_text.mid(start, m_pos - start);
            // Just the bare word is the literal; [NULL] still means a field of that name.
            if (name.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
                o.literal = Null{};
                return o;
            }
        } else {
            fail(m_text, QStringLiteral("caractere inesperado '%1'").arg(c));
        }
        // Rows are later read by this index, so the expression is tied to the field order the
        // dataset has now.
        o.field = m_ds.fieldIndex(name);
        if (o.field < 0)
            fail(m_text, QStringLiteral("campo %1 não encontrado").arg(name));
        return o;
    }

    std::unique_ptr<FilterNode> parseComparison() {
        auto n = std::make_unique<FilterNode>();
        n->left = parseOperand();
        if (keyword(QLatin1String("IS"))) {
            // The inner call consumes NOT when it is there, leaving NULL as the next word in both
            // cases.
            n->op = keyword(QLatin1String("NOT")) ? Op::IsNotNull : Op::IsNull;
            if (!keyword(QLatin1String("NULL")))
                fail(m_text, QStringLiteral("esperado NULL após IS"));
            return n;
        }
        skipBlanks();
        const QStringView rest = QStringView(m_text).mid(m_pos);
        // Operators of two characters come first; otherwise <= would be read as < and the = left
        // over as the start of an operand.
        if (rest.startsWith(u"<>") || rest.startsWith(u"!=")) {
            n->op = Op::Ne;
            m_pos += 2;
        } else if (rest.startsWith(u"<=")) {
            n->op = Op::Le;
            m_pos += 2;
        } else if (rest.startsWith(u">=")) {
            n->op = Op::Ge;
            m_pos += 2;
        } else if (rest.startsWith(u"=")) {
            n->op = Op::Eq;
            m_pos += 1;
        } else if (rest.startsWith(u"<")) {
            n->op = Op::Lt;
            m_pos += 1;
        } else if (rest.startsWith(u">")) {
            n->op = Op::Gt;
            m_pos += 1;
        } else {
            fail(m_text, QStringLiteral("operador de comparação esperado"));
        }
        // Conversion waits until both sides are known, because the literal may stand on the left,
        // as in 10 < QTD. Two fields or two literals are left as they are.
        n->right = parseOperand();
        // Literals take the type of the field they meet.
        if (n->left.field >= 0 && n->right.field < 0)
            n->right.literal = convertLiteral(n->right.literal, m_ds.fieldDef(n->left.field), m_text);
        else if (n->right.field >= 0 && n->left.field < 0)
            n->left.literal = convertLiteral(n->left.literal, m_ds.fieldDef(n->right.field), m_text);
        return n;
    }

    const QString& m_text;
    const DataSet& m_ds;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

// Returns a reference into the row or the node, valid as long as both live.
const Value& operandValue(const Operand& o, const std::vector<Value>& row) {
    return o.field >= 0 ? row[o.field] : o.literal;
}

// Three-valued logic as in SQL: a comparison with NULL is unknown, and
// NOT unknown stays unknown; only true selects a row.
enum class Tri { False, True, Unknown };

[[noreturn]] void tooDeepTree() {
    throw DbError(DbError::Kind::Usage,
                  QStringLiteral("Filtro inválido: aninhamento acima de %1 níveis").arg(kMaxFilterDepth));
}

// The depth is checked again here, so that a tree built by other means than
// the parser cannot exhaust the stack either.
Tri eval(const FilterNode& n, const std::vector<Value>& row, int depth = 0) {
    switch (n.op) {
    case Op::And: {
        if (depth > kMaxFilterDepth)
            tooDeepTree();
        // An unknown term does not settle the result, since a later false one still makes the AND
        // false. It counts once all terms have been seen.
        bool unknown = false;
        for (const auto& k : n.kids) {
            const Tri t = eval(*k, row, depth + 1);
            if (t == Tri::False)
                return Tri::False;
            unknown = unknown || t == Tri::Unknown;
        }
        return unknown ? Tri::Unknown : Tri::True;
    }
    case Op::Or: {
        if (depth > kMaxFilterDepth)
            tooDeepTree();
        // The mirror of AND: one true term decides, and unknown outweighs false.
        bool unknown = false;
        for (const auto& k : n.kids) {
            const Tri t = eval(*k, row, depth + 1);
            if (t == Tri::True)
                return Tri::True;
            unknown = unknown || t == Tri::Unknown;
        }
        return unknown ? Tri::Unknown : Tri::False;
    }
    case Op::Not: {
        if (depth > kMaxFilterDepth)
            tooDeepTree();
        const Tri a = eval(*n.kids.front(), row, depth + 1);
        // Unknown passes through unchanged, so NOT (F = 1) does not select a row where F is null.
        return a == Tri::Unknown ? a : (a == Tri::True ? Tri::False : Tri::True);
    }
    case Op::IsNull:
        // The null tests answer true or false and are never unknown, so they are handled before
        // the null check below.
        return isNull(operandValue(n.left, row)) ? Tri::True : Tri::False;
    case Op::IsNotNull:
        return isNull(operandValue(n.left, row)) ? Tri::False : Tri::True;
    default:
        break;
    }
    const Value& l = operandValue(n.left, row);
    const Value& r = operandValue(n.right, row);
    // Covers = NULL and <> NULL alike: neither selects a row.
    if (isNull(l) || isNull(r))
        return Tri::Unknown;
    const int c = compareValues(l, r);
    bool res = false;
    switch (n.op) {
    case Op::Eq: res = c == 0; break;
    case Op::Ne: res = c != 0; break;
    case Op::Lt: res = c < 0; break;
    case Op::Gt: res = c > 0; break;
    case Op::Le: res = c <= 0; break;
    case Op::Ge: res = c >= 0; break;
    default: break;
    }
    return res ? Tri::True : Tri::False;
}

// The field and literal of a "field = literal" comparison; false for any
// other node.
bool fieldEquality(const FilterNode& n, int& field, const Value*& literal) {
    if (n.op != Op::Eq)
        return false;
    // The literal may stand on either side: F = 5 and 5 = F both count. Two fields or two literals
    // offer nothing to look up.
    if (n.left.field >= 0 && n.right.field < 0) {
        field = n.left.field;
        literal = &n.right.literal;
        return true;
    }
    if (n.right.field >= 0 && n.left.field < 0) {
        field = n.right.field;
        literal = &n.left.literal;
        return true;
    }
    return false;
}

// A conjunction as a branch of the key index: its equalities (the first of
// each field) are looked up, its other terms tested on the rows found. False
// when it has no equality.
bool branchOf(const FilterNode& n, FilterBranch& branch) {
    // These pointers refer to nodes owned by the expression's tree, so a branch is usable just as
    // long as that tree lives.
    std::vector<const FilterNode*> terms;
    if (n.op == Op::And) {
        for (const auto& k : n.kids)
            terms.push_back(k.get());
    } else {
        // A single comparison is treated as a conjunction of one term.
        terms.push_back(&n);
    }
    std::vector<std::pair<int, const Value*>> eqs;
    for (const FilterNode* t : terms) {
        int field = -1;
        const Value* literal = nullptr;
        const bool seen = fieldEquality(*t, field, literal) &&
                          std::any_of(eqs.begin(), eqs.end(), [&](const auto& e) { return e.first == field; });
        // The field stays -1 when the term is no equality. A second equality on a field goes to
        // the rest: A = 1 AND A = 2 looks up A = 1, and the test of A = 2 then rejects the rows
        // found.
        if (field >= 0 && !seen)
            eqs.emplace_back(field, literal);
        else
            branch.rest.push_back(t);
    }
    if (eqs.empty())
        return false;
    // Sorting by field makes the key independent of the order written: B = 2 AND A = 1 gives the
    // same fields and key as A = 1 AND B = 2.
    std::sort(eqs.begin(), eqs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [field, literal] : eqs) {
        branch.keyFields.push_back(field);
        // "F = NULL" is never true, so neither is the conjunction.
        if (!keyPart(*literal, branch.key))
            branch.none = true;
    }
    return true;
}

}  // namespace

namespace {

// Writes values of different types that mean the same as the same text: integer 5, decimal 5,00
// and double 5.0 all give "5". Key lookups depend on this, because a literal and a row value may
// differ in type.
void appendNormalised(const Value& v, QString& out) {
    if (auto s = std::get_if<QString>(&v)) {
        qsizetype n = s->size();
        // Trailing blanks are dropped, so a value padded to a fixed width meets the literal
        // written without them.
        while (n > 0 && s->at(n - 1) == u' ')
            --n;
        out.append(QStringView(*s).left(n));
    } else if (auto i = std::get_if<std::int64_t>(&v)) {
        out.append(QString::number(*i));
    } else if (auto d = std::get_if<Decimal>(&v)) {
        out.append(d->toShortString(u'.'));
    } else if (auto f = std::get_if<double>(&v)) {
        // Rounding to nine decimals removes the binary remainder of a double, so 0.1 meets the
        // decimal 0.1.
        out.append(Decimal::fromDouble(*f, 9).toShortString(u'.'));
    } else if (auto b = std::get_if<bool>(&v)) {
        out.append(*b ? u'1' : u'0');
    } else if (auto dt = std::get_if<QDate>(&v)) {
        out.append(dt->toString(Qt::ISODate));
    } else if (auto ts = std::get_if<QDateTime>(&v)) {
        // At midnight just the date is written, so a timestamp without a time meets a date
        // literal.
        out.append(ts->time() == QTime(0, 0) ? ts->date().toString(Qt::ISODate) : ts->toString(Qt::ISODateWithMs));
    } else {
        out.append(valueToText(v));
    }
}

}  // namespace

// Each part is written as its length (two characters, 32 bits) and its text,
// so no text, whatever characters it holds, can move a boundary between parts.
bool keyPart(const Value& v, QString& out) {
    // Null equals nothing in a filter, so it has no key part; out is left as it was.
    if (isNull(v))
        return false;
    const qsizetype start = out.size();
    // The length is known once the text is written, so two characters are reserved and filled in
    // afterwards. "AB" becomes 0, 2, A, B, and the parts "1", "23" cannot be mistaken for "12",
    // "3".
    out.append(QChar(0)).append(QChar(0));
    appendNormalised(v, out);
    const auto len = std::uint32_t(out.size() - start - 2);
    out[start] = QChar(char16_t(len >> 16));
    out[start + 1] = QChar(char16_t(len & 0xFFFF));
    return true;
}

// Marks a null with the highest possible length, which keeps it apart from an empty text, whose
// length is 0.
void keyNullPart(QString& out) { out.append(QChar(0xFFFF)).append(QChar(0xFFFF)); }

// Defined here because destroying or moving the tree needs the complete FilterNode, which is
// declared in this source.
FilterExpr::FilterExpr() = default;
FilterExpr::~FilterExpr() = default;
FilterExpr::FilterExpr(FilterExpr&&) noexcept = default;
FilterExpr& FilterExpr::operator=(FilterExpr&&) noexcept = default;

FilterExpr FilterExpr::parse(const QString& text, const DataSet& ds) {
    FilterExpr e;
    Parser p(text, ds);
    e.m_root = p.parse();
    // A disjunction is answered as the union of its terms when every term has
    // an equality to look up; anything else as one branch.
    std::vector<const FilterNode*> terms;
    // A = 1 OR B = 2 gives two branches; a filter without OR at its root gives at most one.
    if (e.m_root->op == Op::Or) {
        for (const auto& k : e.m_root->kids)
            terms.push_back(k.get());
    } else {
        terms.push_back(e.m_root.get());
    }
    for (const FilterNode* t : terms) {
        FilterBranch b;
        if (!branchOf(*t, b)) {
            // One term without an equality, as in A = 1 OR B > 2, may match rows no lookup would
            // find, so the branches already made are discarded too.
            e.m_branches.clear();
            break;
        }
        e.m_branches.push_back(std::move(b));
    }
    return e;
}

// Without a tree every row matches. Unknown does not count as a match.
bool FilterExpr::matches(const std::vector<Value>& row) const { return !m_root || eval(*m_root, row) == Tri::True; }

bool FilterExpr::matchesRest(const FilterBranch& branch, const std::vector<Value>& row) {
    // The equalities were answered by the lookup, so just the other terms are tested. Unknown
    // rejects the row, as it would in the whole AND.
    for (const FilterNode* n : branch.rest)
        if (eval(*n, row) != Tri::True)
            return false;
    return true;
}

// Builds a row's key in the format of FilterBranch::key; the fields must come in the order of its
// keyFields. A null in one of them gives false and leaves the key incomplete, so it must not be
// used then.
bool FilterExpr::rowKey(const std::vector<Value>& row, const std::vector<int>& fields, QString& key) {
    key.clear();
    for (int f : fields) {
        if (!keyPart(row[f], key))
            return false;
    }
    return true;
}

}  // namespace quarv::db
