#pragma once
// Operating-system services: where an installed program is, and whether the
// system runs on a 64-bit processor.

#include <QString>
#include <QStringList>

class TSOUtils {
public:
    // Full path of the program of that name found on PATH (or in the extra
    // folders given, searched first); empty when not found.
    static QString LocalizarPrograma(const QString& nome, const QStringList& pastasExtras = {});
};
