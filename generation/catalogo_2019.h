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
template <auto M>
constexpr L escrito(E e, std::string_view codigo, R regra, int trailer) {
    return comTrailer<G>(e, codigo, regra, trailer, &chamarEscritor<G, M>);
}
template <auto M>
constexpr L::Escritor w = &chamarEscritor<G, M>;
constexpr L sem(E e, std::string_view codigo, R regra, int trailer) { return semRegistros<G>(e, codigo, regra, trailer); }
}  // namespace c2019

inline constexpr auto kLeiautes2019 = [] {
    using namespace c2019;
    return std::array{
        // ---- planning-law run ----
        L{E::Loa, "IDE", R::Fixo, 0, 32, 6, SituacaoLeiaute::Escrito, "IDE.TXT", w<&G::IDE_LOA>},
        L{E::Loa, "ORGAO", R::Fixo, 15, 23, 6, SituacaoLeiaute::Escrito, "ORGAO.TXT", w<&G::ORGAO_LOA>},
        escrito<&G::UOCAAAA_LOA>(E::Loa, "UOC", R::Anual, 56),
        escrito<&G::ISIAAAA_LOA>(E::Loa, "ISI", R::Anual, 526),
        escrito<&G::LPPAAAA_LOA>(E::Loa, "LPP", R::Anual, 310),
        escrito<&G::PROAAAA_LOA>(E::Loa, "PRO", R::Anual, 598),
        escrito<&G::AMPAAAA_LOA>(E::Loa, "AMP", R::Anual, 600),
        escrito<&G::LDOAAAA_LOA>(E::Loa, "LDO", R::Anual, 310),
        escrito<&G::LOCAAAA_LOA>(E::Loa, "LOC", R::Anual, 310),
        escrito<&G::RECAAAA_LOA>(E::Loa, "REC", R::Anual, 128),
        escrito<&G::DSPAAAA_LOA>(E::Loa, "DSP", R::Anual, 41),
        sem(E::Loa, "PPA", R::Documento, 0),
        sem(E::Loa, "LDO", R::Documento, 0),
        sem(E::Loa, "LOA", R::Documento, 0),
        // ---- monthly run ----
        L{E::Mensal, "IDE", R::Fixo, 0, 28, 6, SituacaoLeiaute::Escrito, "IDE.TXT", w<&G::IDE>},
        L{E::Mensal, "ORGAO", R::Fixo, 405, 413, 6, SituacaoLeiaute::Escrito, "ORGAO.TXT", w<&G::ORGAO>},
        escrito<&G::ISI>(E::Mensal, "ISI", R::Mensal, 630),
        escrito<&G::UOC>(E::Mensal, "UOC", R::Mensal, 382),
        escrito<&G::REC>(E::Mensal, "REC", R::Mensal, 152),
        escrito<&G::ARE>(E::Mensal, "ARE", R::Mensal, 281),
        escrito<&G::AOC>(E::Mensal, "AOC", R::Mensal, 78),
        escrito<&G::COB>(E::Mensal, "COB", R::Mensal, 316),
        escrito<&G::EMP>(E::Mensal, "EMP", R::Mensal, 971),
        escrito<&G::ANL>(E::Mensal, "ANL", R::Mensal, 341),
        escrito<&G::EOC>(E::Mensal, "EOC", R::Mensal, 69),
        escrito<&G::LQD>(E::Mensal, "LQD", R::Mensal, 349),
        escrito<&G::ALQ>(E::Mensal, "ALQ", R::Mensal, 234),
        escrito<&G::EXT>(E::Mensal, "EXT", R::Mensal, 82),
        escrito<&G::AEX>(E::Mensal, "AEX", R::Mensal, 70),
        escrito<&G::OPS>(E::Mensal, "OPS", R::Mensal, 420),
        escrito<&G::AOP>(E::Mensal, "AOP", R::Mensal, 383),
        escrito<&G::CON>(E::Mensal, "CON", R::Mensal, 931),
        escrito<&G::RSP>(E::Mensal, "RSP", R::Mensal, 149),
        escrito<&G::CTB>(E::Mensal, "CTB", R::Mensal, 88),
        escrito<&G::TRB>(E::Mensal, "TRB", R::Mensal, 69),
        escrito<&G::CVC>(E::Mensal, "CVC", R::Mensal, 254),
        escrito<&G::ECL>(E::Mensal, "ECL", R::Mensal, 68),
        sem(E::Mensal, "DMR", R::Mensal, 27),
        escrito<&G::TFR>(E::Mensal, "TFR", R::Mensal, 51),
        escrito<&G::DCL>(E::Mensal, "DCL", R::Mensal, 82),
        escrito<&G::DIC>(E::Mensal, "DIC", R::Mensal, 208),
        escrito<&G::PAR>(E::Mensal, "PAR", R::Mensal, 54),
        escrito<&G::DFR>(E::Mensal, "DFR", R::Mensal, 205),
        escrito<&G::AAL>(E::Mensal, "AAL", R::Mensal, 279),
        escrito<&G::PCT>(E::Mensal, "PCT", R::Mensal, 177),
        escrito<&G::LNC>(E::Mensal, "LNC", R::Mensal, 1034),
        sem(E::Mensal, "ABL", R::Mensal, 1026),
        sem(E::Mensal, "RPL", R::Mensal, 389),
        sem(E::Mensal, "HBL", R::Mensal, 921),
        sem(E::Mensal, "JGL", R::Mensal, 321),
        sem(E::Mensal, "HML", R::Mensal, 321),
        sem(E::Mensal, "PRL", R::Mensal, 330),
        sem(E::Mensal, "ARP", R::Mensal, 670),
        sem(E::Mensal, "DSI", R::Mensal, 1038),
        // ---- payroll run ----
        escrito<&G::EFP>(E::Folha, "EFP", R::Mensal, 52),
    };
}();

// The layout `codigo` of a 2019 run.
constexpr const Leiaute<TDmArqs_2019>& leiaute2019(ExecucaoLeiaute e, std::string_view codigo) {
    return leiauteDe(kLeiautes2019, e, codigo);
}

// Line length of a layout, for the writers' compile-time checks of their records.
constexpr int linhaMensal2019(std::string_view codigo) { return leiaute2019(ExecucaoLeiaute::Mensal, codigo).tamanhoLinha; }
constexpr int linhaLoa2019(std::string_view codigo) { return leiaute2019(ExecucaoLeiaute::Loa, codigo).tamanhoLinha; }
constexpr int linhaFolha2019(std::string_view codigo) { return leiaute2019(ExecucaoLeiaute::Folha, codigo).tamanhoLinha; }

}  // namespace quarv::gen
