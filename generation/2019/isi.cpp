// ISI: the supplier of the accounting software and the entity's transparency
// portal (ISI + MM + YY + ".txt", 638 characters, trailer of 630 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/2019/registrofornecedor.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// The link's argument index is the number of supplier values, the first position after them, so it
// moves along if the supplier block grows.
constexpr auto kISI10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kCamposFornecedor,
                               campos(fixo("fixo1", N, 1, "1"), arg("linkPortalTransp", S, 100, kQtdValoresFornecedor),
                                      fixo("fixo2", N, 1, "1"), fixo("fixo3", N, 1, "1"), fixo("fixo4", N, 1, "1")));
// The five fields after the supplier block add 1+100+1+1+1 = 104 characters to the 534 of the
// planning-law line, which gives 638.
static_assert(largura(kISI10) + 6 == linhaMensal2019("ISI"));

}  // namespace

void quarv::gen::escreverISI(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "ISI");
    // One link serves the whole run, even when it covers several entities.
    Consulta q("select first 1 LINK_PORTALTRANSP from tabempresa where empresa ");
    q << emLista(g.contexto().entidades);
    const auto ds = g.Abrir(q);
    // No row gives an empty link, logged below like a blank one; the record is written all the
    // same.
    const QString portal = ds.physicalRowCount() ? texto(ds.physicalRow(0)[0]) : QString();
    if (portal.isEmpty())
        g.LogLinha(QStringLiteral("M.ISI.0001"),
                   QStringLiteral("Link Portal Transparência inválido"),
                   QStringLiteral("E"),
                   QStringLiteral("Campo \"Link Portal Transparência\" não pode ser vazio"),
                   QStringLiteral("Entre no Módulo Rerivi > Menu Cadastros Auxiliares > 13 - Entidades Contábeis"));

    std::vector<quarv::db::Value> valores = valoresFornecedor(FornecedorSistema::carregar());
    // Must come after the supplier's values, since the layout finds the link by its position.
    valores.push_back(portal);
    g.motor().grava(kISI10, valores);
    g.Fechar_Arquivo();
}
