/*
 * Builds the conversion error and the strict integer reading that throws it. Rejected text is
 * shortened before it enters the message, so a very long input still gives a readable error.
 */
#include "app/apperror.h"

namespace quarv {

QString trechoDeMensagem(const QString& valor) {
    constexpr qsizetype kMaximo = 120;
    if (valor.size() <= kMaximo) return valor;
    return valor.left(kMaximo) + QStringLiteral("… (%1 caracteres)").arg(valor.size());
}

ConversionError ConversionError::integer(const QString& text) {
    return ConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(trechoDeMensagem(text)));
}

int toIntOrThrow(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok) throw ConversionError::integer(text);
    return v;
}

}  // namespace quarv
