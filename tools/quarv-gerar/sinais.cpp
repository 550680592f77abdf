#include "sinais.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <pthread.h>

namespace {

constexpr int kSinais[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<int> g_sinal{0};
std::atomic<bool> g_parar{false};

sigset_t conjunto() {
    sigset_t s;
    sigemptyset(&s);
    for (int sinal : kSinais)
        sigaddset(&s, sinal);
    return s;
}

// Sent by the destructor to the signals' thread alone, so that it ends at
// once instead of at the end of its wait.
int despertar() { return SIGRTMIN; }

sigset_t conjuntoDaEspera() {
    sigset_t s = conjunto();
    sigaddset(&s, despertar());
    return s;
}

// Blocked at the program's first instruction, before the libraries'
// initialisers run (the pre-initialisation array of the executable): from
// then on a signal waits for the thread that takes it (SinaisGerar blocks
// them again and starts it).
void bloquearAoCarregar(int, char**, char**) {
    const sigset_t s = conjunto();
    sigprocmask(SIG_BLOCK, &s, nullptr);
}

}  // namespace

__attribute__((section(".preinit_array"), used)) static void (*const g_bloqueio)(int, char**, char**) =
    bloquearAoCarregar;

SinaisGerar::SinaisGerar() {
    // The thread inherits the mask: the wake-up is blocked there before it
    // can be sent.
    const sigset_t s = conjuntoDaEspera();
    pthread_sigmask(SIG_BLOCK, &s, nullptr);
    g_sinal = 0;
    g_parar = false;
    m_espera = std::thread([this] { esperar(); });
}

SinaisGerar::~SinaisGerar() {
    {
        const std::lock_guard<std::mutex> trava(m_trava);
        m_cancelar = nullptr;
    }
    g_parar = true;
    pthread_kill(m_espera.native_handle(), despertar());
    m_espera.join();
}

int SinaisGerar::sinal() const { return g_sinal.load(); }

void SinaisGerar::esperar() {
    const sigset_t s = conjuntoDaEspera();
    const timespec intervalo{0, 100 * 1000 * 1000};
    while (!g_parar.load()) {
        const int sinal = sigtimedwait(&s, nullptr, &intervalo);
        if (sinal == despertar())
            continue;
        if (sinal > 0) {
            int nenhum = 0;
            if (!g_sinal.compare_exchange_strong(nenhum, sinal))
                std::_Exit(128 + sinal);  // the user insists
        }
        if (g_sinal.load() == 0)
            continue;
        const std::lock_guard<std::mutex> trava(m_trava);
        if (m_cancelar)
            m_cancelar();
    }
}

SinaisGerar::Cancelamento::Cancelamento(SinaisGerar& sinais, std::function<void()> cancelar) : m_sinais(sinais) {
    const std::lock_guard<std::mutex> trava(m_sinais.m_trava);
    m_sinais.m_cancelar = std::move(cancelar);
}

SinaisGerar::Cancelamento::~Cancelamento() {
    const std::lock_guard<std::mutex> trava(m_sinais.m_trava);
    m_sinais.m_cancelar = nullptr;
}
