#pragma once
// Base of the newer data modules: owns a parameter list, made on first use.

#include "app/parametros.h"

class TDMBaseQUARV {
public:
    virtual ~TDMBaseQUARV() = default;
    virtual IParametros& getParametros();

private:
    IParametrosPtr FParametros;
};
