#pragma once
// Pieces of SQL text built by the rules service.

#include <QString>

namespace pcasp {

// The value as a string literal: in single quotes, every embedded quote doubled.
QString QuotedStr(const QString& valor);

// Whether the text is a table name or alias the service may write into SQL:
// one or more letters, digits and underscores.
bool NomeSqlValido(const QString& nome);

// Throws std::invalid_argument naming the text when it is not a valid name.
void ExigirNomeSql(const QString& nome);

}  // namespace pcasp
