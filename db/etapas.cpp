#include "db/etapas.h"

namespace quarv::demodb {

const std::vector<Etapa>& etapasDeGeracao()
{
    static const std::vector<Etapa> etapas = {
        {QStringLiteral("entidades"), &gerarEntidades},
        {QStringLiteral("cliente"), &gerarCliente},
        {QStringLiteral("plano de contas"), &gerarPlanoContas},
        {QStringLiteral("orçamento"), &gerarOrcamento},
        {QStringLiteral("receita"), &gerarReceita},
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
        {QStringLiteral("comparativos"), &gerarComparativos},
        // Last: its unclassified accounts must not receive the other steps' movements.
        {QStringLiteral("configuração"), &gerarConfiguracao},
        // More steps for further layouts go here.
    };
    return etapas;
}

}  // namespace quarv::demodb
