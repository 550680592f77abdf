/*
 * Produces an XML table of public bodies by municipality. Rows are first gathered in a vector, the
 * demo municipality's own entities and then three bodies for each invented neighbour, and are
 * written in that order after a block describing the fields. One array of field names serves both
 * the description and the rows, so the two stay in step.
 */
#include "db/municipios.h"

#include "db/cadastro.h"

#include <QXmlStreamWriter>

namespace quarv::demodb {

namespace {

// One output row. It is filled by position, so reordering these fields would shift values into the
// wrong attributes.
struct Orgao {
    QString codMunicipio, municipio, codOrgao, orgao, tipo, codTipoOrgao;
};

// Matches the two-character code exactly; anything else, such as "05" or "1", falls to the last
// line.
QString tipoPorCodigo(const QString& codigo)
{
    if (codigo == u"01") return QStringLiteral("CÂMARA MUNICIPAL");
    if (codigo == u"02") return QStringLiteral("PREFEITURA MUNICIPAL");
    if (codigo == u"03") return QStringLiteral("FUNDEB");
    if (codigo == u"04") return QStringLiteral("FUNDO MUNICIPAL DE SAÚDE");
    if (codigo == u"09") return QStringLiteral("REGIME PRÓPRIO DE PREVIDÊNCIA");
    return QStringLiteral("OUTROS FUNDOS");
}

}  // namespace

QByteArray xmlMunicipios(const Cadastro& cad)
{
    std::vector<Orgao> orgaos;
    const QString nosso = cad.municipio.toUpper();
    for (const Entidade& e : cad.entidades) {
        // Entities whose codAudesp is zero get no row.
        if (e.codAudesp == 0)
            continue;
        // The body code is padded to two digits: 5 becomes "05", 12 stays "12".
        orgaos.push_back({QString::number(cad.codMunicipio), nosso, QStringLiteral("%1").arg(e.codAudesp, 2, 10, QChar(u'0')),
                          e.nome, tipoPorCodigo(e.tipoOrgao), e.tipoOrgao});
    }
    // Nine neighbours with three bodies each add 27 rows. Names are narrow literals with accents,
    // hence the fromUtf8 below.
    const struct {
        int codigo;
        const char* nome;
    } vizinhos[] = {{211, "CACHOEIRA DO PEQUIZEIRO"}, {219, "SANTA RITA DO JATOBAZINHO"}, {226, "VEREDA BONITA DE GOIÁS"},
                    {233, "MORRO DO BARU"},           {252, "SÃO TOMÉ DO CERRADO"},       {258, "LAGOA DAS EMAS"},
                    {264, "CAMPO DOURADO DO SUL"},    {271, "PALMEIRAS DO RIBEIRÃO"},     {280, "NOVA AURORA DO BURITI"}};
    for (const auto& v : vizinhos) {
        const QString nome = QString::fromUtf8(v.nome);
        const QString cod = QString::number(v.codigo);
        // The body code and the type code are separate numberings: here the prefeitura is body
        // "01" of type "02", and the câmara below is body "02" of type "01".
        orgaos.push_back({cod, nome, QStringLiteral("01"), QStringLiteral("PREFEITURA MUNICIPAL DE ") + nome,
                          tipoPorCodigo(QStringLiteral("02")), QStringLiteral("02")});
        orgaos.push_back({cod, nome, QStringLiteral("02"), QStringLiteral("CÂMARA MUNICIPAL DE ") + nome,
                          tipoPorCodigo(QStringLiteral("01")), QStringLiteral("01")});
        orgaos.push_back({cod, nome, QStringLiteral("03"), QStringLiteral("FUNDO MUNICIPAL DE SAÚDE DE ") + nome,
                          tipoPorCodigo(QStringLiteral("04")), QStringLiteral("04")});
    }

    QByteArray saida;
    QXmlStreamWriter x(&saida);
    x.setAutoFormatting(true);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeStartElement(QStringLiteral("DATAPACKET"));
    x.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    x.writeStartElement(QStringLiteral("METADATA"));
    x.writeStartElement(QStringLiteral("FIELDS"));
    // The order matters: the row loop picks these names by index, 0 to 5, to pair them with the
    // fields of Orgao.
    const QString campos[] = {QStringLiteral("CodMunicipio"), QStringLiteral("Municipio"), QStringLiteral("codOrgao"),
                              QStringLiteral("Orgao"),        QStringLiteral("Tipo"),      QStringLiteral("CodTipoOrgao")};
    for (const QString& c : campos) {
        // Attributes written after writeEmptyElement still belong to that element, which closes
        // itself when the next one starts, so it takes no writeEndElement.
        x.writeEmptyElement(QStringLiteral("FIELD"));
        x.writeAttribute(QStringLiteral("attrname"), c);
        x.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("string"));
        x.writeAttribute(QStringLiteral("WIDTH"), QStringLiteral("250"));
    }
    x.writeEndElement();  // FIELDS
    x.writeEmptyElement(QStringLiteral("PARAMS"));
    x.writeEndElement();  // METADATA
    x.writeStartElement(QStringLiteral("ROWDATA"));
    for (const Orgao& o : orgaos) {
        x.writeEmptyElement(QStringLiteral("ROW"));
        x.writeAttribute(campos[0], o.codMunicipio);
        x.writeAttribute(campos[1], o.municipio);
        x.writeAttribute(campos[2], o.codOrgao);
        x.writeAttribute(campos[3], o.orgao);
        x.writeAttribute(campos[4], o.tipo);
        x.writeAttribute(campos[5], o.codTipoOrgao);
    }
    x.writeEndElement();  // ROWDATA
    x.writeEndElement();  // DATAPACKET
    x.writeEndDocument();
    return saida;
}

}  // namespace quarv::demodb
