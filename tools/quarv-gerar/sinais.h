#pragma once
// SIGTERM, SIGINT (Ctrl+C) and SIGHUP end a run of quarv-gerar in order, at
// any moment: the program reports "Operação Cancelada pelo Usuário!!!",
// leaves no archive and exits with 128 + the signal's number.
//
// The three signals are blocked from the program's first instruction (before
// the libraries' initialisers), so in every thread (the database engine's
// included); the constructor, first thing in main, starts a thread of its
// own that takes them. Only a signal that comes while the system is still
// loading the program ends it by the signal's default, before anything ran. The
// database client never sees them: its handlers, installed at the first
// attach, would shut every connection of the process down under the run
// (false database errors, and crashes when that happens during an attach).
// A second signal ends the program at once.

#include <functional>
#include <mutex>
#include <thread>

class SinaisGerar {
public:
    SinaisGerar();
    ~SinaisGerar();
    SinaisGerar(const SinaisGerar&) = delete;
    SinaisGerar& operator=(const SinaisGerar&) = delete;

    // The first signal taken (0: none yet).
    int sinal() const;
    // The exit status of a run a signal ended: 128 + the signal's number.
    int codigoSaida() const { return 128 + sinal(); }

    // While it lives, a signal cancels the run through `cancelar` (the
    // generator's Cancelar, which also stops the query the run waits on):
    // at once, and again every tenth of a second, so that a run whose start
    // clears an earlier request is stopped all the same. Called from the
    // signals' thread.
    class Cancelamento {
    public:
        Cancelamento(SinaisGerar& sinais, std::function<void()> cancelar);
        ~Cancelamento();
        Cancelamento(const Cancelamento&) = delete;
        Cancelamento& operator=(const Cancelamento&) = delete;

    private:
        SinaisGerar& m_sinais;
    };

private:
    void esperar();

    std::mutex m_trava;               // guards m_cancelar
    std::function<void()> m_cancelar;
    std::thread m_espera;
};
