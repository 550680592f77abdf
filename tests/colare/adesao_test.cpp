// The price-register adhesion builder against the stand-in server and a demo
// database: the list, the fields of a demo adhesion, its checks, the
// write-back and the developer-mode gate.

#include "ambienteconstrutores.h"
#include "colare/dmcolareadesaoregpreco.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace quarv;
using namespace quarv::colare;
using namespace quarv::test;

namespace {

class Adesao : public ConstrutorTeste {
protected:
    TDmColare_AdesaoRegPreco& construtor()
    {
        if (!m_construtor) {
            m_construtor = std::make_unique<TDmColare_AdesaoRegPreco>(transporte(), conexao());
            m_construtor->liberada = true;
            preparar(*m_construtor, QStringLiteral("ADESAO_REG_PREC"));
        }
        return *m_construtor;
    }
    QStringList ofertados()
    {
        QStringList r;
        db::DataSet l = construtor().Lista();
        for (l.first(); !l.eof(); l.next())
            r << l["NUMLIC"].asString();
        return r;
    }
    void TearDown() override
    {
        m_construtor.reset();
        ConstrutorTeste::TearDown();
    }
    std::unique_ptr<TDmColare_AdesaoRegPreco> m_construtor;
};

TEST_F(Adesao, ListaSoAsAdesoesNaoEnviadas)
{
    EXPECT_EQ(ofertados(), (QStringList{"1011", "1012"}));
    // An item removed in the final screen takes the process off the list.
    conexao().execute(QStringLiteral("UPDATE CADPRO_STATUS SET TELAFINAL = 'A_ITEM' WHERE NUMLIC = 1012"));
    EXPECT_EQ(ofertados(), (QStringList{"1011"}));
}

TEST_F(Adesao, EnviaODocumentoGravaAdEDeixaDeOferecer)
{
    transporte().SalvarJson = true;
    construtor().MontaJson(QStringLiteral("1011"));
    EXPECT_TRUE(m_dm->cdsLog.empty()) << mensagensDoLog().join(QLatin1Char('\n')).toStdString();
    const auto docs = documentosPostados();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].caminho, "/recepcao/LIC/ADESAO_REG_PREC/5/2019");
    EXPECT_EQ(uploads().size(), 3u);
    EXPECT_TRUE(QFile::exists(QDir(pastaCopias()).filePath(QStringLiteral("ADESAO.json"))));

    const QJsonObject j = QJsonDocument::fromJson(docs[0].corpo).object();
    EXPECT_EQ(j.value("exercicioAdesao").toInt(), 2019);
    EXPECT_EQ(j.value("numeroProcessoAdministrativo").toString(), QStringLiteral("211/2019"));
    EXPECT_EQ(j.value("codTipoAdesao").toInt(), 2);
    EXPECT_EQ(j.value("codTipoEnvio").toInt(), 1);
    EXPECT_EQ(j.value("codUnidadeMedidaPrazoExecucao").toInt(), 2);
    EXPECT_EQ(j.value("prazoExecucao").toInt(), 12);
    EXPECT_EQ(j.value("descricaoNaturezaObjetoOutros").toString(), QString());
    const QJsonArray docsAnexos = j.value("documentos").toArray();
    ASSERT_EQ(docsAnexos.size(), 2);
    EXPECT_EQ(docsAnexos[0].toObject().value("codTipoDocumentoAnexadoAdesao").toInt(), 1);
    EXPECT_EQ(docsAnexos[1].toObject().value("codTipoDocumentoAnexadoAdesao").toInt(), 2);
    EXPECT_EQ(docsAnexos[1].toObject().value("idDocumentoPDF").toString(), QStringLiteral("501"));

    const QJsonObject o = j.value("orgaoGerenciadorAdesao").toObject();
    EXPECT_EQ(o.value("codEsferaOrgaoGerenciador").toInt(), 9999);
    EXPECT_EQ(o.value("numeroDocumento").toString(), QStringLiteral("01067479000146"));
    EXPECT_EQ(o.value("codIBGEEnteGerenciador").toString(), QStringLiteral("5201108"));
    EXPECT_EQ(o.value("exercicioLicitacao").toInt(), 2018);
    EXPECT_EQ(o.value("numeroProcessoAdministrativo").toString(), QStringLiteral("045/2018"));
    EXPECT_EQ(o.value("codModalidadeLicitacao").toInt(), 5);
    EXPECT_EQ(o.value("numeroModalidade").toInt(), 11);
    EXPECT_EQ(o.value("codTipoLicitacaoCriterioJulgamento").toInt(), 3);
    EXPECT_EQ(o.value("dataAtaRegistroPreco").toString(), QStringLiteral("2018-11-20"));
    const QJsonArray lotes = o.value("lote").toArray();
    ASSERT_EQ(lotes.size(), 1);
    EXPECT_EQ(lotes[0].toObject().value("numeroLote").toInt(), 0);
    const QJsonArray itens = lotes[0].toObject().value("item").toArray();
    ASSERT_EQ(itens.size(), 2);
    const QJsonObject i1 = itens[0].toObject();
    // The price of the latest register update.
    EXPECT_DOUBLE_EQ(i1.value("valorUnitario").toDouble(), 2.35);
    EXPECT_DOUBLE_EQ(i1.value("quantidadeLicitada").toDouble(), 50);
    EXPECT_DOUBLE_EQ(i1.value("quantidadeAderida").toDouble(), 20);
    EXPECT_EQ(i1.value("numeroDocumento").toString(), QStringLiteral("12345678000195"));
    EXPECT_EQ(i1.value("codTipoDocumento").toInt(), 2);
    const QJsonArray cot = i1.value("cotacaoPropria").toArray();
    ASSERT_EQ(cot.size(), 2);
    EXPECT_DOUBLE_EQ(cot[0].toObject().value("valorCotado").toDouble(), 2.55);
    EXPECT_EQ(cot[0].toObject().value("dataCotacao").toString(), QStringLiteral("2019-04-20"));
    EXPECT_EQ(cot[0].toObject().value("codOrigemValorReferencia").toInt(), 7);
    // An item without own quotations has an empty list.
    EXPECT_TRUE(itens[1].toObject().value("cotacaoPropria").toArray().isEmpty());
    EXPECT_EQ(itens[1].toObject().value("numeroItem").toInt(), 2);

    const QJsonArray pub = j.value("pubicacao").toArray();
    ASSERT_EQ(pub.size(), 1);
    EXPECT_EQ(pub[0].toObject().value("idDocumentoPDF").toString(), QStringLiteral("502"));
    // "05- Publicação" is in, the phase-1 responsible person is not.
    const QJsonArray resp = j.value("responsavel").toArray();
    ASSERT_EQ(resp.size(), 2);
    EXPECT_EQ(resp[0].toObject().value("codTipoResponsabilidade").toInt(), 3);
    EXPECT_EQ(resp[1].toObject().value("codTipoResponsabilidade").toInt(), 5);
    const QJsonArray par = j.value("parecer").toArray();
    ASSERT_EQ(par.size(), 2);
    EXPECT_EQ(par[0].toObject().value("codTipoParecer").toInt(), 1);
    EXPECT_EQ(par[1].toObject().value("codTipoParecer").toInt(), 0);
    const QJsonArray rec = j.value("recursoOrcamentario").toArray();
    ASSERT_EQ(rec.size(), 1);
    EXPECT_EQ(rec[0].toObject().value("dotacao").toArray().size(), 1);

    EXPECT_EQ(estadoLicitacao(1011), QStringLiteral("77|AD|2019-07-15"));
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("Transmissão concluída com sucesso!")));
    EXPECT_EQ(ofertados(), (QStringList{"1012"}));
}

TEST_F(Adesao, SemOrgaoGerenciadorPublicacaoResponsavelNemParecerNaoEnvia)
{
    construtor().MontaJson(QStringLiteral("1012"));
    EXPECT_EQ(mensagensDoLog(),
              (QStringList{QStringLiteral("Orgão gerenciador não foi informado"),
                           QStringLiteral("O código do PDF do comprovante de publicação está vazio."),
                           QStringLiteral("Não foi informada publicação de edital para este processo."),
                           QStringLiteral("Nenhum responsável encontrado para o processo licitatório."),
                           QStringLiteral("Não foi informado nenhum parecer para este processo.")}));
    EXPECT_EQ(m_dm->cdsLog[0].DETALHE_ERRO, QStringLiteral("Processo licitatório: 012/2019"));
    EXPECT_EQ(m_dm->cdsLog[0].ARQUIVO, QStringLiteral("AdesaoRegistroPreco"));
    EXPECT_TRUE(documentosPostados().empty());
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("Licitação 012/2019 não foi enviada.")));
    EXPECT_EQ(estadoLicitacao(1012), QStringLiteral("||"));
}

TEST_F(Adesao, ForaDoModoDesenvolvedorNadaEEnviado)
{
    construtor().liberada = false;
    EXPECT_FALSE(construtor().Disponivel());
    construtor().MontaJson(QStringLiteral("1011"));
    EXPECT_TRUE(documentosPostados().empty());
    EXPECT_TRUE(uploads().empty());
    ASSERT_EQ(m_dm->cdsLog.size(), 1u);
    EXPECT_EQ(estadoLicitacao(1011), QStringLiteral("||"));
}

}  // namespace
