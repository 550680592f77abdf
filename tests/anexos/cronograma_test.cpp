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
    // The demo titles every revenue group; group 17's title taken away.
    executar(QStringLiteral("DELETE FROM RECTAB WHERE CODRE = '1700.00.0.0.00'"));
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
    bool grupo17 = false;
    for (int r = 0; r < l.rowCount(); ++r)
        if (db::valueToText(l.value(r, 0)) == u"17") {
            grupo17 = true;
            EXPECT_TRUE(db::valueToText(l.value(r, 1)).isEmpty());
        }
    EXPECT_TRUE(grupo17);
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

// An entity of the test's own with allocations of the current group 31, the
// capital group 44 and the contingency reserve 99 (category 9), each with
// its schedule, and a schedule of group 33 without any allocation: every
// group of the allocations prints in the order of its code, the reserve after
// the capital groups, and the expense totals add its schedule.
TEST_F(Cronograma, EveryExpenseGroupPrintsWithItsScheduleTheContingencyReserveAmongThem)
{
    executar(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (9, 'ENTIDADE TESTE', 2, 9)"));
    executar(QStringLiteral("UPDATE OR INSERT INTO TABCATEGORIA (CATEGORIA, NOME) VALUES ('9', 'RESERVA DE CONTINGÊNCIA') "
                            "MATCHING (CATEGORIA)"));
    executar(QStringLiteral("UPDATE OR INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('9', 'RESERVA DE CONTINGÊNCIA') "
                            "MATCHING (GRUPO)"));
    const QString nome1 = banco().query(QStringLiteral("SELECT NOME FROM TABGRUPO WHERE GRUPO = '1'")).field(0).asString();
    const QString nome4 = banco().query(QStringLiteral("SELECT NOME FROM TABGRUPO WHERE GRUPO = '4'")).field(0).asString();
    ASSERT_FALSE(nome1.isEmpty());
    ASSERT_FALSE(nome4.isEmpty());
    for (const auto& [ficha, categoria, grupo] : {std::tuple{99401, "3", "1"}, std::tuple{99402, "4", "4"},
                                                  std::tuple{99403, "9", "9"}, std::tuple{99404, "9", "9"}})
        executar(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, PROGRAMA, FUNCAO, "
                                "SUBFUNCAO, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, EXTRA, DOTAC) VALUES (?, 9, "
                                "'02', '090', '01', '0909001', '0001', '04', '122', '2001', ?, ?, '99', '99', 'N', 1000)"),
                 {db::val(ficha), db::val(categoria), db::val(grupo)});
    // Schedules: 31 100,00 every month; 44 50,00 in January and 250,00 in
    // June; 99 1.000,00 in January and 500,00 in July; 33 (no allocation)
    // 7.777,00 every month.
    auto cronograma = [&](const char* categoria, const char* grupo, const std::vector<int>& meses) {
        QStringList colunas, marcas;
        db::Params p = {db::val(categoria), db::val(grupo)};
        for (int m = 0; m < 12; ++m) {
            colunas << QString::fromLatin1(kColunas[m]);
            marcas << QStringLiteral("?");
            p.push_back(db::val(Decimal(std::int64_t(meses[std::size_t(m)]) * 100, 2)));
        }
        executar(QStringLiteral("INSERT INTO CRODES (EMPRESA, CATEGORIA, GRUPO, %1) VALUES (9, ?, ?, %2)")
                     .arg(colunas.join(u','), marcas.join(u',')),
                 p);
    };
    cronograma("3", "1", std::vector<int>(12, 100));
    cronograma("4", "4", {50, 0, 0, 0, 0, 250, 0, 0, 0, 0, 0, 0});
    cronograma("9", "9", {1000, 0, 0, 0, 0, 0, 500, 0, 0, 0, 0, 0});
    cronograma("3", "3", std::vector<int>(12, 7777));

    auto rel = std::make_unique<TdmRel_Cronograma_GO>();
    const report::LayoutDocument doc = rel->preparar(QStringLiteral("0009-ENTIDADE TESTE"), mes()).layout();

    // The lines: headings and groups in the order of their numbers.
    const report::MemoryRowSource& d = rel->despesas();
    QStringList linhas;
    for (int r = 0; r < d.rowCount(); ++r)
        linhas << db::valueToText(d.value(r, 0)) + u' ' + db::valueToText(d.value(r, 1));
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1 DESPESA ORCAMENTÁRIA"), QStringLiteral("30 DESPESA CORRENTE"),
                                   QStringLiteral("31 ") + nome1, QStringLiteral("40 DESPESAS DE CAPITAL"),
                                   QStringLiteral("44 ") + nome4, QStringLiteral("99 RESERVA DE CONTINGÊNCIA")}));
    // The reserve's line carries its schedule.
    const int reserva = int(linhas.indexOf(QStringLiteral("99 RESERVA DE CONTINGÊNCIA")));
    ASSERT_GE(reserva, 0);
    for (int m = 1; m <= 12; ++m) {
        const db::Value v = d.value(reserva, d.columnIndex(TdmRel_Cronograma_GO::campo(true, m)));
        const auto* x = std::get_if<Decimal>(&v);
        ASSERT_NE(x, nullptr) << m;
        EXPECT_EQ(moeda(*x), m == 1 ? QStringLiteral("1.000,00") : m == 7 ? QStringLiteral("500,00") : QStringLiteral("0,00"))
            << m;
    }

    // The expense totals of the three sections (budgeted, realised per month).
    QStringList totais;
    for (const report::LayoutPage& p : doc.pages)
        for (const report::PlacedBand* b : p.bandsOf(report::BandKind::Summary))
            if (b->section % 2 == 1)
                totais << b->text().section(QStringLiteral(" "), 0, 8);
    EXPECT_EQ(totais, (QStringList{QStringLiteral("TOTAL: 1.150,00 0,00 100,00 0,00 100,00 0,00 100,00 0,00"),
                                   QStringLiteral("TOTAL: 100,00 0,00 350,00 0,00 600,00 0,00 100,00 0,00"),
                                   QStringLiteral("TOTAL: 100,00 0,00 100,00 0,00 100,00 0,00 100,00 0,00")}));
    // The reserve's detail line is printed in the first section.
    bool impressa = false;
    for (const report::LayoutPage& p : doc.pages)
        for (const report::PlacedBand* b : p.bandsOf(report::BandKind::Detail))
            impressa = impressa || b->text().startsWith(QStringLiteral("RESERVA DE CONTINGÊNCIA 1.000,00 0,00"));
    EXPECT_TRUE(impressa);
}
