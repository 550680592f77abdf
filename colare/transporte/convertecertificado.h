#pragma once
// Turns an A1 certificate's PFX file into the PEM files that COLARE.ini can
// name, in-process:
//   cert.pem          the certificate followed by its chain (ROOTCERTFILE)
//   cert_nokeys.pem   the certificate alone (CERTFILE)
//   server.key        the private key, encrypted PKCS#8 (AES-256) with the
//                     PFX password, readable by its owner only (KEYFILE)
// No key is ever written in clear; a PFX without a password is refused.

#include <QByteArray>
#include <QString>

class TConverteCertificado {
public:
    struct Arquivos {
        QString certPem;        // cert.pem
        QString certNoKeysPem;  // cert_nokeys.pem
        QString chave;          // server.key
    };

    TConverteCertificado(QString ArquivoPfx, QByteArray SenhaPfx, QString DiretorioDestino);
    ~TConverteCertificado();

    // Writes the three files; throws quarv::AppError (a wrong password:
    // quarv::colare::ErroSenhaCertificado) with nothing half-written left.
    Arquivos ToCertPem();

private:
    QString FArquivoPfx;
    QByteArray FSenhaPfx;
    QString FDiretorioDestino;
};
