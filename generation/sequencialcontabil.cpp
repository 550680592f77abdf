#include "generation/sequencialcontabil.h"

#include "generation/consulta.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <algorithm>
#include <map>
#include <set>

namespace quarv::gen {

namespace {

// The same, each line of the month matched through the (UG, SEQ_SAGRES)
// index one number at a time.
std::vector<MesRepetido> comUmaBuscaPorNumero(db::Connection& conexao, const std::vector<int>& entidades,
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

}  // namespace

std::vector<MesRepetido> mesesComNumerosRepetidos(db::Connection& conexao, const std::vector<int>& entidades,
                                                  const QDate& inicioMes, const QDate& fimMes, int exercicio) {
    // The month's control numbers per entity, in order (date index).
    Consulta numeros("select distinct x.ug, x.seq_sagres from condia_tce x where x.ug ");
    numeros << emLista(entidades) << " and x.datae between " << valor(inicioMes) << " and " << valor(fimMes)
            << " and x.seq_sagres is not null order by 1, 2";
    const db::DataSet ds = conexao.query(numeros.sql(), numeros.params());
    std::map<std::int64_t, std::vector<std::int64_t>> doMes;  // per entity, ascending
    for (int i = 0; i < ds.physicalRowCount(); ++i) {
        const auto* ug = std::get_if<std::int64_t>(&ds.physicalRow(i)[0]);
        const auto* seq = std::get_if<std::int64_t>(&ds.physicalRow(i)[1]);
        if (!ug || !seq)
            return comUmaBuscaPorNumero(conexao, entidades, inicioMes, fimMes, exercicio);
        doMes[*ug].push_back(*seq);
    }
    // Their runs of consecutive numbers; each run's lines of the other months
    // of the exercise through the (UG, SEQ_SAGRES) index, one range scan per
    // run instead of one look-up per number ("+ 0" keeps the date index out).
    // Numbers scattered into many runs go back to one look-up per number.
    struct Faixa {
        std::int64_t ug, de, ate;
    };
    std::vector<Faixa> faixas;
    for (const auto& [ug, seqs] : doMes)
        for (std::size_t i = 0; i < seqs.size(); ++i)
            if (faixas.empty() || faixas.back().ug != ug || seqs[i] != faixas.back().ate + 1)
                faixas.push_back({ug, seqs[i], seqs[i]});
            else
                faixas.back().ate = seqs[i];
    if (faixas.size() > 32)
        return comUmaBuscaPorNumero(conexao, entidades, inicioMes, fimMes, exercicio);
    std::set<std::pair<int, int>> meses;
    for (const Faixa& f : faixas) {
        Consulta q("select b.seq_sagres, extract(month from b.datae) from condia_tce b where b.ug = ");
        q << valor(f.ug) << " and b.seq_sagres between " << valor(f.de) << " and " << valor(f.ate)
          << " and b.datae + 0 between " << valor(QDate(exercicio, 1, 1)) << " and " << valor(QDate(exercicio, 12, 31))
          << " and (b.datae + 0 < " << valor(inicioMes) << " or b.datae + 0 > " << valor(fimMes) << ")";
        const db::DataSet outros = conexao.query(q.sql(), q.params());
        for (int i = 0; i < outros.physicalRowCount(); ++i)
            meses.insert({int(f.ug), db::valueToText(outros.physicalRow(i)[1]).toInt()});
    }
    std::vector<MesRepetido> r;
    for (const auto& [ug, mes] : meses)
        r.push_back({ug, mes});
    return r;
}

int mesPosteriorQueImpede(db::Connection& conexao, int ug, int mes, int exercicio,
                          const std::function<bool(int)>& bloqueado) {
    if (mes < 1 || mes >= 12)
        return 0;
    const QDate inicio(exercicio, mes, 1);
    // The highest number before the month.
    db::DataSet antes = conexao.query(
        QStringLiteral("SELECT MAX(SEQ_SAGRES) FROM CONDIA_TCE WHERE UG = ? AND DATAE >= ? AND DATAE < ?"),
        {db::val(ug), db::val(QDate(exercicio, 1, 1)), db::val(inicio)});
    std::int64_t n = antes.isEmpty() ? 0 : antes.field(0).asInteger(0);
    // The entries of each month from `mes` on, as the renumbering groups the
    // lines (one entity: its unit type is one; entities of types 3, 10 and 11
    // are never renumbered).
    std::map<int, std::int64_t> lancamentos;
    const db::DataSet grupos = conexao.query(
        QStringLiteral("SELECT MES, COUNT(*) FROM (SELECT DISTINCT EXTRACT(MONTH FROM C.DATAE) AS MES, C.DATAE AS "
                       "DATAE, IIF(C.IE = 0, 1, C.IE) AS IE, COALESCE(C.EVENTO, 'NC') AS EVENTO, "
                       "COALESCE(C.CHAVE, 'NC') AS CHAVE FROM CONDIA_TCE C INNER JOIN TABEMPRESA E ON E.EMPRESA = "
                       "C.UG WHERE C.UG = ? AND C.DATAE BETWEEN ? AND ? AND E.TIPO NOT IN (3, 10, 11)) GROUP BY MES"),
        {db::val(ug), db::val(inicio), db::val(QDate(exercicio, 12, 31))});
    for (int i = 0; i < grupos.physicalRowCount(); ++i)
        lancamentos[db::valueToText(grupos.physicalRow(i)[0]).toInt()] =
            db::valueToText(grupos.physicalRow(i)[1]).toLongLong();
    // The numbers the later months hold now.
    const db::DataSet faixas = conexao.query(
        QStringLiteral("SELECT EXTRACT(MONTH FROM DATAE), MIN(SEQ_SAGRES), MAX(SEQ_SAGRES) FROM CONDIA_TCE WHERE UG "
                       "= ? AND DATAE >= ? AND DATAE <= ? GROUP BY 1"),
        {db::val(ug), db::val(inicio.addMonths(1)), db::val(QDate(exercicio, 12, 31))});
    std::map<int, std::pair<std::int64_t, std::int64_t>> numeros;
    for (int i = 0; i < faixas.physicalRowCount(); ++i) {
        const auto& linha = faixas.physicalRow(i);
        if (!db::isNull(linha[1]))
            numeros[db::valueToText(linha[0]).toInt()] = {db::valueToText(linha[1]).toLongLong(),
                                                          db::valueToText(linha[2]).toLongLong()};
    }
    if (lancamentos[mes] == 0)
        return 0;  // nothing to renumber
    n += lancamentos[mes];
    for (int m = mes + 1; m <= 12; ++m) {
        const auto it = numeros.find(m);
        if (it == numeros.end())
            continue;
        if (it->second.first > n) {
            n = std::max(n, it->second.second);
            continue;
        }
        if (bloqueado(m))
            return m;
        n += lancamentos[m];
    }
    return 0;
}

}  // namespace quarv::gen
