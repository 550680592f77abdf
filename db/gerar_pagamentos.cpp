// Payment orders of the liquidations, and their annulments:
//
// - every liquidation of the year that was not annulled is paid by an order
//   of its own a few days later (same month), from the entity's bank
//   account, by cheque, transfer or bank list; about one order in seven is
//   paid with two documents; about one payment in four withholds the INSS
//   (a retention posted to the extra-budgetary revenue of the entity);
// - about one order in fifteen is annulled later (its own negative order,
//   parcel and apportionment, the retention reversed); the first annulment
//   of every entity is split into two annulment rows of the same date, so
//   the annulment numbers run 1, 2.

#include "db/contexto.h"
#include "db/etapas.h"
#include "db/insercao.h"
#include "db/valores.h"

#include "platform/db/connection.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>
#include <set>

namespace quarv::demodb {

namespace {

// One liquidation still to be paid, filled from the query in gerarPagamentos. That query keeps
// only positive amounts that no other row annuls, so valor is above zero.
struct Liquidacao {
    int pkemp = 0, numsub = 0, nempg = 0, codif = 0, empresa = 0;
    QDate data;
    db::Decimal valor;
    bool folha = false;
    bool orcamentaria = false;  // a budget sheet of the exercise (not extra-budgetary, not amounts payable)
};

// A payment that its creditor may give back in part.
struct Devolvivel {
    // Points into the vector of liquidations, which must not grow or be reordered while these
    // entries are in use.
    const Liquidacao* l = nullptr;
    QDate dia;
    // What the creditor actually received, after the retention. The returned share is taken from
    // this and not from the gross amount.
    db::Decimal liquido;
    int tipoDoc = 0;
    const ContaBancaria* conta = nullptr;
};

// Commitment numbers of the returns: far above those of every other step,
// some of which number their commitments from the registry alone.
constexpr int kPrimeiroEmpenhoDevolucao = 5000000;

}  // namespace

// Runs in three phases: read the liquidations and the retention sheets, write payments with their
// annulments, then write the returns picked from payments that stayed valid. The numbering of
// orders, sequences and apportionments carries on from one phase to the next.
void gerarPagamentos(Contexto& ctx)
{
    Aleatorio a = ctx.aleatorio(QStringLiteral("pagamentos"));
    Cadastro& cad = ctx.cadastro();
    const int ano = ctx.ano();

    std::vector<Liquidacao> liquidacoes;
    int nlanc = 0;  // after the revenue postings of the other steps, within the six digits the layouts write
    std::map<int, int> retencaoInss;  // entity -> its INSS retention revenue sheet
    {
        // Reading is done in its own transaction, committed before the batch inserts are opened.
        db::Transaction tr(ctx.banco());
        // Matching on CODIGO updates a type that is already there instead of failing on it or
        // duplicating it.
        for (const auto& [codigo, descr] :
             {std::pair{1, "CHEQUE"}, std::pair{2, "DOC"}, std::pair{3, "TED"}, std::pair{4, "TRANSFERÊNCIA"},
              std::pair{5, "DINHEIRO"}, std::pair{6, "DÉBITO AUTOMÁTICO"}})
            tr.execute(QStringLiteral("UPDATE OR INSERT INTO TIPO_DOC_FINANCEIRO (CODIGO, DESCR) VALUES (?, ?) "
                                      "MATCHING (CODIGO)"),
                       {db::val(codigo), db::val(QString::fromUtf8(descr))});
        tr.execute(QStringLiteral("UPDATE EXTRA SET DESCRICAO = NOME WHERE DESCRICAO IS NULL"));
        // A liquidation is left out when another row of the same commitment names it in NUMSUBA.
        // The ORDER BY is needed for repeatable data, because random draws and order numbers are
        // handed out in row order. Columns are read by position below, so the SELECT list and the
        // indexes must change together.
        const auto rs = tr.query(QStringLiteral(
            "SELECT L.PKEMP, L.NUMSUB, L.DATAE, L.VADEM, B.NEMPG, B.CODIF, C.EMPRESA, C.GRUPO, C.EXTRA, C.BALCO FROM DESLIQ L "
            "INNER JOIN DESPES B ON B.PKEMP = L.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
            "WHERE L.VADEM > 0 AND L.DATAE >= ? AND NOT EXISTS (SELECT 1 FROM DESLIQ X WHERE X.PKEMP = L.PKEMP "
            "AND X.NUMSUBA = L.NUMSUB) ORDER BY L.DATAE, L.PKEMP, L.NUMSUB"),
            {db::val(QDate(ano, 1, 1))});
        for (int i = 0; i < rs.physicalRowCount(); ++i) {
            const auto& r = rs.physicalRow(i);
            Liquidacao l;
            l.pkemp = int(std::get<std::int64_t>(r[0]));
            l.numsub = int(std::get<std::int64_t>(r[1]));
            l.data = std::get<QDate>(r[2]);
            l.valor = std::get<db::Decimal>(r[3]);
            l.nempg = int(std::get<std::int64_t>(r[4]));
            l.codif = int(std::get<std::int64_t>(r[5]));
            l.empresa = int(std::get<std::int64_t>(r[6]));
            l.folha = db::valueToText(r[7]) == QLatin1String("1");
            // Amounts payable and extra-budgetary sheets fail this test, which later keeps their
            // payments out of the returns.
            l.orcamentaria = db::valueToText(r[8]) == QLatin1String("N") && !db::valueToText(r[9]).startsWith(u"3211");
            liquidacoes.push_back(l);
        }
        // MIN picks a single sheet when an entity has several that match. An entity with none is
        // absent from the map, and its payments withhold nothing.
        const auto fichas = tr.query(QStringLiteral(
            "SELECT R.EMPRESA, MIN(R.FICHA) FROM RECDIS R INNER JOIN EXTRA E ON E.EMPRESA = R.EMPRESA AND "
            "E.EXTRA = R.FICHA_EXTRA WHERE R.EXTRA = 'S' AND E.NOME LIKE 'INSS%' GROUP BY R.EMPRESA"));
        const auto maior = tr.query(QStringLiteral("SELECT COALESCE(MAX(NLANC), 0) FROM RECEIT"));
        // Numbering starts at 700001 unless RECEIT already goes higher: with a maximum of 712345,
        // the next posting is 712346.
        nlanc = std::max(700000, int(std::get<std::int64_t>(maior.physicalRow(0)[0])));
        for (int i = 0; i < fichas.physicalRowCount(); ++i)
            retencaoInss[int(std::get<std::int64_t>(fichas.physicalRow(i)[0]))] =
                int(std::get<std::int64_t>(fichas.physicalRow(i)[1]));
        tr.commit();
    }
    // The first account registered for an entity serves all its payments. The map holds pointers
    // into cad.contas, so that vector must not change during this function.
    QHash<int, const ContaBancaria*> contaDa;
    for (const ContaBancaria& c : cad.contas)
        if (!contaDa.contains(c.empresa))
            contaDa.insert(c.empresa, &c);

    Insercao ordpag(ctx.banco(), QStringLiteral("ORDPAG"),
                    {QStringLiteral("ORDPG"), QStringLiteral("EMPRESA"), QStringLiteral("ORDPGSEQ"),
                     QStringLiteral("DTPAG"), QStringLiteral("VALOR"), QStringLiteral("PRODU"), QStringLiteral("CODIF"),
                     QStringLiteral("BORDERO")});
    Insercao dessub(ctx.banco(), QStringLiteral("DESSUB"),
                    {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("NUMSUBA"),
                     QStringLiteral("NUMLIQ"), QStringLiteral("DATAE"), QStringLiteral("VADEM"), QStringLiteral("PRODU")});
    Insercao subord(ctx.banco(), QStringLiteral("SUBORD"),
                    {QStringLiteral("ORDPG"), QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("PRODU")});
    Insercao rateio(ctx.banco(), QStringLiteral("RATEIO_PAGAMENTO"),
                    {QStringLiteral("ID"), QStringLiteral("ORDPG"), QStringLiteral("EMPRESA"), QStringLiteral("PKEMP"),
                     QStringLiteral("NUMSUB"), QStringLiteral("NEMPG"), QStringLiteral("ORDPGSEQ"),
                     QStringLiteral("DTLAN"), QStringLiteral("VALOR"), QStringLiteral("DESCO"), QStringLiteral("CHEQN"),
                     QStringLiteral("CONTA"), QStringLiteral("CONTAD"), QStringLiteral("TIPODOCFINAN")});
    Insercao receit(ctx.banco(), QStringLiteral("RECEIT"),
                    {QStringLiteral("NLANC"), QStringLiteral("FICHA"), QStringLiteral("DTLAN"), QStringLiteral("VAREC"),
                     QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("CONTA"), QStringLiteral("CONTAD")});

    // ordpg and idRateio count across all entities, while seqDa restarts at 1 for each. Annulments
    // and returns take numbers from the same counters as payments.
    int ordpg = 0, idRateio = 0;
    std::map<int, int> seqDa;  // entity -> last order sequence
    std::map<int, bool> anulouDuas;
    std::vector<Devolvivel> devolviveis;
    QSet<int> pagos;  // commitments already paid once
    for (const Liquidacao& l : liquidacoes) {
        // An entity without a bank account is skipped before a number or a random value is used,
        // so its liquidations leave no gaps.
        const auto conta = contaDa.value(l.empresa, nullptr);
        if (!conta)
            continue;
        // Clipped to the end of the month: a liquidation of 30 January drawn three days later is
        // paid on 31 January, not 2 February.
        const QDate dia = std::min(l.data.addDays(a.entre(0, 3)), QDate(l.data.year(), l.data.month(),
                                                                          l.data.daysInMonth()));
        // Instalments are kept apart by hundreds: liquidation 1 is paid as 101, annulled as 201,
        // and the second half of a split annulment is 301. The bands stay separate only while
        // NUMSUB is below 100.
        const int parcela = 100 + l.numsub;
        const int ordem = ++ordpg;
        const int seq = ++seqDa[l.empresa];
        const QString produ = QStringLiteral("Pagamento da liquidação %1 do empenho %2").arg(l.numsub).arg(l.nempg);
        const bool bordero = a.chance(10);
        // A bank list always goes as type 4, the transfer. Otherwise the type is drawn from
        // cheque, DOC and TED.
        const int tipoDoc = bordero ? 4 : int(a.entre(1, 3));
        ordpag.inserir({db::val(ordem), db::val(l.empresa), db::val(seq), db::val(dia), db::val(l.valor), db::val(produ),
                        db::val(l.codif), db::val(bordero ? "S" : "N")});
        dessub.inserir({db::val(l.pkemp), db::val(parcela), nulo(), db::val(l.numsub), db::val(dia), db::val(l.valor),
                        db::val(produ)});
        subord.inserir({db::val(ordem), db::val(l.pkemp), db::val(parcela), db::val(produ)});

        // The INSS withheld from about one payment in four (not from payrolls).
        const bool retem = !l.folha && retencaoInss.count(l.empresa) && a.chance(25);
        // 11% in integer cents, truncated: 1000.00 gives 110.00. Taking the net as a subtraction
        // makes retention and net add up to the liquidation exactly.
        const db::Decimal desco(retem ? l.valor.rescaled(2).units() * 11 / 100 : 0, 2);
        const db::Decimal liquido = l.valor - desco;
        // The posting carries the commitment and the instalment, which ties the retention to its
        // payment.
        if (retem)
            receit.inserir({db::val(++nlanc), db::val(retencaoInss[l.empresa]), db::val(dia), db::val(desco),
                            db::val(l.pkemp), db::val(parcela), db::val(conta->conta), db::val(conta->contad)});
        // One document, or two about one order in seven.
        std::vector<std::pair<QString, db::Decimal>> documentos;
        const QString doc1 = a.digitos(6);
        // More than 200 cents are required so that neither half falls below 1.00.
        if (a.chance(15) && liquido.rescaled(2).units() > 200) {
            // The second document takes the remainder, so an odd amount is not lost: 501 cents
            // become 250 and 251.
            const db::Decimal metade(liquido.rescaled(2).units() / 2, 2);
            documentos = {{doc1, metade}, {a.digitos(6), liquido - metade}};
        } else {
            documentos = {{doc1, liquido}};
        }
        // The discount goes on the first document only. Repeating it on the second would count the
        // retention twice for the order.
        for (std::size_t k = 0; k < documentos.size(); ++k)
            rateio.inserir({db::val(++idRateio), db::val(ordem), db::val(l.empresa), db::val(l.pkemp),
                            db::val(parcela), db::val(l.nempg), db::val(seq), db::val(dia),
                            db::val(documentos[k].second), db::val(k == 0 ? desco : db::Decimal(0, 2)),
                            db::val(documentos[k].first), db::val(conta->conta), db::val(conta->contad),
                            db::val(tipoDoc)});

        // A first payment of a budget commitment, not annulled, early enough in the month, may be given back.
        const bool primeiro = !pagos.contains(l.pkemp);
        // Recorded for each payment, whether it can be returned or not, and after the test above,
        // which has to see the state before this payment.
        pagos.insert(l.pkemp);
        // At least two days must remain in the month, so in a 30-day month the last accepted day
        // is 28. The return then always falls after the payment and in the same month.
        const bool devolvivel = primeiro && l.orcamentaria && !l.folha && dia.day() < dia.daysInMonth() - 1;

        // About one order in fifteen annulled later in its month.
        if (l.folha || !a.chance(7) || dia.day() >= dia.daysInMonth()) {
            // Only payments that are not annulled get here, so an amount is never both annulled
            // and given back.
            if (devolvivel)
                devolviveis.push_back({&l, dia, liquido, tipoDoc, conta});
            continue;
        }
        // The payment day is before the last of the month at this point, so the annulment is at
        // least one day later even after clipping.
        const QDate diaAnl = std::min(dia.addDays(a.entre(1, 5)), QDate(dia.year(), dia.month(), dia.daysInMonth()));
        const QString produAnl = QStringLiteral("Anulação do pagamento da liquidação %1 do empenho %2")
                                     .arg(l.numsub)
                                     .arg(l.nempg);
        // The entity's first annulment made by two orders of the same date.
        const bool duas = !anulouDuas[l.empresa] && documentos.size() == 1 && !retem;
        // The flag is raised only by an annulment that was really split. One with two documents or
        // a retention leaves it down, and the next suitable annulment of the entity is split
        // instead.
        anulouDuas[l.empresa] = anulouDuas[l.empresa] || duas;
        // One third and the rest: 10000 cents become 3333 and 6667, both against the same document
        // number.
        const db::Decimal parte(duas ? liquido.rescaled(2).units() / 3 : 0, 2);
        std::vector<std::vector<std::pair<QString, db::Decimal>>> anulacoes;
        if (duas)
            anulacoes = {{{documentos[0].first, parte}}, {{documentos[0].first, liquido - parte}}};
        else
            anulacoes = {documentos};
        int parcelaAnl = 200 + l.numsub;
        // Each pass is a full annulment order with its own number, sequence and instalment. Two
        // passes happen only in the split case.
        for (std::size_t n = 0; n < anulacoes.size(); ++n, parcelaAnl += 100) {
            const int ordemAnl = ++ordpg;
            const int seqAnl = ++seqDa[l.empresa];
            db::Decimal total(0, 2);
            for (const auto& d : anulacoes[n])
                total += d.second;
            // The documents add up to the net, so the retention is added back to annul the gross:
            // 890.00 plus 110.00 is 1000.00. Doing it in the first pass alone avoids reversing it
            // twice.
            if (n == 0)
                total += desco;
            ordpag.inserir({db::val(ordemAnl), db::val(l.empresa), db::val(seqAnl), db::val(diaAnl), db::val(-total),
                            db::val(produAnl), db::val(l.codif), db::val("N")});
            // NUMSUBA names the payment instalment being annulled, while a payment leaves it null.
            dessub.inserir({db::val(l.pkemp), db::val(parcelaAnl), db::val(parcela), db::val(l.numsub),
                            db::val(diaAnl), db::val(-total), db::val(produAnl)});
            subord.inserir({db::val(ordemAnl), db::val(l.pkemp), db::val(parcelaAnl), db::val(produAnl)});
            // The reversal repeats the documents of the payment with the sign changed, so each
            // document nets to zero.
            for (std::size_t k = 0; k < anulacoes[n].size(); ++k)
                rateio.inserir({db::val(++idRateio), db::val(ordemAnl), db::val(l.empresa), db::val(l.pkemp),
                                db::val(parcelaAnl), db::val(l.nempg), db::val(seqAnl), db::val(diaAnl),
                                db::val(-anulacoes[n][k].second),
                                db::val(n == 0 && k == 0 ? -desco : db::Decimal(0, 2)),
                                db::val(anulacoes[n][k].first), db::val(conta->conta), db::val(conta->contad),
                                db::val(tipoDoc)});
            if (n == 0 && retem)
                receit.inserir({db::val(++nlanc), db::val(retencaoInss[l.empresa]), db::val(diaAnl), db::val(-desco),
                                db::val(l.pkemp), db::val(parcelaAnl), db::val(conta->conta), db::val(conta->contad)});
        }
    }

    // The returns, from a stream of their own so that the payments above stay as they are.
    Aleatorio d = ctx.aleatorio(QStringLiteral("devoluções"));
    std::set<std::pair<int, int>> devolveuNoMes;  // (entity, month)
    Insercao ordcre(ctx.banco(), QStringLiteral("ORDCRE"),
                    {QStringLiteral("ORDCRE"), QStringLiteral("EMPRESA"), QStringLiteral("CONTA"),
                     QStringLiteral("CONTAD"), QStringLiteral("DTLAN"), QStringLiteral("VALOR"),
                     QStringLiteral("HISTORICO")});
    Insercao desliq(ctx.banco(), QStringLiteral("DESLIQ"),
                    {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("DATAE"), QStringLiteral("VADEM"),
                     QStringLiteral("PRODU"), QStringLiteral("DOC")});
    // Held back until the loop ends, then run in one transaction. The order of the values must
    // follow the question marks of the INSERT below, the last being the commitment that is copied.
    std::vector<db::Params> empenhosDevolucao;
    int devolucoes = 0;
    // The document text as it is typed: mostly upper case, now and then not.
    const QStringList textos{QStringLiteral("DEVOLVE"), QStringLiteral("DEVOLVE"), QStringLiteral("DEVOLVE"),
                             QStringLiteral("Devolve"), QStringLiteral("devolve")};
    for (const Devolvivel& p : devolviveis) {
        const Liquidacao& l = *p.l;
        // insert reports true only the first time an entity and month appear, so the first
        // eligible payment of each month is always returned and later ones have a 3% chance.
        const bool primeira = devolveuNoMes.insert({l.empresa, p.dia.month()}).second;
        if (!d.chance(primeira ? 100 : 3))
            continue;
        // The first return gets commitment 5000001. The same counter, without the offset, numbers
        // the return in ORDCRE.
        const int pkemp = kPrimeiroEmpenhoDevolucao + ++devolucoes;
        const QDate dia = std::min(p.dia.addDays(d.entre(1, 4)), QDate(p.dia.year(), p.dia.month(), p.dia.daysInMonth()));
        // Between 10% and 50% of the net: 1000.00 at 30% gives 300.00. The minimum of one cent
        // covers tiny payments, where 10% of 5 cents would truncate to zero.
        const db::Decimal valor(std::max<std::int64_t>(1, p.liquido.rescaled(2).units() * d.entre(10, 50) / 100), 2);
        const QString produ = QStringLiteral("Devolução de parte do pagamento do empenho %1").arg(l.nempg);
        const int ordem = ++ordpg;
        const int seq = ++seqDa[l.empresa];
        // The credit order holds the amount as positive. The commitment, liquidation, payment
        // order and apportionment of the same return hold it as negative.
        ordcre.inserir({db::val(devolucoes), db::val(l.empresa), db::val(p.conta->conta), db::val(p.conta->contad),
                        db::val(dia), db::val(valor), db::val(produ)});
        empenhosDevolucao.push_back({db::val(pkemp), db::val(dia), db::val(-valor), db::val(produ), db::val(devolucoes),
                                     db::val(l.pkemp)});
        // The return has a liquidation of its own, numbered 1. It is not picked up for payment, as
        // the liquidations were read at the start and that query asks for positive amounts.
        desliq.inserir({db::val(pkemp), db::val(1), db::val(dia), db::val(-valor), db::val(produ), db::val("NF")});
        ordpag.inserir({db::val(ordem), db::val(l.empresa), db::val(seq), db::val(dia), db::val(-valor), db::val(produ),
                        db::val(l.codif), db::val("N")});
        dessub.inserir({db::val(pkemp), db::val(1), nulo(), db::val(1), db::val(dia), db::val(-valor), db::val(produ)});
        subord.inserir({db::val(ordem), db::val(pkemp), db::val(1), db::val(produ)});
        // The typed text takes the place of the document number in CHEQN. NEMPG is that of the
        // paid commitment, although PKEMP is the new one.
        rateio.inserir({db::val(++idRateio), db::val(ordem), db::val(l.empresa), db::val(pkemp), db::val(1),
                        db::val(l.nempg), db::val(seq), db::val(dia), db::val(-valor), db::val(db::Decimal(0, 2)),
                        db::val(d.escolher(textos)), db::val(p.conta->conta), db::val(p.conta->contad),
                        db::val(p.tipoDoc)});
    }
    {
        // The return's commitment: the paid one's classification and number, kind DA, negative.
        db::Transaction tr(ctx.banco());
        // The classification is copied in the database from the paid commitment, and PKEMPA keeps
        // its key. If that commitment did not exist, the SELECT would yield no row and nothing
        // would be inserted.
        for (const db::Params& e : empenhosDevolucao)
            tr.execute(QStringLiteral(
                           "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, CODIF, VADEM, CATEGORIA, GRUPO, MODALIDADE, "
                           "ELEMENTO, DESDOBRO, VINGRUPO, HISTORICO, CATEC, TPEM, ORDCRE, PKEMPA) SELECT ?, FICHA, NEMPG, "
                           "?, CODIF, ?, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, ?, CATEC, 'DA', ?, "
                           "PKEMP FROM DESPES WHERE PKEMP = ?"),
                       e);
        // The new commitments are committed before the tables whose rows refer to them are
        // concluded below.
        tr.commit();
    }
    ordpag.concluir();
    dessub.concluir();
    subord.concluir();
    rateio.concluir();
    receit.concluir();
    ordcre.concluir();
    desliq.concluir();
}

}  // namespace quarv::demodb
