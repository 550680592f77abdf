#pragma once
// The rules of an entity's responsible persons as the configuration window
// keeps them: the fixed lists of the form, which fields the type and the
// provimento offer, and the required fields checked on "&Confirmar".

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace responsaveis {

// TIPO_RESP, stored as chosen ("1 - Gestor/Ordenador Despesa" to "7 - Outros").
const QStringList& tipos();
// PROVIMENTO, stored as chosen.
const QStringList& provimentos();
// ESCOLARIDADE, stored as its number 1 to 12.
const QStringList& escolaridades();
// The 27 state codes of the address, CRC and OAB lists.
const QStringList& estados();

// A manager ("1 - Gestor/Ordenador Despesa" or "2 - Gestor") has no
// provimento and no outsourcing company.
bool gestor(const QString& tipo);
// "4 - Terceirzado PJ": the outsourcing company's CNPJ and name are offered.
bool terceirizadoPJ(const QString& provimento);

struct Falta {
    QString coluna;    // the form's column to focus
    QString mensagem;  // shown as an information
};

// The first required field left empty, in the order the form checks them;
// nothing when the person may be stored. `texto` gives a column's trimmed
// text (empty when not filled).
std::optional<Falta> primeiraFalta(const std::function<QString(const QString& coluna)>& texto);

}  // namespace responsaveis
