#include "app/ui/uiservicesqt.h"

#include "app/ui/dialogos.h"
#include "platform/report/ui/reportpreview.h"

#include <QApplication>

void TUiServicesQt::showMessage(quarv::MessageKind kind, const QString& caption, const QString& text)
{
    QMessageBox::Icon icone = QMessageBox::Information;
    switch (kind) {
    case quarv::MessageKind::Info: icone = QMessageBox::Information; break;
    case quarv::MessageKind::Warning: icone = QMessageBox::Warning; break;
    case quarv::MessageKind::Error: icone = QMessageBox::Critical; break;
    case quarv::MessageKind::Question: icone = QMessageBox::Question; break;
    }
    QWidget* dono = m_dono && m_dono->isVisible() ? m_dono.data() : nullptr;
    quarv::dlg::CaixaMensagem(dono, text, caption, icone, QMessageBox::Ok);
}

bool TUiServicesQt::ask(const QString& caption, const QString& text)
{
    QWidget* dono = m_dono && m_dono->isVisible() ? m_dono.data() : nullptr;
    return quarv::dlg::CaixaMensagem(dono, text, caption, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void TUiServicesQt::previewReport(const quarv::report::LayoutDocument& document)
{
    QWidget* dono = QApplication::activeModalWidget();
    if (!dono)
        dono = QApplication::activeWindow();
    if (!dono && m_dono && m_dono->isVisible())
        dono = m_dono.data();
    quarv::report::ReportPreview::showDocument(document, dono);
}

void TUiServicesQt::terminate(int exitCode)
{
    if (m_encerrar)
        return;
    m_encerrar = true;
    m_codigo = exitCode;
    // Honoured by a running event loop; before it runs, the program entry
    // looks at encerramentoPedido() after each start-up step.
    QCoreApplication::exit(exitCode);
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
}
