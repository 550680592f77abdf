#pragma once
// The window implementation of the services that the non-window layers use:
// message boxes owned by the window the user is working in (so they stay in
// front of it), the report preview, and ending the program.

#include "app/uiservices.h"

#include <QPointer>
#include <QWidget>

class TUiServicesQt final : public quarv::IUiServices {
public:
    void showMessage(quarv::MessageKind kind, const QString& caption, const QString& text) override;
    bool ask(const QString& caption, const QString& text) override;
    // The preview window, over the window the user is working in.
    void previewReport(const quarv::report::LayoutDocument& document) override;
    // Quits the event loop (or, before it runs, tells the program entry to stop).
    void terminate(int exitCode) override;

    // The window that owns the boxes when no other window is active (the
    // main window once it exists).
    void setDono(QWidget* dono) { m_dono = dono; }
    // The owner of the next box: the active modal dialog or window, else the
    // main window; null before it exists.
    QWidget* donoAtual() const;
    bool encerramentoPedido() const { return m_encerrar; }
    int codigoSaida() const { return m_codigo; }

private:
    QPointer<QWidget> m_dono;
    bool m_encerrar = false;
    int m_codigo = 0;
};
