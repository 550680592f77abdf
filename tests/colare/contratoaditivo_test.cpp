// The amendment builder against the stand-in server and a demo database.

#include "ambienteconstrutores.h"
#include "colare/construtores/construtorescolare.h"
#include "colare/construtores/dmcolarecontratoaditivo.h"
#include "colare/construtores/dmcolarecontratoinicial.h"
#include "colare/construtores/dmcolaredispensa.h"
#include "colare/construtores/dmcolarelicitacao1.h"
#include "colare/construtores/dmcolarelicitacao2.h"
#include "colare/construtores/dmcolareadesaoregpreco.h"
#include "colare/construtores/dmcolarecontratorescisao.h"

using namespace quarv;
using namespace quarv::colare;
using namespace quarv::test;

namespace {

class ContratoAditivo : public TesteConstrutor<TDmColare_ContratoAditivo> {
protected:
    // NUMLIC -> filter entry of each listed amendment.
    std::vector<std::pair<QString, QString>> ofertados()
    {
        std::vector<std::pair<QString, QString>> r;
        db::DataSet l = construtor().Lista();
        for (l.first(); !l.eof(); l.next())
            r.emplace_back(l["NUMLIC"].asString(), TDmColare_ContratoAditivo::FiltroDaLinha(l));
        return r;
    }
    QString estadoAditivo(const QString& contrato, const QString& termo)
    {
        db::DataSet d = conexao().query(QStringLiteral("SELECT CODTCE, ENVIOU_TCE, DTENVIO_TCE FROM CONTRATOSADITAMENTO "
                                                       "WHERE CONTRATO = ? AND TERMO = ?"),
                                        {db::val(contrato), db::val(termo)});
        d.first();
        return d["CODTCE"].asString() + QLatin1Char('|') + d["ENVIOU_TCE"].asString() + QLatin1Char('|') +
               d["DTENVIO_TCE"].asDate().toString(Qt::ISODate);
    }
};

TEST_F(ContratoAditivo, ListaPorDataDeAberturaComProcessoOuMenosUm)
{
    const auto l = ofertados();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], std::make_pair(QStringLiteral("-1"), QStringLiteral("0010/2017;00002/18;20/12/2018;")));
    EXPECT_EQ(l[1], std::make_pair(QStringLiteral("1009"), QStringLiteral("0001/2019;00001/19;27/02/2019;")));
}

TEST_F(ContratoAditivo, EnviaMarcaSoOAditivoEDeixaOProcessoComoEstava)
{
    construtor();
    m_dm->FiltrosAditivosContratos = QStringList{QStringLiteral("0001/2019;00001/19;27/02/2019;")};
    m_dm->Transmitir(QStringLiteral("CONTRATO_ADT"), QStringLiteral("1"), QStringLiteral("2019"),
                     {QStringLiteral("1009")}, {}, QStringLiteral("LIC"));
    const auto docs = documentosPostados();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].caminho, "/recepcao/LIC/CONTRATO_ADT/3/2019");
    EXPECT_EQ(QString::fromUtf8(docs[0].corpo), esperado(QStringLiteral("construtor_contratoaditivo_0001.json"), docs[0].corpo));
    EXPECT_EQ(uploads().size(), 1u);
    EXPECT_EQ(estadoAditivo(QStringLiteral("0001/2019"), QStringLiteral("00001/19")), QStringLiteral("77|S|2019-07-15"));
    EXPECT_EQ(estadoLicitacao(1009), QStringLiteral("3310|L2|"));
    EXPECT_EQ(ofertados().size(), 1u);
}

TEST_F(ContratoAditivo, PrazoNumeroAnoEItensAditivados)
{
    const auto d = construtor().MontarDocumento(QStringLiteral("1009"), QStringLiteral("0001/2019;00001/19;27/02/2019;"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->prazoAdicional, 30);
    EXPECT_EQ(d->numeroContrato, QStringLiteral("000100001"));
    EXPECT_EQ(d->anoContrato, 2019);
    ASSERT_EQ(d->contratado->itemAditivado.size(), 2u);
    const TItemAditivado& i = *d->contratado->itemAditivado[0];
    // Exact amounts: the differences of the suite's NUMERIC columns.
    EXPECT_EQ(i.valorUnitarioDecrescido, db::Decimal(-125, 2));
    EXPECT_EQ(i.valorUnitarioAcrescido, db::Decimal());
    EXPECT_EQ(i.quantidadeAcrescida, db::Decimal(10, 0));
    EXPECT_EQ(i.quantidadeDecrescida, db::Decimal());
    const TItemAditivado& j = *d->contratado->itemAditivado[1];
    EXPECT_EQ(j.valorUnitarioAcrescido + j.valorUnitarioDecrescido + j.quantidadeAcrescida + j.quantidadeDecrescida,
              db::Decimal());
}

TEST_F(ContratoAditivo, ContratoDe2017SemProcessoNemItensLevaOItemMarcador)
{
    const auto d = construtor().MontarDocumento(QStringLiteral("-1"), QStringLiteral("0010/2017;00002/18;20/12/2018;"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->idContratoOriginal, -1);
    EXPECT_EQ(d->anoContrato, 2018);
    ASSERT_EQ(d->contratado->itemAditivado.size(), 1u);
    EXPECT_EQ(d->contratado->itemAditivado[0]->numeroLote, -1);
    EXPECT_EQ(d->contratado->itemAditivado[0]->numeroItem, -1);
}

TEST_F(ContratoAditivo, DataDoFiltroComparadaComoData)
{
    // The same date in ISO form finds the row; another date does not.
    EXPECT_TRUE(construtor().MontarDocumento(QStringLiteral("1009"), QStringLiteral("0001/2019;00001/19;2019-02-27;")));
    EXPECT_TRUE(m_dm->cdsLog.empty());
    EXPECT_FALSE(construtor().MontarDocumento(QStringLiteral("1009"), QStringLiteral("0001/2019;00001/19;28/02/2019;")));
    EXPECT_EQ(m_dm->cdsLog.size(), 1u);
    EXPECT_THROW(construtor().MontarDocumento(QStringLiteral("1009"), QStringLiteral("0001/2019' OR '1'='1;x;y")),
                 AppError);
}

}  // namespace

namespace {

class Construtores : public ConstrutorTeste {};

TEST_F(Construtores, CriadosUmaVezERegistradosPorLeiaute)
{
    colare::CriarConstrutoresColare(transporte(), conexao());
    TDmColare& t = *m_dm;
    // One builder per kind of the table, under its layout, each with its list.
    auto* l1 = construtorRegistrado<TDmColare_Licitacao1>(t);
    auto* di = construtorRegistrado<TdmColare_Dispensa>(t);
    auto* ci = construtorRegistrado<TDmColare_ContratoInicial>(t);
    auto* ca = construtorRegistrado<TDmColare_ContratoAditivo>(t);
    auto* l2 = construtorRegistrado<TDmColare_Licitacao2>(t);
    auto* ad = construtorRegistrado<TDmColare_AdesaoRegPreco>(t);
    auto* cr = construtorRegistrado<TDmColare_ContratoRescisao>(t);
    ASSERT_TRUE(l1 && di && ci && ca && l2 && ad && cr);
    EXPECT_EQ(l1->Lista().recordCount(), 3);
    EXPECT_EQ(di->Lista().recordCount(), 3);
    EXPECT_EQ(ci->Lista().recordCount(), 3);
    EXPECT_EQ(ca->Lista().recordCount(), 2);
    EXPECT_EQ(l2->Lista().recordCount(), 2);
    EXPECT_EQ(ad->Lista().recordCount(), 2);
    EXPECT_EQ(cr->AbrirVisualizaRescisao(2019).recordCount(), 2);
    // The kinds without a builder have none.
    EXPECT_EQ(t.Construtor(QStringLiteral("REG_LICITACAO")), nullptr);
    // The rescissions go through the dataset form only: by keys nothing is sent.
    EXPECT_NO_THROW(m_dm->Transmitir(QStringLiteral("CONTRATO_RESC"), QStringLiteral("1"), QStringLiteral("2019"),
                                     QStringList{QStringLiteral("1009")}, {}, QStringLiteral("LIC")));
    // A list with nothing ticked sends nothing and logs nothing.
    EXPECT_NO_THROW(m_dm->Transmitir(QStringLiteral("CONTRATO_RESC"), QStringLiteral("1"), QStringLiteral("2019"),
                                     cr->cdsVisualizaRescisao, {}, QStringLiteral("LIC")));
    EXPECT_TRUE(m_dm->cdsLog.empty());
    // A kind with no builder sends nothing and reports nothing.
    EXPECT_NO_THROW(m_dm->Transmitir(QStringLiteral("REG_LICITACAO"), QStringLiteral("1"), QStringLiteral("2019"),
                                     {QStringLiteral("1")}, {}, QStringLiteral("LIC")));
    EXPECT_TRUE(documentosPostados().empty());
}

}  // namespace
