/*
 * Answers look-up requests, either through an installed function or through the look-up windows.
 * pesquisar checks at each call whether a function is installed, so a replacement takes effect at
 * once. Both window branches return the choice as texts keyed by upper-case names.
 */
#include "registrations/ui/pesquisa.h"

#include "platform/db/clientdataset.h"
#include "registrations/ui/frmpesqfornecedor.h"
#include "registrations/ui/frmpesquisatodos.h"

#include <QLabel>

namespace {

// A local static is built at the first call, so a registration made during static initialization
// already finds it constructed.
Pesquisador& pesquisadorAtual()
{
    static Pesquisador p;
    return p;
}

// The look-up windows: the generic one over the caller's query, or the
// supplier search; every column of the chosen row by its alias.
EscolhaPesquisa janelasDePesquisa(QWidget* pai, const PedidoPesquisa& pedido)
{
    if (pedido.tipo == PedidoPesquisa::Tipo::Fornecedor) {
        TFrmPesqFornecedor f(pai);
        if (f.exec() != QDialog::Accepted)
            return std::nullopt;
        const QString codigo = f.valor(QStringLiteral("Codigo"));
        // An accepted row without a code counts as a cancel, so callers never receive an empty
        // "CODIGO".
        if (codigo.isEmpty())
            return std::nullopt;
        return QHash<QString, QString>{{QStringLiteral("CODIGO"), codigo}};
    }
    TFrmPesquisaTodos f(pai);
    f.titulo()->setText(pedido.titulo);
    f.abrir(pesquisas::Consulta{pedido.sql, pedido.parametros});
    if (f.exec() != QDialog::Accepted)
        return std::nullopt;
    QHash<QString, QString> escolha;
    // The keys are upper-cased, so the alias "Entidade" must be looked up as "ENTIDADE".
    for (const QString& campo : f.dataSet().fieldNames())
        escolha.insert(campo.toUpper(), f.valor(campo));
    return escolha;
}

}  // namespace

void registrarPesquisador(Pesquisador pesquisador) { pesquisadorAtual() = std::move(pesquisador); }

EscolhaPesquisa pesquisar(QWidget* pai, const PedidoPesquisa& pedido)
{
    if (pesquisadorAtual())
        return pesquisadorAtual()(pai, pedido);
    return janelasDePesquisa(pai, pedido);
}
