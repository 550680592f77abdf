/*
 * Turns the supplier's identity settings into the run of fields that both ISI records share,
 * adding a constant registration type and the program's version.
 */
#include "generation/2019/camposfornecedor.h"

#include "app/funcoes.h"

std::vector<Campo> CamposFornecedor(const FornecedorSistema& f) {
    // The widths add up to 526, exactly positions 3 to 528, so changing one shifts the fields
    // after it.
    return {
        {"cnpjFornecedor", "N", 14, f.cnpj},
        {"tipoInscricao", "N", 1, QStringLiteral("2")},
        {"razaoSocial", "S", 100, f.razaoSocial},
        {"logradouro", "S", 50, f.endereco},
        {"bairro", "S", 20, f.bairro},
        {"cidade", "S", 20, f.cidade},
        {"uf", "S", 2, f.uf},
        {"cep", "S", 8, f.cep},
        {"telefone", "S", 10, f.fone},
        {"email", "S", 80, f.email},
        {"cpfResponsavel", "S", 11, f.cpfResponsavel},
        {"nomeResponsavel", "S", 50, f.nomeResponsavel},
        {"emailResponsavel", "S", 100, f.emailResponsavel},
        {"nomeSistema", "S", 50, f.sistema},
        // The digits of the program's version.
        {"versaoSistema", "S", 10, Peganumero(GetBuildInfo())},
    };
}
