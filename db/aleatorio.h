#pragma once
// Deterministic random numbers for the demo data: the same seed gives the same
// sequence on every machine and library (the engine's output is fixed by the
// standard; the ranges are computed here rather than by the library's
// distributions, whose results are implementation-defined).

#include "platform/db/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <random>

namespace quarv::demodb {

class Aleatorio {
public:
    // A stream for one purpose: the seed is mixed with the purpose's name, so
    // adding a new generation step never changes the data of the others.
    Aleatorio(std::uint64_t semente, const QString& finalidade);

    std::uint64_t proximo() { return m_motor(); }
    // Integer in [min, max] (both included).
    std::int64_t entre(std::int64_t min, std::int64_t max);
    // True with the given probability in percent.
    bool chance(int porcento) { return entre(1, 100) <= porcento; }
    // An amount in [min, max] reais, with cents.
    db::Decimal valor(std::int64_t minReais, std::int64_t maxReais);
    // A date of the given month of the year.
    QDate diaDoMes(int ano, int mes);
    // One element of a non-empty list.
    template <class T>
    const T& escolher(const T* itens, std::size_t n) { return itens[std::size_t(entre(0, std::int64_t(n) - 1))]; }
    const QString& escolher(const QStringList& itens) { return itens.at(int(entre(0, itens.size() - 1))); }
    // A string of decimal digits.
    QString digitos(int quantidade);

private:
    std::mt19937_64 m_motor;
};

}  // namespace quarv::demodb
