// PAR: the projection of the pension scheme (revenue, expense and balance per
// year), written when the client's own entity is of type 08 (PAR + MM + YY +
// ".txt", 62 characters, trailer of 54 blanks).

#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

constexpr auto kPAR10 = campos(fixo("tipoRegistro", N, 2, "10"), col("codOrgao", N, 2, "codorgao"),
                               col("exercicio", N, 4, "Exercicio"), col("vlReceita", V, 16),
                               col("vlDespesa", V, 16, "vlDesp"), col("vlSaldo", V, 16, "Sld"));
static_assert(largura(kPAR10) + 6 == linhaMensal2019("PAR"));

}  // namespace

void quarv::gen::escreverPAR(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "PAR");
    const Consulta q("select (select z.codaudesp from tabempresa z where z.empresa = (select cadcli.empresa from "
                     "cadcli)) codorgao, exer Exercicio, repre as vlReceita, depre as vlDesp, rspre as Sld from "
                     "ldo_projecao where (select z.tipo from tabempresa z where z.empresa = (select cadcli.empresa "
                     "from cadcli)) = '08' order by exer");
    const auto ds = g.Abrir(q);
    const RegistroVinculado r10(kPAR10, ds);
    for (const auto& linha : Linhas{ds})
        g.motor().grava(r10, linha);
    g.Fechar_Arquivo();
}
