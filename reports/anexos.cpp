/*
 * Keeps the table of annex reports and creates the data module of a chosen row. The rows hold
 * function pointers, so listing the captions builds no module; criarRelatorioAnexo calls the
 * pointer and hands a new module to the caller, who owns it.
 */
#include "reports/anexos.h"

#include "reports/rel_analitico_pag.h"
#include "reports/rel_balancete.h"
#include "reports/rel_comp_desp.h"
#include "reports/rel_comp_rec.h"
#include "reports/rel_cronograma.h"
#include "reports/rel_desp_rec_extra.h"
#include "reports/rel_despesa_pagar.h"
#include "reports/rel_listagem_emp.h"
#include "reports/rel_listagem_pag.h"
#include "reports/rel_renda.h"
#include "reports/rel_restos_pagar.h"

namespace {

// Gives the report classes one common function signature that fits the pointer in RelatorioAnexo.
// Relatorio needs a default constructor and must convert to TDMRelatorioAnexo.
template <class Relatorio>
std::unique_ptr<TDMRelatorioAnexo> criar()
{
    return std::make_unique<Relatorio>();
}

}  // namespace

// One row per report: its number, its caption and its data module.
const std::vector<RelatorioAnexo>& relatoriosAnexos()
{
    // Built once at the first call, so the returned reference stays valid. Order matters: position
    // 0 is "01", and a row inserted in the middle shifts the positions after it.
    static const std::vector<RelatorioAnexo> lista = {
        {"01", "Rendas Locais", criar<TdmRel_Renda_GO>},
        {"02", "Listagem de Pagamentos", criar<TdmRel_Listagem_Pag_GO>},
        {"03", "Despesa a Pagar", criar<TdmRel_Despesa_Pagar_GO>},
        {"04", "Cronograma Mensal", criar<TdmRel_Cronograma_GO>},
        {"05", "Analítico de Pagamento (Pessoal)", criar<TdmRel_Analitico_Pag_GO>},
        {"06", "Comparativo Despesa", criar<TdmRel_Comp_Desp_GO>},
        {"07", "Comparativo Receita", criar<TdmRel_Comp_Rec_GO>},
        {"08", "Balancete Financeiro", criar<TdmRel_Balancete_GO>},
        {"09", "Relação de Empenhos", criar<TdmRel_Listagem_Emp_GO>},
        {"10", "Relação de Restos a Pagar", criar<TdmRel_Restos_Pagar_GO>},
        {"11", "Relação Receita e Despesas Extras", criar<TDMRelDespRecExtra_GO>},
    };
    return lista;
}

std::unique_ptr<TDMRelatorioAnexo> criarRelatorioAnexo(int posicao)
{
    const auto& lista = relatoriosAnexos();
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (posicao < 0 || posicao >= int(lista.size()))
        return nullptr;
    return lista[std::size_t(posicao)].criar();
}
