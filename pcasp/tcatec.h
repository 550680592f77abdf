#pragma once
// An expense nature code split into its parts.

#include "pcasp/tpcaspuf.h"

#include <QString>

class TCatec {
public:
    explicit TCatec(const QString& Value) { SetCatec(Value); }
    // Splits at each "."; parts six and beyond are joined into Subdesdobro.
    // An empty value changes nothing.
    void SetCatec(const QString& Value);
    // The dotted form: 3.3.90.39.01 (with .Subdesdobro when there is one).
    QString ToString() const;
    // The form of the reference tables: no dots, padded with the state's
    // sub-item zeros when the code has no sub-item.
    QString ToString(TPCASPUF Uf) const;

    QString Categoria;
    QString Grupo;
    QString Modalidade;
    QString Elemento;
    QString Desdobro;
    QString Subdesdobro;
};
