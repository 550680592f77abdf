/*
 * Looks up a page address, first in the environment and then in the INI file; a blank variable
 * counts as unset, and a missing file or a failure to find its path gives an empty string instead
 * of an error.
 */
#include "colare/ui/paginascolare.h"

#include "app/inifile.h"
#include "app/pastassuite.h"

#include <QFileInfo>

namespace quarv::colare {

QString EnderecoPaginaColare(const QString& chave)
{
    const QString env = qEnvironmentVariable(("QUARV_COLARE_" + chave).toLatin1().constData()).trimmed();
    if (!env.isEmpty())
        return env;
    QString caminho;
    try {
        caminho = caminhoKwenIni();
    } catch (...) {
        return {};
    }
    if (caminho.isEmpty() || !QFileInfo::exists(caminho))
        return {};
    return IniFile(caminho).readString(QStringLiteral("COLARE"), chave).trimmed();
}

}  // namespace quarv::colare
