/*
 * Turns an error answer into display lines, choosing the layout from the status and the JSON
 * shape. A 412 array becomes a numbered report with one block per error, a 400 or 412 object gives
 * its message, and the rest is shown as raw text.
 */
#include "colare/transporte/errostribunal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace quarv::colare {

namespace {

// Strings come out without quotes and a missing or null member as empty text; other values keep
// their JSON form, so 7 gives "7".
QString textoMembro(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isUndefined() || v.isNull())
        return {};
    return TextoJson(v);
}

}  // namespace

QString TextoJson(const QJsonValue& valor)
{
    // QJsonDocument takes only an array or object at its root, so the value is wrapped and the
    // brackets cut off: ["a"] becomes "a", quotes included.
    QJsonArray a;
    a.append(valor);
    QByteArray t = QJsonDocument(a).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(t.mid(1, t.size() - 2));
}

QStringList LinhasErroTribunal(long status, const QByteArray& corpo)
{
    const QString texto = QString::fromUtf8(corpo);
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    const bool json = erro.error == QJsonParseError::NoError;
    QStringList l;
    if (status == 412 && json && doc.isArray()) {
        const QString hifens(68, QLatin1Char('-'));
        const QJsonArray a = doc.array();
        l << hifens << QString() << QStringLiteral("Erros encontrados: ") + QString::number(a.size()) << QString()
          << hifens;
        for (const QJsonValue& v : a) {
            // An element that is not an object becomes an empty one and still gets its "Mensagem:
            // " line.
            const QJsonObject o = v.toObject();
            if (o.contains(QLatin1String("schema")))
                l << QStringLiteral("Pointer: ") +
                         textoMembro(o.value(QLatin1String("schema")).toObject().value(QLatin1String("pointer")));
            l << QStringLiteral("Mensagem: ") + textoMembro(o.value(QLatin1String("message"))) << hifens << QString();
        }
        return l;
    }
    if ((status == 412 || status == 400) && json && doc.isObject()) {
        const QJsonObject o = doc.object();
        l << QStringLiteral("Erro na transmissão do arquivo PDF:");
        // The object's own message when it has one; else the whole answer.
        l << (o.contains(QLatin1String("message")) ? textoMembro(o.value(QLatin1String("message"))) : texto);
        return l;
    }
    l << QStringLiteral("Erros: ") << texto;
    return l;
}

}  // namespace quarv::colare
