// What the 2018 balance run reads beyond the diary of the year: the control
// accounts 711 and 712 against their execution accounts 811 and 812 (with a
// negative control balance on a second entity, the error entity, reported by
// the control-account file), and the liability 237110100 with its
// opening row and the 631710000 movement deducted from it in the balance
// sheet; the balance sheet completes the opening rows of the other three
// accounts itself; the other entities' opening results of earlier exercises.
// Exercise 2018 only.

#include "db/catalogos.h"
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

    // Control accounts: an opening balance, an entry and a write-off, each
    // against its execution account (class 8) in the same entry.
    contaPlano(c, "811100000", "Execução de Garantias e Contragarantias Concedidas", "F");
    contaPlano(c, "812100000", "Execução de Direitos e Obrigações Contratuais", "F");
    lancamento(c, principal, "711100000", 0, QDate(ano, 1, 1), 1500000, 0);
    lancamento(c, principal, "811100000", 0, QDate(ano, 1, 1), 0, 1500000, true);
    lancamento(c, principal, "711100000", 5, QDate(ano, 4, 15), 250000, 0);
    lancamento(c, principal, "811100000", 5, QDate(ano, 4, 15), 0, 250000, true);
    lancamento(c, principal, "711100000", 31, QDate(ano, 12, 31), 0, 100000);
    lancamento(c, principal, "811100000", 31, QDate(ano, 12, 31), 100000, 0, true);
    lancamento(c, principal, "712100000", 5, QDate(ano, 5, 20), 80000, 0);
    lancamento(c, principal, "812100000", 5, QDate(ano, 5, 20), 0, 80000, true);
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

    // The other entities (but the error one) open the year with the results
    // of earlier exercises their bank account holds, so that no equity
    // account ends the year below zero: as much as the year's deficit and a
    // margin.
    for (int i = 0; i < entidades.physicalRowCount(); ++i) {
        const int ug = db::valueToText(entidades.physicalRow(i).at(0)).toInt();
        if (ug == principal || ug == outra)
            continue;
        const auto pl = c.query(
            QStringLiteral("SELECT COALESCE(SUM(IIF(BALCO STARTING WITH '23', CREDI - DEBIT, 0)), 0), "
                           "COALESCE(SUM(IIF(BALCO = '631710000', ABS(CREDI - DEBIT), 0)), 0) FROM CONDIA_TCE "
                           "WHERE UG = ?"),
            {db::val(ug)});
        const std::int64_t patrimonio = std::get<db::Decimal>(db::Value(pl.physicalRow(0).at(0))).rescaled(2).units();
        const std::int64_t deduzido = std::get<db::Decimal>(db::Value(pl.physicalRow(0).at(1))).rescaled(2).units();
        if (patrimonio - deduzido >= 0)
            continue;
        const std::int64_t abertura = deduzido - patrimonio + 1000000;
        lancamento(c, ug, conta::Banco, 0, QDate(ano, 1, 1), abertura, 0);
        lancamento(c, ug, "237110200", 0, QDate(ano, 1, 1), 0, abertura, true);
    }

    // The year's result account with its opening row, and the deduction.
    lancamento(c, principal, "237110100", 0, QDate(ano, 1, 1), 0, 4000000);
    lancamento(c, principal, "237110200", 0, QDate(ano, 1, 1), 4000000, 0, true);
    lancamento(c, principal, "531710000", 5, QDate(ano, 12, 31), 120000, 0);
    lancamento(c, principal, "631710000", 5, QDate(ano, 12, 31), 0, 120000, true);
}

}  // namespace quarv::demodb
