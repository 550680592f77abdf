#pragma once
// Fictional certificates for the stand-in of the COLARE services, made with
// OpenSSL in-process. Everything is EC P-256 so that making them takes
// milliseconds.
//
// PkiTeste: the tests' set, in a temporary folder: a test CA, a second CA
// nobody trusts, server certificates (right host, wrong host, other CA),
// client certificates (of the test CA and of the other CA) and their PFX
// files. Its PEM keys are written unencrypted (throw-away test files).
//
// PkiDemo: the demo's set: a CA, a server certificate for 127.0.0.1 and
// localhost and a client certificate as a PFX. No key is written in clear:
// the PFX is encrypted and the server key is an encrypted PKCS#8 PEM
// (AES-256), both with the given password and mode 0600.

#include <QString>

namespace quarv::substituto {

struct PkiTeste {
    QString pasta;
    QString ca;                 // ca.pem: the test CA
    QString outraCa;            // outraca.pem
    QString servidorCert, servidorChave;            // SAN 127.0.0.1 and localhost
    QString servidorOutroNomeCert, servidorOutroNomeChave;  // SAN outro.exemplo only
    QString servidorOutraCaCert, servidorOutraCaChave;      // right host, other CA
    QString clientePfx;         // client of the test CA, password senhaPfx
    QString clienteOutraCaPfx;  // client of the other CA, password senhaPfx
    QString clienteCert, clienteChave;  // the test CA's client as PEM (key unencrypted)
    QString clienteOutraCaCert;         // the other CA's client certificate as PEM
    QString nomeCliente;        // the client's common name
    static constexpr const char* senhaPfx = "s3nha-Teste";

    // Makes everything in `pasta` (which must exist).
    static PkiTeste criar(const QString& pasta);
};

// The password of the demo's PFX and server key: QUARV_DEMO_SENHA_CERTIFICADO
// when set and not blank, else the documented demo password below (the demo
// certificates are fictional and trusted by nothing but the stand-in).
inline constexpr const char* kSenhaDemoPadrao = "demo-colare";
QByteArray senhaDemo();

struct PkiDemo {
    QString ca;             // ca.pem
    QString servidorCert;   // servidor.pem: SAN 127.0.0.1 and localhost
    QString servidorChave;  // servidor.key: encrypted with the password
    QString clientePfx;     // cliente.pfx: encrypted with the password
    QString nomeCliente;

    // Makes everything in `pasta` (created when missing), replacing what is
    // there; throws std::runtime_error with a Portuguese message.
    static PkiDemo criar(const QString& pasta, const QByteArray& senha);
};

}  // namespace quarv::substituto
