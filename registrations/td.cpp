/*
 * Keeps one registration transaction at a time: the constructor records itself in a file-wide
 * pointer, and commit, rollback or the destructor clears it so that the next can begin.
 */
#include "registrations/td.h"

#include "app/apperror.h"
#include "platform/db/connection.h"

namespace {
TD* g_aberta = nullptr;
}

TD::TD(quarv::db::Connection& conexao)
{
    if (g_aberta)
        throw quarv::AppError(QStringLiteral("Já existe uma gravação em andamento."));
    m_tr = std::make_unique<quarv::db::Transaction>(conexao);
    // Set only after the transaction exists, so a failed start leaves nothing marked as open.
    g_aberta = this;
}

TD::~TD()
{
    if (m_tr && m_tr->isActive()) {
        try {
            m_tr->rollback();
        } catch (...) {
        }
    }
    m_tr.reset();
    if (g_aberta == this)
        g_aberta = nullptr;
}

quarv::db::Transaction& TD::transacao() { return *m_tr; }

void TD::commit()
{
    m_tr->commit();
    if (g_aberta == this)
        g_aberta = nullptr;
}

void TD::rollback()
{
    if (m_tr->isActive())
        m_tr->rollback();
    if (g_aberta == this)
        g_aberta = nullptr;
}

bool TD::aberta() { return g_aberta != nullptr && g_aberta->m_tr && g_aberta->m_tr->isActive(); }
