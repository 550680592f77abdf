#pragma once
// A regular user of the suite (type 0).

#include "app/usuariokwenbase.h"

class TUsuarioKWEN : public TUsuarioKWENInterfacedObject {
public:
    explicit TUsuarioKWEN(quarv::db::Connection* conexao = nullptr);
    std::uint8_t GetTipoUsuarioKWEN() const override { return 0; }

protected:
    bool representante() const override { return false; }
};
