#pragma once
// Texts of the registration windows: money as "#,0.00;-#,0.00" shows it
// (1.234,56), the month lists and their stored two-digit values.

#include "platform/db/decimal.h"
#include "platform/ui/formatovalor.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace quarv::registros {

// "1.234,56", "-0,50".
using exibicao::formatarValor;
// "1.234,56", "1234,56", "1234.56", "-7" as an amount of two decimals;
// nothing for an empty text or one that is not an amount.
std::optional<db::Decimal> lerValor(const QString& texto);

// "01 - JANEIRO" ... "12 - DEZEMBRO" (stored "01" ... "12").
const QStringList& listaMeses();

}  // namespace quarv::registros
