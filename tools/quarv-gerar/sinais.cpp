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
    const sigset_t s = conjunto();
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
    m_espera.join();
}

int SinaisGerar::sinal() const { return g_sinal.load(); }

void SinaisGerar::esperar() {
    const sigset_t s = conjunto();
    const timespec intervalo{0, 100 * 1000 * 1000};
    while (!g_parar.load()) {
        const int sinal = sigtimedwait(&s, nullptr, &intervalo);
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
