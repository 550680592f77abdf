/*
 * Holds one function pointer for the whole program, atomic so that one thread may set it while
 * another reads it; callers must test for null.
 */
#include "generation/impressaoerros.h"

#include <atomic>

namespace {
std::atomic<quarv::gen::ImpressaoRelatorioErros> g_impressao{nullptr};
}

void quarv::gen::definirImpressaoRelatorioErros(ImpressaoRelatorioErros impressao) { g_impressao = impressao; }

quarv::gen::ImpressaoRelatorioErros quarv::gen::impressaoRelatorioErros() { return g_impressao.load(); }
