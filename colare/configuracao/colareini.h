#pragma once
// COLARE.ini, in the folder of the open exercise: which client certificate the
// transport uses.
//
//   [CONFIG]       TIPO=A1|A3 (missing: A1)
//   [CERTIFICADO]  PFXFILE       the A1 certificate as a PFX (PKCS#12) file;
//                                when set, the PEM keys below are not read
//                  CERTFILE      client certificate PEM (without its key)
//                  KEYFILE       private key PEM (encrypted PKCS#8 preferred)
//                  ROOTCERTFILE  certificate chain PEM
//   [PKCS11]       MODULO        path of the token's PKCS#11 module
//                  TOKEN         token label (blank: the first token found)
//                  ID_CHAVE      id of the certificate and key on the token, in
//                                hexadecimal (blank: chosen by the user)
//
// Passwords and PINs are never written here.

#include <QString>

namespace quarv::colare {

struct ColareIni {
    QString tipo;  // as read; empty when the key is missing
    QString pfxFile;
    QString certFile;
    QString keyFile;
    QString rootCertFile;
    QString moduloPkcs11;
    QString tokenPkcs11;
    QString idChavePkcs11;

    // "A3" only when TIPO says so; missing or anything else is A1.
    bool ehA3() const { return tipo.trimmed().compare(QLatin1String("A3"), Qt::CaseInsensitive) == 0; }

    static ColareIni ler(const QString& caminho);
    // Writes every key above; false when the file cannot be written.
    bool gravar(const QString& caminho) const;

    // CaminhoDB("D") + "COLARE.ini".
    static QString caminhoPadrao();
};

}  // namespace quarv::colare
