#pragma once
// The look-up buttons of the registration windows ask for a value through
// this interface: a generic look-up over a query (entities, executing units,
// debts) or the supplier search, shown in the look-up windows
// (TFrmPesquisaTodos, TFrmPesqFornecedor). Another answer may be installed
// with registrarPesquisador (the tests choose rows through it).

#include "registrations/pesquisas.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

struct PedidoPesquisa {
    enum class Tipo { Generica, Fornecedor };
    Tipo tipo = Tipo::Generica;
    QString titulo;  // "   PESQUISA ENTIDADES "
    // Generic: the query of a data module (pesquisas.h), its display column
    // aliased "Descrição", the values to return under their aliases.
    QString sql;
    quarv::db::Params parametros;

    static PedidoPesquisa generica(const QString& titulo, const pesquisas::Consulta& consulta)
    {
        return {Tipo::Generica, titulo, consulta.sql, consulta.parametros};
    }
};

// The chosen row's values by column alias (upper case); nothing when the
// user cancelled. The supplier search answers "CODIGO".
using EscolhaPesquisa = std::optional<QHash<QString, QString>>;
using Pesquisador = std::function<EscolhaPesquisa(QWidget* pai, const PedidoPesquisa& pedido)>;

// Installs another look-up (empty: the look-up windows again).
void registrarPesquisador(Pesquisador pesquisador);
// Shows the look-up, modal, and returns the choice.
EscolhaPesquisa pesquisar(QWidget* pai, const PedidoPesquisa& pedido);
