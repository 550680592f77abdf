#pragma once
// The records of the annulments of payment orders (AOP, both exercises: the
// same fields, positions and widths) and the retentions the annulments of a
// month reversed.

#include "generation/consulta.h"
#include "generation/contextoexecucao.h"
#include "generation/registro.h"

#include <QString>

class TDmArqs_2019;

namespace quarv::gen::aop {

// The key block of every record (the annulment number is the writer's first value).
inline constexpr auto kChave =
    campos(col("codPrograma", N, 4, "CODPROGRAMA"), col("codOrgao", N, 2, "CODORGAO"),
           col("codUnidade", N, 2, "CODUNIDADE"), col("codFuncao", N, 2, "CODFUNCAO"),
           col("codSubFuncao", N, 3, "CODSUBFUNCAO"), col("nroProjAtiv", N, 4, "NROPROJATIV"),
           col("elementoDespesa", N, 8, "ELEMENTODESPESA"), col("dotOrigP2001", N, 21, "DOTORIGP2001"),
           col("nroEmpenho", N, 6, "NROEMPENHO"), col("nroOP", N, 6, "NROOP"),
           col("dtAnulacao", DSBarra, 8, "DTANULACAO"), arg("nroAnulacao", N, 3, 0));
inline constexpr auto kConta =
    campos(col("codUnidadeFinanceiro", N, 2, "CODUNIDADEFINANCEIRO"), col("banco", N, 3, "BANCO"),
           col("agencia", N, 4, "AGENCIA"), col("contaCorrente", N, 12, "CONTA"),
           col("contaCorrenteDigVerif", S, 1, "DVCONTA"), col("tipoConta", N, 2, "TIPOCONTA"),
           col("nroDocumento", N, 15, "NRDOCUMENTO"));

// Values: the annulment number, then the creditor's type.
inline constexpr auto kAOP10 = juntar(
    campos(fixo("tipoRegistro", N, 2, "10")), kChave,
    campos(col("tipoOP", N, 1, "TIPOOP"), col("dtInscricao", DSBarra, 8, "DTINSCRICAO"),
           col("dtEmissao", DSBarra, 8, "DTEMISSAO"), col("vlOP", V, 13, "VLOP"),
           col("vlAnuladoOP", V, 13, "VLANULADOOP"), col("nomeCredor", S, 50, "NOMECREDOR"),
           arg("tipoCredor", N, 1, 1), col("cpfCnpjCredor", N, 14, "CPFCNPJ"), col("especificacaoOP", S, 200, "PRODU"),
           col("nroExtraOrcamentaria", N, 6, "NREXTRAORCAMENTARIA")));
inline constexpr auto kAOP11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kChave,
                                      campos(col("nroLiquidacao", N, 6, "NRLIQUIDACAO"),
                                             col("dtLiquidacao", DSBarra, 8, "DTLIQUIDACAO"),
                                             col("vlAnulado", V, 13, "VLVINCULOADOOP"), brancos(287)));
inline constexpr auto kAOP12 =
    juntar(campos(fixo("tipoRegistro", N, 2, "12")), kChave, kConta,
           campos(col("tipoDocumento", N, 2, "TIPODOCUMENTO"), col("vlDocumento", V, 13, "VLDOCUMENTO"),
                  col("dtEmissao", DSBarra, 8, "DTEMISSAO"), col("vlAnulado", V, 13, "VLANULADO"), brancos(239)));
inline constexpr auto kAOP13 = juntar(campos(fixo("tipoRegistro", N, 2, "13")), kChave, kConta,
                                      campos(col("codFontRecurso", N, 6, "FONTERECURSO"),
                                             col("vlAnulado", V, 13, "VLANULADO"), brancos(256)));
inline constexpr auto kAOP14 =
    juntar(campos(fixo("tipoRegistro", N, 2, "14")), kChave,
           campos(col("tipoLancamento", N, 2, "TIPOLANCAMENTO"), col("vlRetencao", V, 13, "VALOR"),
                  col("nroExtraOrcamentaria", N, 6, "NREXTRAORCAMENTARIA"), brancos(293)));
inline constexpr int kLarguraAOP = largura(kAOP10) + 6;
static_assert(largura(kAOP11) + 6 == kLarguraAOP && largura(kAOP12) + 6 == kLarguraAOP &&
              largura(kAOP13) + 6 == kLarguraAOP && largura(kAOP14) + 6 == kLarguraAOP);

// How the retentions' element of expense is read for a commitment of an
// earlier exercise: its earlier breakdown CATEC_ANT2 without the points
// (2019); fixed slices of its earlier nature CATEC_ANT (2018). Either falls
// back to the commitment's current element.
enum class ElementoAnterior { Detalhado, Fatias2018 };

// The retentions reversed by the month's annulments (receipts with a negative
// value), with the key block's columns, ORDPG (the annulment's order), PKEMP,
// NUMSUB, TIPOLANCAMENTO, NREXTRAORCAMENTARIA (the earlier retention's entry)
// and VALOR.
Consulta RetencoesAnuladas(const ContextoExecucao& ctx, ElementoAnterior elemento);

// The creditor's type of a record 10 ("1", "2" or "3"). A creditor that is
// neither foreign nor of type 01 or 02 has none: logged as "M.AOP.0001" at
// the current line and written as "0" (`nome`: the creditor, `op`: the order
// sequence), so the file goes on.
QString TipoCredorAnulacao(TDmArqs_2019& g, const QString& tipo, const QString& nome, const QString& op);

}  // namespace quarv::gen::aop
