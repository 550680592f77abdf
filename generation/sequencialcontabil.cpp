#include "generation/sequencialcontabil.h"

#include "generation/consulta.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace quarv::gen {

std::vector<MesRepetido> mesesComNumerosRepetidos(db::Connection& conexao, const std::vector<int>& entidades,
                                                  const QDate& inicioMes, const QDate& fimMes, int exercicio) {
    // The month's control numbers first (date index), then their lines of the
    // other months through the control-number index: the year's lines are
    // never scanned ("+ 0" keeps the year's date range off the date index).
    Consulta q("select a.ug, extract(month from b.datae) as mes from (select distinct x.ug, x.seq_sagres from "
               "condia_tce x where x.ug ");
    q << emLista(entidades) << " and x.datae between " << valor(inicioMes) << " and " << valor(fimMes)
      << ") a inner join condia_tce b on b.ug = a.ug and b.seq_sagres = a.seq_sagres where b.datae + 0 between "
      << valor(QDate(exercicio, 1, 1)) << " and " << valor(QDate(exercicio, 12, 31)) << " and (b.datae + 0 < "
      << valor(inicioMes) << " or b.datae + 0 > " << valor(fimMes) << ") group by 1, 2 order by 1, 2";
    const db::DataSet ds = conexao.query(q.sql(), q.params());
    std::vector<MesRepetido> r;
    r.reserve(std::size_t(ds.physicalRowCount()));
    for (int i = 0; i < ds.physicalRowCount(); ++i)
        r.push_back({db::valueToText(ds.physicalRow(i)[0]).toInt(), db::valueToText(ds.physicalRow(i)[1]).toInt()});
    return r;
}

}  // namespace quarv::gen
