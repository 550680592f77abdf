#pragma once
// Suite folders and the suite's INI file (KWEN.INI), the database login it
// gives and database reachability (the unit TrataErros of the suite; its
// error translation is in traducaoerros.h).
//
// KWEN.INI is looked for first in the folder named by the environment variable
// KWEN_INI_DIR (when the file is there), then in the executable's folder, or in
// the per-user copy under the XDG configuration folder when the executable's
// copy has TERMINAL_SERVICES=S in section [KWEN].

#include <QString>

QString GetEnvVarValue(const QString& name);
// Folder, with a trailing separator, that holds the INI file of that name.
QString camIniUsuario(const QString& fileName, bool forceCopy);
// Folder or database path for a short code ("B", "D", "TB", "TD", ...).
// Throws quarv::AppError when a folder it must make cannot be made, and
// quarv::ConversionError when a code needs a year or offset that is not a number.
QString CaminhoDB(const QString& code);
// Whether the database file of that name in the folder of the code opens.
bool StatusConexao(const QString& fileName, const QString& code);
// The same; on failure *motivo receives the engine's reason (the password is
// never part of it).
bool StatusConexao(const QString& fileName, const QString& code, QString* motivo);

// The executable's folder with a trailing "/"; tests and tools may set another
// one (an empty text restores the real one).
QString PastaExecutavel();
void definirPastaExecutavel(const QString& folder);
// camIniUsuario("KWEN.INI", false) + "KWEN.INI".
QString caminhoKwenIni();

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
