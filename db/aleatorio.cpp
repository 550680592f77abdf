/*
 * Turns a seed and a purpose name into a repeatable stream of numbers, and shapes it into
 * integers, amounts, dates and digit strings. The other shapes all draw through entre, which
 * advances the one engine, so the order of calls decides the values.
 */
#include "db/aleatorio.h"

namespace quarv::demodb {

namespace {

// FNV-1a over the UTF-16 units of the name: stable across runs and platforms.
std::uint64_t hashNome(const QString& nome)
{
    std::uint64_t h = 1469598103934665603ull;
    for (QChar c : nome) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    return h;
}

std::uint64_t misturar(std::uint64_t x)
{
    // splitmix64 finaliser
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

}  // namespace

Aleatorio::Aleatorio(std::uint64_t semente, const QString& finalidade)
    : m_motor(misturar(semente ^ misturar(hashNome(finalidade))))
{
}

std::int64_t Aleatorio::entre(std::int64_t min, std::int64_t max)
{
    // An empty or single-value range returns min without drawing, so the sequence does not
    // advance.
    if (max <= min)
        return min;
    const std::uint64_t faixa = std::uint64_t(max - min) + 1;
    return min + std::int64_t(proximo() % faixa);
}

db::Decimal Aleatorio::valor(std::int64_t minReais, std::int64_t maxReais)
{
    // Drawn in whole cents: 2 to 5 reais gives 200 to 500, and 350 becomes 3.50.
    return db::Decimal(entre(minReais * 100, maxReais * 100), 2);
}

QDate Aleatorio::diaDoMes(int ano, int mes)
{
    const QDate primeiro(ano, mes, 1);
    return primeiro.addDays(entre(0, primeiro.daysInMonth() - 1));
}

QString Aleatorio::digitos(int quantidade)
{
    QString s;
    s.reserve(quantidade);
    for (int i = 0; i < quantidade; ++i)
        s += QChar(u'0' + int(entre(0, 9)));
    return s;
}

}  // namespace quarv::demodb
