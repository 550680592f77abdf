#pragma once
// The session data module: holds the logged-in user for the whole run.

#include "app/iusuariokwen.h"

class TDMSessao {
public:
    const IUsuarioKWENPtr& UsuarioConectado() const { return FUsuarioConectado; }
    void setUsuarioConectado(IUsuarioKWENPtr usuario) { FUsuarioConectado = std::move(usuario); }

    // Creates the global DMSessao (replacing one that exists); it lives until
    // destruir() or the end of the program.
    static TDMSessao* criar();
    static void destruir();

private:
    IUsuarioKWENPtr FUsuarioConectado;
};

extern TDMSessao* DMSessao;
