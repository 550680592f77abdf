// Each annex report on the demo month (March) of the principal entity,
// exported to PDF and read back with pdftotext: the total line equals, to the
// cent, the sums computed here from the demo's rows; every page carries the
// title, the entity, the month and "Página N de M"; the signatures follow
// ASSINAR577.

#include "reports/anexos.h"
#include "reports/dmparamassgo.h"
#include "tests/anexos/fixture_anexos.h"
#include "tests/support/textopdf.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <functional>

using namespace quarv;
using db::Decimal;

namespace {

const Decimal kZero(0, 2);
// Both ends belong to the month, and kAno is the first day of the exercise. restos uses kAno to
// separate the empenhos of earlier years from those of 2019.
const QDate kIni(2019, 3, 1), kFim(2019, 3, 31), kAno(2019, 1, 1);

bool noMes(const QDate& d) { return d >= kIni && d <= kFim; }

// The expected amounts of the total line, computed from the demo's rows.
using Esperado = std::function<std::vector<Decimal>(DadosDemo&, db::Connection&)>;

// Only receipts of entity 1 on fichas that are not extra, dated in the month, enter the total. The
// revenue code must also begin with a listed prefix: "1138.02.1.1" counts, while "1138.05.1.1"
// matches none and is left out.
std::vector<Decimal> rendas(DadosDemo&, db::Connection& c)
{
    const QStringList prefixos = {"111", "112", "1130.00.1.1", "1138.01.1.1", "1138.02.1.1", "1138.03.1.1",
                                  "1138.04.1.1", "1138.99.1.0", "1332.01.2.1", "122", "131", "133", "139", "136",
                                  "14", "15", "16", "19", "22"};
    // The query brings every receipt that has its RECDIS row. The month, the entity and the
    // prefixes are tested in the loop, so the expected sum does not lean on the report's own SQL.
    db::DataSet ds = c.query(QStringLiteral(
        "SELECT E.DTLAN, E.VAREC, R.CODRE, R.EXTRA, R.EMPRESA FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA"));
    Decimal total = kZero;
    for (ds.first(); !ds.eof(); ds.next()) {
        const QString codre = ds["CODRE"].asString();
        // any_of gives one yes or no, so a receipt is added once even if two prefixes were to
        // match its code.
        const bool listado = std::any_of(prefixos.begin(), prefixos.end(), [&](const QString& p) { return codre.startsWith(p); });
        if (listado && ds["EXTRA"].asString() == u"N" && ds["EMPRESA"].asInt() == 1 && noMes(ds["DTLAN"].asDate()))
            total += ds["VAREC"].asDecimal();
    }
    return {total};
}

// Linear search by key that returns a pointer into d.empenhos, valid only while that container is
// unchanged, or nullptr when the key is absent. pagamentos and extras dereference the result
// directly, so each payment in the demo must have its empenho.
const Empenho* empenho(DadosDemo& d, qint64 pk)
{
    for (const Empenho& e : d.empenhos)
        if (e.pkemp == pk)
            return &e;
    return nullptr;
}

// The payment's own date decides the month, whatever the date of its empenho. Extra fichas are
// left out except those whose balco begins with 3211, the same group that restos works on.
std::vector<Decimal> pagamentos(DadosDemo& d, db::Connection&)
{
    Decimal total = kZero;
    for (const Movimento& p : d.pagamentos) {
        const Empenho* e = empenho(d, p.pkemp);
        const Ficha& f = d.fichas[e->ficha];
        if (noMes(p.data) && f.empresa == 1 && (!f.extra || f.balco.startsWith(u"3211")))
            total += p.valor;
    }
    return {total};
}

// Sums the empenhos dated in the month, not their payments. Reinforcements count as rows of their
// own, while negative amounts drop out through the vadem test. A row qualifies by a catec
// beginning with 3.1 or by the folha mark alone.
std::vector<Decimal> pessoal(DadosDemo& d, db::Connection&)
{
    Decimal total = kZero;
    for (const Empenho& e : d.empenhos) {
        const Ficha& f = d.fichas[e.ficha];
        if (noMes(e.data) && f.empresa == 1 && (!f.extra || f.balco.startsWith(u"3211")) && e.vadem > kZero &&
            (f.catec.startsWith(u"3.1") || e.folha))
            total += e.vadem;
    }
    return {total};
}

// The caller chooses the period through the predicate: the month, everything up to its end, or a
// cut-off date. The result is zero when the empenho has no liquidation in it.
Decimal liquidado(DadosDemo& d, qint64 pk, const std::function<bool(const QDate&)>& quando)
{
    Decimal s = kZero;
    for (const Movimento& l : d.liquidacoes)
        if (l.pkemp == pk && quando(l.data))
            s += l.valor;
    return s;
}

// Returns the liquidated and the unliquidated part of the month's empenhos. With 1,000 committed,
// a March reinforcement of 200 and 700 liquidated in March, l is 700 and c is 1,200, so the row
// adds 700 to proc and 500 to nproc.
std::vector<Decimal> empenhos(DadosDemo& d, db::Connection&)
{
    Decimal proc = kZero, nproc = kZero;
    for (const Empenho& b : d.empenhos) {
        const Ficha& f = d.fichas[b.ficha];
        // Reinforcements are skipped as rows because the inner loop adds them to the empenho they
        // belong to; counting them here too would double them.
        if (!noMes(b.data) || f.extra || f.empresa != 1 || b.vadem <= kZero || b.reforco)
            continue;
        Decimal l = liquidado(d, b.pkemp, noMes), c = b.vadem;
        for (const Empenho& y : d.empenhos) {
            if (y.pkempa != b.pkemp)
                continue;
            // Liquidations of an annulment are recorded under the annulment's own key, so they
            // have to be fetched separately and added to those of the original empenho. The
            // annulled amount itself does not change c.
            if (y.anulacao && y.vadem < kZero)
                l += liquidado(d, y.pkemp, noMes);
            if (y.reforco && noMes(y.data))
                c += y.vadem;
        }
        proc += l;
        nproc += c - l;
    }
    return {proc, nproc};
}

// The two sides are filtered differently. A receipt needs a matching EXTRA row for both entity and
// number, or the join drops it. A payment needs a ficha with a nonzero fichaExtra and a balco
// outside 3211.
std::vector<Decimal> extras(DadosDemo& d, db::Connection& c)
{
    Decimal receita = kZero, despesa = kZero;
    db::DataSet ds = c.query(QStringLiteral(
        "SELECT E.DTLAN, E.VAREC FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA "
        "JOIN EXTRA X ON X.EMPRESA = R.EMPRESA AND X.EXTRA = R.FICHA_EXTRA WHERE R.EMPRESA = 1"));
    for (ds.first(); !ds.eof(); ds.next())
        if (noMes(ds["DTLAN"].asDate()))
            receita += ds["VAREC"].asDecimal();
    for (const Movimento& p : d.pagamentos) {
        const Ficha& f = d.fichas[empenho(d, p.pkemp)->ficha];
        if (noMes(p.data) && f.empresa == 1 && f.fichaExtra != 0 && !f.balco.startsWith(u"3211"))
            despesa += p.valor;
    }
    return {receita, despesa};
}

// Counterpart of liquidado over the payments, with the same choice of period by predicate and zero
// when nothing matches.
Decimal pago(DadosDemo& d, qint64 pk, const std::function<bool(const QDate&)>& quando)
{
    Decimal s = kZero;
    for (const Movimento& p : d.pagamentos)
        if (p.pkemp == pk && quando(p.data))
            s += p.valor;
    return s;
}

// Returns eight sums in the order the total line prints them; the test compares position by
// position, so the indexes below must follow the report's columns.
std::vector<Decimal> despesaPagar(DadosDemo& d, db::Connection&)
{
    std::vector<Decimal> t(8, kZero);
    auto ateFim = [](const QDate& x) { return x <= kFim; };
    for (const Empenho& b : d.empenhos) {
        const Ficha& f = d.fichas[b.ficha];
        // Unlike in empenhos, earlier dates stay in: whatever was committed up to the end of the
        // month may still be owed.
        if (b.data > kFim || f.extra || f.empresa != 1 || b.vadem <= kZero || b.reforco)
            continue;
        // tot and proc accumulate up to the end of the month, while mes takes only what is dated
        // inside it. An empenho of February therefore starts with mes at zero and can gain only
        // from March reinforcements.
        Decimal tot = b.vadem, proc = liquidado(d, b.pkemp, ateFim), mes = noMes(b.data) ? b.vadem : kZero,
                anulMes = kZero;
        for (const Empenho& y : d.empenhos) {
            if (y.pkempa != b.pkemp)
                continue;
            if (y.reforco && y.data <= kFim)
                tot += y.vadem;
            if (y.reforco && noMes(y.data))
                mes += y.vadem;
            if (y.anulacao && y.vadem < kZero) {
                proc += liquidado(d, y.pkemp, ateFim);
                // vadem is negative here, so subtracting it keeps anulMes as a positive amount,
                // ready to be taken from the unliquidated balance.
                if (noMes(y.data))
                    anulMes -= y.vadem;
            }
        }
        // Suppose tot is 1,000, proc 600, the payments to date 400 and the month's annulments 100.
        // Then saldoP is 600 - 400 = 200 and saldoNP is (1,000 - 600) - 100 = 300.
        const Decimal baixa = pago(d, b.pkemp, noMes), acum = pago(d, b.pkemp, ateFim);
        const Decimal saldoP = (proc - acum).abs(), saldoNP = (tot - proc).abs() - anulMes;
        // An empenho with no balance and no payment in the month adds to no column, not even to
        // tot. One settled in March stays, because baixa is above zero.
        if (saldoP <= kZero && saldoNP <= kZero && baixa <= kZero)
            continue;
        for (auto [i, v] : std::vector<std::pair<int, Decimal>>{
                 {0, mes}, {1, proc}, {2, tot - proc}, {3, tot}, {4, baixa}, {5, acum}, {6, saldoP}, {7, saldoNP}})
            t[std::size_t(i)] += v;
    }
    return t;
}

// Returns seven sums in printed order, for extra fichas whose balco begins with 3211. Balances are
// taken at a cut-off date, then the payments up to the month's end are split between the
// liquidated and the unliquidated side.
std::vector<Decimal> restos(DadosDemo& d, db::Connection& c)
{
    std::vector<Decimal> t(7, kZero);
    // A share counts only when paid from a registered bank account.
    QSet<int> contas;
    db::DataSet k = c.query(QStringLiteral("SELECT CONTA FROM DESCON"));
    for (k.first(); !k.eof(); k.next())
        contas.insert(k["CONTA"].asInt());
    for (const Empenho& b : d.empenhos) {
        const Ficha& f = d.fichas[b.ficha];
        if (f.empresa != 1 || !f.extra || !f.balco.startsWith(u"3211") || b.vadem <= kZero || b.reforco)
            continue;
        // Empenhos of earlier years are measured as they stood on 1 January 2019, those of 2019 at
        // the end of March. A 2018 empenho paid on 10 February therefore still shows its full
        // opening balance, and the payment appears only in the later columns.
        const QDate corte = b.data.year() < 2019 ? kAno : kFim;
        if (b.data > corte)
            continue;
        auto ate = [&](const QDate& x) { return x <= corte; };
        auto exercicio = [](const QDate& x) { return x >= kAno && x <= kFim; };
        Decimal emp = b.vadem, liq = liquidado(d, b.pkemp, ate), anula = kZero;
        for (const Empenho& y : d.empenhos) {
            if (y.pkempa != b.pkemp)
                continue;
            // Changes after the cut-off leave the opening amount alone. A 2018 empenho annulled in
            // February 2019 keeps its emp, and the annulment goes only into anula, which stays
            // negative.
            if ((y.reforco || y.vadem < kZero) && y.data <= corte)
                emp += y.vadem;
            if (y.vadem < kZero && ate(y.data))
                liq += liquidado(d, y.pkemp, ate);
            if (y.vadem < kZero && exercicio(y.data))
                anula += y.vadem;
        }
        // p is what was liquidated but unpaid at the cut-off, np what was not yet liquidated. When
        // both are zero the empenho is left out of every column.
        const Decimal p = liq - pago(d, b.pkemp, ate), np = emp - liq;
        if (p.isZero() && np.isZero())
            continue;
        // Shares up to the month, once each, on the side of their liquidation.
        Decimal pagoP = kZero, pagoNP = kZero;
        for (const Movimento& s : d.pagamentos) {
            if (s.pkemp != b.pkemp || s.data > kFim || !contas.contains(s.conta))
                continue;
            // Flags rather than sums, so that a payment is added at most once to a side however
            // many liquidations its empenho has.
            bool antes = false, depois = false;
            for (const Movimento& l : d.liquidacoes) {
                if (l.pkemp != b.pkemp)
                    continue;
                // With subem set, only the liquidation that the subempenho map links to this
                // payment's number counts; a number missing from the map becomes -1. Without
                // subem, all liquidations of the empenho are looked at and both flags may be set.
                if (b.subem != 0 && d.subempenhos.value(b.pkemp).value(s.numero, -1) != l.numero)
                    continue;
                (l.data < kAno ? antes : depois) = true;
            }
            // rproc S needs a liquidation before 1 January, and N needs one from that day on. A
            // payment that meets neither pair goes to neither side.
            if (f.rproc == u"S" && antes)
                pagoP += s.valor;
            if (f.rproc == u"N" && depois)
                pagoNP += s.valor;
        }
        if (!p.isZero() || !np.isZero()) {
            // What exceeds one side's balance moves to the other, keeping the sum of both. With p
            // 100, np 50 and pagoP 130, pagoNP receives 30 and pagoP stops at 100.
            if (pagoP > p) {
                pagoNP += pagoP - p;
                pagoP = p;
            }
            if (pagoNP > np) {
                pagoP += pagoNP - np;
                pagoNP = np;
            }
        }
        // The payments here are those of the whole exercise up to March, without the bank account
        // condition used for the shares. anula is negative, hence the abs() before it is
        // subtracted.
        const Decimal saldo = (p + np - pago(d, b.pkemp, exercicio) - anula.abs()).abs();
        for (auto [i, v] : std::vector<std::pair<int, Decimal>>{
                 {0, p + np}, {1, p}, {2, np}, {3, pagoP}, {4, pagoNP}, {5, anula}, {6, saldo}})
            t[std::size_t(i)] += v;
    }
    return t;
}

// posicao counts from zero, so report 03 has position 2. rotulo is the text its total line begins
// with, and esperado must return the amounts in the order of that line.
struct Caso {
    const char* nome;
    int posicao;
    const char* rotulo;
    Esperado esperado;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

const Caso kCasos[] = {
    {"r01_rendas", 0, "TOTAL", rendas},
    {"r02_pagamentos", 1, "TOTAL", pagamentos},
    {"r03_despesa_pagar", 2, "TOTAL", despesaPagar},
    {"r05_pessoal", 4, "TOTAL", pessoal},
    {"r09_empenhos", 8, "TOTAL.:", empenhos},
    {"r10_restos", 9, "TOTAL", restos},
    {"r11_extras", 10, "Total Geral:", extras},
};

// Not anchored, so it also finds an amount inside a longer word; linhaTotal relies on this to
// notice amounts printed without a gap.
const QRegularExpression kValor(QStringLiteral("-?\\d{1,3}(?:\\.\\d{3})*,\\d{2}"));

// The amounts of the last line that begins with the label and holds amounts.
QStringList linhaTotal(const QString& texto, const QString& rotulo)
{
    // Each matching line with amounts replaces the previous one, so subtotals higher up under the
    // same label give way to the last. A label without amounts changes nothing.
    QStringList achados;
    for (const QString& linha : texto.split(u'\n')) {
        if (!linha.trimmed().startsWith(rotulo))
            continue;
        // Each amount a word of its own: two amounts run together
        // ("64.000,0073.038.522,00") are not read as two.
        static const QRegularExpression inteiro(QStringLiteral("^-?\\d{1,3}(?:\\.\\d{3})*,\\d{2}$"));
        QStringList valores;
        for (const QString& palavra : linha.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            if (inteiro.match(palavra).hasMatch())
                valores << palavra;
            else if (kValor.match(palavra).hasMatch())
                ADD_FAILURE() << "amounts run together: " << palavra.toStdString();
        }
        if (!valores.isEmpty())
            achados = valores;
    }
    return achados;
}

class RelatorioPdf : public FixtureAnexos, public ::testing::WithParamInterface<Caso> {
protected:
    // Also fills titulo, so a test must call this before it looks for the title in the pages. The
    // export uses EXPECT because the ASSERT macros cannot be used in a function that returns a
    // value.
    QString exportar(int posicao)
    {
        auto rel = criarRelatorioAnexo(posicao);
        const report::Report r = rel->preparar(entidade(), mes());
        titulo = rel->titulo().trimmed();
        const QString pdf = m_pasta.filePath(QStringLiteral("r%1.pdf").arg(posicao));
        QString erro;
        EXPECT_TRUE(r.exportPdf(pdf, &erro)) << erro.toStdString();
        // A copy to look at, when asked for.
        const QByteArray copias = qgetenv("QUARV_CAPTURAS");
        // QFile::copy does not overwrite, so a capture left in the folder by an earlier run stays
        // as it was.
        if (!copias.isEmpty())
            QFile::copy(pdf, QDir(QString::fromLocal8Bit(copias)).filePath(QStringLiteral("anexo%1.pdf").arg(posicao + 1)));
        return test::textoPdf(pdf);
    }
    QTemporaryDir m_pasta;
    QString titulo;
};

}  // namespace

TEST_P(RelatorioPdf, TotalLineMatchesTheDemoRowsAndEveryPageHasItsHeader)
{
    const Caso& caso = GetParam();
    const QString texto = exportar(caso.posicao);
    ASSERT_FALSE(texto.isEmpty());

    DadosDemo dados;
    dados.carregar(banco());
    // The expected amounts go through moeda and are compared as text. A missing column, another
    // order or a difference of one cent each fails.
    std::vector<Decimal> esperado = caso.esperado(dados, banco());
    QStringList esperadoTexto;
    for (const Decimal& d : esperado)
        esperadoTexto << moeda(d);
    const QStringList impresso = linhaTotal(texto, QString::fromUtf8(caso.rotulo));
    EXPECT_EQ(impresso, esperadoTexto) << texto.toStdString();

    // pdftotext ends each page with a form feed, so two pages split into three pieces, the last
    // one blank. Without removing it the count would disagree with the printed "de M".
    QStringList paginas = texto.split(u'\f');
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    ASSERT_FALSE(paginas.isEmpty());
    const QRegularExpression pagina(QStringLiteral("Página (\\d+) de (\\d+)"));
    for (int i = 0; i < paginas.size(); ++i) {
        const QString& p = paginas[i];
        EXPECT_TRUE(p.contains(titulo)) << "page " << i + 1;
        EXPECT_TRUE(p.contains(QStringLiteral("Entidade:"))) << "page " << i + 1;
        EXPECT_TRUE(p.contains(QStringLiteral("Mês:")) && p.contains(QStringLiteral("Março de 2019"))) << "page " << i + 1;
        const auto m = pagina.match(p);
        ASSERT_TRUE(m.hasMatch()) << "page " << i + 1;
        EXPECT_EQ(m.captured(1).toInt(), i + 1);
        EXPECT_EQ(m.captured(2).toInt(), paginas.size());
    }
    // The demo's signatures are ticked: the first signatory closes the report.
    db::DataSet ass = banco().query(QStringLiteral("SELECT NOME1, CPF1 FROM PARAMRELATORIO WHERE ID = 1"));
    EXPECT_TRUE(paginas.last().contains(ass["NOME1"].asString()));
    EXPECT_TRUE(paginas.last().contains(ass["CPF1"].asString()));
}

INSTANTIATE_TEST_SUITE_P(Demo, RelatorioPdf, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// Unticked, no report prints the block (report 11 included: the box decides
// for every annex).
TEST_F(FixtureAnexos, UntickedSignaturesAreLeftOutOfEveryReport)
{
    executar(QStringLiteral("UPDATE PARAMRELATORIO SET ASSINAR577 = 'N' WHERE ID = 1"));
    const QString nome = banco().query(QStringLiteral("SELECT NOME1 FROM PARAMRELATORIO WHERE ID = 1"))["NOME1"].asString();
    QTemporaryDir pasta;
    // One report for each total label, TOTAL at position 0 and Total Geral: at position 10.
    for (int posicao : {0, 10}) {
        auto rel = criarRelatorioAnexo(posicao);
        const QString pdf = pasta.filePath(QStringLiteral("x.pdf"));
        ASSERT_TRUE(rel->preparar(entidade(), mes()).exportPdf(pdf));
        const QString texto = test::textoPdf(pdf);
        // Shows that the text was really read; on an empty text the check that the name is absent
        // would pass for nothing.
        EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL")) || texto.contains(QStringLiteral("Total Geral:")));
        EXPECT_FALSE(texto.contains(nome)) << posicao;
    }
}

// The signature row is reread just before printing: a change saved after the
// module was created is what prints.
TEST_F(FixtureAnexos, SignaturesChangedBeforePrintingArePrinted)
{
    // The report is created before the update on purpose: in the other order, a name read at
    // creation would pass as well.
    auto rel = criarRelatorioAnexo(0);
    executar(QStringLiteral("UPDATE PARAMRELATORIO SET NOME1 = 'MARIA NOVA ASSINANTE' WHERE ID = 1"));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("x.pdf"));
    ASSERT_TRUE(rel->preparar(entidade(), mes()).exportPdf(pdf));
    EXPECT_TRUE(test::textoPdf(pdf).contains(QStringLiteral("MARIA NOVA ASSINANTE")));
}
