#pragma once
// GO_MUNICIPIO_ORGAO.XML: the court's list of municipalities and organs that
// the configuration window loads into an in-memory dataset (fields
// CodMunicipio, Municipio, codOrgao, Orgao, Tipo, CodTipoOrgao, text of up to
// 250 characters). One ROW element per organ, the values as attributes:
//
//   <DATAPACKET Version="2.0">
//     <METADATA><FIELDS><FIELD attrname="CodMunicipio" fieldtype="string" WIDTH="250"/>...</FIELDS></METADATA>
//     <ROWDATA><ROW CodMunicipio="247" Municipio="..." codOrgao="01" Orgao="..." Tipo="..." CodTipoOrgao="02"/>...</ROWDATA>
//   </DATAPACKET>
//
// The demo list holds the demo municipality (its entities with their court
// codes) and a few fictional neighbours. UTF-8.

#include <QByteArray>

namespace quarv::demodb {

struct Cadastro;

QByteArray xmlMunicipios(const Cadastro& cadastro);

}  // namespace quarv::demodb
