#pragma once
// Saves a window's picture into the folder named by QUARV_CAPTURAS (nothing
// without it): run the window tests under a virtual X server to look at them.

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

inline void capturar(QWidget& w, const char* nome)
{
    const QByteArray pasta = qgetenv("QUARV_CAPTURAS");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(pasta));
    QCoreApplication::processEvents();  // the page just chosen laid out
    w.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QString::fromLatin1(nome)));
}
