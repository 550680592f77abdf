// The field formatter: every kind with its edge cases, including values that
// do not fit their field.

#include "generation/errogeracao.h"
#include "generation/formatacampo.h"

#include <gtest/gtest.h>

using quarv::gen::formatarCampo;
using quarv::gen::ProblemaCampo;

namespace {

// One row of the table run by FormataCampo. The kind is given as text, so these rows go through
// the formatCampo overload that takes a kind's name; the tables further down pass a TipoCampo and
// a database value instead. A row leaves out problema when the value is expected to fit.
struct Caso {
    // Becomes the end of the test's name through the generator of the suite, so it must be unique
    // in the table and hold only ASCII letters, digits and underscores, or GoogleTest refuses it.
    const char* nome;
    const char* tipo;
    QString valor;
    int tamanho;
    // The whole field, padding included, so it has to be exactly tamanho characters long.
    QString esperado;
    ProblemaCampo problema = ProblemaCampo::Nenhum;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Caso.
// Without it a failing row would be shown as raw bytes instead of its name.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class FormataCampo : public ::testing::TestWithParam<Caso> {};

// A problem does not excuse the width: rows that expect one must still give a text of tamanho
// characters, which is what keeps the later fields of a line in their columns.
TEST_P(FormataCampo, FormatsToTheFieldWidth) {
    const Caso& c = GetParam();
    const auto r = formatarCampo(QString::fromLatin1(c.tipo), c.valor, c.tamanho);
    EXPECT_EQ(r.texto, c.esperado);
    // Also checks the table itself, since a row with a mistyped esperado of another length fails
    // here even when the texts agree. Length is counted in characters and not in encoded bytes, so
    // "ção " is 4.
    EXPECT_EQ(r.texto.size(), c.tamanho);
    EXPECT_EQ(int(r.problema), int(c.problema));
}

// Nine zeros; with "0,00" they make the 13 characters of the empty amount.
const QString z9 = QStringLiteral("000000000");

// Too wide a value keeps its left part: "12345" in 4 gives "1234". In an amount the sign takes the
// first position and the zeros follow it, so "-3,5" in 6 is "-03,50". "-123,45" already needs all
// 6 positions for "123,45", so the sign is dropped and NegativoSemSinal reported; "-123456,78"
// does not fit even unsigned, and there TamanhoDiferente is the problem reported. Halves round
// away from zero: "-2,345" becomes "-2,35".
INSTANTIATE_TEST_SUITE_P(
    Tipos, FormataCampo,
    ::testing::Values(
        // "S": left-aligned text, blank-padded, cut to the width, line breaks removed.
        Caso{"S_completa_com_brancos", "S", "ab", 5, "ab   "},
        Caso{"S_corta_na_largura", "S", "abcdef", 3, "abc"},
        Caso{"S_remove_cr_lf", "S", "a\r\nb", 3, "ab "},
        Caso{"S_remove_cr_isolado", "S", "a\rb", 3, "ab "},
        Caso{"S_remove_lf_isolado", "S", "a\nb\n", 4, "ab  "},
        Caso{"S_mantem_branco_inicial", "S", " ab", 4, " ab "},
        Caso{"S_vazio", "S", "", 3, "   "},
        Caso{"S_acentos", "S", QStringLiteral("ção"), 4, QStringLiteral("ção ")},
        // "N": digits only, zero-padded on the left.
        Caso{"N_so_digitos", "N", "1.2-3", 5, "00123"},
        Caso{"N_vazio", "N", "", 4, "0000"},
        Caso{"N_exato", "N", "1234", 4, "1234"},
        Caso{"N_letras_e_sinal", "N", "-AB7", 3, "007"},
        Caso{"N_maior_que_o_campo", "N", "12345", 4, "1234", ProblemaCampo::TamanhoDiferente},
        // "ND": digits zero-padded on the right.
        Caso{"ND_completa_a_direita", "ND", "12", 4, "1200"},
        Caso{"ND_conta_com_pontos", "ND", "1.1.2", 6, "112000"},
        Caso{"ND_maior_que_o_campo", "ND", "12345", 4, "1234", ProblemaCampo::TamanhoDiferente},
        // "V": amounts with two decimals and a decimal comma.
        Caso{"V_vazio", "V", "", 13, z9 + "0,00"},
        Caso{"V_positivo", "V", "12,5", 8, "00012,50"},
        Caso{"V_negativo", "V", "-12,5", 8, "-0012,50"},
        Caso{"V_negativo_curto", "V", "-3,5", 6, "-03,50"},
        Caso{"V_ponto_decimal", "V", "12.5", 8, "00012,50"},
        Caso{"V_inteiro", "V", "7", 6, "007,00"},
        Caso{"V_arredonda_meio_para_cima", "V", "2,345", 7, "0002,35"},
        Caso{"V_arredonda_meio_negativo", "V", "-2,345", 7, "-002,35"},
        Caso{"V_negativo_que_arredonda_a_zero", "V", "-0,001", 6, "000,00"},
        Caso{"V_com_brancos", "V", " 1,5 ", 6, "001,50"},
        Caso{"V_exato", "V", "123,45", 6, "123,45"},
        Caso{"V_negativo_sem_posicao_para_sinal", "V", "-123,45", 6, "123,45", ProblemaCampo::NegativoSemSinal},
        Caso{"V_maior_que_o_campo", "V", "123456,78", 6, "123456", ProblemaCampo::TamanhoDiferente},
        Caso{"V_negativo_maior_que_o_campo", "V", "-123456,78", 6, "123456", ProblemaCampo::TamanhoDiferente},
        // "D": dd/MM/yyyy; an empty date keeps its width in blanks.
        Caso{"D_data", "D", "05/03/2019", 10, "05/03/2019"},
        Caso{"D_data_com_hora", "D", "05/03/2019 10:11:12", 10, "05/03/2019"},
        Caso{"D_vazia_mantem_largura", "D", "", 10, "          "},
        Caso{"D_branca_mantem_largura", "D", "   ", 10, "          "},
        Caso{"D_campo_estreito", "D", "05/03/2019", 8, "05/03/20", ProblemaCampo::TamanhoDiferente},
        // "DSBARRA" in any case: ddMMyyyy; empty gives zeros.
        Caso{"DSBARRA_data", "DSBARRA", "05/03/2019", 8, "05032019"},
        Caso{"DSBarra_mesmo_tipo", "DSBarra", "5/3/2019", 8, "05032019"},
        Caso{"DSBarra_iso", "DSBarra", "2019-03-05", 8, "05032019"},
        Caso{"DSBarra_vazia", "DSBarra", "", 8, "00000000"},
        // "CPFSemPontos": without . - / , and zero-padded.
        Caso{"CPF_sem_pontos", "CPFSemPontos", "12.3-4/5", 7, "0012345"},
        Caso{"CPF_com_virgula", "CPFSemPontos", "1,2", 3, "012"},
        Caso{"CPF_maior_que_o_campo", "CPFSemPontos", "123.456.789-012", 11, "12345678901",
             ProblemaCampo::TamanhoDiferente},
        // A kind outside the list: the text, padded so the line keeps its length, and reported.
        Caso{"tipo_desconhecido_curto", "X", "ab", 4, "ab  ", ProblemaCampo::TamanhoDiferente},
        Caso{"tipo_desconhecido_minusculo", "s", "abc", 3, "abc"}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

// Values that cannot be read as their kind raise an error, unlike values that are merely too wide,
// which come back cut with a problem code. A number followed by a letter is not read up to the
// letter, and a well-formed date must also exist in the calendar.
TEST(FormataCampoErros, NonNumberAmountAndNonDateRaise) {
    EXPECT_THROW(formatarCampo(QStringLiteral("V"), QStringLiteral("12a"), 8), ErroGeracao);
    EXPECT_THROW(formatarCampo(QStringLiteral("D"), QStringLiteral("31/02/2019"), 10), ErroGeracao);
    EXPECT_THROW(formatarCampo(QStringLiteral("DSBARRA"), QStringLiteral("ontem"), 8), ErroGeracao);
    // EXPECT_THROW cannot look at the message, hence the explicit try. FAIL keeps the test from
    // passing when nothing is thrown.
    try {
        formatarCampo(QStringLiteral("V"), QStringLiteral("abc"), 8);
        FAIL();
    } catch (const ErroGeracao& e) {
        // The message must quote the rejected value, so that it can be found in the source data.
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("\"abc\"")));
    }
}

TEST(FormataCampoRegras, TheOlderExerciseTrimsTextValues) {
    const RegrasMotor r2018 = RegrasMotor::exercicio2018();
    EXPECT_EQ(formatarCampo(QStringLiteral("S"), QStringLiteral(" ab "), 4, r2018).texto, QStringLiteral("ab  "));
    // Without its line breaks the value is " ab"; trimmed it is "ab", then two blanks fill the
    // field.
    EXPECT_EQ(formatarCampo(QStringLiteral("S"), QStringLiteral("\r\n a\rb\n"), 4, r2018).texto,
              QStringLiteral("ab  "));
    // Trimming works on the ends only: the break goes, but the blank inside stays, giving "a b"
    // and one blank of padding.
    EXPECT_EQ(formatarCampo(QStringLiteral("S"), QStringLiteral("a\n b"), 4, r2018).texto, QStringLiteral("a b "));
    // 2019 keeps the leading blank.
    EXPECT_EQ(formatarCampo(QStringLiteral("S"), QStringLiteral(" ab "), 4).texto, QStringLiteral(" ab "));
}

}  // namespace

// Dates read from the database (not texts): "D" as dd/MM/yyyy, "DSBARRA" as
// ddMMyyyy, a date with its time by its day, a narrow field cut and reported.
TEST(FormataCampoRegras, DatesFromTheDatabaseAreWrittenByTheirDay) {
    using quarv::gen::TipoCampo;
    using quarv::db::Value;
    // Holds a typed Value, so the date reaches the formatter without being parsed from text first.
    struct CasoData {
        const char* nome;
        TipoCampo tipo;
        Value valor;
        int tamanho;
        const char* esperado;
        ProblemaCampo problema = ProblemaCampo::Nenhum;
    };
    // A date is reported when the field is too wide as well as too narrow: 5 March 2019 as DSBARRA
    // has 8 digits, so a field of 10 gets two blanks and TamanhoDiferente. The last second of 9
    // July must still give 09072019, with no shift to the next day.
    const CasoData casos[] = {
        {"D_dia_e_mes_de_um_digito", TipoCampo::D, QDate(2019, 3, 5), 10, "05/03/2019"},
        {"D_fim_de_ano", TipoCampo::D, QDate(2018, 12, 31), 10, "31/12/2018"},
        {"DSBARRA_bissexto", TipoCampo::DSBarra, QDate(2020, 2, 29), 8, "29022020"},
        {"DSBARRA_ano_1000", TipoCampo::DSBarra, QDate(1000, 1, 1), 8, "01011000"},
        {"DSBARRA_ano_9999", TipoCampo::DSBarra, QDate(9999, 12, 31), 8, "31129999"},
        {"DSBARRA_com_hora", TipoCampo::DSBarra, QDateTime(QDate(2019, 7, 9), QTime(23, 59, 59)), 8, "09072019"},
        {"D_campo_estreito", TipoCampo::D, QDate(2019, 3, 5), 8, "05/03/20", ProblemaCampo::TamanhoDiferente},
        {"DSBARRA_campo_largo", TipoCampo::DSBarra, QDate(2019, 3, 5), 10, "05032019  ",
         ProblemaCampo::TamanhoDiferente},
    };
    // The rows share one test, so the streamed name is what tells which one failed; EXPECT lets
    // the remaining rows run.
    for (const CasoData& c : casos) {
        const auto r = formatarCampo(c.tipo, c.valor, c.tamanho);
        EXPECT_EQ(r.texto, QString::fromLatin1(c.esperado)) << c.nome;
        EXPECT_EQ(int(r.problema), int(c.problema)) << c.nome;
    }
}

// The digits a field leaves in a detail area: those of the field as it is
// written, zeros of padding included, nothing else.
TEST(FormataCampoDigitos, AFieldLeavesTheDigitsItIsWrittenWith) {
    using quarv::gen::TipoCampo;
    using quarv::db::Value;
    struct CasoDigitos {
        const char* nome;
        TipoCampo tipo;
        Value valor;
        int tamanho;
        const char* esperado;
        // Sets aparaTexto for the row; left out, the text keeps its outer blanks.
        bool apara = false;
    };
    // The order of steps shows in the text rows. "1\r\n2345" in 3 gives "123" because the breaks
    // go before the cut; cutting first would leave only "1". Likewise "  123" is trimmed before
    // the cut, otherwise just "1" would remain. An empty text leaves nothing, as its padding is
    // blanks, while a null number or DSBARRA date leaves its zeros.
    const CasoDigitos casos[] = {
        {"N_nulo_so_zeros", TipoCampo::N, quarv::db::Null{}, 4, "0000"},
        {"N_texto_com_pontos", TipoCampo::N, QStringLiteral("1.2-3"), 5, "00123"},
        {"N_texto_maior_que_o_campo", TipoCampo::N, QStringLiteral("12345"), 4, "1234"},
        {"N_inteiro", TipoCampo::N, Value(std::int64_t(42)), 6, "000042"},
        {"N_inteiro_exato", TipoCampo::N, Value(std::int64_t(1234)), 4, "1234"},
        {"N_inteiro_maior_que_o_campo", TipoCampo::N, Value(std::int64_t(123456)), 4, "1234"},
        {"N_inteiro_negativo_sem_sinal", TipoCampo::N, Value(std::int64_t(-7)), 3, "007"},
        {"DSBARRA_nula_zeros", TipoCampo::DSBarra, quarv::db::Null{}, 8, "00000000"},
        {"DSBARRA_data", TipoCampo::DSBarra, QDate(2019, 3, 5), 8, "05032019"},
        {"DSBARRA_texto", TipoCampo::DSBarra, QStringLiteral("5/3/2019"), 8, "05032019"},
        {"S_so_os_digitos_do_texto", TipoCampo::S, QStringLiteral("a1b2 3"), 10, "123"},
        {"S_cortado_na_largura", TipoCampo::S, QStringLiteral("12345"), 3, "123"},
        {"S_sem_quebras_de_linha", TipoCampo::S, QStringLiteral("1\r\n2345"), 3, "123"},
        {"S_aparado_antes_de_cortar", TipoCampo::S, QStringLiteral("  123"), 3, "123", true},
        {"S_nulo_nada", TipoCampo::S, quarv::db::Null{}, 3, ""},
        {"S_fixo_vazio_nada", TipoCampo::S, QString(), 21, ""},
    };
    for (const CasoDigitos& c : casos) {
        // New rules for each row, so that one row's trimming does not carry over to the next.
        RegrasMotor regras;
        regras.aparaTexto = c.apara;
        // Starts non-empty to prove that the digits are appended: the "x" must survive, and must
        // stand alone when the field leaves no digits.
        QString saida = QStringLiteral("x");
        quarv::gen::acrescentarDigitos(saida, c.tipo, c.valor, c.tamanho, regras);
        EXPECT_EQ(saida, QStringLiteral("x") + QString::fromLatin1(c.esperado)) << c.nome;
    }
}
