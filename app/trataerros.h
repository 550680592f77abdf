#pragma once
// Suite folders and the suite's INI file (KWEN.INI), database reachability
// and error translation.

#include <QString>

QString GetEnvVarValue(const QString& name);
// Folder, with a trailing separator, that holds the INI file of that name.
QString camIniUsuario(const QString& fileName, bool forceCopy);
// Folder or database path for a short code ("B", "D", "TB", "TD", ...).
QString CaminhoDB(const QString& code);
// Whether the database file of that name in the folder of the code opens.
bool StatusConexao(const QString& fileName, const QString& code);
