#pragma once
// A3 certificates: a token or smart card reached through its PKCS#11 module.
// The module is loaded in-process; certificates are listed without a PIN; the
// private key is used on the token after a login with the PIN (asked, never
// stored) and never leaves it.

#include "colare/transporte/certificadocliente.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace quarv::colare {

struct CertificadoToken {
    QString token;     // token label
    QString rotulo;    // object label
    QByteArray id;     // object id (raw bytes)
    QString titular;   // subject common name
    QString validoAte; // "dd/MM/yyyy"
};

class TokenPkcs11 {
public:
    // Loads the module. A missing or unloadable module throws AppError naming
    // the path and the setting to check.
    explicit TokenPkcs11(const QString& modulo);
    ~TokenPkcs11();
    TokenPkcs11(const TokenPkcs11&) = delete;
    TokenPkcs11& operator=(const TokenPkcs11&) = delete;

    // Certificates of the token with that label (blank: of every token
    // present). No token present throws AppError.
    std::vector<CertificadoToken> certificados(const QString& rotuloToken);

    // Logs in with the PIN and returns the certificate with the key of that
    // id, usable by the TLS layer while `token` lives (the result keeps it).
    // A wrong PIN throws ErroSenhaCertificado.
    static CertificadoCliente certificado(const std::shared_ptr<TokenPkcs11>& token, const QString& rotuloToken,
                                          const QByteArray& id, const QByteArray& pin);

    const QString& modulo() const { return m_modulo; }

private:
    struct Dados;
    std::unique_ptr<Dados> d;
    QString m_modulo;
};

// Hexadecimal (upper case) of an id, as COLARE.ini keeps it.
QString idHex(const QByteArray& id);

}  // namespace quarv::colare
