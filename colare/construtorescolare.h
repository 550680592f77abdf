#pragma once
// Makes the document builders of every kind once, on the suite connection,
// registers each with the transport under its layout name and sets the
// program's globals (DmColare_Licitacao1, dmColare_Dispensa,
// DmColare_ContratoInicial, DmColare_ContratoAditivo, DmColare_Licitacao2,
// DmColare_AdesaoRegPreco, DmColare_ContratoRescisao). The send window calls
// it when first created; the builders then live until the program ends.
//
// A run from a window: fill FiltrosContratoInicial or FiltrosAditivosContratos
// (contract kinds), set aoProgredir and aoRegistrarErros, clear the log
// (LimparLog), then Transmitir(layout, "1", year, keys of the ticked rows, "", "LIC").
// The rescissions: the grid shows DmColare_ContratoRescisao->AbrirVisualizaRescisao(year)
// (GERAR ticked in memory) and the run is Transmitir("CONTRATO_RESC", "1", year,
// that list, "", "LIC"). The adhesion kind is offered only while
// DmColare_AdesaoRegPreco->Disponivel() (developer mode).

#include "colare/tdmcolare.h"
#include "platform/db/connection.h"

namespace quarv::colare {

void CriarConstrutoresColare(TDmColare& transporte, db::Connection& conexao);

}  // namespace quarv::colare
