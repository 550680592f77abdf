// The responsible persons' rules of the configuration window: the required
// fields in the order they are checked, the contador's CRC, the legal
// officer's OAB, the outsourced company of provimento 4, and which types and
// provimentos offer the company's fields.

#include "registrations/responsaveis.h"

#include <QHash>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// A person with every field of the form filled: a contador (CRC and UF CRC
// given), provimento 4 with its company, and an OAB too.
QHash<QString, QString> completo()
{
    // The starting point of each case below. It satisfies the rules for the contador and for the
    // legal officer at once, so a case can switch TIPO_RESP and empty one field without setting
    // off another rule. For example, JuridicoSemUfOab changes the type, empties UFOAB and finds
    // the OAB number still filled. TIPO_RESP and PROVIMENTO hold the whole text of the list entry,
    // number included, since the rules are given that text.
    return {{"TIPO_RESP", "4 - Contador"},
            {"CPF", "123.456.789-09"},
            {"NOME", "MARIA DAS DORES"},
            {"CARGO", "CONTADORA"},
            {"DATA_INICIO", "01/01/2019"},
            {"DATA_FIM", "31/12/2020"},
            {"ESCOLARIDADE", "06 - SUPERIOR - COMPLETO"},
            {"EMAIL", "maria@aguasdejatoba.go.gov.br"},
            {"CRC", "GO-012345/O"},
            {"UF_CRC", "GO"},
            {"OAB", "12345"},
            {"UFOAB", "GO"},
            {"PROVIMENTO", "4 - Terceirzado PJ"},
            {"CNPJ_EMPRESA_TERC", "12.345.678/0001-95"},
            {"RAZAO_EMPRESA_TERC", "CONTABIL LTDA"},
            {"ENDERECO", "RUA DAS FLORES"},
            {"NUMERO", "10"},
            {"BAIRRO", "CENTRO"},
            {"CEP", "75990-000"},
            {"MUNICIPIO", "ÁGUAS DE JATOBÁ"},
            {"ESTADO", "GO"},
            {"DDDFONE", "64"},
            {"FONE", "3555-1234"}};
}

// One person with its expected verdict: the changes are laid over completo(), and the first
// missing field is compared by column and by message. When `coluna` is null the message is not
// looked at.
struct CasoFalta {
    const char* nome;
    // Changes to the complete person: column and its new text ("" empties it).
    std::vector<std::pair<const char*, const char*>> mudancas;
    const char* coluna;  // the field reported; nullptr: none missing
    const char* mensagem;
};
void PrintTo(const CasoFalta& c, std::ostream* os) { *os << c.nome; }

class Falta : public ::testing::TestWithParam<CasoFalta> {};

TEST_P(Falta, TheFirstMissingFieldInTheFormsOrder)
{
    const CasoFalta& c = GetParam();
    QHash<QString, QString> pessoa = completo();
    // operator[] replaces the text when the column exists and adds the column otherwise, so the
    // names must be spelled exactly as in completo().
    for (const auto& [coluna, texto] : c.mudancas)
        pessoa[QString::fromLatin1(coluna)] = QString::fromUtf8(texto);
    // The rules read the person through a function from column name to text, so a plain hash is
    // enough here. value() gives an empty string for a column the hash lacks, which counts as
    // missing: a new required field must be added to completo() too, or the Completo case fails.
    const auto falta = responsaveis::primeiraFalta([&](const QString& coluna) { return pessoa.value(coluna); });
    if (!c.coluna) {
        // The streamed text is evaluated only when the expectation fails, that is, when falta has
        // a value, so the dereference never meets an empty optional.
        EXPECT_FALSE(falta.has_value()) << falta->coluna.toStdString();
        return;
    }
    // Fatal, because the next two lines read through the optional.
    ASSERT_TRUE(falta.has_value());
    EXPECT_EQ(falta->coluna, QString::fromLatin1(c.coluna));
    EXPECT_EQ(falta->mensagem, QString::fromUtf8(c.mensagem));
}

// The last four cases fix the order between groups of fields by leaving out two at once. CPF wins
// over ENDERECO, EMAIL over CRC, UF_CRC over CNPJ_EMPRESA_TERC, and RAZAO_EMPRESA_TERC over FONE.
// The checks therefore run from personal data to professional registration, then the company, then
// address and telephone. The cases that expect nullptr show when a rule must stay silent: CRC for
// type 3, OAB for a contador, the company for provimento 1 or for a manager. Messages are compared
// in full, quotation marks included.
INSTANTIATE_TEST_SUITE_P(
    Regras, Falta,
    ::testing::Values(
        CasoFalta{"Completo", {}, nullptr, nullptr},
        CasoFalta{"SemTipo", {{"TIPO_RESP", ""}}, "TIPO_RESP", "Campo \"Tipo de Responsável\" Obrigatório!!!"},
        CasoFalta{"SemCpf", {{"CPF", ""}}, "CPF", "Campo \"CPF do Responsável\" Obrigatório!!!"},
        CasoFalta{"SemNome", {{"NOME", ""}}, "NOME", "Campo \"Nome do Responsável\" Obrigatório!!!"},
        CasoFalta{"SemCargo", {{"CARGO", ""}}, "CARGO", "Campo \"Cargo do Responsável\" Obrigatório!!!"},
        CasoFalta{"SemInicio", {{"DATA_INICIO", ""}}, "DATA_INICIO", "Campo \"Data de Inicio no Cargo\" Obrigatório!!!"},
        CasoFalta{"SemFim", {{"DATA_FIM", ""}}, "DATA_FIM", "Campo \"Data Final no Cargo\" Obrigatório!!!"},
        CasoFalta{"SemEscolaridade", {{"ESCOLARIDADE", ""}}, "ESCOLARIDADE", "Campo \"Escolaridade\" Obrigatório!!!"},
        CasoFalta{"SemEmail", {{"EMAIL", ""}}, "EMAIL", "Campo \"Email do Responsável\" Obrigatório!!!"},
        CasoFalta{"ContadorSemCrc", {{"CRC", ""}}, "CRC",
                  "Campo \"CRC\" Obrigatório quando o tipo de Responsável for \"4 - Contador\"!!!"},
        CasoFalta{"ContadorSemUfCrc", {{"UF_CRC", ""}}, "UF_CRC",
                  "Campo \"UF do CRC\" Obrigatório quando o tipo de Responsável for \"4 - Contador\"!!!"},
        CasoFalta{"OutroTipoSemCrc", {{"TIPO_RESP", "3 - Ordenador de Despesa"}, {"CRC", ""}, {"UF_CRC", ""}},
                  nullptr, nullptr},
        CasoFalta{"JuridicoSemOab", {{"TIPO_RESP", "6 - Jurídico"}, {"CRC", ""}, {"OAB", ""}}, "OAB",
                  "Campo \"OAB\" Obrigatório quando o tipo de Responsável for 6 - Jurídico!!!"},
        CasoFalta{"JuridicoSemUfOab", {{"TIPO_RESP", "6 - Jurídico"}, {"UFOAB", ""}}, "UFOAB",
                  "Campo \"UF da OAB\" Obrigatório quando o tipo de Responsável for 6 - Jurídico!!!"},
        CasoFalta{"ContadorSemOab", {{"OAB", ""}, {"UFOAB", ""}}, nullptr, nullptr},
        CasoFalta{"TerceirizadoPJSemCnpj", {{"CNPJ_EMPRESA_TERC", ""}}, "CNPJ_EMPRESA_TERC",
                  "Campo \"CNPJ Empresa Terceirizada\" Obrigatório!!!"},
        CasoFalta{"TerceirizadoPJSemRazao", {{"RAZAO_EMPRESA_TERC", ""}}, "RAZAO_EMPRESA_TERC",
                  "Campo \"Razão Empresa Terceirizada\" Obrigatório!!!"},
        CasoFalta{"EfetivoSemEmpresa", {{"PROVIMENTO", "1 - Efetivo Cargo"}, {"CNPJ_EMPRESA_TERC", ""},
                                        {"RAZAO_EMPRESA_TERC", ""}},
                  nullptr, nullptr},
        CasoFalta{"GestorSemProvimento", {{"TIPO_RESP", "2 - Gestor"}, {"PROVIMENTO", ""}, {"CNPJ_EMPRESA_TERC", ""},
                                          {"RAZAO_EMPRESA_TERC", ""}},
                  nullptr, nullptr},
        CasoFalta{"SemLogradouro", {{"ENDERECO", ""}}, "ENDERECO", "Campo \"Logradouro\" Obrigatório!!!"},
        CasoFalta{"SemNumero", {{"NUMERO", ""}}, "NUMERO", "Campo \"Número do Logradouro\" Obrigatório!!!"},
        CasoFalta{"SemBairro", {{"BAIRRO", ""}}, "BAIRRO", "Campo \"Bairro\" Obrigatório!!!"},
        CasoFalta{"SemCep", {{"CEP", ""}}, "CEP", "Campo \"CEP\" Obrigatório!!!"},
        CasoFalta{"SemCidade", {{"MUNICIPIO", ""}}, "MUNICIPIO", "Campo \"Cidade\" Obrigatório!!!"},
        CasoFalta{"SemUf", {{"ESTADO", ""}}, "ESTADO", "Campo \"UF do Logradouro\" Obrigatório!!!"},
        CasoFalta{"SemDdd", {{"DDDFONE", ""}}, "DDDFONE", "Campo \"DDD do Telefone\" Obrigatório!!!"},
        CasoFalta{"SemTelefone", {{"FONE", ""}}, "FONE", "Campo \"Telefone\" Obrigatório!!!"},
        // Several missing: the form's order decides.
        CasoFalta{"CpfAntesDoLogradouro", {{"ENDERECO", ""}, {"CPF", ""}}, "CPF",
                  "Campo \"CPF do Responsável\" Obrigatório!!!"},
        CasoFalta{"EmailAntesDoCrc", {{"CRC", ""}, {"EMAIL", ""}}, "EMAIL",
                  "Campo \"Email do Responsável\" Obrigatório!!!"},
        CasoFalta{"CrcAntesDaEmpresa", {{"CNPJ_EMPRESA_TERC", ""}, {"UF_CRC", ""}}, "UF_CRC",
                  "Campo \"UF do CRC\" Obrigatório quando o tipo de Responsável for \"4 - Contador\"!!!"},
        CasoFalta{"EmpresaAntesDoEndereco", {{"FONE", ""}, {"RAZAO_EMPRESA_TERC", ""}}, "RAZAO_EMPRESA_TERC",
                  "Campo \"Razão Empresa Terceirizada\" Obrigatório!!!"}),
    [](const ::testing::TestParamInfo<CasoFalta>& i) { return std::string(i.param.nome); });

// Used by two suites. In the Gestor cases `gestor` is the expected answer of responsaveis::gestor;
// in the TerceirizadoPJ cases the same field holds the expected answer of
// responsaveis::terceirizadoPJ.
struct CasoTipo {
    const char* nome;
    const char* texto;
    bool gestor;
};
void PrintTo(const CasoTipo& c, std::ostream* os) { *os << c.nome; }

class Gestor : public ::testing::TestWithParam<CasoTipo> {};

TEST_P(Gestor, OnlyTheTwoManagerTypesHaveNoProvimento)
{
    EXPECT_EQ(responsaveis::gestor(QString::fromUtf8(GetParam().texto)), GetParam().gestor);
}

// Type 3 is no manager although its text shares a word with type 1, so the word Ordenador must not
// decide. An empty type also answers false, and a person without a type is therefore treated as
// one who has a provimento.
INSTANTIATE_TEST_SUITE_P(
    Tipos, Gestor,
    ::testing::Values(CasoTipo{"GestorOrdenador", "1 - Gestor/Ordenador Despesa", true},
                      CasoTipo{"Gestor", "2 - Gestor", true},
                      CasoTipo{"Ordenador", "3 - Ordenador de Despesa", false},
                      CasoTipo{"Contador", "4 - Contador", false},
                      CasoTipo{"ControleInterno", "5 - Controle Interno", false},
                      CasoTipo{"Juridico", "6 - Jurídico", false}, CasoTipo{"Outros", "7 - Outros", false},
                      CasoTipo{"Vazio", "", false}),
    [](const ::testing::TestParamInfo<CasoTipo>& i) { return std::string(i.param.nome); });

// A class of its own, because GoogleTest runs each value set against all the TEST_P of its suite;
// sharing the Gestor class would feed person types to the provimento test.
class TerceirizadoPJ : public ::testing::TestWithParam<CasoTipo> {};

TEST_P(TerceirizadoPJ, OnlyProvimentoFourOffersTheCompany)
{
    EXPECT_EQ(responsaveis::terceirizadoPJ(QString::fromUtf8(GetParam().texto)), GetParam().gestor);
}

// Types 3 and 4 both denote outsourced people, yet only 4 has a company behind it.
// EfetivoSemEmpresa above depends on the same distinction, since the company's fields are required
// only when they are offered.
INSTANTIATE_TEST_SUITE_P(
    Provimentos, TerceirizadoPJ,
    ::testing::Values(CasoTipo{"Efetivo", "1 - Efetivo Cargo", false},
                      CasoTipo{"Comissao", "2 - Cargo Comissão", false},
                      CasoTipo{"TerceirizadoPF", "3 - Tercerizado PF", false},
                      CasoTipo{"TerceirizadoPJ", "4 - Terceirzado PJ", true}, CasoTipo{"Vazio", "", false}),
    [](const ::testing::TestParamInfo<CasoTipo>& i) { return std::string(i.param.nome); });

TEST(ListasResponsaveis, TheFormsListsInTheirOrder)
{
    ASSERT_EQ(responsaveis::tipos().size(), 7);
    EXPECT_EQ(responsaveis::tipos().front(), QStringLiteral("1 - Gestor/Ordenador Despesa"));
    EXPECT_EQ(responsaveis::tipos().back(), QStringLiteral("7 - Outros"));
    ASSERT_EQ(responsaveis::escolaridades().size(), 12);
    // The list starts at 01, so an entry's index is its number less one: index 8 holds number 09.
    EXPECT_EQ(responsaveis::escolaridades()[8],
              QStringLiteral("09 - PÓS-GRADUAÇÃO (STRICTO SENSU, NÍVEL MESTRADO) - INCOMPLETO"));
    // The 26 states and the Federal District.
    ASSERT_EQ(responsaveis::estados().size(), 27);
    // AP comes before AM because the order follows the state names, Amapá before Amazonas, and not
    // the abbreviations.
    EXPECT_EQ(responsaveis::estados().mid(0, 4), (QStringList{"AC", "AL", "AP", "AM"}));
    EXPECT_EQ(responsaveis::estados().back(), QStringLiteral("TO"));
    // Compared letter by letter, unusual spellings included. completo() and the TerceirizadoPJ
    // cases repeat these texts, so a change to an entry has to be made in all of them.
    EXPECT_EQ(responsaveis::provimentos(),
              (QStringList{"1 - Efetivo Cargo", "2 - Cargo Comissão", "3 - Tercerizado PF", "4 - Terceirzado PJ"}));
}

}  // namespace
