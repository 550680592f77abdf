#pragma once
// The kinds of document the send window offers, in the order of its list,
// with the layout a run sends and where each kind's list comes from.
//
// This is the one place that ties a kind to its document builder. A kind
// whose builder is not in this build has no list (`lista` empty): the window
// shows it disabled with "ainda não disponível". Connecting a new builder is
// a line in tiposenviocolare.cpp (its list) and its registration in
// CriarConstrutoresColare (its MontaJson).

#include "platform/db/dataset.h"

#include <QString>
#include <functional>
#include <vector>

namespace quarv::colare {

enum class ListaDoTipo {
    Propria,    // the kind has a list of its own (lista)
    MantemGrade // the grid keeps the list of the kind shown before
};

struct TipoEnvioColare {
    QString legenda;  // caption in the radio group
    QString leiaute;  // layout name of the run; empty: nothing is sent
    ListaDoTipo modo = ListaDoTipo::MantemGrade;
    // The rows not yet sent, as the kind's builder lists them; empty when the
    // builder is not in this build.
    std::function<db::DataSet()> lista;
    // Kinds sent with the shown list instead of the key list (the rescission
    // module's TransmitirDados); empty for the others.
    std::function<void(db::DataSet& marcadas)> transmitirLista;
    // Columns of the grid besides the status and the check: field, title.
    std::vector<std::pair<QString, QString>> colunas;

    bool disponivel() const { return modo == ListaDoTipo::MantemGrade || bool(lista); }
};

// Index of each kind in the list.
namespace tipo {
constexpr int Licitacao1 = 0;
constexpr int Licitacao2 = 1;
constexpr int Adesao = 2;
constexpr int Dispensa = 3;
constexpr int RegistroLicitacao = 4;
constexpr int ContratoInicial = 5;
constexpr int ContratoAditivo = 6;
constexpr int ContratoRescisao = 7;
constexpr int SituacaoProcedimento = 8;
}  // namespace tipo

// The nine kinds, in order. The lists read the builders' program instances
// (made by CriarConstrutoresColare), so call it after they exist.
std::vector<TipoEnvioColare> TiposEnvioColare();

// Shown for a kind whose builder is not in this build.
QString MensagemTipoIndisponivel();

}  // namespace quarv::colare
