#pragma once
// Certificates made at test time in a temporary folder: a test CA, a second
// CA nobody trusts, server certificates (right host, wrong host, other CA),
// client certificates (of the test CA and of the other CA) and their PFX
// files. Everything is EC P-256 so that making them takes milliseconds.

#include <QString>

namespace quarv::test {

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

}  // namespace quarv::test
