#pragma once
// What the COLARE transport needs of the windows, installed by the window
// layer (colare/ui). Left empty (tests, tools), a selection or a question
// gives no answer and court errors go to quarv::ui().

#include "colare/transporte/certificadocliente.h"
#include "colare/transporte/representacoesusuariocolare.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace quarv::colare {

struct CertificadoToken;

struct JanelasColare {
    // The representation selection dialog; nullopt when the user cancels.
    std::function<std::optional<TRepresentacaoColare>(const TRepresentacoesUsuarioColare&)> selecionarRepresentacao;
    // Asks a password or PIN (masked); nullopt when the user cancels.
    PedidoSenha pedirSenha;
    // The error window with the court's answer, line by line (modal).
    std::function<void(const QStringList& linhas)> mostrarErros;
    // Several certificates on a token: the index the user picks, or nullopt.
    std::function<std::optional<int>(const std::vector<CertificadoToken>&)> selecionarCertificadoToken;
};

// The installed set (one per program).
JanelasColare& janelasColare();

}  // namespace quarv::colare
