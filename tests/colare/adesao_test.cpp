// The price-register adhesion builder against the stand-in server and a demo
// database: the list, the fields of a demo adhesion, its checks, the
// write-back, the two dates the court demands and its code table of opinions.

#include "ambienteconstrutores.h"
#include "colare/construtores/dmcolareadesaoregpreco.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace quarv;
using namespace quarv::colare;
using namespace quarv::test;

namespace {

class Adesao : public TesteConstrutor<TDmColare_AdesaoRegPreco> {};

// The reception's checks of an adhesion as the court makes them: both dates
// present as dates, every opinion code in the court's table (1, 2 or 3).
RespostaRoteiro conferirAdesao(const PedidoRecebido& p, int id)
{
    const QJsonObject j = QJsonDocument::fromJson(p.corpo).object();
    QStringList erros;
    const auto data = [&](const QString& ponteiro, const QJsonValue& v) {
        if (!QDate::fromString(v.toString(), Qt::ISODate).isValid())
            erros << QStringLiteral(R"({"schema":{"pointer":"%1"},"message":"data inválida"})").arg(ponteiro);
    };
    data(QStringLiteral("/dataPublicacaoAvisoIntencao"), j.value("dataPublicacaoAvisoIntencao"));
    data(QStringLiteral("/orgaoGerenciadorAdesao/dataValidade"),
         j.value("orgaoGerenciadorAdesao").toObject().value("dataValidade"));
    const QJsonArray pareceres = j.value("parecer").toArray();
    for (int i = 0; i < pareceres.size(); ++i) {
        const int c = pareceres[i].toObject().value("codTipoParecer").toInt();
        if (c < 1 || c > 3)
            erros << QStringLiteral(R"({"schema":{"pointer":"/parecer/%1/codTipoParecer"},"message":"fora da tabela"})")
                         .arg(i);
    }
    if (!erros.isEmpty())
        return RespostaRoteiro{412, "Precondition Failed", "[" + erros.join(QLatin1Char(',')).toUtf8() + "]"};
    return RespostaRoteiro{200, "OK", R"({"arquivo":{"id":")" + QByteArray::number(id) + R"("}})"};
}

TEST_F(Adesao, ListaSoAsAdesoesNaoEnviadas)
{
    EXPECT_EQ(ofertados(), (QStringList{"1011", "1012"}));
    // An item removed in the final screen takes the process off the list.
    conexao().execute(QStringLiteral("UPDATE CADPRO_STATUS SET TELAFINAL = 'A_ITEM' WHERE NUMLIC = 1012"));
    EXPECT_EQ(ofertados(), (QStringList{"1011"}));
}

TEST_F(Adesao, EnviaODocumentoGravaAdEDeixaDeOferecer)
{
    respostaDocumento = [this](const PedidoRecebido& p) { return conferirAdesao(p, m_proximoDocumento++); };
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
    // The demo's notice of intent: twenty days before the process of 10 May.
    EXPECT_EQ(j.value("dataPublicacaoAvisoIntencao").toString(), QStringLiteral("2019-04-20"));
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
    // Minutes of 20 November 2018 valid for a year.
    EXPECT_EQ(o.value("dataValidade").toString(), QStringLiteral("2019-11-20"));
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
    // The legal opinion (J) is code 1 of the court's table; the kind "X" has
    // no code there and is left out.
    const QJsonArray par = j.value("parecer").toArray();
    ASSERT_EQ(par.size(), 1);
    EXPECT_EQ(par[0].toObject().value("codTipoParecer").toInt(), 1);
    EXPECT_TRUE(m_errosMostrados.empty());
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
              (QStringList{QStringLiteral("Não foi informada a data de publicação do aviso de intenção de adesão."),
                           QStringLiteral("Orgão gerenciador não foi informado"),
                           QStringLiteral("O código do PDF do comprovante de publicação está vazio."),
                           QStringLiteral("Não foi informada publicação de edital para este processo."),
                           QStringLiteral("Nenhum responsável encontrado para o processo licitatório."),
                           QStringLiteral("Não foi informado nenhum parecer para este processo.")}));
    EXPECT_EQ(m_dm->cdsLog[1].DETALHE_ERRO, QStringLiteral("Processo licitatório: 012/2019"));
    EXPECT_EQ(m_dm->cdsLog[0].ARQUIVO, QStringLiteral("AdesaoRegistroPreco"));
    EXPECT_TRUE(documentosPostados().empty());
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("Licitação 012/2019 não foi enviada.")));
    EXPECT_EQ(estadoLicitacao(1012), QStringLiteral("||"));
}

TEST_F(Adesao, SemAsDatasDoAvisoEDaValidadeNadaEEnviado)
{
    conexao().execute(QStringLiteral("UPDATE CADLIC SET DT_AVISO_INTENCAO_CARONA = NULL, DT_VALIDADE_ATA_CARONA = NULL "
                                     "WHERE NUMLIC = 1011"));
    construtor().MontaJson(QStringLiteral("1011"));
    EXPECT_EQ(mensagensDoLog(),
              (QStringList{QStringLiteral("Não foi informada a data de publicação do aviso de intenção de adesão."),
                           QStringLiteral("Não foi informada a data de validade da ata de registro de preços do órgão "
                                          "gerenciador.")}));
    EXPECT_TRUE(documentosPostados().empty());
    EXPECT_EQ(estadoLicitacao(1011), QStringLiteral("||"));
}

TEST_F(Adesao, OferecidaForaDoModoDesenvolvedor)
{
    // No "design" argument in the tests' command line.
    EXPECT_TRUE(construtor().Disponivel());
}

}  // namespace
