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

const std::vector<RelatorioAnexo>& relatoriosAnexos()
{
    static const std::vector<RelatorioAnexo> lista = {
        {"01", "Rendas Locais"},
        {"02", "Listagem de Pagamentos"},
        {"03", "Despesa a Pagar"},
        {"04", "Cronograma Mensal"},
        {"05", "Analítico de Pagamento (Pessoal)"},
        {"06", "Comparativo Despesa"},
        {"07", "Comparativo Receita"},
        {"08", "Balancete Financeiro"},
        {"09", "Relação de Empenhos"},
        {"10", "Relação de Restos a Pagar"},
        {"11", "Relação Receita e Despesas Extras"},
    };
    return lista;
}

std::unique_ptr<TDMRelatorioAnexo> criarRelatorioAnexo(int posicao)
{
    switch (posicao) {
    case 0: return std::make_unique<TdmRel_Renda_GO>();
    case 1: return std::make_unique<TdmRel_Listagem_Pag_GO>();
    case 2: return std::make_unique<TdmRel_Despesa_Pagar_GO>();
    case 3: return std::make_unique<TdmRel_Cronograma_GO>();
    case 4: return std::make_unique<TdmRel_Analitico_Pag_GO>();
    case 5: return std::make_unique<TdmRel_Comp_Desp_GO>();
    case 6: return std::make_unique<TdmRel_Comp_Rec_GO>();
    case 7: return std::make_unique<TdmRel_Balancete_GO>();
    case 8: return std::make_unique<TdmRel_Listagem_Emp_GO>();
    case 9: return std::make_unique<TdmRel_Restos_Pagar_GO>();
    case 10: return std::make_unique<TDMRelDespRecExtra_GO>();
    default: return nullptr;
    }
}
