#include "app/ui/sinaisencerramento.h"

#include "app/ui/dialogos.h"
#include "platform/db/desligamentosinal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

constexpr int kSinais[] = {SIGTERM, SIGINT, SIGHUP};

int g_tubo[2] = {-1, -1};  // written on a signal, read on the window thread
std::atomic<int> g_recebido{0};
std::atomic<bool> g_parar{false};

sigset_t conjunto()
{
    sigset_t s;
    sigemptyset(&s);
    for (int sinal : kSinais)
        sigaddset(&s, sinal);
    return s;
}

// Sent by the destructor to the signals' thread alone, so that it ends at
// once instead of at the end of its wait.
int despertar() { return SIGRTMIN; }

sigset_t conjuntoDaEspera()
{
    sigset_t s = conjunto();
    sigaddset(&s, despertar());
    return s;
}

// Async-signal-safe: the first signal is passed on to the window thread, a
// second one ends the program at once (the user insists).
void receber(int sinal)
{
    int esperado = 0;
    if (!g_recebido.compare_exchange_strong(esperado, sinal))
        std::_Exit(128 + sinal);
    const unsigned char b = static_cast<unsigned char>(sinal);
    [[maybe_unused]] const ssize_t n = ::write(g_tubo[1], &b, 1);
}

// Only reached by a thread that does not block the signals.
extern "C" void aoSinal(int sinal)
{
    const int erro = errno;
    receber(sinal);
    errno = erro;
}

// The database client shut its connections down on a signal it took.
extern "C" void aoDesligamentoDoCliente()
{
    const unsigned char b = SIGTERM;
    [[maybe_unused]] const ssize_t n = ::write(g_tubo[1], &b, 1);
}

}  // namespace

void TSinaisEncerramento::bloquearSinais()
{
    const sigset_t s = conjunto();
    pthread_sigmask(SIG_BLOCK, &s, nullptr);
}

void TSinaisEncerramento::pedirEncerramento(int sinal) { receber(sinal); }

TSinaisEncerramento::TSinaisEncerramento(QObject* parent) : QObject(parent)
{
    if (::pipe2(g_tubo, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_tubo[0] = g_tubo[1] = -1;
        return;
    }
    g_recebido = 0;
    g_parar = false;
    m_notificador = new QSocketNotifier(g_tubo[0], QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, &TSinaisEncerramento::sinalRecebido);

    // The signals are taken by a thread of their own (the others block them):
    // no thread of the database engine is interrupted in a wait of its own.
    // The wake-up is blocked before the thread starts (it inherits the
    // mask), so it can be sent at any moment.
    sigset_t soDespertar;
    sigemptyset(&soDespertar);
    sigaddset(&soDespertar, despertar());
    pthread_sigmask(SIG_BLOCK, &soDespertar, nullptr);
    m_espera = std::thread([] {
        const sigset_t s = conjuntoDaEspera();
        pthread_sigmask(SIG_BLOCK, &s, nullptr);
        const timespec intervalo{0, 200 * 1000 * 1000};
        while (!g_parar.load()) {
            const int sinal = sigtimedwait(&s, nullptr, &intervalo);
            if (sinal > 0 && sinal != despertar())
                receber(sinal);
        }
    });
    instalar();
    quarv::db::avisarDesligamentoPorSinal(aoDesligamentoDoCliente);
}

void TSinaisEncerramento::instalar()
{
    if (g_tubo[1] < 0)
        return;
    struct sigaction sa {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : kSinais)
        ::sigaction(s, &sa, nullptr);
}

TSinaisEncerramento::~TSinaisEncerramento()
{
    if (g_tubo[0] < 0)
        return;
    quarv::db::avisarDesligamentoPorSinal(nullptr);
    if (m_sinal)
        quarv::dlg::encerrarDialogos(false);
    g_parar = true;
    if (m_espera.joinable()) {
        pthread_kill(m_espera.native_handle(), despertar());
        m_espera.join();
    }
    for (int s : kSinais)
        std::signal(s, SIG_DFL);
    delete m_notificador;
    ::close(g_tubo[0]);
    ::close(g_tubo[1]);
    g_tubo[0] = g_tubo[1] = -1;
}

void TSinaisEncerramento::setExecucoes(std::function<void()> cancelar, std::function<bool()> emAndamento)
{
    m_cancelar = std::move(cancelar);
    m_emAndamento = std::move(emAndamento);
}

void TSinaisEncerramento::sinalRecebido()
{
    unsigned char b = 0;
    if (::read(g_tubo[0], &b, 1) != 1 || m_sinal != 0)
        return;
    m_sinal = b;
    m_notificador->setEnabled(false);

    // Nobody is there to answer a dialog.
    quarv::dlg::encerrarDialogos();

    if (m_cancelar)
        m_cancelar();
    QElapsedTimer t;
    t.start();
    while (m_emAndamento && m_emAndamento()) {
        if (t.elapsed() > tempoLimiteMs)
            std::_Exit(128 + m_sinal);  // the run does not stop: end without it
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    emit encerrar(m_sinal);
}
