#pragma once
// A client certificate held in memory: certificate, private key and chain,
// handed to the TLS layer without touching the disk. Read from a PFX file
// (PKCS#12), from PEM files, or taken from a PKCS#11 token (tokenpkcs11.h).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "app/apperror.h"

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;
typedef struct ssl_ctx_st SSL_CTX;
struct stack_st_X509;

namespace quarv::colare {

// A password that does not open the file it belongs to.
class ErroSenhaCertificado : public AppError {
public:
    using AppError::AppError;
};

// Asks the user for a password or PIN; nullopt when the user cancels.
using PedidoSenha = std::function<std::optional<QByteArray>(const QString& pergunta)>;

class CertificadoCliente {
public:
    CertificadoCliente();
    ~CertificadoCliente();
    CertificadoCliente(CertificadoCliente&&) noexcept;
    CertificadoCliente& operator=(CertificadoCliente&&) noexcept;
    CertificadoCliente(const CertificadoCliente&) = delete;
    CertificadoCliente& operator=(const CertificadoCliente&) = delete;

    // Reads a PFX file. A wrong password throws ErroSenhaCertificado; a
    // missing or damaged file throws AppError.
    static CertificadoCliente dePfx(const QString& arquivo, const QByteArray& senha);
    // Reads the PEM files (the chain may be blank). An encrypted key asks its
    // password through `pedido` (nullptr: none can be asked). A key kept
    // unencrypted, or readable by every user of the machine, adds a warning to
    // `avisos` naming the file.
    static CertificadoCliente dePem(const QString& certFile, const QString& keyFile, const QString& chainFile,
                                    const PedidoSenha& pedido, QStringList* avisos);
    // Takes ownership of the three (any may be null); `dono` keeps alive
    // whatever the key depends on (a token session).
    static CertificadoCliente deObjetos(X509* cert, EVP_PKEY* chave, stack_st_X509* cadeia,
                                        std::shared_ptr<void> dono = {});

    bool vazio() const { return m_cert == nullptr; }
    X509* certificado() const { return m_cert; }
    EVP_PKEY* chave() const { return m_chave; }
    stack_st_X509* cadeia() const { return m_cadeia; }

    // Installs certificate, key and chain in a TLS context; false when the
    // key does not match the certificate.
    bool aplicar(SSL_CTX* ctx) const;

    // The subject's common name, and the validity end as "dd/MM/yyyy".
    QString titular() const;
    QString validoAte() const;

private:
    void liberar();
    X509* m_cert = nullptr;
    EVP_PKEY* m_chave = nullptr;
    stack_st_X509* m_cadeia = nullptr;
    std::shared_ptr<void> m_dono;
};

// Subject common name of a certificate.
QString nomeComum(X509* cert);

}  // namespace quarv::colare
