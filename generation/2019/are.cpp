// ARE: the month's revenue annulments per organ, unit and rubric (record 10),
// per bank account (11) and per bank account and source of funds (12)
// (ARE + MM + YY + ".txt", 289 characters, trailer of 281 blanks). The
// postings that the revenue layout leaves out of the month's collection for
// their sign; a "95" deduction's rubric is its court code's first 11
// characters ("91718.01.2.0" is written 091718012), one fewer than the
// revenue layout takes.

#include "generation/2019/comuns_2019.h"
#include "generation/2019/receita_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

constexpr auto kRubricaAnulada =
    campos(col("codOrgao", N, 2, "CodOrgao"), col("codUnidade", N, 2, "CodUnidade"), col("rubrica", N, 9, "Rubrica"));
constexpr auto kARE10 =
    juntar(campos(fixo("tipoRegistro", N, 2, "10")), kRubricaAnulada,
           campos(col("vlReceita", V, 13, "VlReceita"), fixo("justificativa", S, 255, "ANULAÇÃO DE RECEITA")));
constexpr auto kARE11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kRubricaAnulada,
                               campos(col("banco", N, 3), col("agencia", N, 4), col("conta", N, 12),
                                      col("dvConta", S, 1, "dvconta"), col("tipoConta", N, 2, "tipoconta"),
                                      col("vlReceita", V, 13, "VlReceita"), brancos(233)));
// Record 12 writes the check digit as a number (a digit "X" is written "0").
constexpr auto kARE12 = juntar(campos(fixo("tipoRegistro", N, 2, "12")), kRubricaAnulada,
                               campos(col("banco", N, 3), col("agencia", N, 4), col("conta", N, 12),
                                      col("dvConta", N, 1, "dvconta"), col("tipoConta", N, 2, "tipoconta"),
                                      arg("fonteRecurso", N, 6, 0), col("vlReceita", V, 13, "VlReceita"),
                                      brancos(227)));
static_assert(largura(kARE10) + 6 == linhaMensal2019("ARE"));
static_assert(largura(kARE11) + 6 == linhaMensal2019("ARE"));
static_assert(largura(kARE12) + 6 == linhaMensal2019("ARE"));

}  // namespace

void quarv::gen::escreverARE(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "ARE");
    const auto mestre = g.Abrir(ReceitaDoMes(g.contexto(), true, NivelReceita::Rubrica));
    const auto contas = g.Abrir(ReceitaDoMes(g.contexto(), true, NivelReceita::Conta));
    const auto fontes = g.Abrir(ReceitaDoMes(g.contexto(), true, NivelReceita::Fonte));
    GravarReceitaPorConta(g.motor(), mestre, contas, fontes, kARE10, kARE11, kARE12);
    g.Fechar_Arquivo();
}
