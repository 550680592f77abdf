/*
 * Ties the files of the 2018 planning-law, monthly, payroll and balance runs to the functions that
 * write them, in one table built at compile time. A row holds the run, the code, the file name or
 * its rule, the trailer and line lengths and the writer, which is declared here or taken from the
 * 2019 header. The lookups at the end find a row by run and code. Writers compare its line length
 * with the width of their field tables in static_asserts, so a record that no longer fits its
 * layout stops the build.
 */
#pragma once
// The layouts of the 2018 runs, in the court's order, with their writers. A
// row may name a 2019 writer (catalogo_2019.h): the layout is written the same
// way in both exercises. A 2018 writer is a free function
// `void escreverXXX(TDmArqs_2019& g)` in generation/2018/, declared here; the
// twin of a 2019 writer that differs in 2018 is `escreverXXX_2018`.

#include "generation/catalogo.h"
#include "generation/catalogo_2019.h"

#include <array>
#include <string_view>

namespace quarv::gen {

// ---- the writers of 2018 (TDmArqs_2019: the run they write in, with the 2018 rules) ----
// planning-law run
void escreverORGAO_LOA_2018(TDmArqs_2019& g);
// The _2018 suffix also keeps the program linkable: the writers of both exercises share a
// namespace and a signature, so a twin under the 2019 name would be a second definition of the
// same function.
void escreverLPP_LOA_2018(TDmArqs_2019& g);
void escreverAMP_LOA_2018(TDmArqs_2019& g);
void escreverLDO_LOA_2018(TDmArqs_2019& g);
void escreverREC_LOA_2018(TDmArqs_2019& g);
void escreverDSP_LOA_2018(TDmArqs_2019& g);
// monthly run
void escreverUOC_2018(TDmArqs_2019& g);
void escreverAOC_2018(TDmArqs_2019& g);
void escreverEMP_2018(TDmArqs_2019& g);
void escreverEOC_2018(TDmArqs_2019& g);
void escreverLQD_2018(TDmArqs_2019& g);
void escreverALQ_2018(TDmArqs_2019& g);
void escreverEXT_2018(TDmArqs_2019& g);
void escreverAEX_2018(TDmArqs_2019& g);
void escreverOPS_2018(TDmArqs_2019& g);
void escreverAOP_2018(TDmArqs_2019& g);
// Hands the 2018 variant to escreverContratos. A static_assert beside its definition requires the
// CON lines of 2018 and 2019 to be equally long, so changing the length in one table alone does
// not compile.
void escreverCON_2018(TDmArqs_2019& g);
void escreverRSP_2018(TDmArqs_2019& g);
void escreverPCT_2018(TDmArqs_2019& g);
void escreverCTB_2018(TDmArqs_2019& g);
void escreverTRB_2018(TDmArqs_2019& g);
void escreverDMR(TDmArqs_2019& g);
void escreverLNC_2018(TDmArqs_2019& g);
void escreverABL(TDmArqs_2019& g);
void escreverRPL(TDmArqs_2019& g);
void escreverHBL(TDmArqs_2019& g);
void escreverJGL(TDmArqs_2019& g);
void escreverHML(TDmArqs_2019& g);
void escreverPRL(TDmArqs_2019& g);
void escreverARP(TDmArqs_2019& g);
void escreverDSI(TDmArqs_2019& g);
// balance run
void escreverIDE_BAL(TDmArqs_2019& g);
void escreverORGAO_BAL(TDmArqs_2019& g);
void escreverISI_BAL(TDmArqs_2019& g);
// REC occurs in three runs with different trailers: 128 in the planning-law run, 152 in the
// monthly run and 150 here. The writers have the same signature, so the compiler does not notice a
// row that names the REC writer of another run.
void escreverREC_BAL(TDmArqs_2019& g);
// Opens four queries and nests their rows: after a record 10 come its records 11, after each 11
// its records 12, and after each 12 its records 13. The lower rows are found through key indexes
// in which null key parts match each other.
void escreverDES_BAL(TDmArqs_2019& g);
void escreverAFD_BAL(TDmArqs_2019& g);
void escreverAFR_BAL(TDmArqs_2019& g);
void escreverAPB_BAL(TDmArqs_2019& g);
void escreverROP_BAL(TDmArqs_2019& g);
void escreverAPC_BAL(TDmArqs_2019& g);
void escreverPFR_BAL(TDmArqs_2019& g);
void escreverPFD_BAL(TDmArqs_2019& g);
void escreverPPD_BAL(TDmArqs_2019& g);
void escreverREP_BAL(TDmArqs_2019& g);
void escreverCOM_BAL(TDmArqs_2019& g);
void escreverBLP_BAL(TDmArqs_2019& g);
void escreverDDA_BAL(TDmArqs_2019& g);
void escreverBAC_BAL(TDmArqs_2019& g);

namespace c2018 {
using L = Leiaute;
using E = ExecucaoLeiaute;
using R = RegraNome;
// The line length is not passed in, because comTrailer derives it as the trailer blanks plus 8,
// six of which are the line number: COM has a trailer of 288 and lines of 296, CON 931 and 939.
constexpr L escrito(E e, std::string_view codigo, R regra, int trailer, L::Escritor w) {
    return comTrailer(e, codigo, regra, trailer, w);
}
// A fixed-name layout with its writer.
constexpr L fixo(E e, std::string_view codigo, std::string_view nome, int trailer, int linha, L::Escritor w) {
    // Takes the line length separately because IDE has a trailer of 0, from which no length can be
    // derived; for ORGAO it must still be the trailer plus 8, as in 15 and 23. The 6 is the number
    // of digits in the line number. The name is complete, extension included: upper case in the
    // planning-law and monthly runs, lower case in the balance run.
    return L{e, codigo, R::Fixo, trailer, linha, 6, SituacaoLeiaute::Escrito, nome, w};
}
}  // namespace c2018

// The lambda confines the short names of c2018 to the table. Elsewhere in quarv::gen the writers
// call a fixo with other parameters, which describes a constant field of a record.
inline constexpr auto kLeiautes2018 = [] {
    using namespace c2018;
    // The array takes its size from the rows, so a new layout needs only its row here and, if its
    // writer is new, a declaration above.
    return std::array{
        // ---- planning-law run (names with the exercise's two digits) ----
        fixo(E::Loa, "IDE", "IDE.TXT", 0, 32, &escreverIDE_LOA),
        fixo(E::Loa, "ORGAO", "ORGAO.TXT", 15, 23, &escreverORGAO_LOA_2018),
        escrito(E::Loa, "UOC", R::AnualCurto, 56, &escreverUOC_LOA),
        escrito(E::Loa, "ISI", R::AnualCurto, 526, &escreverISI_LOA),
        escrito(E::Loa, "LPP", R::AnualCurto, 310, &escreverLPP_LOA_2018),
        escrito(E::Loa, "PRO", R::AnualCurto, 598, &escreverPRO_LOA),
        escrito(E::Loa, "AMP", R::AnualCurto, 600, &escreverAMP_LOA_2018),
        escrito(E::Loa, "LDO", R::AnualCurto, 310, &escreverLDO_LOA_2018),
        escrito(E::Loa, "LOC", R::AnualCurto, 310, &escreverLOC_LOA),
        escrito(E::Loa, "REC", R::AnualCurto, 128, &escreverREC_LOA_2018),
        escrito(E::Loa, "DSP", R::AnualCurto, 41, &escreverDSP_LOA_2018),
        // ---- monthly run ----
        fixo(E::Mensal, "IDE", "IDE.TXT", 0, 28, &escreverIDE),
        fixo(E::Mensal, "ORGAO", "ORGAO.TXT", 405, 413, &escreverORGAO),
        escrito(E::Mensal, "ISI", R::Mensal, 630, &escreverISI),
        escrito(E::Mensal, "UOC", R::Mensal, 382, &escreverUOC_2018),
        escrito(E::Mensal, "REC", R::Mensal, 152, &escreverREC),
        escrito(E::Mensal, "ARE", R::Mensal, 281, &escreverARE),
        escrito(E::Mensal, "AOC", R::Mensal, 78, &escreverAOC_2018),
        escrito(E::Mensal, "COB", R::Mensal, 316, &escreverCOB),
        escrito(E::Mensal, "EMP", R::Mensal, 971, &escreverEMP_2018),
        escrito(E::Mensal, "ANL", R::Mensal, 341, &escreverANL),
        escrito(E::Mensal, "EOC", R::Mensal, 69, &escreverEOC_2018),
        escrito(E::Mensal, "LQD", R::Mensal, 349, &escreverLQD_2018),
        escrito(E::Mensal, "ALQ", R::Mensal, 234, &escreverALQ_2018),
        escrito(E::Mensal, "EXT", R::Mensal, 82, &escreverEXT_2018),
        escrito(E::Mensal, "AEX", R::Mensal, 70, &escreverAEX_2018),
        escrito(E::Mensal, "OPS", R::Mensal, 420, &escreverOPS_2018),
        escrito(E::Mensal, "AOP", R::Mensal, 383, &escreverAOP_2018),
        escrito(E::Mensal, "CON", R::Mensal, 931, &escreverCON_2018),
        escrito(E::Mensal, "RSP", R::Mensal, 149, &escreverRSP_2018),
        escrito(E::Mensal, "CTB", R::Mensal, 88, &escreverCTB_2018),
        escrito(E::Mensal, "TRB", R::Mensal, 69, &escreverTRB_2018),
        escrito(E::Mensal, "CVC", R::Mensal, 254, &escreverCVC),
        escrito(E::Mensal, "ECL", R::Mensal, 68, &escreverECL),
        escrito(E::Mensal, "DMR", R::Mensal, 27, &escreverDMR),
        escrito(E::Mensal, "TFR", R::Mensal, 51, &escreverTFR),
        escrito(E::Mensal, "DCL", R::Mensal, 82, &escreverDCL),
        escrito(E::Mensal, "DIC", R::Mensal, 208, &escreverDIC),
        escrito(E::Mensal, "PAR", R::Mensal, 54, &escreverPAR),
        escrito(E::Mensal, "DFR", R::Mensal, 205, &escreverDFR),
        escrito(E::Mensal, "AAL", R::Mensal, 279, &escreverAAL),
        escrito(E::Mensal, "PCT", R::Mensal, 177, &escreverPCT_2018),
        escrito(E::Mensal, "LNC", R::Mensal, 1034, &escreverLNC_2018),
        escrito(E::Mensal, "ABL", R::Mensal, 1026, &escreverABL),
        escrito(E::Mensal, "RPL", R::Mensal, 389, &escreverRPL),
        escrito(E::Mensal, "HBL", R::Mensal, 921, &escreverHBL),
        escrito(E::Mensal, "JGL", R::Mensal, 321, &escreverJGL),
        escrito(E::Mensal, "HML", R::Mensal, 321, &escreverHML),
        escrito(E::Mensal, "PRL", R::Mensal, 330, &escreverPRL),
        escrito(E::Mensal, "ARP", R::Mensal, 670, &escreverARP),
        escrito(E::Mensal, "DSI", R::Mensal, 1038, &escreverDSI),
        // ---- payroll run ----
        escrito(E::Folha, "EFP", R::Mensal, 52, &escreverEFP),
        // ---- balance run (names with the exercise's four digits) ----
        fixo(E::Balanco, "IDE", "IDE.txt", 0, 405, &escreverIDE_BAL),
        fixo(E::Balanco, "ORGAO", "ORGAO.txt", 146, 154, &escreverORGAO_BAL),
        escrito(E::Balanco, "ISI", R::Anual, 526, &escreverISI_BAL),
        escrito(E::Balanco, "REC", R::Anual, 150, &escreverREC_BAL),
        escrito(E::Balanco, "DES", R::Anual, 399, &escreverDES_BAL),
        escrito(E::Balanco, "AFD", R::Anual, 104, &escreverAFD_BAL),
        escrito(E::Balanco, "AFR", R::Anual, 295, &escreverAFR_BAL),
        // fixed assets: ten-digit line numbers, in the records and in the trailer
        L{E::Balanco, "APB", R::Anual, 346, 358, 10, SituacaoLeiaute::Escrito, {}, &escreverAPB_BAL},
        escrito(E::Balanco, "ROP", R::Anual, 277, &escreverROP_BAL),
        escrito(E::Balanco, "APC", R::Anual, 288, &escreverAPC_BAL),
        escrito(E::Balanco, "PFR", R::Anual, 309, &escreverPFR_BAL),
        escrito(E::Balanco, "PFD", R::Anual, 297, &escreverPFD_BAL),
        escrito(E::Balanco, "PPD", R::Anual, 340, &escreverPPD_BAL),
        escrito(E::Balanco, "REP", R::Anual, 51, &escreverREP_BAL),
        escrito(E::Balanco, "COM", R::Anual, 288, &escreverCOM_BAL),
        escrito(E::Balanco, "BLP", R::Anual, 30, &escreverBLP_BAL),
        escrito(E::Balanco, "DDA", R::Anual, 504, &escreverDDA_BAL),
        escrito(E::Balanco, "BAC", R::Anual, 253, &escreverBAC_BAL),
    };
}();

// The layout `codigo` of a 2018 run (constant expression).
constexpr const Leiaute& leiaute2018(ExecucaoLeiaute e, std::string_view codigo) {
    // The run is part of the key because codes repeat: ORGAO has lines of 23 characters in the
    // planning-law run, 413 in the monthly run and 154 in the balance run.
    return leiauteDe(kLeiautes2018, e, codigo);
}

// Line length of a layout, for the writers' compile-time checks of their records.
constexpr int linhaMensal2018(std::string_view codigo) { return leiaute2018(ExecucaoLeiaute::Mensal, codigo).tamanhoLinha; }
constexpr int linhaLoa2018(std::string_view codigo) { return leiaute2018(ExecucaoLeiaute::Loa, codigo).tamanhoLinha; }
constexpr int linhaBalanco2018(std::string_view codigo) {
    return leiaute2018(ExecucaoLeiaute::Balanco, codigo).tamanhoLinha;
}

}  // namespace quarv::gen
