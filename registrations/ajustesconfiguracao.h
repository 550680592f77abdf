#pragma once
// What the court configuration reads besides its datasets: the one client
// CNPJ offered the panel of financial-transfer accounts, and the court's list
// of municipalities and organs (GO_MUNICIPIO_ORGAO.XML).

#include <QString>

namespace quarv::db {
class DataSet;
}

namespace quarv::config {

// The setting CnpjRepasseFinanceiro: environment variable
// QUARV_CNPJ_REPASSE_FINANCEIRO, else key CnpjRepasseFinanceiro of section
// [QUARV] of the suite's KWEN.INI; empty (no client sees the panel) when unset.
QString cnpjRepasseFinanceiro();

// The transfer panel is offered to the client of that CNPJ (digits compared)
// in exercise 2019 only.
bool ofereceRepasse(const QString& cgcCliente, const QString& exercicio, const QString& cnpjConfigurado);

// Fills `destino` (an in-memory dataset, recreated with the six text fields
// CodMunicipio, Municipio, codOrgao, Orgao, Tipo, CodTipoOrgao of 250
// characters) from the court's data-packet XML. False, leaving `destino`
// untouched, when the file is missing or is no such packet.
bool carregarMunicipiosTce(const QString& arquivo, quarv::db::DataSet& destino);

}  // namespace quarv::config
