#pragma once
// Brazilian registration numbers for the demo data, with valid check digits.

#include <QString>

namespace quarv::demodb {

class Aleatorio;

// "999.999.999-99"
QString gerarCpf(Aleatorio& a);
// "99.999.999/0001-99"
QString gerarCnpj(Aleatorio& a);
// The digits of a text.
QString soDigitos(const QString& texto);

}  // namespace quarv::demodb
