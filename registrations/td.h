#pragma once
// The registration windows' transaction: one per user action. A save or a
// delete begins it on the main connection, commits it when everything was
// written and otherwise leaves it to the destructor, which rolls it back.
// No transaction stays open between two actions of the user.
//
//   TD td(DM->Conexao);
//   ds.applyUpdatesIn(td.transacao());
//   td.commit();

#include <memory>

namespace quarv::db {
class Connection;
class Transaction;
}  // namespace quarv::db

class TD {
public:
    // Begins the transaction. Throws quarv::AppError when another one of
    // these is still open (two actions never share one).
    explicit TD(quarv::db::Connection& conexao);
    ~TD();  // rolls back unless committed; never throws
    TD(const TD&) = delete;
    TD& operator=(const TD&) = delete;

    quarv::db::Transaction& transacao();
    void commit();
    void rollback();

    // Whether a registration transaction is open now.
    static bool aberta();

private:
    std::unique_ptr<quarv::db::Transaction> m_tr;
};
