/*
 * Turns the service calls of the non-window layers into dialogs and previews, each placed over the
 * window that donoAtual picks at that moment. Ending the program is recorded as well as requested,
 * so it also works before the event loop runs.
 */
#include "app/ui/uiservicesqt.h"

#include "app/ui/dialogos.h"
#include "platform/report/ui/reportpreview.h"

#include <QApplication>

QWidget* TUiServicesQt::donoAtual() const
{
    // The window the user is working in, else the main window.
    if (QWidget* ativa = quarv::dlg::janelaAtiva())
        return ativa;
    // The QPointer becomes null when the main window is destroyed, and a hidden main window is not
    // used as owner either.
    return m_dono && m_dono->isVisible() ? m_dono.data() : nullptr;
}

void TUiServicesQt::showMessage(quarv::MessageKind kind, const QString& caption, const QString& text)
{
    QMessageBox::Icon icone = QMessageBox::Information;
    switch (kind) {
    case quarv::MessageKind::Info: icone = QMessageBox::Information; break;
    case quarv::MessageKind::Warning: icone = QMessageBox::Warning; break;
    case quarv::MessageKind::Error: icone = QMessageBox::Critical; break;
    case quarv::MessageKind::Question: icone = QMessageBox::Question; break;
    }
    quarv::dlg::CaixaMensagem(donoAtual(), text, caption, icone, QMessageBox::Ok);
}

bool TUiServicesQt::ask(const QString& caption, const QString& text)
{
    // Only the Yes button gives true; any other result counts as No.
    return quarv::dlg::CaixaMensagem(donoAtual(), text, caption, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void TUiServicesQt::previewReport(const quarv::report::LayoutDocument& document)
{
    QWidget* dono = donoAtual();
    quarv::report::ReportPreview::showDocument(document, dono, document.previewMaximized);
}

void TUiServicesQt::terminate(int exitCode)
{
    // The first request wins: a later call changes neither the exit code nor the windows.
    if (m_encerrar)
        return;
    m_encerrar = true;
    m_codigo = exitCode;
    // Honoured by a running event loop; before it runs, the program entry
    // looks at encerramentoPedido() after each start-up step.
    QCoreApplication::exit(exitCode);
    // Windows are hidden, not closed, so no close handler gets to refuse or ask a question.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
}
