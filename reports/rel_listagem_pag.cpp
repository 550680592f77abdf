/*
 * Lists payments with the dotation and the creditor of the commitment they settle. The database
 * does the filtering, grouping and ordering, and montarDados copies the result row by row into the
 * row source that the base class prints through colunas().
 */
#include "reports/rel_listagem_pag.h"

using namespace quarv;

std::vector<ColunaRelatorio> TdmRel_Listagem_Pag_GO::colunas() const
{
    const QString data = QStringLiteral("dd/MM/yyyy");
    return {{QStringLiteral("CÓDIGO"), QStringLiteral("CODIGO"), 9, Qt::AlignLeft, QStringLiteral("0000")},
            {QStringLiteral("DOT. ORCAMENTARIA "), QStringLiteral("DOTORCAMENTARIO"), 30, Qt::AlignLeft, {}, true},
            {QStringLiteral("EMP. "), QStringLiteral("NUMEROEMPENHO"), 8, Qt::AlignRight},
            {QStringLiteral("FORNECEDOR"), QStringLiteral("FORNECEDOR"), 34, Qt::AlignLeft, {}, true},
            {QStringLiteral("DT. PAGTO"), QStringLiteral("DATAPAGAMENTO"), 11, Qt::AlignCenter, data},
            {QStringLiteral("DT. EMP."), QStringLiteral("DATAEMPENHO"), 11, Qt::AlignCenter, data},
            ColunaRelatorio::valor(QStringLiteral("VALOR"), QStringLiteral("VALORPAGO"), 15)};
}

void TdmRel_Listagem_Pag_GO::montarDados()
{
    // Payments alike in the six grouped columns become one row: 100 and 50 paid on the same day
    // for the same commitment print as 150. The dotation prefers the values stored on the
    // commitment (CFPRO_ANT, CATEC_ANT) and falls back on the allocation's. The parentheses around
    // the OR keep the date and entity filters in force for both kinds of allocation.
    db::DataSet ds = consultar(
        QStringLiteral(
            "SELECT C.FICHA AS CODIGO, "
            "COALESCE(B.CFPRO_ANT, C.CFPRO, '') || '.' || COALESCE(B.CATEC_ANT, C.CATEC, '') AS DOTORCAMENTARIO, "
            "B.NEMPG AS NUMEROEMPENHO, D.NOME AS FORNECEDOR, V.DTPAG AS DATAPAGAMENTO, B.DATAE AS DATAEMPENHO, "
            "SUM(V.VAPAG) AS VALORPAGO "
            "FROM VIEWVAPAG V JOIN DESDIS C ON C.FICHA = V.FICHA JOIN DESPES B ON B.PKEMP = V.PKEMP "
            "LEFT JOIN DESFOR D ON D.CODIF = B.CODIF "
            "WHERE (C.EXTRA = 'N' OR C.BALCO STARTING WITH '3211') AND V.DTPAG BETWEEN ? AND ? AND C.EMPRESA = ? "
            "GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 3, 4, 5, 6"),
        {db::val(dataIni()), db::val(dataFim()), db::val(empresa())});
    auto& l = linhasEdicao();
    l.setColumns({QStringLiteral("CODIGO"), QStringLiteral("DOTORCAMENTARIO"), QStringLiteral("NUMEROEMPENHO"),
                  QStringLiteral("FORNECEDOR"), QStringLiteral("DATAPAGAMENTO"), QStringLiteral("DATAEMPENHO"),
                  QStringLiteral("VALORPAGO")});
    // The cells follow the order of setColumns, which differs from the printed order: the grid
    // finds its fields by name.
    for (ds.first(); !ds.eof(); ds.next())
        l.addRow({ds["CODIGO"].value(), ds["DOTORCAMENTARIO"].value(), ds["NUMEROEMPENHO"].value(),
                  ds["FORNECEDOR"].value(), ds["DATAPAGAMENTO"].value(), ds["DATAEMPENHO"].value(),
                  db::val(valor(ds, "VALORPAGO"))});
}
