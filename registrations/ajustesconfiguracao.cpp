/*
 * Decides whether a client is offered the transfer panel and loads the court's municipality list
 * from XML. ofereceRepasse reads no setting itself: it takes the configured CNPJ as an argument,
 * and cnpjRepasseFinanceiro is what looks that value up. The loader is independent of both and
 * gathers its rows before it builds a dataset.
 */
#include "registrations/ajustesconfiguracao.h"

#include "app/inifile.h"
#include "app/pastassuite.h"
#include "platform/db/dataset.h"

#include <QFile>
#include <QXmlStreamReader>

#include <vector>

namespace quarv::config {

namespace {
QString digitos(const QString& s)
{
    QString d;
    for (QChar c : s)
        if (c.isDigit())
            d += c;
    return d;
}
const char* const kCampos[] = {"CodMunicipio", "Municipio", "codOrgao", "Orgao", "Tipo", "CodTipoOrgao"};
}  // namespace

QString cnpjRepasseFinanceiro()
{
    // A variable holding only blanks counts as unset, so the INI file is still consulted.
    const QString env = GetEnvVarValue(QStringLiteral("QUARV_CNPJ_REPASSE_FINANCEIRO")).trimmed();
    if (!env.isEmpty())
        return env;
    try {
        const IniFile ini(caminhoKwenIni());
        return ini.readString(QStringLiteral("QUARV"), QStringLiteral("CnpjRepasseFinanceiro")).trimmed();
    } catch (...) {
        // A failure while reading the INI file ends as an empty CNPJ, which ofereceRepasse treats
        // as no client.
        return {};
    }
}

bool ofereceRepasse(const QString& cgcCliente, const QString& exercicio, const QString& cnpjConfigurado)
{
    const QString configurado = digitos(cnpjConfigurado);
    // The empty test comes first because two texts without digits would otherwise compare equal
    // and open the panel to a client without a CNPJ.
    return !configurado.isEmpty() && digitos(cgcCliente) == configurado && exercicio.trimmed() == QLatin1String("2019");
}

bool carregarMunicipiosTce(const QString& arquivo, quarv::db::DataSet& destino)
{
    QFile f(arquivo);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&f);
    std::vector<std::vector<QString>> linhas;
    bool pacote = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("DATAPACKET"))
            pacote = true;
        else if (xml.name() == QLatin1String("ROW")) {
            std::vector<QString> linha;
            for (const char* campo : kCampos)
                linha.push_back(xml.attributes().value(QLatin1String(campo)).toString().left(250));
            linhas.push_back(std::move(linha));
        }
    }
    // A parse error also ends the loop, so rows read from a truncated file are dropped here.
    if (xml.hasError() || !pacote)
        return false;
    quarv::db::DataSet novo;
    for (const char* campo : kCampos)
        novo.addField(QLatin1String(campo), quarv::db::FieldType::String, 250);
    novo.createDataSet();
    for (const auto& linha : linhas) {
        novo.append();
        for (std::size_t i = 0; i < linha.size(); ++i)
            novo.field(int(i)).setValue(linha[i]);
        novo.post();
    }
    novo.commitUpdates();
    // Replaced only once complete, so the earlier returns leave the caller's rows alone.
    destino = std::move(novo);
    return true;
}

}  // namespace quarv::config
