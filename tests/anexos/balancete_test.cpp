// Report 08 (financial balance sheet): the two tables side by side on every
// page with the signatures at each foot; the budget sums against the demo's
// raw rows; the alignment of the sections (three lines, one for FUNDEB);
// the bank groups printed at zero or left out; the missing-title warning.

#include "platform/report/reportlayout.h"
#include "platform/report/ui/reportpreview.h"
#include "reports/anexos.h"
#include "reports/rel_balancete.h"
#include "tests/anexos/fixture_anexos.h"
#include "tests/support/textopdf.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace quarv;
using db::Decimal;

namespace {

const Decimal kZero(0, 2);

QString fundeb() { return QStringLiteral("0004-FUNDO MUNICIPAL DO FUNDEB DE ÁGUAS DE JATOBÁ"); }

class Balancete : public FixtureAnexos {
protected:
    std::unique_ptr<TdmRel_Balancete_GO> rodar(const QString& ent, const QString& m = mes())
    {
        auto rel = std::make_unique<TdmRel_Balancete_GO>();
        m_doc = rel->preparar(ent, m).layout();
        return rel;
    }
    // The texts of one side's bands of a kind (group: -1 any).
    QStringList textos(int lado, report::BandKind tipo, int grupo = -1) const
    {
        QStringList out;
        for (const report::LayoutPage& p : m_doc.pages)
            for (const report::PlacedBand& b : p.bands)
                if (b.side == lado && b.kind == tipo && (grupo < 0 || b.group == grupo))
                    out << b.text();
        return out;
    }
    static int contar(const report::MemoryRowSource& t, const QString& grupo2)
    {
        int n = 0;
        for (int r = 0; r < t.rowCount(); ++r)
            n += db::valueToText(t.value(r, t.columnIndex(u"GRUPO2"))) == grupo2;
        return n;
    }
    report::LayoutDocument m_doc;
};

TEST_F(Balancete, BudgetSumsMatchTheDemoRowsAndBothTablesStandSideBySideOnEveryPage)
{
    auto rel = rodar(entidade());
    // Left budget section: the entity's budget revenue of March and up to
    // March; right: its commitments.
    auto somas = [&](const QString& sql) {
        db::DataSet ds = banco().query(sql, {db::val(QDate(2019, 3, 1)), db::val(QDate(2019, 3, 31))});
        return QStringLiteral("SOMA %1 %2").arg(moeda(ds.field(0).asDecimal(kZero)), moeda(ds.field(1).asDecimal(kZero)));
    };
    const QString receita = somas(QStringLiteral(
        "SELECT SUM(IIF(E.DTLAN >= ?, E.VAREC, 0)), SUM(IIF(E.DTLAN <= ?, E.VAREC, 0)) FROM RECEIT E "
        "JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.EMPRESA = 1 AND R.EXTRA = 'N' AND CHAR_LENGTH(R.CODRE) >= 14 "
        "AND E.DTLAN <= '2019-03-31'"));
    const QString despesa = somas(QStringLiteral(
        "SELECT SUM(IIF(B.DATAE >= ?, B.VADEM, 0)), SUM(IIF(B.DATAE <= ?, B.VADEM, 0)) FROM DESPES B "
        "JOIN DESDIS D ON D.FICHA = B.FICHA WHERE D.EMPRESA = 1 AND D.EXTRA = 'N' AND D.FUNCAO IS NOT NULL "
        "AND B.DATAE <= '2019-03-31'"));
    const QStringList somaEsq = textos(0, report::BandKind::GroupFooter, 1);
    const QStringList somaDir = textos(1, report::BandKind::GroupFooter, 1);
    ASSERT_FALSE(somaEsq.isEmpty());
    ASSERT_FALSE(somaDir.isEmpty());
    EXPECT_EQ(somaEsq.first(), receita);
    EXPECT_EQ(somaDir.first(), despesa);

    // Each "TOTAL GERAL" is the sum of its table's lines.
    for (int lado : {0, 1}) {
        const report::MemoryRowSource& t = lado == 0 ? rel->linhas() : rel->despesas();
        Decimal mes = kZero, total = kZero;
        for (int r = 0; r < t.rowCount(); ++r) {
            mes += std::get<Decimal>(t.value(r, t.columnIndex(u"MES")));
            total += std::get<Decimal>(t.value(r, t.columnIndex(u"TOTAL")));
        }
        const QStringList geral = textos(lado, report::BandKind::Summary);
        ASSERT_EQ(geral.size(), 1);
        EXPECT_EQ(geral[0].simplified(), QStringLiteral("TOTAL GERAL %1 %2").arg(moeda(mes), moeda(total)));
    }

    // The PDF: every page numbered, both tables' titles and the signatures on each.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("b.pdf"));
    ASSERT_TRUE(rel->preparar(entidade(), mes()).exportPdf(pdf));
    const QString texto = test::textoPdf(pdf);
    QStringList paginas = texto.split(u'\f');
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    ASSERT_FALSE(paginas.isEmpty());
    const QString nome1 = banco().query(QStringLiteral("SELECT NOME1 FROM PARAMRELATORIO WHERE ID = 1"))["NOME1"].asString();
    for (int i = 0; i < paginas.size(); ++i) {
        const QString& p = paginas[i];
        EXPECT_TRUE(p.contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(paginas.size()))) << i + 1;
        EXPECT_TRUE(p.contains(QStringLiteral("RECEITAS")) && p.contains(QStringLiteral("DESPESAS"))) << i + 1;
        EXPECT_TRUE(p.contains(nome1)) << i + 1;
        EXPECT_TRUE(p.contains(QStringLiteral("PREFEITURA MUNICIPAL"))) << i + 1;
    }
    // Each page's footer holds the signatures; both sides have bands on the first page.
    for (const report::LayoutPage& p : m_doc.pages)
        EXPECT_TRUE(p.bandsOf(report::BandKind::PageFooter).front()->text().contains(nome1));
    bool esq = false, dir = false;
    for (const report::PlacedBand& b : m_doc.pages.front().bands) {
        esq = esq || b.side == 0;
        dir = dir || b.side == 1;
    }
    EXPECT_TRUE(esq && dir);
}

// After each section the right side has three lines more than the left
// (one for an entity whose name holds FUNDEB), counting whole tables.
TEST_F(Balancete, SectionsLineUpWithThreeLinesOrOneForFundeb)
{
    const std::pair<QString, int> casos[] = {{entidade(), 3}, {fundeb(), 1}};
    for (const auto& [ent, k] : casos) {
        SCOPED_TRACE(ent.toStdString());
        auto rel = rodar(ent);
        const int orcEsq = contar(rel->linhas(), QStringLiteral("ORÇAMENTÁRIA"));
        const int orcDir = contar(rel->despesas(), QStringLiteral("ORÇAMENTÁRIA"));
        const int extEsq = contar(rel->linhas(), QStringLiteral("EXTRA-ORÇAMENTÁRIA"));
        const int extDir = contar(rel->despesas(), QStringLiteral("EXTRA-ORÇAMENTÁRIA"));
        EXPECT_EQ(orcDir - orcEsq, k);
        EXPECT_EQ(orcDir + extDir - orcEsq - extEsq, k);
        // Filler lines print nothing: no "->" heading anywhere.
        for (int lado : {0, 1})
            for (const QString& t : textos(lado, report::BandKind::GroupHeader))
                EXPECT_NE(t.trimmed(), QStringLiteral("->"));
    }
}

// The bank group "3112" prints even at zero; "3111" (no detail) only with
// amounts. The opening balance of January counts the movements of 1 January.
TEST_F(Balancete, BankGroupsAtZeroAndTheOpeningOfJanuary)
{
    executar(QStringLiteral("UPDATE DESCON_DETALHE SET BALCO_KWEN = '31190100' WHERE BALCO_KWEN STARTING WITH '3112' "
                            "AND CONTA IN (SELECT CONTA FROM DESCON WHERE EMPRESA = 1)"));
    auto rel = rodar(entidade());
    const QStringList esq = textos(0, report::BandKind::Detail), dir = textos(1, report::BandKind::Detail);
    auto zerada = [](const QStringList& l) {
        return std::any_of(l.begin(), l.end(),
                           [](const QString& t) { return t.trimmed() == QStringLiteral("BANCOS CONTA MOVIMENTO"); });
    };
    EXPECT_TRUE(zerada(esq)) << esq.join(u'\n').toStdString();
    EXPECT_TRUE(zerada(dir)) << dir.join(u'\n').toStdString();
    for (const QString& t : esq + dir)
        EXPECT_FALSE(t.startsWith(QStringLiteral("CAIXA")));

    // January: a movement of 1 January enters the opening line's PERÍODO.
    executar(QStringLiteral("UPDATE DESCON_DETALHE SET BALCO_KWEN = '31120100' WHERE BALCO_KWEN = '31190100'"));
    db::DataSet d = banco().query(QStringLiteral(
        "SELECT FIRST 1 T.CONTA, T.CONTAD FROM DESCON_DETALHE T JOIN DESCON C ON C.CONTA = T.CONTA "
        "WHERE C.EMPRESA = 1 AND T.BALCO_KWEN = '31120100' ORDER BY 1, 2"));
    executar(QStringLiteral("INSERT INTO ORDCAI (NLANC, CONTA, CONTAD, DTLAN, DEBIT, CREDI) VALUES (999001, ?, ?, "
                            "'2019-01-01', 0, 1234.56)"),
             {d.value(0), d.value(1)});
    auto janeiro = [&](const QString& m, const char* data) {
        db::DataSet s = banco().query(
            QStringLiteral("SELECT SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) FROM ORDCAI O "
                           "JOIN DESCON_DETALHE T ON T.CONTA = O.CONTA AND T.CONTAD = O.CONTAD JOIN DESCON C ON "
                           "C.CONTA = O.CONTA WHERE C.EMPRESA = 1 AND T.BALCO_KWEN STARTING WITH '3112' AND ") +
            QString::fromLatin1(data));
        rodar(entidade(), m);
        for (const QString& t : textos(0, report::BandKind::Detail))
            if (t.startsWith(QStringLiteral("BANCOS CONTA MOVIMENTO")))
                return std::pair{t, moeda(s.field(0).asDecimal(kZero))};
        return std::pair{QString(), QString(u'?')};
    };
    const auto [jan, esperadoJan] = janeiro(QStringLiteral("01 - JANEIRO"), "O.DTLAN <= '2019-01-01'");
    EXPECT_TRUE(jan.contains(esperadoJan)) << jan.toStdString() << " / " << esperadoJan.toStdString();
    const auto [mar, esperadoMar] = janeiro(mes(), "O.DTLAN < '2019-03-01'");
    EXPECT_TRUE(mar.contains(esperadoMar)) << mar.toStdString() << " / " << esperadoMar.toStdString();
}

// The balance sheet balances for the principal entity and the error entity in
// every month of both exercises: the receipts with the opening cash ("TOTAL GERAL " of the
// left table) equal the payments and expense with the cash carried to the
// next month ("TOTAL GERAL" of the right), in the month and accumulated.
class BalanceteDoExercicio : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        m_dm = std::make_unique<TDM>();
        DM = m_dm.get();
        DM->conectar();
        DM->PCASP_OBJ = std::make_shared<TPCASP>(DM->qrClienteEST(), DM->qrClienteMEXER(),
                                                 std::make_shared<TPCASPDataKWEN>(DM->Conexao, DM->ConexaoPCASP));
    }
    void TearDown() override
    {
        DM = nullptr;
        m_dm.reset();
    }
    void conferir(const QString& entidade);

    test::DemoDb m_demo{GetParam()};
    std::unique_ptr<TDM> m_dm;
    RecorderAnexos m_ui;
};

// Both tables' totals of every month of the entity (its code and name as
// the launcher lists it).
void BalanceteDoExercicio::conferir(const QString& entidade)
{
    static const char* const nomes[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                        "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    for (int m = 1; m <= 12; ++m) {
        const QString mesTexto =
            QStringLiteral("%1 - %2").arg(m, 2, 10, QChar(u'0')).arg(QString::fromUtf8(nomes[m - 1]));
        SCOPED_TRACE(mesTexto.toStdString());
        TdmRel_Balancete_GO rel;
        const report::LayoutDocument doc = rel.preparar(entidade, mesTexto).layout();
        QStringList lados[2];
        for (const report::LayoutPage& p : doc.pages)
            for (const report::PlacedBand& b : p.bands)
                if (b.kind == report::BandKind::Summary && (b.side == 0 || b.side == 1))
                    lados[b.side] << b.text().simplified().remove(QStringLiteral("TOTAL GERAL")).trimmed();
        ASSERT_EQ(lados[0].size(), 1);
        ASSERT_EQ(lados[1].size(), 1);
        EXPECT_FALSE(lados[0][0].isEmpty());
        EXPECT_EQ(lados[0][0].toStdString(), lados[1][0].toStdString());
    }
}

TEST_P(BalanceteDoExercicio, ThePrincipalEntityBalancesInEveryMonth)
{
    conferir(FixtureAnexos::entidadePrincipal());
}

// The error entity's bank movements are made from its postings too.
TEST_P(BalanceteDoExercicio, TheErrorEntityBalancesInEveryMonth)
{
    conferir(QStringLiteral("0003-FUNDO MUNICIPAL DE SAÚDE (DADOS COM ERROS)"));
}

// The legislative (0002), the FUNDEB fund (0004) and the pension institute
// (0005), whose bank movements are made from their postings too, in January
// and December: the two sides' totals summed from the report's own lines.
TEST_P(BalanceteDoExercicio, TheOtherEntitiesBalanceInJanuaryAndDecemberLineByLine)
{
    for (int empresa : {2, 4, 5}) {
        const QString nome =
            DM->Conexao.query(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"), {db::val(empresa)})
                .field(0)
                .asString();
        const QString entidade = QStringLiteral("%1-%2").arg(empresa, 4, 10, QChar(u'0')).arg(nome);
        for (const char* mes : {"01 - JANEIRO", "12 - DEZEMBRO"}) {
            SCOPED_TRACE(entidade.toStdString() + " " + mes);
            TdmRel_Balancete_GO rel;
            rel.preparar(entidade, QString::fromUtf8(mes));
            Decimal somas[2][2] = {{kZero, kZero}, {kZero, kZero}};
            for (int lado : {0, 1}) {
                const report::MemoryRowSource& t = lado == 0 ? rel.linhas() : rel.despesas();
                for (int r = 0; r < t.rowCount(); ++r) {
                    somas[lado][0] += std::get<Decimal>(t.value(r, t.columnIndex(u"MES")));
                    somas[lado][1] += std::get<Decimal>(t.value(r, t.columnIndex(u"TOTAL")));
                }
            }
            EXPECT_FALSE(somas[0][1].isZero());
            EXPECT_EQ(moeda(somas[0][0]).toStdString(), moeda(somas[1][0]).toStdString()) << "PERÍODO";
            EXPECT_EQ(moeda(somas[0][1]).toStdString(), moeda(somas[1][1]).toStdString()) << "ACUMULADO";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, BalanceteDoExercicio, testing::Values(2019, 2018),
                         [](const testing::TestParamInfo<int>& i) { return "Exercicio" + std::to_string(i.param); });

// The demo has every revenue group's title: no warning. A group without its
// title: the warning lists it, the report opens.
TEST_F(Balancete, MissingRevenueTitleWarnsAndTheReportStillOpens)
{
    auto rel = criarRelatorioAnexo(7);
    rel->Conf_Relatorio(entidade(), mes());
    EXPECT_TRUE(m_ui.mensagens.isEmpty()) << m_ui.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(m_ui.previas, 1);
    m_ui.mensagens.clear();
    m_ui.previas = 0;
    executar(QStringLiteral("DELETE FROM RECTAB WHERE CODRE = '1700.00.0.0.00'"));
    rel = criarRelatorioAnexo(7);
    rel->Conf_Relatorio(entidade(), mes());
    ASSERT_EQ(m_ui.mensagens.size(), 1);
    EXPECT_TRUE(m_ui.mensagens[0].startsWith(TdmRel_Balancete_GO::avisoTitulos()));
    EXPECT_TRUE(m_ui.mensagens[0].contains(QStringLiteral("\n1700.00.0.0.00")));
    EXPECT_EQ(m_ui.previas, 1);
    EXPECT_GE(m_ui.paginas, 1);
}

}  // namespace

namespace {

// Reports 06, 07 and 08 run from the launcher's list into the preview (and,
// when QUARV_CAPTURAS names a folder, leave a picture of the preview and the
// PDF there to look at).
TEST_F(Balancete, NewReportsRunFromTheLauncherListIntoThePreview)
{
    for (int posicao : {5, 6, 7}) {
        SCOPED_TRACE(posicao);
        auto rel = criarRelatorioAnexo(posicao);
        ASSERT_TRUE(rel);
        const int antes = m_ui.previas;
        rel->Conf_Relatorio(entidade(), mes());
        ASSERT_EQ(m_ui.previas, antes + 1);
        ASSERT_TRUE(m_ui.ultima);
        EXPECT_GE(m_ui.paginas, 1);
        const QByteArray pasta = qgetenv("QUARV_CAPTURAS");
        if (!pasta.isEmpty()) {
            const QDir dir(QString::fromLocal8Bit(pasta));
            report::ReportPreview previa(*m_ui.ultima);
            previa.resize(1200, 900);
            previa.show();
            QApplication::processEvents();
            previa.grab().save(dir.filePath(QStringLiteral("previa_anexo%1.png").arg(posicao + 1, 2, 10, QChar(u'0'))));
            rel->preparar(entidade(), mes()).exportPdf(dir.filePath(QStringLiteral("anexo%1.pdf").arg(posicao + 1)));
        }
    }
}

}  // namespace
