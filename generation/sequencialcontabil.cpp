#include "generation/sequencialcontabil.h"

#include "generation/consulta.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace quarv::gen {

std::vector<MesRepetido> mesesComNumerosRepetidos(db::Connection& conexao, const std::vector<int>& entidades,
                                                  const QDate& inicioMes, const QDate& fimMes, int exercicio) {
    Consulta q(
        "select a.ug, extract(month from b.datae) as mes from condia_tce a inner join condia_tce b on "
        "b.ug = a.ug and b.seq_sagres = a.seq_sagres where a.ug ");
    q << emLista(entidades) << " and a.datae between " << valor(inicioMes) << " and " << valor(fimMes)
      << " and b.datae between " << valor(QDate(exercicio, 1, 1)) << " and " << valor(QDate(exercicio, 12, 31))
      << " and (b.datae < " << valor(inicioMes) << " or b.datae > " << valor(fimMes) << ") group by 1, 2 order by 1, 2";
    const db::DataSet ds = conexao.query(q.sql(), q.params());
    std::vector<MesRepetido> r;
    r.reserve(std::size_t(ds.physicalRowCount()));
    for (int i = 0; i < ds.physicalRowCount(); ++i)
        r.push_back({db::valueToText(ds.physicalRow(i)[0]).toInt(), db::valueToText(ds.physicalRow(i)[1]).toInt()});
    return r;
}

}  // namespace quarv::gen
