// The printed validation list from the window: "Imprimir" on the log page
// previews the list of the run, and the list exported to PDF holds the texts of
// the log. The list's own layout is tested in tests/generation.

#include "generation/idmgeracao.h"
#include "generation/relatorioerros.h"
#include "platform/db/dataset.h"
#include "tests/generation_ui/janelateste.h"
#include "tests/support/textopdf.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

namespace {

using quarv::report::BandKind;

using quarv::test::textoPdf;

class RelatorioJanela : public JanelaGeracaoTeste {};

TEST_F(RelatorioJanela, ImprimirPreviewsTheRunsListAndItsPdfHoldsTheLog) {
    // The lowest company number with at least one desdis row marked extra = 'N'; the order by
    // keeps the choice the same from run to run.
    const QString outra = base->umValor(QStringLiteral(
        "select first 1 e.empresa from tabempresa e where exists (select 1 from desdis d where d.empresa = "
        "e.empresa and d.extra = 'N') order by e.empresa"));
    // Clearing the code before the run gives the validation something to log: the I.0001 row that
    // the checks below expect first.
    base->executa(QStringLiteral("update tabempresa set codaudesp = null where empresa = ") + outra);
    TFrmGeraSicom& w = abrir();
    w.ComboTipo->setCurrentIndex(1);
    w.ComboTipoChange();
    // Index 4 is the fifth entry, "05 - MAIO", the month later looked for in the page header and
    // in the PDF.
    w.ComboMes->setCurrentIndex(4);
    w.comboEntidade->setCurrentIndex(0);
    w.EdCaminho->setText(base->saida());
    confirmarEEsperar();
    // The run must end on the log page, index 1, where the list is printed from.
    ASSERT_EQ(w.RzPageControl1->currentIndex(), 1);
    ASSERT_NE(w._DmGeracao, nullptr);
    // This count is what the printed rows are compared with. It must be at least 1, because the
    // first detail band is read below.
    const int registros = w._DmGeracao->GetDataSourceLog().recordCount();
    ASSERT_GE(registros, 1);

    w.btnImprimir->click();
    // The test's ui keeps the previewed document instead of showing it, so its pages and bands can
    // be read directly.
    ASSERT_EQ(ui.relatorios.size(), 1u);
    const auto& doc = ui.relatorios[0];
    // With a single page, the bands of pages[0] are the whole list, and the header must read
    // "Página 1 de 1".
    ASSERT_EQ(doc.pageCount(), 1);
    const auto& pagina = doc.pages[0];
    const QString cabecalho = pagina.bandsOf(BandKind::PageHeader)[0]->text();
    EXPECT_TRUE(cabecalho.contains(QStringLiteral("RELATÓRIOS DE ERROS PARA GERAÇÃO DOS ARQUIVOS")));
    EXPECT_TRUE(cabecalho.contains(QStringLiteral("Entidade: ") + w.comboEntidade->currentText()));
    EXPECT_TRUE(cabecalho.contains(QStringLiteral("Mes: 05 - MAIO")));
    EXPECT_TRUE(cabecalho.contains(QStringLiteral("Página 1 de 1")));
    // One detail band is expected for each log row, so 3 rows would give 3 bands.
    const auto detalhes = pagina.bandsOf(BandKind::Detail);
    ASSERT_EQ(int(detalhes.size()), registros);
    // A band's text joins its columns with spaces: the code, the description, then the start of
    // the solution.
    EXPECT_TRUE(detalhes[0]->text().startsWith(QStringLiteral("I.0001 Código do TCM Inválido Clique no botão")));

    // The same list to a PDF file.
    const QString pdf = base->saida() + QStringLiteral("erros.pdf");
    QString erro;
    // The export takes the log and the header texts as arguments, not from the preview. A failure
    // stops the test here, since the PDF is read next.
    ASSERT_TRUE(exportarRelatorioErros(w._DmGeracao->GetDataSourceLog(), w.comboEntidade->currentText(),
                                       w.ComboMes->currentText(), QStringLiteral("Fornecedor do Sistema"), pdf, &erro))
        << erro.toStdString();
    const QString texto = textoPdf(pdf);
    // Labels and values are looked for separately, so their order and position in the PDF are not
    // checked.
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

}  // namespace
