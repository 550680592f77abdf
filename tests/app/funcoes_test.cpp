/*
 * Checks free routines for text, rounding, dates, line counting, search filters and messages,
 * largely through tables of input and expected result, so a new case is often one more row. The
 * routines differ in how they take bad input: some return an empty string, others throw
 * ConversionError or AppError, and the tests pin down which. The message and form-state routines
 * work through registrations that refer to objects local to the test, so these have to be removed
 * before the test ends.
 */
#include "tests/app/printqstring.h"
#include "app/apperror.h"
#include "app/datetimeutils.h"
#include "app/funcoes.h"
#include "app/stringutils.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using quarv::db::Decimal;

TEST(Funcoes, TextRoutines) {
    struct {
        QString valor;
        int tamanho;
        QString esperado;
    } strZero[] = {
        {"12.345-6", 8, "00123456"}, {"123456789", 4, "6789"}, {"", 3, "000"}, {"a1b2", 2, "12"}, {"12", 0, ""},
    };
    // Non-digits are dropped first, then the digits are padded with zeros on the left or cut to
    // the last ones: "12.345-6" gives 123456 and, at width 8, 00123456, while "123456789" at width
    // 4 keeps 6789.
    for (const auto& c : strZero) EXPECT_EQ(StrZero(c.valor, c.tamanho), c.esperado) << c.valor.toStdString();

    EXPECT_EQ(Peganumero("CNPJ 12.345/0001-99"), "12345000199");
    EXPECT_EQ(Peganumero("abc"), "");

    EXPECT_TRUE(Empty(""));
    EXPECT_TRUE(Empty("   "));
    // Blanks alone count as empty; a tab is content.
    EXPECT_FALSE(Empty("\t"));
    EXPECT_FALSE(Empty(" x "));

    EXPECT_TRUE(IsDigit("7"));
    EXPECT_TRUE(IsDigit("345"));  // occurs inside "0123456789"
    EXPECT_FALSE(IsDigit("35"));
    // Needs a rule of its own in a substring search, since an empty string is found in any string.
    EXPECT_FALSE(IsDigit(""));
    EXPECT_FALSE(IsDigit("a"));

    EXPECT_EQ(Replic(3, '0'), "000");
    EXPECT_EQ(Replic(0, '0'), "");
    EXPECT_EQ(Replic(-2, '0'), "");
    EXPECT_EQ(Right("abcdef", 2), "ef");
    EXPECT_EQ(Right("ab", 5), "ab");

    EXPECT_EQ(TIRAENTER("a\r\nb", " "), "a b");
    // CR, LF and CR LF each count as one break. Blanks around a line are dropped, and a break at
    // the end still leaves a separator.
    EXPECT_EQ(TIRAENTER(" a \rb\n", "|"), "a|b|");
    EXPECT_EQ(TIRAENTER("", " "), "");

    EXPECT_EQ(DEVOLVECOMTRACO("a b  c"), "a_b__c");
}

TEST(Funcoes, AccentRemoval) {
    struct {
        const char* entrada;
        const char* esperado;
    } semAcentos[] = {
        {"Ação Pública", "Acao Publica"},
        {"ÀÂÊÔÛÃÕÁÉÍÓÚÈÌÒÙÇÜ", "AAEOUAOAEIOUEIOUCU"},
        {"nº 1° 2ª", "no 1o 2a"},
        {"R&D*?!@#", "RED     "},
        {"\"a\",'b'<>", " a   b   "},
        {"äëïöüÄËÏÖÜ", "aeiouAEIOU"},
        {"§¢¬£³²¹´`¨^~", "            "},
        {"€ fica", "€ fica"},  // not in the list
    };
    // Replacement is one character for one, so the length stays the same: "R&D*?!@#" gives "RED"
    // and five blanks.
    for (const auto& c : semAcentos)
        EXPECT_EQ(SemAcentos(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado)) << c.entrada;

    EXPECT_EQ(RemoveAcento(QString::fromUtf8("São João ÇÃO")), "Sao Joao CAO");
    // Here the euro sign becomes '?', where SemAcentos leaves it alone.
    EXPECT_EQ(RemoveAcento(QString::fromUtf8("preço €")), "preco ?");
    // Outer blanks go, inner ones become underscores, '$' becomes 'S', and '%', '@' and '!'
    // vanish.
    EXPECT_EQ(TStringUtils::RemoveCaracterEspeciais(QString::fromUtf8("  Relatório $ 50% @teste! ")), "Relatorio_S_50_teste");
    EXPECT_EQ(TStringUtils::GetNumeros(" 12.345-6 ", true, true), "123456");
    // With both flags off the letter leaves a blank; with just the last one on, as in the next
    // line, blanks at the ends are trimmed.
    EXPECT_EQ(TStringUtils::GetNumeros("1a2", false, false), "1 2");
    EXPECT_EQ(TStringUtils::GetNumeros("a1a", false, true), "1");
}

TEST(Funcoes, Rounding) {
    struct {
        double valor;
        int decimais;
        double esperado;
    } casos[] = {
        // The 18 significant digits of the double decide: 1.005 is 1.00499999999999989...
        {2.5, 0, 3.0},   {-2.5, 0, -3.0},  {0.5, 0, 1.0},     {0.125, 2, 0.13}, {1.005, 2, 1.00},  {2.675, 2, 2.67},
        {1.2345, 3, 1.234}, {123.456, 1, 123.5}, {9.995, 2, 9.99}, {9.9951, 2, 10.0}, {0.0, 2, 0.0},
        {0.004, 2, 0.0}, {1e-30, 2, 0.0},  {-0.005, 2, -0.01}, {12345678.9, 5, 12345678.9},
    };
    // Halves move away from zero, so 2.5 gives 3 and -2.5 gives -3, but the stored double decides
    // what is a half. 0.125 is exact and gives 0.13; 2.675 is stored as 2.67499999999999982 and
    // gives 2.67.
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(arredonda(c.valor, c.decimais), c.esperado) << c.valor;
    // A Decimal is built from digits and scale, so this is exactly 12.345, a true half at two
    // places, and goes up to 12.35; no binary error can pull it down.
    EXPECT_EQ(arredonda(Decimal(12345, 3), 2), Decimal(1235, 2));
    EXPECT_EQ(arredonda(Decimal(-25, 1), 0), Decimal(-3, 0));
}

TEST(Funcoes, Dates) {
    struct {
        const char* mesAno;
        const char* dia;
    } ultimo[] = {
        {"022024", "29"}, {"022023", "28"}, {"112023", "30"}, {"012023", "31"}, {"122019", "31"},
        {"022000", "29"}, {"022100", "28"},  // century years: Gregorian rule
        {"082019", "31"}, {"042019", "30"},
    };
    for (const auto& c : ultimo) EXPECT_EQ(UltimoDiaDoMes(c.mesAno), c.dia) << c.mesAno;
    // February needs the year as a number to find leap years; March gets by without it, as the
    // next line shows.
    EXPECT_THROW(UltimoDiaDoMes("02abcd"), quarv::ConversionError);
    EXPECT_EQ(UltimoDiaDoMes("03abcd"), "31");

    EXPECT_EQ(RETORNA_MES("1"), "Janeiro");
    EXPECT_EQ(RETORNA_MES("03"), QString::fromUtf8("Março"));
    EXPECT_EQ(RETORNA_MES("12"), "Dezembro");
    // A number outside 1 to 12 gives an empty name, while text that is no number throws.
    EXPECT_EQ(RETORNA_MES("0"), "");
    EXPECT_EQ(RETORNA_MES("13"), "");
    EXPECT_THROW(RETORNA_MES("x"), quarv::ConversionError);

    EXPECT_EQ(FormataDataColare(QDate(2019, 3, 7)), "2019-03-07");
    // An invalid date gives this fixed date, not an empty string.
    EXPECT_EQ(FormataDataColare(QDate()), "1899-12-30");
    EXPECT_EQ(TDateTimeUtils::ToDataColare(QDate(2020, 12, 31)), "2020-12-31");
}

TEST(Funcoes, QuantasLin) {
    QTemporaryDir dir;
    struct {
        const char* nome;
        QByteArray conteudo;
        int linhas;
    } casos[] = {
        {"vazio", "", 0},
        {"uma linha", "10abc\r\n", 0},
        {"tres linhas CRLF", "10\r\n20\r\n99\r\n", 2},
        {"ultima sem fim", "10\r\n20\r\n99", 2},
        {"LF", "a\nb\nc\n", 2},
        {"linha em branco conta", "a\r\n\r\nb\r\n", 2},
    };
    for (const auto& c : casos) {
        const QString path = dir.filePath(c.nome);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(c.conteudo);
        // Closed before QuantasLin opens the path, or bytes could still sit in the write buffer.
        f.close();
        EXPECT_EQ(QuantasLin(path), c.linhas) << c.nome;
    }
    EXPECT_THROW(QuantasLin(dir.filePath("nao existe")), quarv::AppError);
}

TEST(Funcoes, SearchFilterIsBound) {
    const FiltroPesquisa f = PESQUISA("NOME", "joao ; silva;d'avila ");
    EXPECT_EQ(f.sql, " (Upper(NOME) like ?) AND  (Upper(NOME) like ?) AND  (Upper(NOME) like ?)");
    ASSERT_EQ(f.params.size(), 3u);
    // The first part matches at the start of the field, the later ones anywhere in it. The typed
    // text travels as parameters, in capitals to match Upper(), and is absent from sql.
    EXPECT_EQ(std::get<QString>(f.params[0]), "JOAO%");
    EXPECT_EQ(std::get<QString>(f.params[1]), "%SILVA%");
    EXPECT_EQ(std::get<QString>(f.params[2]), "%D'AVILA %");  // the last part is not trimmed; the quote is data
}

TEST(Funcoes, GroupsAndVersion) {
    // Accepted and refused numbers alternate without a simple rule, so the two lists test
    // neighbours: 30 is refused, 31 and 32 pass, 33 is refused; 499 is refused, 500 passes.
    // Negative numbers are refused, 0 passes.
    for (int g : {1, 18, 22, 26, 30, 33, 35, 38, 48, 54, 55, 60, 62, 70, 75, 499, -1, -500})
        EXPECT_FALSE(verifica_vingrupo(g)) << g;
    for (int g : {0, 2, 17, 19, 21, 23, 25, 27, 29, 31, 32, 36, 37, 49, 53, 56, 59, 61, 71, 74, 500, 9999})
        EXPECT_TRUE(verifica_vingrupo(g)) << g;

    const QString v = GetBuildInfo();
    EXPECT_EQ(v.split('.').size(), 4);
    EXPECT_EQ(GetBuildInfo("   "), v);
    EXPECT_EQ(GetBuildInfo("DRUMO GO"), "DRUMO GO (" + v + ")");
}

namespace {

// Stands in for the user interface: keeps shown messages in order, counts questions and answers
// yes to each. terminate() does nothing, so the test process goes on.
struct Recorder : quarv::IUiServices {
    std::vector<std::pair<quarv::MessageKind, QString>> shown;
    int asked = 0;
    void showMessage(quarv::MessageKind k, const QString&, const QString& t) override { shown.push_back({k, t}); }
    bool ask(const QString&, const QString&) override {
        ++asked;
        return true;
    }
    void terminate(int) override {}
};

}  // namespace

TEST(Funcoes, MessagesAndFormState) {
    Recorder r;
    quarv::setUiServices(&r);
    uniMENSAGEM("um", quarv::MessageKind::Warning);
    uniShowMessage("dois");
    uniMENSAGEM("tres?", quarv::MessageKind::Question);
    // Done before the ASSERT below, which can leave the function early: r is a local, and its
    // address must not stay registered after it is gone.
    quarv::setUiServices(nullptr);
    // Two and not three, since the Question kind goes to ask().
    ASSERT_EQ(r.shown.size(), 2u);
    EXPECT_EQ(r.shown[0].first, quarv::MessageKind::Warning);
    EXPECT_EQ(r.shown[1].second, "dois");
    EXPECT_EQ(r.asked, 1);

    desabilita(nullptr);  // nothing registered: nothing happens
    std::vector<bool> estados;
    // The flag is false for desabilita and true for abilita. The callback holds a reference to
    // estados, so it must be unregistered before the vector goes away.
    registrarEstadoFormulario([&](QObject*, bool edicao) { estados.push_back(edicao); });
    desabilita(nullptr);
    abilita(nullptr);
    registrarEstadoFormulario({});
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(estados, (std::vector<bool>{false, true}));
}
