#pragma once
// The law records of the planning-law run (the multi-year plan's law, its
// amending laws and the budget-guidelines law): the checks of a law row and
// its two records, the law and its publication.

#include "platform/db/value.h"

#include <QString>
#include <initializer_list>
#include <vector>

class TDmArqs_2019;
namespace quarv::db {
class DataSet;
}

namespace quarv::gen {

// One check of a law row: logged (kind "E") when the column has no value; a
// value of blanks passes.
struct VerificacaoLei {
    const char* codigo;
    const char* coluna;
    QString descricao;
    QString problema;
    QString solucao;
};

// Runs the checks on a row of `ds`.
void VerificaLei(TDmArqs_2019& g, const db::DataSet& ds, const std::vector<db::Value>& linha,
                 std::initializer_list<VerificacaoLei> verificacoes);
// Writes the law record (`tipoLei`: number and year, date) and the publication
// record (`tipoPublicacao`: kind, medium, date) from a row of `ds` (columns
// LEI, ANOLEI, DTLEI, TIPOPUB, VEICPUBL, DTPUBL); a row of NULLs gives zeros
// and blanks. A law number that is not a whole number is logged with
// `codigoNaoInteiro` and `solucao`.
void GravaLei(TDmArqs_2019& g, const db::DataSet& ds, const std::vector<db::Value>& linha, const char* tipoLei,
              const char* tipoPublicacao, const QString& codigoNaoInteiro, const QString& solucao);

}  // namespace quarv::gen
