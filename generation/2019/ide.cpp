// IDE: the municipality, the entity's organ type, the exercise and the month
// of the monthly run ("IDE.TXT", 28 characters, no trailer).

#include "generation/2019/comuns_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

#include <QDate>

using namespace quarv::gen;

namespace {

// The two arg fields take their values by position from the list given to grava: 0 the month, 1
// the date.
constexpr auto kIDE10 = campos(fixo("tipoRegistro", N, 2, "10"), col("codMunicipio", N, 4, "codmunicipio"),
                               col("tipoBalancete", N, 2, "tipobalancete"), col("anoReferencia", N, 4, "anoreferencia"),
                               arg("mesReferencia", N, 2, 0), arg("dataGeracao", DSBarra, 8, 1));
// The fields take 2+4+2+4+2+8 = 22 characters, and 6 more make the 28 of the line.
static_assert(largura(kIDE10) + 6 == linhaMensal2019("IDE"));

}  // namespace

void quarv::gen::escreverIDE(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "IDE");
    Consulta q("select z.cod_munic as codmunicipio, z.mexer as anoreferencia, ");
    // The left join keeps the CADCLI row when no entity matches; with several entities it gives
    // one row, and so one record, for each.
    q << CaseTipoOrgao(QStringLiteral("a")) << " as TIPOBALANCETE from cadcli z left join tabempresa a on a.empresa "
      << emLista(g.contexto().entidades);
    const auto ds = g.Abrir(q);
    const RegistroVinculado r10(kIDE10, ds);
    // Read once, so that all records carry the same date.
    const QDate hoje = QDate::currentDate();
    for (const auto& linha : Linhas{ds})
        g.motor().grava(r10, linha, {g.contexto().mesTexto(), hoje});
    g.Fechar_Arquivo();
}
