#pragma once
// The kinds of document COLARE sends, in the order of the send window's list:
// one row each, with everything the module knows of a kind (caption, layout,
// its builder, the list the grid shows, the grid's columns, the status it
// writes and that status's picture). The builders are made from this table
// at the module's start, the send window builds its list of kinds and its
// grid from it, and a run finds its builder through it.
//
// Adding a kind: its builder (colare/construtores/), its document
// (colare/documentos/) and one row in tiposenviocolare.cpp.

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TDmColare;

namespace quarv::colare {

class IConstrutorColare;

// One ticked row of the send window's list, as a run needs it.
struct LinhaEnvioColare {
    QString numlic;    // NUMLIC: the key passed to the builder
    QString proclic;   // PROCLIC (processes)
    QString contrato;  // CONTRATO (contract kinds)
    QString termo;     // TERMO (amendments, rescissions)
    QDate data;        // DATAFIRMATURA (amendments) or DATA_RESCISAO (rescissions)
};

// The picture of a send status: its code, the word drawn and the colour.
struct FiguraStatus {
    QString codigo;  // "L1", "CR"...; empty: the kind writes no status
    QString rotulo;
    unsigned cor = 0;  // 0xAARRGGBB
};

enum class ListaDoTipo {
    Propria,    // the kind has a list of its own
    MantemGrade // the grid keeps the list of the kind shown before
};

enum class FormaEnvio {
    Chaves,  // the transport's Transmitir with the keys (and filters) of the ticked rows
    Lista    // the transport's dataset form: the builder sends the ticked rows of a list
};

struct TipoEnvioColare {
    QString legenda;  // caption in the radio group
    QString leiaute;  // layout name of the run; empty: nothing is sent
    ListaDoTipo modo = ListaDoTipo::MantemGrade;
    FormaEnvio forma = FormaEnvio::Chaves;
    // The search's year condition applies (not to the amendments).
    bool condicaoAno = true;
    // Makes the kind's builder; empty: the kind has none in this build.
    std::function<std::shared_ptr<IConstrutorColare>(TDmColare&, db::Connection&)> criar;
    // The rows not yet sent, as the kind's builder lists them.
    std::function<db::DataSet(IConstrutorColare&)> lista;
    // The entry of the run's filter list for a ticked row (the contract
    // kinds: the transport's FiltrosContratoInicial, FiltrosAditivosContratos);
    // empty: the kind has no filter list.
    std::function<QString(const LinhaEnvioColare&)> filtro;
    // The row as the user knows it (the wait window's progress).
    std::function<QString(const LinhaEnvioColare&)> rotulo;
    // Columns of the grid besides the status and the check: field, title.
    std::vector<std::pair<QString, QString>> colunas;
    // The status a sent row gets, and its picture.
    FiguraStatus status;
};

// The kinds, in order.
const std::vector<TipoEnvioColare>& TiposEnvioColare();
// The kind of a layout name (any case); nullptr when none.
const TipoEnvioColare* TipoDoLeiaute(const QString& leiaute);
// Position of a kind in the list, by layout name; -1 when none.
int IndiceDoLeiaute(const QString& leiaute);

// The status of a row ticked for sending, and its picture.
const FiguraStatus& StatusMarcado();
// Every status picture, in the order of the picture list: the ticked status,
// then each kind's in the order of the kinds.
std::vector<FiguraStatus> FigurasStatus();

// Shown for a kind whose builder is not in this build.
QString MensagemTipoIndisponivel();

}  // namespace quarv::colare
