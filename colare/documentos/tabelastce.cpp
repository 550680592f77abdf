/*
 * Translates labels, letters and numbers into the numeric codes of the documents. The tables are
 * fixed, built on first use and handed out by constant reference, valid until the program's static
 * objects are destroyed. The lookups scan a table from the top and stop at the first match, so row
 * order matters wherever two rows could fit. What they return for no match differs from one
 * function to the next (0, -1, 6 or 9999), and so does their tolerance for case and spaces: check
 * both before using one in place of another.
 */
#include "colare/documentos/tabelastce.h"

namespace quarv::colare {

namespace {

// Compares the text character by character: case, accents and spaces count. The caller passes the
// result for an unknown label, because the tables do not share one.
int porRotuloExato(const std::vector<CodigoRotulo>& tabela, const QString& rotulo, int desconhecido)
{
    for (const CodigoRotulo& c : tabela)
        if (c.rotulo == rotulo)
            return c.codigo;
    return desconhecido;
}

}  // namespace

const std::vector<CodigoRotulo>& veiculosPublicacao()
{
    // Built on the first call and kept; initialisation of a local static is thread-safe in C++11
    // and later. The same pattern serves the other tables.
    static const std::vector<CodigoRotulo> t = {
        {1, QStringLiteral("DOU - Diário Oficial da União")},
        {2, QStringLiteral("DOE - Diário Oficial do Estado")},
        {3, QStringLiteral("DOM - Diário Oficial do Município")},
        {4, QStringLiteral("Diário da Associação Goiana dos Municípios")},
        {5, QStringLiteral("Placar da Prefeitura Municipal")},
        {6, QStringLiteral("Site oficial do Município")},
        {7, QStringLiteral("Jornal O Popular")},
        {8, QStringLiteral("Jornal Diário da Manhã")},
        {9, QStringLiteral("Jornal O Hoje")},
        {9999, QStringLiteral("Outros/Descrever veículo de publicação")},
    };
    return t;
}

// An unknown or empty label becomes 9999, the code of the last row, so the result does not show
// whether that row was chosen or nothing matched.
int codVeiculoPublicacaoPorRotulo(const QString& rotulo)
{
    return porRotuloExato(veiculosPublicacao(), rotulo, 9999);
}

// Ignores case, but accents still count: "jornal o hoje" gives 9, while "Jornal Diario da Manha"
// gives -1. Use this one when a label that is not in the table has to be noticed.
int codVeiculoPublicacaoPorRotuloSemCaixa(const QString& rotulo)
{
    for (const CodigoRotulo& c : veiculosPublicacao())
        if (c.rotulo.compare(rotulo, Qt::CaseInsensitive) == 0)
            return c.codigo;
    return -1;
}

int codVeiculoPublicacaoPorNumero(int veiculoSuite)
{
    struct Par {
        int suite, tce;
    };
    // Pairs of suite number and resulting code; neither side follows from the other (10 gives 4, 8
    // gives 5), so a new number needs its own pair.
    static const Par pares[] = {{1, 1},  {5, 2},  {7, 3},  {10, 4}, {8, 5},
                                {6, 6},  {11, 7}, {12, 8}, {13, 9}, {14, 9999}};
    for (const Par& p : pares)
        if (p.suite == veiculoSuite)
            return p.tce;
    // Numbers without a pair, such as 2 or 9, give 0, unlike the lookup by label, which falls back
    // to 9999.
    return 0;
}

// A row can be found by its modlic code or by its description. Those with an empty description,
// TOM6 and CON7, are found by code alone.
const std::vector<ModalidadeTce>& modalidadesTce()
{
    static const std::vector<ModalidadeTce> t = {
        {QStringLiteral("CCO2"), QStringLiteral("CONVITE"), 1},
        {QStringLiteral("CCO5"), QStringLiteral("CONVITE"), 1},
        {QStringLiteral("TOM3"), QStringLiteral("TOMADA DE PREÇOS"), 2},
        {QStringLiteral("TOM6"), QString(), 2},
        {QStringLiteral("CON4"), QStringLiteral("CONCORRÊNCIA"), 3},
        {QStringLiteral("CON7"), QString(), 3},
        {QStringLiteral("PP01"), QStringLiteral("PREGÃO PRESENCIAL"), 5},
        {QStringLiteral("PE01"), QStringLiteral("PREGÃO ELETRÔNICO"), 6},
        {QStringLiteral("LEIL"), QStringLiteral("LEILÃO"), 7},
        {QStringLiteral("CS01"), QStringLiteral("CONCURSO"), 4},
    };
    return t;
}

int codModalidadeLicitacao(const QString& modlic, const QString& descricao)
{
    // Both tests run on a row before the next one is tried, so an earlier description wins over a
    // later code: "PE01" with "CONVITE" gives 1. The check for an empty description is needed
    // because a call with no description would otherwise match TOM6 and give 2.
    for (const ModalidadeTce& m : modalidadesTce())
        if (m.modlic == modlic || (!m.descricao.isEmpty() && m.descricao == descricao))
            return m.codigo;
    // 0 is also the initial value of the field of this name in TLicitacao.
    return 0;
}

// Several labels share a code, for instance four of them give 4, so a code does not lead back to
// one label. The labels carry no accents, and a text written with "Preço" will not match.
const std::vector<CodigoRotulo>& criteriosJulgamento()
{
    static const std::vector<CodigoRotulo> t = {
        {3, QStringLiteral("Menor Preco Unitario")},
        {1, QStringLiteral("Menor Preco Global")},
        {6, QStringLiteral("Melhor Tecnica")},
        {6, QStringLiteral("Melhor Tecnica Global")},
        {7, QStringLiteral("Tecnica e Preco")},
        {7, QStringLiteral("Tecnica e Preco Global")},
        {4, QStringLiteral("Maior Desconto")},
        {4, QStringLiteral("Maior Desconto Global")},
        {4, QStringLiteral("Menor Acrescimo")},
        {4, QStringLiteral("Menor Acrescimo Global")},
        {8, QStringLiteral("Maior Preco Unitario")},
        {8, QStringLiteral("Maior Preco Global")},
    };
    return t;
}

// -1 for an unknown label, the same value the phase 1 document starts with.
int codCriterioJulgamento(const QString& discr7)
{
    return porRotuloExato(criteriosJulgamento(), discr7, -1);
}

const std::vector<CodigoRotulo>& regimesExecucao()
{
    static const std::vector<CodigoRotulo> t = {
        {1, QStringLiteral("Empreitada por Preço Global")},
        {2, QStringLiteral("Empreitada por Preço Unitário")},
        {3, QStringLiteral("Empreitada Integral")},
        {4, QStringLiteral("Tarefa")},
        {5, QStringLiteral("Execução Direta")},
    };
    return t;
}

// Needs the label with its accents, unlike the judging criteria: "Empreitada por Preço Global"
// gives 1, the same words without the cedilla give -1.
int codRegimeExecucao(const QString& execucaoObra)
{
    return porRotuloExato(regimesExecucao(), execucaoObra, -1);
}

// "Membro" and "Equipe de Apoio" both give 2, so the two cannot be told apart once coded.
const std::vector<CodigoRotulo>& atribuicoesComissao()
{
    static const std::vector<CodigoRotulo> t = {
        {1, QStringLiteral("Leiloeiro")},
        {2, QStringLiteral("Membro")},
        {2, QStringLiteral("Equipe de Apoio")},
        {3, QStringLiteral("Presidente")},
        {4, QStringLiteral("Secretario")},
        {5, QStringLiteral("Servidor Designado")},
        {6, QStringLiteral("Pregoeiro")},
    };
    return t;
}

int codAtribuicao(const QString& cargo)
{
    return porRotuloExato(atribuicoesComissao(), cargo, 0);
}

const std::vector<CodigoRotulo>& naturezasCargo()
{
    static const std::vector<CodigoRotulo> t = {
        {1, QStringLiteral("Servidor Efetivo")},
        {2, QStringLiteral("Emprego Temporário")},
        {3, QStringLiteral("Cargo Comissão")},
        {4, QStringLiteral("Empregado Público")},
        {5, QStringLiteral("Agente Político")},
    };
    return t;
}

// Anything outside the table, an empty text included, becomes 6, a code that no row has. A
// misspelt label is therefore not reported as an error.
int codNaturezaCargo(const QString& cargoTp)
{
    return porRotuloExato(naturezasCargo(), cargoTp, 6);
}

// The number decides first and the history text is looked at only when the number is none of 7 to
// 10. With tipoTce 8 the result is 2, whatever the text and the amount say.
int codTipoAditivo(int tipoTce, const QString& tipoHistorico, const db::Decimal& valor)
{
    if (tipoTce == 10)
        return 1;
    if (tipoTce == 7 || tipoTce == 8)
        return 2;
    if (tipoTce == 9)
        return 3;
    if (tipoHistorico == QStringLiteral("Acréscimo"))
        return 4;
    if (tipoHistorico == QStringLiteral("Diminuição"))
        return 5;
    // Here alone the amount matters. With a tipoTce of 0, an extension worth 0 gives 7, one of
    // 150.00 gives 8 and one of -20.00 gives 9. Zero is taken out first, so the sign test has two
    // outcomes left.
    if (tipoHistorico == QStringLiteral("Prorrogação")) {
        if (valor.isZero())
            return 7;
        return valor.isNegative() ? 9 : 8;
    }
    // Neither the number nor the text was recognised. The text is compared exactly, accents and
    // case included.
    return 0;
}

// In these rows the code is the value of the numeral plus 4: IV gives 8, XXXI gives 35. VI, IX,
// XIII, XIX, XXVIII and XXIX have no row, so the code cannot simply be computed from the numeral.
const std::vector<IncisoArtigo24>& incisosArtigo24()
{
    static const std::vector<IncisoArtigo24> t = {
        {QStringLiteral("I"), 5},      {QStringLiteral("II"), 6},     {QStringLiteral("III"), 7},
        {QStringLiteral("IV"), 8},     {QStringLiteral("V"), 9},      {QStringLiteral("VII"), 11},
        {QStringLiteral("VIII"), 12},  {QStringLiteral("X"), 14},     {QStringLiteral("XI"), 15},
        {QStringLiteral("XII"), 16},   {QStringLiteral("XIV"), 18},   {QStringLiteral("XV"), 19},
        {QStringLiteral("XVI"), 20},   {QStringLiteral("XVII"), 21},  {QStringLiteral("XVIII"), 22},
        {QStringLiteral("XX"), 24},    {QStringLiteral("XXI"), 25},   {QStringLiteral("XXII"), 26},
        {QStringLiteral("XXIII"), 27}, {QStringLiteral("XXIV"), 28},  {QStringLiteral("XXV"), 29},
        {QStringLiteral("XXVI"), 30},  {QStringLiteral("XXVII"), 31}, {QStringLiteral("XXX"), 34},
        {QStringLiteral("XXXI"), 35},
    };
    return t;
}

int codIncisoArtigo24(const QString& artigoInciso)
{
    // Upper case makes "Art. 24, inciso IV" match and give 8. The whole text is compared, so V is
    // not mistaken for part of IV; a space too many or words after the numeral give -1.
    const QString texto = artigoInciso.toUpper();
    for (const IncisoArtigo24& i : incisosArtigo24())
        if (texto == QStringLiteral("ART. 24, INCISO ") + i.romano)
            return i.codigo;
    return -1;
}

// The order of the tests settles overlaps: with both flags set, inexigibilidade wins for "S", "N"
// or an empty chamadaPublica. Case does not matter in the letter, and artigoInciso is read only in
// the last dispensa case.
int codTipoProcessoDispensa(const QString& chamadaPublica, bool inexigibilidade, bool dispensa,
                            const QString& artigoInciso)
{
    const QString chamada = chamadaPublica.toUpper();
    if (chamada == QStringLiteral("S") && inexigibilidade)
        return 1;
    // An empty letter counts as "N" here.
    if ((chamada == QStringLiteral("N") || chamada.isEmpty()) && inexigibilidade)
        return 2;
    if (chamada == QStringLiteral("S") && dispensa)
        return 3;
    // Reached with a letter other than "S". "n" with dispensa and "Art. 24, inciso II" gives 6; an
    // inciso outside the table gives -1, the same as when neither flag is set.
    if (dispensa)
        return codIncisoArtigo24(artigoInciso);
    return -1;
}

// The IBGE codes of the 26 states and the Federal District. The first digit is the region, which
// is why the numbers jump, as from 17 to 21.
const std::vector<UfIbge>& ufsIbge()
{
    static const std::vector<UfIbge> t = {
        {QStringLiteral("RO"), 11}, {QStringLiteral("AC"), 12}, {QStringLiteral("AM"), 13},
        {QStringLiteral("RR"), 14}, {QStringLiteral("PA"), 15}, {QStringLiteral("AP"), 16},
        {QStringLiteral("TO"), 17}, {QStringLiteral("MA"), 21}, {QStringLiteral("PI"), 22},
        {QStringLiteral("CE"), 23}, {QStringLiteral("RN"), 24}, {QStringLiteral("PB"), 25},
        {QStringLiteral("PE"), 26}, {QStringLiteral("AL"), 27}, {QStringLiteral("SE"), 28},
        {QStringLiteral("BA"), 29}, {QStringLiteral("MG"), 31}, {QStringLiteral("ES"), 32},
        {QStringLiteral("RJ"), 33}, {QStringLiteral("SP"), 35}, {QStringLiteral("PR"), 41},
        {QStringLiteral("SC"), 42}, {QStringLiteral("RS"), 43}, {QStringLiteral("MS"), 50},
        {QStringLiteral("MT"), 51}, {QStringLiteral("GO"), 52}, {QStringLiteral("DF"), 53},
    };
    return t;
}

int codIbgeUf(const QString& uf)
{
    // Spaces around the letters and their case are forgiven: " go " gives 52.
    const QString sigla = uf.trimmed().toUpper();
    for (const UfIbge& u : ufsIbge())
        if (u.sigla == sigla)
            return u.codigo;
    return 0;
}

QString codIbgeUfTexto(const QString& uf)
{
    const int c = codIbgeUf(uf);
    // An unknown state gives a null string and not "0", so the 0 of codIbgeUf does not reach a
    // text field as if it were a code.
    return c ? QString::number(c) : QString();
}

const std::vector<CodigoRotulo>& unidadesMedidaTce()
{
    static const std::vector<CodigoRotulo> t = {
        {1, QStringLiteral("unidade")},
        {2, QStringLiteral("porcentagem")},
        {3, QStringLiteral("metro")},
        {4, QStringLiteral("kilometro")},
        {5, QStringLiteral("metro quadrado")},
        {6, QStringLiteral("kilometro quadrado")},
        {7, QStringLiteral("hectare")},
        {8, QStringLiteral("metro cubico")},
        {9, QStringLiteral("litro")},
        {10, QStringLiteral("kilograma")},
        {11, QStringLiteral("tonelada")},
        {12, QStringLiteral("hora")},
        {13, QStringLiteral("dia")},
        {14, QStringLiteral("semana")},
        {15, QStringLiteral("mês")},
        {16, QStringLiteral("Caixa/Fardo/Pacote (desdobrar)")},
    };
    return t;
}

// The number goes without padding, "1 - unidade" and "10 - kilograma", so sorting these texts as
// strings would not follow the codes.
QString textoUnidadeMedidaTce(const CodigoRotulo& u)
{
    return QString::number(u.codigo) + QStringLiteral(" - ") + u.rotulo;
}

// The codes run from 1 to 31 without gaps. Final semicolons and full stops belong to the labels,
// and a comparison with them has to include that punctuation. Row 6 stays in the list though its
// label says not to use it; code that offers a choice has to leave it out itself.
const std::vector<CodigoRotulo>& tiposDocumentoTce()
{
    static const std::vector<CodigoRotulo> t = {
        {1, QStringLiteral("Ata única para sessão de abertura, habilitação e julgamento;")},
        {2, QStringLiteral("Ata da sessão de abertura;")},
        {3, QStringLiteral("Ata da sessão de habilitação;")},
        {4, QStringLiteral("Ata da sessão de julgamento.")},
        {5, QStringLiteral("Ata de registro de preços.")},
        {6, QStringLiteral("Ata - Pregão Presencial (NÃO UTILIZAR)")},
        {7, QStringLiteral("Edital")},
        {8, QStringLiteral("Carta Convite")},
        {9, QStringLiteral("Processo de Dispensa")},
        {10, QStringLiteral("Termo de Adjudicação")},
        {11, QStringLiteral("Termo de Homologação")},
        {12, QStringLiteral("Registro de Preço")},
        {13, QStringLiteral("Nota de Empenho")},
        {14, QStringLiteral("Comprovante - Publicação Contrato")},
        {15, QStringLiteral("Comprovante - Publicação Edital")},
        {16, QStringLiteral("Comprovante - Publicação Ata")},
        {17, QStringLiteral("Comprovante - Publicação Proc. Dispensa")},
        {18, QStringLiteral("Comprovante - Publicação Aditamento Contrato")},
        {19, QStringLiteral("Comprovante - Publicação Rescisão Contrato")},
        {20, QStringLiteral("Comprovante - Publicação Adesão Reg. Preço")},
        {21, QStringLiteral("Contrato")},
        {22, QStringLiteral("Aditamento de contrato")},
        {23, QStringLiteral("Rescisão de contrato")},
        {24, QStringLiteral("Termo de Adesão")},
        {25, QStringLiteral("Termo de Referência da adesão")},
        {26, QStringLiteral("Termo de Referência originário (do órgão gerenciador)")},
        {27, QStringLiteral("Ata de registro de preços (do órgão gerenciador)")},
        {28, QStringLiteral("Comprovante - Publicação Termo de Adesão")},
        {29, QStringLiteral("Comprovante - Publicação Termo de Referência da adesão")},
        {30, QStringLiteral("Comprovante - Publicação Termo de Referência originário (do órgão gerenciador)")},
        {31, QStringLiteral("Comprovante - Publicação Ata de registro de preços (do órgão gerenciador)")},
    };
    return t;
}

QString textoTipoDocumentoTce(const CodigoRotulo& t)
{
    // Pads the code to two digits: 7 gives "07 - Edital", 21 gives "21 - Contrato", so the texts
    // sort in code order. The number is put in first, since a later arg also searches text already
    // inserted, and digits hold no place marker.
    return QStringLiteral("%1 - %2").arg(t.codigo, 2, 10, QLatin1Char('0')).arg(t.rotulo);
}

}  // namespace quarv::colare
