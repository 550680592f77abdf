#pragma once
// The court sequence (CONDIA_TCE.SEQ_SAGRES) as the monthly run checks it: a
// control number belongs to one entry of the entity's exercise, so numbers of
// the run's month that another month also carries would send the court two
// entries under one number.

#include <QDate>
#include <vector>

namespace quarv::db {
class Connection;
}

namespace quarv::gen {

struct MesRepetido {
    int ug = 0;
    int mes = 0;  // the other month that carries numbers of the run's month
};

// Per entity of `entidades`, the other months of the exercise `exercicio`
// that carry a control number of the month from `inicioMes` to `fimMes`;
// ordered by entity and month. The month's numbers are matched through the
// (UG, SEQ_SAGRES) index, a range per run of consecutive numbers.
std::vector<MesRepetido> mesesComNumerosRepetidos(db::Connection& conexao, const std::vector<int>& entidades,
                                                  const QDate& inicioMes, const QDate& fimMes, int exercicio);

}  // namespace quarv::gen
