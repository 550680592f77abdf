#pragma once
// The entity's locks of the diary, as the suite keeps them in TABEMPRESA:
// TRAVA, the date up to which the diary is posted to the ledger, and
// TRAVADIARIO, the date up to which the diary is locked. The court sequence
// of a month is renumbered only when the month is posted and not locked;
// when it is not, what stops it and what to do first.

#include <QDate>
#include <QString>
#include <optional>

namespace quarv::db {
class Connection;
}

namespace quarv {

struct TravasDiario {
    QDate trava;
    QDate travaDiario;

    // The row of entity `ug` (both invalid when it has none).
    static TravasDiario ler(db::Connection& conexao, int ug);
};

struct ImpedimentoAcerto {
    QString porque;  // "o Diário de 06 - JUNHO não está lançado no Razão (...)"
    QString antes;   // "lance o Diário no Razão até 06 - JUNHO (Módulo Rerivi)"
};

// What keeps the diary of month `mes` (named `nomeMes`, "06 - JUNHO") from
// being renumbered; nothing when it may be. Only months are compared: the
// database holds one exercise.
std::optional<ImpedimentoAcerto> impedimentoAcerto(const TravasDiario& travas, int mes, const QString& nomeMes);

}  // namespace quarv
