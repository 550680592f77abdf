/*
 * Tells whether typed codes exist by running a small SELECT on the global data module's connection
 * and checking for a returned row. DM must exist before a query is run.
 */
#include "registrations/verificacoes.h"

#include "app/tdm.h"
#include "platform/db/connection.h"

namespace {

// Blanks around the number are accepted: " 12 " gives 12. An empty text, "12a" or a number beyond
// 64 bits gives false, and the callers then answer false without a query.
bool inteiro(const QString& t, std::int64_t& n)
{
    bool ok = false;
    n = t.trimmed().toLongLong(&ok);
    return ok;
}

bool existe(const QString& sql, const quarv::db::Params& p) { return DM->Conexao.query(sql, p).physicalRowCount() > 0; }

}  // namespace

namespace verificacoes {

bool entidadeExiste(const QString& empresa)
{
    std::int64_t n = 0;
    return inteiro(empresa, n) &&
           existe(QStringLiteral("SELECT 1 FROM TABEMPRESA WHERE EMPRESA = ?"), {quarv::db::val(n)});
}

bool unidadeExiste(const QString& poder, const QString& orgao, const QString& unidade)
{
    // One matching row is enough. PODER 99 gives false even if such a row exists.
    return existe(QStringLiteral("SELECT FIRST 1 1 FROM TABUNIDADE WHERE PODER <> '99' AND PODER = ? AND ORGAO = ? "
                                 "AND UNIDADE = ?"),
                  {quarv::db::val(poder), quarv::db::val(orgao), quarv::db::val(unidade)});
}

bool credorExiste(const QString& codif)
{
    std::int64_t n = 0;
    return inteiro(codif, n) && existe(QStringLiteral("SELECT 1 FROM DESFOR WHERE CODIF = ?"), {quarv::db::val(n)});
}

bool dividaExiste(const QString& coddic)
{
    std::int64_t n = 0;
    return inteiro(coddic, n) && existe(QStringLiteral("SELECT 1 FROM QUARV_DIC WHERE CODDIC = ?"), {quarv::db::val(n)});
}

}  // namespace verificacoes
