/*
 * Builds a landscape list where each commitment row is completed from sums held in memory instead
 * of by one large join. montarDados runs the main query, then indice turns four more result sets
 * into hashes. chave makes the text key on both sides, so these queries must keep the column names
 * FICHA, NEMPG and DATAE. LinhaDespesaPagar derives the balances and decides whether a row is
 * kept. Kept rows are sorted by creditor name and then moved into the row source, under the column
 * names that colunas() refers to.
 */
#include "reports/rel_despesa_pagar.h"

#include "reports/ordemnomes.h"

#include <QHash>
#include <algorithm>

using namespace quarv;

namespace {

// Gives keys such as "12|345|2024-03-05". The separator keeps ficha 1 with number 23 apart from
// ficha 12 with number 3, and the ISO form makes the date text the same for each list.
QString chave(db::DataSet& ds)
{
    return ds["FICHA"].asString() + u'|' + ds["NEMPG"].asString() + u'|' + ds["DATAE"].asDate().toString(Qt::ISODate);
}

// The sums of a list by key.
QHash<QString, db::Decimal> indice(db::DataSet ds, const char* campo)
{
    // Rows with an equal key are added up, not overwritten. Each amount is brought to two decimals
    // before it is added, so the sums are of cents.
    QHash<QString, db::Decimal> h;
    for (ds.first(); !ds.eof(); ds.next())
        h[chave(ds)] += ds[campo].asDecimal(db::Decimal(0, 2)).rescaled(2);
    return h;
}

}  // namespace

report::PageSetup TdmRel_Despesa_Pagar_GO::pagina() const
{
    report::PageSetup p;
    p.orientation = QPageLayout::Landscape;
    return p;
}

// The five descriptive columns take 108,3 mm and the eight amounts 22 mm each, together 284,3.
// Widths are scaled to the page by their sum, so widening one column here narrows the others
// unless the total is kept.
std::vector<ColunaRelatorio> TdmRel_Despesa_Pagar_GO::colunas() const
{
    // Widths in mm of the page's 284,3: an amount column holds
    // "-999.999.999,99" at the detail's size; the commitment and ficha
    // numbers seven digits.
    auto v = [](const char* t, const char* c, const char* grupo = "") {
        ColunaRelatorio col = ColunaRelatorio::valor(QString::fromUtf8(t), QString::fromLatin1(c), 22);
        // Neighbouring columns share one heading when this text is identical, trailing space
        // included.
        col.grupo = QString::fromUtf8(grupo);
        return col;
    };
    return {{QStringLiteral("EMP"), QStringLiteral("EMP"), 13, Qt::AlignRight},
            {QStringLiteral("FICHA"), QStringLiteral("FICHA"), 12.5, Qt::AlignRight},
            {QStringLiteral("DATA"), QStringLiteral("DATA"), 16, Qt::AlignCenter, QStringLiteral("dd/MM/yyyy")},
            {QStringLiteral("DOTAÇÃO"), QStringLiteral("DOTACAO"), 34, Qt::AlignLeft, {}, true},
            {QStringLiteral("CREDOR"), QStringLiteral("NOME"), 32.8, Qt::AlignLeft, {}, true},
            v("NO MÊS ", "SALDOMES"),
            v("PROCESSADO", "PROCESSADO", "TOTAL INSCRITO "),
            v("NÃO PROCES.", "NPROCESSADO", "TOTAL INSCRITO "),
            v("TOTAL", "TOTAL", "TOTAL INSCRITO "),
            v("BAIXA MÊS", "BAIXAMES"),
            v("ACUM.", "ACUMULADOMES"),
            v("PROCESSADO", "SALDOATUALP", "SALDO ATUAL"),
            v("NÃO PROCES.", "SALDOATUALNP", "SALDO ATUAL")};
}

void TdmRel_Despesa_Pagar_GO::montarDados()
{
    // Placeholders are filled by position. In the main query the first fim limits the
    // reinforcements, the next two the liquidations, then come the entity and the limit on the
    // commitment's own date; a condition added to the SQL needs its value at the same place in the
    // list.
    const db::Value ini = db::val(dataIni()), fim = db::val(dataFim()), emp = db::val(empresa());
    // Commitments up to the end of the month.
    db::DataSet sql = consultar(
        QStringLiteral(
            "SELECT B.PKEMP, B.FICHA, B.NEMPG, B.DATAE, D.NOME, "
            "SUBSTRING(COALESCE(C.CFPRO, '') FROM 1 FOR 2) || '.' || COALESCE(C.CATEC, '') || ' / ' || "
            "COALESCE(C.FONGRUPO, '') || COALESCE(C.FONCODIGO, '') || '.' || COALESCE(B.VINGRUPO, '') AS DOTACAO, "
            "B.VADEM + COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y WHERE Y.PKEMPA = B.PKEMP AND Y.REFORCO = 'S' "
            " AND Y.DATAE <= ?), 0) AS TOT, "
            "COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L WHERE L.PKEMP = B.PKEMP AND L.DATAE <= ?), 0) + "
            "COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L JOIN DESPES Y ON Y.PKEMP = L.PKEMP "
            " WHERE Y.PKEMPA = B.PKEMP AND Y.VADEM < 0 AND Y.TPEM = 'DA' AND L.DATAE <= ?), 0) AS PROC "
            "FROM DESPES B JOIN DESDIS C ON C.FICHA = B.FICHA LEFT JOIN DESFOR D ON D.CODIF = B.CODIF "
            "WHERE C.EXTRA = 'N' AND C.EMPRESA = ? AND B.DATAE <= ? AND ROUND(B.VADEM, 2) > 0 "
            "AND B.REFORCO IS NULL ORDER BY B.NEMPG, B.PKEMP"),
        {fim, fim, fim, emp, fim});
    // Committed in the month: a reinforcement under the date of the
    // commitment it reinforces.
    const auto noMes = indice(
        consultar(QStringLiteral(
                      "SELECT B.FICHA, B.NEMPG, COALESCE(P.DATAE, B.DATAE) AS DATAE, SUM(B.VADEM) AS VALORINSC "
                      "FROM DESPES B JOIN DESDIS C ON C.FICHA = B.FICHA "
                      "LEFT JOIN DESPES P ON P.PKEMP = B.PKEMPA AND B.REFORCO = 'S' "
                      "WHERE C.EXTRA = 'N' AND C.EMPRESA = ? AND B.DATAE BETWEEN ? AND ? AND B.VADEM > 0 "
                      "GROUP BY 1, 2, 3"),
                  {emp, ini, fim}),
        "VALORINSC");
    // Payments: of the month, and up to its end.
    const QString pagamentos = QStringLiteral(
        "SELECT V.FICHA, B.NEMPG, B.DATAE, SUM(V.VAPAG) AS PAGO "
        "FROM VIEWVAPAG V JOIN DESPES B ON B.PKEMP = V.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA "
        "WHERE C.EXTRA = 'N' AND C.EMPRESA = ? AND V.DTPAG BETWEEN ? AND ? GROUP BY 1, 2, 3");
    // Both payment lists come from the same SQL and differ just in the first day of the period.
    const auto pagoMes = indice(consultar(pagamentos, {emp, ini, fim}), "PAGO");
    // The accumulated list keeps the BETWEEN by starting a hundred years back: for 2024 the period
    // opens on 01/01/1924, which takes in payments of earlier exercises.
    const auto pagoAcum = indice(consultar(pagamentos, {emp, db::val(QDate(ano(), 1, 1).addYears(-100)), fim}), "PAGO");
    // The month's annulments, under the annulled commitment's allocation and
    // date and the annulment's number.
    const auto anuladoMes = indice(
        consultar(QStringLiteral(
                      "SELECT P.FICHA, Y.NEMPG, P.DATAE, SUM(-Y.VADEM) AS ANULADO "
                      "FROM DESPES Y JOIN DESPES P ON P.PKEMP = Y.PKEMPA JOIN DESDIS C ON C.FICHA = P.FICHA "
                      "WHERE Y.VADEM < 0 AND C.EXTRA = 'N' AND C.EMPRESA = ? AND Y.DATAE BETWEEN ? AND ? "
                      "GROUP BY 1, 2, 3"),
                  {emp, ini, fim}),
        "ANULADO");

    // Keeps the creditor's name beside the finished cells, so that the rows can be sorted before
    // they reach the row source.
    struct Linha {
        std::vector<db::Value> valores;
        QString nome;
        int emp;
    };
    std::vector<Linha> linhas;
    for (sql.first(); !sql.eof(); sql.next()) {
        const QString k = chave(sql);
        LinhaDespesaPagar a;
        // With TOT 1000, PROC 600, 450 paid so far and 100 annulled in the month, the unprocessed
        // amount is 400, the processed balance 600 - 450 = 150 and the unprocessed balance 400 -
        // 100 = 300.
        a.total = valor(sql, "TOT");
        a.processado = valor(sql, "PROC");
        // A commitment missing from a list gets a default-built Decimal from value(), and the hash
        // is not changed by the lookup.
        a.noMes = noMes.value(k);
        a.baixaMes = pagoMes.value(k);
        a.acumulado = pagoAcum.value(k);
        a.anuladoMes = anuladoMes.value(k);
        // The amounts must be filled in before this test. A commitment of 500, liquidated and paid
        // in full this month, has no balance left but still prints because baixaMes is 500; next
        // month, with no new payment, it drops out.
        if (!a.impressa())
            continue;
        auto v = [](const db::Decimal& d) { return db::val(d.rescaled(2)); };
        // The cells are positional and must follow the order of setColumns below; the column EMP
        // carries NEMPG.
        linhas.push_back({{sql["NEMPG"].value(), sql["FICHA"].value(), sql["DATAE"].value(), sql["DOTACAO"].value(),
                           sql["NOME"].value(), v(a.noMes), v(a.processado), v(a.naoProcessado()), v(a.total),
                           v(a.baixaMes), v(a.acumulado), v(a.saldoProcessado()), v(a.saldoNaoProcessado())},
                          sql["NOME"].asString(),
                          sql["NEMPG"].asInt()});
    }
    const OrdemNomes ordem;
    // The stable sort leaves creditors that compare equal in the query's order, by commitment
    // number and then PKEMP.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [&ordem](const Linha& x, const Linha& y) { return ordem(x.nome, y.nome); });
    auto& l = linhasEdicao();
    l.setColumns({QStringLiteral("EMP"), QStringLiteral("FICHA"), QStringLiteral("DATA"), QStringLiteral("DOTACAO"),
                  QStringLiteral("NOME"), QStringLiteral("SALDOMES"), QStringLiteral("PROCESSADO"),
                  QStringLiteral("NPROCESSADO"), QStringLiteral("TOTAL"), QStringLiteral("BAIXAMES"),
                  QStringLiteral("ACUMULADOMES"), QStringLiteral("SALDOATUALP"), QStringLiteral("SALDOATUALNP")});
    // The cells are moved out, so linhas must not be read after this loop.
    for (Linha& x : linhas)
        l.addRow(std::move(x.valores));
}
