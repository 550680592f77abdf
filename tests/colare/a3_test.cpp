// A3 certificates on a SoftHSM2 token made by the test: the certificate and
// key on the token, the PIN asked once, the key used on the token.

#include "ambientecolare.h"

#include "app/apperror.h"
#include "colare/transporte/tokenpkcs11.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <openssl/pem.h>
#include <openssl/x509.h>

using namespace quarv;
using namespace quarv::test;

namespace {

const QString kModulo = QStringLiteral("/usr/lib/softhsm/libsofthsm2.so");

// Gives true only for a program that started, ended within 30 seconds, did not crash and returned
// 0. The exit status is tested before the code because the code of a crashed process means
// nothing.
bool rodar(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The certificate of a PEM file written as DER, as pkcs11-tool takes it.
bool paraDer(const QString& pem, const QString& der)
{
    QFile f(pem);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray t = f.readAll();
    // The BIO reads straight from the memory of `t` without copying it, so `t` has to stay alive
    // and unchanged until BIO_free.
    BIO* b = BIO_new_mem_buf(t.constData(), int(t.size()));
    X509* c = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    if (!c)
        return false;
    // Starting from null makes i2d_X509 allocate the buffer itself, which is why it is released
    // with OPENSSL_free; that call also accepts the null left by a failed encoding.
    unsigned char* d = nullptr;
    const int n = i2d_X509(c, &d);
    X509_free(c);
    QFile o(der);
    // The length is tested first, so a failed encoding does not even create the output file. A
    // short write counts as failure too.
    const bool ok = n > 0 && o.open(QIODevice::WriteOnly) && o.write(reinterpret_cast<char*>(d), n) == n;
    OPENSSL_free(d);
    return ok;
}

// Runs `f` and returns the text of the AppError it throws. A call that throws nothing gives a
// marker text, so a comparison with an expected message fails visibly. Other exceptions are not
// caught here and reach the test framework.
QString mensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e.message();
    }
    return QStringLiteral("<nenhum erro>");
}

}  // namespace

class TokenA3 : public ColareTeste {
protected:
    void SetUp() override
    {
        // A skip or a failed ASSERT further down keeps the test body from running, but TearDown
        // still runs, so it has to cope with a half-finished setup.
        ColareTeste::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("softhsm2-util")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pkcs11-tool")).isEmpty() || !QFile::exists(kModulo))
            GTEST_SKIP() << "SoftHSM2 ou pkcs11-tool ausente";
        const QString tokens = m_pasta.filePath(QStringLiteral("tokens"));
        QDir().mkpath(tokens);
        const QString conf = m_pasta.filePath(QStringLiteral("softhsm2.conf"));
        QFile f(conf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("directories.tokendir = " + tokens + "\nobjectstore.backend = file\nlog.level = ERROR\n").toUtf8());
        f.close();
        // Has to be set before softhsm2-util starts, since the child process inherits it, and
        // before this process loads the module, which finds the same token folder through it.
        qputenv("SOFTHSM2_CONF", conf.toUtf8());
        // The label and PIN given here must agree with `tokenPkcs11` and `m_senha` below, or the
        // program looks for another token or is refused.
        ASSERT_TRUE(rodar(QStringLiteral("softhsm2-util"), {"--init-token", "--free", "--label", "QUARV", "--pin", "1234",
                                                            "--so-pin", "87654321"}));
        colare::ColareIni ini;
        ini.tipo = QStringLiteral("A3");
        ini.moduloPkcs11 = kModulo;
        ini.tokenPkcs11 = QStringLiteral("QUARV");
        escreverColareIni(ini);
        m_senha = "1234";
    }
    void TearDown() override
    {
        ColareTeste::TearDown();
        // The variable belongs to the whole process; left set, it would point later tests at this
        // test's folder.
        qunsetenv("SOFTHSM2_CONF");
    }
    // The client's key and a certificate under the id; `outraCa` takes the
    // certificate of the other CA.
    void gravarNoToken(const char* id, bool outraCa)
    {
        const QString der = m_pasta.filePath(QStringLiteral("cert%1.der").arg(QLatin1String(id)));
        const QString pem = outraCa ? pki().clienteOutraCaCert : pki().clienteCert;
        ASSERT_TRUE(paraDer(pem, der));
        // Key and certificate go in with separate tools but under the same id, which is what pairs
        // them on a token. The id is written in hexadecimal, so "02" is the single byte 0x02.
        ASSERT_TRUE(rodar(QStringLiteral("softhsm2-util"), {"--import", pki().clienteChave, "--token", "QUARV", "--label",
                                                            QStringLiteral("chave%1").arg(QLatin1String(id)), "--id",
                                                            QLatin1String(id), "--pin", "1234"}));
        ASSERT_TRUE(rodar(QStringLiteral("pkcs11-tool"), {"--module", kModulo, "--token-label", "QUARV", "--login",
                                                          "--pin", "1234", "--write-object", der, "--type", "cert",
                                                          "--id", QLatin1String(id), "--label",
                                                          QStringLiteral("cert%1").arg(QLatin1String(id))}));
    }
    void responderRepresentacao()
    {
        servidor().responder = [](const PedidoRecebido&) {
            return RespostaRoteiro{200, "OK", R"({"nome":"X","representacoes":[{"codigo":9}]})"};
        };
    }
};

TEST_F(TokenA3, UmCertificadoNoTokenAssinaAConexao)
{
    gravarNoToken("01", false);
    responderRepresentacao();
    ASSERT_NE(dm().GetRepresentacoesUsuario(), nullptr);
    // The name the server reads from the client certificate shows that the connection was made
    // with the certificate and key on the token.
    EXPECT_EQ(servidor().pedidos().at(0).clienteCn, pki().nomeCliente);
    EXPECT_EQ(m_senhasPedidas, 1);
}

TEST_F(TokenA3, VariosCertificadosOUsuarioEscolhe)
{
    gravarNoToken("01", true);
    gravarNoToken("02", false);
    responderRepresentacao();
    std::vector<colare::CertificadoToken> vistos;
    // Stands in for the selection window: it keeps the list for the checks below and answers with
    // a position in it. It holds `vistos` by reference, so it must not be called after this test.
    colare::janelasColare().selecionarCertificadoToken = [&](const std::vector<colare::CertificadoToken>& l) {
        vistos = l;
        // The choice goes by id and not by position, because a token promises no order for its
        // objects.
        for (size_t i = 0; i < l.size(); ++i)
            if (l[i].id == QByteArray::fromHex("02"))
                return std::optional<int>(int(i));
        return std::optional<int>();
    };
    ASSERT_NE(dm().GetRepresentacoesUsuario(), nullptr);
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[0].titular, pki().nomeCliente);
    EXPECT_EQ(vistos[0].token, QStringLiteral("QUARV"));
    EXPECT_EQ(servidor().pedidos().size(), 1u);

    // An empty answer means the user chose nothing, which has to end in an error and not in a
    // default certificate.
    colare::janelasColare().selecionarCertificadoToken = [](const auto&) { return std::optional<int>(); };
    EXPECT_EQ(mensagemDe([&] { dm().GetRepresentacoesUsuario(); }),
              QStringLiteral("Falha ao verificar representações do usuário.\n\rErro geral: Nenhum certificado do token "
                             "foi selecionado."));
}

TEST_F(TokenA3, PinErradoTokenAusenteEModuloAusente)
{
    gravarNoToken("01", false);
    responderRepresentacao();
    m_senha = "0000";
    EXPECT_EQ(mensagemDe([&] { dm().GetRepresentacoesUsuario(); }),
              QStringLiteral("Falha ao verificar representações do usuário.\n\rErro geral: O PIN informado não foi "
                             "aceito pelo token \"QUARV\". Verifique o PIN (tentativas erradas em excesso bloqueiam o "
                             "token)."));
    // A refused PIN stops the operation before the server receives a request.
    EXPECT_TRUE(servidor().pedidos().empty());

    // Reading the file back and changing one key leaves the other settings as SetUp wrote them.
    // The wrong PIN is still in place, so the message about the token shows that the token is
    // looked for before the PIN is tried.
    colare::ColareIni ini = colare::ColareIni::ler(m_colareIni);
    ini.tokenPkcs11 = QStringLiteral("OUTRO");
    escreverColareIni(ini);
    EXPECT_TRUE(mensagemDe([&] { dm().GetRepresentacoesUsuario(); })
                    .endsWith(QStringLiteral("O token \"OUTRO\" não foi encontrado. Verifique se o token está conectado "
                                             "e a chave TOKEN da seção [PKCS11] do COLARE.ini.")));
    // The token name is still the unknown one, yet the module is what gets reported: the module is
    // checked before the token.
    ini.moduloPkcs11 = m_pasta.filePath(QStringLiteral("nao-existe.so"));
    escreverColareIni(ini);
    EXPECT_TRUE(mensagemDe([&] { dm().GetRepresentacoesUsuario(); })
                    .contains(QStringLiteral("O módulo PKCS#11 do token \"%1\" não foi encontrado.").arg(ini.moduloPkcs11)));
    EXPECT_TRUE(servidor().pedidos().empty());
}
