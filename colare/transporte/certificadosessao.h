#pragma once
// Passwords and PINs given during this run of the program, kept in memory
// only (never written, never logged) so that each is asked once per run. A
// password that turns out wrong is forgotten and asked again next time.

#include "colare/transporte/certificadocliente.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace quarv::colare {

class CertificadoSessao {
public:
    // The password kept for `chave` (a file path, a token), else asked
    // through `pedido` with `pergunta`; nullopt when the user cancels.
    static std::optional<QByteArray> senha(const QString& chave, const QString& pergunta, const PedidoSenha& pedido);
    static void esquecer(const QString& chave);
    // Wipes every kept password.
    static void esquecerTodas();
};

}  // namespace quarv::colare
