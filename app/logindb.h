#pragma once
// The database login that every connection of the module uses.

#include <QString>

namespace quarv {

// Database user settings shared by every connection of the module.
struct DbLogin {
    QString user;      // default "VNXKWEN8"
    QString password;  // never logged or shown
    QString role;
    // From the environment (QUARV_DB_USUARIO, QUARV_DB_SENHA, QUARV_DB_PAPEL),
    // then the [QUARV] section of KWEN.INI (keys DB_USUARIO, DB_PAPEL); the
    // password is never read from an INI file.
    static DbLogin fromSettings();
};

}  // namespace quarv
