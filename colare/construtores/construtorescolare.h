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
// that list, "", "LIC").
//
// Making the builders is the module's start: the identifiers of interrupted
// sends are written then (AplicarEnviosInterrompidos).

#include "colare/transporte/tdmcolare.h"
#include "platform/db/connection.h"

namespace quarv::colare {

void CriarConstrutoresColare(TDmColare& transporte, db::Connection& conexao);

// Writes to the database every identifier the journal of sends and the file
// of pending write-backs hold and it lacks, and puts in the transport's log
// one line per identifier written (or not) and per send whose answer is
// unknown. Returns the lines of the identifiers.
QStringList AplicarEnviosInterrompidos(TDmColare& transporte, db::Connection& conexao);

}  // namespace quarv::colare
