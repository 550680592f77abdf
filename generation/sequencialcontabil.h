#pragma once
// The court sequence (CONDIA_TCE.SEQ_SAGRES) as the monthly run checks it: a
// control number belongs to one entry of the entity's exercise, so numbers of
// the run's month that another month also carries would send the court two
// entries under one number.

#include <QDate>
#include <functional>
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

// The renumbering of the entity's month `mes` numbers its entries on from
// the highest number of the earlier months and carries on into each later
// month whose numbers the new ones reach (a later month above them keeps
// its own). The first such later month, in the renumbering's order, for
// which `bloqueado` is true (its locks would refuse it), or 0 when none: a
// renumbering of `mes` would stop there.
int mesPosteriorQueImpede(db::Connection& conexao, int ug, int mes, int exercicio,
                          const std::function<bool(int mes)>& bloqueado);

}  // namespace quarv::gen
