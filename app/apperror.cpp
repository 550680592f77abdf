#include "app/apperror.h"

namespace quarv {

ConversionError ConversionError::integer(const QString& text) {
    return ConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
}

int toIntOrThrow(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok) throw ConversionError::integer(text);
    return v;
}

}  // namespace quarv
