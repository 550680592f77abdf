#pragma once
// Addresses of the court's web pages the COLARE menu opens, from section
// [COLARE] of KWEN.INI (each overridden by QUARV_COLARE_<KEY>):
//   URL_COLARE_ENVIOS     the court's manual-submission login page
//   URL_DOCUMENTACAO      the court's COLARE documentation
//   URL_ASSINADOR_TCM     the court's signer download
//   URL_ASSINADOR_SERPRO  the federal data service's signer download page

#include <QString>

namespace quarv::colare {

// The address of a key; empty when not set.
QString EnderecoPaginaColare(const QString& chave);

}  // namespace quarv::colare
