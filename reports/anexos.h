#pragma once
// The eleven annex reports of the launcher, in the order of its list: the
// number, the caption, and the data module that produces the report (none
// for the reports not built yet).

#include "reports/relatoriobase.h"

#include <QString>
#include <memory>

struct RelatorioAnexo {
    const char* numero;   // "01"
    const char* legenda;  // "Rendas Locais"
    bool construido;
};

// The eleven rows (position 0 to 10).
const std::vector<RelatorioAnexo>& relatoriosAnexos();
// A new data module for the row at that position; nullptr for a report not
// built yet or a position outside the list.
std::unique_ptr<TDMRelatorioAnexo> criarRelatorioAnexo(int posicao);
// What the launcher says for a report not built yet.
inline const char* const kMensagemNaoConstruido = "Este demonstrativo ainda não está disponível nesta versão do módulo.";
