// The court sequence (CONDIA_TCE.SEQ_SAGRES) in the order of the months: the
// steps that post after the diary (the 2018 balance postings) number their
// entries after the entity's last one, whatever their month. Here each
// entity's numbered entries are numbered again, month by month, keeping their
// order within the month and continuing from the highest number of the earlier
// months, as the renumbering window numbers them. An entry keeps its lines
// together; entries without a number are left alone. A diary already in order
// keeps every number.

#include "db/contexto.h"
#include "db/etapas.h"

#include "platform/db/connection.h"

#include <vector>

namespace quarv::demodb {

namespace {

struct Faixa {
    std::int64_t ug, primeiro, ultimo, deslocamento;  // entries primeiro..ultimo move by deslocamento
};

}  // namespace

void gerarSequenciaDiario(Contexto& ctx)
{
    db::Connection& banco = ctx.banco();
    const auto entradas = banco.query(QStringLiteral(
        "SELECT UG, SEQ_SAGRES, MIN(EXTRACT(MONTH FROM DATAE)) FROM CONDIA_TCE WHERE SEQ_SAGRES IS NOT NULL "
        "GROUP BY UG, SEQ_SAGRES ORDER BY 1, 3, 2"));
    std::vector<Faixa> faixas;
    std::int64_t ug = -1, novo = 0;
    for (int i = 0; i < entradas.physicalRowCount(); ++i) {
        const auto& l = entradas.physicalRow(i);
        const std::int64_t u = std::get<std::int64_t>(l[0]), seq = std::get<std::int64_t>(l[1]);
        if (u != ug) {
            ug = u;
            novo = 0;
        }
        ++novo;
        if (novo == seq)
            continue;
        Faixa* f = faixas.empty() ? nullptr : &faixas.back();
        if (f && f->ug == u && f->ultimo + 1 == seq && f->deslocamento == novo - seq)
            f->ultimo = seq;
        else
            faixas.push_back({u, seq, seq, novo - seq});
    }
    if (faixas.empty())
        return;
    // Through negative numbers, so that no entry is taken for another.
    db::Transaction tr(banco);
    db::Statement mover = tr.prepare(QStringLiteral(
        "UPDATE CONDIA_TCE SET SEQ_SAGRES = -(SEQ_SAGRES + ?) WHERE UG = ? AND SEQ_SAGRES BETWEEN ? AND ?"));
    for (const Faixa& f : faixas)
        mover.execute({db::val(f.deslocamento), db::val(f.ug), db::val(f.primeiro), db::val(f.ultimo)});
    tr.execute(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = -SEQ_SAGRES WHERE SEQ_SAGRES < 0"));
    tr.commit();
}

}  // namespace quarv::demodb
