/*
 * Hands the events to the widget directly with sendEvent, so each key has been handled by the time
 * the call returns.
 */
#pragma once
// Typing into a widget as the user does (key press and release events).

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

inline void teclar(QWidget* w, int tecla, const QString& texto = {}, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, tecla, mod, texto);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, tecla, mod, texto);
    QApplication::sendEvent(w, &release);
}

inline void digitar(QWidget* w, const QString& texto)
{
    for (QChar c : texto) {
        // Qt's codes for Latin letters are those of the capitals: 'a' gives 0x41, Key_A, while the
        // text stays "a".
        int tecla = c.toUpper().unicode();
        if (c == QLatin1Char('/'))
            tecla = Qt::Key_Slash;
        else if (c == QLatin1Char('.'))
            tecla = Qt::Key_Period;
        teclar(w, tecla, QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
}
