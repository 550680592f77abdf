#include "platform/db/desligamentosinal.h"

#include <atomic>
#include <ibase.h>

namespace quarv::db {
namespace {

std::atomic<void (*)()> g_aviso{nullptr};

// Called by the client before it shuts down; the shutdown goes ahead.
int confirmacao(const int motivo, const int, void*)
{
    if (motivo == fb_shutrsn_signal)
        if (void (*aviso)() = g_aviso.load())
            aviso();
    return 0;
}

}  // namespace

void avisarDesligamentoPorSinal(void (*aviso)())
{
    static const bool registrado = [] {
        ISC_STATUS_ARRAY status{};
        return fb_shutdown_callback(status, confirmacao, fb_shut_confirmation, nullptr) == 0;
    }();
    (void)registrado;
    g_aviso = aviso;
}

}  // namespace quarv::db
