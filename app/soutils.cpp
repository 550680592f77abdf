/*
 * Finds an executable by name, in the caller's folders first and then on PATH.
 */
#include "app/soutils.h"

#include <QStandardPaths>
#include <QStringList>

QString TSOUtils::LocalizarPrograma(const QString& nome, const QStringList& pastasExtras)
{
    if (nome.trimmed().isEmpty())
        return {};
    if (!pastasExtras.isEmpty()) {
        // Given a list, Qt searches those folders alone, so PATH needs the second call.
        const QString p = QStandardPaths::findExecutable(nome, pastasExtras);
        if (!p.isEmpty())
            return p;
    }
    return QStandardPaths::findExecutable(nome);
}

