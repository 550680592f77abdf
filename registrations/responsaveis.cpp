/*
 * Holds the fixed choice lists of the responsible-person form and finds the first required field
 * left empty. The required fields sit in tables of column and message: primeiraFalta walks the
 * common table, then the ones the chosen type and provimento call for, then the address table, and
 * stops at the first gap. Lists and checks are tied together by text: gestor and terceirizadoPJ
 * compare whole entries taken by position, while primeiraFalta looks only at the leading digit.
 */
#include "registrations/responsaveis.h"

namespace responsaveis {

namespace {

// The column name is converted as Latin-1 and the message as UTF-8, so names must stay plain ASCII
// and this source must stay saved in UTF-8 for the accents to survive.
struct Obrigatorio {
    const char* coluna;
    const char* mensagem;
};

// Array order decides which gap is reported: with CPF and EMAIL both empty, only the CPF message
// comes back.
const Obrigatorio kComuns[] = {{"TIPO_RESP", "Campo \"Tipo de Responsável\" Obrigatório!!!"},
                               {"CPF", "Campo \"CPF do Responsável\" Obrigatório!!!"},
                               {"NOME", "Campo \"Nome do Responsável\" Obrigatório!!!"},
                               {"CARGO", "Campo \"Cargo do Responsável\" Obrigatório!!!"},
                               {"DATA_INICIO", "Campo \"Data de Inicio no Cargo\" Obrigatório!!!"},
                               {"DATA_FIM", "Campo \"Data Final no Cargo\" Obrigatório!!!"},
                               {"ESCOLARIDADE", "Campo \"Escolaridade\" Obrigatório!!!"},
                               {"EMAIL", "Campo \"Email do Responsável\" Obrigatório!!!"}};
const Obrigatorio kContador[] = {
    {"CRC", "Campo \"CRC\" Obrigatório quando o tipo de Responsável for \"4 - Contador\"!!!"},
    {"UF_CRC", "Campo \"UF do CRC\" Obrigatório quando o tipo de Responsável for \"4 - Contador\"!!!"}};
const Obrigatorio kJuridico[] = {
    {"OAB", "Campo \"OAB\" Obrigatório quando o tipo de Responsável for 6 - Jurídico!!!"},
    {"UFOAB", "Campo \"UF da OAB\" Obrigatório quando o tipo de Responsável for 6 - Jurídico!!!"}};
const Obrigatorio kTerceirizada[] = {{"CNPJ_EMPRESA_TERC", "Campo \"CNPJ Empresa Terceirizada\" Obrigatório!!!"},
                                     {"RAZAO_EMPRESA_TERC", "Campo \"Razão Empresa Terceirizada\" Obrigatório!!!"}};
const Obrigatorio kEndereco[] = {{"ENDERECO", "Campo \"Logradouro\" Obrigatório!!!"},
                                 {"NUMERO", "Campo \"Número do Logradouro\" Obrigatório!!!"},
                                 {"BAIRRO", "Campo \"Bairro\" Obrigatório!!!"},
                                 {"CEP", "Campo \"CEP\" Obrigatório!!!"},
                                 {"MUNICIPIO", "Campo \"Cidade\" Obrigatório!!!"},
                                 {"ESTADO", "Campo \"UF do Logradouro\" Obrigatório!!!"},
                                 {"DDDFONE", "Campo \"DDD do Telefone\" Obrigatório!!!"},
                                 {"FONE", "Campo \"Telefone\" Obrigatório!!!"}};

}  // namespace

// Entries 0 and 1 are what gestor accepts, and the digits 4 and 6 select extra tables in
// primeiraFalta, so moving or renumbering an entry changes those rules too.
const QStringList& tipos()
{
    static const QStringList l = {
        QStringLiteral("1 - Gestor/Ordenador Despesa"), QStringLiteral("2 - Gestor"),
        QStringLiteral("3 - Ordenador de Despesa"),     QStringLiteral("4 - Contador"),
        QStringLiteral("5 - Controle Interno"),         QStringLiteral("6 - Jurídico"),
        QStringLiteral("7 - Outros")};
    return l;
}

const QStringList& provimentos()
{
    // terceirizadoPJ compares with the whole fourth text, so a changed spelling would no longer
    // match values already stored with the old one.
    static const QStringList l = {QStringLiteral("1 - Efetivo Cargo"), QStringLiteral("2 - Cargo Comissão"),
                                  QStringLiteral("3 - Tercerizado PF"), QStringLiteral("4 - Terceirzado PJ")};
    return l;
}

const QStringList& escolaridades()
{
    // The entry at index i begins with the number i + 1 in two digits (index 4 is "05"), which
    // holds only while no entry is moved or dropped.
    static const QStringList l = {
        QStringLiteral("01 - FUNDAMENTAL - INCOMPLETO"),
        QStringLiteral("02 - FUNDAMENTAL - COMPLETO"),
        QStringLiteral("03 - MÉDIO - INCOMPLETO"),
        QStringLiteral("04 - MÉDIO - COMPLETO"),
        QStringLiteral("05 - SUPERIOR - INCOMPLETO"),
        QStringLiteral("06 - SUPERIOR - COMPLETO"),
        QStringLiteral("07 - PÓS-GRADUAÇÃO (LATO SENSO) - INCOMPLETO"),
        QStringLiteral("08 - PÓS-GRADUAÇÃO (LATO SENSO) - COMPLETO"),
        QStringLiteral("09 - PÓS-GRADUAÇÃO (STRICTO SENSU, NÍVEL MESTRADO) - INCOMPLETO"),
        QStringLiteral("10 - PÓS-GRADUAÇÃO (STRICTO SENSU, NÍVEL MESTRADO) - COMPLETO"),
        QStringLiteral("11 - PÓS-GRADUAÇÃO (STRICTO SENSU, NÍVEL DOUTOR) - INCOMPLETO"),
        QStringLiteral("12 - PÓS-GRADUAÇÃO (STRICTO SENSU, NÍVEL DOUTOR) - COMPLETO")};
    return l;
}

const QStringList& estados()
{
    // The order is that of the state names, not of the codes: AP (Amapá) comes before AM
    // (Amazonas).
    static const QStringList l = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
        QStringLiteral("SE"), QStringLiteral("TO")};
    return l;
}

bool gestor(const QString& tipo) { return tipo == tipos()[0] || tipo == tipos()[1]; }

bool terceirizadoPJ(const QString& provimento) { return provimento == provimentos()[3]; }

std::optional<Falta> primeiraFalta(const std::function<QString(const QString& coluna)>& texto)
{
    std::optional<Falta> falta;
    // Generic so that it takes tables of different lengths. It fills `falta` and returns true at
    // the first empty column, and leaves `falta` alone when the table is complete.
    const auto faltaEm = [&](const auto& lista) {
        for (const Obrigatorio& o : lista) {
            const QString coluna = QString::fromLatin1(o.coluna);
            if (texto(coluna).isEmpty()) {
                falta = Falta{coluna, QString::fromUtf8(o.mensagem)};
                return true;
            }
        }
        return false;
    };
    if (faltaEm(kComuns))
        return falta;
    // The common table has passed, so the type is not empty here. Its first digit picks at most
    // one of the two professional tables: "4 - Contador" adds CRC and UF_CRC.
    const QString tipo = texto(QStringLiteral("TIPO_RESP"));
    if (tipo.startsWith(u'4') && faltaEm(kContador))
        return falta;
    if (tipo.startsWith(u'6') && faltaEm(kJuridico))
        return falta;
    // An empty provimento does not start with 4, so the outsourcing company is then not asked for.
    if (texto(QStringLiteral("PROVIMENTO")).startsWith(u'4') && faltaEm(kTerceirizada))
        return falta;
    // The result needs no test because this is the last table: `falta` now holds the gap found, or
    // is still empty.
    faltaEm(kEndereco);
    return falta;
}

}  // namespace responsaveis
