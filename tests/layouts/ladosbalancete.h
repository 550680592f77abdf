#pragma once
// The two sides of the financial balance sheet (report 08) of one entity and
// month, worked out from the tables as the report defines its lines: on the
// left the budget revenue (codes beginning 1, 2, 7, 8 and the deductions, 9),
// the commitments as payables' counterpart, the postings of the deposit and
// realizable accounts (court plan beginning 2 or 1, revenue code with its
// title), the transfers received (3237, positive postings and negative
// payment shares) and the opening cash; on the right the commitments by
// function (functions with a positive amount), the payments of the budget
// and of the carried-over commitments (3211), the deposit and realizable
// accounts' payments (each listed allocation with its account's total), the
// transfers paid (positive payments and the negative postings of the
// account's allocations, reversed) and the cash carried to the next month.
// Each side: the month ("PERÍODO") and up to its end ("ACUMULADO").

#include "platform/db/connection.h"

#include <QDate>

namespace quarv::test {

struct LadosBalancete {
    db::Decimal esquerdaMes, esquerdaTotal, direitaMes, direitaTotal;
};

namespace detalhe_balancete {

// Rows (DATA, VALOR) of one side, before the balances; the entity is
// parameter `?` as many times as it appears.
inline const char* const kEsquerda =
    // Budget revenue.
    "SELECT E.DTLAN AS DATA, E.VAREC AS VALOR FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA "
    "WHERE R.EMPRESA = :E AND COALESCE(R.EXTRA, 'N') = 'N' AND R.CODRE IS NOT NULL "
    "AND SUBSTRING(R.CODRE FROM 1 FOR 1) IN ('1', '2', '7', '8', '9') "
    // The payables' counterpart: every budget commitment.
    "UNION ALL SELECT B.DATAE, B.VADEM FROM DESPES B JOIN DESDIS D ON D.FICHA = B.FICHA "
    "WHERE D.EMPRESA = :E AND D.EXTRA = 'N' "
    // Deposits and realizable: revenue allocations with a title, on accounts
    // whose court plan begins 2 or 1.
    "UNION ALL SELECT E.DTLAN, E.VAREC FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA "
    "JOIN EXTRA X ON X.EXTRA = R.FICHA_EXTRA AND X.EMPRESA = R.EMPRESA "
    "WHERE R.EMPRESA = :E AND R.EXTRA = 'S' AND NOT (COALESCE(R.BALCO, '') STARTING WITH '3237') "
    "AND EXISTS (SELECT 1 FROM RECTAB T WHERE T.CODRE = R.CODRE) "
    "AND SUBSTRING(X.BALCO_TCE FROM 1 FOR 1) IN ('1', '2') "
    // Transfers received: positive postings of the 3237 revenue allocations,
    // negative payment shares of the 3237 expense allocations reversed.
    "UNION ALL SELECT E.DTLAN, E.VAREC FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA "
    "JOIN EXTRA X ON X.EXTRA = R.FICHA_EXTRA AND X.EMPRESA = R.EMPRESA "
    "WHERE R.EMPRESA = :E AND R.EXTRA = 'S' AND R.BALCO STARTING WITH '3237' AND ROUND(E.VAREC, 2) > 0 "
    "UNION ALL SELECT P.DTLAN, -P.VALOR FROM RATEIO_PAGAMENTO P JOIN DESPES B ON B.PKEMP = P.PKEMP "
    "JOIN DESDIS D ON D.FICHA = B.FICHA JOIN EXTRA X ON X.EXTRA = D.FICHA_EXTRA AND X.EMPRESA = D.EMPRESA "
    "WHERE D.EMPRESA = :E AND D.EXTRA = 'S' AND D.BALCO STARTING WITH '3237' AND P.VALOR < 0";

inline const char* const kDireita =
    // Payments of the budget and of the carried-over commitments.
    "SELECT V.DTPAG AS DATA, V.VAPAG AS VALOR FROM VIEWVAPAG V JOIN DESDIS D ON D.FICHA = V.FICHA "
    "WHERE D.EMPRESA = :E AND (D.EXTRA = 'N' OR (D.EXTRA = 'S' AND D.BALCO STARTING WITH '3211')) "
    // Deposits and realizable: each listed expense allocation (with its unit,
    // on an account whose court plan begins 2 or 1) with its account's payments.
    "UNION ALL SELECT V.DTPAG, V.VAPAG FROM DESDIS D "
    "JOIN EXTRA X ON X.EXTRA = D.FICHA_EXTRA AND X.EMPRESA = D.EMPRESA "
    "JOIN DESDIS D2 ON D2.EMPRESA = D.EMPRESA AND D2.FICHA_EXTRA = D.FICHA_EXTRA AND D2.EXTRA = 'S' "
    " AND NOT (COALESCE(D2.BALCO, '') STARTING WITH '3211') AND NOT (COALESCE(D2.BALCO, '') STARTING WITH '3237') "
    "JOIN VIEWVAPAG V ON V.FICHA = D2.FICHA "
    "WHERE D.EMPRESA = :E AND D.EXTRA = 'S' AND NOT (COALESCE(D.BALCO, '') STARTING WITH '3211') "
    "AND NOT (COALESCE(D.BALCO, '') STARTING WITH '3237') "
    "AND EXISTS (SELECT 1 FROM TABUNIDADE U WHERE U.CODLO = D.CODLO) "
    "AND SUBSTRING(X.BALCO_TCE FROM 1 FOR 1) IN ('1', '2') "
    // Transfers paid: the positive payments on the 3237 allocations of a listed
    // account, and the negative postings of its 3237 revenue allocations reversed.
    "UNION ALL SELECT V.DTPAG, V.VAPAG FROM VIEWVAPAG V JOIN DESDIS D ON D.FICHA = V.FICHA "
    "WHERE D.EMPRESA = :E AND D.EXTRA = 'S' AND D.BALCO STARTING WITH '3237' AND ROUND(V.VAPAG, 2) > 0 "
    "AND (EXISTS (SELECT 1 FROM DESDIS D3 WHERE D3.EMPRESA = D.EMPRESA AND D3.FICHA_EXTRA = D.FICHA_EXTRA "
    "  AND D3.EXTRA = 'S' AND D3.BALCO STARTING WITH '3237' AND EXISTS (SELECT 1 FROM TABUNIDADE U WHERE "
    "  U.CODLO = D3.CODLO)) "
    " OR EXISTS (SELECT 1 FROM RECDIS R3 WHERE R3.EMPRESA = D.EMPRESA AND R3.FICHA_EXTRA = D.FICHA_EXTRA "
    "  AND R3.EXTRA = 'S' AND R3.BALCO STARTING WITH '3237')) "
    "AND EXISTS (SELECT 1 FROM EXTRA X WHERE X.EXTRA = D.FICHA_EXTRA AND X.EMPRESA = D.EMPRESA) "
    "UNION ALL SELECT E.DTLAN, -E.VAREC FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA "
    "JOIN EXTRA X ON X.EXTRA = R.FICHA_EXTRA AND X.EMPRESA = R.EMPRESA "
    "WHERE R.EMPRESA = :E AND R.EXTRA = 'S' AND R.BALCO STARTING WITH '3237' AND E.VAREC < 0";

// The commitments by function: only the functions with a positive amount
// before the month or up to its end are lines.
inline const char* const kFuncoes =
    "SELECT SUM(A), SUM(Z) FROM (SELECT T.FUNCAO, SUM(IIF(B.DATAE < :I, B.VADEM, 0)) AS A, "
    "SUM(IIF(B.DATAE <= :F, B.VADEM, 0)) AS Z FROM TABFUNCAO T JOIN DESDIS D ON D.FUNCAO = T.FUNCAO "
    "JOIN DESPES B ON B.FICHA = D.FICHA WHERE D.EMPRESA = :E AND D.EXTRA = 'N' GROUP BY T.FUNCAO) "
    "WHERE A > 0 OR Z > 0";

// The cash: for every plan account of cash or banks (311 and 312, ending 00
// but not 000) its details by the account's first four characters: their
// opening balances, and their movements before the month (up to its first
// day in January) and up to its end.
#define CONTAS_CAIXA                                                                                                  \
    "(C.BALCO STARTING WITH '311' OR C.BALCO STARTING WITH '312') AND C.BALCO LIKE '%00' AND C.BALCO NOT LIKE '%000'"
#define MOVIMENTOS_CAIXA                                                                                              \
    "FROM CONPLA C JOIN DESCON_DETALHE T ON T.BALCO_KWEN STARTING WITH SUBSTRING(C.BALCO FROM 1 FOR 4) "              \
    "JOIN DESCON K ON K.CONTA = T.CONTA JOIN ORDCAI O ON O.CONTA = T.CONTA AND O.CONTAD = T.CONTAD "                   \
    "WHERE K.EMPRESA = :E AND " CONTAS_CAIXA
inline const char* const kCaixa =
    "SELECT (SELECT SUM(T.SALDOINICIAL) FROM CONPLA C JOIN DESCON_DETALHE T ON T.BALCO_KWEN STARTING WITH "
    "  SUBSTRING(C.BALCO FROM 1 FOR 4) JOIN DESCON K ON K.CONTA = T.CONTA WHERE K.EMPRESA = :E AND " CONTAS_CAIXA "), "
    " (SELECT SUM(O.CREDI - O.DEBIT) " MOVIMENTOS_CAIXA " AND (O.DTLAN < :I OR (:JANEIRO = 1 AND O.DTLAN = :I))), "
    " (SELECT SUM(O.CREDI - O.DEBIT) " MOVIMENTOS_CAIXA " AND O.DTLAN <= :F) "
    "FROM RDB$DATABASE";
#undef MOVIMENTOS_CAIXA
#undef CONTAS_CAIXA

// Positional parameters for a text with named ones (:E, :I, :F, :JANEIRO).
inline std::pair<QString, db::Params> comParametros(const QString& sql, int empresa, const QDate& ini, const QDate& fim)
{
    QString texto;
    db::Params p;
    for (int i = 0; i < sql.size(); ++i) {
        if (sql[i] != u':') {
            texto += sql[i];
            continue;
        }
        int j = i + 1;
        while (j < sql.size() && sql[j].isLetter())
            ++j;
        const QStringView nome = QStringView(sql).mid(i + 1, j - i - 1);
        if (nome == u"E")
            p.push_back(db::val(empresa));
        else if (nome == u"I")
            p.push_back(db::val(ini));
        else if (nome == u"F")
            p.push_back(db::val(fim));
        else
            p.push_back(db::val(ini.month() == 1 ? 1 : 0));
        texto += u'?';
        i = j - 1;
    }
    return {texto, p};
}

inline db::Decimal decimal(const db::Value& v)
{
    return db::isNull(v) ? db::Decimal(0, 2) : std::get<db::Decimal>(v).rescaled(2);
}

}  // namespace detalhe_balancete

inline LadosBalancete ladosBalancete(db::Connection& banco, int empresa, const QDate& ini, const QDate& fim)
{
    using namespace detalhe_balancete;
    const auto linha = [&](const QString& sql) {
        const auto [texto, p] = comParametros(sql, empresa, ini, fim);
        const db::DataSet ds = banco.query(texto, p);
        return ds.physicalRow(0);
    };
    const auto lado = [&](const char* linhas) {
        return linha(QStringLiteral("SELECT SUM(IIF(L.DATA < :I, L.VALOR, 0)), SUM(IIF(L.DATA <= :F, L.VALOR, 0)) "
                                    "FROM (") +
                     QString::fromLatin1(linhas) + QStringLiteral(") L"));
    };
    const auto esq = lado(kEsquerda);
    const auto dir = lado(kDireita);
    const auto fun = linha(QString::fromLatin1(kFuncoes));
    const auto caixa = linha(QString::fromLatin1(kCaixa));
    const db::Decimal esqAntes = decimal(esq[0]), esqFim = decimal(esq[1]);
    const db::Decimal dirAntes = decimal(dir[0]) + decimal(fun[0]), dirFim = decimal(dir[1]) + decimal(fun[1]);
    const db::Decimal inicial = decimal(caixa[0]), abertura = decimal(caixa[1]), fechamento = decimal(caixa[2]);
    return {esqFim - esqAntes + abertura, esqFim + inicial, dirFim - dirAntes + fechamento, dirFim + fechamento};
}

}  // namespace quarv::test
