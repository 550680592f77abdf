#pragma once
// Base data module that saves a set of client datasets in one transaction, or
// cancels them. A failed save rolls back and every dataset keeps all its
// pending changes, also the ones its statements had already written.

#include "app/dmbasequarv.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

namespace quarv::db {
class ClientDataSet;
class Connection;
class DataSet;
class Transaction;
}  // namespace quarv::db

class TDMBaseDBExpress : public TDMBaseQUARV {
public:
    // Saves on that connection; nullptr: DM->Conexao.
    explicit TDMBaseDBExpress(quarv::db::Connection* conexao = nullptr);
    ~TDMBaseDBExpress() override;

    using Lista = std::vector<quarv::db::DataSet*>;

    // Posts a pending edit of each dataset and writes their pending changes in
    // one transaction, in the given order. Erros counts the datasets whose
    // changes failed (each failure also reaches the dataset's reconcile hook).
    // All saved: commit, Mensagem "Registro(s) salvo(s) com sucesso.". Any
    // failure: roll back, nothing is lost, Mensagem "Falha ao salvar o(s)
    // registro(s).". A refused commit is one failure: rolled back, every
    // change kept, the engine's reason on a second line of Mensagem. Other exceptions reach the caller with the transaction
    // still open; the caller then calls RoolBack.
    virtual void ApplyUpdates(int& Erros, QString& Mensagem, const Lista& dataSets);
    void ApplyUpdates(int& Erros, QString& Mensagem, std::initializer_list<quarv::db::DataSet*> dataSets)
    {
        ApplyUpdates(Erros, Mensagem, Lista(dataSets));
    }
    // Cancels each dataset's pending edit and discards its pending changes,
    // then rolls back an open transaction.
    virtual void RoolBack(const Lista& dataSets);
    void RoolBack(std::initializer_list<quarv::db::DataSet*> dataSets) { RoolBack(Lista(dataSets)); }

    bool transacaoAberta() const { return FTransacao != nullptr; }

private:
    quarv::db::Connection& conexao() const;
    quarv::db::Connection* m_conexao;
    std::unique_ptr<quarv::db::Transaction> FTransacao;
};
