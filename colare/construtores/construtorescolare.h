#pragma once
// Makes the document builder of every kind of the table of kinds
// (colare/tiposenviocolare.*) once, on the suite connection, and registers
// each with the transport under its layout name, which keeps it alive; the
// send window and a run find them there (TDmColare::Construtor). The send
// window calls it when first created; the builders then live until the
// program ends.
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
// unknown. Returns the lines of the identifiers, which it also keeps in the
// transport's GravacoesPendentesInicio.
QStringList AplicarEnviosInterrompidos(TDmColare& transporte, db::Connection& conexao);

}  // namespace quarv::colare
