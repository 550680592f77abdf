// Sends that never lose or repeat a document the court accepted: the program
// stopped at each step of a send (as a crash would), a row held by another
// connection, a commit that fails after the court's answer, answers without a
// usable identifier, and a PDF on a slow link.

#include "ambienteconstrutores.h"
#include "colare/construtores/construtorescolare.h"
#include "colare/construtores/dmcolarelicitacao1.h"
#include "colare/construtores/registroenvios.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QThread>

using namespace quarv;
using namespace quarv::colare;
using namespace quarv::test;

namespace {

// Thrown by the step hook: no handler of the sending code catches it, so the
// send stops there as if the program had been killed (its transaction is
// rolled back, as the engine does for a dead connection).
struct Queda {};

class EnvioSeguro : public TesteConstrutor<TDmColare_Licitacao1> {
protected:
    // The step hook stops the document's send (not its PDFs') at `passo`.
    void quedaEm(const QString& passo)
    {
        transporte().aoPassoEnvio = [this, passo](const QString& p) {
            if (p == passo && (p == QLatin1String("aguardando") || !documentosPostados().empty()))
                throw Queda{};
        };
    }
    bool enviarAteCair(const QString& numlic)
    {
        try {
            construtor().MontaJson(numlic);
        } catch (const Queda&) {
            return true;
        }
        return false;
    }
    // The module's next start: a transport of its own on the same settings
    // (and so the same data folder) and the builders' start-up step.
    QStringList reabrir()
    {
        m_construtor.reset();
        TDmColare novo(m_colareIni, configuracao(), 2024);
        const QStringList r = AplicarEnviosInterrompidos(novo, conexao());
        m_logReabertura.clear();
        for (const auto& l : novo.cdsLog)
            m_logReabertura << l.MSG_ERRO;
        return r;
    }
    RegistroEnvios registro() const { return RegistroEnvios(configuracao().pastaDados); }
    QString banco() { return identidadeBanco(conexao()); }
    static QString hojeIso() { return QDate::currentDate().toString(Qt::ISODate); }

    void TearDown() override
    {
        if (m_dm)
            m_dm->aoPassoEnvio = nullptr;
        TesteConstrutor::TearDown();
    }

    QStringList m_logReabertura;
};

TEST_F(EnvioSeguro, QuedaDepoisDaRespostaGravaOIdentificadorNaProximaAberturaSemReenviar)
{
    quedaEm(QStringLiteral("respondido"));
    ASSERT_TRUE(enviarAteCair(QStringLiteral("1002")));
    ASSERT_EQ(documentosPostados().size(), 1u);
    const std::size_t uploadsAntes = uploads().size();
    // The court holds document 77; the database nothing yet.
    EXPECT_EQ(estadoLicitacao(1002), QStringLiteral("||"));
    transporte().aoPassoEnvio = nullptr;

    const QStringList mensagens = reabrir();
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join('\n').toStdString();
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("Identificador 77")));
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("Licitação 002/2019")));
    EXPECT_EQ(estadoLicitacao(1002), QStringLiteral("77|L1|") + hojeIso());
    EXPECT_FALSE(ofertados().contains(QStringLiteral("1002")));

    // A run over the same key sends nothing; a further start has nothing to do.
    construtor().MontaJson(QStringLiteral("1002"));
    EXPECT_EQ(documentosPostados().size(), 1u);
    EXPECT_EQ(uploads().size(), uploadsAntes);
    EXPECT_TRUE(reabrir().isEmpty());
    EXPECT_TRUE(m_logReabertura.isEmpty());
}

TEST_F(EnvioSeguro, QuedaDepoisDaRespostaDeUmPdfNaoOEnviaDeNovo)
{
    // The process's PDFs still to upload, counted from their rows.
    const int pdfs = int(std::get<std::int64_t>(
        valor(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTOS_RTF D JOIN MODELO_RTF M ON M.CODIGO = D.TIPO "
                             "WHERE D.NUMLIC = 1002 AND M.CODIGO_TCE IN (7, 15) AND UPPER(D.TPARQDIGITAL) = 'PDF' "
                             "AND COALESCE(TRIM(D.NOME_ARQDIGITAL_TCE), '') = ''"))));
    ASSERT_GE(pdfs, 1);
    // The program dies right after the court answered the first upload.
    transporte().aoPassoEnvio = [this](const QString& p) {
        if (p == QLatin1String("respondido") && uploads().size() == 1)
            throw Queda{};
    };
    ASSERT_TRUE(enviarAteCair(QStringLiteral("1002")));
    EXPECT_TRUE(documentosPostados().empty());
    transporte().aoPassoEnvio = nullptr;

    const QStringList mensagens = reabrir();
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join('\n').toStdString();
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Identificador 500 do COLARE gravado em PDF")))
        << mensagens[0].toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTOS_RTF WHERE NUMLIC = 1002 AND "
                                   "TRIM(NOME_ARQDIGITAL_TCE) = '500'")),
              db::Value(std::int64_t(1)));

    // The run again: every PDF went once, the document once.
    construtor().MontaJson(QStringLiteral("1002"));
    EXPECT_EQ(int(uploads().size()), pdfs);
    EXPECT_EQ(documentosPostados().size(), 1u);
    EXPECT_EQ(estadoLicitacao(1002).left(3), QStringLiteral("77|"));
}

TEST_F(EnvioSeguro, QuedaDepoisDoEnvioESemRespostaFicaComRespostaDesconhecida)
{
    // The court takes a second to answer the first post: the program dies
    // while it waits.
    respostaDocumento = [this](const PedidoRecebido&) {
        RespostaRoteiro r{200, "OK", R"({"arquivo":{"id":")" + QByteArray::number(m_proximoDocumento++) + R"("}})"};
        if (r.corpo.contains("\"77\""))
            r.atrasoMs = 1000;
        return r;
    };
    quedaEm(QStringLiteral("aguardando"));
    ASSERT_TRUE(enviarAteCair(QStringLiteral("1002")));
    // The court received the post (its answer went to a program no longer there).
    QElapsedTimer t;
    t.start();
    while (documentosPostados().empty() && t.elapsed() < 3000)
        QThread::msleep(20);
    ASSERT_EQ(documentosPostados().size(), 1u);
    EXPECT_EQ(estadoLicitacao(1002), QStringLiteral("||"));
    transporte().aoPassoEnvio = nullptr;

    EXPECT_TRUE(reabrir().isEmpty());
    ASSERT_EQ(m_logReabertura.size(), 1) << m_logReabertura.join('\n').toStdString();
    EXPECT_TRUE(m_logReabertura[0].startsWith(QStringLiteral("Licitação 002/2019: enviado, resposta desconhecida (") +
                                              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))))
        << m_logReabertura[0].toStdString();
    EXPECT_TRUE(registro().respostaDesconhecida(banco(), gravacaoProcesso(1002, QString(), QString())));

    // Not sent again: the run says why and what to do.
    m_gravador.mensagens.clear();
    construtor().MontaJson(QStringLiteral("1002"));
    EXPECT_EQ(documentosPostados().size(), 1u);
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("Licitação 002/2019: enviado, resposta desconhecida.")));
    EXPECT_TRUE(mensagensDoLog().join('\n').contains(QStringLiteral("enviado, resposta desconhecida")));
    EXPECT_EQ(m_dm->cdsLog.back().SOLUCAO,
              QStringLiteral("Confira no portal do COLARE se o documento foi recebido antes de enviá-lo novamente."));

    // The user checked the portal: the document is not there, it goes again.
    registro().descartar(banco(), gravacaoProcesso(1002, QString(), QString()));
    transporte().LimparLog();
    construtor().MontaJson(QStringLiteral("1002"));
    EXPECT_EQ(documentosPostados().size(), 2u);
    EXPECT_EQ(estadoLicitacao(1002), QStringLiteral("78|L1|2019-07-15"));
}

TEST_F(EnvioSeguro, RegistroEmEdicaoEmOutraConexaoNadaChegaAoServidor)
{
    db::Connection outra(m_demo->parametros());
    db::Transaction edicao(outra);
    ASSERT_EQ(edicao.execute(QStringLiteral("UPDATE CADLIC SET DISCR = DISCR WHERE NUMLIC = 1002")), 1);

    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(construtor().MontaJson(QStringLiteral("1002")).isEmpty());
    EXPECT_LT(t.elapsed(), 5000);  // the lock is waited for a second, not for ever
    EXPECT_TRUE(servidor().pedidos().empty());
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("O registro de Licitação 002/2019 está sendo editado em outra estação")))
        << (m_gravador.mensagens.empty() ? std::string() : m_gravador.mensagens.back().second.toStdString());
    EXPECT_EQ(estadoLicitacao(1002), QStringLiteral("||"));

    // Once the other station is done, the send goes through.
    edicao.rollback();
    transporte().LimparLog();
    construtor().MontaJson(QStringLiteral("1002"));
    EXPECT_EQ(documentosPostados().size(), 1u);
    EXPECT_EQ(estadoLicitacao(1002), QStringLiteral("77|L1|2019-07-15"));
}

TEST_F(EnvioSeguro, CommitQueFalhaDepoisDoAceiteGravaNaProximaAberturaENaoOfereceDeNovo)
{
    transporte().aoPassoEnvio = [this](const QString& p) {
        if (p == QLatin1String("gravando") && !documentosPostados().empty())
            throw AppError(QStringLiteral("falha simulada na gravação"));
    };
    QString mensagem;
    try {
        construtor().MontaJson(QStringLiteral("1002"));
    } catch (const AppError& e) {
        mensagem = e.message();
    }
    transporte().aoPassoEnvio = nullptr;
    EXPECT_TRUE(mensagem.contains(QStringLiteral("identificador 77"))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("será gravado na próxima abertura do módulo"))) << mensagem.toStdString();
    EXPECT_EQ(estadoLicitacao(1002), QStringLiteral("||"));
    // The log says where the identifier is kept.
    ASSERT_FALSE(m_dm->cdsLog.empty());
    EXPECT_TRUE(m_dm->cdsLog.back().MSG_ERRO.contains(QStringLiteral("77")));
    EXPECT_TRUE(m_dm->cdsLog.back().SOLUCAO.contains(QStringLiteral("não envie o documento novamente")));
    ASSERT_TRUE(QFile::exists(registro().arquivoPendentes()));
    const auto pendentes = registro().pendentes(banco());
    ASSERT_EQ(pendentes.size(), 1u);
    EXPECT_EQ(pendentes[0].id, QStringLiteral("77"));
    EXPECT_EQ(pendentes[0].tipo, QStringLiteral("LICITACAOFASE1"));

    // Before the next start the document is not sent again.
    transporte().LimparLog();
    construtor().MontaJson(QStringLiteral("1002"));
    EXPECT_EQ(documentosPostados().size(), 1u);
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("já foi recebido pelo COLARE com o identificador 77")));

    const QStringList mensagens = reabrir();
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("Identificador 77 do COLARE gravado em Licitação 002/2019")));
    EXPECT_EQ(estadoLicitacao(1002).left(6), QStringLiteral("77|L1|"));
    EXPECT_FALSE(QFile::exists(registro().arquivoPendentes()));
    EXPECT_FALSE(ofertados().contains(QStringLiteral("1002")));
}

// ---- Answers of success without a usable identifier.

struct CasoIdentificador {
    const char* nome;
    QByteArray resposta;
};
void PrintTo(const CasoIdentificador& c, std::ostream* os) { *os << c.nome; }

class IdentificadorRecusado : public EnvioSeguro, public ::testing::WithParamInterface<CasoIdentificador> {};

TEST_P(IdentificadorRecusado, NadaGravadoFalhaMostradaComORespostaERespostaDesconhecida)
{
    respostaDocumento = [](const PedidoRecebido&) { return RespostaRoteiro{200, "OK", GetParam().resposta}; };
    construtor().MontaJson(QStringLiteral("1002"));
    EXPECT_EQ(documentosPostados().size(), 1u);
    EXPECT_EQ(estadoLicitacao(1002), QStringLiteral("||"));
    EXPECT_FALSE(m_gravador.contem(QStringLiteral("Transmissão concluída com sucesso!")));
    ASSERT_EQ(m_errosMostrados.size(), 1u);
    const QString mostrado = m_errosMostrados[0].join('\n');
    EXPECT_TRUE(mostrado.contains(QStringLiteral("não devolveu o seu identificador"))) << mostrado.toStdString();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Confira no portal do COLARE se o documento foi recebido antes de "
                                                 "enviá-lo novamente.")));
    EXPECT_TRUE(mostrado.contains(QString::fromUtf8(GetParam().resposta)));
    ASSERT_FALSE(m_dm->cdsLog.empty());
    EXPECT_EQ(m_dm->cdsLog.back().DETALHE_ERRO, QString::fromUtf8(GetParam().resposta));
    // The court may hold it: shown as sent with an unknown answer.
    EXPECT_TRUE(registro().respostaDesconhecida(banco(), gravacaoProcesso(1002, QString(), QString())));
}

INSTANTIATE_TEST_SUITE_P(
    Respostas, IdentificadorRecusado,
    ::testing::Values(CasoIdentificador{"vazio", R"({"arquivo":{"id":""}})"},
                      CasoIdentificador{"objeto", R"({"arquivo":{"id":{"x":1}}})"},
                      CasoIdentificador{"vinteDigitos", R"({"arquivo":{"id":12345678901234567890}})"},
                      CasoIdentificador{"fracionario", R"({"arquivo":{"id":77.5}})"},
                      CasoIdentificador{"texto", R"({"arquivo":{"id":"A77"}})"}),
    [](const auto& i) { return std::string(i.param.nome); });

struct CasoValidacao {
    const char* nome;
    QJsonValue valor;
    int tamanho;
    const char* esperado;  // empty: refused
};
void PrintTo(const CasoValidacao& c, std::ostream* os) { *os << c.nome; }

class ValidacaoIdentificador : public ::testing::TestWithParam<CasoValidacao> {};

// A number as the JSON parser reads it from the court's answer.
QJsonValue lidoDoTexto(const char* numero)
{
    return QJsonDocument::fromJson(QByteArray("[") + numero + "]").array().at(0);
}

TEST_P(ValidacaoIdentificador, SoDigitosQueCabemNaColuna)
{
    QString motivo;
    EXPECT_EQ(identificadorValido(GetParam().valor, GetParam().tamanho, &motivo), QString::fromUtf8(GetParam().esperado));
    EXPECT_EQ(motivo.isEmpty(), *GetParam().esperado != '\0') << motivo.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ValidacaoIdentificador,
    ::testing::Values(CasoValidacao{"textoDeDigitos", QJsonValue(QStringLiteral("0077")), 40, "0077"},
                      CasoValidacao{"numeroInteiro", QJsonValue(77.0), 40, "77"},
                      CasoValidacao{"maiorNumeroExato", QJsonValue(9007199254740992.0), 40, "9007199254740992"},
                      CasoValidacao{"numeroAlemDoExato", QJsonValue(9007199254740994.0), 40, ""},
                      // The court's text holds 2^53 + 1, which a double cannot tell from 2^53.
                      CasoValidacao{"numeroLidoComoOutro", lidoDoTexto("9007199254740993"), 40, ""},
                      CasoValidacao{"maiorNumeroExatoLido", lidoDoTexto("9007199254740992"), 40, "9007199254740992"},
                      CasoValidacao{"negativo", QJsonValue(-5.0), 40, ""},
                      CasoValidacao{"vazio", QJsonValue(QString()), 40, ""},
                      CasoValidacao{"nulo", QJsonValue(QJsonValue::Null), 40, ""},
                      CasoValidacao{"comEspaco", QJsonValue(QStringLiteral("77 ")), 40, ""},
                      CasoValidacao{"naoCabeNaColuna", QJsonValue(QStringLiteral("12345")), 4, ""},
                      CasoValidacao{"cabeJusto", QJsonValue(QStringLiteral("1234")), 4, "1234"}),
    [](const auto& i) { return std::string(i.param.nome); });

// ---- A PDF on a slow link.

class PdfLento : public ColareTeste {
protected:
    // A transport whose low-speed limit is scaled down: given up only when
    // fewer than 20 000 bytes per second flow for one second.
    std::unique_ptr<TDmColare> transporteLento()
    {
        colare::ConfiguracaoColare c = configuracao();
        c.velocidadeMinima = 20000;
        c.tempoVelocidadeMinima = 1;
        auto t = std::make_unique<TDmColare>(m_colareIni, c, 2024);
        TRepresentacaoColare r;
        r.FCodigo = 41;
        t->RepresentacaoSelecionada = r;
        return t;
    }
    QString pdf(int bytes)
    {
        const QString caminho = m_pasta.filePath(QStringLiteral("Grande.PDF"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n" + QByteArray(bytes, 'x'));
        return caminho;
    }
    void SetUp() override
    {
        ColareTeste::SetUp();
        servidor().responder = [](const PedidoRecebido& p) {
            if (p.caminho.startsWith("/passaporte/api/auth/certificado"))
                return RespostaRoteiro{200, "OK", R"({"token":{"valor":"T"}})"};
            return RespostaRoteiro{200, "OK", R"({"arquivo":"901"})"};
        };
    }
};

TEST_F(PdfLento, MaisLongoQueOAntigoTempoTotalMasAcimaDoLimiteEAceito)
{
    // 240 KB read at 80 KB/s: three seconds, more than the two of the old
    // whole-request limit, and well above 20 KB/s.
    servidor().limitarLeitura(80000);
    auto t = transporteLento();
    std::vector<std::pair<qint64, qint64>> progresso;
    t->aoEnviarDados = [&](const QString&, qint64 n, qint64 total) { progresso.emplace_back(n, total); };
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(t->TransmitirPDF(pdf(240000)), QStringLiteral("\"901\""));
    EXPECT_GT(relogio.elapsed(), 2000);
    EXPECT_EQ(t->UltimoEnvio, EstadoEnvioColare::Aceito);
    ASSERT_FALSE(servidor().pedidos().empty());
    EXPECT_TRUE(servidor().pedidos().back().corpo.contains("%PDF-1.4"));
    // The wait window's progress went up to the whole body, a step at a time.
    ASSERT_GT(progresso.size(), 3u);
    EXPECT_EQ(progresso.back().first, progresso.back().second);
    EXPECT_LT(progresso.front().first, progresso.back().second / 2);
}

TEST_F(PdfLento, AbaixoDoLimiteEInterrompidoComAMensagemDosLimites)
{
    servidor().limitarLeitura(4000);
    auto t = transporteLento();
    QElapsedTimer relogio;
    relogio.start();
    QString mensagem;
    try {
        t->TransmitirPDF(pdf(240000));
    } catch (const AppError& e) {
        mensagem = e.message();
    }
    EXPECT_LT(relogio.elapsed(), 6000);
    EXPECT_TRUE(mensagem.contains(QStringLiteral("durante 1 segundos passaram menos de 20000 bytes por segundo")))
        << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("VELOCIDADE_MINIMA")));
}

}  // namespace
