// A report asked for by a layer without windows reaches the preview through
// the user interface services.

#include "app/ui/uiservicesqt.h"
#include "platform/report/report.h"
#include "platform/report/ui/reportpreview.h"
#include "tests/shell/gravadorui.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace quarv::report;

// Builds one section per requested page, each starting a new page with a single 10-unit band, so
// paginas equals the page count: 2 gives "Parte 1" and "Parte 2" on separate pages.
LayoutDocument documentoDeTeste(int paginas)
{
    ReportDefinition def;
    def.title = QStringLiteral("Relatório de Teste");
    for (int i = 1; i <= paginas; ++i) {
        // Each section has its own one-row source, so its text appears only on its own page.
        auto linhas = std::make_shared<MemoryRowSource>(QStringList{QStringLiteral("texto")});
        linhas->addRow({quarv::db::Value(QStringLiteral("Parte %1").arg(i))});
        Section secao;
        secao.source = linhas;
        secao.newPage = true;
        secao.detail = Band(10);
        secao.detail.add(Element::field(QRectF(0, 0, 80, 6), QStringLiteral("texto")));
        def.sections.push_back(std::move(secao));
    }
    return Report(def).layout();
}

TEST(PrevisaoRelatorio, TheQtServicesOpenTheModalPreviewOverTheOwner)
{
    const LayoutDocument doc = documentoDeTeste(2);
    ASSERT_EQ(doc.pageCount(), 2);
    QWidget dono;
    dono.show();
    TUiServicesQt servicos;
    servicos.setDono(&dono);

    QString titulo;
    // Starts at a value no document can have, so the checks fail if the timer never finds the
    // preview.
    int paginas = -1;
    bool sobreODono = false;
    bool modal = false;
    // previewReport blocks until the preview closes, so this runs inside its modal loop. The
    // values are copied out here because the window may be gone once the call returns, and reject
    // is what ends the loop.
    QTimer::singleShot(0, [&] {
        auto* previa = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        if (!previa)
            return;
        titulo = previa->document().title;
        paginas = previa->document().pageCount();
        sobreODono = previa->parentWidget() == &dono;
        modal = previa->isModal();
        previa->reject();
    });
    servicos.previewReport(doc);

    EXPECT_EQ(titulo, QStringLiteral("Relatório de Teste"));
    EXPECT_EQ(paginas, 2);
    EXPECT_TRUE(sobreODono);
    EXPECT_TRUE(modal);
}

TEST(PrevisaoRelatorio, TheHookReceivesTheDocumentInsteadOfAWindow)
{
    std::vector<LayoutDocument> vistos;
    ReportPreview::setHook([&vistos](const LayoutDocument& d) { vistos.push_back(d); });
    TUiServicesQt servicos;
    servicos.previewReport(documentoDeTeste(1));
    // The hook holds a reference to vistos, so it must be removed before this test's locals go
    // away.
    ReportPreview::setHook(nullptr);

    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].title, QStringLiteral("Relatório de Teste"));
    EXPECT_TRUE(vistos[0].pages[0].text().contains(QStringLiteral("Parte 1")));
}

TEST(PrevisaoRelatorio, ServicesWithoutAPreviewSaySoInsteadOfDroppingIt)
{
    // Registers itself as the current services. It does not override previewReport, so the base
    // version runs and reports through showMessage.
    GravadorUi gravador;
    quarv::ui().previewReport(documentoDeTeste(1));
    ASSERT_EQ(gravador.mensagens.size(), 1u);
    EXPECT_EQ(gravador.mensagens[0].kind, quarv::MessageKind::Warning);
    EXPECT_EQ(gravador.mensagens[0].text, QStringLiteral("Não há janela para visualizar o relatório."));
}

}  // namespace
