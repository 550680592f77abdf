#pragma once
// Money as the windows show it ("#,0.00;-#,0.00"): "1.234,56", "-0,50".

#include "platform/db/decimal.h"

#include <QString>

namespace quarv::exibicao {

QString formatarValor(const db::Decimal& valor);

}  // namespace quarv::exibicao
