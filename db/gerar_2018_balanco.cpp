// What the 2018 balance run reads beyond the diary of the year: the control
// accounts 711 and 712 (with a negative control balance on a second entity,
// reported by the control-account file), and the liability 237110100 with its
// opening row and the 631710000 movement deducted from it in the balance
// sheet; the balance sheet completes the opening rows of the other three
// accounts itself. Exercise 2018 only.

#include "db/contexto.h"
#include "db/etapas.h"

#include "platform/db/connection.h"

#include <QDate>

namespace quarv::demodb {

namespace {

void contaPlano(db::Connection& c, const char* balco, const char* titulo, const char* indicador)
{
    c.execute(QStringLiteral("UPDATE OR INSERT INTO CONPLA_TCE (BALCO, TITCO, IDENTIFICADOR_SUP_FINAN) "
                             "VALUES (?, ?, ?) MATCHING (BALCO)"),
              {db::val(QString::fromLatin1(balco)), db::val(QString::fromUtf8(titulo)),
               db::val(QString::fromLatin1(indicador))});
}

// Numbered in the court's sequence after the entity's last entry; a
// counterpart takes the number of the line before it (one entry).
void lancamento(db::Connection& c, int ug, const char* balco, int ie, const QDate& data, std::int64_t debitoCentavos,
                std::int64_t creditoCentavos, bool contrapartida = false)
{
    c.execute(QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, IE, DATAE, DEBIT, CREDI, SEQ_SAGRES) "
                             "VALUES (?, ?, ?, ?, ?, ?, (SELECT COALESCE(MAX(Z.SEQ_SAGRES), 0) + %1 "
                             "FROM CONDIA_TCE Z WHERE Z.UG = ?))")
                  .arg(contrapartida ? 0 : 1),
              {db::val(ug), db::val(QString::fromLatin1(balco)), db::val(ie), db::val(data),
               db::val(db::Decimal(debitoCentavos, 2)), db::val(db::Decimal(creditoCentavos, 2)), db::val(ug)});
}

}  // namespace

void gerar2018Balanco(Contexto& ctx)
{
    if (ctx.ano() != 2018)
        return;
    db::Connection& c = ctx.banco();
    // The entity of a single-entity run (the first with an organ code, a type
    // and a budget) and another one.
    auto entidades = c.query(QStringLiteral(
        "SELECT E.EMPRESA FROM TABEMPRESA E WHERE E.CODAUDESP IS NOT NULL AND E.TIPO IS NOT NULL AND EXISTS "
        "(SELECT 1 FROM DESDIS D WHERE D.EMPRESA = E.EMPRESA AND D.EXTRA = 'N') "
        // the other one the health fund, the entity of the validation cases
        "ORDER BY CASE E.EMPRESA WHEN 1 THEN 0 WHEN 3 THEN 1 ELSE 2 END, E.EMPRESA"));
    if (entidades.physicalRowCount() < 2)
        return;
    const int principal = db::valueToText(entidades.physicalRow(0).at(0)).toInt();
    const int outra = db::valueToText(entidades.physicalRow(1).at(0)).toInt();
    const int ano = ctx.ano();

    contaPlano(c, "711100000", "Contratos de Garantias e Contragarantias Concedidas", "F");
    contaPlano(c, "712100000", "Direitos e Obrigações Contratuais", "F");
    contaPlano(c, "237110100", "Superávits ou Déficits do Exercício", "P");
    contaPlano(c, "631710000", "Restos a Pagar Não Processados Inscritos no Exercício", "F");

    // Control accounts: an opening balance, an entry and a write-off.
    lancamento(c, principal, "711100000", 0, QDate(ano, 1, 1), 1500000, 0);
    lancamento(c, principal, "711100000", 5, QDate(ano, 4, 15), 250000, 0);
    lancamento(c, principal, "711100000", 31, QDate(ano, 12, 31), 0, 100000);
    lancamento(c, principal, "712100000", 5, QDate(ano, 5, 20), 80000, 0);
    // More credits than debits in the year: a negative control balance.
    lancamento(c, outra, "712100000", 5, QDate(ano, 7, 1), 0, 30000);
    // The other entity's bank account overdrawn at the year's end by 500,00
    // (the balance sheet's negative-balance case, "B.BLP.00001").
    const auto caixa = c.query(QStringLiteral("SELECT COALESCE(SUM(DEBIT - CREDI), 0) FROM CONDIA_TCE WHERE UG = ? AND "
                                              "BALCO STARTING WITH '111'"),
                               {db::val(outra)});
    const db::Decimal saldo = std::get<db::Decimal>(db::Value(caixa.physicalRow(0).at(0)));
    lancamento(c, outra, "111110601", 5, QDate(ano, 12, 30), 0, saldo.rescaled(2).units() + 50000);

    // Every posting of the principal entity below has its counterpart, so
    // that its balance sheet balances: the opening rows against the results
    // of earlier exercises, the credit granted from the bank account.
    contaPlano(c, "237110200", "Superávits ou Déficits de Exercícios Anteriores", "P");
    contaPlano(c, "531710000", "Restos a Pagar Não Processados - Inscrição no Exercício", "F");

    // A long-term credit (permanent): its opening balance and an entry.
    contaPlano(c, "121110401", "Créditos a Longo Prazo", "P");
    lancamento(c, principal, "121110401", 0, QDate(ano, 1, 1), 900000, 0);
    lancamento(c, principal, "237110200", 0, QDate(ano, 1, 1), 0, 900000, true);
    lancamento(c, principal, "121110401", 5, QDate(ano, 9, 10), 150000, 0);
    lancamento(c, principal, "111110601", 5, QDate(ano, 9, 10), 0, 150000, true);

    // The year's result account with its opening row, and the deduction.
    lancamento(c, principal, "237110100", 0, QDate(ano, 1, 1), 0, 4000000);
    lancamento(c, principal, "237110200", 0, QDate(ano, 1, 1), 4000000, 0, true);
    lancamento(c, principal, "531710000", 5, QDate(ano, 12, 31), 120000, 0);
    lancamento(c, principal, "631710000", 5, QDate(ano, 12, 31), 0, 120000, true);
}

}  // namespace quarv::demodb
