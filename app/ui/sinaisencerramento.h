#pragma once
// Ending the program in order on SIGTERM, SIGINT and SIGHUP (a logout, a
// shutdown of the machine, Ctrl+C in a terminal): the open dialogs are
// closed and no new one waits for the user, a run in progress is asked to
// stop and waited for, then encerrar(sinal) is emitted on the window thread
// (the program entry ends the event loop with 128 + the signal's number).
// A second signal while this goes on ends the program at once, as does a
// run that does not stop within tempoLimiteMs.
//
// The signals are taken by a thread of this object's own: main blocks them
// before any thread starts (bloquearSinais), so neither the database
// client's handlers (installed at the first attach, they would shut every
// connection down under the windows) nor a wait of the engine's threads ever
// see them. Should the client still shut down on a signal, the windows close
// all the same. One object per program.

#include <QObject>
#include <functional>
#include <thread>

class QSocketNotifier;

class TSinaisEncerramento : public QObject {
    Q_OBJECT
public:
    explicit TSinaisEncerramento(QObject* parent = nullptr);
    ~TSinaisEncerramento() override;

    // Blocks the three signals in the calling thread and in every thread it
    // starts afterwards: called first thing in main, so that only this
    // object's own thread takes them.
    static void bloquearSinais();
    // What a signal does (async-signal-safe).
    static void pedirEncerramento(int sinal);

    // (Re)installs handlers for a thread that does not block the signals;
    // the constructor does it once.
    void instalar();

    // How to ask the runs in progress to stop, and whether one still lasts.
    void setExecucoes(std::function<void()> cancelar, std::function<bool()> emAndamento);
    int tempoLimiteMs = 30000;

    // The signal being handled (0: none).
    int sinal() const { return m_sinal; }

signals:
    void encerrar(int sinal);

private:
    void sinalRecebido();

    QSocketNotifier* m_notificador = nullptr;
    std::thread m_espera;
    std::function<void()> m_cancelar;
    std::function<bool()> m_emAndamento;
    int m_sinal = 0;
};
