// The PFX conversion (nothing written in clear), PEM files named in
// COLARE.ini, and the checks of the new certificate configuration.

#include "ambientecolare.h"

#include "app/apperror.h"
#include "colare/transporte/convertecertificado.h"
#include "colare/configuracao/dmconfiguracaocertificadodigital.h"
#include "tests/shell/gravadorui.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

using namespace quarv;
using namespace quarv::test;

namespace {

QByteArray ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The key as PKCS#8 DER, to look for it in the bytes of a file.
QByteArray derDaChave(const QString& pem)
{
    const QByteArray t = ler(pem);
    BIO* b = BIO_new_mem_buf(t.constData(), int(t.size()));
    EVP_PKEY* k = PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    unsigned char* der = nullptr;
    const int n = i2d_PrivateKey(k, &der);
    QByteArray r(reinterpret_cast<char*>(der), n);
    OPENSSL_free(der);
    EVP_PKEY_free(k);
    return r;
}

}  // namespace

class Conversao : public ColareTeste {};

TEST_F(Conversao, NenhumaChaveEmClaroEChaveSoParaODono)
{
    const QString destino = m_pasta.filePath(QStringLiteral("pem"));
    TConverteCertificado c(pki().clientePfx, PkiTeste::senhaPfx, destino);
    const TConverteCertificado::Arquivos a = c.ToCertPem();

    const QByteArray chaveDer = derDaChave(pki().clienteChave);
    const QByteArray chavePem = ler(pki().clienteChave);
    ASSERT_FALSE(chaveDer.isEmpty());
    int arquivos = 0;
    for (QDirIterator it(destino, QDir::Files); it.hasNext();) {
        const QString f = it.next();
        ++arquivos;
        const QByteArray conteudo = ler(f);
        SCOPED_TRACE(f.toStdString());
        EXPECT_FALSE(conteudo.contains("BEGIN PRIVATE KEY"));
        EXPECT_FALSE(conteudo.contains("BEGIN EC PRIVATE KEY"));
        EXPECT_FALSE(conteudo.contains("BEGIN RSA PRIVATE KEY"));
        EXPECT_FALSE(conteudo.contains(chaveDer));
        EXPECT_FALSE(conteudo.contains(chaveDer.toBase64().left(64)));
    }
    EXPECT_EQ(arquivos, 3);
    EXPECT_TRUE(ler(a.chave).startsWith("-----BEGIN ENCRYPTED PRIVATE KEY-----"));
    EXPECT_EQ(QFileInfo(a.chave).permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::Permissions());
    EXPECT_EQ(ler(a.certNoKeysPem).count("BEGIN CERTIFICATE"), 1);
    EXPECT_EQ(ler(a.certPem).count("BEGIN CERTIFICATE"), 2);  // certificate and its CA

    // The written files work: the key opens with the PFX password, once per run.
    colare::ColareIni ini;
    ini.certFile = a.certNoKeysPem;
    ini.keyFile = a.chave;
    ini.rootCertFile = a.certPem;
    escreverColareIni(ini);
    GravadorUi gravador;
    servidor().responder = [](const PedidoRecebido&) {
        return RespostaRoteiro{200, "OK", R"({"nome":"X","representacoes":[{"codigo":1}]})"};
    };
    ASSERT_NE(dm().GetRepresentacoesUsuario(), nullptr);
    ASSERT_NE(dm().GetRepresentacoesUsuario(), nullptr);
    EXPECT_EQ(m_senhasPedidas, 1);
    EXPECT_EQ(servidor().pedidos().at(0).clienteCn, pki().nomeCliente);
    EXPECT_TRUE(gravador.mensagens.empty()) << gravador.textos().toStdString();
}

TEST_F(Conversao, SenhaErradaOuVaziaNadaGrava)
{
    const QString destino = m_pasta.filePath(QStringLiteral("pem"));
    try {
        TConverteCertificado(pki().clientePfx, "errada", destino).ToCertPem();
        FAIL();
    } catch (const colare::ErroSenhaCertificado& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("A senha informada não abre o certificado digital")));
    }
    try {
        TConverteCertificado(pki().clientePfx, "", destino).ToCertPem();
        FAIL();
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Informe a senha do certificado.")));
    }
    EXPECT_TRUE(QDir(destino).entryList(QDir::Files).isEmpty());
}

TEST_F(Conversao, ChavePemSemSenhaELegivelPorTodosGeraAvisoComONome)
{
    const QString chave = m_pasta.filePath(QStringLiteral("aberta.key"));
    ASSERT_TRUE(QFile::copy(pki().clienteChave, chave));
    QFile::setPermissions(chave, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    colare::ColareIni ini;
    ini.tipo = QStringLiteral("A1");
    ini.certFile = pki().clienteCert;
    ini.keyFile = chave;
    escreverColareIni(ini);
    GravadorUi gravador;
    servidor().responder = [](const PedidoRecebido&) { return RespostaRoteiro{200, "OK", "{}"}; };
    dm().GetRepresentacoesUsuario();
    EXPECT_EQ(m_senhasPedidas, 0);
    ASSERT_EQ(gravador.mensagens.size(), 2u) << gravador.textos().toStdString();
    EXPECT_EQ(gravador.mensagens[0].kind, MessageKind::Warning);
    EXPECT_TRUE(gravador.mensagens[0].text.contains(QStringLiteral("\"%1\" está gravada sem senha").arg(chave)));
    EXPECT_TRUE(gravador.mensagens[1].text.contains(QStringLiteral("\"%1\" pode ser lida por outros usuários").arg(chave)));
    EXPECT_EQ(servidor().pedidos().size(), 1u);
}

// ---- Checks of the new configuration window.

struct CasoValidacao {
    const char* nome;
    int tipo;
    int geracao;
    QString pfx, senha, certPem, noKeys, chave, modulo;
    QStringList erros;
};
void PrintTo(const CasoValidacao& c, std::ostream* os) { *os << c.nome; }

class Validacao : public ::testing::TestWithParam<CasoValidacao> {};

TEST_P(Validacao, MensagensNumeradasNaOrdem)
{
    const CasoValidacao& c = GetParam();
    TDMConfiguracaoCertificadoDigital dmc;
    const auto sub = [](QString s) { return s.replace(QStringLiteral("$PFX"), pki().clientePfx).replace(QStringLiteral("$CA"), pki().ca); };
    dmc.GetParametros()
        .Add(QStringLiteral("CertificadoPfx"), sub(c.pfx))
        .Add(QStringLiteral("SenhaCertificado"), c.senha)
        .Add(QStringLiteral("ArquivoCertPem"), sub(c.certPem))
        .Add(QStringLiteral("ArquivoCertNoKeysPem"), sub(c.noKeys))
        .Add(QStringLiteral("ArquivoServerKey"), sub(c.chave))
        .Add(QStringLiteral("ModuloPkcs11"), c.modulo);
    QStringList erros{QStringLiteral("antigo")};
    EXPECT_EQ(dmc.ValidarCampos(c.tipo, c.geracao, erros), c.erros.isEmpty());
    EXPECT_EQ(erros, c.erros);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Validacao,
    ::testing::Values(
        CasoValidacao{"a1TudoVazio", 0, 0, "", "", "", "", "", "",
                      {"1 - Arquivo PFX do certificado não pode ser vazio.",
                       "2 - Senha do certificado não pode ser vazia."}},
        CasoValidacao{"a1PfxInexistente", 0, 0, "/nao/existe.pfx", "x", "", "", "", "",
                      {"1 - Não foi possível localizar o arquivo PFX informado. Verifique se o arquivo existe e as "
                       "permissões de acesso."}},
        CasoValidacao{"a1SenhaErrada", 0, 0, "$PFX", "errada", "", "", "", "",
                      {"1 - A senha informada não abre o arquivo PFX do certificado. Verifique a senha."}},
        CasoValidacao{"a1Correto", 0, 0, "$PFX", PkiTeste::senhaPfx, "", "", "", "", {}},
        CasoValidacao{"a1ManualArquivosVaziosEInexistentes", 0, 1, "$PFX", "x", "", "/nao/existe.pem", "$CA", "",
                      {"1 - Arquivo \"cert.pem\" não pde ser vazio.",
                       "2 - Não foi possível localizar o arquivo \"cert_nokeys.pem\" informado. Verifique se o arquivo "
                       "existe e as permissões de acesso."}},
        CasoValidacao{"a3ModuloVazio", 1, 0, "", "", "", "", "", "", {"1 - Módulo PKCS#11 do token não pode ser vazio."}},
        CasoValidacao{"a3ModuloInexistente", 1, 0, "", "", "", "", "", "/nao/existe.so",
                      {"1 - Não foi possível localizar o módulo PKCS#11 informado. Verifique se o arquivo existe e as "
                       "permissões de acesso."}}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(ValidacaoA3, ModuloQueNaoCarregaDizOQueVerificar)
{
    TDMConfiguracaoCertificadoDigital dmc;
    dmc.GetParametros().Add(QStringLiteral("ModuloPkcs11"), pki().ca);
    QStringList erros;
    EXPECT_FALSE(dmc.ValidarCampos(1, 0, erros));
    EXPECT_EQ(erros, QStringList{QStringLiteral("1 - Não foi possível carregar o módulo PKCS#11 do token \"%1\". "
                                                "Verifique a chave MODULO da seção [PKCS11] do COLARE.ini e se o "
                                                "programa do token (driver) está instalado.")
                                     .arg(pki().ca)});
}

TEST(SalvarConfiguracao, GravaOColareIniSemSenha)
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("COLARE.ini"));
    TDMConfiguracaoCertificadoDigital dmc;
    dmc.GetParametros()
        .Add(QStringLiteral("CertificadoPfx"), pki().clientePfx)
        .Add(QStringLiteral("SenhaCertificado"), QString::fromLatin1(PkiTeste::senhaPfx));
    dmc.Salvar(0, 0, ini);
    const colare::ColareIni lido = colare::ColareIni::ler(ini);
    EXPECT_EQ(lido.tipo, QStringLiteral("A1"));
    EXPECT_EQ(lido.pfxFile, pki().clientePfx);
    EXPECT_FALSE(ler(ini).contains(PkiTeste::senhaPfx));

    dmc.GetParametros().Add(QStringLiteral("ModuloPkcs11"), QStringLiteral("/usr/lib/softhsm/libsofthsm2.so"))
        .Add(QStringLiteral("TokenPkcs11"), QStringLiteral("QUARV"))
        .Add(QStringLiteral("IdChavePkcs11"), QStringLiteral("0a1b"));
    dmc.Salvar(1, 0, ini);
    const colare::ColareIni a3 = colare::ColareIni::ler(ini);
    EXPECT_TRUE(a3.ehA3());
    EXPECT_EQ(a3.pfxFile, pki().clientePfx);  // the A1 keys are kept
    EXPECT_EQ(a3.moduloPkcs11, QStringLiteral("/usr/lib/softhsm/libsofthsm2.so"));
    EXPECT_EQ(a3.tokenPkcs11, QStringLiteral("QUARV"));
    EXPECT_EQ(a3.idChavePkcs11, QStringLiteral("0A1B"));
    colare::CertificadoSessao::esquecerTodas();
}

TEST(ColareIniTipo, SemTipoEA1)
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("COLARE.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[CERTIFICADO]\r\nCERTFILE=c.pem\r\n");
    f.close();
    EXPECT_FALSE(colare::ColareIni::ler(ini).ehA3());
    EXPECT_TRUE(colare::ColareIni::ler(ini).tipo.isEmpty());
}
