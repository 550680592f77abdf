// The printed validation list: "Imprimir" on the log page previews the list of
// the run, and the list exported to PDF holds the texts of the log.

#include "generation/idmgeracao.h"
#include "generation/relatorioerros.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/dataset.h"
#include "platform/report/reportlayout.h"
#include "tests/generation_ui/janelateste.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

namespace {

using quarv::db::FieldType;
using quarv::report::BandKind;

QString textoPdf(const QString& caminho) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A log like the generator's, with `n` records.
void preencherLog(quarv::db::DataSet& log, int n) {
    log.close();
    TDmArqs_2019::DefineCamposLog(log);
    log.createDataSet();
    for (int i = 1; i <= n; ++i) {
        log.append();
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

class RelatorioJanela : public JanelaGeracaoTeste {};

TEST_F(RelatorioJanela, ImprimirPreviewsTheRunsListAndItsPdfHoldsTheLog) {
    const QString outra = base->umValor(QStringLiteral(
        "select first 1 e.empresa from tabempresa e where exists (select 1 from desdis d where d.empresa = "
        "e.empresa and d.extra = 'N') order by e.empresa"));
    base->executa(QStringLiteral("update tabempresa set codaudesp = null where empresa = ") + outra);
    TFrmGeraSicom& w = abrir();
    w.ComboTipo->setCurrentIndex(1);
    w.ComboTipoChange();
    w.ComboMes->setCurrentIndex(4);
    w.comboEntidade->setCurrentIndex(0);
    w.EdCaminho->setText(base->saida());
    confirmarEEsperar();
    ASSERT_EQ(w.RzPageControl1->currentIndex(), 1);
    ASSERT_NE(w._DmGeracao, nullptr);
    const int registros = w._DmGeracao->GetDataSourceLog().recordCount();
    ASSERT_GE(registros, 1);

    w.btnImprimir->click();
    ASSERT_EQ(ui.relatorios.size(), 1u);
    const auto& doc = ui.relatorios[0];
    ASSERT_EQ(doc.pageCount(), 1);
    const auto& pagina = doc.pages[0];
    const QString cabecalho = pagina.bandsOf(BandKind::PageHeader)[0]->text();
    EXPECT_TRUE(cabecalho.contains(QStringLiteral("RELATÓRIOS DE ERROS PARA GERAÇÃO DOS ARQUIVOS")));
    EXPECT_TRUE(cabecalho.contains(QStringLiteral("Entidade: ") + w.comboEntidade->currentText()));
    EXPECT_TRUE(cabecalho.contains(QStringLiteral("Mes: 05 - MAIO")));
    EXPECT_TRUE(cabecalho.contains(QStringLiteral("Página 1 de 1")));
    const auto detalhes = pagina.bandsOf(BandKind::Detail);
    ASSERT_EQ(int(detalhes.size()), registros);
    EXPECT_TRUE(detalhes[0]->text().startsWith(QStringLiteral("I.0001 Código do TCM Inválido Clique no botão")));

    // The same list to a PDF file.
    const QString pdf = base->saida() + QStringLiteral("erros.pdf");
    QString erro;
    ASSERT_TRUE(exportarRelatorioErros(w._DmGeracao->GetDataSourceLog(), w.comboEntidade->currentText(),
                                       w.ComboMes->currentText(), QStringLiteral("Fornecedor do Sistema"), pdf, &erro))
        << erro.toStdString();
    const QString texto = textoPdf(pdf);
    for (const QString& esperado :
         {QStringLiteral("RELATÓRIOS DE ERROS PARA GERAÇÃO DOS ARQUIVOS"), QStringLiteral("Página 1 de 1"),
          QStringLiteral("Entidade:"), w.comboEntidade->currentText(), QStringLiteral("Mes:"),
          QStringLiteral("05 - MAIO"), QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Solução"),
          QStringLiteral("I.0001"), QStringLiteral("Código do TCM Inválido"),
          QStringLiteral("Clique no botão Configurações e informe"), QStringLiteral("Fornecedor do Sistema")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // Not printed: the kind, the file, the line and the problem.
    EXPECT_FALSE(texto.contains(QStringLiteral("Código do TCM não informado para a Unidade Gestora")));
}

TEST_F(RelatorioJanela, ALongLogRunsOverPagesWithHeaderAndFooterOnEach) {
    quarv::db::DataSet log;
    preencherLog(log, 120);
    log.setRecordNo(7);
    const auto def = relatorioErros(log, QStringLiteral("0001-PREFEITURA MUNICIPAL"), QStringLiteral("05 - MAIO"),
                                    QStringLiteral("Fornecedor do Sistema"));
    EXPECT_EQ(log.recordNo(), 7);
    const auto doc = quarv::report::ReportLayout::layout(def);
    ASSERT_GE(doc.pageCount(), 3);
    int detalhes = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const auto& pagina = doc.pages[p];
        ASSERT_EQ(pagina.bandsOf(BandKind::PageHeader).size(), 1u);
        EXPECT_TRUE(pagina.bandsOf(BandKind::PageHeader)[0]->text().contains(
            QStringLiteral("Página %1 de %2").arg(p + 1).arg(doc.pageCount())));
        EXPECT_TRUE(pagina.bandsOf(BandKind::PageHeader)[0]->text().contains(QStringLiteral("Código Descrição Solução")));
        ASSERT_EQ(pagina.bandsOf(BandKind::PageFooter).size(), 1u);
        EXPECT_EQ(pagina.bandsOf(BandKind::PageFooter)[0]->text(), QStringLiteral("Fornecedor do Sistema"));
        for (const auto* d : pagina.bandsOf(BandKind::Detail))
            detalhes += !d->continued;
    }
    EXPECT_EQ(detalhes, 120);
    // The A4 sheet with margins of 6.35 mm.
    EXPECT_NEAR(doc.page.paperSize().width(), 210, 0.1);
    EXPECT_NEAR(doc.page.margins.left(), 6.35, 1e-9);

    const QString pdf = base->saida() + QStringLiteral("longo.pdf");
    ASSERT_TRUE(exportarRelatorioErros(log, QStringLiteral("0001-PREFEITURA MUNICIPAL"), QStringLiteral("05 - MAIO"),
                                       QStringLiteral("Fornecedor do Sistema"), pdf));
    const QString texto = textoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("M.COB.0120")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %1").arg(doc.pageCount())));
    EXPECT_EQ(texto.count(QStringLiteral("Fornecedor do Sistema")), doc.pageCount());
}

TEST_F(RelatorioJanela, AnEmptyLogPrintsHeaderAndFooterOnOneBlankPage) {
    quarv::db::DataSet log;
    preencherLog(log, 0);
    const auto doc = quarv::report::ReportLayout::layout(
        relatorioErros(log, QStringLiteral("0002-CAMARA"), QString(), QStringLiteral("Fornecedor")));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pages[0].bandsOf(BandKind::Detail).empty());
    EXPECT_EQ(doc.pages[0].bandsOf(BandKind::PageHeader).size(), 1u);
    EXPECT_EQ(doc.pages[0].bandsOf(BandKind::PageFooter).size(), 1u);
}

}  // namespace
