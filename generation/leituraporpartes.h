#pragma once
// A writer's long list of keys read a part at a time: queries of one text
// with different values, the text prepared once and each part run in turn,
// the rows of all put together in their order.

#include "generation/consulta.h"
#include "platform/db/dataset.h"

#include <vector>

class TDmArqs_2019;

namespace quarv::gen {

// Parts of different texts, or none, are a fault of the writer (ErroGeracao).
// The run's cancellation is checked after each part.
db::DataSet abrirPorPartes(TDmArqs_2019& g, const std::vector<Consulta>& partes);

}  // namespace quarv::gen
