// The transport against the local stand-in of the passport and reception
// services: requests, answers, court errors, TLS refusals and time limits.

#include "ambientecolare.h"

#include "app/apperror.h"
#include "colare/transporte/errostribunal.h"

#include <QElapsedTimer>
#include <QFile>

using namespace quarv;
using namespace quarv::test;

namespace {

// Runs f and returns the text of the AppError it throws, so a test can compare whole messages.
// When nothing is thrown the marker text comes back and the comparison fails with a readable
// value. Other exception types are not caught here and fail the test themselves.
QString mensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e.message();
    }
    return QStringLiteral("<nenhum erro>");
}

// A single entry, which must be selected without asking the user. The adjacent raw strings are
// joined into one JSON text, so splitting the lines adds no characters to the body.
const QByteArray kUmaRepresentacao =
    R"({"nome":"JOSÉ DA SILVA","representacoes":[{"codigo":41,"representacao":"PREFEITURA DE VILA AZUL",)"
    R"("unidadeId":7,"tipo":"GESTOR","poder":"EXECUTIVO","municipioId":5208707,"municipio":"VILA AZUL",)"
    R"("dataInicioRepresentacao":"2021-01-01","dataFimRepresentacao":"2024-12-31","unidade":"FUNDO DE SAUDE"}]})";

// Two entries, which force the choice through the dialog. The first has neither "unidade" nor
// "municipio", so the reader has to accept entries with missing members.
const QByteArray kDuasRepresentacoes =
    R"({"nome":"JOSÉ DA SILVA","representacoes":[{"codigo":41,"representacao":"PREFEITURA"},)"
    R"({"codigo":42,"representacao":"CAMARA","unidade":"CAMARA MUNICIPAL","municipio":"VILA AZUL"}]})";

// Builds a scripted answer with status, reason and body; every other field keeps its default. The
// body is sent as given and need not be JSON: tests also pass plain text and HTML through here.
RespostaRoteiro json(const QByteArray& corpo, int status = 200, const QByteArray& motivo = "OK")
{
    RespostaRoteiro r;
    r.status = status;
    r.motivo = motivo;
    r.corpo = corpo;
    return r;
}

}  // namespace

class Transporte : public ColareTeste {};

TEST_F(Transporte, UmaRepresentacaoESelecionadaComOCertificadoDoCliente)
{
    // The same answer goes to every path, so a wrong address would not fail here. The checks on
    // the recorded request further down cover that.
    servidor().responder = [](const PedidoRecebido&) { return json(kUmaRepresentacao); };
    const TRepresentacoesUsuarioColare* r = dm().GetRepresentacoesUsuario();
    // The assertion stops the test on null, since r is dereferenced in the next line; the same
    // holds for the optional below.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->FNome, QStringLiteral("JOSÉ DA SILVA"));
    ASSERT_TRUE(dm().RepresentacaoSelecionada.has_value());
    const TRepresentacaoColare& s = *dm().RepresentacaoSelecionada;
    EXPECT_EQ(s.FCodigo, 41);
    EXPECT_EQ(s.FUnidadeId, 7);
    EXPECT_EQ(s.FMunicipioId, 5208707);
    EXPECT_EQ(s.FUnidade, QStringLiteral("FUNDO DE SAUDE"));
    EXPECT_EQ(s.FDataFimRepresentacao, QStringLiteral("2024-12-31"));
    EXPECT_EQ(dm().URL, servidor().base() + QStringLiteral("/passaporte/api/auth/representacoes"));

    const auto pedidos = servidor().pedidos();
    // Exactly one request may reach the server, and the check must stop the test before the
    // element at 0 is read.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].metodo, "GET");
    EXPECT_EQ(pedidos[0].caminho, "/passaporte/api/auth/representacoes");
    EXPECT_EQ(pedidos[0].cabecalhos.value("role-type"), "IMPEXP");
    EXPECT_EQ(pedidos[0].cabecalhos.value("accept-language"), "pt-BR");
    EXPECT_TRUE(pedidos[0].cabecalhos.value("user-agent").startsWith("Mozilla/4.0 (compatible; MSIE 7.0;"));
    // The common name comes from the certificate the server saw in the handshake, which proves
    // that the client presented its own certificate and did not merely trust the server's.
    EXPECT_EQ(pedidos[0].clienteCn, pki().nomeCliente);
}

TEST_F(Transporte, VariasRepresentacoesPassamPeloDialogo)
{
    servidor().responder = [](const PedidoRecebido&) { return json(kDuasRepresentacoes); };
    int chamadas = 0;
    // Replaces the selection window with a function that answers at once. It counts its calls
    // through a reference to the local variable, so it must not be called after this test ends.
    colare::janelasColare().selecionarRepresentacao = [&](const TRepresentacoesUsuarioColare& l) {
        ++chamadas;
        EXPECT_EQ(l.FRepresentacoes.size(), 2u);
        // The second entry is chosen on purpose: code 42 can only come from the answer given here,
        // while a transport that simply took the first entry would give 41.
        return std::optional<TRepresentacaoColare>(l.FRepresentacoes[1]);
    };
    ASSERT_NE(dm().GetRepresentacoesUsuario(), nullptr);
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(dm().RepresentacaoSelecionada->FCodigo, 42);

    // An empty optional stands for a cancelled window. It must raise an error and also drop the
    // selection of 42 made just before, so that no later request runs under the old choice.
    colare::janelasColare().selecionarRepresentacao = [](const TRepresentacoesUsuarioColare&) {
        return std::optional<TRepresentacaoColare>();
    };
    EXPECT_EQ(mensagemDe([&] { dm().GetRepresentacoesUsuario(); }), QStringLiteral("Nenhuma representação foi selecionada."));
    EXPECT_FALSE(dm().RepresentacaoSelecionada.has_value());
}

struct CasoSemResultado {
    // Used as the suffix of the generated test name, so it has to be unique within the suite and
    // hold only letters, digits or underscores.
    const char* nome;
    QByteArray corpo;
};
// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const CasoSemResultado& c, std::ostream* os) { *os << c.nome; }

class SemRepresentacao : public ColareTeste, public ::testing::WithParamInterface<CasoSemResultado> {};

TEST_P(SemRepresentacao, NaoDaResultadoNemSelecao)
{
    // The responder is stored and called later by the server, so it takes its own copy of the
    // body.
    const QByteArray corpo = GetParam().corpo;
    servidor().responder = [corpo](const PedidoRecebido&) { return json(corpo); };
    // A reply with nothing to select is a null result and not an exception, unlike a non-empty
    // body that is not JSON, which raises an error.
    EXPECT_EQ(dm().GetRepresentacoesUsuario(), nullptr);
    EXPECT_FALSE(dm().RepresentacaoSelecionada.has_value());
}

// Covers four ways of having no entry: no bytes at all, only white space, an empty list and an
// object without the list member.
INSTANTIATE_TEST_SUITE_P(Respostas, SemRepresentacao,
                         ::testing::Values(CasoSemResultado{"vazia", ""}, CasoSemResultado{"brancos", "  \r\n\t "},
                                           CasoSemResultado{"listaVazia", R"({"nome":"X","representacoes":[]})"},
                                           CasoSemResultado{"semLista", R"({"nome":"X"})"}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Transporte, RepresentacoesRecusadasDizemOStatusEOQueVerificar)
{
    // The body is not JSON here. It must still reach the user unchanged, at the end of the message
    // after "Mensagem Retorno:".
    servidor().responder = [](const PedidoRecebido&) { return json("acesso negado", 401, "Unauthorized"); };
    EXPECT_EQ(mensagemDe([&] { dm().GetRepresentacoesUsuario(); }),
              QStringLiteral("Falha ao verificar representações do usuário.\n\rCódigo: 401\n\rMensagem: HTTP 401 "
                             "Unauthorized. O serviço de passaporte do COLARE recusou o certificado digital. Verifique "
                             "se o certificado configurado é o do responsável cadastrado no TCM e se está dentro da "
                             "validade.\n\rMensagem Retorno: acesso negado"));
    servidor().responder = [](const PedidoRecebido&) { return json("{}", 403, "Forbidden"); };
    EXPECT_TRUE(mensagemDe([&] { dm().GetRepresentacoesUsuario(); })
                    .startsWith(QStringLiteral("Falha ao verificar representações do usuário.\n\rCódigo: 403\n\r")));
    // Status 200 with a body that cannot be parsed takes the other branch of the message: "Erro
    // geral:" and no "Código:", because HTTP itself reported no failure.
    servidor().responder = [](const PedidoRecebido&) { return json("<html>erro</html>"); };
    EXPECT_TRUE(mensagemDe([&] { dm().GetRepresentacoesUsuario(); })
                    .startsWith(QStringLiteral("Falha ao verificar representações do usuário.\n\rErro geral: A resposta "
                                               "do serviço de passaporte do COLARE não é um objeto JSON válido.")));
}

TEST_F(Transporte, TokenPedidoPelaRepresentacao)
{
    // The recorded path includes the query string, so the comparison also checks that the
    // representation's code is sent. Only code 41 gets a token; any other code gets valid JSON
    // without one.
    servidor().responder = [](const PedidoRecebido& p) {
        if (p.caminho == "/passaporte/api/auth/certificado?representacao=41")
            return json(R"({"token":{"valor":"abc.def.ghi","expira":"x"}})");
        return json(R"({"outro":1})");
    };
    EXPECT_TRUE(dm().GetColareToken(41));
    // The token is read from the nested member token.valor. The text "x" in "expira" does not stop
    // it from being accepted.
    EXPECT_EQ(dm().FAccessToken, QStringLiteral("abc.def.ghi"));
    // No token member: false, token cleared, no failure.
    EXPECT_FALSE(dm().GetColareToken(42));
    EXPECT_TRUE(dm().FAccessToken.isEmpty());

    // A refused request throws, while a successful answer without a token returns false as above.
    // Callers have to handle both outcomes.
    servidor().responder = [](const PedidoRecebido&) { return json("", 401, "Unauthorized"); };
    const QString m = mensagemDe([&] { dm().GetColareToken(41); });
    EXPECT_TRUE(m.startsWith(QStringLiteral("Erro ao solicitar o token para o COLARE: \rHTTP 401 Unauthorized. O "
                                            "serviço de passaporte do COLARE recusou o certificado digital.")))
        << m.toStdString();
}

TEST_F(Transporte, TokenRecusadoTrazOMotivoDoTribunal)
{
    // When the refusal's body is JSON with a "message", its text is added to the error as the
    // court's reason. The 401 of the previous test had an empty body and so no reason to add.
    servidor().responder = [](const PedidoRecebido&) {
        return json(R"({"message":"Representação encerrada em 31/12/2020"})", 403, "Forbidden");
    };
    const QString m = mensagemDe([&] { dm().GetColareToken(41); });
    EXPECT_TRUE(m.contains(QStringLiteral("HTTP 403 Forbidden. O serviço de passaporte do COLARE recusou o certificado "
                                          "digital. Motivo informado pelo TCM: Representação encerrada em 31/12/2020.")))
        << m.toStdString();
}

TEST_F(Transporte, SemTokenNadaEEnviadoAoPedirOToken)
{
    // No server listening: the token request fails with what to check.
    const QString m = mensagemDe([&] { dm().GetColareToken(1); });
    EXPECT_TRUE(m.startsWith(QStringLiteral("Erro ao solicitar o token para o COLARE: \rNão foi possível conectar ao "
                                            "servidor \"127.0.0.1\"")))
        << m.toStdString();
}

TEST_F(Transporte, AmbienteDeTesteUsaOsEnderecosDeTeste)
{
    servidor().responder = [](const PedidoRecebido&) { return json(kUmaRepresentacao); };
    // Set before the request, since the address is built from it: the same call now goes to a path
    // that starts with /teste.
    dm().UsarAmbienteTeste = true;
    dm().GetRepresentacoesUsuario();
    EXPECT_EQ(servidor().pedidos().at(0).caminho, "/teste/passaporte/api/auth/representacoes");
}

TEST_F(Transporte, EnderecoVazioParaNomeandoAConfiguracao)
{
    // Works on a copy of the configuration and a module of its own, so the fixture's module keeps
    // its addresses.
    colare::ConfiguracaoColare c = configuracao();
    c.urlPassaporte.clear();
    c.urlRecepcao.clear();
    TDmColare d(m_colareIni, c);
    // The whole message is compared because it tells the user which INI key or environment
    // variable to fill in. The reception address has a key of its own, checked next.
    EXPECT_EQ(mensagemDe([&] { d.GetColareToken(1); }),
              QStringLiteral("Erro ao solicitar o token para o COLARE: \rO endereço do serviço de passaporte do COLARE "
                             "não está configurado. Informe a chave URL_PASSAPORTE da seção [COLARE] do KWEN.INI (ou a "
                             "variável de ambiente QUARV_COLARE_URL_PASSAPORTE)."));
    EXPECT_TRUE(mensagemDe([&] { d.EnviaJson("{}", "LIC", "X", "1", "2024"); })
                    .contains(QStringLiteral("Informe a chave URL_RECEPCAO da seção [COLARE]")));
}

TEST_F(Transporte, SenhaDoPfxPedidaUmaVezPorExecucao)
{
    servidor().responder = [](const PedidoRecebido&) { return json(kUmaRepresentacao); };
    dm().GetRepresentacoesUsuario();
    dm().GetRepresentacoesUsuario();
    // A second module on the same configuration shows that the password is kept outside the object
    // that asked for it: three requests through two modules, one prompt.
    TDmColare outro(m_colareIni, configuracao());
    outro.GetRepresentacoesUsuario();
    EXPECT_EQ(m_senhasPedidas, 1);
}

TEST_F(Transporte, SenhaErradaDoPfxDizOQueVerificarENadaEnvia)
{
    servidor().responder = [](const PedidoRecebido&) { return json(kUmaRepresentacao); };
    // m_senha is the answer the fixture gives when the password is asked for, so it has to be
    // changed before the first request.
    m_senha = "errada";
    const QString m = mensagemDe([&] { dm().GetRepresentacoesUsuario(); });
    EXPECT_EQ(m, QStringLiteral("Falha ao verificar representações do usuário.\n\rErro geral: A senha informada não abre "
                                "o certificado digital \"%1\". Verifique a senha do arquivo PFX e tente novamente.")
                     .arg(pki().clientePfx));
    // The PFX is opened before any request is sent, so a wrong password must leave the server's
    // record empty.
    EXPECT_TRUE(servidor().pedidos().empty());
    // The wrong password is forgotten: the next request asks again.
    m_senha = PkiTeste::senhaPfx;
    EXPECT_NE(dm().GetRepresentacoesUsuario(), nullptr);
    EXPECT_EQ(m_senhasPedidas, 2);
}

// ---- TLS refusals: each a clear message, and the server never gets a request.

struct CasoTls {
    const char* nome;
    int servidor;  // 0 right, 1 other host name, 2 other CA
    // When true, the client presents a certificate issued by an authority other than the one the
    // server accepts, and the refusal then comes from the server's side.
    bool clienteOutraCa;
    // A fragment that must occur somewhere in the message. The full text is not compared, only its
    // fixed start and this part.
    const char* trecho;
};
void PrintTo(const CasoTls& c, std::ostream* os) { *os << c.nome; }

class RecusaTls : public ColareTeste, public ::testing::WithParamInterface<CasoTls> {};

TEST_P(RecusaTls, MensagemClaraENadaEnviado)
{
    const CasoTls& c = GetParam();
    // Picks the certificate for the case: 1 gives the one for another host name, 2 the one from
    // another authority, and any other value the right one. All three are used with the same
    // private key below.
    const QString cert = c.servidor == 1   ? pki().servidorOutroNomeCert
                         : c.servidor == 2 ? pki().servidorOutraCaCert
                                           : pki().servidorCert;
    // The server is created here with the chosen certificate and the test's authority for checking
    // clients. It is in place before the module makes its request.
    m_servidor = std::make_unique<ServidorTls>(cert, pki().servidorChave, pki().ca);
    // The answer would be a valid one, so if a refusal failed to happen the call would succeed and
    // the checks below would show it.
    m_servidor->responder = [](const PedidoRecebido&) { return json(kUmaRepresentacao); };
    // Rewrites the INI with the other client's PFX. This has to happen before the request, which
    // takes the certificate from that configuration.
    if (c.clienteOutraCa) {
        colare::ColareIni ini;
        ini.pfxFile = pki().clienteOutraCaPfx;
        escreverColareIni(ini);
    }
    const QString m = mensagemDe([&] { dm().GetRepresentacoesUsuario(); });
    EXPECT_TRUE(m.startsWith(QStringLiteral("Falha ao verificar representações do usuário.\n\rErro geral: ")))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QString::fromUtf8(c.trecho))) << m.toStdString();
    // An empty record means that no HTTP request was read, so the connection ended before any
    // application data was accepted.
    EXPECT_TRUE(m_servidor->pedidos().empty());
}

// The first two cases are refusals by the client, and their messages say that nothing was sent. In
// the third the server's certificate is right and the server turns the client away, so the wording
// differs.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaTls,
    ::testing::Values(
        CasoTls{"servidorDeOutraAc", 2, false,
                "não é de uma autoridade confiável (unable to get local issuer certificate). A comunicação foi recusada "
                "e nada foi enviado."},
        CasoTls{"nomeDoServidorDiferente", 1, false,
                "O certificado do servidor \"127.0.0.1\" não corresponde ao endereço acessado. A comunicação foi "
                "recusada e nada foi enviado."},
        CasoTls{"clienteRecusadoPeloServidor", 0, true,
                "recusou ou encerrou a conexão segura antes de responder"}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Transporte, ServidorMaisLentoQueOTempoLimite)
{
    servidor().responder = [](const PedidoRecebido&) {
        RespostaRoteiro r = json(kUmaRepresentacao);
        // The answer is held back for 6000 ms, far beyond the 2 seconds of low speed the client
        // tolerates. No body bytes arrive in that time, so the rate stays under 1024 bytes per
        // second.
        r.atrasoMs = 6000;
        return r;
    };
    QElapsedTimer t;
    t.start();
    const QString m = mensagemDe([&] { dm().GetRepresentacoesUsuario(); });
    // The limit of 5000 ms lies between the 2 second timeout and the 6 second answer. Staying
    // below it proves that the client gave up by itself, with 3 seconds to spare for a slow
    // machine.
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_TRUE(m.contains(QStringLiteral("não respondeu: durante 2 segundos passaram menos de 1024 bytes por segundo")))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("TEMPO_VELOCIDADE_MINIMA")));
}

TEST_F(Transporte, ConexaoCortadaNoMeioDaResposta)
{
    servidor().responder = [](const PedidoRecebido&) {
        // left() counts bytes, and the É takes two in UTF-8. Forty bytes end just before the
        // closing quote of "representacoes", so the body breaks off inside a member name.
        RespostaRoteiro r = json(kUmaRepresentacao.left(40));
        r.cortar = true;
        return r;
    };
    const QString m = mensagemDe([&] { dm().GetRepresentacoesUsuario(); });
    EXPECT_TRUE(m.contains(QStringLiteral("foi interrompida antes do fim da resposta"))) << m.toStdString();
    // A partial answer must not leave a selection behind, even though the name had already arrived
    // in full.
    EXPECT_FALSE(dm().RepresentacaoSelecionada.has_value());
}

// ---- JSON post and PDF upload.

class Recepcao : public ColareTeste {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the server and the module used below belong to it.
        ColareTeste::SetUp();
        // The lambda reads resposta at the time of each request, so a test can assign a new answer
        // between two sends without replacing the responder.
        servidor().responder = [this](const PedidoRecebido& p) {
            // Token requests get TOKEN-1, while the module starts with TOKEN-0. The authorization
            // header of a later request thus tells whether a new token was fetched or the old one
            // used.
            if (p.caminho.startsWith("/passaporte/api/auth/certificado"))
                return json(R"({"token":{"valor":"TOKEN-1"}})");
            return resposta;
        };
        // The optional has to hold a value before its code can be set through the arrow on the
        // next line.
        dm().RepresentacaoSelecionada = TRepresentacaoColare{};
        dm().RepresentacaoSelecionada->FCodigo = 41;
        dm().FAccessToken = QStringLiteral("TOKEN-0");
        // As after the run's representation request.
        dm().GetCertificadoCadastrado();
    }
    // Sends a fixed document with a non-ASCII letter, so that the tests can check both the path
    // built from the arguments and the UTF-8 encoding of the body.
    QString enviar() { return dm().EnviaJson(QStringLiteral(R"({"a":"ç"})"), "LIC", "LICITACAOFASE1", "1", "2024"); }
    RespostaRoteiro resposta;
};

TEST_F(Recepcao, Json200E201DaoOIdentificador)
{
    // The identifier comes back as its JSON text: the string "5" keeps its quotes, while the
    // number 77 below has none. Code that stores or compares it has to expect both forms.
    resposta = json(R"({"arquivo":{"id":"5"}})");
    EXPECT_EQ(enviar(), QStringLiteral("\"5\""));
    resposta = json(R"({"arquivo":{"id":77}})", 201, "Created");
    EXPECT_EQ(enviar(), QStringLiteral("77"));
    const auto p = servidor().pedidos().back();
    EXPECT_EQ(p.metodo, "POST");
    EXPECT_EQ(p.caminho, "/recepcao/LIC/LICITACAOFASE1/1/2024");
    // The token goes into the header without a scheme word before it. TOKEN-0 shows that a JSON
    // post uses the token already held and does not ask for another.
    EXPECT_EQ(p.cabecalhos.value("authorization"), "TOKEN-0");
    EXPECT_EQ(p.cabecalhos.value("content-type"), "application/json");
    EXPECT_EQ(p.corpo, QByteArray(R"({"a":"ç"})"));
    EXPECT_TRUE(m_errosMostrados.empty());
    EXPECT_EQ(dm().TotalErros, 0);
}

TEST_F(Recepcao, Sucesso2xxSemIdentificadorEFalhaMostradaERegistrada)
{
    resposta = json(R"({"status":"recebido"})", 202, "Accepted");
    // A 2xx answer without an identifier does not throw. The result is empty, the error window is
    // shown once and one log entry is written under the document's name, so callers must test for
    // an empty result.
    EXPECT_TRUE(enviar().isEmpty());
    ASSERT_EQ(m_errosMostrados.size(), 1u);
    EXPECT_TRUE(m_errosMostrados[0].join('\n').contains(QStringLiteral("não devolveu o seu identificador")));
    EXPECT_EQ(dm().TotalErros, 1);
    EXPECT_EQ(dm().cdsLog.at(0).ARQUIVO, QStringLiteral("LICITACAOFASE1"));
}

struct CasoErroTribunal {
    const char* nome;
    int status;
    QByteArray corpo;
    // The exact lines of the error window, blank ones and separators included.
    QStringList linhas;
};
void PrintTo(const CasoErroTribunal& c, std::ostream* os) { *os << c.nome; }

class ErroTribunal : public Recepcao, public ::testing::WithParamInterface<CasoErroTribunal> {};

TEST_P(ErroTribunal, JanelaDeErrosComAsLinhasExatasESemIdentificador)
{
    // The reason phrase is the same for all cases and appears in none of the expected lines: they
    // depend on status and body alone.
    resposta = json(GetParam().corpo, GetParam().status, "Erro");
    EXPECT_TRUE(enviar().isEmpty());
    ASSERT_EQ(m_errosMostrados.size(), 1u);
    EXPECT_EQ(m_errosMostrados[0], GetParam().linhas);
    // The window must show what LinhasErroTribunal returns, unaltered. Calling it directly tells a
    // formatting error apart from one on the way to the window.
    EXPECT_EQ(colare::LinhasErroTribunal(GetParam().status, GetParam().corpo), GetParam().linhas);
}

const QString kHifens(68, QLatin1Char('-'));

// A 412 list gives five heading lines, then a block per entry that ends with hyphens and a blank
// line. The second entry has no pointer, so its block has three lines and not four: 5 + 4 + 3 + 4
// = 16. For an object with 400 or 412 the "message" is used, or the raw body if there is none.
// With 404 the body stays raw even though it has a message.
INSTANTIATE_TEST_SUITE_P(
    Respostas, ErroTribunal,
    ::testing::Values(
        CasoErroTribunal{"http412ListaDeTres", 412,
                         R"([{"schema":{"pointer":"/licitacao/numero"},"message":"obrigatório"},)"
                         R"({"message":"data inválida"},)"
                         R"({"schema":{"pointer":"/itens/0"},"message":"valor negativo"}])",
                         {kHifens, "", "Erros encontrados: 3", "", kHifens, "Pointer: /licitacao/numero",
                          "Mensagem: obrigatório", kHifens, "", "Mensagem: data inválida", kHifens, "",
                          "Pointer: /itens/0", "Mensagem: valor negativo", kHifens, ""}},
        CasoErroTribunal{"http412ObjetoComMensagem", 412, R"({"message":"Documento já enviado"})",
                         {"Erro na transmissão do arquivo PDF:", "Documento já enviado"}},
        CasoErroTribunal{"http412ObjetoSemMensagem", 412, R"({"erro":"x"})",
                         {"Erro na transmissão do arquivo PDF:", R"({"erro":"x"})"}},
        CasoErroTribunal{"http400Objeto", 400, R"({"message":"Layout desconhecido"})",
                         {"Erro na transmissão do arquivo PDF:", "Layout desconhecido"}},
        CasoErroTribunal{"http412TextoQueNaoEJson", 412, "Erro interno <b>x</b>",
                         {"Erros: ", "Erro interno <b>x</b>"}},
        CasoErroTribunal{"http404", 404, R"({"message":"não encontrado"})", {"Erros: ", R"({"message":"não encontrado"})"}}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Recepcao, Status500FalhaComAMensagemDoEnvio)
{
    // A server failure takes another path than a refusal: it throws, with the body as the last
    // line, and opens no error window.
    resposta = json("pane", 500, "Internal Server Error");
    const QString m = mensagemDe([&] { enviar(); });
    EXPECT_EQ(m, QStringLiteral("Erro geral ao enviar JsonLIC/LICITACAOFASE1.\r\nO seguinte erro ocorreu: \r\nHTTP 500 "
                                "Internal Server Error. O serviço de recepção do COLARE está com problemas. Tente "
                                "novamente mais tarde.\r\npane"));
    EXPECT_TRUE(m_errosMostrados.empty());
}

TEST_F(Recepcao, UploadDoPdfComTokenNovo)
{
    const QString pdf = m_pasta.filePath(QStringLiteral("Edital.PDF"));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 teste");
    // Closing flushes the buffer, so the transport finds the complete file when it opens it by
    // path.
    f.close();
    // Here "arquivo" is itself the identifier and not an object with an "id". The result keeps the
    // JSON quotes in this form too.
    resposta = json(R"({"arquivo":"7"})");
    EXPECT_EQ(dm().TransmitirPDF(pdf), QStringLiteral("\"7\""));
    const auto pedidos = servidor().pedidos();
    // An upload makes two requests in a fixed order, first the token for the selected code 41 and
    // then the file. TOKEN-1 in the second proves that the new token replaced TOKEN-0.
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].caminho, "/passaporte/api/auth/certificado?representacao=41");
    EXPECT_EQ(pedidos[1].caminho, "/recepcao/arquivo/upload");
    EXPECT_EQ(pedidos[1].cabecalhos.value("authorization"), "TOKEN-1");
    EXPECT_TRUE(pedidos[1].cabecalhos.value("content-type").startsWith("multipart/form-data"));
    // Only the file's name is sent, with its case kept and without the local folder.
    EXPECT_TRUE(pedidos[1].corpo.contains("name=\"arquivo\"; filename=\"Edital.PDF\""));
    EXPECT_TRUE(pedidos[1].corpo.contains("%PDF-1.4 teste"));

    // From here the same upload is refused. Unlike a JSON post, it both shows the court's lines
    // and throws, so the caller also gets the file's path and the status.
    resposta = json(R"({"message":"PDF inválido"})", 412, "Precondition Failed");
    const QString m = mensagemDe([&] { dm().TransmitirPDF(pdf); });
    // A refusal of the court is not a wrong address.
    EXPECT_FALSE(m.contains(QStringLiteral("Verifique o endereço"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("recusou o envio"))) << m.toStdString();
    EXPECT_TRUE(m.startsWith(QStringLiteral("Erro geral na transmissão do PDF: \r\n") + pdf +
                             QStringLiteral("\r\nO seguinte erro ocorreu: \r\nHTTP 412")))
        << m.toStdString();
    // A count of one also shows that the successful upload before opened no window.
    ASSERT_EQ(m_errosMostrados.size(), 1u);
    EXPECT_EQ(m_errosMostrados[0].value(1), QStringLiteral("PDF inválido"));

    // A 200 without an identifier throws for an upload, whereas the JSON post returns an empty
    // string in that case.
    resposta = json(R"({"ok":true})");
    EXPECT_TRUE(mensagemDe([&] { dm().TransmitirPDF(pdf); }).contains(QStringLiteral("não devolveu o seu identificador")));
}

TEST_F(Recepcao, LogContaCadaLinha)
{
    // Five identical entries count as five; none are merged. Each message of 300 characters is
    // stored cut to 255.
    for (int i = 0; i < 5; ++i)
        dm().Log("E", QString(300, 'x'), "d", "s", "ARQ");
    EXPECT_EQ(dm().TotalErros, 5);
    EXPECT_EQ(dm().cdsLog.back().MSG_ERRO.size(), 255);
    dm().LimparLog();
    EXPECT_EQ(dm().TotalErros, 0);
    EXPECT_TRUE(dm().cdsLog.empty());
}

// ---- Dispatch to the document builders.

namespace {
// Stands in for a document builder: it sends nothing, keeps the key and filter of each call and
// can log an error for each key.
struct ConstrutorGravador : colare::IConstrutorColare {
    // Has to be set before registrarErro is turned on, since MontaJson then logs through it.
    TDmColare* dm = nullptr;
    QStringList chamadas;
    bool registrarErro = false;
    void MontaJson(const QString& chave, const QString& filtro) override
    {
        // Joins key and filter with a bar, so one string comparison checks both the order of the
        // calls and the pairing.
        chamadas << chave + QLatin1Char('|') + filtro;
        if (registrarErro)
            dm->Log("E", "falta a data", chave, "Informe a data", "CONTRATO_ADT");
    }
};
}  // namespace

TEST_F(Transporte, TransmitirChamaOConstrutorDoLayoutNaOrdemComOsFiltros)
{
    // The test keeps its own shared pointer, so it can read the calls and change the flags after
    // the builder is registered.
    auto c = std::make_shared<ConstrutorGravador>();
    c->dm = &dm();
    dm().RegistrarConstrutor(QStringLiteral("CONTRATO_ADT"), c);
    // Filters are matched to keys by position: the first goes with 000010/24 and the second with
    // 000011/24. The list is emptied by the run, so it must be filled again before each one.
    dm().FiltrosAditivosContratos = {"12/2024;1;2024-02-01;", "13/2024;2;2024-03-01;"};
    dm().Transmitir("CONTRATO_ADT", "1", "2024", {"000010/24", "000011/24"}, "", "LIC");
    EXPECT_EQ(c->chamadas, (QStringList{"000010/24|12/2024;1;2024-02-01;", "000011/24|13/2024;2;2024-03-01;"}));
    EXPECT_TRUE(dm().FiltrosAditivosContratos.isEmpty());

    // A layout without a builder sends nothing and does not fail.
    dm().Transmitir("REG_LICITACAO", "1", "2024", {"1"}, "", "LIC");

    c->chamadas.clear();
    c->registrarErro = true;
    bool paginaLog = false;
    dm().aoRegistrarErros = [&] { paginaLog = true; };
    // Errors do not stop the loop. All five keys are built and logged first and only then does the
    // call throw, so the user sees every problem in one run. The filter list is empty by now, and
    // that is accepted.
    EXPECT_EQ(mensagemDe([&] { dm().Transmitir("CONTRATO_ADT", "1", "2024", {"a", "b", "c", "d", "e"}, "", "LIC"); }),
              QStringLiteral("Ocorreram erros na geração das informações necessárias para o envio. Portanto, as mesmas "
                             "não foram transmitidas. Verifique."));
    EXPECT_EQ(c->chamadas.size(), 5);  // every key was built
    EXPECT_EQ(dm().TotalErros, 5);
    EXPECT_TRUE(paginaLog);
}
