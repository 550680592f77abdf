#pragma once
// What the writers of the 2018 balance run share: their validation log
// ("B." codes, kind "E", the current file and line), the indicator of a diary
// row and the start of a balance file.

#include "generation/tdmarqs_2019.h"
#include "generation/consulta.h"

#include <QString>
#include <string_view>

namespace quarv::gen {

// Creates the balance file of layout `codigo`.
void criaArquivoBalanco(TDmArqs_2019& g, std::string_view codigo);

// A problem of the record about to be written (kind "E"); the record is still written.
void logBalanco(TDmArqs_2019& g, const QString& codigo, const QString& descricao, const QString& problema,
                const QString& solucao = QString());

// The financial/permanent indicator of a diary row `diario` with its chart
// row `plano`: the row's own, else the chart's.
Consulta IndicadorDiario(const QString& diario, const QString& plano);

}  // namespace quarv::gen
