#pragma once
// Pieces of the planning-law writers that the 2018 run shares: each writes
// the records of its file from the query the exercise gives it (the file is
// created and closed by the writer).

#include "generation/consulta.h"
#include "generation/registro.h"

#include <QString>

class TDmArqs_2019;

namespace quarv::gen {

// ORGAO: one record 10 per row (codAudesp, CPF_AUTORID, TIPO), with the check
// of the authority's CPF.
void EscreveOrgaoLoa(TDmArqs_2019& g, const Consulta& entidades);

// LPP: the law of the plan (first row of `leiDoPlano`, records 10 and 11, also
// when there is none) and the amending laws in force before the exercise
// (records 20 and 21), with their checks.
void EscreveLpp(TDmArqs_2019& g, const Consulta& leiDoPlano);

// LDO: the law (records 10 and 11), the fiscal goals (record 20) and the
// revenue schedule of `bimestres` (columns bim1 to bim6, record 21).
void EscreveLdo(TDmArqs_2019& g, const Consulta& bimestres);

// DSP: the appropriations of `dotacoes` (rows of one classification next to
// each other, one row per source of funds): record 10 with their sum, then
// each as a record 11.
void EscreveDsp(TDmArqs_2019& g, const Consulta& dotacoes, Registro r10, Registro r11);

// The budget law's appropriations (DESORC) summed per entity, unit,
// classification and source, as the derived table A: the planning run's
// appropriation queries group these few rows instead of every appropriation,
// each joined to its entity and unit.
LiteralSql DotacoesPorClassificacao();

// How REC names its revenue lines: by the first name in RECTAB under the
// 11-character origin code, the deduction codes by the court's table (2019);
// or by the name of the origin code itself, a FUNDEB deduction as
// "DEDUÇÃO FUNDEB - " and the name of the revenue it deducts from (2018).
enum class NomesReceitaLoa { Tabela, Origem };

// REC: one record 10 per organ, unit and court code (the parts of the
// estimate summed), each followed by its sources of funds (records 11).
void EscreveRec(TDmArqs_2019& g, NomesReceitaLoa nomes);

// AMP: the checks of one action (sphere, target public, indicator and its
// unit of measure), in the court's order.
void VerificaAcaoAmp(TDmArqs_2019& g, const QString& programa, const QString& acao, const QString& esfera,
                     const QString& publicoAlvo, const QString& produto, const QString& unidadeMedida);

}  // namespace quarv::gen
