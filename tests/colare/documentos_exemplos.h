#pragma once
// The documents of the expected files in esperado/, built as a builder would.

#include "colare/documentos/documentoscontrato.h"
#include "colare/documentos/documentosdispensa.h"
#include "colare/documentos/documentoslicitacao.h"

namespace quarv::colare::exemplos {

TLicitacao licitacaoFase1Concurso();
TLicitacao licitacaoFase1SemRegime();
TLicitacao2 licitacaoFase2();
TDispensaColare dispensaTipo1();
TDispensaColare dispensaTipo2();
TDispensaColare dispensaTipo9();
TAdesaoRegistro adesao();
TContratoInicial contratoInicialSemPdf();
TContratoAditivo contratoAditivoMarcador();
TContratoAditivo contratoAditivoDecrescimo();
TContratoRescisaoColare contratoRescisao();

}  // namespace quarv::colare::exemplos
