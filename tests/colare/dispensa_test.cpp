// The dispensation builder against the stand-in server and a demo database.

#include "ambienteconstrutores.h"
#include "colare/construtores/dmcolaredispensa.h"

#include <QDir>
#include <QFile>

using namespace quarv;
using namespace quarv::colare;
using namespace quarv::test;

namespace {

class Dispensa : public TesteConstrutor<TdmColare_Dispensa> {};

TEST_F(Dispensa, ListaAsContratacoesDiretasLiberadasOuPorChamadaPublica)
{
    EXPECT_EQ(ofertados(), (QStringList{"1004", "1007", "1008"}));
}

TEST_F(Dispensa, EnviaGravaEstadoDIENaoOfereceDeNovo)
{
    transporte().SalvarJson = true;
    const QString texto = construtor().MontaJson(QStringLiteral("1004"));
    const auto docs = documentosPostados();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].caminho, "/recepcao/LIC/DISPENSA_INEXIG/2/2019");
    EXPECT_EQ(QString::fromUtf8(docs[0].corpo), esperado(QStringLiteral("construtor_dispensa_1004.json"), docs[0].corpo));
    EXPECT_EQ(texto, QString::fromUtf8(docs[0].corpo));
    EXPECT_EQ(estadoLicitacao(1004), QStringLiteral("77|DI|2019-07-15"));
    EXPECT_FALSE(ofertados().contains(QStringLiteral("1004")));
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("Transmissão concluída com sucesso!")));
    // No developer copy for this kind.
    EXPECT_FALSE(QDir(pastaCopias()).exists() && !QDir(pastaCopias()).isEmpty());
}

TEST_F(Dispensa, InexigibilidadePorChamadaPublicaNaoTemFornecedoresEGuardaOPdf)
{
    const auto d = construtor().MontarDocumento(QStringLiteral("1008"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->codTipoProcesso, 1);
    EXPECT_TRUE(d->fornecedorContratado.empty());
    EXPECT_FALSE(d->idDocumentoPDF.isEmpty());
    EXPECT_TRUE(textoEnvio(*d).contains(QStringLiteral("\"idDocumentoPDF\":\"") + d->idDocumentoPDF));
}

TEST_F(Dispensa, UnidadeSemCodigoDoTceERegistradaEONaoEnviaMostraOLog)
{
    bool logMostrado = false;
    transporte().aoRegistrarErros = [&] { logMostrado = true; };
    const auto d = construtor().MontarDocumento(QStringLiteral("1007"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->item[0]->codUnidadeMedida, -1);
    EXPECT_EQ(mensagensDoLog(), QStringList{QStringLiteral("Código de Medida do TCM é inválido ou não foi informado.")});

    EXPECT_EQ(construtor().MontaJson(QStringLiteral("1007")), QString());
    EXPECT_TRUE(documentosPostados().empty());
    EXPECT_TRUE(logMostrado);
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("Envio falhou. Verifique a aba \"Log de erros\" para mais detalhes.")));
    EXPECT_EQ(estadoLicitacao(1007), QStringLiteral("||"));
}

TEST_F(Dispensa, DispensaPorChamadaPublicaETipo3QualquerQueSejaOInciso)
{
    conexao().execute(QStringLiteral("UPDATE CADLIC SET CHAMADAPUB = 'S' WHERE NUMLIC = 1004"));
    const auto d = construtor().MontarDocumento(QStringLiteral("1004"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->codTipoProcesso, 3);
    EXPECT_TRUE(d->fornecedorContratado.empty());
}

TEST_F(Dispensa, SemRecursoOuDotacaoHaUmRecursoDeOrigemZeroSemDotacoes)
{
    conexao().execute(QStringLiteral("DELETE FROM RECURSOLIC WHERE NUMLIC = 1004"));
    const auto d = construtor().MontarDocumento(QStringLiteral("1004"));
    ASSERT_TRUE(d);
    ASSERT_EQ(d->recursoOrcamentario.size(), 1u);
    EXPECT_EQ(d->recursoOrcamentario[0]->codOrigemRecurso, 0);
    EXPECT_TRUE(d->recursoOrcamentario[0]->dotacao.empty());
}

TEST_F(Dispensa, GravacaoQueFalhaDizOIdentificadorEDesfazTudo)
{
    conexao().execute(QStringLiteral("ALTER TABLE CADLIC ADD CONSTRAINT CK_TESTE_ENVIO CHECK (ENVIOTCE IS NULL OR "
                                     "ENVIOTCE <> 'DI')"));
    QString mensagem;
    try {
        construtor().MontaJson(QStringLiteral("1004"));
    } catch (const AppError& e) {
        mensagem = e.message();
    }
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Erro ao salvar o ID gerado pelo COLARE na licitação 004/2019. ")))
        << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("identificador 77")));
    EXPECT_EQ(estadoLicitacao(1004), QStringLiteral("||"));
}

}  // namespace
