#include "app/dmbasedbexpress.h"

#include "app/tdm.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"

using namespace quarv::db;

TDMBaseDBExpress::TDMBaseDBExpress(Connection* conexao) : m_conexao(conexao) {}

TDMBaseDBExpress::~TDMBaseDBExpress() = default;

Connection& TDMBaseDBExpress::conexao() const { return m_conexao ? *m_conexao : DM->Conexao; }

void TDMBaseDBExpress::ApplyUpdates(int& Erros, QString& Mensagem, const Lista& dataSets)
{
    Erros = 0;
    Mensagem.clear();
    if (!FTransacao)
        FTransacao = std::make_unique<Transaction>(conexao());

    std::vector<DataSet*> gravados;
    for (DataSet* ds : dataSets) {
        if (!ds)
            continue;
        if (ds->state() != DataSet::State::Browse)
            ds->post();
        if (ds->changeCount() == 0)
            continue;
        try {
            ds->applyUpdatesIn(*FTransacao);
            gravados.push_back(ds);
        } catch (const DbError&) {
            ++Erros;  // the dataset's reconcile hook has seen the error
        }
    }

    if (Erros > 0) {
        FTransacao->rollback();
        FTransacao.reset();
        // The change logs were not touched: every change is still pending.
        Mensagem = QStringLiteral("Falha ao salvar o(s) registro(s).");
        return;
    }
    try {
        FTransacao->commit();
    } catch (const DbError& e) {
        // A commit the engine refused leaves nothing written: roll back what
        // is left of the transaction so that the next save starts a new one,
        // and keep every change pending for a retry.
        try {
            FTransacao->rollback();
        } catch (const DbError&) {
        }
        FTransacao.reset();
        Erros = 1;
        Mensagem = QStringLiteral("Falha ao salvar o(s) registro(s).") + QStringLiteral("\r") + e.message();
        return;
    }
    FTransacao.reset();
    for (DataSet* ds : gravados)
        ds->commitUpdates();
    Mensagem = QStringLiteral("Registro(s) salvo(s) com sucesso.");
}

void TDMBaseDBExpress::RoolBack(const Lista& dataSets)
{
    for (DataSet* ds : dataSets) {
        if (!ds)
            continue;
        if (ds->state() != DataSet::State::Browse)
            ds->cancel();
        ds->cancelUpdates();
    }
    if (FTransacao) {
        try {
            FTransacao->rollback();
        } catch (...) {
        }
        FTransacao.reset();
    }
}
