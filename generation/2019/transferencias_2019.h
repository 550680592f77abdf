#pragma once
// The month's transfers between bank accounts (TRANSFERENCIA), shared by the
// layouts of transfers between accounts (TRB) and between sources of funds of
// one account (TFR).
//
// Origin columns, in this order: CodOrgaoOrigem, CodUnidadeOrigem,
// bancoOrigem, AgenciaOrigem, ContaOrigem, dvContaOrigem, tipocontaOrigem,
// frgOrigem, frcOrigem, vgOrigem; then the destination's columns as asked;
// then vlrTransf, the sum of the transfers of the group.

#include "generation/consulta.h"
#include "generation/contextoexecucao.h"
#include "generation/registro.h"
#include "platform/db/indicechave.h"
#include "platform/db/value.h"

class TDmArqs_2019;

namespace quarv::gen {

// How much of the destination a query carries.
enum class DestinoTransferencia {
    Nenhum,       // origin columns only (the destination is not joined)
    SoJuncao,     // origin columns only, transfers without destination detail left out
    Fonte,        // + frgDestino, frcDestino, vgDestino
    Completo      // + CodOrgaoDestino, CodUnidadeDestino, bancoDestino ... tipocontaDestino, frgDestino, frcDestino, vgDestino
};

// Transfers of the run's month from accounts of the run's entities, between two
// accounts (entreContas) or within one account, grouped by their columns and
// ordered by them.
Consulta TransferenciasDoMes(const ContextoExecucao& ctx, bool entreContas, DestinoTransferencia destino);

// A check digit as these layouts write it: its first character (a missing
// digit, coded "-1", is written "-").
QString DigitoTransferencia(const db::Value& v);

// The origin's fields that open the records of TRB and TFR: organ, unit,
// coded account and source (values 0 and 1 of the writer: the check digit
// and the source joined).
inline constexpr auto kOrigemTransferencia =
    campos(col("codOrgaoOrigem", N, 2, "CodOrgaoOrigem"), col("codUnidadeOrigem", N, 2, "CodUnidadeOrigem"),
           col("bancoOrigem", N, 3, "bancoOrigem"), col("agenciaOrigem", N, 4, "AgenciaOrigem"),
           col("contaOrigem", N, 12, "ContaOrigem"), arg("dvContaOrigem", S, 1, 0),
           col("tipoContaOrigem", N, 2, "tipocontaOrigem"), arg("fonteOrigem", N, 6, 1));

// Number of origin columns.
inline constexpr int kColunasOrigem = 10;

// The destination rows of a query with destination columns found by their
// origin (all origin columns, the check digit included: a destination is
// under one origin only; NULLs match NULLs).
db::IndiceChave DestinosPorOrigem(const db::DataSet& destinos);

// The bank transfers file (TRB) of both exercises.
struct VarianteTransferencias {
    // A transfer whose destination detail is missing is left out of record
    // 10 too (2018), instead of counting there without a record 11.
    bool origemSoComDestino = false;

    static constexpr VarianteTransferencias exercicio2019() { return {}; }
    static constexpr VarianteTransferencias exercicio2018() { return {true}; }
};

// Writes the month's TRB file of the generator `g`.
void escreverTransferencias(TDmArqs_2019& g, const VarianteTransferencias& v);

}  // namespace quarv::gen
