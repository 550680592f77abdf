#pragma once
// The printed validation list of a generation run: code, description and
// solution of every log record, with the entity and month of the run.

#include "platform/report/reportdefinition.h"

#include <QString>

namespace quarv::db {
class DataSet;
}

// The report over the log's records (fields erro, descricao, solucao), as
// they stand now (the log's current record is left where it was).
quarv::report::ReportDefinition relatorioErros(quarv::db::DataSet& log, const QString& entidade,
                                               const QString& mes, const QString& fornecedor);

// Shows the list in the report preview (print, save as PDF), through the
// user interface services.
void imprimirRelatorioErros(quarv::db::DataSet& log, const QString& entidade, const QString& mes,
                            const QString& fornecedor);

// Writes the list to a PDF file; false with the reason when it cannot.
bool exportarRelatorioErros(quarv::db::DataSet& log, const QString& entidade, const QString& mes,
                            const QString& fornecedor, const QString& arquivoPdf, QString* erro = nullptr);
