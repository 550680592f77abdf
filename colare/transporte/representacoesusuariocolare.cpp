/*
 * Parses the passport answer into the holder's name and representations, refusing text that is not
 * a JSON object but tolerating missing members.
 */
#include "colare/transporte/representacoesusuariocolare.h"

#include "app/apperror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

TRepresentacoesUsuarioColare TRepresentacoesUsuarioColare::fromJson(const QByteArray& texto)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw quarv::AppError(QStringLiteral("A resposta do serviço de passaporte do COLARE não é um objeto JSON "
                                             "válido. Verifique o endereço configurado do serviço."));
    const QJsonObject o = doc.object();
    TRepresentacoesUsuarioColare r;
    r.FNome = o.value(QLatin1String("nome")).toString();
    // A missing or non-array member gives an empty list, not an error; the caller has to handle
    // having no representations.
    const QJsonArray lista = o.value(QLatin1String("representacoes")).toArray();
    // Elements that are not objects are skipped.
    for (const QJsonValue& v : lista)
        if (v.isObject())
            r.FRepresentacoes.push_back(TRepresentacaoColare::fromJson(v.toObject()));
    return r;
}
