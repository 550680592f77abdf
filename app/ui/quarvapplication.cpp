/*
 * Routes event delivery through one point, where a window is fitted to its screen just before it
 * shows and an exception from a handler becomes a message instead of leaving the event loop.
 */
#include "app/ui/quarvapplication.h"

#include "app/traducaoerros.h"
#include "app/uiservices.h"
#include "app/ui/molduras.h"

#include <QWidget>

TQuarvApplication::TQuarvApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void TQuarvApplication::AppException(const std::exception& e)
{
    // Showing the box can itself throw; this is called from notify's catch block, so the second
    // exception has to end here.
    try {
        quarv::mostrarErro(quarv::traduzirExcecao(e));
    } catch (...) {
    }
}

bool TQuarvApplication::notify(QObject* receiver, QEvent* event)
{
    // Spontaneous show events come from the window system, such as after a restore, and do not
    // move the window again.
    try {
        // Every window, before it shows (and before a dialog places itself
        // over its owner), is kept within the screen.
        if (event->type() == QEvent::Show && !event->spontaneous() && receiver->isWidgetType()
            && static_cast<QWidget*>(receiver)->isWindow())
            quarv::janelas::caberNaTela(static_cast<QWidget*>(receiver));
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        AppException(e);
    } catch (...) {
        try {
            quarv::ui().showMessage(quarv::MessageKind::Info, QStringLiteral("Atenção"),
                                    QStringLiteral("O seguinte erro ocorreu...\rErro desconhecido."));
        } catch (...) {
        }
    }
    return false;
}
