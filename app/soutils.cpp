#include "app/soutils.h"

#include <QStandardPaths>
#include <QStringList>
#include <QSysInfo>

QString TSOUtils::LocalizarPrograma(const QString& nome, const QStringList& pastasExtras)
{
    if (nome.trimmed().isEmpty())
        return {};
    if (!pastasExtras.isEmpty()) {
        const QString p = QStandardPaths::findExecutable(nome, pastasExtras);
        if (!p.isEmpty())
            return p;
    }
    return QStandardPaths::findExecutable(nome);
}

bool TSOUtils::Is64Bits()
{
    const QString arq = QSysInfo::currentCpuArchitecture();
    return arq == QLatin1String("x86_64") || arq == QLatin1String("arm64") || arq == QLatin1String("ia64")
        || arq.endsWith(QLatin1String("64"));
}
