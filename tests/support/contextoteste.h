#pragma once
// A run's context as a test asks for it, typed as the generation window and
// quarv-gerar build it.

#include "generation/contextoexecucao.h"

#include <QString>
#include <vector>

// `mes` 0: none (the planning-law run). `pasta` ends with "/".
inline quarv::gen::ContextoExecucao contextoTeste(quarv::gen::TipoExecucao tipo, std::vector<int> entidades, int mes,
                                                  const QString& pasta, bool zipar = false,
                                                  quarv::gen::OrigemExecucao origem =
                                                      quarv::gen::OrigemExecucao::LinhaDeComando) {
    quarv::gen::ContextoExecucao c;
    c.tipo = tipo;
    c.entidades = std::move(entidades);
    c.mes = mes;
    c.pasta = pasta;
    c.zipar = zipar;
    c.origem = origem;
    return c;
}
