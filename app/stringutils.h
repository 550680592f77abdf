#pragma once
// Text cleaning helpers.

#include <QString>

class TStringUtils {
public:
    // Every non-digit removed (RemoverEspacos) or turned into a blank; then trimmed when FazerTrim.
    static QString GetNumeros(const QString& Valor, bool RemoverEspacos = true, bool FazerTrim = true);
    // Accented letters to their base letters; other non-ASCII characters to "?".
    static QString RemoveAcentos(const QString& texto);
    // For file names: trimmed, without accents, "$" to "S", "@!?%&*ªº" removed, blanks to "_".
    static QString RemoveCaracterEspeciais(const QString& texto);
};
