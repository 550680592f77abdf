#pragma once
// Shared by the COLARE tests: one set of test certificates per test program,
// a stand-in server, a COLARE.ini naming the client PFX, a transport pointed
// at the server with short time limits, and recorded windows.

#include "colare/transporte/certificadosessao.h"
#include "colare/transporte/janelascolare.h"
#include "colare/transporte/tdmcolare.h"
#include "tools/colare-substituto/pki.h"
#include "tools/colare-substituto/servidortls.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace quarv::test {

using substituto::PedidoRecebido;
using substituto::PkiTeste;
using substituto::RespostaRoteiro;
using substituto::ServidorTls;

// The certificates, made once for the program.
const PkiTeste& pki();

class ColareTeste : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A server with the right certificate demanding a client of the test CA.
    ServidorTls& servidor();
    // A transport on the server, with the client PFX in COLARE.ini.
    TDmColare& dm();
    colare::ConfiguracaoColare configuracao() const;
    void escreverColareIni(const colare::ColareIni& ini);

    QTemporaryDir m_pasta;
    QString m_colareIni;
    std::unique_ptr<ServidorTls> m_servidor;
    std::unique_ptr<TDmColare> m_dm;
    int m_senhasPedidas = 0;
    QByteArray m_senha = PkiTeste::senhaPfx;
    std::vector<QStringList> m_errosMostrados;
};

}  // namespace quarv::test
