#pragma once
// The text of each COLARE document as the court receives it: the generic
// serialisation, then, for three documents, a few edits of the tree (members
// removed when they hold "none", members moved to the end). The unadjusted
// text stays available for the developer copy.

#include "colare/documentos/documentoscontrato.h"
#include "colare/documentos/documentosdispensa.h"
#include "colare/documentos/documentoslicitacao.h"

namespace quarv::colare {

// Phase 1: removes codNaturezaObjeto, codTipoLicitacaoCriterioJulgamento and
// codRegimeExecucao where they hold -1.
void ajustarLicitacaoFase1(JsonValor& raiz);
// Dispensation: idDocumentoPDF only for kinds 1 and 3, idFase2DesertaFracassada
// only for kind 9; in each item codigoUnicoMercadoriaOuServico goes when -1 and
// quantidadeDesdobraUnidade when -1 outside unit code 16; "item" becomes the
// last member.
void ajustarDispensa(JsonValor& raiz);
// Initial contract: a party whose idDocumentoPDF is blank loses that member
// and "contratado" becomes the last member.
void ajustarContratoInicial(JsonValor& raiz);

// The tree sent to the court.
JsonValor documentoEnvio(const TLicitacao& d);
JsonValor documentoEnvio(const TLicitacao2& d);
JsonValor documentoEnvio(const TDispensaColare& d);
JsonValor documentoEnvio(const TAdesaoRegistro& d);
JsonValor documentoEnvio(const TContratoInicial& d);
JsonValor documentoEnvio(const TContratoAditivo& d);
JsonValor documentoEnvio(const TContratoRescisaoColare& d);

// The text sent to the court.
template <class T>
QString textoEnvio(const T& documento)
{
    return escreverJson(documentoEnvio(documento));
}

// The text by the generic rule alone (the developer copy).
template <class T>
QString textoSemAjuste(const T& documento)
{
    return escreverJson(serializar(documento));
}

}  // namespace quarv::colare
