/*
 * Lists the supplier's data as fifteen values by position, because the field layout picks each one
 * by its index: swapping two would misplace both.
 */
#include "generation/2019/registrofornecedor.h"

#include "app/funcoes.h"

namespace quarv::gen {

std::vector<db::Value> valoresFornecedor(const FornecedorSistema& f) {
    return {f.cnpj,  QStringLiteral("2"), f.razaoSocial,     f.endereco,         f.bairro,
            f.cidade, f.uf,               f.cep,             f.fone,             f.email,
            f.cpfResponsavel, f.nomeResponsavel, f.emailResponsavel, f.sistema, Peganumero(GetBuildInfo())};
}

}  // namespace quarv::gen
