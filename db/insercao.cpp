/*
 * Rows travel through a transaction and a prepared statement that exist only while a batch is
 * open. The first row of a batch creates both, and the row that fills it, or concluir(), commits
 * and drops them. A null m_transacao is therefore the sign that nothing is pending.
 */
#include "db/insercao.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

namespace quarv::demodb {

Insercao::Insercao(db::Connection& banco, const QString& tabela, const QStringList& colunas, int lote)
    : m_banco(banco), m_colunas(int(colunas.size())), m_lote(lote > 0 ? lote : 50000)
{
    QStringList marcas;
    for (int i = 0; i < m_colunas; ++i)
        marcas << QStringLiteral("?");
    m_sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

Insercao::~Insercao()
{
    // The statement was prepared from the transaction, so it has to go first.
    m_comando.reset();
    m_transacao.reset();  // rolls back what was not committed
}

void Insercao::abrir()
{
    m_transacao = std::make_unique<db::Transaction>(m_banco);
    m_comando = std::make_unique<db::Statement>(m_transacao->prepare(m_sql));
    m_noLote = 0;
}

void Insercao::inserir(const db::Params& valores)
{
    // Checked before abrir(), so a row of the wrong size never opens a transaction.
    if (int(valores.size()) != m_colunas)
        throw db::DbError(db::DbError::Kind::Usage,
                          QStringLiteral("%1 valores para %2 colunas em: %3").arg(valores.size()).arg(m_colunas).arg(m_sql));
    if (!m_transacao)
        abrir();
    m_comando->execute(valores);
    ++m_linhas;
    // With a lote of 2, rows 1 and 2 share a transaction and row 3 opens the next.
    if (++m_noLote >= m_lote) {
        m_comando.reset();
        m_transacao->commit();
        m_transacao.reset();
    }
}

void Insercao::concluir()
{
    if (!m_transacao)
        return;
    m_comando.reset();
    m_transacao->commit();
    m_transacao.reset();
}

}  // namespace quarv::demodb
