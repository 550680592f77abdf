/*
 * Holds, as constant tables, the detail layout of fifteen kinds of accounting entry and hands out
 * the one that matches a two-digit kind. Three sorts of list describe a kind: the columns that
 * identify it, the columns it requires and the output fields with their widths. kTipos ties the
 * lists together by position, and detalheDoTipo turns the text of a kind into an index into that
 * table. Nothing is queried or formatted here and nothing changes at run time, so a returned
 * pointer stays valid for the whole program.
 */
#include "generation/2019/lnc_detalhe.h"

namespace quarv::gen::lnc {

namespace {

using C = CampoDetalhe;
constexpr TipoCampo N = TipoCampo::N, S = TipoCampo::S, DS = TipoCampo::DSBarra;

// Columns (names of the LNC detail query) and required fields per kind.
constexpr const char* kCol01[] = {"CodOrgao", "CodUnidade", "codre"};
// The order of an identifying list is independent of the output order: CodOrgao leads here, while
// kCampos03 starts with cdprograma.
constexpr const char* kCol03[] = {"CodOrgao", "CodUnidade", "cdprograma", "cdfuncao", "cdsubfuncao", "cdprojativ"};
constexpr const char* kCol04[] = {"CodOrgao",   "CodUnidade", "cdprograma", "cdfuncao",
                                  "cdsubfuncao", "cdprojativ", "cdcatec",    "ndoc"};
// Kind 05 pairs this list with kCol04 as its required one, so datae separates account lines but
// may be blank. Kinds 09 and 11 do the same with kCol08 and kCol10.
constexpr const char* kCol05[] = {"CodOrgao",   "CodUnidade", "cdprograma", "cdfuncao", "cdsubfuncao",
                                  "cdprojativ", "cdcatec",    "ndoc",       "datae"};
constexpr const char* kCol06[] = {"CodOrgao",   "CodUnidade", "cdprograma", "cdfuncao", "cdsubfuncao", "cdprojativ",
                                  "cdcatec",    "ndoc",       "dtref",      "numliq",   "data_xml"};
constexpr const char* kCol07[] = {"CodOrgao", "CodUnidade", "cdprograma", "cdfuncao", "cdsubfuncao", "cdprojativ",
                                  "cdcatec",  "ndoc",       "dtref",      "numliq",   "data_xml",    "numliqa",
                                  "datae"};
// kCol07 without datae, which may be blank. A column added to kCol07 becomes mandatory only when
// it is added here too.
constexpr const char* kObr07[] = {"CodOrgao", "CodUnidade", "cdprograma", "cdfuncao", "cdsubfuncao", "cdprojativ",
                                  "cdcatec",  "ndoc",       "dtref",      "numliq",   "data_xml",    "numliqa"};
constexpr const char* kCol08[] = {"CodOrgao", "CodUnidade", "ndoc_tipo", "nrextra", "TipoLancamento", "SubTipo",
                                  "DesdobraSubTipo"};
constexpr const char* kCol09[] = {"CodOrgao", "CodUnidade", "ndoc_tipo", "nrextra", "datae", "TipoLancamento",
                                  "SubTipo", "DesdobraSubTipo"};
constexpr const char* kCol10[] = {"CodOrgao",   "CodUnidade", "cdprograma", "cdfuncao", "cdsubfuncao",
                                  "cdprojativ", "cdcatec",    "ndoc",       "ordpgseq"};
constexpr const char* kCol11[] = {"CodOrgao",   "CodUnidade", "cdprograma", "cdfuncao", "cdsubfuncao",
                                  "cdprojativ", "cdcatec",    "ndoc",       "ordpgseq", "datae"};
constexpr const char* kCol12[] = {"CodOrgao",   "CodUnidade", "cdprograma", "cdfuncao",  "cdsubfuncao",
                                  "cdprojativ", "cdcatec",    "ndoc",       "data_xml",  "nome_credor"};
constexpr const char* kCol13[] = {"CodOrgao", "CodUnidade", "contrato", "ano_contrato"};
constexpr const char* kCol14[] = {"CodOrgao", "CodUnidade", "banco", "agencia", "conta_xml", "dvconta_xml",
                                  "conta_tipo"};
// kCol14 without dvconta_xml, so an account with that column blank is still accepted.
constexpr const char* kObr14[] = {"CodOrgao", "CodUnidade", "banco", "agencia", "conta_xml", "conta_tipo"};
constexpr const char* kCol15[] = {"CodOrgaoTransf",    "CodUnidadeOrigem", "BancoOrigem",    "AgenciaOrigem",
                                  "ContaOrigem",       "DvContaOrigem",    "ContaTipoOrigem", "CodUnidadeDestino",
                                  "BancoDestino",      "AgenciaDestino",   "ContaDestino",   "DvContaDestino",
                                  "ContaTipoDestino",  "fongrupo",         "foncodigo",      "vingrupo"};
// Drops DvContaOrigem and DvContaDestino from the 16 columns of kCol15, leaving 14 required ones.
constexpr const char* kObr15[] = {"CodOrgaoTransf",   "CodUnidadeOrigem", "BancoOrigem",       "AgenciaOrigem",
                                  "ContaOrigem",      "ContaTipoOrigem",  "CodUnidadeDestino", "BancoDestino",
                                  "AgenciaDestino",   "ContaDestino",     "ContaTipoDestino",  "fongrupo",
                                  "foncodigo",        "vingrupo"};

constexpr C kCampos01[] = {{"CodOrgao", N, 2}, {"CodUnidade", N, 2}, {"codre", N, 9}};
// Leading 17 positions (4+2+2+2+3+4) shared by kinds 03 to 07, 10 and 11. Changing a width here
// shifts every later field in all seven.
#define QUARV_LNC_03 {"cdprograma", N, 4}, {"CodOrgao", N, 2}, {"CodUnidade", N, 2}, {"cdfuncao", N, 2}, \
                     {"cdsubfuncao", N, 3}, {"cdprojativ", N, 4}
constexpr C kCampos03[] = {QUARV_LNC_03};
constexpr C kCampos04[] = {QUARV_LNC_03, {"cdcatec", N, 8}, {"ndoc", N, 6}};
// The entry with a null column is a constant, so no column has to supply it; the area comes to
// 17+8+6+8+3 = 42 positions.
constexpr C kCampos05[] = {QUARV_LNC_03, {"cdcatec", N, 8}, {"ndoc", N, 6}, {"datae", DS, 8}, {nullptr, S, 3, "001"}};
// The 21-position constant pushes ndoc to position 47 (17+8+21 = 46 before it). Kind 06 takes 74
// positions, and kind 07 appends 14 more for 88.
#define QUARV_LNC_06 QUARV_LNC_03, {"cdcatec", N, 8}, {nullptr, S, 21, ""}, {"ndoc", N, 6}, {"dtref", DS, 8}, \
                     {"numliq", N, 6}, {"data_xml", DS, 8}
constexpr C kCampos06[] = {QUARV_LNC_06};
constexpr C kCampos07[] = {QUARV_LNC_06, {"numliqa", N, 6}, {"datae", DS, 8}};
// Here nrextra comes after the three type columns, unlike in kCol08. Kind 08 fills 19 positions
// and kind 09 fills 27 with datae.
#define QUARV_LNC_08 {"CodOrgao", N, 2}, {"CodUnidade", N, 2}, {"ndoc_tipo", N, 1}, {"TipoLancamento", N, 2}, \
                     {"SubTipo", N, 3}, {"DesdobraSubTipo", N, 3}, {"nrextra", N, 6}
constexpr C kCampos08[] = {QUARV_LNC_08};
constexpr C kCampos09[] = {QUARV_LNC_08, {"datae", DS, 8}};
// Same 21-position gap as in kind 06, but numeric with a fixed "0". Kind 10 fills 58 positions;
// kind 11 adds datae and a constant for 69.
#define QUARV_LNC_10 QUARV_LNC_03, {"cdcatec", N, 8}, {nullptr, N, 21, "0"}, {"ndoc", N, 6}, {"ordpgseq", N, 6}
constexpr C kCampos10[] = {QUARV_LNC_10};
constexpr C kCampos11[] = {QUARV_LNC_10, {"datae", DS, 8}, {nullptr, S, 3, "001"}};
// Cannot reuse the shared leading fields: the constant follows CodOrgao directly, and CodUnidade
// comes after cdprograma. At 110 positions this is the widest kind, still within the 150 of the
// area.
constexpr C kCampos12[] = {{"CodOrgao", N, 2},   {nullptr, N, 21, "0"}, {"cdprograma", N, 4}, {"CodUnidade", N, 2},
                           {"cdfuncao", N, 2},   {"cdsubfuncao", N, 3}, {"cdprojativ", N, 4}, {"cdcatec", N, 8},
                           {"ndoc", N, 6},       {"data_xml", DS, 8},   {"nome_credor", S, 50}};
constexpr C kCampos13[] = {{"CodOrgao", N, 2}, {"CodUnidade", N, 2}, {"contrato", N, 20}, {"ano_contrato", N, 4},
                           {nullptr, S, 1, "1"}};
constexpr C kCampos14[] = {{"CodOrgao", N, 2},   {"CodUnidade", N, 2},   {"banco", N, 3},     {"agencia", N, 4},
                           {"conta_xml", N, 12}, {"dvconta_xml", S, 1}, {"conta_tipo", N, 2}};
// Origin account (26 positions), fonteDestino (6), then destination account (24), 56 in all.
// fonteDestino is not among the identifying columns, which carry fongrupo, foncodigo and vingrupo
// instead.
constexpr C kCampos15[] = {{"CodOrgaoTransf", N, 2},   {"CodUnidadeOrigem", N, 2}, {"BancoOrigem", N, 3},
                           {"AgenciaOrigem", N, 4},    {"ContaOrigem", N, 12},     {"DvContaOrigem", S, 1},
                           {"ContaTipoOrigem", N, 2},  {"fonteDestino", N, 6},     {"CodUnidadeDestino", N, 2},
                           {"BancoDestino", N, 3},     {"AgenciaDestino", N, 4},   {"ContaDestino", N, 12},
                           {"DvContaDestino", S, 1},   {"ContaTipoDestino", N, 2}};
#undef QUARV_LNC_03
#undef QUARV_LNC_06
#undef QUARV_LNC_08
#undef QUARV_LNC_10

// The row position is the lookup key: kind "07" sits at index 6, so rows must not be reordered or
// removed. Each row gives identifying columns, required columns and fields, in the member order of
// DetalheTipo. The spans only point at the static arrays above and take their lengths from them.
const std::array<DetalheTipo, 15> kTipos = {{
    {kCol01, kCol01, kCampos01},  // 01
    {kCol01, kCol01, kCampos01},  // 02
    {kCol03, kCol03, kCampos03},  // 03
    {kCol04, kCol04, kCampos04},  // 04
    {kCol05, kCol04, kCampos05},  // 05
    {kCol06, kCol06, kCampos06},  // 06
    {kCol07, kObr07, kCampos07},  // 07
    {kCol08, kCol08, kCampos08},  // 08
    {kCol09, kCol08, kCampos09},  // 09
    {kCol10, kCol10, kCampos10},  // 10
    {kCol11, kCol10, kCampos11},  // 11
    {kCol12, kCol12, kCampos12},  // 12
    {kCol13, kCol13, kCampos13},  // 13
    {kCol14, kObr14, kCampos14},  // 14
    {kCol15, kObr15, kCampos15},  // 15
}};

}  // namespace

const DetalheTipo* detalheDoTipo(const QString& tipo) {
    // Checked before the conversion because toInt would also accept text such as "+1"; "1" and
    // "001" fail on length.
    if (tipo.size() != 2 || !tipo.at(0).isDigit() || !tipo.at(1).isDigit())
        return nullptr;
    const int n = tipo.toInt();
    // "15" gives index 14, while "00" and "16" fall outside the range and give nullptr. The caller
    // must not delete the result.
    return n >= 1 && n <= 15 ? &kTipos[std::size_t(n - 1)] : nullptr;
}

}  // namespace quarv::gen::lnc
