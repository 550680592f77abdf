// The writer of the COLARE documents (members in the order they were added,
// compact ASCII, the court's escapes, reals in plain decimal). A tree is put
// together from the input (texts from its bytes as UTF-8, numbers from its
// bytes); checked beyond "no crash":
//   - the text is ASCII only, without the control characters below 32;
//   - a JSON parser reads it back to the same tree: the same characters, the
//     same integers, each real as its 15 significant digits (fewer only next
//     to the largest double), the same members;
//   - members come out in the order they were added;
//   - a real is written in plain decimal (no exponent, no trailing zeros, at
//     most 15 significant digits), and NaN and the infinities are refused.

#include "colare/documentos/jsonordenado.h"
#include "tests/fuzz/comum.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

using namespace quarv::colare;
using quarv::fuzz::Leitor;

namespace {

QString textoDe(Leitor& l)
{
    return QString::fromUtf8(l.bytes(l.ate(24)));
}

double realDe(Leitor& l)
{
    const QByteArray b = l.bytes(8).leftJustified(8, '\0');
    double d;
    std::memcpy(&d, b.constData(), sizeof d);
    return std::isfinite(d) ? d : 1.5;
}

std::int64_t inteiroDe(Leitor& l)
{
    const QByteArray b = l.bytes(8).leftJustified(8, '\0');
    std::int64_t i;
    std::memcpy(&i, b.constData(), sizeof i);
    return i;
}

JsonValor arvore(Leitor& l, int profundidade, int& nos)
{
    ++nos;
    const int tipo = (profundidade > 12 || nos > 400) ? l.ate(5) : l.ate(7);
    switch (tipo) {
    case 0: return JsonValor::nulo();
    case 1: return JsonValor::booleano(l.byte() & 1);
    case 2: return JsonValor::inteiro(inteiroDe(l));
    case 3: return JsonValor::real(realDe(l));
    case 4: return JsonValor::texto(textoDe(l));
    case 5: {
        JsonValor a = JsonValor::lista();
        for (int n = l.ate(6), i = 0; i < n && !l.fim(); ++i)
            a.acrescentarItem(arvore(l, profundidade + 1, nos));
        return a;
    }
    default: {
        JsonValor o = JsonValor::objeto();
        for (int n = l.ate(6), i = 0; i < n && !l.fim(); ++i) {
            // Distinct keys: the court's records never repeat a member.
            const QString chave = textoDe(l) + QLatin1Char('#') + QString::number(i);
            o.acrescentar(chave, arvore(l, profundidade + 1, nos));
        }
        return o;
    }
    }
}

// The real as 15 significant digits give it, or fewer where 15 would round
// past the largest double.
double quinzeDigitos(double v)
{
    char buf[64];
    for (int precisao = 14; precisao >= 0; --precisao) {
        std::snprintf(buf, sizeof buf, "%.*e", precisao, v);
        const double d = std::strtod(buf, nullptr);
        if (std::isfinite(d))
            return d;
    }
    return v;
}

bool igual(const JsonValor& v, const QJsonValue& q, QString& onde)
{
    switch (v.tipo()) {
    case JsonValor::Tipo::Nulo: return q.isNull();
    case JsonValor::Tipo::Booleano: return q.isBool() && q.toBool() == v.comoBooleano();
    case JsonValor::Tipo::Inteiro:
        onde = QString::number(v.comoInteiro());
        return q.isDouble() && q.toInteger(~v.comoInteiro()) == v.comoInteiro();
    case JsonValor::Tipo::Real:
        onde = numeroJson(v.comoReal());
        return q.isDouble() && q.toDouble() == quinzeDigitos(v.comoReal());
    case JsonValor::Tipo::Texto: onde = v.comoTexto(); return q.isString() && q.toString() == v.comoTexto();
    case JsonValor::Tipo::Lista: {
        if (!q.isArray() || q.toArray().size() != qsizetype(v.itens().size()))
            return false;
        const QJsonArray a = q.toArray();
        for (std::size_t i = 0; i < v.itens().size(); ++i)
            if (!igual(v.itens()[i], a.at(qsizetype(i)), onde))
                return false;
        return true;
    }
    case JsonValor::Tipo::Objeto: {
        if (!q.isObject() || q.toObject().size() != qsizetype(v.membros().size()))
            return false;
        const QJsonObject o = q.toObject();
        for (const JsonMembro& m : v.membros()) {
            onde = m.chave;
            if (!o.contains(m.chave) || !igual(m.valor, o.value(m.chave), onde))
                return false;
        }
        return true;
    }
    }
    return false;
}

// Each object's members appear in the text in the order they were added.
void verificarOrdem(const JsonValor& v)
{
    if (v.tipo() == JsonValor::Tipo::Lista)
        for (const JsonValor& i : v.itens())
            verificarOrdem(i);
    if (v.tipo() != JsonValor::Tipo::Objeto)
        return;
    QString esperado = QStringLiteral("{");
    for (const JsonMembro& m : v.membros()) {
        if (esperado.size() > 1)
            esperado += QLatin1Char(',');
        esperado += textoJson(m.chave) + QLatin1Char(':') + escreverJson(m.valor);
        verificarOrdem(m.valor);
    }
    esperado += QLatin1Char('}');
    QUARV_FUZZ_EXIGE(escreverJson(v) == esperado, esperado);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    Leitor l(dados, tamanho);
    int nos = 0;
    JsonValor raiz = (l.byte() & 1) ? JsonValor::lista() : JsonValor::objeto();
    for (int i = 0; !l.fim() && i < 8; ++i) {
        if (raiz.tipo() == JsonValor::Tipo::Lista)
            raiz.acrescentarItem(arvore(l, 1, nos));
        else
            raiz.acrescentar(QStringLiteral("m") + QString::number(i), arvore(l, 1, nos));
    }
    const JsonValor copia = raiz;
    QUARV_FUZZ_EXIGE(copia == raiz, QString());

    const QString texto = escreverJson(raiz);
    for (QChar c : texto)
        QUARV_FUZZ_EXIGE(c.unicode() >= 0x20 && c.unicode() < 0x80, texto);

    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toLatin1(), &erro);
    QUARV_FUZZ_EXIGE(erro.error == QJsonParseError::NoError, erro.errorString() + ": " + texto);
    const QJsonValue lido = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    QString onde;
    QUARV_FUZZ_EXIGE(igual(raiz, lido, onde), onde + " em " + texto);
    verificarOrdem(raiz);

    // Reals on their own.
    static const QRegularExpression kDecimal(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]*[1-9])?$"));
    Leitor r(dados, tamanho);
    for (int i = 0; i < 4 && !r.fim(); ++i) {
        const double d = realDe(r);
        const QString n = numeroJson(d);
        QUARV_FUZZ_EXIGE(kDecimal.match(n).hasMatch(), n);
        QString digitos = n;
        digitos.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
        while (digitos.startsWith(QLatin1Char('0')) && digitos.size() > 1)
            digitos.remove(0, 1);
        while (digitos.endsWith(QLatin1Char('0')) && digitos.size() > 1)
            digitos.chop(1);
        QUARV_FUZZ_EXIGE(digitos.size() <= 15, n);
        QUARV_FUZZ_EXIGE(std::strtod(n.toLatin1().constData(), nullptr) == quinzeDigitos(d), n);
    }
    for (double d : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
        try {
            numeroJson(d);
            QUARV_FUZZ_EXIGE(false, QStringLiteral("numeroJson aceitou um valor sem forma JSON"));
        } catch (const std::domain_error&) {
        }
    }
    return 0;
}
