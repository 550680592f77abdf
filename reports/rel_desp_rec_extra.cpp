/*
 * Lists the entity's extra-budgetary accounts with what was received and paid on each in the
 * period. montarDados runs one query and fills a table whose column names colunas refers to; page
 * and columns are the only layout defined here.
 */
#include "reports/rel_desp_rec_extra.h"

using namespace quarv;

report::PageSetup TDMRelDespRecExtra_GO::pagina() const
{
    report::PageSetup p;
    p.orientation = QPageLayout::Landscape;
    return p;
}

std::vector<ColunaRelatorio> TDMRelDespRecExtra_GO::colunas() const
{
    // The second string of each entry must be a column name set in montarDados.
    return {{QStringLiteral("Ficha Extra"), QStringLiteral("EXTRA"), 12, Qt::AlignLeft},
            {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 60, Qt::AlignLeft, {}, true},
            ColunaRelatorio::valor(QStringLiteral("Receita"), QStringLiteral("VALORRECEITA"), 16),
            ColunaRelatorio::valor(QStringLiteral("Despesa"), QStringLiteral("VALORDESPESA"), 16)};
}

void TDMRelDespRecExtra_GO::montarDados()
{
    const db::Value ini = db::val(dataIni()), fim = db::val(dataFim());
    // Payments and receipts are summed in separate subqueries, because joining both to EXTRA would
    // repeat each payment for every receipt. The parameters are positional: the period goes in
    // twice, then the entity.
    db::DataSet ds = consultar(
        QStringLiteral(
            "SELECT A.EXTRA, A.NOME AS DESCRICAO, "
            "(SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R JOIN DESPES B ON B.PKEMP = R.PKEMP "
            " JOIN DESDIS C ON C.FICHA = B.FICHA "
            " WHERE C.FICHA_EXTRA = A.EXTRA AND C.EMPRESA = A.EMPRESA AND R.DTLAN BETWEEN ? AND ?) AS VALORDESPESA, "
            "(SELECT SUM(E.VAREC) FROM RECEIT E JOIN RECDIS F ON F.FICHA = E.FICHA "
            " WHERE F.FICHA_EXTRA = A.EXTRA AND F.EMPRESA = A.EMPRESA AND E.DTLAN BETWEEN ? AND ?) AS VALORRECEITA "
            "FROM EXTRA A WHERE A.EMPRESA = ? AND COALESCE(A.BALCO, '') NOT STARTING WITH '3211' "
            "ORDER BY A.NOME"),
        {ini, fim, ini, fim, db::val(empresa())});
    auto& l = linhasEdicao();
    l.setColumns({QStringLiteral("EXTRA"), QStringLiteral("DESCRICAO"), QStringLiteral("VALORRECEITA"),
                  QStringLiteral("VALORDESPESA")});
    for (ds.first(); !ds.eof(); ds.next()) {
        const db::Decimal despesa = valor(ds, "VALORDESPESA"), receita = valor(ds, "VALORRECEITA");
        // Accounts without movement are left out; one whose receipts net to zero still prints if
        // it has payments.
        if (despesa.isZero() && receita.isZero())
            continue;
        l.addRow({ds["EXTRA"].value(), ds["DESCRICAO"].value(), db::val(receita), db::val(despesa)});
    }
}
