// Liquidations of the commitments and their fiscal documents, and the
// annulments of liquidations:
//
// - every commitment of the exercise is liquidated in its month; payrolls
//   (personnel expense, "FOLHA" in the document text) need no invoice, the
//   other liquidations carry an invoice (some electronic, with their access
//   key), another fiscal document, or both an invoice and the made-up
//   document ("OUTRO" in the text);
// - amounts payable of the earlier exercise: their liquidation of the year
//   before, and a liquidation in the first months of the exercise;
// - about one liquidation in eight is partly annulled later in its month,
//   with its document returned; one payroll annulment; amounts payable
//   annulled against last year's liquidation (documents of another year);
// - one liquidation of August of the health fund (the entity of the
//   validation cases) without any document ("M.LQD.0001");
// - what the commitments and contracts step annuls later is left
//   unliquidated: a tenth twice of every month's first purchase of an entity,
//   a tenth (three for the first) of every amount payable, so that no
//   commitment is annulled beyond what it has not liquidated.

#include "db/contexto.h"
#include "db/etapas.h"
#include "db/insercao.h"
#include "db/valores.h"

#include "platform/db/connection.h"

#include <QSet>
#include <algorithm>
#include <set>

namespace quarv::demodb {

namespace {

// The entity whose monthly run shows the liquidation without document.
constexpr int kEntidadeSemDocumento = 3;

QDate noMes(const QDate& data, int dias) {
    const QDate d = data.addDays(dias);
    return d.month() == data.month() ? d : QDate(data.year(), data.month(), data.daysInMonth());
}

}  // namespace

void gerarLiquidacoes(Contexto& ctx)
{
    Aleatorio a = ctx.aleatorio(QStringLiteral("liquidacoes"));
    Cadastro& cad = ctx.cadastro();
    const int ano = ctx.ano();

    {
        // What the suite keeps on every commitment: the masked expense nature,
        // and the source of funds of amounts payable; the creditors' state.
        db::Transaction tr(ctx.banco());
        tr.execute(QStringLiteral("UPDATE DESPES SET CATEC = CATEGORIA || '.' || GRUPO || '.' || MODALIDADE || '.' || "
                                  "ELEMENTO || '.' || DESDOBRO WHERE CATEC IS NULL"));
        tr.execute(QStringLiteral("UPDATE DESPES B SET FRG = (SELECT C.FONGRUPO FROM DESDIS C WHERE C.FICHA = B.FICHA), "
                                  "FRC = (SELECT C.FONCODIGO FROM DESDIS C WHERE C.FICHA = B.FICHA) "
                                  "WHERE B.ANO_RESTO IS NOT NULL AND B.FRG IS NULL"));
        tr.execute(QStringLiteral("UPDATE DESFOR SET UF = ESTADO WHERE UF IS NULL"));
        tr.execute(QStringLiteral("UPDATE DESFOR SET INEST = '10' || LPAD(CODIF, 7, '0'), INSCIM = '77' || LPAD(CODIF, 5, '0') "
                                  "WHERE INEST IS NULL AND CODTIP = '01' AND MOD(CODIF, 3) = 0"));
        tr.commit();
    }

    Insercao liq(ctx.banco(), QStringLiteral("DESLIQ"),
                 {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("NUMSUBA"), QStringLiteral("DATAE"),
                  QStringLiteral("VADEM"), QStringLiteral("VAORIGINAL"), QStringLiteral("PRODU"), QStringLiteral("DOC")});
    Insercao nota(ctx.banco(), QStringLiteral("NOTA"),
                  {QStringLiteral("ID"), QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("TIPO_PB"),
                   QStringLiteral("NOTA"), QStringLiteral("SERIE"), QStringLiteral("DTLAN"),
                   QStringLiteral("NFE_CHAVE_ACESSO"), QStringLiteral("VLR_BRUTO"), QStringLiteral("VALOR")});
    Insercao outro(ctx.banco(), QStringLiteral("DESLIQ_DOCFISCAL"),
                   {QStringLiteral("ID"), QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("TIPODOC"),
                    QStringLiteral("NUMDOC"), QStringLiteral("SERIE"), QStringLiteral("DATADOC"),
                    QStringLiteral("VALORDOC")});
    int idNota = 0, idOutro = 0;
    const QString tiposOutro[] = {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("9")};

    auto gravaNota = [&](int pkemp, int numsub, const QDate& dia, const db::Decimal& v, bool eletronica,
                         const QString& numero) {
        nota.inserir({db::val(++idNota), db::val(pkemp), db::val(numsub),
                      db::val(eletronica ? QStringLiteral("3 - NF-e") : QStringLiteral("1 - Nota Fiscal")),
                      db::val(QStringLiteral("NF") + numero), a.chance(80) ? db::val("1") : nulo(), db::val(dia),
                      eletronica ? db::val(QStringLiteral("52") + a.digitos(42)) : nulo(),
                      db::val(v), db::val(v)});
    };

    // The month's first purchase of each entity (not payroll, supplier 1).
    QSet<int> primeiraCompra;
    {
        std::set<std::pair<int, int>> vistos;
        for (const Empenho& e : cad.empenhos)
            if (!e.restos && e.codif != 1 && vistos.insert({e.empresa, e.data.month()}).second)
                primeiraCompra.insert(e.pkemp);
    }
    const auto decimo = [](const db::Decimal& v) { return db::Decimal(v.rescaled(2).units() / 10, 2); };
    bool primeiroResto = true;

    bool semDocumento = false;
    for (const Empenho& e : cad.empenhos) {
        const Dotacao& d = cad.dotacoes[std::size_t(e.dotacao)];
        const bool folha = d.grupo == u"1";
        if (e.restos) {
            // Last year's liquidation, and one in the first months of the exercise.
            const QDate anterior = noMes(e.data, int(a.entre(0, 20)));
            const db::Decimal metade(e.valor.rescaled(2).units() / 2, 2);
            liq.inserir({db::val(e.pkemp), db::val(1), nulo(), db::val(anterior), db::val(metade), nulo(),
                         db::val(QStringLiteral("Liquidação de %1 do empenho %2").arg(ano - 1).arg(e.nempg)),
                         db::val("NF")});
            gravaNota(e.pkemp, 1, anterior, metade, false, a.digitos(6));
            const QDate dia = a.diaDoMes(ano, int(a.entre(1, 4)));
            db::Decimal resto = e.valor - metade - decimo(e.valor);
            if (primeiroResto)
                resto = resto - decimo(e.valor) - decimo(e.valor);
            primeiroResto = false;
            liq.inserir({db::val(e.pkemp), db::val(2), nulo(), db::val(dia), db::val(resto), nulo(),
                         db::val(QStringLiteral("Liquidação de restos a pagar do empenho %1").arg(e.nempg)),
                         db::val("NF")});
            gravaNota(e.pkemp, 2, dia, resto, a.chance(50), a.digitos(6));
            if (a.chance(50)) {
                // Part of last year's liquidation annulled in the exercise.
                const db::Decimal anulado(metade.rescaled(2).units() / 4, 2);
                const QDate diaAnl = noMes(dia, 2);
                liq.inserir({db::val(e.pkemp), db::val(3), db::val(1), db::val(diaAnl), db::val(-anulado), nulo(),
                             db::val(QStringLiteral("Anulação parcial da liquidação 1 do empenho %1").arg(e.nempg)),
                             db::val("NF")});
                gravaNota(e.pkemp, 3, diaAnl, -anulado, false, a.digitos(6));
            }
            continue;
        }

        const QDate dia = folha ? e.data : noMes(e.data, int(a.entre(0, 4)));
        QString doc = folha ? QStringLiteral("FOLHA DE PAGAMENTO") : QStringLiteral("NF");
        const int tipo = int(e.pkemp % 10);
        if (!folha && tipo == 8)
            doc = QStringLiteral("OUTRO - RECIBO");
        const bool sem = !folha && !semDocumento && e.data.month() == 8 && e.empresa == kEntidadeSemDocumento;
        if (sem) {
            doc = QStringLiteral("SEM DOCUMENTO");
            semDocumento = true;
        }
        const db::Decimal liquidado =
            primeiraCompra.contains(e.pkemp) ? e.valor - decimo(e.valor) - decimo(e.valor) : e.valor;
        liq.inserir({db::val(e.pkemp), db::val(1), nulo(), db::val(dia), db::val(liquidado), nulo(),
                     db::val(folha ? QStringLiteral("Liquidação da folha de pagamento")
                                   : QStringLiteral("Liquidação do empenho %1").arg(e.nempg)),
                     db::val(doc)});
        const bool comOutro = !folha && !sem && (tipo == 6 || tipo == 7);
        if (!sem && !comOutro)
            gravaNota(e.pkemp, 1, dia, liquidado, tipo % 3 == 0, a.digitos(7));
        if (comOutro)
            outro.inserir({db::val(++idOutro), db::val(e.pkemp), db::val(1),
                           db::val(tiposOutro[std::size_t(a.entre(0, 3))]), db::val(a.digitos(6)),
                           a.chance(50) ? db::val("B") : nulo(), db::val(dia), db::val(liquidado)});

        // Part of about one liquidation in eight annulled later in the month
        // (and one payroll a year).
        const bool anulaFolha = folha && e.data.month() == 6 && e.empresa == 1 && e.dotacao == cad.empenhos.front().dotacao;
        if ((!folha && !sem && a.chance(12)) || anulaFolha) {
            const db::Decimal anulado(std::max<std::int64_t>(100, liquidado.rescaled(2).units() / 5), 2);
            const QDate diaAnl = noMes(dia, int(a.entre(1, 5)));
            liq.inserir({db::val(e.pkemp), db::val(2), db::val(1), db::val(diaAnl), db::val(-anulado), nulo(),
                         db::val(QStringLiteral("Anulação parcial da liquidação 1")), db::val(doc)});
            if (!folha && !comOutro)
                gravaNota(e.pkemp, 2, diaAnl, -anulado, false, a.digitos(7));
            else if (comOutro)
                outro.inserir({db::val(++idOutro), db::val(e.pkemp), db::val(2), db::val("5"), db::val(a.digitos(6)),
                               nulo(), db::val(diaAnl), db::val(-anulado)});
        }
    }
    liq.concluir();
    nota.concluir();
    outro.concluir();
}

}  // namespace quarv::demodb
