// Loading the A1 client certificate: a PFX file, or PEM files (certificate,
// private key, chain), as COLARE.ini names them; the bytes of the file are
// the input. Checked beyond "no crash":
//   - a file that does not open is refused with the module's message (a
//     wrong password with its own kind), never taken as an empty certificate;
//   - a certificate that opens has its key, and the key fits it;
//   - a PFX that opens, turned into PEM files by the certificate window's
//     conversion, opens from those files to the same certificate and key.

#include "app/apperror.h"
#include "colare/transporte/certificadocliente.h"
#include "colare/transporte/convertecertificado.h"
#include "tests/fuzz/comum.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

using namespace quarv::colare;
using quarv::AppError;
using quarv::fuzz::Leitor;

namespace {

// The password of the seed files.
const QByteArray kSenha = "demo-colare";

QTemporaryDir& pasta()
{
    static QTemporaryDir p;
    return p;
}

QString gravar(const QString& nome, const QByteArray& bytes)
{
    const QString caminho = pasta().filePath(nome);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return caminho;
}

void verificarAberto(const CertificadoCliente& c)
{
    QUARV_FUZZ_EXIGE(!c.vazio() && c.chave() != nullptr, QStringLiteral("certificado sem chave"));
    c.titular();
    c.validoAte();
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    const bool cabe = X509_check_private_key(c.certificado(), c.chave()) == 1;
    // The TLS layer may refuse a certificate the key fits (a key too small for
    // its security level), never one the key does not fit.
    QUARV_FUZZ_EXIGE(!c.aplicar(ctx) || cabe, QStringLiteral("aplicar() aceitou uma chave de outro certificado"));
    SSL_CTX_free(ctx);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    Leitor l(dados, tamanho);
    const int modo = l.byte();
    const QByteArray senha = (modo & 2) ? kSenha : QByteArray("outra");
    const QByteArray arquivo = l.tudo();

    if ((modo & 1) == 0) {
        const QString pfx = gravar(QStringLiteral("c.pfx"), arquivo);
        std::optional<CertificadoCliente> c;
        try {
            c.emplace(CertificadoCliente::dePfx(pfx, senha));
        } catch (const ErroSenhaCertificado& e) {
            QUARV_FUZZ_EXIGE(!e.message().isEmpty(), QString());
            return 0;
        } catch (const AppError& e) {
            QUARV_FUZZ_EXIGE(!e.message().isEmpty(), QString());
            return 0;
        }
        verificarAberto(*c);

        // The conversion to PEM files and back.
        const QString destino = pasta().filePath(QStringLiteral("pem"));
        TConverteCertificado::Arquivos pem;
        try {
            pem = TConverteCertificado(pfx, senha, destino).ToCertPem();
        } catch (const AppError& e) {
            // Only a PFX without a password is refused after it opened.
            QUARV_FUZZ_EXIGE(senha.isEmpty(), e.message());
            return 0;
        }
        const PedidoSenha pedido = [&](const QString&) -> std::optional<QByteArray> { return senha; };
        const CertificadoCliente d = CertificadoCliente::dePem(pem.certNoKeysPem, pem.chave, pem.certPem, pedido, nullptr);
        verificarAberto(d);
        QUARV_FUZZ_EXIGE(X509_cmp(c->certificado(), d.certificado()) == 0, QStringLiteral("outro certificado"));
        QUARV_FUZZ_EXIGE(EVP_PKEY_eq(c->chave(), d.chave()) == 1, QStringLiteral("outra chave"));
        return 0;
    }

    // The same bytes as certificate, key and chain files.
    const QString caminho = gravar(QStringLiteral("c.pem"), arquivo);
    const PedidoSenha pedido = [&](const QString&) -> std::optional<QByteArray> {
        if (modo & 4)
            return std::nullopt;  // the user cancels
        return senha;
    };
    QStringList avisos;
    try {
        const CertificadoCliente c = CertificadoCliente::dePem(caminho, caminho, (modo & 8) ? caminho : QString(),
                                                               pedido, &avisos);
        verificarAberto(c);
        QUARV_FUZZ_EXIGE(arquivo.contains("ENCRYPTED") || !avisos.isEmpty(), QStringLiteral("chave sem senha sem aviso"));
    } catch (const AppError& e) {
        QUARV_FUZZ_EXIGE(!e.message().isEmpty(), QString());
    }
    return 0;
}
