/*
 * Fills the screen with the window, then lets two single-shot timers click a named button or
 * action and save the picture before quitting.
 */
#include "tools/captura-tela/captura.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

void capturarAoMostrar(QWidget& principal) {
    const QString captura = qEnvironmentVariable("QUARV_CAPTURA_TELA");
    if (captura.isEmpty())
        return;
    if (QScreen* s = QGuiApplication::primaryScreen())
        principal.setGeometry(s->availableGeometry());
    // A modal window the button opens is the picture.
    const QString botao = qEnvironmentVariable("QUARV_CAPTURA_BOTAO");
    // The click waits for the event loop: a dialog run with exec() then holds up only this
    // callback, and the picture timer still fires inside the dialog's own loop.
    if (!botao.isEmpty())
        QTimer::singleShot(100, &principal, [&principal, botao] {
            if (auto* b = principal.findChild<QAbstractButton*>(botao))
                b->click();
            else if (auto* a = principal.findChild<QAction*>(botao))
                a->trigger();
        });
    // An unset delay reads as 0, so the picture comes at 200 ms, 100 ms after the click.
    QTimer::singleShot(qEnvironmentVariableIntValue("QUARV_CAPTURA_ATRASO_MS") + 200, &principal,
                       [&principal, captura] {
                           QWidget* modal = QApplication::activeModalWidget();
                           (modal ? modal : &principal)->grab().save(captura);
                           QCoreApplication::quit();
                       });
}
