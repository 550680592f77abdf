/*
 * Holds the generation steps as one ordered list, each a name paired with a function that works on
 * the shared context. The order shapes the data: a step finds the rows left by those above it, and
 * a step that numbers new rows from the current maximum gets other keys when it is moved.
 */
#include "db/etapas.h"

namespace quarv::demodb {

const std::vector<Etapa>& etapasDeGeracao()
{
    // Built on the first call and kept until the program ends, so a caller may hold on to the
    // returned reference. Steps bound to one exercise are listed unconditionally: gerar2018Aop,
    // for one, returns at once when the year is not 2018. It also has to follow the payments step,
    // since it starts from an order and its apportionment row.
    static const std::vector<Etapa> etapas = {
        {QStringLiteral("entidades"), &gerarEntidades},
        {QStringLiteral("cliente"), &gerarCliente},
        {QStringLiteral("plano de contas"), &gerarPlanoContas},
        {QStringLiteral("orçamento"), &gerarOrcamento},
        {QStringLiteral("receita"), &gerarReceita},
        {QStringLiteral("planejamento 2018"), &gerarPlanejamento2018},
        {QStringLiteral("empenhos"), &gerarEmpenhos},
        {QStringLiteral("bancos"), &gerarBancos},
        {QStringLiteral("liquidações"), &gerarLiquidacoes},
        {QStringLiteral("pagamentos"), &gerarPagamentos},
        {QStringLiteral("frota"), &gerarFrota},
        {QStringLiteral("diário"), &gerarDiario},
        {QStringLiteral("tabelas do módulo"), &gerarTabelasModulo},
        {QStringLiteral("casos dos leiautes"), &gerarCasosLeiautes},
        {QStringLiteral("colare"), &gerarColare},
        {QStringLiteral("empenhos e contratos"), &gerarEmpenhosContratos},
        {QStringLiteral("registros"), &gerarRegistros},
        {QStringLiteral("tesouraria"), &gerarTesouraria},
        {QStringLiteral("anexos"), &gerarAnexos},
        {QStringLiteral("licitações de 2018"), &gerar2018Licitacoes},
        {QStringLiteral("2018: contratos e unidades"), &gerar2018Geral},
        {QStringLiteral("2018: anulações de pagamento"), &gerar2018Aop},
        {QStringLiteral("comparativos"), &gerarComparativos},
        // Last: its unclassified accounts must not receive the other steps' movements.
        {QStringLiteral("configuração"), &gerarConfiguracao},
        {QStringLiteral("balanço 2018"), &gerar2018Balanco},
        {QStringLiteral("balanço 2018: restos e empenhos a pagar"), &gerar2018BalPfr},
        {QStringLiteral("balanço 2018: disponibilidades e realizável"), &gerar2018BalAfdAfr},
        {QStringLiteral("balanço 2018: receita e despesa"), &gerar2018BalRecDes},
        {QStringLiteral("balanço 2018: bens e obras"), &gerar2018BalApbRop},
        // After every step that posts in the diary.
        {QStringLiteral("diário: sequência por mês"), &gerarSequenciaDiario},
        // After every step that posts revenue, pays or transfers.
        {QStringLiteral("caixa"), &gerarCaixa},
        // More steps for further layouts go here.
    };
    return etapas;
}

}  // namespace quarv::demodb
