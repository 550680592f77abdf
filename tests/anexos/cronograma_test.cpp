// Report 04 (monthly disbursement schedule) on the demo month: the six
// "TOTAL:" lines (revenue and expense of each four-month section) against the
// forecasts, schedules, postings and liquidations read here; realised months
// after March at zero; the order of the headings; a long group name whole;
// a group without its title printed with an empty name.

#include "reports/anexos.h"
#include "reports/rel_cronograma.h"
#include "tests/anexos/fixture_anexos.h"

#include <QRegularExpression>

using namespace quarv;
using db::Decimal;

namespace {

const Decimal kZero(0, 2);
const char* const kColunas[] = {"VJANEIRO", "VFEVEREIRO", "VMARCO",    "VABRIL",   "VMAIO",     "VJUNHO",
                                "VJULHO",   "VAGOSTO",    "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};

class Cronograma : public FixtureAnexos {
protected:
    // Budgeted and realised amounts per month (index 0 = January).
    struct Meses {
        std::vector<Decimal> orc = std::vector<Decimal>(12, kZero), rea = std::vector<Decimal>(12, kZero);
    };
    Meses previsto(const QString& tabela, const QString& onde)
    {
        Meses r;
        db::DataSet ds = banco().query(QStringLiteral("SELECT * FROM %1 P WHERE %2").arg(tabela, onde));
        for (ds.first(); !ds.eof(); ds.next())
            for (int m = 0; m < 12; ++m)
                r.orc[std::size_t(m)] += ds[kColunas[m]].asDecimal(kZero);
        return r;
    }
    void realizado(Meses& r, const QString& sql)
    {
        db::DataSet ds = banco().query(sql);
        for (ds.first(); !ds.eof(); ds.next()) {
            const QDate d = ds.field(0).asDate();
            if (d.month() <= 3)
                r.rea[std::size_t(d.month() - 1)] += ds.field(1).asDecimal(kZero);
        }
    }
    static QString totalDe(const Meses& m, int secao)
    {
        QStringList v;
        for (int k = 0; k < 4; ++k)
            v << moeda(m.orc[std::size_t(secao * 4 + k)]) << moeda(m.rea[std::size_t(secao * 4 + k)]);
        return QStringLiteral("TOTAL: ") + v.join(u' ');
    }
};

TEST_F(Cronograma, TotalsOfEachSectionMatchTheDemoRows)
{
    auto rel = std::make_unique<TdmRel_Cronograma_GO>();
    const report::LayoutDocument doc = rel->preparar(entidade(), mes()).layout();

    // Every revenue group of the entity's budget fichas is printed: the
    // forecasts of the fichas' codes (the deductions take the "917" ones),
    // the postings of every budget ficha with a code.
    Meses receita = previsto(QStringLiteral("PREREC"),
                             QStringLiteral("P.EMPRESA = 1 AND NOT (P.CODRE STARTING WITH '95') AND P.CODRE IN "
                                            "(SELECT CODRE FROM RECDIS WHERE EMPRESA = 1 AND EXTRA = 'N')"));
    if (banco().query(QStringLiteral("SELECT COUNT(*) FROM RECDIS WHERE EMPRESA = 1 AND EXTRA = 'N' AND CODRE "
                                     "STARTING WITH '95'")).field(0).asInt() > 0) {
        const Meses d = previsto(QStringLiteral("PREREC"), QStringLiteral("P.EMPRESA = 1 AND P.CODRE STARTING WITH '917'"));
        for (int m = 0; m < 12; ++m)
            receita.orc[std::size_t(m)] += d.orc[std::size_t(m)];
    }
    realizado(receita, QStringLiteral("SELECT E.DTLAN, E.VAREC FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA "
                                      "WHERE R.EMPRESA = 1 AND R.EXTRA = 'N' AND R.CODRE IS NOT NULL"));
    Meses despesa = previsto(QStringLiteral("CRODES"), QStringLiteral("P.EMPRESA = 1"));
    realizado(despesa, QStringLiteral("SELECT L.DATAE, L.VADEM FROM VIEWLIQ L JOIN DESPES B ON B.PKEMP = L.PKEMP "
                                      "JOIN DESDIS D ON D.FICHA = B.FICHA WHERE D.EMPRESA = 1 AND D.EXTRA = 'N'"));

    QStringList totais;
    for (const report::LayoutPage& p : doc.pages)
        for (const report::PlacedBand* b : p.bandsOf(report::BandKind::Summary))
            totais << b->text().section(QStringLiteral(" "), 0, 8);
    ASSERT_EQ(totais.size(), 6);
    for (int secao = 0; secao < 3; ++secao) {
        EXPECT_EQ(totais[2 * secao], totalDe(receita, secao)) << "revenue, section " << secao + 1;
        EXPECT_EQ(totais[2 * secao + 1], totalDe(despesa, secao)) << "expense, section " << secao + 1;
    }
    // From April on nothing is realised; the forecasts are there.
    EXPECT_NE(receita.orc[11], kZero);
    // Every section starts with its header and "Página N de M".
    int secoes = 0;
    for (int i = 0; i < doc.pageCount(); ++i)
        for (const report::PlacedBand* b : doc.pages[std::size_t(i)].bandsOf(report::BandKind::ColumnHeader))
            if (b->text().contains(QStringLiteral("CRONOGRAMA MENSAL DE DESEMBOLSO"))) {
                ++secoes;
                EXPECT_TRUE(b->text().contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(doc.pageCount())));
            }
    EXPECT_GE(secoes, 3);
}

TEST_F(Cronograma, HeadingsInOrderLongNamesWholeAndAMissingTitleEmpty)
{
    auto rel = std::make_unique<TdmRel_Cronograma_GO>();
    const report::LayoutDocument doc = rel->preparar(entidade(), mes()).layout();
    auto tps = [](const report::MemoryRowSource& t) {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << db::valueToText(t.value(r, 0));
        return out;
    };
    const QStringList rec = tps(rel->linhas()), des = tps(rel->despesas());
    ASSERT_GE(rec.size(), 5);
    // The headings and the groups in the order of their numbers: current
    // groups under "RECEITAS CORRENTE", capital ones under "RECEITAS DE
    // CAPITAL", then any intra-budget group, the deduction groups under
    // "DEDUÇÕES"; a heading before a group of its own number.
    EXPECT_EQ(rec.mid(0, 2), (QStringList{"1", "10"}));
    const int capital = int(rec.indexOf(QStringLiteral("20"))), deducoes = int(rec.indexOf(QStringLiteral("90")));
    ASSERT_GT(capital, 1);
    ASSERT_GT(deducoes, capital);
    for (int i = 1; i < rec.size(); ++i)
        EXPECT_LE(rec[i - 1].toInt(), rec[i].toInt()) << rec[i - 1].toStdString() << " before " << rec[i].toStdString();
    for (int i = 2; i < capital; ++i)
        EXPECT_TRUE(rec[i].toInt() >= 11 && rec[i].toInt() <= 19) << rec[i].toStdString();
    for (int i = deducoes + 1; i < rec.size(); ++i)
        EXPECT_TRUE(rec[i].toInt() >= 90 && rec[i].toInt() <= 99) << rec[i].toStdString();
    EXPECT_TRUE(rec.contains(QStringLiteral("95")));
    EXPECT_EQ(des.mid(0, 2), (QStringList{"1", "30"}));
    EXPECT_TRUE(des.contains(QStringLiteral("33")));
    EXPECT_TRUE(des.contains(QStringLiteral("40")));

    // Group 17 has no title: its line has an empty name. The long group
    // name prints whole.
    const report::MemoryRowSource& l = rel->linhas();
    for (int r = 0; r < l.rowCount(); ++r)
        if (db::valueToText(l.value(r, 0)) == u"17")
            EXPECT_TRUE(db::valueToText(l.value(r, 1)).isEmpty());
    bool longo = false;
    for (const report::LayoutPage& p : doc.pages)
        for (const report::PlacedBand* b : p.bandsOf(report::BandKind::Detail))
            longo = longo || b->text().startsWith(QStringLiteral("OUTRAS DESPESAS CORRENTES "));
    EXPECT_TRUE(longo);
    // April onwards: every realised amount is zero, budgeted ones are not.
    for (int m = 4; m <= 12; ++m) {
        const int c = l.columnIndex(TdmRel_Cronograma_GO::campo(false, m));
        for (int r = 0; r < l.rowCount(); ++r) {
            const db::Value v = l.value(r, c);
            if (const auto* d = std::get_if<Decimal>(&v))
                EXPECT_TRUE(d->isZero()) << m;
        }
    }
}

// Run for December, every month is realised: each month's revenue "TOTAL:"
// is the sum of every posting of the entity's budget fichas that month,
// whatever the group of their code (deductions and intra-budget groups
// included), for every entity of the demo.
TEST_F(Cronograma, RealisedRevenueOfEveryMonthIsTheSumOfEveryGroup)
{
    // The demo has groups outside the current, capital and "95" ones, so
    // the test sees them counted.
    ASSERT_GT(banco().query(QStringLiteral(
                  "SELECT COUNT(*) FROM RECDIS WHERE EXTRA = 'N' AND CODRE IS NOT NULL AND NOT ("
                  "SUBSTRING(CODRE FROM 1 FOR 2) BETWEEN '11' AND '19' OR SUBSTRING(CODRE FROM 1 FOR 2) BETWEEN '21' AND "
                  "'29' OR CODRE STARTING WITH '95')")).field(0).asInt(), 0);

    db::DataSet entidades = banco().query(QStringLiteral(
        "SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA IN (SELECT EMPRESA FROM RECDIS WHERE EXTRA = 'N') "
        "ORDER BY EMPRESA"));
    int vistas = 0;
    for (entidades.first(); !entidades.eof(); entidades.next()) {
        const int empresa = entidades["EMPRESA"].asInt();
        SCOPED_TRACE(empresa);
        std::vector<Decimal> esperado(12, kZero);
        db::DataSet ds = banco().query(
            QStringLiteral("SELECT EXTRACT(MONTH FROM E.DTLAN), SUM(E.VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA "
                           "WHERE R.EMPRESA = ? AND R.EXTRA = 'N' AND R.CODRE IS NOT NULL GROUP BY 1"),
            {db::val(empresa)});
        for (ds.first(); !ds.eof(); ds.next())
            esperado[std::size_t(ds.field(0).asInt() - 1)] = ds.field(1).asDecimal(kZero);

        auto rel = std::make_unique<TdmRel_Cronograma_GO>();
        const QString texto = QStringLiteral("%1-%2").arg(empresa, 4, 10, QChar(u'0')).arg(entidades["NOME"].asString());
        const report::LayoutDocument doc = rel->preparar(texto, QStringLiteral("12 - DEZEMBRO")).layout();
        // The revenue totals are the summaries of the sections 0, 2 and 4.
        std::vector<QStringList> totais;
        for (const report::LayoutPage& p : doc.pages)
            for (const report::PlacedBand* b : p.bandsOf(report::BandKind::Summary))
                if (b->section % 2 == 0)
                    totais.push_back(b->text().split(u' '));
        ASSERT_EQ(totais.size(), 3u);
        for (int m = 1; m <= 12; ++m) {
            const QStringList& linha = totais[std::size_t((m - 1) / 4)];
            ASSERT_EQ(linha.value(0), QStringLiteral("TOTAL:"));
            EXPECT_EQ(linha.value(2 * ((m - 1) % 4) + 2), moeda(esperado[std::size_t(m - 1)])) << "month " << m;
        }
        ++vistas;
    }
    EXPECT_GT(vistas, 1);
}

}  // namespace
