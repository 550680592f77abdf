// What the COLARE windows read: units of measure with and without the court's
// unit code, document models for every court document type the layouts upload
// (and two without a code), and the entities' INCORPORADO in the spellings the
// suite leaves behind ("S", "N", "n", empty).

#include "db/contexto.h"
#include "db/etapas.h"
#include "db/insercao.h"
#include "db/valores.h"

#include "platform/db/connection.h"

namespace quarv::demodb {

namespace {

struct ModeloUnidadeMedida {
    const char* sigla;
    const char* descricao;
    const char* tcemt;  // nullptr: not mapped yet
};

const ModeloUnidadeMedida kUnidadesMedida[] = {
    {"UN", "UNIDADE", "1"},         {"PCT", "PACOTE", "16"},       {"CX", "CAIXA", "16"},
    {"KG", "QUILOGRAMA", "10"},     {"LT", "LITRO", "9"},          {"M", "METRO", "3"},
    {"M2", "METRO QUADRADO", "5"},  {"M3", "METRO CÚBICO", "8"},   {"HR", "HORA", "12"},
    {"MES", "MÊS", "15"},           {"TON", "TONELADA", nullptr}, {"DZ", "DÚZIA", nullptr},
    {"FD", "FARDO", nullptr},       {"SV", "SERVIÇO", ""},
};

struct ModeloDocumento {
    int codigo;
    const char* titulo;
    int codigoTce;  // 0: no court code
};

const ModeloDocumento kModelos[] = {
    {1, "ATA DE ABERTURA, HABILITAÇÃO E JULGAMENTO", 1},
    {2, "ATA DA SESSÃO DE ABERTURA", 2},
    {3, "ATA DA SESSÃO DE HABILITAÇÃO", 3},
    {4, "ATA DA SESSÃO DE JULGAMENTO", 4},
    {5, "ATA DE REGISTRO DE PREÇOS", 5},
    {6, "EDITAL DE LICITAÇÃO", 7},
    {7, "CARTA CONVITE", 8},
    {8, "PROCESSO DE DISPENSA", 9},
    {9, "TERMO DE ADJUDICAÇÃO", 10},
    {10, "TERMO DE HOMOLOGAÇÃO", 11},
    {11, "REGISTRO DE PREÇO", 12},
    {12, "NOTA DE EMPENHO", 13},
    {13, "COMPROVANTE DE PUBLICAÇÃO DO CONTRATO", 14},
    {14, "COMPROVANTE DE PUBLICAÇÃO DO EDITAL", 15},
    {15, "COMPROVANTE DE PUBLICAÇÃO DA ATA", 16},
    {16, "COMPROVANTE DE PUBLICAÇÃO DA DISPENSA", 17},
    {17, "COMPROVANTE DE PUBLICAÇÃO DO ADITIVO", 18},
    {18, "COMPROVANTE DE PUBLICAÇÃO DA RESCISÃO", 19},
    {19, "COMPROVANTE DE PUBLICAÇÃO DA ADESÃO", 20},
    {20, "CONTRATO", 21},
    {21, "TERMO ADITIVO DE CONTRATO", 22},
    {22, "TERMO DE RESCISÃO DE CONTRATO", 23},
    {23, "TERMO DE ADESÃO", 24},
    {24, "TERMO DE REFERÊNCIA DA ADESÃO", 25},
    {25, "TERMO DE REFERÊNCIA DO ÓRGÃO GERENCIADOR", 26},
    {26, "ATA DE REGISTRO DE PREÇOS DO ÓRGÃO GERENCIADOR", 27},
    {27, "COMPROVANTE DE PUBLICAÇÃO DO TERMO DE ADESÃO", 28},
    {28, "COMPROVANTE DE PUBLICAÇÃO DO TERMO DE REFERÊNCIA", 29},
    {29, "COMPROVANTE DE PUBLICAÇÃO DO TERMO DE REFERÊNCIA ORIGINÁRIO", 30},
    {30, "COMPROVANTE DE PUBLICAÇÃO DA ATA DO ÓRGÃO GERENCIADOR", 31},
    {31, "OFÍCIO DE ENCAMINHAMENTO", 0},
    {32, "DECLARAÇÃO DE DISPONIBILIDADE ORÇAMENTÁRIA", 0},
};

}  // namespace

void gerarColareLicitacoes(Contexto& ctx);  // gerar_colare_licitacoes.cpp
void gerarColareEnvios(Contexto& ctx);      // gerar_colare_envios.cpp

void gerarColare(Contexto& ctx)
{
    Insercao unidades(ctx.banco(), QStringLiteral("CADUNIMEDIDA"),
                      {QStringLiteral("SIGLA"), QStringLiteral("DESCRICAO"), QStringLiteral("TCEMT_COD")});
    for (const ModeloUnidadeMedida& u : kUnidadesMedida)
        unidades.inserir({db::val(u.sigla), db::val(QString::fromUtf8(u.descricao)),
                          u.tcemt ? db::val(QString::fromUtf8(u.tcemt)) : nulo()});
    unidades.concluir();

    Insercao modelos(ctx.banco(), QStringLiteral("MODELO_RTF"),
                     {QStringLiteral("CODIGO"), QStringLiteral("TITULO"), QStringLiteral("CODIGO_TCE")});
    for (const ModeloDocumento& m : kModelos)
        modelos.inserir({db::val(m.codigo), db::val(QString::fromUtf8(m.titulo)),
                         m.codigoTce ? db::val(m.codigoTce) : nulo()});
    modelos.concluir();

    // The suite writes INCORPORADO by hand in some installations: a lower-case
    // "n" and an empty value both mean "not incorporated".
    db::Transaction tr(ctx.banco());
    tr.execute(QStringLiteral("UPDATE TABEMPRESA SET INCORPORADO = 'n' WHERE EMPRESA = 5"));
    tr.execute(QStringLiteral("UPDATE TABEMPRESA SET INCORPORADO = NULL WHERE EMPRESA = 4"));
    tr.commit();

    gerarColareLicitacoes(ctx);
    gerarColareEnvios(ctx);

    // Every contract belongs to an entity, as the suite keeps it: that of its
    // procurement, else that of a commitment made under it, else the
    // principal entity (the send window lists an entity's contracts only).
    db::Transaction contratos(ctx.banco());
    contratos.execute(
        QStringLiteral("UPDATE CONTRATOS C SET C.EMPRESA = COALESCE("
                       "(SELECT L.EMPRESA FROM CADLIC L WHERE L.NUMLIC = C.NUMLIC), "
                       "(SELECT MIN(D.EMPRESA) FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA "
                       "WHERE P.CONTRATO = C.CODIGO), ?) WHERE C.EMPRESA IS NULL"),
        {db::val(ctx.cadastro().empresaCliente)});
    // With what the monthly contract file asks of every contract: the unit
    // (the entity's first), the administrative process (the procurement's,
    // else the contract's code) and the subject.
    contratos.execute(QStringLiteral(
        "UPDATE CONTRATOS C SET "
        "C.CODLOCO = COALESCE(C.CODLOCO, (SELECT MIN(D.CODLO) FROM DESDIS D WHERE D.EMPRESA = C.EMPRESA "
        "AND D.EXTRA = 'N')), "
        "C.NPROLI = COALESCE(C.NPROLI, (SELECT L.PROCLIC FROM CADLIC L WHERE L.NUMLIC = C.NUMLIC), C.CODIGO), "
        "C.ASSUNTO = COALESCE(C.ASSUNTO, '01') "
        "WHERE C.CODLOCO IS NULL OR C.NPROLI IS NULL OR C.ASSUNTO IS NULL"));
    // The commitments of these processes are classified as their allocation.
    contratos.execute(QStringLiteral(
        "UPDATE DESPES P SET "
        "CATEGORIA = (SELECT SUBSTRING(D.CATEC FROM 1 FOR 1) FROM DESDIS D WHERE D.FICHA = P.FICHA), "
        "GRUPO = (SELECT SUBSTRING(D.CATEC FROM 3 FOR 1) FROM DESDIS D WHERE D.FICHA = P.FICHA), "
        "MODALIDADE = (SELECT SUBSTRING(D.CATEC FROM 5 FOR 2) FROM DESDIS D WHERE D.FICHA = P.FICHA), "
        "ELEMENTO = (SELECT SUBSTRING(D.CATEC FROM 8 FOR 2) FROM DESDIS D WHERE D.FICHA = P.FICHA), "
        "DESDOBRO = '01', VINGRUPO = (SELECT D.VINGRUPO FROM DESDIS D WHERE D.FICHA = P.FICHA) "
        "WHERE P.ELEMENTO IS NULL AND EXISTS (SELECT 1 FROM DESDIS D WHERE D.FICHA = P.FICHA AND D.CATEC IS NOT NULL)"));
    contratos.execute(QStringLiteral("UPDATE DESPES SET CATEC = CATEGORIA || '.' || GRUPO || '.' || MODALIDADE || "
                                     "'.' || ELEMENTO || '.' || DESDOBRO WHERE CATEC IS NULL AND ELEMENTO IS NOT NULL"));
    contratos.commit();
}

}  // namespace quarv::demodb
