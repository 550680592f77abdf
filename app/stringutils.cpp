/*
 * Cleans text character by character: one function keeps digits, the other two reduce text to
 * plain ASCII and then to a form for file names.
 */
#include "app/stringutils.h"

QString TStringUtils::GetNumeros(const QString& Valor, bool RemoverEspacos, bool FazerTrim) {
    QString r;
    r.reserve(Valor.size());
    for (QChar c : Valor) {
        if (c.unicode() >= '0' && c.unicode() <= '9')
            r += c;
        else if (!RemoverEspacos)
            r += QLatin1Char(' ');
    }
    // Matters when blanks are kept: "-12-3-" becomes " 12 3 " and then "12 3".
    return FazerTrim ? r.trimmed() : r;
}

QString TStringUtils::RemoveAcentos(const QString& texto) {
    // As a conversion to US-ASCII with best fit: decompose, drop the marks.
    const QString d = texto.normalized(QString::NormalizationForm_KD);
    QString r;
    r.reserve(d.size());
    for (QChar c : d) {
        if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_SpacingCombining ||
            c.category() == QChar::Mark_Enclosing)
            continue;
        // Decomposition has split "ç" into "c" and its mark, so the letter survives; a character
        // with no ASCII base, such as "€", becomes "?".
        r += c.unicode() < 128 ? c : QLatin1Char('?');
    }
    return r;
}

QString TStringUtils::RemoveCaracterEspeciais(const QString& texto) {
    // Must run before the removals below, which also take out the "?" it puts in for unknown
    // characters. "Relação 5%" ends as "Relacao_5".
    QString r = RemoveAcentos(texto.trimmed());
    r.replace(QLatin1Char('$'), QLatin1Char('S'));
    for (QChar c : QStringLiteral("@!?%&*ªº")) r.remove(c);
    r.replace(QLatin1Char(' '), QLatin1Char('_'));
    return r;
}
