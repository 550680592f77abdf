/*
 * Converts between state codes and TPCASPUF through one list, where the position of a code is its
 * enum value; list and enum must therefore keep the same order.
 */
#include "pcasp/tpcaspuf.h"

#include <QStringList>

namespace {

const QStringList& UFStrings() {
    static const QStringList lista = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
        QStringLiteral("SP"), QStringLiteral("TO")};
    return lista;
}

}  // namespace

// Text is not trimmed: "al" becomes "AL", position 1, UfAL, while " AL" gives no value.
std::optional<TPCASPUF> StringToUF(const QString& value) {
    const int i = int(UFStrings().indexOf(value.toUpper()));
    if (i < 0) return std::nullopt;
    return TPCASPUF(i);
}

QString UFToString(TPCASPUF uf) { return UFStrings().at(int(uf)); }
