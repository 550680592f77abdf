// The boxes of the non-window layers stand in front of the window the user is
// working in (a COLARE window, a modal dialog), not behind it over the main
// window; a preview asked maximised opens maximised.

#include "app/ui/mensagensdialogspadraovcl.h"
#include "app/ui/uiservicesqt.h"
#include "platform/report/layoutdocument.h"
#include "platform/report/ui/reportpreview.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The owner of the next box shown, which is then answered.
QWidget* donoDaProximaCaixa(const std::function<void()>& mostrar)
{
    QPointer<QWidget> dono;
    bool vista = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        vista = true;
        dono = box->parentWidget();
        box->done(QMessageBox::Ok);
    });
    mostrar();
    EXPECT_TRUE(vista);
    return dono.data();
}

class DonoMensagens : public ::testing::Test {
protected:
    void SetUp() override
    {
        principal.setWindowTitle(QStringLiteral("principal"));
        principal.show();
        servicos.setDono(&principal);
    }
    QWidget principal;
    TUiServicesQt servicos;
};

}  // namespace

TEST_F(DonoMensagens, TheActiveWindowOwnsTheBoxOtherwiseTheMainWindow)
{
    QApplication::setActiveWindow(&principal);
    EXPECT_EQ(donoDaProximaCaixa([&] { servicos.showMessage(quarv::MessageKind::Info, "t", "no principal"); }),
              &principal);

    // A window of its own over the main window (the COLARE window).
    QWidget colare(&principal, Qt::Window);
    colare.show();
    QApplication::setActiveWindow(&colare);
    EXPECT_EQ(donoDaProximaCaixa([&] { servicos.showMessage(quarv::MessageKind::Warning, "t", "no colare"); }),
              &colare);
    QApplication::setActiveWindow(&colare);  // back to it, as the window system does after a box
    EXPECT_EQ(donoDaProximaCaixa([&] { servicos.ask(QStringLiteral("t"), QStringLiteral("pergunta no colare")); }),
              &colare);

    // The standard dialogs of the windows too.
    QApplication::setActiveWindow(&colare);
    TMensagensDialogsPadraoVCL padrao;
    EXPECT_EQ(donoDaProximaCaixa([&] { padrao.Info(QStringLiteral("informação no colare")); }), &colare);

    // A modal dialog opened from it.
    QApplication::setActiveWindow(&colare);
    QDialog dialogo(&colare);
    QWidget* dono = nullptr;
    QTimer::singleShot(0, [&] {
        dono = donoDaProximaCaixa([&] { servicos.showMessage(quarv::MessageKind::Error, "t", "no dialogo"); });
        dialogo.accept();
    });
    dialogo.exec();
    EXPECT_EQ(dono, &dialogo);

    // The COLARE window closed: the main window again.
    colare.hide();
    QApplication::setActiveWindow(&principal);
    EXPECT_EQ(donoDaProximaCaixa([&] { servicos.showMessage(quarv::MessageKind::Info, "t", "de volta"); }),
              &principal);
}

TEST_F(DonoMensagens, APreviewAskedMaximisedOpensMaximised)
{
    for (const bool maximizado : {false, true}) {
        SCOPED_TRACE(maximizado);
        quarv::report::LayoutDocument doc;
        doc.title = QStringLiteral("Relatório");
        doc.previewMaximized = maximizado;
        bool aberta = false, estado = false;
        QTimer::singleShot(0, [&] {
            auto* previa = qobject_cast<quarv::report::ReportPreview*>(QApplication::activeModalWidget());
            if (!previa)
                return;
            aberta = true;
            estado = previa->windowState().testFlag(Qt::WindowMaximized);
            previa->reject();
        });
        servicos.previewReport(doc);
        EXPECT_TRUE(aberta);
        EXPECT_EQ(estado, maximizado);
    }
}
