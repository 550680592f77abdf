#pragma once
// Bulk inserts into one table: one prepared INSERT run for every row, committed
// every `lote` rows (the statement is prepared again in the next transaction).
// concluir() commits the rest; destroying an unfinished insertion rolls back
// the rows since the last commit.

#include "platform/db/value.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace quarv::db {
class Connection;
class Transaction;
class Statement;
}

namespace quarv::demodb {

class Insercao {
public:
    Insercao(db::Connection& banco, const QString& tabela, const QStringList& colunas, int lote = 50000);
    ~Insercao();
    Insercao(const Insercao&) = delete;
    Insercao& operator=(const Insercao&) = delete;

    // One row: one value per column, in the order given.
    void inserir(const db::Params& valores);
    void concluir();
    std::int64_t linhas() const { return m_linhas; }

private:
    void abrir();

    db::Connection& m_banco;
    QString m_sql;
    int m_colunas;
    int m_lote;
    int m_noLote = 0;
    std::int64_t m_linhas = 0;
    std::unique_ptr<db::Transaction> m_transacao;
    std::unique_ptr<db::Statement> m_comando;
};

}  // namespace quarv::demodb
