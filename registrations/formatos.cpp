#include "registrations/formatos.h"

namespace quarv::registros {

QString formatarValor(const db::Decimal& valor)
{
    const QString fixo = valor.abs().toFixed(2);  // "1234,56"
    const int virgula = int(fixo.indexOf(u','));
    QString inteiro = fixo.left(virgula);
    for (int i = int(inteiro.size()) - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    const bool negativo = valor.isNegative() && !valor.rescaled(2).isZero();
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + fixo.mid(virgula);
}

std::optional<db::Decimal> lerValor(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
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
