#pragma once
// Existence checks the registration windows make of the values typed, every
// value bound.

#include <QString>

namespace verificacoes {

bool entidadeExiste(const QString& empresa);
// A TABUNIDADE row with PODER other than 99.
bool unidadeExiste(const QString& poder, const QString& orgao, const QString& unidade);
bool credorExiste(const QString& codif);
bool dividaExiste(const QString& coddic);

}  // namespace verificacoes
