#pragma once
// The eleven annex reports of the launcher, in the order of its list: the
// number, the caption, and the data module that produces the report.

#include "reports/relatoriobase.h"

#include <QString>
#include <memory>
#include <vector>

struct RelatorioAnexo {
    const char* numero;   // "01"
    const char* legenda;  // "Rendas Locais"
    std::unique_ptr<TDMRelatorioAnexo> (*criar)();  // a new data module of the report
};

// The eleven rows (position 0 to 10).
const std::vector<RelatorioAnexo>& relatoriosAnexos();
// A new data module for the row at that position; nullptr for a position
// outside the list.
std::unique_ptr<TDMRelatorioAnexo> criarRelatorioAnexo(int posicao);
