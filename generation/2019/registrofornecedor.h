#pragma once
// The supplier's fields of the ISI records, from the registration number to
// the version of the generating program (positions 3 to 528 of both ISI
// layouts), and their values.

#include "app/fornecedorsistema.h"
#include "generation/registro.h"
#include "platform/db/value.h"

#include <vector>

namespace quarv::gen {

// The writer's values 0 to 14 (valoresFornecedor).
inline constexpr auto kCamposFornecedor = campos(
    arg("cnpjFornecedor", N, 14, 0), arg("tipoInscricao", N, 1, 1), arg("razaoSocial", S, 100, 2),
    arg("logradouro", S, 50, 3), arg("bairro", S, 20, 4), arg("cidade", S, 20, 5), arg("uf", S, 2, 6),
    arg("cep", S, 8, 7), arg("telefone", S, 10, 8), arg("email", S, 80, 9), arg("cpfResponsavel", S, 11, 10),
    arg("nomeResponsavel", S, 50, 11), arg("emailResponsavel", S, 100, 12), arg("nomeSistema", S, 50, 13),
    arg("versaoSistema", S, 10, 14));
inline constexpr int kQtdValoresFornecedor = 15;

// The supplier's values in the order of kCamposFornecedor; the version is the
// digits of the program's version.
std::vector<db::Value> valoresFornecedor(const FornecedorSistema& f);

}  // namespace quarv::gen
