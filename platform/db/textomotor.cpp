/*
 * Decodes engine bytes as UTF-8 and falls back to WIN1252 when that fails on a connection that is
 * not itself UTF-8.
 */
#include "platform/db/textomotor.h"

#include "platform/db/cp1252.h"
#include "platform/db/fbapi.h"

#include <QStringDecoder>

namespace quarv::db {

namespace {

bool ehUtf8(const QString& charset) {
    return charset.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0 ||
           charset.compare(QLatin1String("UNICODE_FSS"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString textoDoMotor(QByteArrayView bytes, const QString& charset) {
    // Stateless makes a sequence cut off at the end count as an error, so a WIN1252 text ending in
    // "Ã" falls back too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8(bytes);
    if (!utf8.hasError() || ehUtf8(charset))
        return texto;
    return fromCp1252(bytes);
}

QString mensagemDoMotor(Firebird::IStatus* status, const QString& charset) {
    char buf[4096];
    fb::util()->formatStatus(buf, sizeof buf, status);
    return textoDoMotor(QByteArrayView(buf, qstrnlen(buf, sizeof buf)), charset).trimmed();
}

}  // namespace quarv::db
