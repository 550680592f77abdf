// The printed validation list laid out into pages and written to PDF: the
// header and the foot on every page, every log record once, an empty log.

#include "generation/relatorioerros.h"
#include "generation/motorarquivos.h"
#include "platform/db/dataset.h"
#include "platform/report/reportlayout.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include "tests/support/textopdf.h"

#include <gtest/gtest.h>

namespace {

using quarv::report::BandKind;

using quarv::test::textoPdf;

// A log like the generator's, with `n` records.
void preencherLog(quarv::db::DataSet& log, int n) {
    // Closed first, then given its fields, then created: the fields must be known when the data
    // set is created. With n = 0 the loop is skipped and the log stays open without records.
    log.close();
    quarv::gen::MotorArquivos::DefineCamposLog(log);
    log.createDataSet();
    for (int i = 1; i <= n; ++i) {
        log.append();
        // Padded to four digits, so 1 gives M.COB.0001 and 120 gives M.COB.0120, the code later
        // looked for in the PDF.
        log[u"erro"].setString(QStringLiteral("M.COB.%1").arg(i, 4, 10, QLatin1Char('0')));
        log[u"descricao"].setString(QStringLiteral("Descrição número %1 do problema encontrado no empenho").arg(i));
        log[u"tipo"].setString(QStringLiteral("E"));
        log[u"Arquivo"].setString(QStringLiteral("COB0519.txt"));
        log[u"linha"].setValue(std::int64_t(i));
        log[u"problema"].setString(QStringLiteral("problema %1").arg(i));
        log[u"solucao"].setString(QStringLiteral("Acesse o Módulo Contábil, menu Cadastros, tela Empenhos, e corrija "
                                                 "o cadastro indicado no registro %1 antes de gerar novamente.")
                                      .arg(i));
        log.post();
    }
}

// Fonts need a GUI application; the report core needs no widgets.
class RelatorioErros : public ::testing::Test {
protected:
    // A process can have one Qt application, so an existing one is reused. The platform variable
    // is read when the application is built and so must be set before; a value already given is
    // respected.
    void SetUp() override {
        if (!QCoreApplication::instance()) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            // Static because the application keeps references to argc and argv for as long as it
            // lives.
            static int argc = 1;
            static char nome[] = "test_generation";
            static char* argv[] = {nome, nullptr};
            // Left undeleted on purpose of reuse: the later tests of the process find it through
            // instance().
            new QGuiApplication(argc, argv);
        }
        ASSERT_TRUE(m_pasta.isValid());
    }

    QTemporaryDir m_pasta;
};

TEST_F(RelatorioErros, ALongLogRunsOverPagesWithHeaderAndFooterOnEach) {
    quarv::db::DataSet log;
    preencherLog(log, 120);
    // Puts the log on a record that is neither the first nor the last, so the check after building
    // the report shows that the caller's position is kept.
    log.setRecordNo(7);
    const auto def = relatorioErros(log, QStringLiteral("0001-PREFEITURA MUNICIPAL"), QStringLiteral("05 - MAIO"),
                                    QStringLiteral("Fornecedor do Sistema"));
    EXPECT_EQ(log.recordNo(), 7);
    const auto doc = quarv::report::ReportLayout::layout(def);
    // Three pages at least, so the loop sees a first, a middle and a last one.
    ASSERT_GE(doc.pageCount(), 3);
    int detalhes = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const auto& pagina = doc.pages[p];
        // Asserted rather than expected, because the next lines index the first band.
        ASSERT_EQ(pagina.bandsOf(BandKind::PageHeader).size(), 1u);
        EXPECT_TRUE(pagina.bandsOf(BandKind::PageHeader)[0]->text().contains(
            QStringLiteral("Página %1 de %2").arg(p + 1).arg(doc.pageCount())));
        EXPECT_TRUE(pagina.bandsOf(BandKind::PageHeader)[0]->text().contains(QStringLiteral("Código Descrição Solução")));
        ASSERT_EQ(pagina.bandsOf(BandKind::PageFooter).size(), 1u);
        EXPECT_EQ(pagina.bandsOf(BandKind::PageFooter)[0]->text(), QStringLiteral("Fornecedor do Sistema"));
        // A record split between two pages has a band on each, the second marked as continued.
        // Counting just the unmarked ones adds 1 for it, not 2, so the total must equal the 120
        // records.
        for (const auto* d : pagina.bandsOf(BandKind::Detail))
            detalhes += !d->continued;
    }
    EXPECT_EQ(detalhes, 120);
    // The A4 sheet with margins of 6.35 mm.
    EXPECT_NEAR(doc.page.paperSize().width(), 210, 0.1);
    EXPECT_NEAR(doc.page.margins.left(), 6.35, 1e-9);

    const QString pdf = m_pasta.filePath(QStringLiteral("longo.pdf"));
    ASSERT_TRUE(exportarRelatorioErros(log, QStringLiteral("0001-PREFEITURA MUNICIPAL"), QStringLiteral("05 - MAIO"),
                                       QStringLiteral("Fornecedor do Sistema"), pdf));
    const QString texto = textoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("M.COB.0120")));
    // Both %1 take the same number, giving the last page's header: with 5 pages, "Página 5 de 5".
    EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %1").arg(doc.pageCount())));
    // One occurrence per page; this holds because the supplier's text appears in no log record.
    EXPECT_EQ(texto.count(QStringLiteral("Fornecedor do Sistema")), doc.pageCount());
}

TEST_F(RelatorioErros, AnEmptyLogPrintsHeaderAndFooterOnOneBlankPage) {
    quarv::db::DataSet log;
    preencherLog(log, 0);
    // The month is passed as a null string, so the header must also be laid out without one.
    const auto doc = quarv::report::ReportLayout::layout(
        relatorioErros(log, QStringLiteral("0002-CAMARA"), QString(), QStringLiteral("Fornecedor")));
    // Even without records there must be a page, and the checks below index it.
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pages[0].bandsOf(BandKind::Detail).empty());
    EXPECT_EQ(doc.pages[0].bandsOf(BandKind::PageHeader).size(), 1u);
    EXPECT_EQ(doc.pages[0].bandsOf(BandKind::PageFooter).size(), 1u);
}

}  // namespace
