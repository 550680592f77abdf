/*
 * Gives the program one current user interface, reached through ui(), with a console fallback
 * until another is installed. The installed object is not owned, so it must be uninstalled with
 * nullptr before it is destroyed.
 */
#include "app/uiservices.h"

#include <cstdio>
#include <cstdlib>

namespace quarv {

void IUiServices::previewReport(const report::LayoutDocument&) {
    showMessage(MessageKind::Warning, QStringLiteral("Atenção"),
                QStringLiteral("Não há janela para visualizar o relatório."));
}

namespace {

class ConsoleUi final : public IUiServices {
public:
    void showMessage(MessageKind, const QString& caption, const QString& text) override {
        std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    }
    // Nobody can answer on the console, so every question counts as No.
    bool ask(const QString&, const QString&) override { return false; }
    void terminate(int exitCode) override { std::exit(exitCode); }
};

ConsoleUi g_console;
IUiServices* g_ui = nullptr;

}  // namespace

IUiServices& ui() { return g_ui ? *g_ui : g_console; }
void setUiServices(IUiServices* services) { g_ui = services; }

}  // namespace quarv
