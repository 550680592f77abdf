/*
 * Holds one constant table that ties each layout code of a run to its naming rule, its trailer
 * and, where there is one, its writer. The rows are built at compile time and looked up by run and
 * code together. The writers use the same lookup in their static_assert checks, so a record whose
 * columns do not add up to the row's line length does not compile. Rows without a writer keep
 * their place in the order.
 */
#pragma once
// The layouts of the 2019 runs, in the court's order, with their writers.
//
// A writer is a free function `void escreverXXX(TDmArqs_2019& g)` in its own
// source (generation/2019/xxx.cpp), declared here and named only by its row:
// adding a layout is its writer, its declaration and row here, and its test.

#include "generation/catalogo.h"

#include <array>
#include <string_view>

namespace quarv::gen {

// ---- the writers (TDmArqs_2019: the run they write in) ----
// planning-law run
void escreverIDE_LOA(TDmArqs_2019& g);
void escreverORGAO_LOA(TDmArqs_2019& g);
// The row gives 56 blanks for a line of 64. The writer's columns are 2 + 2 + 2 + 50 + 2 = 58, and
// with the 6 added in its static_assert they reach the same 64.
void escreverUOC_LOA(TDmArqs_2019& g);
void escreverISI_LOA(TDmArqs_2019& g);
void escreverLPP_LOA(TDmArqs_2019& g);
void escreverPRO_LOA(TDmArqs_2019& g);
void escreverAMP_LOA(TDmArqs_2019& g);
// LDO stands twice among the planning-law rows, once as R::Anual with this writer and once as
// R::Documento without one, so run and code alone do not tell those two rows apart.
void escreverLDO_LOA(TDmArqs_2019& g);
void escreverLOC_LOA(TDmArqs_2019& g);
void escreverREC_LOA(TDmArqs_2019& g);
void escreverDSP_LOA(TDmArqs_2019& g);
// monthly run
void escreverIDE(TDmArqs_2019& g);
// IDE, ORGAO, ISI, UOC and REC exist in both the planning-law and the monthly run with different
// writers. The suffix _LOA keeps the function names apart, and the lookups need the run as well as
// the code.
void escreverORGAO(TDmArqs_2019& g);
void escreverISI(TDmArqs_2019& g);
void escreverUOC(TDmArqs_2019& g);
void escreverREC(TDmArqs_2019& g);
void escreverARE(TDmArqs_2019& g);
void escreverAOC(TDmArqs_2019& g);
void escreverCOB(TDmArqs_2019& g);
void escreverEMP(TDmArqs_2019& g);
void escreverANL(TDmArqs_2019& g);
void escreverEOC(TDmArqs_2019& g);
void escreverLQD(TDmArqs_2019& g);
void escreverALQ(TDmArqs_2019& g);
void escreverEXT(TDmArqs_2019& g);
void escreverAEX(TDmArqs_2019& g);
void escreverOPS(TDmArqs_2019& g);
void escreverAOP(TDmArqs_2019& g);
void escreverCON(TDmArqs_2019& g);
void escreverRSP(TDmArqs_2019& g);
void escreverCTB(TDmArqs_2019& g);
void escreverTRB(TDmArqs_2019& g);
void escreverCVC(TDmArqs_2019& g);
void escreverECL(TDmArqs_2019& g);
// The table has DMR between ECL and TFR; its row is built by sem, so no writer is declared for it.
void escreverTFR(TDmArqs_2019& g);
void escreverDCL(TDmArqs_2019& g);
void escreverDIC(TDmArqs_2019& g);
void escreverPAR(TDmArqs_2019& g);
void escreverDFR(TDmArqs_2019& g);
void escreverAAL(TDmArqs_2019& g);
void escreverPCT(TDmArqs_2019& g);
// Last monthly writer: the rows after LNC, from ABL to DSI, are built by sem and name no function.
void escreverLNC(TDmArqs_2019& g);
// payroll run
void escreverEFP(TDmArqs_2019& g);

namespace c2019 {
using L = Leiaute;
using E = ExecucaoLeiaute;
using R = RegraNome;
// For rows that state only the trailer and leave the line length to comTrailer. The trailer must
// agree with the record's columns, or the writer's static_assert stops the build.
constexpr L escrito(E e, std::string_view codigo, R regra, int trailer, L::Escritor w) {
    return comTrailer(e, codigo, regra, trailer, w);
}
// Takes no writer, so a layout gains one by changing its row from sem to escrito and adding the
// function.
constexpr L sem(E e, std::string_view codigo, R regra, int trailer) { return semRegistros(e, codigo, regra, trailer); }
}  // namespace c2019

// A lambda called on the spot keeps the short names L, E and R out of the namespace, while the
// result is still a constant. Being inline, the table is one object for all sources that include
// this header.
inline constexpr auto kLeiautes2019 = [] {
    using namespace c2019;
    // The element count is deduced, so a new row needs no size changed; every row must be a
    // Leiaute for that to work. IDE and ORGAO are spelled out because they carry a fixed file name
    // and their own lengths: the monthly ORGAO has 405 and 413, which differ by 8 just as UOC's 56
    // and 64 do.
    return std::array{
        // ---- planning-law run ----
        L{E::Loa, "IDE", R::Fixo, 0, 32, 6, SituacaoLeiaute::Escrito, "IDE.TXT", &escreverIDE_LOA},
        L{E::Loa, "ORGAO", R::Fixo, 15, 23, 6, SituacaoLeiaute::Escrito, "ORGAO.TXT", &escreverORGAO_LOA},
        escrito(E::Loa, "UOC", R::Anual, 56, &escreverUOC_LOA),
        escrito(E::Loa, "ISI", R::Anual, 526, &escreverISI_LOA),
        escrito(E::Loa, "LPP", R::Anual, 310, &escreverLPP_LOA),
        escrito(E::Loa, "PRO", R::Anual, 598, &escreverPRO_LOA),
        escrito(E::Loa, "AMP", R::Anual, 600, &escreverAMP_LOA),
        escrito(E::Loa, "LDO", R::Anual, 310, &escreverLDO_LOA),
        escrito(E::Loa, "LOC", R::Anual, 310, &escreverLOC_LOA),
        escrito(E::Loa, "REC", R::Anual, 128, &escreverREC_LOA),
        escrito(E::Loa, "DSP", R::Anual, 41, &escreverDSP_LOA),
        sem(E::Loa, "PPA", R::Documento, 0),
        sem(E::Loa, "LDO", R::Documento, 0),
        sem(E::Loa, "LOA", R::Documento, 0),
        // ---- monthly run ----
        L{E::Mensal, "IDE", R::Fixo, 0, 28, 6, SituacaoLeiaute::Escrito, "IDE.TXT", &escreverIDE},
        L{E::Mensal, "ORGAO", R::Fixo, 405, 413, 6, SituacaoLeiaute::Escrito, "ORGAO.TXT", &escreverORGAO},
        escrito(E::Mensal, "ISI", R::Mensal, 630, &escreverISI),
        escrito(E::Mensal, "UOC", R::Mensal, 382, &escreverUOC),
        escrito(E::Mensal, "REC", R::Mensal, 152, &escreverREC),
        escrito(E::Mensal, "ARE", R::Mensal, 281, &escreverARE),
        escrito(E::Mensal, "AOC", R::Mensal, 78, &escreverAOC),
        escrito(E::Mensal, "COB", R::Mensal, 316, &escreverCOB),
        escrito(E::Mensal, "EMP", R::Mensal, 971, &escreverEMP),
        escrito(E::Mensal, "ANL", R::Mensal, 341, &escreverANL),
        escrito(E::Mensal, "EOC", R::Mensal, 69, &escreverEOC),
        escrito(E::Mensal, "LQD", R::Mensal, 349, &escreverLQD),
        escrito(E::Mensal, "ALQ", R::Mensal, 234, &escreverALQ),
        escrito(E::Mensal, "EXT", R::Mensal, 82, &escreverEXT),
        escrito(E::Mensal, "AEX", R::Mensal, 70, &escreverAEX),
        escrito(E::Mensal, "OPS", R::Mensal, 420, &escreverOPS),
        escrito(E::Mensal, "AOP", R::Mensal, 383, &escreverAOP),
        escrito(E::Mensal, "CON", R::Mensal, 931, &escreverCON),
        escrito(E::Mensal, "RSP", R::Mensal, 149, &escreverRSP),
        escrito(E::Mensal, "CTB", R::Mensal, 88, &escreverCTB),
        escrito(E::Mensal, "TRB", R::Mensal, 69, &escreverTRB),
        escrito(E::Mensal, "CVC", R::Mensal, 254, &escreverCVC),
        escrito(E::Mensal, "ECL", R::Mensal, 68, &escreverECL),
        sem(E::Mensal, "DMR", R::Mensal, 27),
        escrito(E::Mensal, "TFR", R::Mensal, 51, &escreverTFR),
        escrito(E::Mensal, "DCL", R::Mensal, 82, &escreverDCL),
        escrito(E::Mensal, "DIC", R::Mensal, 208, &escreverDIC),
        escrito(E::Mensal, "PAR", R::Mensal, 54, &escreverPAR),
        escrito(E::Mensal, "DFR", R::Mensal, 205, &escreverDFR),
        escrito(E::Mensal, "AAL", R::Mensal, 279, &escreverAAL),
        escrito(E::Mensal, "PCT", R::Mensal, 177, &escreverPCT),
        escrito(E::Mensal, "LNC", R::Mensal, 1034, &escreverLNC),
        sem(E::Mensal, "ABL", R::Mensal, 1026),
        sem(E::Mensal, "RPL", R::Mensal, 389),
        sem(E::Mensal, "HBL", R::Mensal, 921),
        sem(E::Mensal, "JGL", R::Mensal, 321),
        sem(E::Mensal, "HML", R::Mensal, 321),
        sem(E::Mensal, "PRL", R::Mensal, 330),
        sem(E::Mensal, "ARP", R::Mensal, 670),
        sem(E::Mensal, "DSI", R::Mensal, 1038),
        // ---- payroll run ----
        escrito(E::Folha, "EFP", R::Mensal, 52, &escreverEFP),
    };
}();

// The layout `codigo` of a 2019 run.
constexpr const Leiaute& leiaute2019(ExecucaoLeiaute e, std::string_view codigo) {
    // The run is part of the key: "UOC" has a trailer of 56 in the planning-law run and 382 in the
    // monthly one.
    return leiauteDe(kLeiautes2019, e, codigo);
}

// Line length of a layout, for the writers' compile-time checks of their records.
constexpr int linhaMensal2019(std::string_view codigo) { return leiaute2019(ExecucaoLeiaute::Mensal, codigo).tamanhoLinha; }
// A writer compares this with the sum of its columns: widening a column of UOC by one would give
// 65 against 64 and fail at compile time.
constexpr int linhaLoa2019(std::string_view codigo) { return leiaute2019(ExecucaoLeiaute::Loa, codigo).tamanhoLinha; }
// EFP is the one code with a payroll row, so it is the one this can be asked for.
constexpr int linhaFolha2019(std::string_view codigo) { return leiaute2019(ExecucaoLeiaute::Folha, codigo).tamanhoLinha; }

}  // namespace quarv::gen
