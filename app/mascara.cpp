/*
 * Reduces typed text to its digits, then either lays them out with the CNPJ's separators or
 * recomputes the two check digits. Formatar and Validar both start from Limpar, so masked and
 * plain input give the same result.
 */
#include "app/mascara.h"

#include "app/stringutils.h"

namespace {

const int MultDg1[12] = {6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
const int MultDg2[13] = {5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};

bool EhTudoIgual(const QString& d) {
    // An empty text never enters the loop and counts as all equal.
    for (QChar c : d)
        if (c != d.front()) return false;
    return true;
}

}  // namespace

QString TMascaraCNPJ::Limpar(const QString& texto) const { return TStringUtils::GetNumeros(texto, true, true); }

QString TMascaraCNPJ::Formatar(const QString& texto) const {
    if (texto.trimmed().isEmpty()) return {};
    const QString d = Limpar(texto);
    if (d.size() != 14) return {};
    return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') + d.mid(8, 4) +
           QLatin1Char('-') + d.mid(12, 2);
}

bool TMascaraCNPJ::Validar(const QString& texto) const {
    if (texto.trimmed().isEmpty()) return false;
    const QString d = Limpar(texto);
    // Fourteen zeros give two sums of 0 and would pass the check below, hence the test for one
    // repeated digit.
    if (d.size() != 14 || EhTudoIgual(d)) return false;
    auto dig = [&](int i) { return d.at(i).unicode() - '0'; };
    int s1 = 0;
    for (int i = 0; i < 12; ++i) s1 += dig(i) * MultDg1[i];
    int s2 = 0;
    // The second sum takes in the first check digit, so it has 13 terms.
    for (int i = 0; i < 13; ++i) s2 += dig(i) * MultDg2[i];
    // A remainder of 10 becomes 0; a sum of 96 leaves 8, a sum of 98 leaves 10 and so asks for 0.
    return dig(12) == (s1 % 11) % 10 && dig(13) == (s2 % 11) % 10;
}

IMascaraPtr TMascaraFactory::CNPJ() { return std::make_shared<TMascaraCNPJ>(); }
