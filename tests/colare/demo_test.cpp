// What the demo generator writes for COLARE: the transport, configured only by
// the demo's KWEN.INI and COLARE.ini, reaches the stand-in program
// (colare-substituto) with the demo's client PFX; no private key is written
// in clear and every key file is readable by its owner only.

#include "colare/transporte/certificadosessao.h"
#include "colare/configuracao/colareini.h"
#include "colare/configuracao/configuracaocolare.h"
#include "colare/transporte/janelascolare.h"
#include "colare/transporte/tdmcolare.h"
#include "db/colaredemo.h"
#include "db/pastas.h"
#include "tools/colare-substituto/pki.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>

using namespace quarv;

namespace {

const char* const kVariaveis[] = {"QUARV_COLARE_URL_PASSAPORTE", "QUARV_COLARE_URL_RECEPCAO",
                                  "QUARV_COLARE_URL_PASSAPORTE_TESTE", "QUARV_COLARE_URL_RECEPCAO_TESTE",
                                  "QUARV_COLARE_CA_BUNDLE", "QUARV_DEMO_SENHA_CERTIFICADO"};

int portaLivre()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    return s.serverPort();
}

QString programaSubstituto()
{
    QString build = qEnvironmentVariable("QUARV_BUILD_DIR");
    if (build.isEmpty())
        build = QStringLiteral(QUARV_TEST_BUILD_DIR);
    return build + QStringLiteral("/tools/colare-substituto/colare-substituto");
}

QByteArray ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Kinds of the bags of a PFX, reading its encrypted safes with the password.
std::vector<int> tiposDeBolsa(const QByteArray& der, const QByteArray& senha)
{
    std::vector<int> tipos;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(der.size()));
    if (!p12)
        return tipos;
    STACK_OF(PKCS7)* seguros = PKCS12_unpack_authsafes(p12);
    for (int i = 0; seguros && i < sk_PKCS7_num(seguros); ++i) {
        PKCS7* p7 = sk_PKCS7_value(seguros, i);
        const int nid = OBJ_obj2nid(p7->type);
        STACK_OF(PKCS12_SAFEBAG)* bolsas = nullptr;
        if (nid == NID_pkcs7_data)
            bolsas = PKCS12_unpack_p7data(p7);
        else if (nid == NID_pkcs7_encrypted)
            bolsas = PKCS12_unpack_p7encdata(p7, senha.constData(), int(senha.size()));
        for (int j = 0; bolsas && j < sk_PKCS12_SAFEBAG_num(bolsas); ++j)
            tipos.push_back(PKCS12_SAFEBAG_get_nid(sk_PKCS12_SAFEBAG_value(bolsas, j)));
        sk_PKCS12_SAFEBAG_pop_free(bolsas, PKCS12_SAFEBAG_free);
    }
    sk_PKCS7_pop_free(seguros, PKCS7_free);
    PKCS12_free(p12);
    return tipos;
}

bool chaveAbre(const QString& caminho, const char* senha)
{
    const QByteArray pem = ler(caminho);
    BIO* b = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    EVP_PKEY* k = PEM_read_bio_PrivateKey(b, nullptr, nullptr, const_cast<char*>(senha));
    BIO_free(b);
    ERR_clear_error();
    EVP_PKEY_free(k);
    return k != nullptr;
}

class ColareDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* v : kVariaveis)
            qunsetenv(v);
        ASSERT_TRUE(m_pasta.isValid());
        m_caminhos = demodb::caminhosBaseDemo(m_pasta.path(), 2019);
        demodb::criarPastas(m_caminhos);
        demodb::escreverKwenIni(m_caminhos, 2019);
        m_porta = portaLivre();
        ASSERT_GT(m_porta, 0);
        m_demo = demodb::escreverColareDemo(m_caminhos, m_porta);
    }
    void TearDown() override
    {
        colare::janelasColare() = {};
        colare::CertificadoSessao::esquecerTodas();
        qunsetenv("QUARV_DEMO_SENHA_CERTIFICADO");
    }

    QTemporaryDir m_pasta;
    demodb::Result m_caminhos;
    demodb::ColareDemo m_demo;
    int m_porta = 0;
};

}  // namespace

TEST_F(ColareDemo, OTransporteDaDemonstracaoObtemOTokenDoSubstituto)
{
    // What the module reads: KWEN.INI's [COLARE] and the exercise's COLARE.ini.
    colare::ConfiguracaoColare config = colare::ConfiguracaoColare::carregar(m_caminhos.arquivoIni);
    const QString base = QStringLiteral("https://127.0.0.1:%1").arg(m_porta);
    EXPECT_EQ(config.urlPassaporte, base);
    EXPECT_EQ(config.urlRecepcao, base);
    EXPECT_EQ(config.urlPassaporteTeste, base + QStringLiteral("/teste"));
    EXPECT_EQ(config.urlRecepcaoTeste, base + QStringLiteral("/teste"));
    EXPECT_EQ(config.caBundle, m_demo.ca);
    const colare::ColareIni ini = colare::ColareIni::ler(m_demo.colareIni);
    EXPECT_EQ(ini.tipo, QStringLiteral("A1"));
    EXPECT_EQ(ini.pfxFile, m_demo.clientePfx);
    EXPECT_EQ(QFileInfo(m_demo.colareIni).absolutePath() + u'/', m_caminhos.pastaExercicio);

    QProcess substituto;
    substituto.setProcessChannelMode(QProcess::SeparateChannels);
    substituto.start(programaSubstituto(),
                     {QStringLiteral("--porta"), QString::number(m_porta), QStringLiteral("--pasta"), m_demo.pasta});
    ASSERT_TRUE(substituto.waitForStarted(5000)) << programaSubstituto().toStdString();
    while (!substituto.canReadLine() && substituto.state() == QProcess::Running)
        substituto.waitForReadyRead(5000);
    ASSERT_EQ(substituto.readLine().trimmed(), "pronto " + QByteArray::number(m_porta))
        << substituto.readAllStandardError().toStdString();

    int senhasPedidas = 0;
    colare::janelasColare().pedirSenha = [&](const QString&) {
        ++senhasPedidas;
        return std::optional<QByteArray>(substituto::senhaDemo());
    };
    config.tempoConexao = config.tempoVelocidadeMinima = 5;
    {
        TDmColare dm(m_demo.colareIni, config, 2019);
        const TRepresentacoesUsuarioColare* r = dm.GetRepresentacoesUsuario();
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(dm.RepresentacaoSelecionada.has_value());
        EXPECT_TRUE(dm.GetColareToken(dm.RepresentacaoSelecionada->FCodigo));
        EXPECT_FALSE(dm.FAccessToken.isEmpty());
        EXPECT_EQ(senhasPedidas, 1);
    }

    // It stops on SIGTERM, cleanly.
    substituto.terminate();
    ASSERT_TRUE(substituto.waitForFinished(5000));
    EXPECT_EQ(substituto.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(substituto.exitCode(), 0);
}

TEST_F(ColareDemo, NenhumaChavePrivadaEmClaroEArquivosSoDoDono)
{
    QDirIterator it(m_pasta.path(), QDir::Files, QDirIterator::Subdirectories);
    int arquivos = 0;
    while (it.hasNext()) {
        const QString caminho = it.next();
        ++arquivos;
        const QByteArray dados = ler(caminho);
        EXPECT_FALSE(dados.contains("-----BEGIN PRIVATE KEY-----")) << caminho.toStdString();
        EXPECT_FALSE(dados.contains("-----BEGIN EC PRIVATE KEY-----")) << caminho.toStdString();
        EXPECT_FALSE(dados.contains("-----BEGIN RSA PRIVATE KEY-----")) << caminho.toStdString();
    }
    EXPECT_GE(arquivos, 6);

    const auto soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (const QString& privado : {m_demo.servidorChave, m_demo.clientePfx}) {
        const auto p = QFile::permissions(privado);
        EXPECT_EQ(p & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), soDono) << privado.toStdString();
    }

    // The server key: encrypted PKCS#8, opened only with the password.
    EXPECT_TRUE(ler(m_demo.servidorChave).startsWith("-----BEGIN ENCRYPTED PRIVATE KEY-----"));
    EXPECT_TRUE(chaveAbre(m_demo.servidorChave, substituto::kSenhaDemoPadrao));
    EXPECT_FALSE(chaveAbre(m_demo.servidorChave, "outra"));

    // The PFX: its key only in a shrouded (encrypted) bag.
    const std::vector<int> tipos = tiposDeBolsa(ler(m_demo.clientePfx), substituto::kSenhaDemoPadrao);
    EXPECT_NE(std::find(tipos.begin(), tipos.end(), NID_pkcs8ShroudedKeyBag), tipos.end());
    EXPECT_EQ(std::find(tipos.begin(), tipos.end(), NID_keyBag), tipos.end());
}

TEST_F(ColareDemo, ASenhaVemDaVariavelDeAmbiente)
{
    qputenv("QUARV_DEMO_SENHA_CERTIFICADO", "outra-senha-da-demo");
    const demodb::ColareDemo d = demodb::escreverColareDemo(m_caminhos, m_porta);
    EXPECT_TRUE(chaveAbre(d.servidorChave, "outra-senha-da-demo"));
    EXPECT_FALSE(chaveAbre(d.servidorChave, substituto::kSenhaDemoPadrao));

    const QByteArray der = ler(d.clientePfx);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(der.size()));
    ASSERT_NE(p12, nullptr);
    EXPECT_EQ(PKCS12_verify_mac(p12, "outra-senha-da-demo", -1), 1);
    EXPECT_EQ(PKCS12_verify_mac(p12, substituto::kSenhaDemoPadrao, -1), 0);
    PKCS12_free(p12);
    ERR_clear_error();

    // Written again: KWEN.INI keeps one [COLARE] section, the last one, and the rest.
    const QByteArray kwen = ler(m_caminhos.arquivoIni);
    EXPECT_EQ(kwen.count("[COLARE]"), 1);
    EXPECT_TRUE(kwen.contains("[KWEN]\r\nAno=2019"));
    EXPECT_TRUE(kwen.contains("[FORNECEDOR]"));
    EXPECT_TRUE(kwen.contains("CA_BUNDLE=" + QFile::encodeName(d.ca)));
}
