#pragma once
// The month's revenue postings per rubric, per rubric and bank account, and per
// rubric, bank account and source of funds, shared by the revenue layout (the
// collections) and the revenue annulment layout (the postings of the opposite
// sign). Three kinds of revenue sheet, each with its sign rule:
//
// - ordinary revenue (code not beginning with "9"): collections are positive
//   postings, annulments negative ones (written positive);
// - deductions coded "9" (not "95"): collections are negative postings
//   (written positive), annulments positive ones;
// - deductions held against "95" sheets: as the "9" deductions, the rubric
//   being the deduction's court code (its first 12 characters in the
//   collections, its first 11 in the annulments).

#include "generation/consulta.h"
#include "generation/contextoexecucao.h"
#include "generation/registro.h"
#include "platform/db/dataset.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace quarv::gen {

enum class NivelReceita {
    Rubrica,  // CodOrgao, CodUnidade, Rubrica, VlReceita
    Conta,    // ... Rubrica, banco, agencia, conta, dvconta, tipoconta, VlReceita
    Fonte     // ... tipoconta, fongrupo, foncodigo, vingrupo, VlReceita, MembroReceita
};

// Collections (anulacao false) or annulments (true) of the run's month and
// entities on sheets of the budget (EXTRA 'N') whose postings have a bank
// account detail; one row per group of the level, ordered by its columns.
// The three kinds of sheet (ordinary revenues, deductions coded "9",
// deductions held against "95" sheets) are each grouped on their own, and a
// group found in more than one kind comes once per kind, in that order; at the
// sources level MembroReceita (1, 2, 3) tells the kind of the row.
Consulta ReceitaDoMes(const ContextoExecucao& ctx, bool anulacao, NivelReceita nivel);

// Names of the court's deduction codes (the deductions held against "95"
// sheets have no rubric name of their own in the revenue table), by code.
const QHash<QString, QString>& NomesDeducoes();

class MotorArquivos;

// Writes the revenue records of both layouts: each row of `rubricas`
// (record 10, its writer's values given by `valores10`, none when empty),
// below it its bank accounts of `contas` (11) and below each account its
// sources of funds of `fontes` (12, the source joined as its one value). The
// key columns come first in each result: organ, unit and rubric, then the
// account's bank, branch, number, check digit and kind; the sources' group,
// code and detail are the columns fongrupo, foncodigo and vingrupo.
void GravarReceitaPorConta(MotorArquivos& motor, const db::DataSet& rubricas, const db::DataSet& contas,
                           const db::DataSet& fontes, Registro r10, Registro r11, Registro r12,
                           const std::function<std::vector<db::Value>(const std::vector<db::Value>&)>& valores10 = {});

}  // namespace quarv::gen
