/*
 * Lists the payroll commitments of one entity in a period, with their value summed. montarDados
 * runs the query and copies its rows into the report's lines; colunas describes how the same
 * fields are titled, sized and formatted. A field name must therefore agree between the query's
 * aliases, setColumns and colunas.
 */
#include "reports/rel_analitico_pag.h"

using namespace quarv;

std::vector<ColunaRelatorio> TdmRel_Analitico_Pag_GO::colunas() const
{
    return {{QStringLiteral("CÓDIGO"), QStringLiteral("CODIGO"), 9, Qt::AlignLeft, QStringLiteral("0000")},
            {QStringLiteral("DOT. ORCAMENTARIA "), QStringLiteral("DOTORCAMENTARIO"), 32, Qt::AlignLeft, {}, true},
            {QStringLiteral("EMP. "), QStringLiteral("NUMEROEMPENHO"), 8, Qt::AlignRight},
            {QStringLiteral("DT. EMP"), QStringLiteral("DATAEMPENHO"), 11, Qt::AlignCenter, QStringLiteral("dd/MM/yyyy")},
            {QStringLiteral("REF."), QStringLiteral("REFFOLHA"), 9, Qt::AlignCenter},
            {QStringLiteral("FORNECEDOR"), QStringLiteral("FORNECEDOR"), 34, Qt::AlignLeft, {}, true},
            ColunaRelatorio::valor(QStringLiteral("VALOR"), QStringLiteral("VALOR"), 15)};
}

QStringList TdmRel_Analitico_Pag_GO::linhasFinais() const
{
    return {QStringLiteral("DECLARAMOS PARA OS DEVIDOS FINS QUE AS FOLHAS DE PAGAMENTO SUPRA RELACIONADAS FORAM "
                           "EMPENHADAS NESTE MÊS. ")};
}

void TdmRel_Analitico_Pag_GO::montarDados()
{
    // The B values win over those of C, and the empty-text fallback keeps one null part from
    // making the whole allocation null. A blank REFFOLHA is replaced by month and year: a DATAE of
    // 5 March 2024 gives "03/2024". Rows equal in the first six columns merge, so 100.00 and 50.00
    // become 150.00. The LEFT JOIN keeps commitments without a supplier record. The parameters
    // follow the order of the question marks.
    db::DataSet ds = consultar(
        QStringLiteral(
            "SELECT C.FICHA AS CODIGO, "
            "COALESCE(B.CFPRO_ANT, C.CFPRO, '') || '.' || COALESCE(B.CATEC_ANT, C.CATEC, '') AS DOTORCAMENTARIO, "
            "B.NEMPG AS NUMEROEMPENHO, D.NOME AS FORNECEDOR, B.DATAE AS DATAEMPENHO, "
            "COALESCE(NULLIF(TRIM(B.REFFOLHA), ''), LPAD(EXTRACT(MONTH FROM B.DATAE), 2, '0') || '/' || "
            "EXTRACT(YEAR FROM B.DATAE)) AS REFFOLHA, SUM(B.VADEM) AS VALOR "
            "FROM DESPES B JOIN DESDIS C ON C.FICHA = B.FICHA LEFT JOIN DESFOR D ON D.CODIF = B.CODIF "
            "WHERE (C.EXTRA = 'N' OR C.BALCO STARTING WITH '3211') AND B.DATAE BETWEEN ? AND ? "
            "AND (COALESCE(B.CATEC_ANT, C.CATEC) STARTING WITH '3.1' OR B.FOLHA_CTRL_ID IS NOT NULL) "
            "AND B.VADEM > 0 AND C.EMPRESA = ? "
            "GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 3, 4, 5, 6"),
        {db::val(dataIni()), db::val(dataFim()), db::val(empresa())});
    auto& l = linhasEdicao();
    l.setColumns({QStringLiteral("CODIGO"), QStringLiteral("DOTORCAMENTARIO"), QStringLiteral("NUMEROEMPENHO"),
                  QStringLiteral("DATAEMPENHO"), QStringLiteral("REFFOLHA"), QStringLiteral("FORNECEDOR"),
                  QStringLiteral("VALOR")});
    // Values go in by position, so this order must match setColumns; the query's own order
    // differs, which is harmless because its fields are read by name.
    for (ds.first(); !ds.eof(); ds.next())
        l.addRow({ds["CODIGO"].value(), ds["DOTORCAMENTARIO"].value(), ds["NUMEROEMPENHO"].value(),
                  ds["DATAEMPENHO"].value(), ds["REFFOLHA"].value(), ds["FORNECEDOR"].value(),
                  db::val(valor(ds, "VALOR"))});
}
