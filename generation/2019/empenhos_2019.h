#pragma once
// Pieces that the commitment layouts (EMP, ANL, EOC) share: the budget
// classification of a commitment that opens each of their records, the
// selection of its columns and the court's creditor kind and document.

#include "generation/consulta.h"
#include "generation/contextoexecucao.h"
#include "generation/registro.h"

class TDmArqs_2019;

namespace quarv::gen {

// Programme to commitment number (positions 3-33 of the records): columns
// CodPrograma, codOrgao, codUnidade, codFuncao, codSubFuncao, nroProjativ,
// ElementoDespesa and nroEmpenho.
inline constexpr auto kClassificacaoEmpenho =
    campos(col("CodPrograma", N, 4), col("codOrgao", N, 2), col("codUnidade", N, 2), col("codFuncao", N, 2),
           col("codSubFuncao", N, 3), col("nroProjativ", N, 4), col("ElementoDespesa", N, 8),
           col("nroEmpenho", N, 6));

// The select columns of kClassificacaoEmpenho for the budget line `b`, its
// entity `c`, its unit `d` and the commitment `a` (whose number is taken from
// `numero`, "a" or the annulled commitment's alias).
Consulta ColunasClassificacaoEmpenho(LiteralSql numero);

// The court's kind of a creditor (DESFOR row `f`): '3' foreign, '2' company
// ('01'), '1' person ('02'); NULL otherwise.
Consulta CaseTipoCredor();
// Its document: the foreign document of a foreign creditor, else its CPF or CNPJ.
Consulta DocumentoCredor();

// The month's budget commitments that EMP reports (line b, commitment a):
// the run's entities, ordinary, global, estimated or advance, above zero.
Consulta CondicaoEmpenhosDoMes(const ContextoExecucao& ctx);

// The commitments file (EMP) of both exercises.
struct VarianteEmpenhos {
    // nroInstrContrato: the commitment's court sequence (SEQTCE, else 0)
    // instead of the constant 0.
    bool instrumentoSeqTce = false;
    // A commitment with a contract reports its own procurement (modality,
    // legal basis, process) as any other, instead of the blank procurement
    // of a contracted commitment.
    bool procedimentoMesmoComContrato = false;

    static constexpr VarianteEmpenhos exercicio2019() { return {}; }
    static constexpr VarianteEmpenhos exercicio2018() { return {true, true}; }
};

// The contracted commitments file (EOC) of both exercises.
struct VarianteEmpenhosContratados {
    // The month's own commitments that have a work or a contract (as EMP
    // reports them), instead of the commitments of earlier months whose
    // contract was signed in the month.
    bool empenhosDoMes = false;

    static constexpr VarianteEmpenhosContratados exercicio2019() { return {}; }
    static constexpr VarianteEmpenhosContratados exercicio2018() { return {true}; }
};

// Write the month's EMP and EOC files of the generator `g`.
void escreverEmpenhos(TDmArqs_2019& g, const VarianteEmpenhos& v);
void escreverEmpenhosContratados(TDmArqs_2019& g, const VarianteEmpenhosContratados& v);

}  // namespace quarv::gen
