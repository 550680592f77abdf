#pragma once
// A representative (login beginning with "@", type 1): level 1, monitor "T",
// every weekday allowed by default.

#include "app/usuariokwenbase.h"

class TUsuarioRepresentante : public TUsuarioKWENInterfacedObject {
public:
    explicit TUsuarioRepresentante(quarv::db::Connection* conexao = nullptr);
    std::uint8_t GetTipoUsuarioKWEN() const override { return 1; }

protected:
    bool representante() const override { return true; }
};
