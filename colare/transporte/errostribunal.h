#pragma once
// The lines the error window shows for an error answer of the court's
// reception service (statuses 300 to 499). Never throws: an answer that is
// not JSON is shown as text.

#include <QByteArray>
#include <QJsonValue>
#include <QStringList>

namespace quarv::colare {

QStringList LinhasErroTribunal(long status, const QByteArray& corpo);

// The JSON text of a value as the court sent it: a string keeps its quotes.
QString TextoJson(const QJsonValue& valor);

}  // namespace quarv::colare
