#pragma once
// The court's coding of a bank account (bank, agency, number, check digit,
// account type) and of the subtype of an inter-entity transfer, as SQL
// expressions the writers put into their SELECT and GROUP BY lists.
//
// Cash on hand and the short-term investment accounts have no real bank
// account: the court expects fixed codes for them, decided by the accounting
// account of the bank-account detail (DESCON_DETALHE.BALCO_TCE):
//
//   BALCO_TCE                                  bank   agency  number         digit
//   1111101…  (cash)                           999    9999    999999999999   9
//   114110901, 114110902, 114111201,
//   114111301, 111115001                       888    8888    the account    8
//   114…, 111115003…                           777    7777    the account    7
//   anything else (and NULL)                   the register's own columns
//
// Each function returns text only (no bound value) ending with a blank; the
// table aliases are those of the caller's query. A blank alias gives an
// expression without "AS", fit for a GROUP BY list.
//
//   q << LiteralSql("select ") << GetCaseBancoCTB("H", "G", "BANCO") << LiteralSql(", ") …

#include "generation/consulta.h"

#include <QString>

namespace quarv::gen {

Consulta GetCaseBancoCTB(const QString& descon, const QString& desconDetalhe, const QString& alias = {},
                         const Consulta& campoCoalesce = {});
Consulta GetCaseAgenciaCTB(const QString& descon, const QString& desconDetalhe, const QString& alias = {},
                           const Consulta& campoCoalesce = {});
Consulta GetCaseContaCTB(const QString& descon, const QString& desconDetalhe, const QString& alias = {},
                         const Consulta& campoCoalesce = {});
Consulta GetCaseDigitoContaCTB(const QString& descon, const QString& desconDetalhe, const QString& alias = {},
                               const Consulta& campoCoalesce = {});
Consulta GetCaseTipoContaCTB(const QString& desconDetalhe, const QString& alias = {});

// Subtype of an extra-budgetary transfer: the extra-budget account's own
// SUBTIPO_TCE, else by the receiving entity's TIPO (2 → '001', 4 → '002',
// 12 → '003', other → '9' and the entity's code, campoElse, on two digits).
Consulta GetCaseSubTipoTransferenciaEXT(const QString& tabEmpresa, const QString& extra, const QString& campoElse,
                                        const QString& alias = {});
// Its breakdown: SEQ_TCE, else TIPO 2 → '001', 12 → '002', other → '000'.
Consulta GetCaseDesdobroSubTipoTransferenciaEXT(const QString& tabEmpresa, const QString& extra,
                                                const QString& alias = {});

// ---- the whole account as select columns ----

// What an account outside the fixed codes gets where its register holds
// nothing: the register's values as they are (Nenhuma), or agency "0",
// number "0" and check digit "-1" (ZerosEHifen) as the transfer and
// bank-balance layouts write them.
enum class ReservaConta { Nenhuma, ZerosEHifen };

// Column names of the five coded values.
struct NomesConta {
    const char* banco = "banco";
    const char* agencia = "agencia";
    const char* conta = "conta";
    const char* digito = "dvconta";
    const char* tipo = "tipoconta";
};

// The bank, agency, number, check digit and type of the register `descon`
// and its detail `desconDetalhe` as five select columns named by `nomes`,
// separated by commas.
Consulta ColunasContaTCE(const QString& descon, const QString& desconDetalhe, ReservaConta reserva,
                         const NomesConta& nomes = {});

// ---- the same coding worked out here ----

// The coded values of one bank account, for the writers that read the
// register's columns themselves instead of selecting the expressions above.
struct ContaCodificada {
    db::Value banco, agencia, conta, digito, tipo;
};

// The coding the expressions above (with ReservaConta::ZerosEHifen, the bank
// without default) give for the accounting account `balcoTce` of the detail
// (NULL when the account has no detail) and the register's BANCO,
// AGENCIA_XML, CONTA_XML and DV_CONTA_XML: compared as the database compares
// texts (a prefix as LIKE does, a list without trailing blanks).
ContaCodificada codificarContaTCE(const db::Value& balcoTce, const db::Value& banco, const db::Value& agenciaXml,
                                  const db::Value& contaXml, const db::Value& digitoXml);

}  // namespace quarv::gen
