#pragma once
// One COLARE send run, from the certificate to the last document: the run's
// log emptied, the representations and the token asked, then the builder of
// the kind run once per ticked row through the transport. It is fed the
// ticked rows as plain values (LinhasMarcadas reads them from the send
// window's list without moving its current record) and tells how it goes
// through its signals; it knows nothing of windows. Messages to the user
// (certificate not validated, no token) go through the application's
// message services, as the builders' own do.
//
// Everything runs on the calling thread and returns when the run ends.

#include "colare/tiposenviocolare.h"

#include <QObject>
#include <QString>
#include <exception>
#include <vector>

class TDmColare;

namespace quarv::colare {

class TransmissaoColare : public QObject {
    Q_OBJECT
public:
    TransmissaoColare(TDmColare& transporte, const TipoEnvioColare& tipo, QObject* parent = nullptr);

    // The developer boxes: test addresses, JSON copies. In force from the
    // run's first request.
    bool ambienteTeste = false;
    bool salvarJson = false;
    // The year field's text (the key list's year).
    QString ano;

    struct Resultado {
        bool despachou = false;      // the builders were reached (the list may have changed)
        std::exception_ptr falha;    // what ended the run, if anything did
    };
    Resultado executar(const std::vector<LinhaEnvioColare>& linhas);

    // The ticked rows (GERAR "S") of a send list, in the list's order, the
    // search's filter aside; the current record and the filter stay as they
    // are.
    static std::vector<LinhaEnvioColare> LinhasMarcadas(const db::DataSet& lista);

signals:
    // The run's log was emptied.
    void logIniciado();
    // The step under way, as the wait window shows it.
    void etapa(const QString& mensagem);
    // Before each row: its position from 0, the number of rows, the row as
    // the user knows it.
    void progresso(int posicao, int total, const QString& rotulo);
    // An upload or post going out: file (empty for a document), bytes sent, total.
    void dadosEnviados(const QString& arquivo, qint64 enviados, qint64 total);
    // Rows were written to the run's log.
    void errosRegistrados();

private:
    void despachar(const std::vector<LinhaEnvioColare>& linhas);

    TDmColare& m_transporte;
    const TipoEnvioColare& m_tipo;
};

}  // namespace quarv::colare
