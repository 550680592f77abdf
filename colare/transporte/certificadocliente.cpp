/*
 * Loads a client certificate from a PFX file or from PEM files and installs it in an OpenSSL
 * context. dePfx and dePem parse into raw OpenSSL objects and pass them to deObjetos; from then on
 * the CertificadoCliente owns them, and liberar frees them on destruction or move assignment.
 * OpenSSL's error queue is cleared after parsing, because a later TLS call on the same thread
 * could take an old entry for its own failure.
 */
#include "colare/transporte/certificadocliente.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace quarv::colare {

namespace {

// PFX files made by older tools use ciphers of OpenSSL's legacy provider.
void carregarProvedorLegado()
{
    static const bool carregado = [] {
        // The last argument keeps the default provider available: loading a provider explicitly
        // would otherwise disable the automatic fallback, and ordinary algorithms would stop
        // working. A failed load is ignored, as files with current ciphers do not need it. The
        // static makes this run once.
        OSSL_PROVIDER_try_load(nullptr, "legacy", 1);
        return true;
    }();
    (void)carregado;
}

QByteArray lerArquivo(const QString& caminho, const QString& descricao)
{
    QFile f(caminho);
    if (caminho.trimmed().isEmpty() || !f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Não foi possível ler o %1 \"%2\". Verifique se o arquivo existe e as "
                                      "permissões de acesso.")
                           .arg(descricao, caminho));
    return f.readAll();
}

struct BioMem {
    BIO* bio;
    // BIO_new_mem_buf reads the array in place without copying it, so dados must outlive the
    // BioMem.
    explicit BioMem(const QByteArray& dados) : bio(BIO_new_mem_buf(dados.constData(), int(dados.size()))) {}
    ~BioMem() { BIO_free(bio); }
};

struct ContextoSenha {
    const PedidoSenha* pedido;
    QString pergunta;
    bool pediu = false;
    bool cancelou = false;
};

// OpenSSL calls this when the key is encrypted. It returns the password's length, or -1 to make
// the read fail; cancelou then lets dePem tell a cancelled question from a wrong password. Having
// a callback also keeps OpenSSL from asking on the terminal.
int chamadaSenha(char* buf, int tamanho, int, void* u)
{
    auto* c = static_cast<ContextoSenha*>(u);
    if (!c->pedido || !*c->pedido)
        return -1;
    c->pediu = true;
    std::optional<QByteArray> senha = (*c->pedido)(c->pergunta);
    if (!senha) {
        c->cancelou = true;
        return -1;
    }
    const int n = std::min<int>(tamanho, int(senha->size()));
    memcpy(buf, senha->constData(), size_t(n));
    OPENSSL_cleanse(senha->data(), size_t(senha->size()));
    return n;
}

}  // namespace

CertificadoCliente::CertificadoCliente() = default;
CertificadoCliente::~CertificadoCliente() { liberar(); }

CertificadoCliente::CertificadoCliente(CertificadoCliente&& o) noexcept
    : m_cert(o.m_cert), m_chave(o.m_chave), m_cadeia(o.m_cadeia), m_dono(std::move(o.m_dono))
{
    // The source is emptied so that its destructor frees nothing; otherwise the same objects would
    // be freed twice.
    o.m_cert = nullptr;
    o.m_chave = nullptr;
    o.m_cadeia = nullptr;
}

CertificadoCliente& CertificadoCliente::operator=(CertificadoCliente&& o) noexcept
{
    if (this != &o) {
        // What this object held is freed first. The self-assignment test keeps that from
        // destroying the very objects being moved.
        liberar();
        m_cert = o.m_cert;
        m_chave = o.m_chave;
        m_cadeia = o.m_cadeia;
        m_dono = std::move(o.m_dono);
        o.m_cert = nullptr;
        o.m_chave = nullptr;
        o.m_cadeia = nullptr;
    }
    return *this;
}

// The free functions accept null, so this also works on an empty or moved-from object, and
// resetting the pointers makes a second call harmless.
void CertificadoCliente::liberar()
{
    // The key before its owner: a token key needs its session to be freed.
    EVP_PKEY_free(m_chave);
    X509_free(m_cert);
    sk_X509_pop_free(m_cadeia, X509_free);
    m_chave = nullptr;
    m_cert = nullptr;
    m_cadeia = nullptr;
    m_dono.reset();
}

CertificadoCliente CertificadoCliente::deObjetos(X509* cert, EVP_PKEY* chave, stack_st_X509* cadeia,
                                                 std::shared_ptr<void> dono)
{
    CertificadoCliente c;
    c.m_dono = std::move(dono);
    c.m_cert = cert;
    c.m_chave = chave;
    c.m_cadeia = cadeia;
    return c;
}

CertificadoCliente CertificadoCliente::dePfx(const QString& arquivo, const QByteArray& senha)
{
    carregarProvedorLegado();
    const QByteArray dados = lerArquivo(arquivo, QStringLiteral("arquivo PFX do certificado"));
    BioMem bio(dados);
    PKCS12* p12 = d2i_PKCS12_bio(bio.bio, nullptr);
    if (!p12) {
        ERR_clear_error();
        throw AppError(QStringLiteral("O arquivo \"%1\" não é um certificado PFX válido. Verifique se o arquivo "
                                      "informado é o certificado digital A1 (.pfx ou .p12).")
                           .arg(arquivo));
    }
    // A null-terminated copy that is wiped afterwards.
    QByteArray s = senha;
    s.append('\0');
    // A file without a MAC cannot have its password checked this way, so PKCS12_parse alone
    // decides. The -1 makes OpenSSL measure the password itself, hence the terminating null.
    const bool macOk = PKCS12_mac_present(p12) ? PKCS12_verify_mac(p12, s.constData(), -1) == 1 : true;
    X509* cert = nullptr;
    EVP_PKEY* chave = nullptr;
    STACK_OF(X509)* cadeia = nullptr;
    const bool ok = macOk && PKCS12_parse(p12, s.constData(), &chave, &cert, &cadeia) == 1;
    OPENSSL_cleanse(s.data(), size_t(s.size()));
    PKCS12_free(p12);
    ERR_clear_error();
    if (!macOk || !ok)
        throw ErroSenhaCertificado(QStringLiteral("A senha informada não abre o certificado digital \"%1\". "
                                                  "Verifique a senha do arquivo PFX e tente novamente.")
                                       .arg(arquivo));
    // A PFX can open correctly and still hold only one of the two. Whatever was read is freed
    // here, since no CertificadoCliente owns it yet.
    if (!cert || !chave) {
        EVP_PKEY_free(chave);
        X509_free(cert);
        sk_X509_pop_free(cadeia, X509_free);
        throw AppError(QStringLiteral("O arquivo \"%1\" não contém o certificado e a chave privada. Verifique se "
                                      "o arquivo foi exportado com a chave privada.")
                           .arg(arquivo));
    }
    return deObjetos(cert, chave, cadeia);
}

CertificadoCliente CertificadoCliente::dePem(const QString& certFile, const QString& keyFile,
                                             const QString& chainFile, const PedidoSenha& pedido,
                                             QStringList* avisos)
{
    const QByteArray certPem = lerArquivo(certFile, QStringLiteral("arquivo do certificado (CERTFILE)"));
    const QByteArray chavePem = lerArquivo(keyFile, QStringLiteral("arquivo da chave privada (KEYFILE)"));

    X509* cert = nullptr;
    {
        BioMem bio(certPem);
        cert = PEM_read_bio_X509(bio.bio, nullptr, nullptr, nullptr);
    }
    if (!cert) {
        ERR_clear_error();
        throw AppError(QStringLiteral("O arquivo \"%1\" não contém um certificado PEM. Verifique a chave CERTFILE "
                                      "do COLARE.ini.")
                           .arg(certFile));
    }

    // Matches both the "BEGIN ENCRYPTED PRIVATE KEY" header and the older "Proc-Type: 4,ENCRYPTED"
    // line. Besides the warning, it picks the error below: a failed read of an encrypted key is
    // put down to the password.
    const bool cifrada = chavePem.contains("ENCRYPTED");
    if (avisos) {
        if (!cifrada)
            *avisos << QStringLiteral("A chave privada \"%1\" está gravada sem senha. Proteja-a com senha ou use o "
                                      "arquivo PFX do certificado.")
                           .arg(keyFile);
        if (QFileInfo(keyFile).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup))
            *avisos << QStringLiteral("A chave privada \"%1\" pode ser lida por outros usuários deste computador. "
                                      "Restrinja o acesso ao arquivo.")
                           .arg(keyFile);
    }
    ContextoSenha ctx{&pedido, QStringLiteral("Senha da chave privada \"%1\":").arg(keyFile)};
    EVP_PKEY* chave = nullptr;
    {
        BioMem bio(chavePem);
        chave = PEM_read_bio_PrivateKey(bio.bio, nullptr, chamadaSenha, &ctx);
    }
    ERR_clear_error();
    if (!chave) {
        X509_free(cert);
        // Tested before cifrada: a cancelled question also has an encrypted key, and would
        // otherwise be reported as a wrong password.
        if (ctx.cancelou)
            throw AppError(QStringLiteral("A senha da chave privada não foi informada."));
        if (cifrada)
            throw ErroSenhaCertificado(QStringLiteral("A senha informada não abre a chave privada \"%1\". Verifique "
                                                      "a senha e tente novamente.")
                                           .arg(keyFile));
        throw AppError(QStringLiteral("O arquivo \"%1\" não contém uma chave privada PEM. Verifique a chave KEYFILE "
                                      "do COLARE.ini.")
                           .arg(keyFile));
    }

    STACK_OF(X509)* cadeia = sk_X509_new_null();
    if (!chainFile.trimmed().isEmpty()) {
        const QByteArray cadeiaPem = lerArquivo(chainFile, QStringLiteral("arquivo da cadeia (ROOTCERTFILE)"));
        BioMem bio(cadeiaPem);
        // Reads until no certificate is left; the end shows up as an OpenSSL error, cleared below.
        // The stack takes ownership of each one. A blank chain path leaves the stack empty.
        while (X509* c = PEM_read_bio_X509(bio.bio, nullptr, nullptr, nullptr))
            sk_X509_push(cadeia, c);
        ERR_clear_error();
    }
    return deObjetos(cert, chave, cadeia);
}

bool CertificadoCliente::aplicar(SSL_CTX* ctx) const
{
    if (!m_cert || !m_chave)
        return false;
    // The certificate goes first: the key is checked against it, and chain certificates attach to
    // the context's current certificate.
    if (SSL_CTX_use_certificate(ctx, m_cert) != 1 || SSL_CTX_use_PrivateKey(ctx, m_chave) != 1 ||
        SSL_CTX_check_private_key(ctx) != 1)
        return false;
    if (m_cadeia) {
        for (int i = 0; i < sk_X509_num(m_cadeia); ++i) {
            X509* c = sk_X509_value(m_cadeia, i);
            // A chain file may include the certificate itself, which would then be sent twice.
            // add1 takes a reference of its own, so the context and this object free
            // independently.
            if (X509_cmp(c, m_cert) != 0)
                SSL_CTX_add1_chain_cert(ctx, c);
        }
    }
    return true;
}

QString nomeComum(X509* cert)
{
    if (!cert)
        return {};
    X509_NAME* nome = X509_get_subject_name(cert);
    // The -1 starts the search at the first entry, so a subject with several common names gives
    // the first.
    const int i = X509_NAME_get_index_by_NID(nome, NID_commonName, -1);
    if (i < 0)
        return {};
    ASN1_STRING* s = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i));
    unsigned char* utf8 = nullptr;
    // OpenSSL converts from the field's own encoding into a buffer it allocates, which has to be
    // released with OPENSSL_free.
    const int n = ASN1_STRING_to_UTF8(&utf8, s);
    if (n < 0)
        return {};
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(utf8), n);
    OPENSSL_free(utf8);
    return r;
}

QString CertificadoCliente::titular() const { return nomeComum(m_cert); }

QString CertificadoCliente::validoAte() const
{
    if (!m_cert)
        return {};
    struct tm t {};
    if (ASN1_TIME_to_tm(X509_get0_notAfter(m_cert), &t) != 1)
        return {};
    // tm_mon counts from 0 and tm_year from 1900: tm_mday 5, tm_mon 0 and tm_year 126 give
    // "05/01/2026". The date is in UTC.
    return QStringLiteral("%1/%2/%3")
        .arg(t.tm_mday, 2, 10, QLatin1Char('0'))
        .arg(t.tm_mon + 1, 2, 10, QLatin1Char('0'))
        .arg(t.tm_year + 1900);
}

}  // namespace quarv::colare
