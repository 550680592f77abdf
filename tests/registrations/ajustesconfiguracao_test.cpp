// The transfer panel's setting and the court's municipality list.

#include "platform/db/dataset.h"
#include "registrations/ajustesconfiguracao.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using quarv::config::carregarMunicipiosTce;
using quarv::config::ofereceRepasse;

// Checks two functions that share no state, one test for each. The first test calls ofereceRepasse
// with an entity's CNPJ, a year and the configured CNPJ. The second carries one path and one
// DataSet through three calls of carregarMunicipiosTce: file absent, file holding a packet, file
// overwritten with HTML. Each step starts from what the step before left in the file and in the
// list, so their order cannot change.
TEST(AjustesConfiguracao, TheTransferPanelGoesToTheConfiguredCnpjIn2019Only)
{
    const QString cnpj = QStringLiteral("01.234.567/0001-89");
    // The punctuated and the bare form must match whichever side has the punctuation, so both
    // sides have to be reduced to digits before comparing.
    EXPECT_TRUE(ofereceRepasse(cnpj, QStringLiteral("2019"), QStringLiteral("01234567000189")));
    EXPECT_TRUE(ofereceRepasse(QStringLiteral("01234567000189"), QStringLiteral("2019"), cnpj));
    EXPECT_FALSE(ofereceRepasse(cnpj, QStringLiteral("2018"), cnpj));
    // Only the last digit differs, 0 for 9, so a match on the first digits is not enough.
    EXPECT_FALSE(ofereceRepasse(cnpj, QStringLiteral("2019"), QStringLiteral("01.234.567/0001-80")));
    EXPECT_FALSE(ofereceRepasse(cnpj, QStringLiteral("2019"), QString()));  // unset: nobody
    // Two empty texts are equal, so an unset CNPJ has to be refused before the comparison.
    EXPECT_FALSE(ofereceRepasse(QString(), QStringLiteral("2019"), QString()));
}

TEST(AjustesConfiguracao, TheMunicipalityListIsReadFromTheCourtsPacketAndAMissingFileChangesNothing)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("GO_MUNICIPIO_ORGAO.XML"));
    quarv::db::DataSet lista;
    EXPECT_FALSE(carregarMunicipiosTce(arquivo, lista));
    EXPECT_FALSE(lista.isActive());

    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The metadata declares only CodMunicipio while each row has six attributes. Municipio and
    // Orgao are read below, so undeclared attributes must become fields too.
    f.write(QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA>"
                "<FIELDS><FIELD attrname=\"CodMunicipio\" fieldtype=\"string\" WIDTH=\"250\"/></FIELDS></METADATA>"
                "<ROWDATA><ROW CodMunicipio=\"5208707\" Municipio=\"GOIÂNIA\" codOrgao=\"01\" Orgao=\"CÂMARA\" "
                "Tipo=\"L\" CodTipoOrgao=\"01\"/><ROW CodMunicipio=\"5208707\" Municipio=\"GOIÂNIA\" codOrgao=\"02\" "
                "Orgao=\"PREFEITURA\" Tipo=\"E\" CodTipoOrgao=\"02\"/></ROWDATA></DATAPACKET>")
                .toUtf8());
    f.close();
    ASSERT_TRUE(carregarMunicipiosTce(arquivo, lista));
    ASSERT_EQ(lista.recordCount(), 2);
    // Both rows have the same Municipio; only the last one has PREFEITURA, which proves the cursor
    // moved.
    lista.last();
    EXPECT_EQ(lista.fieldByName("Municipio").asString(), QStringLiteral("GOIÂNIA"));
    EXPECT_EQ(lista.fieldByName("Orgao").asString(), QStringLiteral("PREFEITURA"));
    // 250 is the declared WIDTH; the codes themselves have 7 characters.
    EXPECT_EQ(lista.fieldDef(0).size, 250);

    // Not a packet: the list loaded before stays.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // This is well-formed XML, so a parse error is not what refuses it: the loader has to
    // recognise the root element before it replaces the list.
    f.write("<html><body>erro</body></html>");
    f.close();
    EXPECT_FALSE(carregarMunicipiosTce(arquivo, lista));
    EXPECT_EQ(lista.recordCount(), 2);
}
