/*
 * Makes small certificate hierarchies with OpenSSL and writes them as PEM and PFX files. Both
 * criar methods take the same path: novaChave makes a key, novoCertificado builds and signs a
 * certificate for it, the pem overloads or gravarPfx serialize the result, and gravar writes the
 * bytes. A CA must exist before the certificates under it, which take their issuer name, authority
 * key identifier and signature from it. The OpenSSL objects are raw pointers that belong to the
 * criar methods, which free them after the files are written.
 */
#include "tools/colare-substituto/pki.h"

#include <QDir>

#include <QFile>
#include <stdexcept>

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace quarv::substituto {

namespace {

EVP_PKEY* novaChave() { return EVP_EC_gen("P-256"); }

// Adds one extension from its OpenSSL configuration text. With a null emissor the certificate
// stands as its own issuer, which is what a self-signed CA needs.
void extensao(X509* cert, X509* emissor, int nid, const char* valor)
{
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, emissor ? emissor : cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    if (!ext)
        throw std::runtime_error("extensão");
    // X509_add_ext stores a copy (-1 appends it), so ext is still ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// With null emissor and chaveEmissor the certificate is self-signed. For a certificate that is not
// a CA, san picks the role: a text makes a server certificate, null a client one. The caller owns
// the result.
X509* novoCertificado(const char* cn, EVP_PKEY* chave, X509* emissor, EVP_PKEY* chaveEmissor, bool ca,
                      const char* san, long serial, const char* organizacao = "Teste QUARV", long dias = 30)
{
    X509* c = X509_new();
    // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
    // Valid from an hour ago, so a small clock difference does not make a new certificate "not yet
    // valid". The end is counted from now: 30 days are 2,592,000 seconds.
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 3600L * 24 * dias);
    // The public key has to be set before the extensions, because the "hash" subject key
    // identifier is computed from it.
    X509_set_pubkey(c, chave);
    X509_NAME* nome = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(nome, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(organizacao), -1, -1, 0);
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    X509_set_issuer_name(c, emissor ? X509_get_subject_name(emissor) : nome);
    if (ca) {
        extensao(c, emissor, NID_basic_constraints, "critical,CA:TRUE");
        extensao(c, emissor, NID_key_usage, "critical,keyCertSign,cRLSign");
        extensao(c, emissor, NID_subject_key_identifier, "hash");
    } else {
        extensao(c, emissor, NID_basic_constraints, "CA:FALSE");
        // "keyid" copies the issuer's subject key identifier, so the CA must already carry the one
        // added in the branch above.
        extensao(c, emissor, NID_authority_key_identifier, "keyid");
        if (san) {
            extensao(c, emissor, NID_subject_alt_name, san);
            extensao(c, emissor, NID_ext_key_usage, "serverAuth");
        } else {
            extensao(c, emissor, NID_ext_key_usage, "clientAuth");
        }
    }
    // Signing comes last because the signature covers the names, dates, key and extensions set
    // above.
    X509_sign(c, chaveEmissor ? chaveEmissor : chave, EVP_sha256());
    return c;
}

// Writes dados over whatever the path held and throws when the file can't be opened or written in
// full.
void gravar(const QString& caminho, const QByteArray& dados, bool privado = false)
{
    QFile f(caminho);
    // A private file is made afresh with mode 0600: never readable by others,
    // not even for a moment.
    if (privado)
        QFile::remove(caminho);
    const bool aberto = privado ? f.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                                : f.open(QIODevice::WriteOnly);
    // The flush brings out errors still hidden in QFile's buffer, such as a full disk, while they
    // can be reported.
    if (!aberto || f.write(dados) != dados.size() || !f.flush())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()).toStdString());
    // The mode given to open is still subject to the process's umask; this sets exactly 0600.
    if (privado && !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw std::runtime_error(QStringLiteral("Não foi possível proteger o arquivo %1.").arg(caminho).toStdString());
}

QByteArray pem(X509* c)
{
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, c);
    char* p = nullptr;
    // p points into the BIO's own memory, so the bytes are copied into r before the BIO is freed.
    const long n = BIO_get_mem_data(b, &p);
    QByteArray r(p, n);
    BIO_free(b);
    return r;
}

// The key as PEM: PKCS#8 encrypted with AES-256 when a password is given.
QByteArray pem(EVP_PKEY* k, const QByteArray& senha = {})
{
    BIO* b = BIO_new(BIO_s_mem());
    // An empty password means an unencrypted key: PkiTeste relies on this, and PkiDemo refuses an
    // empty password before getting here.
    if (senha.isEmpty())
        PEM_write_bio_PrivateKey(b, k, nullptr, nullptr, 0, nullptr, nullptr);
    else if (PEM_write_bio_PKCS8PrivateKey(b, k, EVP_aes_256_cbc(), senha.constData(), int(senha.size()), nullptr,
                                           nullptr) != 1) {
        BIO_free(b);
        throw std::runtime_error("Não foi possível cifrar a chave privada.");
    }
    char* p = nullptr;
    const long n = BIO_get_mem_data(b, &p);
    QByteArray r(p, n);
    BIO_free(b);
    return r;
}

// Packs the client's key, its certificate and the issuing CA into one password-protected file,
// written as private because it holds the key.
void gravarPfx(const QString& caminho, EVP_PKEY* chave, X509* cert, X509* ca, const char* nome,
               const QByteArray& senha = PkiTeste::senhaPfx)
{
    STACK_OF(X509)* cadeia = sk_X509_new_null();
    sk_X509_push(cadeia, ca);
    // OpenSSL 3's defaults: the key shrouded with PBES2/AES-256, MAC SHA-256.
    PKCS12* p12 = PKCS12_create(senha.constData(), nome, chave, cert, cadeia, 0, 0, 0, 0, 0);
    // Frees only the list; the CA certificate in it still belongs to the caller.
    sk_X509_free(cadeia);
    if (!p12)
        throw std::runtime_error("pkcs12");
    unsigned char* der = nullptr;
    // With der null, i2d_PKCS12 allocates the buffer itself, hence the OPENSSL_free after writing.
    const int n = i2d_PKCS12(p12, &der);
    gravar(caminho, QByteArray(reinterpret_cast<char*>(der), n), true);
    OPENSSL_free(der);
    PKCS12_free(p12);
}

}  // namespace

PkiTeste PkiTeste::criar(const QString& pasta)
{
    PkiTeste p;
    p.pasta = pasta;
    const auto arq = [&](const char* nome) { return pasta + QLatin1Char('/') + QLatin1String(nome); };
    p.nomeCliente = QStringLiteral("JOSÉ DA SILVA TESTE:00000000191");

    EVP_PKEY* kCa = novaChave();
    X509* ca = novoCertificado("AC Teste QUARV", kCa, nullptr, nullptr, true, nullptr, 1);
    EVP_PKEY* kOutra = novaChave();
    X509* outra = novoCertificado("AC Desconhecida", kOutra, nullptr, nullptr, true, nullptr, 2);

    // The three server certificates share one key, so they differ only in name or issuer and the
    // servidor*Chave paths can all name servidor.key.
    EVP_PKEY* kSrv = novaChave();
    X509* srv = novoCertificado("127.0.0.1", kSrv, ca, kCa, false, "IP:127.0.0.1,DNS:localhost", 10);
    X509* srvNome = novoCertificado("outro.exemplo", kSrv, ca, kCa, false, "DNS:outro.exemplo", 11);
    X509* srvOutra = novoCertificado("127.0.0.1", kSrv, outra, kOutra, false, "IP:127.0.0.1,DNS:localhost", 12);

    // Both client certificates have the same key and common name; a server that accepts one and
    // refuses the other is judging the issuer.
    EVP_PKEY* kCli = novaChave();
    const QByteArray cn = p.nomeCliente.toUtf8();
    X509* cli = novoCertificado(cn.constData(), kCli, ca, kCa, false, nullptr, 20);
    X509* cliOutra = novoCertificado(cn.constData(), kCli, outra, kOutra, false, nullptr, 21);

    p.ca = arq("ca.pem");
    p.outraCa = arq("outraca.pem");
    gravar(p.ca, pem(ca));
    gravar(p.outraCa, pem(outra));
    p.servidorCert = arq("servidor.pem");
    p.servidorChave = arq("servidor.key");
    gravar(p.servidorCert, pem(srv));
    gravar(p.servidorChave, pem(kSrv));
    p.servidorOutroNomeCert = arq("servidor_outronome.pem");
    p.servidorOutroNomeChave = p.servidorChave;
    gravar(p.servidorOutroNomeCert, pem(srvNome));
    p.servidorOutraCaCert = arq("servidor_outraca.pem");
    p.servidorOutraCaChave = p.servidorChave;
    gravar(p.servidorOutraCaCert, pem(srvOutra));
    p.clientePfx = arq("cliente.pfx");
    gravarPfx(p.clientePfx, kCli, cli, ca, "cliente");
    p.clienteOutraCaPfx = arq("cliente_outraca.pfx");
    gravarPfx(p.clienteOutraCaPfx, kCli, cliOutra, outra, "cliente");
    p.clienteCert = arq("cliente.pem");
    p.clienteChave = arq("cliente.key");
    gravar(p.clienteCert, pem(cli));
    gravar(p.clienteChave, pem(kCli));
    p.clienteOutraCaCert = arq("cliente_outraca.pem");
    gravar(p.clienteOutraCaCert, pem(cliOutra));

    for (X509* c : {ca, outra, srv, srvNome, srvOutra, cli, cliOutra})
        X509_free(c);
    for (EVP_PKEY* k : {kCa, kOutra, kSrv, kCli})
        EVP_PKEY_free(k);
    return p;
}

QByteArray senhaDemo()
{
    const QByteArray v = qgetenv("QUARV_DEMO_SENHA_CERTIFICADO");
    // Trimming only decides whether the value is blank; a password with spaces around it is
    // returned with them.
    return v.trimmed().isEmpty() ? QByteArray(kSenhaDemoPadrao) : v;
}

PkiDemo PkiDemo::criar(const QString& pasta, const QByteArray& senha)
{
    // pem would write the server key in clear if given an empty password.
    if (senha.isEmpty())
        throw std::runtime_error("A senha dos certificados de demonstração não pode ser vazia.");
    if (!QDir().mkpath(pasta))
        throw std::runtime_error(QStringLiteral("Não é possível criar o diretório: %1").arg(pasta).toStdString());
    PkiDemo p;
    const auto arq = [&](const char* nome) { return QDir(pasta).filePath(QLatin1String(nome)); };
    p.nomeCliente = QStringLiteral("CONTADOR DEMONSTRAÇÃO FICTÍCIO:00000000191");
    const char* org = "Demonstração QUARV (fictícia)";

    EVP_PKEY* kCa = novaChave();
    // The demo set lasts 3650 days instead of the default 30, since its files are kept and used
    // again.
    X509* ca = novoCertificado("AC Demonstração QUARV", kCa, nullptr, nullptr, true, nullptr, 1, org, 3650);
    EVP_PKEY* kSrv = novaChave();
    X509* srv = novoCertificado("127.0.0.1", kSrv, ca, kCa, false, "IP:127.0.0.1,DNS:localhost", 10, org, 3650);
    EVP_PKEY* kCli = novaChave();
    const QByteArray cn = p.nomeCliente.toUtf8();
    X509* cli = novoCertificado(cn.constData(), kCli, ca, kCa, false, nullptr, 20, org, 3650);

    p.ca = arq("ca.pem");
    p.servidorCert = arq("servidor.pem");
    p.servidorChave = arq("servidor.key");
    p.clientePfx = arq("cliente.pfx");
    // Writing can throw, so the certificates and keys are freed here before the error goes on to
    // the caller.
    try {
        gravar(p.ca, pem(ca));
        gravar(p.servidorCert, pem(srv));
        gravar(p.servidorChave, pem(kSrv, senha), true);
        gravarPfx(p.clientePfx, kCli, cli, ca, "cliente", senha);
    } catch (...) {
        for (X509* c : {ca, srv, cli})
            X509_free(c);
        for (EVP_PKEY* k : {kCa, kSrv, kCli})
            EVP_PKEY_free(k);
        throw;
    }
    // The CA's key is not kept: nothing else is ever signed by it.
    for (X509* c : {ca, srv, cli})
        X509_free(c);
    for (EVP_PKEY* k : {kCa, kSrv, kCli})
        EVP_PKEY_free(k);
    return p;
}

}  // namespace quarv::substituto
