// The ticked rows of a send list and the send grid's cells, read without
// moving the list's current record or touching its filter; the status
// pictures of the table of kinds.

#include "colare/tiposenviocolare.h"
#include "colare/transmissaocolare.h"
#include "colare/ui/modeloenviocolare.h"

#include <QPixmap>
#include <gtest/gtest.h>

using namespace quarv;
using namespace quarv::colare;

namespace {

// An amendment list as the send window holds it: GERAR, ENVIOU_TCE, the
// builder's columns, EMPRESA.
db::DataSet listaAditivos()
{
    std::vector<db::FieldDef> f(7);
    f[0].name = QStringLiteral("GERAR");
    f[1].name = QStringLiteral("ENVIOU_TCE");
    f[2].name = QStringLiteral("NUMLIC");
    f[2].type = db::FieldType::Integer;
    f[3].name = QStringLiteral("CONTRATO");
    f[4].name = QStringLiteral("TERMO");
    f[5].name = QStringLiteral("DATAFIRMATURA");
    f[5].type = db::FieldType::Date;
    f[6].name = QStringLiteral("EMPRESA");
    f[6].type = db::FieldType::Integer;
    const auto linha = [](const char* gerar, const char* status, int numlic, const char* contrato, const char* termo,
                          QDate data, int empresa) {
        return std::vector<db::Value>{QString::fromLatin1(gerar), QString::fromLatin1(status), db::val(numlic),
                                      QString::fromLatin1(contrato), QString::fromLatin1(termo), db::val(data),
                                      db::val(empresa)};
    };
    db::DataSet d(std::move(f), {linha("S", "T", 1009, "0001/2019 ", "00001/19", {2019, 2, 27}, 1),
                                 linha("N", "", 1009, "0001/2019", "00002/19", {2019, 3, 1}, 1),
                                 linha("S", "T", -1, "0010/2017", "00002/18", {2018, 12, 20}, 2),
                                 linha("S", "T", 1020, "0020/2019", "00001/19", {2019, 5, 2}, 1)});
    d.first();
    return d;
}

TEST(LinhasMarcadas, AsMarcadasNaOrdemDaListaSemMoverOCursorNemOFiltro)
{
    db::DataSet d = listaAditivos();
    d.setFilter(QStringLiteral("EMPRESA = 1"));
    d.setFiltered(true);
    d.setRecordNo(2);
    const std::vector<LinhaEnvioColare> l = TransmissaoColare::LinhasMarcadas(d);
    // Every ticked row, also the one the search hides (entity 2).
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].numlic, QStringLiteral("1009"));
    EXPECT_EQ(l[0].contrato, QStringLiteral("0001/2019"));
    EXPECT_EQ(l[0].termo, QStringLiteral("00001/19"));
    EXPECT_EQ(l[0].data, QDate(2019, 2, 27));
    EXPECT_EQ(l[1].numlic, QStringLiteral("-1"));
    EXPECT_EQ(l[2].contrato, QStringLiteral("0020/2019"));
    EXPECT_EQ(d.recordNo(), 2);
    EXPECT_EQ(d.filter(), QStringLiteral("EMPRESA = 1"));
    EXPECT_TRUE(d.filtered());
    // The amendment's filter entry, as the builder reads it.
    const TipoEnvioColare* a = TipoDoLeiaute(QStringLiteral("CONTRATO_ADT"));
    ASSERT_TRUE(a && a->filtro);
    EXPECT_EQ(a->filtro(l[0]), QStringLiteral("0001/2019;00001/19;27/02/2019;"));
    EXPECT_FALSE(a->condicaoAno);
}

TEST(ModeloEnvio, LerTodasAsCelulasNaoMoveOCursor)
{
    db::DataSet d = listaAditivos();
    d.setFilter(QStringLiteral("EMPRESA = 1"));
    d.setFiltered(true);
    ModeloEnvioColare m(d);
    m.setColunas({{QStringLiteral("CONTRATO"), QStringLiteral("Contrato")}, {QStringLiteral("TERMO"), QStringLiteral("Termo")}});
    for (int atual : {1, 3}) {
        d.setRecordNo(atual);
        ASSERT_EQ(m.rowCount(), 3);
        // The rows through the filter, whatever the current record.
        EXPECT_EQ(m.index(2, 2).data().toString(), QStringLiteral("0020/2019"));
        EXPECT_EQ(m.index(1, 3).data().toString(), QStringLiteral("00002/19"));
        EXPECT_EQ(m.index(0, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        EXPECT_EQ(m.index(1, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        EXPECT_FALSE(m.index(0, 0).data(Qt::DecorationRole).value<QPixmap>().isNull());
        EXPECT_TRUE(m.index(1, 0).data(Qt::DecorationRole).value<QPixmap>().isNull());
        EXPECT_EQ(d.recordNo(), atual);
    }
}

// The pictures in the order of the picture list: the ticked status, then the
// kinds' statuses in the order of the kinds.
TEST(TiposEnvio, StatusNaOrdemDasFiguras)
{
    const QStringList esperado{"T", "L1", "L2", "AD", "DI", "RL", "I", "A", "CR"};
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(ModeloEnvioColare::indiceStatus(esperado[i]), i) << esperado[i].toStdString();
    EXPECT_EQ(ModeloEnvioColare::indiceStatus(QString()), -1);
    EXPECT_EQ(ModeloEnvioColare::indiceStatus(QStringLiteral("X")), -1);
    EXPECT_EQ(ModeloEnvioColare::figuraStatus(QStringLiteral("CR")).width(), 80);
    EXPECT_EQ(TiposEnvioColare().size(), 9u);
    EXPECT_EQ(IndiceDoLeiaute(QStringLiteral("contrato_resc")), 7);
    EXPECT_EQ(IndiceDoLeiaute(QString()), -1);
}

}  // namespace
