/*
 * Builds the monthly schedule from two tables of identical layout, one for revenue and one for
 * expense. montarDados first collects the groups of the entity's allocations into maps keyed by
 * the numeric group code, then adds forecasts and realised amounts to the groups found, and
 * finally writes them out in code order with fixed headings between them. definicao lays the two
 * tables out three times, each time reading the columns of another four months. It only reads what
 * montarDados left behind, so the data must be built before it.
 */
#include "reports/rel_cronograma.h"

#include "app/funcoes.h"

#include <map>

using namespace quarv;
using namespace quarv::report;

namespace {

// Suffixes of the table's column names, indexed from 0; campo subtracts 1 from its month to reach
// them.
const char* const kMeses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
const char* const kNomesMeses[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                   "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
// The forecast tables hold one column per month. They are listed from January to December because
// the results are read back by position.
const char* const kColunasPrevisao[] = {"VJANEIRO", "VFEVEREIRO", "VMARCO",    "VABRIL",   "VMAIO",     "VJUNHO",
                                        "VJULHO",   "VAGOSTO",    "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};

// Returns twelve sums, January first, for the select list. COALESCE turns a NULL month into zero
// before summing; the sum over no rows at all is still NULL, which the callers cover with a zero
// default when reading the field. The alias goes into the SQL as text, so it must be a fixed name
// from the code.
QString somasMensais(const QString& alias)
{
    QStringList s;
    for (const char* c : kColunasPrevisao)
        s << QStringLiteral("SUM(COALESCE(%1.%2, 0))").arg(alias, QString::fromLatin1(c));
    return s.join(QStringLiteral(", "));
}

// One line being built: budgeted and realised per month.
struct Linha {
    QString nome;
    // Index 0 is January in both arrays.
    db::Decimal orc[12], rea[12];
    Linha()
    {
        // Starts each month at zero with two decimals, the scale the added amounts are brought to,
        // so a month without any record is written as zero and not as NULL.
        for (int i = 0; i < 12; ++i)
            orc[i] = rea[i] = db::Decimal(0, 2);
    }
};

// Writes one row in the column order of colunasTabela: code, name, then budgeted and realised for
// each month. A null l marks a heading, whose 24 amounts are stored as NULL, which keeps it apart
// from a group whose amounts are really zero.
void gravar(MemoryRowSource& t, int tp, const QString& nome, const Linha* l)
{
    std::vector<db::Value> row = {db::val(tp), db::val(nome)};
    for (int m = 0; m < 12; ++m) {
        row.push_back(l ? db::val(l->orc[m]) : db::Value(db::Null{}));
        row.push_back(l ? db::val(l->rea[m]) : db::Value(db::Null{}));
    }
    t.addRow(std::move(row));
}

}  // namespace

// The expense table exists from construction on, because despesas() and definicao dereference the
// pointer without a check.
TdmRel_Cronograma_GO::TdmRel_Cronograma_GO() : m_desp(std::make_shared<MemoryRowSource>()) {}

// mes runs from 1 to 12 and is not checked; campo(true, 3) gives "ORC_MAR" and campo(false, 3)
// gives "REA_MAR".
QString TdmRel_Cronograma_GO::campo(bool orcado, int mes)
{
    return (orcado ? QStringLiteral("ORC_") : QStringLiteral("REA_")) + QString::fromLatin1(kMeses[mes - 1]);
}

// 26 columns in all. gravar pushes its values by position, so a change of order here has to be
// made there too.
QStringList TdmRel_Cronograma_GO::colunasTabela()
{
    QStringList c = {QStringLiteral("TP"), QStringLiteral("NOMEGRUPO")};
    for (int m = 1; m <= 12; ++m)
        c << campo(true, m) << campo(false, m);
    return c;
}

PageSetup TdmRel_Cronograma_GO::pagina() const
{
    PageSetup p;
    p.orientation = QPageLayout::Landscape;
    return p;
}

void TdmRel_Cronograma_GO::montarDados()
{
    FiltroEntidade = filtroEntidade;
    FiltroMes = filtroMes;
    const bool novo = novoEmentario();
    // The zeros that complete a two-digit group into the full code of its title row in RECTAB.
    // With the second mask, group 11 looks up "1100.00.00.00".
    const QString mascaraGrupo = novo ? QStringLiteral("00.00.0.0.00") : QStringLiteral("00.00.00.00");
    const db::Value emp = db::val(empresa()), mesFiltro = db::val(mes());

    // Revenue groups (the deductions, group 95, among them) with their titles.
    std::map<int, Linha> receitas;
    {
        // This result decides which revenue groups exist; the queries further down only add to
        // them. The LEFT JOIN keeps a group whose title is not in RECTAB, with no name.
        db::DataSet ds = consultar(
            QStringLiteral("SELECT SUBSTRING(R.CODRE FROM 1 FOR 2), MAX(T.NOMRE) FROM RECDIS R "
                           "LEFT JOIN RECTAB T ON T.CODRE = SUBSTRING(R.CODRE FROM 1 FOR 2) || ? "
                           "WHERE R.EMPRESA = ? AND R.EXTRA = 'N' AND R.CODRE IS NOT NULL GROUP BY 1"),
            {db::val(mascaraGrupo), emp});
        for (ds.first(); !ds.eof(); ds.next()) {
            const QString g = ds.field(0).asString();
            bool ok = false;
            const int tp = g.toInt(&ok);
            // A prefix that is not a number has no place in the numeric order and is left out.
            if (!ok)
                continue;
            receitas[tp].nome = ds.field(1).asString();
        }
    }
    // Forecasts: the entity's, of its allocations' codes; the deductions
    // take the "917" forecasts of the entity when it has a "95" allocation.
    {
        // Codes starting with 95 are excluded here because the deductions take their forecast from
        // the "917" codes below; counting both would add to group 95 twice.
        db::DataSet ds = consultar(
            QStringLiteral("SELECT SUBSTRING(P.CODRE FROM 1 FOR 2), ") + somasMensais(QStringLiteral("P")) +
                QStringLiteral(" FROM PREREC P WHERE P.EMPRESA = ? AND NOT (P.CODRE STARTING WITH '95') AND P.CODRE IN "
                               "(SELECT R.CODRE FROM RECDIS R WHERE R.EMPRESA = ? AND R.EXTRA = 'N') GROUP BY 1"),
            {emp, emp});
        for (ds.first(); !ds.eof(); ds.next()) {
            const int tp = ds.field(0).asString().toInt();
            // The check has to come before receitas[tp], since operator[] on a map would insert
            // the missing group and print it as a line without a name.
            if (!receitas.count(tp))
                continue;
            // Field 0 is the group, so month index m is read from field m + 1.
            for (int m = 0; m < 12; ++m)
                receitas[tp].orc[m] += ds.field(m + 1).asDecimal(db::Decimal(0, 2)).rescaled(2);
        }
        if (receitas.count(95)) {
            db::DataSet d = consultar(QStringLiteral("SELECT ") + somasMensais(QStringLiteral("P")) +
                                          QStringLiteral(" FROM PREREC P WHERE P.EMPRESA = ? AND P.CODRE STARTING WITH '917'"),
                                      {emp});
            // This query selects no group column, so month index m is field m itself.
            for (int m = 0; m < 12; ++m)
                receitas[95].orc[m] += d.field(m).asDecimal(db::Decimal(0, 2)).rescaled(2);
        }
    }
    {
        // Receipts reach their group through the allocation's code. Months after the chosen one
        // are not fetched and keep their initial zero: with month 4, May to December show zero
        // realised while their forecasts remain.
        db::DataSet ds = consultar(
            QStringLiteral("SELECT SUBSTRING(R.CODRE FROM 1 FOR 2), EXTRACT(MONTH FROM E.DTLAN), SUM(E.VAREC) "
                           "FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.EMPRESA = ? AND R.EXTRA = 'N' "
                           "AND EXTRACT(MONTH FROM E.DTLAN) <= ? GROUP BY 1, 2"),
            {emp, mesFiltro});
        for (ds.first(); !ds.eof(); ds.next()) {
            const int tp = ds.field(0).asString().toInt();
            const int m = ds.field(1).asInt();
            if (receitas.count(tp) && m >= 1 && m <= 12)
                receitas[tp].rea[m - 1] += ds.field(2).asDecimal(db::Decimal(0, 2)).rescaled(2);
        }
    }
    // Every revenue group of the entity's fichas prints, in the order of its
    // code, among the fixed headings: the current groups after "RECEITAS
    // CORRENTE", the capital ones after "RECEITAS DE CAPITAL", the
    // intra-budget groups (7x, 8x) after them, and the deduction groups (9x)
    // after "DEDUÇÕES". A heading comes before a group of the same number.
    MemoryRowSource& rec = linhasEdicao();
    rec.setColumns(colunasTabela());
    const std::pair<int, const char*> titulos[] = {
        {1, "RECEITA ORCAMENTÁRIA"}, {10, "RECEITAS CORRENTE"}, {20, "RECEITAS DE CAPITAL"}, {90, "DEDUÇÕES"}};
    // Merges the headings into the groups; both run in ascending order, as std::map iterates by
    // key. With groups 11, 24 and 95, headings 1 and 10 go before 11, heading 20 before 24 and
    // heading 90 before 95.
    auto proximoTitulo = std::begin(titulos);
    for (auto& [tp, l] : receitas) {
        for (; proximoTitulo != std::end(titulos) && proximoTitulo->first <= tp; ++proximoTitulo)
            gravar(rec, proximoTitulo->first, QString::fromUtf8(proximoTitulo->second), nullptr);
        gravar(rec, tp, l.nome, &l);
    }
    // Headings above the last group's code are still due. If the groups end at 24, "DEDUÇÕES" is
    // written here, and with no groups at all the four headings are.
    for (; proximoTitulo != std::end(titulos); ++proximoTitulo)
        gravar(rec, proximoTitulo->first, QString::fromUtf8(proximoTitulo->second), nullptr);

    // Expense: per category and group of the entity's budget allocations.
    std::map<int, Linha> despesas;
    {
        // The key joins the digits of category and group: category 3 with group 1 becomes 31,
        // which sorts after heading 30 and before heading 40.
        db::DataSet ds = consultar(
            QStringLiteral("SELECT D.CATEGORIA || D.GRUPO, MAX(G.NOME) FROM DESDIS D "
                           "JOIN TABCATEGORIA C ON C.CATEGORIA = D.CATEGORIA JOIN TABGRUPO G ON G.GRUPO = D.GRUPO "
                           "WHERE D.EMPRESA = ? AND D.EXTRA = 'N' GROUP BY 1"),
            {emp});
        for (ds.first(); !ds.eof(); ds.next()) {
            bool ok = false;
            const int tp = ds.field(0).asString().toInt(&ok);
            if (ok)
                despesas[tp].nome = ds.field(1).asString();
        }
        db::DataSet o = consultar(QStringLiteral("SELECT C.CATEGORIA || C.GRUPO, ") + somasMensais(QStringLiteral("C")) +
                                      QStringLiteral(" FROM CRODES C WHERE C.EMPRESA = ? GROUP BY 1"),
                                  {emp});
        for (o.first(); !o.eof(); o.next()) {
            const int tp = o.field(0).asString().toInt();
            // As with revenue, forecasts of a group that is not in the map are skipped, so that no
            // unnamed line is inserted.
            if (!despesas.count(tp))
                continue;
            for (int m = 0; m < 12; ++m)
                despesas[tp].orc[m] += o.field(m + 1).asDecimal(db::Decimal(0, 2)).rescaled(2);
        }
        // VIEWLIQ rows carry no allocation, so they pass through DESPES to reach DESDIS, which
        // supplies the entity, the budget filter and the group. The limit on the month works as it
        // does for receipts.
        db::DataSet r = consultar(
            QStringLiteral("SELECT D.CATEGORIA || D.GRUPO, EXTRACT(MONTH FROM L.DATAE), SUM(L.VADEM) FROM VIEWLIQ L "
                           "JOIN DESPES B ON B.PKEMP = L.PKEMP JOIN DESDIS D ON D.FICHA = B.FICHA "
                           "WHERE D.EMPRESA = ? AND D.EXTRA = 'N' AND EXTRACT(MONTH FROM L.DATAE) <= ? GROUP BY 1, 2"),
            {emp, mesFiltro});
        for (r.first(); !r.eof(); r.next()) {
            const int tp = r.field(0).asString().toInt();
            const int m = r.field(1).asInt();
            if (despesas.count(tp) && m >= 1 && m <= 12)
                despesas[tp].rea[m - 1] += r.field(2).asDecimal(db::Decimal(0, 2)).rescaled(2);
        }
    }
    // Every expense group of the entity's allocations prints, in the order
    // of its code, among the fixed headings: the current groups after
    // "DESPESA CORRENTE", the capital ones after "DESPESAS DE CAPITAL", and
    // any other category's groups (the contingency reserve, 99, among them)
    // after them; the totals add every group. A heading comes before a group
    // of the same number.
    m_desp->clear();
    // The same columns as the revenue table, which lets definicao use one line layout and one
    // total layout for both.
    m_desp->setColumns(colunasTabela());
    const std::pair<int, const char*> titulosDespesa[] = {
        {1, "DESPESA ORCAMENTÁRIA"}, {30, "DESPESA CORRENTE"}, {40, "DESPESAS DE CAPITAL"}};
    // The same merge as for revenue. With groups 31, 44 and 99, headings 1 and 30 go before 31 and
    // heading 40 before 44; 99 follows with no heading of its own.
    auto proximoTituloDespesa = std::begin(titulosDespesa);
    for (auto& [tp, l] : despesas) {
        for (; proximoTituloDespesa != std::end(titulosDespesa) && proximoTituloDespesa->first <= tp;
             ++proximoTituloDespesa)
            gravar(*m_desp, proximoTituloDespesa->first, QString::fromUtf8(proximoTituloDespesa->second), nullptr);
        gravar(*m_desp, tp, l.nome, &l);
    }
    for (; proximoTituloDespesa != std::end(titulosDespesa); ++proximoTituloDespesa)
        gravar(*m_desp, proximoTituloDespesa->first, QString::fromUtf8(proximoTituloDespesa->second), nullptr);
}

// Adds a revenue and an expense section for each block of four months. Every block prints the same
// rows; what changes is which month columns its fields and sums name.
ReportDefinition TdmRel_Cronograma_GO::definicao() const
{
    ReportDefinition def;
    def.title = titulo().trimmed();
    def.page = pagina();
    const double largura = def.page.contentWidth();
    const FontSpec normal = FontSpec::of(7), negrito = FontSpec::of(7, true);
    const QString formato = QString::fromLatin1(kFormatoValor);
    // The title column takes 61 mm and the rest is shared by eight equal columns, two for each of
    // the four months. x(i) is the left edge of amount column i, counted from 0.
    const double wTitulo = 61, wValor = (largura - wTitulo) / 8;
    auto x = [&](int i) { return wTitulo + i * wValor; };

    for (int secao = 0; secao < 3; ++secao) {
        // The header region and the column headings.
        Band cab = cabecalhoPagina(largura);
        // The column headings are drawn into the page header's own band, starting 28 mm down, so
        // that both repeat together.
        const double y0 = 28;
        cab.add(Element::frame(QRectF(0, y0, largura, 10), 0.3).filled(QColor(225, 228, 232)));
        cab.add(Element::label(QRectF(0, y0, wTitulo, 10), QStringLiteral("TÍTULOS"), FontSpec::of(7, true)));
        for (int k = 0; k < 4; ++k) {
            // Counted from 0 to index kNomesMeses: block 1 covers 4 to 7, May to August.
            const int m = secao * 4 + k;
            cab.add(Element::label(QRectF(x(2 * k), y0, 2 * wValor, 5), QString::fromUtf8(kNomesMeses[m]),
                                   FontSpec::of(7, true), Qt::AlignCenter));
            cab.add(Element::label(QRectF(x(2 * k), y0 + 5, wValor, 5), QStringLiteral("ORÇADA"), FontSpec::of(6.5, true),
                                   Qt::AlignRight | Qt::AlignVCenter));
            cab.add(Element::label(QRectF(x(2 * k + 1), y0 + 5, wValor, 5), QStringLiteral("REALIZADA"),
                                   FontSpec::of(6.5, true), Qt::AlignRight | Qt::AlignVCenter));
            cab.add(Element::vline(x(2 * k), y0, y0 + 10));
        }
        // The band has to cover the headings added to it: 28 + 10.5 = 38.5 mm.
        cab.height = y0 + 10.5;

        auto linha = [&]() {
            Band d(4.2);
            d.add(Element::field(QRectF(0, 0, wTitulo, 4.2), QStringLiteral("NOMEGRUPO"), normal).wrap());
            for (int k = 0; k < 4; ++k) {
                // Counted from 1 here, as campo expects: block 2 with k = 3 gives 12, December.
                const int m = secao * 4 + k + 1;
                d.add(Element::field(QRectF(x(2 * k), 0, wValor, 4.2), campo(true, m), normal,
                                     Qt::AlignRight | Qt::AlignVCenter, formato));
                d.add(Element::field(QRectF(x(2 * k + 1), 0, wValor, 4.2), campo(false, m), normal,
                                     Qt::AlignRight | Qt::AlignVCenter, formato));
            }
            return d;
        };
        auto total = [&](bool assinaturas) {
            Band t(6);
            t.add(Element::hline(0, largura, 0.3, 0.3));
            t.add(Element::label(QRectF(0, 0.5, wTitulo, 5), QStringLiteral("TOTAL:"), negrito,
                                 Qt::AlignRight | Qt::AlignVCenter));
            // Even k is the budgeted column and odd k the realised one, while k / 2 picks the
            // month. In block 1, k = 5 gives month 4 + 2 + 1 = 7, so it sums REA_JUL.
            for (int k = 0; k < 8; ++k)
                t.add(Element::sum(QRectF(x(k), 0.5, wValor, 5), campo(k % 2 == 0, secao * 4 + k / 2 + 1), formato,
                                   negrito));
            // The signatures start below the total, at 6 mm, and the band grows by the height they
            // return. Only the expense total asks for them, so they close each block once.
            if (assinaturas)
                t.height += blocoAssinaturas(t, 6, largura);
            return t;
        };
        Section receita;
        receita.source = std::make_shared<MemoryRowSource>(linhas());
        receita.columnHeader = cab;
        // The first block starts without a forced page break, the other two on a new page. The
        // expense section sets neither a break nor a column header, so it follows the revenue of
        // its block.
        receita.newPage = secao > 0;
        receita.detail = linha();
        receita.summary = total(false);
        Section despesa;
        despesa.source = std::make_shared<MemoryRowSource>(*m_desp);
        despesa.detail = linha();
        despesa.summary = total(true);
        def.sections.push_back(std::move(receita));
        def.sections.push_back(std::move(despesa));
    }
    return def;
}
