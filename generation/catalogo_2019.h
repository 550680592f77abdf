#pragma once
// The layouts of the 2019 runs, in the court's order, with their writers.

#include "generation/catalogo.h"
#include "generation/tdmarqs_2019.h"

#include <array>
#include <string_view>

namespace quarv::gen {

namespace c2019 {
using G = TDmArqs_2019;
using L = Leiaute<G>;
using E = ExecucaoLeiaute;
using R = RegraNome;
constexpr L escrito(E e, std::string_view codigo, R regra, int trailer, L::Escritor w) {
    return comTrailer<G>(e, codigo, regra, trailer, w);
}
constexpr L pendente(E e, std::string_view codigo, int trailer) {
    return comTrailer<G>(e, codigo, R::Mensal, trailer, nullptr);
}
constexpr L sem(E e, std::string_view codigo, R regra, int trailer) { return semRegistros<G>(e, codigo, regra, trailer); }
}  // namespace c2019

inline constexpr auto kLeiautes2019 = [] {
    using namespace c2019;
    return std::array{
        // ---- planning-law run ----
        L{E::Loa, "IDE", R::Fixo, 0, 32, 6, SituacaoLeiaute::Escrito, "IDE.TXT", &G::IDE_LOA},
        L{E::Loa, "ORGAO", R::Fixo, 15, 23, 6, SituacaoLeiaute::Escrito, "ORGAO.TXT", &G::ORGAO_LOA},
        escrito(E::Loa, "UOC", R::Anual, 56, &G::UOCAAAA_LOA),
        escrito(E::Loa, "ISI", R::Anual, 526, &G::ISIAAAA_LOA),
        escrito(E::Loa, "LPP", R::Anual, 310, &G::LPPAAAA_LOA),
        escrito(E::Loa, "PRO", R::Anual, 598, &G::PROAAAA_LOA),
        escrito(E::Loa, "AMP", R::Anual, 600, &G::AMPAAAA_LOA),
        escrito(E::Loa, "LDO", R::Anual, 310, &G::LDOAAAA_LOA),
        escrito(E::Loa, "LOC", R::Anual, 310, &G::LOCAAAA_LOA),
        escrito(E::Loa, "REC", R::Anual, 128, &G::RECAAAA_LOA),
        escrito(E::Loa, "DSP", R::Anual, 41, &G::DSPAAAA_LOA),
        sem(E::Loa, "PPA", R::Documento, 0),
        sem(E::Loa, "LDO", R::Documento, 0),
        sem(E::Loa, "LOA", R::Documento, 0),
        // ---- monthly run ----
        L{E::Mensal, "IDE", R::Fixo, 0, 28, 6, SituacaoLeiaute::Escrito, "IDE.TXT", &G::IDE},
        L{E::Mensal, "ORGAO", R::Fixo, 405, 413, 6, SituacaoLeiaute::Escrito, "ORGAO.TXT", &G::ORGAO},
        escrito(E::Mensal, "ISI", R::Mensal, 630, &G::ISI),
        escrito(E::Mensal, "UOC", R::Mensal, 382, &G::UOC),
        escrito(E::Mensal, "REC", R::Mensal, 152, &G::REC),
        escrito(E::Mensal, "ARE", R::Mensal, 281, &G::ARE),
        escrito(E::Mensal, "AOC", R::Mensal, 78, &G::AOC),
        escrito(E::Mensal, "COB", R::Mensal, 316, &G::COB),
        escrito(E::Mensal, "EMP", R::Mensal, 971, &G::EMP),
        escrito(E::Mensal, "ANL", R::Mensal, 341, &G::ANL),
        escrito(E::Mensal, "EOC", R::Mensal, 69, &G::EOC),
        escrito(E::Mensal, "LQD", R::Mensal, 349, &G::LQD),
        escrito(E::Mensal, "ALQ", R::Mensal, 234, &G::ALQ),
        escrito(E::Mensal, "EXT", R::Mensal, 82, &G::EXT),
        escrito(E::Mensal, "AEX", R::Mensal, 70, &G::AEX),
        escrito(E::Mensal, "OPS", R::Mensal, 420, &G::OPS),
        escrito(E::Mensal, "AOP", R::Mensal, 383, &G::AOP),
        escrito(E::Mensal, "CON", R::Mensal, 931, &G::CON),
        escrito(E::Mensal, "RSP", R::Mensal, 149, &G::RSP),
        escrito(E::Mensal, "CTB", R::Mensal, 88, &G::CTB),
        escrito(E::Mensal, "TRB", R::Mensal, 69, &G::TRB),
        escrito(E::Mensal, "CVC", R::Mensal, 254, &G::CVC),
        escrito(E::Mensal, "ECL", R::Mensal, 68, &G::ECL),
        sem(E::Mensal, "DMR", R::Mensal, 27),
        escrito(E::Mensal, "TFR", R::Mensal, 51, &G::TFR),
        escrito(E::Mensal, "DCL", R::Mensal, 82, &G::DCL),
        escrito(E::Mensal, "DIC", R::Mensal, 208, &G::DIC),
        escrito(E::Mensal, "PAR", R::Mensal, 54, &G::PAR),
        escrito(E::Mensal, "DFR", R::Mensal, 205, &G::DFR),
        escrito(E::Mensal, "AAL", R::Mensal, 279, &G::AAL),
        escrito(E::Mensal, "PCT", R::Mensal, 177, &G::PCT),
        escrito(E::Mensal, "LNC", R::Mensal, 1034, &G::LNC),
        sem(E::Mensal, "ABL", R::Mensal, 1026),
        sem(E::Mensal, "RPL", R::Mensal, 389),
        sem(E::Mensal, "HBL", R::Mensal, 921),
        sem(E::Mensal, "JGL", R::Mensal, 321),
        sem(E::Mensal, "HML", R::Mensal, 321),
        sem(E::Mensal, "PRL", R::Mensal, 330),
        sem(E::Mensal, "ARP", R::Mensal, 670),
        sem(E::Mensal, "DSI", R::Mensal, 1038),
        // ---- payroll run ----
        escrito(E::Folha, "EFP", R::Mensal, 52, &G::EFP),
    };
}();

// The layout `codigo` of a run (constant expression: a code outside the
// catalogue does not compile where a constant is required).
constexpr const Leiaute<TDmArqs_2019>& leiaute2019(ExecucaoLeiaute e, std::string_view codigo) {
    for (const auto& l : kLeiautes2019)
        if (l.execucao == e && l.codigo == codigo && l.regra != RegraNome::Documento)
            return l;
    throw "layout outside the catalogue";
}

// Line length of a layout, for the writers' compile-time checks of their records.
constexpr int linhaMensal2019(std::string_view codigo) { return leiaute2019(ExecucaoLeiaute::Mensal, codigo).tamanhoLinha; }
constexpr int linhaLoa2019(std::string_view codigo) { return leiaute2019(ExecucaoLeiaute::Loa, codigo).tamanhoLinha; }
constexpr int linhaFolha2019(std::string_view codigo) { return leiaute2019(ExecucaoLeiaute::Folha, codigo).tamanhoLinha; }

}  // namespace quarv::gen
