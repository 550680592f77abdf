// DCL: the fiscal-responsibility complements of the entity's budget units for
// the month (DCL + MM + YY + ".txt", 90 characters, trailer of 82 blanks).

#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// Aliases in the query of escreverDCL must keep matching these column names, apart from letter
// case, when either side is renamed.
constexpr auto kDCL10 = campos(fixo("tipoRegistro", N, 2, "10"), col("codOrgao", N, 2, "CodOrgao"),
                               col("codUnidade", N, 2, "CodUnidade"), col("vlSldGarantia", V, 13),
                               col("recPrivatizacao", V, 13), col("vlLiqIncContr", V, 13),
                               col("vlLiqInstFinan", V, 13), col("vlRPNPIncContr", V, 13),
                               col("vlRPNPIncIstFin", V, 13));
// The fields take 2 + 2 + 2 + 6 * 13 = 84 characters; with the 6 outside the layout that makes the
// 90 of a line, and any other width stops the build.
static_assert(largura(kDCL10) + 6 == linhaMensal2019("DCL"));

}  // namespace

void quarv::gen::escreverDCL(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "DCL");
    // Both joins are inner, so a quarv_dcl row without its tabempresa or tabunidade match yields
    // no record.
    Consulta q("select b.codaudesp CodOrgao, c.codaudesp CodUnidade, a.vlconcgarantia vlSldGarantia, "
               "a.vlrecprivat recPrivatizacao, a.vlinccontrib VlLiqIncContr, a.vlincconcinst VlLiqInstFinan, "
               "a.vlinscrpninccontr VlRPNPIncContr, a.vlinscrpnincinst VlRPNPIncIstFin from quarv_dcl a inner "
               "join tabempresa b on b.empresa = a.empresa inner join tabunidade c on c.poder = a.poder and "
               "c.orgao = a.orgao and c.unidade = a.unidade where a.empresa ");
    // emLista completes the condition left open after "a.empresa"; the order follows the internal
    // keys, not the codaudesp codes written out.
    q << emLista(g.contexto().entidades) << " and a.mesref = " << valor(g.contexto().mesTexto())
      << " order by a.empresa, a.poder, a.orgao, a.unidade";
    const auto ds = g.Abrir(q);
    const RegistroVinculado r10(kDCL10, ds);
    // A month without rows writes no record 10, yet the file is still created and closed.
    for (const auto& linha : Linhas{ds})
        g.motor().grava(r10, linha);
    g.Fechar_Arquivo();
}
