#pragma once
// The COLARE windows on the builders' test environment: the stand-in server,
// a demo database of the test's own opened by the global data module (DM),
// the transport of the stand-in as the program's DmColare and the builders
// made on DM's connection. With QUARV_CAPTURA_DIR set, capturar() saves a
// picture of a window there.

#include "tests/colare/ambienteconstrutores.h"

#include "app/tdm.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace quarv::test {

class JanelasColareTeste : public ConstrutorTeste {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs on the test's database before the module's start (the builders
    // made, the journal's pending identifiers written).
    virtual void antesDoInicio() {}

    // Waits (processing events) until `pronto` holds or the time is up.
    static bool esperar(const std::function<bool()>& pronto, int ms = 5000);
    static void capturar(QWidget* w, const QString& nome);
    // Requests the stand-in received, by path.
    QStringList caminhosPedidos() const;

    std::unique_ptr<TDM> m_tdm;
};

// Runs `acao` on the modal window that opens next.
void quandoAbrirModal(std::function<void(QWidget*)> acao, int tentativas = 500);

}  // namespace quarv::test
