/*
 * Builds JSON values as a tagged tree and turns the tree into text. A value carries a kind and one
 * storage field per kind; the factories set both together, and comparison and writing look at the
 * kind first to know which field counts. Objects are plain vectors of key and value, searched from
 * the front, which is what keeps insertion order. Writing is one recursive walk that appends to a
 * single string, with textoJson for strings and keys and the two numeroJson functions for reals
 * and exact amounts.
 */
#include "colare/documentos/jsonordenado.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace quarv::colare {

// Like the factories after it, starts from a null value and sets the kind with its one field. The
// other fields keep their initial values, so reading a value as the wrong kind gives 0, false or
// an empty text, not an error.
JsonValor JsonValor::booleano(bool v)
{
    JsonValor j;
    j.m_tipo = Tipo::Booleano;
    j.m_booleano = v;
    return j;
}

JsonValor JsonValor::inteiro(std::int64_t v)
{
    JsonValor j;
    j.m_tipo = Tipo::Inteiro;
    j.m_inteiro = v;
    return j;
}

JsonValor JsonValor::real(double v)
{
    JsonValor j;
    j.m_tipo = Tipo::Real;
    j.m_real = v;
    return j;
}

JsonValor JsonValor::decimal(const db::Decimal& v)
{
    JsonValor j;
    j.m_tipo = Tipo::Decimal;
    j.m_decimal = v;
    return j;
}

JsonValor JsonValor::texto(const QString& v)
{
    JsonValor j;
    j.m_tipo = Tipo::Texto;
    j.m_texto = v;
    return j;
}

// An empty array, distinct from null: it is written as [] until acrescentarItem fills it.
JsonValor JsonValor::lista()
{
    JsonValor j;
    j.m_tipo = Tipo::Lista;
    return j;
}

JsonValor JsonValor::objeto()
{
    JsonValor j;
    j.m_tipo = Tipo::Objeto;
    return j;
}

JsonValor::JsonValor() = default;
JsonValor JsonValor::nulo() { return {}; }
JsonValor::JsonValor(const JsonValor&) = default;
// Moving copies the kind, as it is a plain enum: an object that has been moved from still reports
// Objeto, though its members are gone.
JsonValor::JsonValor(JsonValor&&) noexcept = default;
JsonValor& JsonValor::operator=(const JsonValor&) = default;
JsonValor& JsonValor::operator=(JsonValor&&) noexcept = default;
JsonValor::~JsonValor() = default;

// Does not look at the kind: the value must come from lista(), since items are written out for
// that kind alone.
void JsonValor::acrescentarItem(JsonValor v)
{
    m_itens.push_back(std::move(v));
}

// Appends without looking for the key. Adding "a" twice keeps both, and both are written; membro,
// remover and retirar then act on the first.
void JsonValor::acrescentar(const QString& chave, JsonValor v)
{
    m_membros.push_back(JsonMembro{chave, std::move(v)});
}

bool JsonValor::contem(const QString& chave) const
{
    return membro(chave) != nullptr;
}

// The pointer leads into the vector, so adding or removing members of this object makes it
// invalid. Do not keep it across such calls.
const JsonValor* JsonValor::membro(const QString& chave) const
{
    for (const JsonMembro& m : m_membros)
        if (m.chave == chave)
            return &m.valor;
    return nullptr;
}

// For changing a value in place, which keeps the member's position; removing and adding it again
// would send it to the end.
JsonValor* JsonValor::membro(const QString& chave)
{
    for (JsonMembro& m : m_membros)
        if (m.chave == chave)
            return &m.valor;
    return nullptr;
}

bool JsonValor::remover(const QString& chave)
{
    for (auto it = m_membros.begin(); it != m_membros.end(); ++it)
        if (it->chave == chave) {
            // Erasing shifts the later members down and keeps their order. It also invalidates the
            // iterator, hence the return straight after.
            m_membros.erase(it);
            return true;
        }
    return false;
}

JsonValor JsonValor::retirar(const QString& chave)
{
    for (auto it = m_membros.begin(); it != m_membros.end(); ++it)
        if (it->chave == chave) {
            // The value must be moved out before the erase, which destroys the element or
            // overwrites it with the next.
            JsonValor v = std::move(it->valor);
            m_membros.erase(it);
            return v;
        }
    // The same null as for a member that holds null; contem, asked beforehand, tells the two
    // apart.
    return {};
}

QStringList JsonValor::chaves() const
{
    QStringList r;
    for (const JsonMembro& m : m_membros)
        r << m.chave;
    return r;
}

bool JsonValor::membroInteiroIgual(const QString& chave, std::int64_t valor) const
{
    const JsonValor* m = membro(chave);
    // The kind has to be checked: comoInteiro gives 0 for a text, which would then match a search
    // for 0. A real 5.0 does not count as the integer 5.
    return m && m->tipo() == Tipo::Inteiro && m->comoInteiro() == valor;
}

bool JsonValor::operator==(const JsonValor& o) const
{
    // Kinds must agree before contents do, so the integer 1 differs from the real 1.0. Order
    // counts as well: {"a":1,"b":2} is not equal to {"b":2,"a":1}.
    if (m_tipo != o.m_tipo)
        return false;
    switch (m_tipo) {
    case Tipo::Nulo: return true;
    case Tipo::Booleano: return m_booleano == o.m_booleano;
    case Tipo::Inteiro: return m_inteiro == o.m_inteiro;
    case Tipo::Real: return m_real == o.m_real;
    case Tipo::Decimal: return m_decimal == o.m_decimal;
    case Tipo::Texto: return m_texto == o.m_texto;
    case Tipo::Lista: return m_itens == o.m_itens;
    case Tipo::Objeto: return m_membros == o.m_membros;
    }
    return false;
}

QString textoJson(const QString& texto)
{
    static const char hex[] = "0123456789ABCDEF";
    QString r;
    r.reserve(texto.size() + 2);
    r += QLatin1Char('"');
    for (QChar qc : texto) {
        const char16_t c = qc.unicode();
        switch (c) {
        case u'"': r += QLatin1String("\\\""); break;
        case u'\\': r += QLatin1String("\\\\"); break;
        case u'/': r += QLatin1String("\\/"); break;
        case u'\b': r += QLatin1String("\\b"); break;
        case u'\t': r += QLatin1String("\\t"); break;
        case u'\n': r += QLatin1String("\\n"); break;
        case u'\f': r += QLatin1String("\\f"); break;
        case u'\r': r += QLatin1String("\\r"); break;
        default:
            if (c < 32 || c > 127) {
                r += QLatin1String("\\u");
                r += QLatin1Char(hex[(c >> 12) & 0xF]);
                r += QLatin1Char(hex[(c >> 8) & 0xF]);
                r += QLatin1Char(hex[(c >> 4) & 0xF]);
                r += QLatin1Char(hex[c & 0xF]);
            } else {
                r += qc;
            }
        }
    }
    r += QLatin1Char('"');
    return r;
}

QString numeroJson(double valor)
{
    if (!std::isfinite(valor))
        throw std::domain_error("valor real sem representação em JSON");
    // Catches negative zero too, which would come out as "-0". Past this point the first digit is
    // not zero, which the placing of the point relies on.
    if (valor == 0)
        return QStringLiteral("0");
    // 15 significant digits in scientific form, then written out in plain
    // decimal. Next to the largest double, 15 digits round past it
    // (1.79769313486232e308, which no reader takes as a number): fewer digits
    // keep the value within range.
    char buf[64];
    // Digits after the point in scientific form; with the one before it, 14 makes 15.
    int precisao = 14;
    for (;;) {
        const auto fim = std::to_chars(buf, buf + sizeof buf - 1, valor, std::chars_format::scientific, precisao).ptr;
        *fim = '\0';
        double lido = 0;
        // Reads the text back to see whether it still fits a double. The largest one fails with 15
        // digits and passes with 14, as 1.7976931348623e308. The test for 0 ends the loop before
        // the precision could go negative.
        if (std::from_chars(buf, fim, lido).ec != std::errc::result_out_of_range || precisao == 0)
            break;
        --precisao;
    }
    const char* p = buf;
    QString r;
    if (*p == '-') {
        r += QLatin1Char('-');
        ++p;
    }
    QString digitos;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digitos += QLatin1Char(*p);
    const int expoente = *p == 'e' ? std::atoi(p + 1) : 0;
    // Dropping zeros at the end leaves the exponent valid, because it counts from the first digit.
    // One digit is kept.
    while (digitos.size() > 1 && digitos.endsWith(QLatin1Char('0')))
        digitos.chop(1);
    // Where the point goes. 0.05 has digits 5 and exponent -2, giving -1: one zero after "0.",
    // then 5. 1500 has digits 15 and gives 4: two zeros are added. 1234.5 has digits 12345 and
    // also gives 4: the point falls inside.
    const int inteiros = expoente + 1;  // digits before the point
    if (inteiros <= 0) {
        r += QStringLiteral("0.") + QString(-inteiros, QLatin1Char('0')) + digitos;
    } else if (digitos.size() <= inteiros) {
        r += digitos + QString(inteiros - int(digitos.size()), QLatin1Char('0'));
    } else {
        r += digitos.left(inteiros) + QLatin1Char('.') + digitos.mid(inteiros);
    }
    return r;
}

QString numeroJson(const db::Decimal& valor)
{
    // The magnitude's digits (unsigned: the smallest 64-bit value too).
    const bool negativo = valor.units() < 0;
    std::uint64_t m = negativo ? std::uint64_t(0) - std::uint64_t(valor.units()) : std::uint64_t(valor.units());
    int escala = valor.scale();
    QString digitos = QString::number(m);
    // At most 15 significant digits, half away from zero.
    int zerosInteiros = 0;  // zeros written after the digits
    // 1234567890123456.78 has units 123456789012345678 and scale 2, so 18 digits: cut 3, p = 1000,
    // remainder 678, m rounds up to 123456789012346. The scale becomes -1, which turns into one
    // zero after the digits: 1234567890123460.
    if (digitos.size() > 15) {
        const int cortar = int(digitos.size()) - 15;
        std::uint64_t p = 1;
        for (int i = 0; i < cortar; ++i)
            p *= 10;
        const std::uint64_t resto = m % p;
        m /= p;
        // True from exactly half upwards. Since m is the magnitude, a tie moves away from zero for
        // negative amounts too.
        if (resto >= p - resto)
            ++m;
        escala -= cortar;
        if (escala < 0) {
            zerosInteiros = -escala;
            escala = 0;
        }
        digitos = QString::number(m);
    }
    // Trailing zeros of the fraction go.
    while (escala > 0 && digitos.size() > 1 && digitos.endsWith(QLatin1Char('0'))) {
        digitos.chop(1);
        --escala;
    }
    // A zero with decimals, such as 0.00, has one digit that the loop keeps; without this it would
    // come out as "0.00".
    if (escala > 0 && digitos == QLatin1String("0"))
        escala = 0;
    QString r;
    if (escala == 0) {
        r = digitos + QString(zerosInteiros, QLatin1Char('0'));
    } else {
        // Pads until one digit stands before the point: 5 with scale 2 gets two zeros, "005", and
        // is written 0.05.
        if (digitos.size() <= escala)
            digitos = QString(escala - int(digitos.size()) + 1, QLatin1Char('0')) + digitos;
        r = digitos.left(digitos.size() - escala) + QLatin1Char('.') + digitos.right(escala);
    }
    if (negativo && r != QLatin1String("0"))
        r.prepend(QLatin1Char('-'));
    return r;
}

namespace {

void escrever(const JsonValor& v, QString& saida)
{
    switch (v.tipo()) {
    case JsonValor::Tipo::Nulo: saida += QLatin1String("null"); break;
    case JsonValor::Tipo::Booleano: saida += v.comoBooleano() ? QLatin1String("true") : QLatin1String("false"); break;
    case JsonValor::Tipo::Inteiro: saida += QString::number(v.comoInteiro()); break;
    case JsonValor::Tipo::Real: saida += numeroJson(v.comoReal()); break;
    case JsonValor::Tipo::Decimal: saida += numeroJson(v.comoDecimal()); break;
    case JsonValor::Tipo::Texto: saida += textoJson(v.comoTexto()); break;
    case JsonValor::Tipo::Lista: {
        saida += QLatin1Char('[');
        bool primeiro = true;
        for (const JsonValor& item : v.itens()) {
            // The comma goes before an item and not after it, so nothing has to be taken off the
            // end and an empty list gives [].
            if (!primeiro)
                saida += QLatin1Char(',');
            primeiro = false;
            escrever(item, saida);
        }
        saida += QLatin1Char(']');
        break;
    }
    case JsonValor::Tipo::Objeto: {
        saida += QLatin1Char('{');
        bool primeiro = true;
        for (const JsonMembro& m : v.membros()) {
            if (!primeiro)
                saida += QLatin1Char(',');
            primeiro = false;
            saida += textoJson(m.chave);
            saida += QLatin1Char(':');
            escrever(m.valor, saida);
        }
        saida += QLatin1Char('}');
        break;
    }
    }
}

}  // namespace

// A real that is not finite makes the walk throw halfway; the partial text is in a local string,
// so the caller gets the exception and no truncated document.
QString escreverJson(const JsonValor& valor)
{
    QString r;
    escrever(valor, r);
    return r;
}

}  // namespace quarv::colare
