#pragma once
// The layouts of the 2018 runs, in the court's order, with their writers.
// A row whose writer is a member of TDmArqs_2019 is a layout written the same
// way in both exercises.

#include "generation/2018/tdmarqs_2018.h"
#include "generation/catalogo.h"

#include <array>
#include <string_view>

namespace quarv::gen {

namespace c2018 {
using G = TDmArqs_2019;
using T = TDMArqs_2018;
using L = Leiaute<G>;
using E = ExecucaoLeiaute;
using R = RegraNome;
// M: a writer of the 2019 generator (the same layout in both exercises) or
// of the 2018 generator.
template <auto M>
constexpr L escrito(E e, std::string_view codigo, R regra, int trailer) {
    return comTrailer<G>(e, codigo, regra, trailer, &chamarEscritor<G, M>);
}
// A fixed-name layout with its writer.
constexpr L fixo(E e, std::string_view codigo, std::string_view nome, int trailer, int linha, L::Escritor w) {
    return L{e, codigo, R::Fixo, trailer, linha, 6, SituacaoLeiaute::Escrito, nome, w};
}
template <auto M>
constexpr L::Escritor w = &chamarEscritor<G, M>;
}  // namespace c2018

inline constexpr auto kLeiautes2018 = [] {
    using namespace c2018;
    return std::array{
        // ---- planning-law run (names with the exercise's two digits) ----
        fixo(E::Loa, "IDE", "IDE.TXT", 0, 32, w<&G::IDE_LOA>),
        fixo(E::Loa, "ORGAO", "ORGAO.TXT", 15, 23, w<&T::ORGAO_LOA>),
        escrito<&G::UOCAAAA_LOA>(E::Loa, "UOC", R::AnualCurto, 56),
        escrito<&G::ISIAAAA_LOA>(E::Loa, "ISI", R::AnualCurto, 526),
        escrito<&T::LPPAAAA_LOA>(E::Loa, "LPP", R::AnualCurto, 310),
        escrito<&G::PROAAAA_LOA>(E::Loa, "PRO", R::AnualCurto, 598),
        escrito<&T::AMPAAAA_LOA>(E::Loa, "AMP", R::AnualCurto, 600),
        escrito<&T::LDOAAAA_LOA>(E::Loa, "LDO", R::AnualCurto, 310),
        escrito<&G::LOCAAAA_LOA>(E::Loa, "LOC", R::AnualCurto, 310),
        escrito<&T::RECAAAA_LOA>(E::Loa, "REC", R::AnualCurto, 128),
        escrito<&T::DSPAAAA_LOA>(E::Loa, "DSP", R::AnualCurto, 41),
        // ---- monthly run ----
        fixo(E::Mensal, "IDE", "IDE.TXT", 0, 28, w<&G::IDE>),
        fixo(E::Mensal, "ORGAO", "ORGAO.TXT", 405, 413, w<&G::ORGAO>),
        escrito<&G::ISI>(E::Mensal, "ISI", R::Mensal, 630),
        escrito<&T::UOC>(E::Mensal, "UOC", R::Mensal, 382),
        escrito<&G::REC>(E::Mensal, "REC", R::Mensal, 152),
        escrito<&G::ARE>(E::Mensal, "ARE", R::Mensal, 281),
        escrito<&T::AOC>(E::Mensal, "AOC", R::Mensal, 78),
        escrito<&G::COB>(E::Mensal, "COB", R::Mensal, 316),
        escrito<&T::EMP>(E::Mensal, "EMP", R::Mensal, 971),
        escrito<&G::ANL>(E::Mensal, "ANL", R::Mensal, 341),
        escrito<&T::EOC>(E::Mensal, "EOC", R::Mensal, 69),
        escrito<&T::LQD>(E::Mensal, "LQD", R::Mensal, 349),
        escrito<&T::ALQ>(E::Mensal, "ALQ", R::Mensal, 234),
        escrito<&T::EXT>(E::Mensal, "EXT", R::Mensal, 82),
        escrito<&T::AEX>(E::Mensal, "AEX", R::Mensal, 70),
        escrito<&T::OPS>(E::Mensal, "OPS", R::Mensal, 420),
        escrito<&T::AOP>(E::Mensal, "AOP", R::Mensal, 383),
        escrito<&T::CON>(E::Mensal, "CON", R::Mensal, 931),
        escrito<&T::RSP>(E::Mensal, "RSP", R::Mensal, 149),
        escrito<&T::CTB>(E::Mensal, "CTB", R::Mensal, 88),
        escrito<&T::TRB>(E::Mensal, "TRB", R::Mensal, 69),
        escrito<&G::CVC>(E::Mensal, "CVC", R::Mensal, 254),
        escrito<&G::ECL>(E::Mensal, "ECL", R::Mensal, 68),
        escrito<&T::DMR>(E::Mensal, "DMR", R::Mensal, 27),
        escrito<&G::TFR>(E::Mensal, "TFR", R::Mensal, 51),
        escrito<&G::DCL>(E::Mensal, "DCL", R::Mensal, 82),
        escrito<&G::DIC>(E::Mensal, "DIC", R::Mensal, 208),
        escrito<&G::PAR>(E::Mensal, "PAR", R::Mensal, 54),
        escrito<&G::DFR>(E::Mensal, "DFR", R::Mensal, 205),
        escrito<&G::AAL>(E::Mensal, "AAL", R::Mensal, 279),
        escrito<&G::PCT>(E::Mensal, "PCT", R::Mensal, 177),
        escrito<&T::LNC>(E::Mensal, "LNC", R::Mensal, 1034),
        escrito<&T::ABL>(E::Mensal, "ABL", R::Mensal, 1026),
        escrito<&T::RPL>(E::Mensal, "RPL", R::Mensal, 389),
        escrito<&T::HBL>(E::Mensal, "HBL", R::Mensal, 921),
        escrito<&T::JGL>(E::Mensal, "JGL", R::Mensal, 321),
        escrito<&T::HML>(E::Mensal, "HML", R::Mensal, 321),
        escrito<&T::PRL>(E::Mensal, "PRL", R::Mensal, 330),
        escrito<&T::ARP>(E::Mensal, "ARP", R::Mensal, 670),
        escrito<&T::DSI>(E::Mensal, "DSI", R::Mensal, 1038),
        // ---- payroll run ----
        escrito<&G::EFP>(E::Folha, "EFP", R::Mensal, 52),
        // ---- balance run (names with the exercise's four digits) ----
        fixo(E::Balanco, "IDE", "IDE.txt", 0, 405, w<&T::IDE_BAL>),
        fixo(E::Balanco, "ORGAO", "ORGAO.txt", 146, 154, w<&T::ORGAO_BAL>),
        escrito<&T::ISI_BAL>(E::Balanco, "ISI", R::Anual, 526),
        escrito<&T::REC_BAL>(E::Balanco, "REC", R::Anual, 150),
        escrito<&T::DES_BAL>(E::Balanco, "DES", R::Anual, 399),
        escrito<&T::AFD_BAL>(E::Balanco, "AFD", R::Anual, 104),
        escrito<&T::AFR_BAL>(E::Balanco, "AFR", R::Anual, 295),
        // fixed assets: ten-digit line numbers, in the records and in the trailer
        L{E::Balanco, "APB", R::Anual, 346, 358, 10, SituacaoLeiaute::Escrito, {}, w<&T::APB_BAL>},
        escrito<&T::ROP_BAL>(E::Balanco, "ROP", R::Anual, 277),
        escrito<&T::APC_BAL>(E::Balanco, "APC", R::Anual, 288),
        escrito<&T::PFR_BAL>(E::Balanco, "PFR", R::Anual, 309),
        escrito<&T::PFD_BAL>(E::Balanco, "PFD", R::Anual, 297),
        escrito<&T::PPD_BAL>(E::Balanco, "PPD", R::Anual, 340),
        escrito<&T::REP_BAL>(E::Balanco, "REP", R::Anual, 51),
        escrito<&T::COM_BAL>(E::Balanco, "COM", R::Anual, 288),
        escrito<&T::BLP_BAL>(E::Balanco, "BLP", R::Anual, 30),
        escrito<&T::DDA_BAL>(E::Balanco, "DDA", R::Anual, 504),
        escrito<&T::BAC_BAL>(E::Balanco, "BAC", R::Anual, 253),
    };
}();

// The layout `codigo` of a 2018 run (constant expression).
constexpr const Leiaute<TDmArqs_2019>& leiaute2018(ExecucaoLeiaute e, std::string_view codigo) {
    return leiauteDe(kLeiautes2018, e, codigo);
}

// Line length of a layout, for the writers' compile-time checks of their records.
constexpr int linhaMensal2018(std::string_view codigo) { return leiaute2018(ExecucaoLeiaute::Mensal, codigo).tamanhoLinha; }
constexpr int linhaLoa2018(std::string_view codigo) { return leiaute2018(ExecucaoLeiaute::Loa, codigo).tamanhoLinha; }
constexpr int linhaBalanco2018(std::string_view codigo) {
    return leiaute2018(ExecucaoLeiaute::Balanco, codigo).tamanhoLinha;
}

}  // namespace quarv::gen
