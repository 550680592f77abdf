// The reports with the widest amounts at a real municipality's size: a demo
// generated at a benchmark scale (appropriations in the hundreds of
// millions), reports 03, 06, 07 and 08 exported to PDF and read back with
// pdftotext -layout: every total line holds its amounts as separate, whole
// numbers (no two run together), and they reach nine digits. Report 06's
// appropriation total is checked against the entity's fichas.
//
// QUARV_ESCALA_ANEXOS sets the scale (default 30); QUARV_CAPTURAS, a folder
// for the PDFs and the page images of the total lines.

#include "app/tdm.h"
#include "db/basedemo.h"
#include "pcasp/tpcasp.h"
#include "pcasp/tpcaspdatakwen.h"
#include "platform/report/reportrenderer.h"
#include "reports/anexos.h"
#include "tests/anexos/fixture_anexos.h"
#include "tests/support/textopdf.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace quarv;

namespace {

int escala()
{
    bool ok = false;
    const int e = qEnvironmentVariableIntValue("QUARV_ESCALA_ANEXOS", &ok);
    return ok && e > 0 ? e : 30;
}

struct CasoEscala {
    const char* nome;
    int posicao;
    QStringList rotulos;  // a total line holds one of them
    QList<int> valores;   // the number of amounts such a line holds
    qint64 minimo;        // the largest amount the scale brings to the report
};

// The tokens of a line that are amounts; false when some token that looks
// like one is not a whole amount ("64.000,0073.038.522,00", "SAÚDE1.234,56").
bool valoresDaLinha(const QString& linha, QStringList* valores)
{
    static const QRegularExpression valor(QStringLiteral("^-?\\d{1,3}(?:\\.\\d{3})*,\\d{2}$"));
    static const QRegularExpression pareceValor(QStringLiteral("\\d,\\d|\\d\\.\\d{3}"));
    bool inteiros = true;
    for (const QString& t : linha.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (valor.match(t).hasMatch())
            *valores << t;
        else if (pareceValor.match(t).hasMatch())
            inteiros = false;
    }
    return inteiros;
}

db::Decimal lerValor(const QString& t)
{
    QString s = t;
    s.remove(u'.').replace(u',', u'.');
    return *db::Decimal::parse(s);
}

class AnexosEscala : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        demodb::Options o;
        o.pasta = m_dir.path();
        o.escala = escala();
        o.exercicio = 2019;
        m_base = demodb::criarBaseDemo(o);
        qputenv("KWEN_INI_DIR", QDir::toNativeSeparators(m_base.raiz).toLocal8Bit());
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
        qunsetenv("KWEN_INI_DIR");
    }

    QTemporaryDir m_dir;
    demodb::Result m_base;
    std::unique_ptr<TDM> m_dm;
    RecorderAnexos m_ui;
};

}  // namespace

TEST_F(AnexosEscala, TotalLinesOfTheWidestReportsParseAsSeparateAmounts)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "pdftotext not installed";
    const QString entidade = QStringLiteral("0001-PREFEITURA MUNICIPAL DE ÁGUAS DE JATOBÁ");
    const QString mes = QStringLiteral("12 - DEZEMBRO");
    const CasoEscala casos[] = {
        // What is still payable is a part of the year's expense: eight digits
        // here; its nine-digit widths are checked on a line of their own in
        // the report's layout test.
        {"r03_despesa_pagar", 2, {QStringLiteral("TOTAL")}, {8}, 10000000},
        {"r06_comparativo_despesa", 5, {QStringLiteral("TOTAL GERAL"), QStringLiteral("TOTAL - "), QStringLiteral("SOMA - ")}, {8}, 100000000},
        {"r07_comparativo_receita", 6, {QStringLiteral("TOTAL GERAL DA RECEITA"), QStringLiteral("TOTAL - ")}, {6}, 100000000},
        {"r08_balancete", 7, {QStringLiteral("TOTAL GERAL"), QStringLiteral("TOTAL"), QStringLiteral("SOMA")}, {2, 4}, 100000000},
    };
    const QString capturas = qEnvironmentVariable("QUARV_CAPTURAS");

    for (const CasoEscala& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto rel = criarRelatorioAnexo(caso.posicao);
        const report::Report r = rel->preparar(entidade, mes);
        const QString pdf = m_dir.filePath(QString::fromLatin1(caso.nome) + QStringLiteral(".pdf"));
        QString erro;
        ASSERT_TRUE(r.exportPdf(pdf, &erro)) << erro.toStdString();
        const QString texto = test::textoPdf(pdf);
        ASSERT_FALSE(texto.isEmpty());

        int linhasTotal = 0;
        db::Decimal maior(0, 2);
        QString linhaMaior;
        for (const QString& linha : texto.split(u'\n')) {
            const QString t = linha.trimmed();
            bool rotulo = false;
            for (const QString& r : caso.rotulos)
                rotulo = rotulo || t.startsWith(r) || (caso.posicao == 7 && t.contains(r));
            if (!rotulo)
                continue;
            QStringList valores;
            const bool inteiros = valoresDaLinha(t, &valores);
            if (valores.isEmpty() && inteiros)
                continue;  // a heading ("TOTAL INSCRITO")
            ++linhasTotal;
            EXPECT_TRUE(inteiros) << "amounts run together: " << t.toStdString();
            EXPECT_TRUE(caso.valores.contains(int(valores.size())))
                << valores.size() << " amounts in: " << t.toStdString();
            for (const QString& v : valores) {
                const db::Decimal d = lerValor(v).abs();
                if (d > maior) {
                    maior = d;
                    linhaMaior = t;
                }
            }
        }
        EXPECT_GT(linhasTotal, 0);
        // The scale reaches the widths this is about.
        EXPECT_GE(maior, db::Decimal::fromInt(caso.minimo)) << linhaMaior.toStdString();

        if (caso.posicao == 5) {
            // "TOTAL GERAL": ORÇADO is every appropriation of the entity's budget fichas.
            db::Connection c(DM->Conexao.params());
            const db::Decimal orcado = c.query(QStringLiteral(
                "SELECT SUM(COALESCE(DOTAC, 0)) FROM DESDIS WHERE EMPRESA = 1 AND EXTRA = 'N'")).field(0).asDecimal();
            QStringList geral;
            for (const QString& linha : texto.split(u'\n')) {
                if (!linha.trimmed().startsWith(QStringLiteral("TOTAL GERAL")))
                    continue;
                geral.clear();
                valoresDaLinha(linha, &geral);
            }
            ASSERT_EQ(geral.size(), 8);
            EXPECT_EQ(geral[0], moeda(orcado));
        }

        if (!capturas.isEmpty()) {
            QFile::copy(pdf, QDir(capturas).filePath(QString::fromLatin1(caso.nome) + QStringLiteral(".pdf")));
            const report::LayoutDocument doc = r.layout();
            // The last page holds the report's grand totals.
            for (int pagina : {0, doc.pageCount() - 1})
                report::ReportRenderer::pageImage(doc, pagina, 150)
                    .save(QDir(capturas).filePath(QStringLiteral("%1_p%2.png").arg(QString::fromLatin1(caso.nome)).arg(pagina + 1)));
        }
    }
}
