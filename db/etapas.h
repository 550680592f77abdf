#pragma once
// The generation steps, run in order on the exercise database after the
// schema. To generate data for more layouts, write a function
// `void gerarAlgo(Contexto&)` in a file of its own (db/gerar_algo.cpp),
// declare it below and add it to the list in etapas.cpp, after the steps
// whose master data it uses (see cadastro.h). A step uses its own random
// stream (ctx.aleatorio("name")), so adding one changes no other data.

#include <QString>
#include <vector>

namespace quarv::demodb {

class Contexto;

struct Etapa {
    QString nome;
    void (*executar)(Contexto&);
};

const std::vector<Etapa>& etapasDeGeracao();

// The steps (one file each).
void gerarEntidades(Contexto&);       // TABEMPRESA, TABUNIDADE, RESPONSAVEIS
void gerarCliente(Contexto&);         // CADCLI, CONFIG_KWEN, SENHA, PARAMRELATORIO, LOGO
void gerarPlanoContas(Contexto&);     // CONPLA_TCE, VINGRUPO, RECTAB
void gerarOrcamento(Contexto&);       // TABPROGRAMA, TABPROJATIV, DESDIS, DESORC, PPA_*, LDO_*, PARAMORC
void gerarReceita(Contexto&);         // RECORC, RECDIS, RECORC_DEDUCOES, PREREC, EXTRA
void gerarEmpenhos(Contexto&);        // DESFOR, DESPES
void gerarBancos(Contexto&);          // DESCON, DESCON_DETALHE, ORDCAI
void gerarLiquidacoes(Contexto&);    // DESLIQ (VIEWLIQ), NOTA, DESLIQ_DOCFISCAL; DESPES.CATEC/FRG/FRC, DESFOR.UF
void gerarPagamentos(Contexto&);     // ORDPAG, DESSUB, SUBORD, RATEIO_PAGAMENTO, RECEIT (retentions), TIPO_DOC_FINANCEIRO
void gerarFrota(Contexto&);          // CADEST, CENTROCUSTO, VEICULO*, PT_CADPAT, REQUI, ICADREQ; transfer accounts
void gerarDiario(Contexto&);          // CONDIA_TCE
void gerarTabelasModulo(Contexto&);   // QUARV_DIC, QUARV_DIC_DETALHE, QUARV_DCL
void gerarCasosLeiautes(Contexto&);   // validation cases of the identification and planning layouts
void gerarTesouraria(Contexto&);      // RECEIT, RECALP, TRANSFERENCIA; cash, investment and case accounts
void gerarColare(Contexto&);          // CADUNIMEDIDA, MODELO_RTF; entities' INCORPORADO variants
void gerarEmpenhosContratos(Contexto&);  // works, contracts, procurement, annulments, budget alterations
void gerarConfiguracao(Contexto&);    // court configuration: EXTRA classes, RESPONSAVEIS kinds, DESFOR trade names
void gerarRegistros(Contexto&);       // entities 7 and 8 with the renumbering's diary cases, their debts
void gerar2018Licitacoes(Contexto&);  // 2018 only: procurement processes of March (ABL ... DSI)
void gerar2018Geral(Contexto&);      // 2018 only: works contracts of kind 03, SEQTCE, an earlier-exercise unit
void gerar2018Aop(Contexto&);        // 2018 only: an order settled in withholdings and its annulment (AOP)
void gerarComparativos(Contexto&);   // budget classification names, revenue titles, comparatives' cases
void gerarAnexos(Contexto&);          // RECEIT, DESLIQ, DESSUB, RATEIO_PAGAMENTO; annex report cases
void gerar2018Balanco(Contexto&);   // 2018 only: control accounts, the balance sheet's result account
void gerar2018BalPfr(Contexto&);    // 2018 only: ANULA, a processed carried-over commitment, a cancellation
void gerar2018BalAfdAfr(Contexto&);  // 2018 only: realisable credits (113) tied to extra-budgetary lines
void gerar2018BalRecDes(Contexto&);  // 2018 only: a second unit's budget line of the same action
void gerar2018BalApbRop(Contexto&);  // 2018 only: fixed assets (PT_*), vehicles' fuel, works' values and goods
void gerarPlanejamento2018(Contexto&);  // PREREC planned columns (2018 databases only)
void gerarSequenciaDiario(Contexto&);  // CONDIA_TCE.SEQ_SAGRES month by month after the later postings
void gerarCaixa(Contexto&);           // ORDCAI of entity 1 from its postings, payments and transfers

}  // namespace quarv::demodb
