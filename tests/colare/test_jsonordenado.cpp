// The JSON writer: escapes, numbers and member order.

#include "colare/documentos/jsonordenado.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>

#include <cmath>
#include <limits>
#include <stdexcept>

using quarv::colare::JsonValor;
using quarv::colare::escreverJson;
using quarv::colare::numeroJson;
using quarv::colare::textoJson;

namespace {

struct CasoTexto {
    const char* nome;
    QString entrada;
    QString esperado;
};

void PrintTo(const CasoTexto& c, std::ostream* os) { *os << c.nome; }

class EscapesJson : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(EscapesJson, WritesAsciiWithTheCourtsEscapes)
{
    const CasoTexto& c = GetParam();
    const QString r = textoJson(c.entrada);
    // The expected texts include the surrounding quotes, which textoJson() writes itself.
    EXPECT_EQ(r, c.esperado);
    // Pure ASCII output means the text reads the same as Latin-1 or UTF-8. DEL is 127, so it
    // passes this limit and is written raw.
    for (QChar ch : r)
        EXPECT_LT(ch.unicode(), 128);
}

INSTANTIATE_TEST_SUITE_P(
    Textos, EscapesJson,
    ::testing::Values(
        CasoTexto{"vazio", QString(), QStringLiteral("\"\"")},
        CasoTexto{"simples", QStringLiteral("Pneus 175/70"), QStringLiteral("\"Pneus 175\\/70\"")},
        CasoTexto{"aspas", QStringLiteral("a\"b"), QStringLiteral("\"a\\\"b\"")},
        CasoTexto{"barra_invertida", QStringLiteral("C:\\x"), QStringLiteral("\"C:\\\\x\"")},
        CasoTexto{"controles_com_nome", QStringLiteral("\b\t\n\f\r"), QStringLiteral("\"\\b\\t\\n\\f\\r\"")},
        CasoTexto{"outros_controles", QString(QChar(0)) + QChar(1) + QChar(0x1F), QStringLiteral("\"\\u0000\\u0001\\u001F\"")},
        CasoTexto{"del_fica", QString(QChar(127)), QString(QLatin1Char('"')) + QChar(127) + QLatin1Char('"')},
        CasoTexto{"acentos_hex_maiusculo", QStringLiteral("Licitação"), QStringLiteral("\"Licita\\u00E7\\u00E3o\"")},
        CasoTexto{"latin1_alto", QStringLiteral("º°ª"), QStringLiteral("\"\\u00BA\\u00B0\\u00AA\"")},
        CasoTexto{"euro", QStringLiteral("€"), QStringLiteral("\"\\u20AC\"")},
        CasoTexto{"fora_do_primeiro_plano", QString::fromUcs4(U"\U0001F600"), QStringLiteral("\"\\uD83D\\uDE00\"")}));

struct CasoNumero {
    const char* nome;
    double valor;
    const char* esperado;
};

void PrintTo(const CasoNumero& c, std::ostream* os) { *os << c.nome; }

// The plain TESTs below share this name but do not use the fixture. The parameterised cases run
// under the prefix "Reais/", so the two groups do not clash.
class NumerosJson : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(NumerosJson, WritesPlainDecimalWithAPoint)
{
    EXPECT_EQ(numeroJson(GetParam().valor), QString::fromLatin1(GetParam().esperado));
}

// The rule is 15 significant digits, then no trailing zeros. 0.1 + 0.2 is 0.30000000000000004,
// which rounds to 0.300000000000000 and is written 0.3. In 123456789.123456789 nine digits stand
// before the point, so six remain after it. Sixteen nines round up to 1, and negative zero loses
// its sign. Leading zeros are not significant, so 0.00001 is written in full.
INSTANTIATE_TEST_SUITE_P(
    Reais, NumerosJson,
    ::testing::Values(CasoNumero{"zero", 0.0, "0"}, CasoNumero{"zero_negativo", -0.0, "0"},
                      CasoNumero{"inteiro", 10.0, "10"}, CasoNumero{"menos_um", -1.0, "-1"},
                      CasoNumero{"meio", 0.5, "0.5"}, CasoNumero{"mil_e_pouco", 1234.5, "1234.5"},
                      CasoNumero{"menos_dois_e_meio", -2.5, "-2.5"}, CasoNumero{"centavos", 15230.47, "15230.47"},
                      CasoNumero{"fracao_binaria", 0.1 + 0.2, "0.3"}, CasoNumero{"um_decimo", 0.1, "0.1"},
                      CasoNumero{"pequeno_sem_expoente", 0.00001, "0.00001"},
                      CasoNumero{"grande_sem_expoente", 1e20, "100000000000000000000"},
                      CasoNumero{"quinze_digitos", 123456789.123456789, "123456789.123457"},
                      CasoNumero{"arredonda_para_cima", 0.9999999999999999, "1"},
                      CasoNumero{"milhoes", 1234567.89, "1234567.89"}));

TEST(NumerosJson, RefusesValuesWithoutJsonForm)
{
    // JSON has no form for NaN or infinity, so the writer throws instead of giving a text that no
    // reader accepts.
    EXPECT_THROW(numeroJson(std::numeric_limits<double>::quiet_NaN()), std::domain_error);
    EXPECT_THROW(numeroJson(std::numeric_limits<double>::infinity()), std::domain_error);
    EXPECT_THROW(numeroJson(-std::numeric_limits<double>::infinity()), std::domain_error);
}

// The largest doubles: 15 digits would round them past the largest double
// (1.79769313486232e308), a number every reader refuses as out of range. They
// keep at most 15 significant digits and read back within that precision.
TEST(NumerosJson, TheLargestDoublesStayWithinTheReadersRange)
{
    // Both signs, the neighbour just below the maximum, and a value that already fits in 14
    // digits.
    for (double v : {DBL_MAX, -DBL_MAX, std::nextafter(DBL_MAX, 0.0), 1.7976931348623e308}) {
        const QString t = numeroJson(v);
        EXPECT_FALSE(t.contains(QLatin1Char('e')));
        // strtod() gives infinity when the text is out of range, which the next check catches.
        const double lido = std::strtod(t.toLatin1().constData(), nullptr);
        EXPECT_TRUE(std::isfinite(lido)) << t.left(20).toStdString();
        // Comparing the quotient with 1 works for both signs and at this size. Writing DBL_MAX
        // with 14 digits drops about 1.6e-14 of 1.8, a relative error near 9e-15, well inside the
        // tolerance.
        EXPECT_NEAR(lido / v, 1.0, 1e-13);
        QJsonParseError erro{};
        // QJsonDocument holds an object or an array at the top, so the number is wrapped in a
        // list.
        const QJsonDocument d = QJsonDocument::fromJson("[" + t.toLatin1() + "]", &erro);
        EXPECT_EQ(erro.error, QJsonParseError::NoError) << erro.errorString().toStdString();
        // Exact equality is right here: both readers start from the same text and must reach the
        // same double.
        EXPECT_EQ(d.array().at(0).toDouble(), lido);
    }
}

// Exact amounts by the same rule: rounded half away from zero to 15
// significant digits (worked out by hand), no exponent, no trailing zeros.
struct CasoDecimal {
    const char* nome;
    // Built from an unscaled integer and a count of decimals: Decimal(1523047, 2) is 15230.47.
    quarv::db::Decimal valor;
    const char* esperado;
};

void PrintTo(const CasoDecimal& c, std::ostream* os) { *os << c.nome; }

class DecimaisJson : public ::testing::TestWithParam<CasoDecimal> {};

TEST_P(DecimaisJson, WritesPlainDecimalWithAPoint)
{
    const QString t = numeroJson(GetParam().valor);
    EXPECT_EQ(t, QString::fromLatin1(GetParam().esperado));
    // Any JSON reader takes it as a finite number.
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson("[" + t.toLatin1() + "]", &erro);
    EXPECT_EQ(erro.error, QJsonParseError::NoError);
    EXPECT_TRUE(d.array().at(0).isDouble());
    // The writer of the tree uses the same rule.
    JsonValor lista = JsonValor::lista();
    // Sends the same amount through the tree, so the direct function and the tree writer cannot
    // drift apart.
    lista.acrescentarItem(JsonValor::decimal(GetParam().valor));
    EXPECT_EQ(escreverJson(lista), QStringLiteral("[") + t + QStringLiteral("]"));
}

using quarv::db::Decimal;

// Decimal(-1000000000000005, 1) is -100000000000000.5; the sixteenth digit is a half, and rounding
// away from zero gives ...001. Sixteen nines carry through every digit and gain a new one, giving
// 10 to the 16th. INT64_MAX keeps 922337203685477, the next digit 5 followed by 807 rounds it up
// to ...478, and four zeros fill the places. INT64_MIN has a magnitude that int64_t cannot hold,
// and its rounded result lies outside that range too, so the digits cannot be handled by simply
// negating the value.
INSTANTIATE_TEST_SUITE_P(
    Valores, DecimaisJson,
    ::testing::Values(
        CasoDecimal{"zero", Decimal(0, 4), "0"}, CasoDecimal{"zeroSemEscala", Decimal(0, 0), "0"},
        CasoDecimal{"centavos", Decimal(1523047, 2), "15230.47"},
        CasoDecimal{"zerosDaFracaoSaem", Decimal(23500, 4), "2.35"}, CasoDecimal{"inteiro", Decimal(100000, 4), "10"},
        CasoDecimal{"menosUm", Decimal(-1, 0), "-1"}, CasoDecimal{"negativo", Decimal(-250, 2), "-2.5"},
        CasoDecimal{"milesimos", Decimal(5, 3), "0.005"}, CasoDecimal{"menorDaEscala", Decimal(1, 18), "0.000000000000000001"},
        CasoDecimal{"quinzeDigitos", Decimal(123456789123456, 2), "1234567891234.56"},
        CasoDecimal{"dezoitoDigitosArredonda", Decimal(123456789123456789, 9), "123456789.123457"},
        CasoDecimal{"meioSobeLongeDoZero", Decimal(-1000000000000005, 1), "-100000000000001"},
        CasoDecimal{"vaiUmAteODigitoNovo", Decimal(9999999999999999, 0), "10000000000000000"},
        CasoDecimal{"maiorInteiro", Decimal(INT64_MAX, 0), "9223372036854780000"},
        CasoDecimal{"menorInteiro", Decimal(INT64_MIN, 0), "-9223372036854780000"},
        CasoDecimal{"maiorComEscala", Decimal(INT64_MAX, 18), "9.22337203685478"}),
    [](const auto& i) { return std::string(i.param.nome); });


TEST(NumerosJson, TheLargestDoubleIsWrittenWithinRange)
{
    // 1.7976931348623157e308 to 15 digits is 1.79769313486232e308, beyond any
    // double: 14 digits keep it readable (309 digits before the point).
    const double maximo = std::numeric_limits<double>::max();
    // Fourteen digits plus 295 zeros make the 309 digits before the point; the value below with 15
    // digits needs 294 zeros for the same length.
    EXPECT_EQ(numeroJson(maximo), QStringLiteral("17976931348623") + QString(295, QLatin1Char('0')));
    EXPECT_EQ(numeroJson(-maximo), QStringLiteral("-17976931348623") + QString(295, QLatin1Char('0')));
    // One step below keeps its 15 digits.
    EXPECT_EQ(numeroJson(1.79769313486231e308), QStringLiteral("179769313486231") + QString(294, QLatin1Char('0')));
}

TEST(ArvoreJson, KeepsInsertionOrderAndWritesCompact)
{
    JsonValor o = JsonValor::objeto();
    // "z" goes in before "a" so that a writer that sorted its keys would fail.
    o.acrescentar(QStringLiteral("z"), JsonValor::inteiro(1));
    o.acrescentar(QStringLiteral("a"), JsonValor::booleano(false));
    JsonValor lista = JsonValor::lista();
    lista.acrescentarItem(JsonValor::real(1.5));
    lista.acrescentarItem(JsonValor::nulo());
    lista.acrescentarItem(JsonValor::objeto());
    o.acrescentar(QStringLiteral("m"), lista);
    // Empty lists and empty objects are written as [] and {}, and are neither dropped nor turned
    // into null.
    o.acrescentar(QStringLiteral("vazia"), JsonValor::lista());
    o.acrescentar(QStringLiteral("t"), JsonValor::texto(QStringLiteral("x")));
    EXPECT_EQ(escreverJson(o), QStringLiteral("{\"z\":1,\"a\":false,\"m\":[1.5,null,{}],\"vazia\":[],\"t\":\"x\"}"));
}

TEST(ArvoreJson, RemovesAndMovesMembers)
{
    JsonValor o = JsonValor::objeto();
    o.acrescentar(QStringLiteral("a"), JsonValor::inteiro(1));
    o.acrescentar(QStringLiteral("b"), JsonValor::inteiro(2));
    o.acrescentar(QStringLiteral("c"), JsonValor::inteiro(3));
    EXPECT_TRUE(o.remover(QStringLiteral("b")));
    // The result tells whether a member was there, so removing the same key twice is harmless and
    // gives false the second time.
    EXPECT_FALSE(o.remover(QStringLiteral("b")));
    // Taking a member out and adding it again is how it moves to the end: from a, c the order
    // becomes c, a.
    JsonValor a = o.retirar(QStringLiteral("a"));
    o.acrescentar(QStringLiteral("a"), a);
    EXPECT_EQ(escreverJson(o), QStringLiteral("{\"c\":3,\"a\":1}"));
    // A missing key gives a null value instead of an error, so the result alone does not tell a
    // missing member from one that holds null.
    EXPECT_TRUE(o.retirar(QStringLiteral("nada")).ehNulo());
    EXPECT_TRUE(o.membroInteiroIgual(QStringLiteral("c"), 3));
    EXPECT_FALSE(o.membroInteiroIgual(QStringLiteral("c"), 4));
}

TEST(ArvoreJson, EscapesKeysLikeStrings)
{
    JsonValor o = JsonValor::objeto();
    // Keys go through the same escapes as values, slash included. The empty text value is written
    // as "" and not as null.
    o.acrescentar(QStringLiteral("ação/x"), JsonValor::texto(QString()));
    EXPECT_EQ(escreverJson(o), QStringLiteral("{\"a\\u00E7\\u00E3o\\/x\":\"\"}"));
}

}  // namespace
