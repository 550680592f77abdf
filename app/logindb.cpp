/*
 * Resolves the database login afresh on every call, consulting the environment and KWEN.INI each
 * time and keeping nothing between calls.
 */
#include "app/logindb.h"

#include "app/inifile.h"
#include "app/pastassuite.h"

namespace quarv {

DbLogin DbLogin::fromSettings() {
    DbLogin l;
    const IniFile ini(caminhoKwenIni());
    // A variable set but empty counts as unset, so the INI value applies.
    l.user = qEnvironmentVariable("QUARV_DB_USUARIO");
    if (l.user.isEmpty())
        l.user = ini.readString(QStringLiteral("QUARV"), QStringLiteral("DB_USUARIO"), QStringLiteral("VNXKWEN8"));
    l.password = qEnvironmentVariable("QUARV_DB_SENHA");
    l.role = qEnvironmentVariable("QUARV_DB_PAPEL");
    if (l.role.isEmpty())
        l.role = ini.readString(QStringLiteral("QUARV"), QStringLiteral("DB_PAPEL"));
    return l;
}

}  // namespace quarv
