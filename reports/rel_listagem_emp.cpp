/*
 * Lists commitments with the liquidated and the still unliquidated part of each, and closes with a
 * certification text. One query does the selection and the partial sums; the loop in montarDados
 * only combines them into the two amounts. The base class lays out colunas() against the names
 * given to setColumns and prints linhasFinais() after the totals.
 */
#include "reports/rel_listagem_emp.h"

using namespace quarv;

// The widths are relative: they add up to 118 and are scaled to the page, so an amount column of
// 14 gets 14/118 of the width.
std::vector<ColunaRelatorio> TdmRel_Listagem_Emp_GO::colunas() const
{
    return {{QStringLiteral("FICHA"), QStringLiteral("CODIGO"), 7, Qt::AlignLeft, QStringLiteral("0000")},
            {QStringLiteral("DOT. ORCAMENTARIA "), QStringLiteral("DOTORCAMENTARIO"), 28, Qt::AlignLeft, {}, true},
            {QStringLiteral("EMP. "), QStringLiteral("NUMEROEMPENHO"), 9, Qt::AlignRight, QStringLiteral("0000000")},
            {QStringLiteral("FONTE"), QStringLiteral("FONTE"), 7, Qt::AlignCenter},
            {QStringLiteral("DATA"), QStringLiteral("DATAEMPENHO"), 11, Qt::AlignCenter, QStringLiteral("dd/MM/yyyy")},
            {QStringLiteral("FORNECEDOR"), QStringLiteral("FORNECEDOR"), 28, Qt::AlignLeft, {}, true},
            ColunaRelatorio::valor(QStringLiteral("PROCESSADAS"), QStringLiteral("PROCESSADA"), 14),
            ColunaRelatorio::valor(QStringLiteral("N.PROCESSADAS"), QStringLiteral("NPROCESSADA"), 14)};
}

// Printed in this order, one line each, between the totals and the signatures.
QStringList TdmRel_Listagem_Emp_GO::linhasFinais() const
{
    return {QStringLiteral("CERTIFICAMOS PARA OS DEVIDOS FINS QUE OS EMPENHOS SUPRA DESCRITOS, FORAM DEVIDAMENTE EMITIDOS"),
            QStringLiteral("E OS COMPROVANTES ENCONTRAM-SE ARQUIVADOS SOB A GUARDA DESTE CONTROLE INTERNO. ")};
}

void TdmRel_Listagem_Emp_GO::montarDados()
{
    const db::Value ini = db::val(dataIni()), fim = db::val(dataFim());
    // The first three pairs of dates belong to the subqueries in the SELECT list, the fourth to
    // the commitment's own date, and the entity comes last. The LEFT JOIN keeps a commitment whose
    // creditor is not found.
    db::DataSet ds = consultar(
        QStringLiteral(
            "SELECT B.PKEMP, C.FICHA AS CODIGO, B.NEMPG AS NUMEROEMPENHO, B.DATAE AS DATAEMPENHO, "
            "D.NOME AS FORNECEDOR, "
            "SUBSTRING(COALESCE(C.CFPRO, '') FROM 1 FOR 16) || '.' || SUBSTRING(COALESCE(C.CATEC, '') FROM 1 FOR 9) "
            "AS DOTORCAMENTARIO, COALESCE(C.FONGRUPO, '') || COALESCE(C.FONCODIGO, '') AS FONTE, B.VADEM, "
            "(SELECT SUM(L.VADEM) FROM VIEWLIQ L WHERE L.PKEMP = B.PKEMP AND L.DATAE BETWEEN ? AND ?) AS LIQ, "
            "(SELECT SUM(L.VADEM) FROM VIEWLIQ L JOIN DESPES Y ON Y.PKEMP = L.PKEMP "
            " WHERE Y.PKEMPA = B.PKEMP AND Y.VADEM < 0 AND Y.TPEM = 'DA' AND L.DATAE BETWEEN ? AND ?) AS LIQANULA, "
            "(SELECT SUM(Y.VADEM) FROM DESPES Y WHERE Y.PKEMPA = B.PKEMP AND Y.REFORCO = 'S' "
            " AND Y.DATAE BETWEEN ? AND ?) AS REFORCOS "
            "FROM DESPES B JOIN DESDIS C ON C.FICHA = B.FICHA LEFT JOIN DESFOR D ON D.CODIF = B.CODIF "
            "WHERE C.EXTRA = 'N' AND B.DATAE BETWEEN ? AND ? AND C.EMPRESA = ? AND ROUND(B.VADEM, 2) > 0 "
            "AND B.REFORCO IS NULL ORDER BY C.FICHA, B.NEMPG, B.PKEMP"),
        {ini, fim, ini, fim, ini, fim, ini, fim, db::val(empresa())});
    auto& l = linhasEdicao();
    l.setColumns({QStringLiteral("PKEMP"), QStringLiteral("CODIGO"), QStringLiteral("NUMEROEMPENHO"),
                  QStringLiteral("DATAEMPENHO"), QStringLiteral("FORNECEDOR"), QStringLiteral("DOTORCAMENTARIO"),
                  QStringLiteral("FONTE"), QStringLiteral("PROCESSADA"), QStringLiteral("NPROCESSADA")});
    for (ds.first(); !ds.eof(); ds.next()) {
        // A subquery SUM without rows gives NULL, which is why the amounts are read through valor,
        // with its default of zero. With VADEM 1000, REFORCOS 200, LIQ 700 and LIQANULA -100, the
        // processed amount is 600 and the unprocessed 1200 - 600 = 600.
        const db::Decimal liquidado = valor(ds, "LIQ") + valor(ds, "LIQANULA");
        const db::Decimal empenhado = valor(ds, "VADEM") + valor(ds, "REFORCOS");
        l.addRow({ds["PKEMP"].value(), ds["CODIGO"].value(), ds["NUMEROEMPENHO"].value(), ds["DATAEMPENHO"].value(),
                  ds["FORNECEDOR"].value(), ds["DOTORCAMENTARIO"].value(), ds["FONTE"].value(), db::val(liquidado),
                  db::val(empenhado - liquidado)});
    }
}
