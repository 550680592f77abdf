// Exercise 2018 only: cases of the 2018 annulments file in May of the first
// entity.
// - An order settled wholly in withholdings and its annulment: a budget
//   payment of April is followed by an order of the same parcel's liquidation
//   that pays nothing and withholds an amount, with its cheque order; in May
//   that order is annulled (a negative withholding, an apportionment row of
//   the amount given back and a cheque order of the same cheque): the
//   annulment's cheque reaches the file through the cheque orders of the
//   earlier months.
// - An extra-budgetary payment of April (its liquidation, order, parcel and
//   apportionment) annulled in May.

#include "db/contexto.h"
#include "db/etapas.h"
#include "platform/db/connection.h"

#include <QDate>
#include <tuple>

namespace quarv::demodb {

// Writes two pairs of an April order and its May annulment in one transaction. An existing budget
// payment supplies the entity, commitment, liquidation and bank account of the first pair; the
// same entity and account then serve an extra-budgetary commitment for the second. New order,
// apportionment and cheque order keys count up from the current maximum, so the result depends on
// the steps run before. Without a suitable payment nothing is written at all.
void gerar2018Aop(Contexto& ctx) {
    if (ctx.ano() != 2018)
        return;
    db::Transaction tr(ctx.banco());
    const QDate abril(2018, 4, 1), maio(2018, 5, 1);
    // The window closes on April 27, so the withheld order, dated one day later, still falls in
    // April. Parcels below 200 keep the derived numbers 700 + numsub and 800 + numsub within three
    // digits. Sorting by entity first picks the lowest-numbered entity that has such a payment.
    const auto pagamento = tr.query(
        QStringLiteral(
            "select first 1 o.empresa, s.pkemp, s.numsub, d.numliq, r.nempg, r.conta, r.contad, o.codif, o.dtpag "
            "from subord s inner join dessub d on d.pkemp = s.pkemp and d.numsub = s.numsub inner join ordpag o on "
            "o.ordpg = s.ordpg inner join rateio_pagamento r on r.ordpg = o.ordpg and r.pkemp = s.pkemp and r.numsub = "
            "s.numsub inner join despes e on e.pkemp = s.pkemp inner join desdis f on f.ficha = e.ficha inner join "
            "tabempresa t on t.empresa = o.empresa where o.valor > 0 and d.numliq is not null and f.extra = 'N' and "
            "f.balco not like '3211%' and coalesce(e.tpem, '') not in ('AD', 'DA') and t.codaudesp is not null and "
            "o.dtpag between ? and ? and d.numsub < 200 order by o.empresa, o.dtpag, o.ordpg"),
        {db::val(abril), db::val(abril.addDays(26))});
    // Only reads have happened so far, so leaving without a commit loses nothing.
    if (pagamento.physicalRowCount() == 0)
        return;
    const auto& p = pagamento.physicalRow(0);
    // Columns are addressed by their position in the select list, so a change there must be
    // repeated here. These go back into the inserts as read; p[2] and p[8] are unwrapped below
    // because they enter arithmetic.
    const db::Value &empresa = p[0], &pkemp = p[1], &numliq = p[3], &nempg = p[4], &conta = p[5], &contad = p[6],
                    &codif = p[7];
    const int numsub = int(std::get<std::int64_t>(p[2]));
    const QDate diaRetido = std::get<QDate>(p[8]).addDays(1);
    // May 10, later than the last possible date of the withheld order, April 28.
    const QDate diaAnulacao = maio.addDays(9);
    // Expects an aggregate query, which yields one row even on an empty table. The coalesce in
    // each query turns the null of that case into 0; std::get would throw on the null.
    auto maior = [&tr](const QString& sql, const db::Params& params = {}) {
        const auto r = tr.query(sql, params);
        return int(std::get<std::int64_t>(r.physicalRow(0)[0]));
    };
    // Fixed base for the four new orders: a maximum of 500 gives 501 to 504.
    const int ordpg = maior(QStringLiteral("select coalesce(max(ordpg), 0) from ordpag"));
    // Counted per entity, unlike ordpg. Each ordpag insert advances it and an apportionment insert
    // reuses the current value, so that insert must come before the next order's.
    int seq = maior(QStringLiteral("select coalesce(max(ordpgseq), 0) from ordpag where empresa = ?"), {empresa});
    int idRateio = maior(QStringLiteral("select coalesce(max(id), 0) from rateio_pagamento"));
    int idCheque = maior(QStringLiteral("select coalesce(max(id), 0) from cheqord"));
    // Both cheque orders carry this number; parcel 3 gives CO-700003.
    const QString cheque = QStringLiteral("CO-%1").arg(700000 + numsub);
    const db::Decimal retido(1000, 2);  // 10.00

    // The order that pays nothing and withholds 10.00, its parcel and cheque order.
    const int retida = ordpg + 1, parcelaRetida = 700 + numsub;
    const QString produ = QStringLiteral("Pagamento retido da liquidação %1").arg(db::valueToText(numliq));
    // This order gets a parcel, a link and a cheque order but no apportionment row; only its
    // annulment has one.
    tr.execute(QStringLiteral("insert into ordpag (ordpg, empresa, ordpgseq, dtpag, valor, produ, codif, bordero, comp, "
                              "desco) values (?, ?, ?, ?, 0, ?, ?, 'N', 'S', ?)"),
               {db::val(retida), empresa, db::val(++seq), db::val(diaRetido), db::val(produ), codif, db::val(retido)});
    // The parcel hangs on the liquidation that the chosen payment already settled. For numsub 3 it
    // is parcel 703, and numsuba stays null because it annuls nothing.
    tr.execute(QStringLiteral("insert into dessub (pkemp, numsub, numsuba, numliq, datae, vadem, produ) values "
                              "(?, ?, null, ?, ?, ?, ?)"),
               {pkemp, db::val(parcelaRetida), numliq, db::val(diaRetido), db::val(retido), db::val(produ)});
    tr.execute(QStringLiteral("insert into subord (ordpg, pkemp, numsub, produ) values (?, ?, ?, ?)"),
               {db::val(retida), pkemp, db::val(parcelaRetida), db::val(produ)});
    tr.execute(QStringLiteral("insert into cheqord (id, ordpg, cheqn, conta, contad, tipodocfinan, dtlan, valor) values "
                              "(?, ?, ?, ?, ?, 1, ?, 0)"),
               {db::val(++idCheque), db::val(retida), db::val(cheque), conta, contad, db::val(diaRetido)});

    // Its annulment in May: the withholding given back, one apportionment row
    // and the cheque order of the same cheque.
    const int anulacao = ordpg + 2, parcelaAnulacao = 800 + numsub;
    const QString produAnl = QStringLiteral("Anulação do pagamento retido da liquidação %1").arg(db::valueToText(numliq));
    tr.execute(QStringLiteral("insert into ordpag (ordpg, empresa, ordpgseq, dtpag, valor, produ, codif, bordero, comp, "
                              "desco) values (?, ?, ?, ?, 0, ?, ?, 'N', 'S', ?)"),
               {db::val(anulacao), empresa, db::val(++seq), db::val(diaAnulacao), db::val(produAnl), codif,
                db::val(-retido)});
    // Here numsuba names the annulled parcel, so 803 points back to 703. The amounts 10.00 and
    // -10.00 cancel, leaving the liquidation's parcels with the sum they had before.
    tr.execute(QStringLiteral("insert into dessub (pkemp, numsub, numsuba, numliq, datae, vadem, produ) values "
                              "(?, ?, ?, ?, ?, ?, ?)"),
               {pkemp, db::val(parcelaAnulacao), db::val(parcelaRetida), numliq, db::val(diaAnulacao),
                db::val(-retido), db::val(produAnl)});
    tr.execute(QStringLiteral("insert into subord (ordpg, pkemp, numsub, produ) values (?, ?, ?, ?)"),
               {db::val(anulacao), pkemp, db::val(parcelaAnulacao), db::val(produAnl)});
    // The amount given back stands in valor with desco 0, the reverse of the ordpag row. The row
    // has a cheque number of its own, 900003 for parcel 3; the number shared with April is in
    // cheqord.
    tr.execute(QStringLiteral("insert into rateio_pagamento (id, ordpg, empresa, pkemp, numsub, nempg, ordpgseq, dtlan, "
                              "valor, desco, cheqn, conta, contad, tipodocfinan) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, "
                              "?, ?, ?, 1)"),
               {db::val(++idRateio), db::val(anulacao), empresa, pkemp, db::val(parcelaAnulacao), nempg, db::val(seq),
                db::val(diaAnulacao), db::val(-retido), db::val(QStringLiteral("%1").arg(900000 + numsub)), conta,
                contad});
    tr.execute(QStringLiteral("insert into cheqord (id, ordpg, cheqn, conta, contad, tipodocfinan, dtlan, valor) values "
                              "(?, ?, ?, ?, ?, 1, ?, 0)"),
               {db::val(++idCheque), db::val(anulacao), db::val(cheque), conta, contad, db::val(diaAnulacao)});

    // The extra-budgetary payment of April 20 and its annulment of May 12.
    const auto extra = tr.query(
        QStringLiteral("select first 1 e.pkemp, e.nempg, e.codif, (select coalesce(max(l.numsub), 0) from desliq l "
                       "where l.pkemp = e.pkemp) from despes e inner join desdis f on f.ficha = e.ficha inner join "
                       "extra x on x.extra = f.ficha_extra and x.empresa = f.empresa where f.extra = 'S' and f.balco "
                       "not like '3211%' and f.empresa = ? and e.codif is not null order by e.pkemp"),
        {empresa});
    // The first pair is already written and must be committed even when the entity has no
    // extra-budgetary commitment to use.
    if (extra.physicalRowCount() == 0) {
        tr.commit();
        return;
    }
    const auto& x = extra.physicalRow(0);
    // Next free liquidation number of this commitment: after two liquidations it is 3, which gives
    // parcels 903 and 953 and cheque 910003.
    const int liqExtra = int(std::get<std::int64_t>(x[3])) + 1;
    const QDate pagoExtra(2018, 4, 20), anuladoExtra(2018, 5, 12);
    const db::Decimal valorExtra(5000, 2);  // 50.00
    const QString chequeExtra = QStringLiteral("%1").arg(910000 + liqExtra);
    const QString produExtra = QStringLiteral("Recolhimento extraorçamentário %1").arg(liqExtra);
    // Both parcels below refer to this row through numliq. May does not reverse it: the parcels
    // net to zero, while the liquidation and the raised commitment keep their 50.00.
    tr.execute(QStringLiteral("insert into desliq (pkemp, numsub, datae, vadem, produ, doc) values (?, ?, ?, ?, ?, "
                              "'RECIBO')"),
               {x[0], db::val(liqExtra), db::val(pagoExtra), db::val(valorExtra), db::val(produExtra)});
    // The commitment grows by what this liquidation adds to it.
    tr.execute(QStringLiteral("update despes set vadem = vadem + ? where pkemp = ?"), {db::val(valorExtra), x[0]});
    const int pagaExtra = ordpg + 3, anulaExtra = ordpg + 4;
    // The braced list needs both tuples to have one type, so the payment's absent earlier parcel
    // is a null db::Value, matching what db::val gives the annulment. The payment comes first and
    // so takes the lower sequence number.
    for (const auto& [ordem, dia, valor, parcela, anterior, texto] :
         {std::tuple{pagaExtra, pagoExtra, valorExtra, 900 + liqExtra, db::Value(db::Null{}), produExtra},
          std::tuple{anulaExtra, anuladoExtra, -valorExtra, 950 + liqExtra, db::val(900 + liqExtra),
                     QStringLiteral("Anulação do ") + produExtra}}) {
        tr.execute(QStringLiteral("insert into ordpag (ordpg, empresa, ordpgseq, dtpag, valor, produ, codif, bordero) "
                                  "values (?, ?, ?, ?, ?, ?, ?, 'N')"),
                   {db::val(ordem), empresa, db::val(++seq), db::val(dia), db::val(valor), db::val(texto), x[2]});
        tr.execute(QStringLiteral("insert into dessub (pkemp, numsub, numsuba, numliq, datae, vadem, produ) values "
                                  "(?, ?, ?, ?, ?, ?, ?)"),
                   {x[0], db::val(parcela), anterior, db::val(liqExtra), db::val(dia), db::val(valor), db::val(texto)});
        tr.execute(QStringLiteral("insert into subord (ordpg, pkemp, numsub, produ) values (?, ?, ?, ?)"),
                   {db::val(ordem), x[0], db::val(parcela), db::val(texto)});
        // The bank account comes from the budget payment, which fits because the commitment was
        // searched for in the same entity. Payment and annulment share one cheque number here.
        tr.execute(QStringLiteral("insert into rateio_pagamento (id, ordpg, empresa, pkemp, numsub, nempg, ordpgseq, "
                                  "dtlan, valor, desco, cheqn, conta, contad, tipodocfinan) values (?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?, 0, ?, ?, ?, 3)"),
                   {db::val(++idRateio), db::val(ordem), empresa, x[0], db::val(parcela), x[1], db::val(seq),
                    db::val(dia), db::val(valor), db::val(chequeExtra), conta, contad});
    }
    tr.commit();
}

}  // namespace quarv::demodb
