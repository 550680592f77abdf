/*
 * Combines three sources per carried-over commitment: the inscribed amounts, the paid and annulled
 * totals, and payment shares split into a processed and an unprocessed side. montarDados reads the
 * last two into hashes by PKEMP, fills a LinhaRestos for each inscribed commitment and calls
 * calcular, which evens out the two paid columns and works out the balance. The rows are then
 * sorted by creditor name and handed to the row source. The balance rests on the paid total, not
 * on the split shares, so moving an amount between the sides never changes it.
 */
#include "reports/rel_restos_pagar.h"

#include "reports/ordemnomes.h"

#include <QHash>
#include <algorithm>

using namespace quarv;

// Needs the inscribed, paid and annulled fields filled in first; it writes only the derived ones
// and can be run again with the same result.
void LinhaRestos::calcular()
{
    const db::Decimal a = anulado.abs();
    pagoP = pagoProcessado;
    pagoNP = pagoNaoProcessado;
    // With nothing inscribed on either side there is no limit to compare with, and the paid
    // amounts stay where the lists put them.
    if (!processado.isZero() || !naoProcessado.isZero()) {
        // With 100 processed and 50 unprocessed inscribed, payments of 130 and 10 become 100 and
        // 40. Payments of 130 and 40 first become 100 and 70, then the second step sends 20 back
        // and gives 120 and 50. The order matters: what exceeds both limits ends up on the
        // processed side, and the sum of the two is kept.
        if (pagoP > processado) {
            pagoNP += pagoP - processado;
            pagoP = processado;
        }
        if (pagoNP > naoProcessado) {
            pagoP += pagoNP - naoProcessado;
            pagoNP = naoProcessado;
        }
    }
    // The annulled amount is subtracted by its size, whatever its sign. With 150 inscribed, 90
    // paid and -20 annulled the balance is 40.
    saldo = (processado + naoProcessado - baixado - a).abs();
    inscrito = processado + naoProcessado;
}

report::PageSetup TdmRel_Restos_Pagar_GO::pagina() const
{
    report::PageSetup p;
    p.orientation = QPageLayout::Landscape;
    return p;
}

// The descriptive columns take 130,3 mm and the seven amounts 154, which fills the 284,3 without
// scaling.
std::vector<ColunaRelatorio> TdmRel_Restos_Pagar_GO::colunas() const
{
    // Widths in mm of the page's 284,3: the key and the commitment number
    // hold seven digits, an amount column "999.999.999,99" at the detail's
    // size.
    auto v = [](const char* t, const char* c, const char* grupo = "") {
        ColunaRelatorio col = ColunaRelatorio::valor(QString::fromUtf8(t), QString::fromLatin1(c), 22);
        col.grupo = QString::fromUtf8(grupo);
        return col;
    };
    return {{QStringLiteral("EMP"), QStringLiteral("PKEMP"), 13, Qt::AlignRight, QStringLiteral("0000")},
            {QStringLiteral("PROCES."), QStringLiteral("NEMPG"), 13, Qt::AlignRight},
            {QStringLiteral("DATA"), QStringLiteral("DATA"), 16, Qt::AlignCenter, QStringLiteral("dd/MM/yyyy")},
            {QStringLiteral("DOTAÇÃO/FONTE"), QStringLiteral("DOTACAO"), 44, Qt::AlignLeft, {}, true},
            {QStringLiteral("CREDOR"), QStringLiteral("NOME"), 44.3, Qt::AlignLeft, {}, true},
            v("INSCRITO", "INSCRITO", "TOTAL INSCRITO "),
            v("PROCES.", "PROCESSADO", "TOTAL INSCRITO "),
            v("N.PROCES.", "NPROCESSADO", "TOTAL INSCRITO "),
            v("PERÍODO", "PAGOP", "TOTAL BAIXADO"),
            v("ACUMULADO", "PAGONP", "TOTAL BAIXADO"),
            v("CANCELADO", "ANULADO", "TOTAL BAIXADO"),
            v("SALDO ATUAL", "SALDO")};
}

void TdmRel_Restos_Pagar_GO::montarDados()
{
    const QString ano4 = QString::number(ano());
    // The two procedures receive their date as text with dots, such as "01.01.2024", while the
    // other queries here take date values.
    const QString primeiroDia = QStringLiteral("01.01.") + ano4;
    const QString ultimoDia = dataFim().toString(QStringLiteral("dd.MM.yyyy"));
    const db::Value emp = db::val(empresa()), exercicio = db::val(ano());
    // Shared by the list, the situation and the payment queries, so that they cover the same
    // allocations. It brings one placeholder, the entity, which fixes its place in each parameter
    // list.
    const QString doRestos = QStringLiteral(
        "C.EMPRESA = ? AND C.BALCO STARTING WITH '3211' AND C.EXTRA = 'S' ");
    // The values stored on the commitment win over the allocation's. The COALESCE calls end in an
    // empty text because a NULL part would make the whole concatenation NULL.
    const QString dotacao = QStringLiteral(
        "SUBSTRING(COALESCE(B.CFPRO_ANT, C.CFPRO, '') FROM 1 FOR 16) || '.' || "
        "SUBSTRING(COALESCE(B.CATEC_ANT, C.CATEC, '') FROM 1 FOR 12) || ' / ' || "
        "COALESCE(B.FRG, C.FONGRUPO, '') || COALESCE(B.FRC, C.FONCODIGO, '') || '.' || COALESCE(B.VINCODIGO, '')");
    // The argument is the comparison operator for the commitment's year and hides the method ano()
    // inside the lambda.
    auto apagar = [&](const char* ano) {
        return QStringLiteral("SELECT A.PKEMP, A.FICHA, A.NEMPG, B.DATAE, B.CODIF, F.NOME, ") + dotacao +
               QStringLiteral(" AS DOTACAO, A.PROCESSADO, A.NPROCESSADO FROM CALCULA_APAGAR(?) A "
                              "JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA "
                              "LEFT JOIN DESFOR F ON F.CODIF = B.CODIF WHERE ") +
               doRestos + QStringLiteral("AND EXTRACT(YEAR FROM B.DATAE) ") + QString::fromLatin1(ano) +
               QStringLiteral(" ?");
    };
    // The halves exclude each other by year, so UNION ALL repeats no commitment between them. Each
    // takes its date, the entity and the exercise, in that order; for March 2024 the first half
    // asks for 01.01.2024 and the second for 31.03.2024.
    db::DataSet lista = consultar(apagar("<") + QStringLiteral(" UNION ALL ") + apagar("="),
                                  {db::val(primeiroDia), emp, exercicio, db::val(ultimoDia), emp, exercicio});

    // Paid and annulled up to the end of the month.
    QHash<qint64, std::pair<db::Decimal, db::Decimal>> situacao;
    {
        db::DataSet ds = consultar(
            QStringLiteral("SELECT S.PKEMP, SUM(COALESCE(S.VAPAG, 0)) AS VAPAG, SUM(COALESCE(S.VADEMANULA, 0)) AS ANULA "
                           "FROM CALCULA_SITUACAO_COM_ANULACAO(?) S JOIN DESPES B ON B.PKEMP = S.PKEMP "
                           "JOIN DESDIS C ON C.FICHA = B.FICHA WHERE ") +
                doRestos + QStringLiteral("GROUP BY S.PKEMP"),
            {db::val(ultimoDia), emp});
        for (ds.first(); !ds.eof(); ds.next())
            situacao[ds["PKEMP"].asInteger()] = {valor(ds, "VAPAG"), valor(ds, "ANULA")};
    }
    // The four payment lists: each share once, on the side its
    // commitment's (or sub-commitment's) liquidation and allocation give.
    auto pagamentos = [&](bool subempenho, bool processados) {
        // The processed side asks for a liquidation before 1 January of the exercise, the other
        // for one on or after it; the allocation's RPROC must agree with the side.
        const QString data = processados ? QStringLiteral("L.DATAE < ?") : QStringLiteral("L.DATAE >= ?");
        // The liquidation is tested with EXISTS because a join would repeat the share, and its
        // amount in the SUM, for each liquidation found.
        QString sql = QStringLiteral("SELECT R.PKEMP, SUM(R.VALOR) AS PAGO FROM RATEIO_PAGAMENTO R "
                                     "JOIN DESPES B ON B.PKEMP = R.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA ");
        if (subempenho)
            sql += QStringLiteral("JOIN DESSUB S ON S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB ");
        sql += QStringLiteral("WHERE ") + doRestos +
               QStringLiteral("AND R.DTLAN <= ? AND C.RPROC = ? "
                              "AND EXISTS (SELECT 1 FROM DESCON K WHERE K.CONTA = R.CONTA) ");
        // A commitment without sub-commitments may still have DESSUB rows (the
        // suite records payment parcels there): its shares belong to the
        // commitment's own lists only, so that no share is counted twice.
        if (subempenho)
            sql += QStringLiteral("AND COALESCE(B.SUBEM, 0) <> 0 AND EXISTS (SELECT 1 FROM VIEWLIQ L "
                                  "WHERE L.PKEMP = S.PKEMP AND L.NUMSUB = S.NUMLIQ AND ") +
                   data + QStringLiteral(") ");
        else
            sql += QStringLiteral("AND COALESCE(B.SUBEM, 0) = 0 AND EXISTS (SELECT 1 FROM VIEWLIQ L "
                                  "WHERE L.PKEMP = B.PKEMP AND ") +
                   data + QStringLiteral(") ");
        sql += QStringLiteral("GROUP BY R.PKEMP");
        QHash<qint64, db::Decimal> h;
        // Both branches put the liquidation date last, so one parameter list serves the four
        // variants.
        db::DataSet ds = consultar(sql, {emp, db::val(dataFim()), db::val(processados ? "S" : "N"),
                                         db::val(QDate(ano(), 1, 1))});
        for (ds.first(); !ds.eof(); ds.next())
            h[ds["PKEMP"].asInteger()] = valor(ds, "PAGO");
        return h;
    };
    // Read before the loop, so that the payments cost four queries in total and not four per
    // commitment.
    const auto empPagoNP = pagamentos(false, false), subPagoNP = pagamentos(true, false);
    const auto empPagoP = pagamentos(false, true), subPagoP = pagamentos(true, true);

    struct Linha {
        std::vector<db::Value> valores;
        QString ordem;
    };
    std::vector<Linha> linhas;
    for (lista.first(); !lista.eof(); lista.next()) {
        const qint64 pk = lista["PKEMP"].asInteger();
        LinhaRestos r;
        r.processado = valor(lista, "PROCESSADO");
        r.naoProcessado = valor(lista, "NPROCESSADO");
        // The lists of commitments and of sub-commitments exclude each other through SUBEM, so
        // adding them counts no share twice; a commitment missing from a list contributes zero.
        r.pagoProcessado = empPagoP.value(pk, db::Decimal(0, 2)) + subPagoP.value(pk, db::Decimal(0, 2));
        r.pagoNaoProcessado = empPagoNP.value(pk, db::Decimal(0, 2)) + subPagoNP.value(pk, db::Decimal(0, 2));
        const auto s = situacao.value(pk, {db::Decimal(0, 2), db::Decimal(0, 2)});
        r.baixado = s.first;
        r.anulado = s.second;
        r.calcular();
        auto v = [](const db::Decimal& d) { return db::val(d.rescaled(2)); };
        // The printed creditor begins with its code and is cut at 50 characters. The bare name is
        // kept apart as the sort key, since this text would sort by code.
        const QString nome = lista["CODIF"].asString() + QStringLiteral(" - ") + lista["NOME"].asString();
        linhas.push_back({{lista["PKEMP"].value(), lista["NEMPG"].value(), lista["DATAE"].value(),
                           lista["DOTACAO"].value(), db::val(nome.left(50)), v(r.inscrito), v(r.processado),
                           v(r.naoProcessado), v(r.pagoP), v(r.pagoNP), v(r.anulado), v(r.saldo)},
                          lista["NOME"].asString()});
    }
    const OrdemNomes ordem;
    // Creditors that compare equal keep the order in which the query returned them.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [&ordem](const Linha& x, const Linha& y) { return ordem(x.ordem, y.ordem); });
    auto& l = linhasEdicao();
    l.setColumns({QStringLiteral("PKEMP"), QStringLiteral("NEMPG"), QStringLiteral("DATA"), QStringLiteral("DOTACAO"),
                  QStringLiteral("NOME"), QStringLiteral("INSCRITO"), QStringLiteral("PROCESSADO"),
                  QStringLiteral("NPROCESSADO"), QStringLiteral("PAGOP"), QStringLiteral("PAGONP"),
                  QStringLiteral("ANULADO"), QStringLiteral("SALDO")});
    for (Linha& x : linhas)
        l.addRow(std::move(x.valores));
}
