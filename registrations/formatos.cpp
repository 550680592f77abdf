/*
 * Turns typed money text into a two-decimal amount and supplies the month list, whose position is
 * the month number minus one.
 */
#include "registrations/formatos.h"

namespace quarv::registros {

std::optional<db::Decimal> lerValor(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // A comma marks the dots as thousands separators; without one the dot stays decimal. So
    // "1.234,56" loses its dot, while "1.234" has three decimals and is refused below, and "1.230"
    // passes as 1.23.
    if (t.contains(u','))
        t.remove(u'.');
    const std::optional<db::Decimal> d = db::Decimal::parse(t);
    if (!d)
        return std::nullopt;
    // More than two decimals that are not zeros: not an amount of money.
    if (d->scale() > 2 && d->rescaled(2).rescaled(d->scale()).units() != d->units())
        return std::nullopt;
    return d->rescaled(2);
}

const QStringList& listaMeses()
{
    static const QStringList meses{
        QStringLiteral("01 - JANEIRO"),  QStringLiteral("02 - FEVEREIRO"), QStringLiteral("03 - MARÇO"),
        QStringLiteral("04 - ABRIL"),    QStringLiteral("05 - MAIO"),      QStringLiteral("06 - JUNHO"),
        QStringLiteral("07 - JULHO"),    QStringLiteral("08 - AGOSTO"),    QStringLiteral("09 - SETEMBRO"),
        QStringLiteral("10 - OUTUBRO"),  QStringLiteral("11 - NOVEMBRO"),  QStringLiteral("12 - DEZEMBRO")};
    return meses;
}

}  // namespace quarv::registros
