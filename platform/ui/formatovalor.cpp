/*
 * Formats an amount with two decimals, dots between thousands and a leading minus.
 */
#include "platform/ui/formatovalor.h"

namespace quarv::exibicao {

QString formatarValor(const db::Decimal& valor)
{
    const QString fixo = valor.abs().toFixed(2);  // "1234,56"
    const int virgula = int(fixo.indexOf(u','));
    QString inteiro = fixo.left(virgula);
    // Works from the right: "1234567" becomes "1234.567", then "1.234.567".
    for (int i = int(inteiro.size()) - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    // An amount that rounds to zero, such as -0.001, loses its sign.
    const bool negativo = valor.isNegative() && !valor.rescaled(2).isZero();
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + fixo.mid(virgula);
}

}  // namespace quarv::exibicao
