/*
 * Keeps the session module in a function-local owner and mirrors it in the plain pointer DMSessao,
 * which owns nothing; criar and destruir update both.
 */
#include "app/dmsessao.h"

#include <memory>

TDMSessao* DMSessao = nullptr;

namespace {
std::unique_ptr<TDMSessao>& instancia()
{
    static std::unique_ptr<TDMSessao> i;
    return i;
}
}  // namespace

TDMSessao* TDMSessao::criar()
{
    instancia() = std::make_unique<TDMSessao>();
    DMSessao = instancia().get();
    return DMSessao;
}

void TDMSessao::destruir()
{
    instancia().reset();
    DMSessao = nullptr;
}
