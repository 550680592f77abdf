#pragma once
// What the two financial-asset files of the balance run (AFD, AFR) share: the
// fund source with its detail as their "11" records write it.

#include "platform/db/value.h"

#include <QString>

namespace quarv::gen {

// The group as a whole number, the code in two digits and the detail joined
// ("1", "0", "100" -> "100100"). A missing group or detail adds nothing, a
// missing code gives "00"; a text that is not a number is kept as it is (the
// "N" field keeps its digits).
inline QString fonteDetalhada(const db::Value& grupo, const db::Value& codigo, const db::Value& detalhe) {
    const auto numero = [](const db::Value& v) {
        const QString t = db::valueToText(v).trimmed();
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        return ok ? QString::number(n) : t;
    };
    return numero(grupo) + numero(codigo).rightJustified(2, QLatin1Char('0')) + db::valueToText(detalhe).trimmed();
}

}  // namespace quarv::gen
