/*
 * Opens a PFX with its password and writes its certificate, chain and private key as PEM files
 * into the destination folder. ToCertPem renders each PEM text into a memory BIO and hands the
 * finished texts to gravar, which replaces each target through a temporary file. The key is
 * encrypted again with the password that opened the PFX, so an empty password is refused before
 * anything is read.
 */
#include "colare/transporte/convertecertificado.h"

#include "colare/transporte/certificadocliente.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

using quarv::AppError;

namespace {

// Copies the bytes, since p points into memory owned by the BIO: call this before BIO_free.
QByteArray textoBio(BIO* b)
{
    char* p = nullptr;
    const long n = BIO_get_mem_data(b, &p);
    return QByteArray(p, n);
}

// Writes through a new file of mode `modo` and renames it over the target.
void gravar(const QString& caminho, const QByteArray& dados, mode_t modo)
{
    const QString temp = caminho + QStringLiteral(".tmp");
    // A temporary file left by an interrupted run would make O_EXCL fail, so it is removed first.
    const QByteArray nomeTemp = QFile::encodeName(temp);
    ::unlink(nomeTemp.constData());
    const int fd = ::open(nomeTemp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
    // The umask can take bits away from the mode given to open; fchmod sets it exactly, before any
    // byte is written.
    bool ok = fd >= 0 && ::fchmod(fd, modo) == 0;
    qsizetype escrito = 0;
    // write may accept fewer bytes than asked, so the loop continues from the count already
    // written.
    while (ok && escrito < dados.size()) {
        const ssize_t n = ::write(fd, dados.constData() + escrito, size_t(dados.size() - escrito));
        if (n <= 0)
            ok = false;
        else
            escrito += n;
    }
    if (fd >= 0)
        ok = (::fsync(fd) == 0) && ok && ::close(fd) == 0;
    // The rename comes after fsync, so the target keeps its old contents until the new ones are on
    // disk.
    if (ok)
        ok = ::rename(nomeTemp.constData(), QFile::encodeName(caminho).constData()) == 0;
    if (!ok) {
        ::unlink(nomeTemp.constData());
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo \"%1\". Verifique as permissões da pasta de "
                                      "destino.")
                           .arg(caminho));
    }
}

}  // namespace

TConverteCertificado::TConverteCertificado(QString ArquivoPfx, QByteArray SenhaPfx, QString DiretorioDestino)
    : FArquivoPfx(std::move(ArquivoPfx)), FSenhaPfx(std::move(SenhaPfx)), FDiretorioDestino(std::move(DiretorioDestino))
{
}

TConverteCertificado::~TConverteCertificado() { OPENSSL_cleanse(FSenhaPfx.data(), size_t(FSenhaPfx.size())); }

TConverteCertificado::Arquivos TConverteCertificado::ToCertPem()
{
    if (FSenhaPfx.isEmpty())
        throw AppError(QStringLiteral("Informe a senha do certificado. A chave privada só é gravada protegida pela "
                                      "senha do arquivo PFX."));
    // Loaded before the folder is created, so a wrong password leaves the destination untouched.
    const quarv::colare::CertificadoCliente cert = quarv::colare::CertificadoCliente::dePfx(FArquivoPfx, FSenhaPfx);
    if (FDiretorioDestino.trimmed().isEmpty() || !QDir().mkpath(FDiretorioDestino))
        throw AppError(QStringLiteral("Não foi possível criar a pasta de destino \"%1\". Verifique a chave "
                                      "PASTA_CONVERSAO da seção [COLARE] do KWEN.INI e as permissões de acesso.")
                           .arg(FDiretorioDestino));
    const QDir destino(FDiretorioDestino);

    BIO* bCert = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bCert, cert.certificado());
    const QByteArray certificado = textoBio(bCert);
    BIO_free(bCert);

    BIO* bCadeia = BIO_new(BIO_s_mem());
    if (cert.cadeia())
        for (int i = 0; i < sk_X509_num(cert.cadeia()); ++i)
            PEM_write_bio_X509(bCadeia, sk_X509_value(cert.cadeia(), i));
    const QByteArray cadeia = textoBio(bCadeia);
    BIO_free(bCadeia);

    BIO* bChave = BIO_new(BIO_s_mem());
    // With the password passed directly and no callback, OpenSSL does not prompt for one.
    const bool ok = PEM_write_bio_PKCS8PrivateKey(bChave, cert.chave(), EVP_aes_256_cbc(), FSenhaPfx.constData(),
                                                  int(FSenhaPfx.size()), nullptr, nullptr) == 1;
    QByteArray chave = textoBio(bChave);
    BIO_free(bChave);
    // Empties this thread's OpenSSL error queue, so later TLS calls do not pick up stale entries.
    ERR_clear_error();
    if (!ok || !chave.contains("BEGIN ENCRYPTED PRIVATE KEY"))
        throw AppError(QStringLiteral("Não foi possível proteger a chave privada do certificado com a senha."));

    Arquivos a{destino.filePath(QStringLiteral("cert.pem")), destino.filePath(QStringLiteral("cert_nokeys.pem")),
               destino.filePath(QStringLiteral("server.key"))};
    gravar(a.chave, chave, 0600);
    gravar(a.certNoKeysPem, certificado, 0644);
    gravar(a.certPem, certificado + cadeia, 0644);
    return a;
}
