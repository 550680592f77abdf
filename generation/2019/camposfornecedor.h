#pragma once
// The supplier's fields of the ISI records (the identity is a setting of the
// installation: app/fornecedorsistema.h).

#include "app/fornecedorsistema.h"
#include "generation/campo.h"

#include <vector>

// From the registration number to the version of the generating program
// (positions 3 to 528 of both ISI layouts), in the layouts' order.
std::vector<Campo> CamposFornecedor(const FornecedorSistema& f);
