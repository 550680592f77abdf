// What the realisable-credit file of the 2018 balance run reads: diary rows of
// a short-term credit account (113…, financial) tied to its extra-budgetary
// line through a revenue budget line: the opening balance (kinds 0 and 2), an
// entry and a receipt (kind 4), a cancellation and a take-over (kind 5) under
// a second fund source, each with its counterpart. The bank and cash file
// reads the treasury's accounts.
// Exercise 2018 only.

#include "db/contexto.h"
#include "db/etapas.h"

#include "platform/db/connection.h"

#include <QDate>

namespace quarv::demodb {

namespace {

struct Credito {
    int ie;
    int mes;
    std::int64_t debito;   // cents
    std::int64_t credito;  // cents
    const char* fongrupo;
    const char* foncodigo;
    const char* vingrupo;
};

const Credito kCreditos[] = {
    {0, 1, 250000, 0, "1", "00", "100"},      {2, 1, 40000, 0, "1", "00", "100"},
    {4, 3, 120000, 0, "1", "00", "100"},      {4, 8, 0, 90000, "1", "00", "100"},
    {5, 10, 15000, 30000, "2", "01", "200"},
};

}  // namespace

void gerar2018BalAfdAfr(Contexto& ctx)
{
    if (ctx.ano() != 2018)
        return;
    db::Connection& c = ctx.banco();
    // The first revenue line tied to an extra-budgetary line of a 113 account.
    const auto linha = c.query(QStringLiteral(
        "SELECT FIRST 1 G.FICHA, G.EMPRESA, X.BALCO_TCE FROM RECDIS G INNER JOIN EXTRA X ON X.EMPRESA = G.EMPRESA "
        "AND X.EXTRA = G.FICHA_EXTRA WHERE X.BALCO_TCE LIKE '113%' ORDER BY G.FICHA"));
    if (linha.physicalRowCount() == 0)
        return;
    const auto& l = linha.physicalRow(0);
    const db::Value ficha = l.at(0), empresa = l.at(1), balco = l.at(2);
    c.execute(QStringLiteral("UPDATE OR INSERT INTO CONPLA_TCE (BALCO, TITCO, IDENTIFICADOR_SUP_FINAN) "
                             "VALUES (?, ?, 'F') MATCHING (BALCO)"),
              {balco, db::val(QStringLiteral("Adiantamentos Concedidos a Pessoal e a Terceiros"))});
    c.execute(QStringLiteral("UPDATE OR INSERT INTO CONPLA_TCE (BALCO, TITCO, IDENTIFICADOR_SUP_FINAN) "
                             "VALUES ('237110200', ?, 'P') MATCHING (BALCO)"),
              {db::val(QStringLiteral("Superávits ou Déficits de Exercícios Anteriores"))});
    for (const Credito& r : kCreditos) {
        c.execute(QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, FONGRUPO, FONCODIGO, "
                                 "VINGRUPO, FICHA_REC, SEQ_SAGRES) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                 "(SELECT COALESCE(MAX(Z.SEQ_SAGRES), 0) + 1 FROM CONDIA_TCE Z WHERE Z.UG = ?))"),
                  {empresa, balco, db::val(r.ie), db::val(QDate(ctx.ano(), r.mes, r.mes == 1 ? 1 : 15)),
                   db::val(db::Decimal(r.debito, 2)), db::val(db::Decimal(r.credito, 2)),
                   db::val(QString::fromLatin1(r.fongrupo)), db::val(QString::fromLatin1(r.foncodigo)),
                   db::val(QString::fromLatin1(r.vingrupo)), ficha, empresa});
        // Its counterpart in the same entry: the opening balances against the
        // results of earlier exercises, the others on the bank account.
        c.execute(QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, SEQ_SAGRES) VALUES "
                                 "(?, ?, ?, ?, ?, ?, (SELECT MAX(Z.SEQ_SAGRES) FROM CONDIA_TCE Z WHERE Z.UG = ?))"),
                  {empresa, db::val(QString::fromLatin1(r.ie <= 2 ? "237110200" : "111110601")), db::val(r.ie),
                   db::val(QDate(ctx.ano(), r.mes, r.mes == 1 ? 1 : 15)), db::val(db::Decimal(r.credito, 2)),
                   db::val(db::Decimal(r.debito, 2)), empresa});
    }
}

}  // namespace quarv::demodb
