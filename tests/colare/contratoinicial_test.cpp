// The initial-contract builder against the stand-in server and a demo database.

#include "ambienteconstrutores.h"
#include "colare/construtores/dmcolarecontratoinicial.h"

using namespace quarv;
using namespace quarv::colare;
using namespace quarv::test;

namespace {

class ContratoInicial : public TesteConstrutor<TDmColare_ContratoInicial> {
protected:
    QStringList ofertados()
    {
        QStringList r;
        db::DataSet l = construtor().Lista();
        for (l.first(); !l.eof(); l.next())
            r << l["CONTRATO"].asString() + QLatin1Char('@') + l["NUMLIC"].asString();
        return r;
    }
    QString estadoContrato(const QString& codigo)
    {
        db::DataSet d = conexao().query(
            QStringLiteral("SELECT SEQTCE, ENVIOU_TCE, DTENVIO_TCE FROM CONTRATOS WHERE CODIGO = ?"), {db::val(codigo)});
        d.first();
        return d["SEQTCE"].asString() + QLatin1Char('|') + d["ENVIOU_TCE"].asString() + QLatin1Char('|') +
               d["DTENVIO_TCE"].asDate().toString(Qt::ISODate);
    }
};

TEST_F(ContratoInicial, ListaOsContratosDeProcessosComFase2OuDeAnoAnterior)
{
    EXPECT_EQ(ofertados(), (QStringList{"0001/2019@1009", "0002/2019@1005", "0003/2019@1009"}));
}

TEST_F(ContratoInicial, EnviaPelaTransmissaoComOFiltroEGravaSEQTCE)
{
    transporte().SalvarJson = true;
    construtor();
    m_dm->FiltrosContratoInicial = QStringList{QStringLiteral("0001/2019")};
    m_dm->Transmitir(QStringLiteral("CONTRATO_INI"), QStringLiteral("1"), QStringLiteral("2019"),
                     {QStringLiteral("1009")}, {}, QStringLiteral("LIC"));
    EXPECT_TRUE(m_dm->FiltrosContratoInicial.isEmpty());
    const auto docs = documentosPostados();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].caminho, "/recepcao/LIC/CONTRATO_INI/3/2019");
    EXPECT_EQ(QString::fromUtf8(docs[0].corpo), esperado(QStringLiteral("construtor_contratoinicial_0001.json"), docs[0].corpo));
    // The party is always the last member.
    const QString corpo = QString::fromUtf8(docs[0].corpo);
    EXPECT_GT(corpo.lastIndexOf(QStringLiteral("\"contratado\":{")), corpo.lastIndexOf(QStringLiteral("\"empenho\":[")));
    // Contract PDF, publication PDF and the commitment's PDF.
    EXPECT_EQ(uploads().size(), 3u);
    EXPECT_FALSE(valor(QStringLiteral("SELECT CHAVE_DOCUMENTO_PDF FROM DESPES WHERE PKEMP = 7770001")).index() == 0);
    EXPECT_EQ(estadoContrato(QStringLiteral("0001/2019")), QStringLiteral("77|I|2019-07-15"));
    EXPECT_FALSE(ofertados().contains(QStringLiteral("0001/2019@1009")));
}

TEST_F(ContratoInicial, ContratoDe2019EmProcessoDe2018VaiComProcedimentoMenosUm)
{
    const auto d = construtor().MontarDocumento(QStringLiteral("1005"), QStringLiteral("0002/2019"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->idProcedimento, -1);
    EXPECT_EQ(d->numeroContrato, QStringLiteral("0002"));  // no CONTRATONUM: the code's first four characters
    EXPECT_TRUE(d->publicacao.empty());
    EXPECT_TRUE(textoEnvio(*d).contains(QStringLiteral("\"publicacao\":[]")));
}

TEST_F(ContratoInicial, EmpenhoSemPdfParaOContratoComRegistroNoLog)
{
    construtor().Enviar(QStringLiteral("1009"), QStringLiteral("0003/2019"));
    EXPECT_TRUE(documentosPostados().empty());
    ASSERT_EQ(m_dm->cdsLog.size(), 1u);
    EXPECT_EQ(m_dm->cdsLog[0].MSG_ERRO, QStringLiteral("Empenhos do contrato sem PDF."));
    EXPECT_TRUE(m_dm->cdsLog[0].DETALHE_ERRO.contains(QStringLiteral("Número 9003")));
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("Os seguintes empenhos vinculados ao contrato/termo não possuem PDFs.")));
    EXPECT_EQ(estadoContrato(QStringLiteral("0003/2019")), QStringLiteral("||"));
}

TEST_F(ContratoInicial, SemResponsavelERegistradoENaoEnvia)
{
    conexao().execute(QStringLiteral("DELETE FROM CONTRATOS_RESPONSAVEL WHERE CONTRATO = '0001/2019'"));
    construtor().Enviar(QStringLiteral("1009"), QStringLiteral("0001/2019"));
    EXPECT_TRUE(documentosPostados().empty());
    EXPECT_EQ(mensagensDoLog(), QStringList{QStringLiteral("Não foi informado responsável para o contrato.")});
    EXPECT_EQ(m_dm->cdsLog[0].ARQUIVO, QStringLiteral("ContratoInicial"));
}

TEST_F(ContratoInicial, ProcessoQueNaoGeraContratosERecusadoComOContratoNoLog)
{
    conexao().execute(QStringLiteral("UPDATE CADLIC SET GERA_CONTRATO_TCE = 'N' WHERE NUMLIC = 1009"));
    construtor().Enviar(QStringLiteral("1009"), QStringLiteral("0001/2019"));
    EXPECT_TRUE(documentosPostados().empty());
    ASSERT_EQ(m_dm->cdsLog.size(), 1u);
    EXPECT_EQ(m_dm->cdsLog[0].DETALHE_ERRO, QStringLiteral("Contrato nº 0001/2019"));
}

TEST_F(ContratoInicial, ParteComTipoDesconhecidoTemTipoDeDocumentoZero)
{
    conexao().execute(QStringLiteral("UPDATE DESFOR SET CODTIP = '03' WHERE CODIF = 90004"));
    const auto d = construtor().MontarDocumento(QStringLiteral("1009"), QStringLiteral("0001/2019"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->contratado->codTipoDocumento, 0);
}

TEST_F(ContratoInicial, RecusaDoTribunalNaoGravaNada)
{
    respostaDocumento = [](const PedidoRecebido&) {
        return RespostaRoteiro{412, "Precondition Failed", R"({"message":"Contrato duplicado"})"};
    };
    construtor().Enviar(QStringLiteral("1009"), QStringLiteral("0001/2019"));
    EXPECT_EQ(estadoContrato(QStringLiteral("0001/2019")), QStringLiteral("||"));
    EXPECT_TRUE(ofertados().contains(QStringLiteral("0001/2019@1009")));
}

}  // namespace
