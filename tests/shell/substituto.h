#pragma once
// Runs the stand-in main module (tools/kwen-principal) on a socket name of
// the test's own, for the real exchange across processes.

#include <QProcess>
#include <QString>
#include <QStringList>

class Substituto {
public:
    // Starts it with those arguments; false when it did not get ready.
    bool iniciar(const QStringList& argumentos);
    ~Substituto();

    // A socket name nobody else uses.
    const QString& nome() const { return m_nome; }
    static QString programa();

private:
    QString m_nome = novoNome();
    QProcess m_proc;
    static QString novoNome();
};
