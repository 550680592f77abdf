#include "reports/ordemnomes.h"

#include <QLocale>

namespace {

// The letters without their accents and case: "Ângela" -> "angela".
QString semAcentos(const QString& s)
{
    const QString decomposto = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposto.size());
    for (QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toLower();
    return out;
}

}  // namespace

OrdemNomes::OrdemNomes() : m_collator(QLocale(QLocale::Portuguese, QLocale::Brazil))
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(true);
}

int OrdemNomes::compare(const QString& a, const QString& b) const
{
    // The letters first, accents aside, so that the order holds even where
    // the collation tables of the system do not know Portuguese; then the
    // Portuguese collation, which orders the accents of equal letters.
    const int letras = m_collator.compare(semAcentos(a), semAcentos(b));
    if (letras != 0)
        return letras;
    const int pt = m_collator.compare(a, b);
    return pt != 0 ? pt : QString::compare(a, b);
}
