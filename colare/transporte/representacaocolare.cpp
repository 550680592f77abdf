/*
 * Builds a representation from a JSON object, accepting numbers sent as strings and strings sent
 * as numbers.
 */
#include "colare/transporte/representacaocolare.h"

#include <QJsonObject>
#include <QJsonValue>

namespace {

// " 12 " and 12 both give 12; a missing key or unreadable text gives 0.
int inteiro(const QJsonObject& o, const char* chave)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (v.isString())
        return v.toString().trimmed().toInt();
    return v.toInt();
}

// Fifteen significant digits keep a code such as 5200108 whole, where the default six would give
// 5.20011e+06.
QString texto(const QJsonObject& o, const char* chave)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

}  // namespace

TRepresentacaoColare TRepresentacaoColare::fromJson(const QJsonObject& o)
{
    TRepresentacaoColare r;
    r.FCodigo = inteiro(o, "codigo");
    r.FRepresentacao = texto(o, "representacao");
    r.FUnidadeId = inteiro(o, "unidadeId");
    r.FTipo = texto(o, "tipo");
    r.FPoder = texto(o, "poder");
    r.FMunicipioId = inteiro(o, "municipioId");
    r.FMunicipio = texto(o, "municipio");
    r.FDataInicioRepresentacao = texto(o, "dataInicioRepresentacao");
    r.FDataFimRepresentacao = texto(o, "dataFimRepresentacao");
    r.FUnidade = texto(o, "unidade");
    return r;
}
