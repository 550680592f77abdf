#pragma once
// The detail kinds of the accounting entries (CONDIA_TCE.EVTCE "01" to
// "15"): per kind, the diary columns that identify its account lines, the
// fields that must be filled and the fields of the 150-position detail area
// of record 11 of LNC. Any other kind (also "00") has no detail.

#include "generation/tipocampo.h"

#include <QString>
#include <array>
#include <span>

namespace quarv::gen::lnc {

// One piece of the detail area: a column formatted with its kind and width,
// or a fixed text (`coluna` null).
struct CampoDetalhe {
    const char* coluna;
    TipoCampo tipo;
    int tamanho;
    const char* fixo = "";
};

struct DetalheTipo {
    std::span<const char* const> colunas;      // the columns that tell the kind's account lines apart
    std::span<const char* const> obrigatorios;  // must not be blank
    std::span<const CampoDetalhe> campos;       // the detail area, in order
};

// The kind "01" ... "15"; nullptr for any other.
const DetalheTipo* detalheDoTipo(const QString& tipo);

}  // namespace quarv::gen::lnc
