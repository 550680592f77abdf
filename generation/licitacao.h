#pragma once
// Procurement codes that the commitment and contract layouts share (both
// exercises): the court's procurement modality of a procurement text, the
// legal basis of a dispensation or inexigibility and the table of legal bases
// of the procurement law.

#include "generation/consulta.h"

#include <QString>
#include <optional>

namespace quarv::gen {

// The court's modality of an (upper-cased) procurement text `modalidade`, as
// an SQL CASE without alias; `obra` is the procurement's works flag ('S' for
// works): "OUTRO" '00'; "CONVITE" '03' ('04' for works); "TOMADA" '05' ('06');
// "CONCORR" '07' ('08'); "LEILÃO"/"LEILAO" '09'; "DISPENSA" '10'; "INEXIG"
// '11'; "CONCURSO" '12'; "PREGÃO"/"PREGAO" '13'; NULL for anything else.
Consulta CaseModalidadeLicitacao(const Consulta& modalidade, const Consulta& obra);

// The two-digit code of a legal basis: a one-digit code ("4") gains its
// leading zero; anything else is trimmed and kept.
QString CodigoFundamentoLegal(const QString& codigo);

// The legal-basis code of a commitment or contract. `proprio` is the code kept
// with the commitment (contract), used for a dispensation or inexigibility
// (`licitacao` containing "DISPENSA" or "INEXIG") when it is filled. Otherwise
// the procurement record decides: for a dispensation (`licitacaoProcesso`
// containing "DISPENSA") the inciso named in `artigoInciso` ("... inciso XXIV
// ...") gives its number; for an inexigibility, incisos I, II and III give
// 71, 72 and 73 and "caput" 79. "0" when nothing applies. With
// `ignorarCaixa` the texts are compared upper-cased.
QString FundamentoLegalLicitacao(const QString& licitacao, const std::optional<QString>& proprio, const QString& licitacaoProcesso,
                                 const QString& artigoInciso, bool ignorarCaixa);

// The text of a legal-basis code in the table of legal bases; codes are
// compared whole, so a code outside the table (a one-digit code, "06") gives
// an empty text.
QString Retorna_fundamento_legal(const QString& codigo);

// Dispensation (10) and inexigibility (11): the modalities with a legal basis.
bool ModalidadeComFundamento(const QString& modalidade);

}  // namespace quarv::gen
