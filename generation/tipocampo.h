#pragma once
// The field kinds of the SICOM line format.

#include <QStringView>
#include <optional>

namespace quarv::gen {

enum class TipoCampo : unsigned char {
    N,             // digits right-aligned, zero-padded
    S,             // text left-aligned, blank-padded
    ND,            // digits zero-padded on the right
    V,             // amount with two decimals and a decimal comma
    D,             // date dd/MM/yyyy
    DSBarra,       // date ddMMyyyy
    CPFSemPontos,  // document number without points, dashes, slashes and commas
};

// The kind named by a layout text ("N", "S", "ND", "V", "D", "DSBARRA" in any
// case, "CPFSemPontos"); nothing for a text outside the list.
std::optional<TipoCampo> lerTipoCampo(QStringView texto);
const char* nomeTipoCampo(TipoCampo tipo);

}  // namespace quarv::gen
