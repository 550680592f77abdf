#pragma once
// The court coding of a bank account (bank, agency, account number, check
// digit and account type) as select columns, from the account's register
// (DESCON) and the accounting account of its detail (DESCON_DETALHE.BALCO_TCE).

#include "generation/consulta.h"

#include <QString>

namespace quarv::gen {

// What an account outside the special patterns (cash, investments) gets where
// its register holds nothing: nothing (the register's values as they are), or
// agency "0", account "0" and check digit "-1".
enum class ReservaConta { Nenhuma, ZerosEHifen };

// Column names of the five coded values in a select list.
struct NomesConta {
    const char* banco = "banco";
    const char* agencia = "agencia";
    const char* conta = "conta";
    const char* digito = "dvconta";
    const char* tipo = "tipoconta";
};

// "<bank> AS banco, <agency> AS agencia, <account> AS conta, <digit> AS
// dvconta, <type> AS tipoconta" for the register `descon` and detail `detalhe`
// (table aliases of the caller's query).
Consulta ColunasContaTCE(const QString& descon, const QString& detalhe, ReservaConta reserva,
                         const NomesConta& nomes = {});

}  // namespace quarv::gen

#include "platform/db/value.h"

#include <vector>

namespace quarv::gen {

// The source of funds of a row: the group, code and detail columns that start
// at position `grupo`, joined without separator (NULL as nothing).
QString FonteJunta(const std::vector<db::Value>& linha, int grupo);

// The first `n` values of a row: the key of a master row whose key columns
// come first in its query.
std::vector<db::Value> ChaveInicial(const std::vector<db::Value>& linha, int n);

}  // namespace quarv::gen
