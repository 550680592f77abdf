// The court code tables: every entry and every "unknown" case.

#include "colare/documentos/tabelastce.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quarv::colare;
using quarv::db::Decimal;

namespace {

// The lookups take different arguments, so each case wraps its call in a function without
// parameters that gives the code. The call then runs inside the test and not while the cases are
// being listed.
struct CasoCodigo {
    const char* nome;
    std::function<int()> consulta;
    int esperado;
};

void PrintTo(const CasoCodigo& c, std::ostream* os) { *os << c.nome; }

class CodigoTce : public ::testing::TestWithParam<CasoCodigo> {};

TEST_P(CodigoTce, GivesTheCourtsCode)
{
    EXPECT_EQ(GetParam().consulta(), GetParam().esperado);
}

// Reads the literal as UTF-8, so labels with accents match only while this source file is saved in
// that encoding.
QString s(const char* t) { return QString::fromUtf8(t); }

// The fallback differs by lookup: outlets give 9999 by exact label, -1 when case is ignored and 0
// by number; modality and state give 0, criterion, regime and article item -1, post nature 6.
// Hence "jornal o popular" is 9999 in the first lookup and 7 in the second. For modalities the
// code goes before the description, so CS01 with "CONVITE" gives 1, and an empty description
// matches nothing. States are trimmed and ignore case; article items ignore case but need the
// exact punctuation.
INSTANTIATE_TEST_SUITE_P(
    Desconhecidos, CodigoTce,
    ::testing::Values(
        CasoCodigo{"veiculo_fase1_rotulo_desconhecido", [] { return codVeiculoPublicacaoPorRotulo(s("Mural")); }, 9999},
        CasoCodigo{"veiculo_fase1_caixa_diferente_e_desconhecido",
                   [] { return codVeiculoPublicacaoPorRotulo(s("jornal o popular")); }, 9999},
        CasoCodigo{"veiculo_fase1_vazio", [] { return codVeiculoPublicacaoPorRotulo({}); }, 9999},
        CasoCodigo{"veiculo_dispensa_sem_caixa", [] { return codVeiculoPublicacaoPorRotuloSemCaixa(s("jornal o popular")); }, 7},
        CasoCodigo{"veiculo_dispensa_acentos_sem_caixa",
                   [] { return codVeiculoPublicacaoPorRotuloSemCaixa(s("DOM - DIÁRIO OFICIAL DO MUNICÍPIO")); }, 3},
        CasoCodigo{"veiculo_dispensa_desconhecido", [] { return codVeiculoPublicacaoPorRotuloSemCaixa(s("Mural")); }, -1},
        CasoCodigo{"veiculo_numero_desconhecido", [] { return codVeiculoPublicacaoPorNumero(2); }, 0},
        CasoCodigo{"veiculo_numero_zero", [] { return codVeiculoPublicacaoPorNumero(0); }, 0},
        CasoCodigo{"modalidade_sem_codigo", [] { return codModalidadeLicitacao(s("XX01"), s("OUTRA")); }, 0},
        CasoCodigo{"modalidade_pela_descricao", [] { return codModalidadeLicitacao(s("ZZZZ"), s("PREGÃO ELETRÔNICO")); }, 6},
        CasoCodigo{"modalidade_codigo_tem_precedencia", [] { return codModalidadeLicitacao(s("CS01"), s("CONVITE")); }, 1},
        CasoCodigo{"modalidade_tom6_so_pelo_codigo", [] { return codModalidadeLicitacao(s("TOM6"), {}); }, 2},
        CasoCodigo{"modalidade_descricao_vazia_nao_casa", [] { return codModalidadeLicitacao(s("ZZZZ"), {}); }, 0},
        CasoCodigo{"criterio_desconhecido", [] { return codCriterioJulgamento(s("Menor Preço")); }, -1},
        CasoCodigo{"criterio_vazio", [] { return codCriterioJulgamento({}); }, -1},
        CasoCodigo{"regime_desconhecido", [] { return codRegimeExecucao(s("Empreitada")); }, -1},
        CasoCodigo{"atribuicao_outra", [] { return codAtribuicao(s("Relator")); }, 0},
        CasoCodigo{"natureza_cargo_outra", [] { return codNaturezaCargo(s("Estagiário")); }, 6},
        CasoCodigo{"natureza_cargo_vazia", [] { return codNaturezaCargo({}); }, 6},
        CasoCodigo{"uf_minuscula_com_brancos", [] { return codIbgeUf(s(" go ")); }, 52},
        CasoCodigo{"uf_desconhecida", [] { return codIbgeUf(s("XX")); }, 0},
        CasoCodigo{"uf_vazia", [] { return codIbgeUf({}); }, 0},
        CasoCodigo{"inciso_vi_nao_listado", [] { return codIncisoArtigo24(s("ART. 24, INCISO VI")); }, -1},
        CasoCodigo{"inciso_minusculo", [] { return codIncisoArtigo24(s("art. 24, inciso ii")); }, 6},
        CasoCodigo{"inciso_texto_diferente", [] { return codIncisoArtigo24(s("ART 24 INCISO II")); }, -1},
        CasoCodigo{"inciso_xxxii_nao_listado", [] { return codIncisoArtigo24(s("ART. 24, INCISO XXXII")); }, -1}));

// Arguments are the public call flag, waiver by inexigibilidade, waiver by dispensa, and the
// article item. Under inexigibilidade "S" gives 1, "N" or empty gives 2, and anything else -1.
// Under dispensa "S" gives 3 and the item is not looked at; otherwise the code comes from the
// item, so II gives 6 and V gives 9, and no item gives -1. With neither flag the result is -1,
// even with "S".
INSTANTIATE_TEST_SUITE_P(
    TiposProcesso, CodigoTce,
    ::testing::Values(
        CasoCodigo{"inexigibilidade_com_chamada", [] { return codTipoProcessoDispensa(s("S"), true, false, {}); }, 1},
        CasoCodigo{"inexigibilidade_chamada_minuscula", [] { return codTipoProcessoDispensa(s("s"), true, false, {}); }, 1},
        CasoCodigo{"inexigibilidade_sem_chamada", [] { return codTipoProcessoDispensa(s("N"), true, false, {}); }, 2},
        CasoCodigo{"inexigibilidade_chamada_vazia", [] { return codTipoProcessoDispensa({}, true, false, {}); }, 2},
        CasoCodigo{"inexigibilidade_chamada_estranha", [] { return codTipoProcessoDispensa(s("X"), true, false, {}); }, -1},
        CasoCodigo{"dispensa_com_chamada_ignora_inciso",
                   [] { return codTipoProcessoDispensa(s("S"), false, true, s("ART. 24, INCISO II")); }, 3},
        CasoCodigo{"dispensa_inciso_ii", [] { return codTipoProcessoDispensa(s("N"), false, true, s("ART. 24, INCISO II")); }, 6},
        CasoCodigo{"dispensa_inciso_v", [] { return codTipoProcessoDispensa({}, false, true, s("ART. 24, INCISO V")); }, 9},
        CasoCodigo{"dispensa_sem_inciso", [] { return codTipoProcessoDispensa(s("N"), false, true, {}); }, -1},
        CasoCodigo{"nem_dispensa_nem_inexigibilidade", [] { return codTipoProcessoDispensa(s("S"), false, false, {}); }, -1}));

// The type number is tried first: 10 gives 1 even though the history says "Acréscimo", 7 and 8
// both give 2, and 9 gives 3. Other numbers, such as 0 or 1, leave the choice to the history text.
// For "Prorrogação" the sign of the amount decides: zero gives 7, above zero 8, below zero 9.
// Decimal(1, 2) is 0.01, so a single cent is enough to leave the zero case. A history not listed
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    Aditivos, CodigoTce,
    ::testing::Values(
        CasoCodigo{"tipo_tce_10", [] { return codTipoAditivo(10, s("Acréscimo"), Decimal()); }, 1},
        CasoCodigo{"tipo_tce_7", [] { return codTipoAditivo(7, {}, Decimal()); }, 2},
        CasoCodigo{"tipo_tce_8", [] { return codTipoAditivo(8, {}, Decimal()); }, 2},
        CasoCodigo{"tipo_tce_9", [] { return codTipoAditivo(9, {}, Decimal()); }, 3},
        CasoCodigo{"acrescimo", [] { return codTipoAditivo(1, s("Acréscimo"), Decimal(100, 0)); }, 4},
        CasoCodigo{"diminuicao", [] { return codTipoAditivo(0, s("Diminuição"), Decimal(-100, 0)); }, 5},
        CasoCodigo{"prorrogacao_valor_zero", [] { return codTipoAditivo(0, s("Prorrogação"), Decimal(0, 2)); }, 7},
        CasoCodigo{"prorrogacao_valor_positivo", [] { return codTipoAditivo(0, s("Prorrogação"), Decimal(1, 2)); }, 8},
        CasoCodigo{"prorrogacao_valor_negativo", [] { return codTipoAditivo(0, s("Prorrogação"), Decimal(-1, 2)); }, 9},
        CasoCodigo{"outro_historico", [] { return codTipoAditivo(0, s("Reajuste"), Decimal(5, 0)); }, 0}));

// Every entry of a label table looks itself up.
struct Tabela {
    const char* nome;
    // A pointer to the function that returns the table, so the entries are read when the test runs
    // and not copied into the parameter.
    const std::vector<CodigoRotulo>& (*entradas)();
    int (*consulta)(const QString&);
};

void PrintTo(const Tabela& t, std::ostream* os) { *os << t.nome; }

class TabelaRotulos : public ::testing::TestWithParam<Tabela> {};

TEST_P(TabelaRotulos, EveryLabelGivesItsCode)
{
    // Also catches a label entered twice with different codes, because the lookup can give only
    // one of them.
    for (const CodigoRotulo& e : GetParam().entradas())
        EXPECT_EQ(GetParam().consulta(e.rotulo), e.codigo) << e.rotulo.toStdString();
}

// The outlet table appears twice because two lookups read it, one exact and one that ignores case;
// both must find every label as written.
INSTANTIATE_TEST_SUITE_P(
    Todas, TabelaRotulos,
    ::testing::Values(Tabela{"veiculos_fase1", &veiculosPublicacao, &codVeiculoPublicacaoPorRotulo},
                      Tabela{"veiculos_dispensa", &veiculosPublicacao, &codVeiculoPublicacaoPorRotuloSemCaixa},
                      Tabela{"criterios", &criteriosJulgamento, &codCriterioJulgamento},
                      Tabela{"regimes", &regimesExecucao, &codRegimeExecucao},
                      Tabela{"atribuicoes", &atribuicoesComissao, &codAtribuicao},
                      Tabela{"naturezas_cargo", &naturezasCargo, &codNaturezaCargo}));

TEST(TabelasTce, PublicationOutletsHoldTheCourtsCodes)
{
    std::vector<int> codigos;
    for (const CodigoRotulo& v : veiculosPublicacao())
        codigos.push_back(v.codigo);
    // Fixes the order of the table as well as its codes; 9999 comes last.
    EXPECT_EQ(codigos, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 9999}));
    // 9999 belongs to a real entry and is also the answer for unknown labels, so this label is
    // checked by name.
    EXPECT_EQ(codVeiculoPublicacaoPorRotulo(s("Outros/Descrever veículo de publicação")), 9999);
}

TEST(TabelasTce, OutletNumbersOfTheSuite)
{
    // Each pair is the suite's number and then the court's code. The two series differ for most
    // outlets: 5 becomes 2 and 14 becomes 9999.
    const std::pair<int, int> pares[] = {{1, 1},  {5, 2},  {7, 3},  {10, 4}, {8, 5},
                                         {6, 6},  {11, 7}, {12, 8}, {13, 9}, {14, 9999}};
    for (auto [suite, tce] : pares)
        EXPECT_EQ(codVeiculoPublicacaoPorNumero(suite), tce) << suite;
    // Numbers on both sides of the listed range and the gaps inside it. They give 0, unlike an
    // unknown label.
    for (int outro : {-1, 2, 3, 4, 9, 15, 99})
        EXPECT_EQ(codVeiculoPublicacaoPorNumero(outro), 0) << outro;
}

TEST(TabelasTce, EveryModalityByCodeAndByDescription)
{
    for (const ModalidadeTce& m : modalidadesTce()) {
        // One argument is left empty in each call, so the match by code and the match by
        // description are proved separately.
        EXPECT_EQ(codModalidadeLicitacao(m.modlic, {}), m.codigo) << m.modlic.toStdString();
        // Some modalities, such as TOM6, are found by code alone; an empty description matches no
        // entry, so there is nothing to look up for them.
        if (!m.descricao.isEmpty()) {
            EXPECT_EQ(codModalidadeLicitacao({}, m.descricao), m.codigo) << m.descricao.toStdString();
        }
    }
    // Without the count, an empty table would pass the loop unnoticed.
    EXPECT_EQ(modalidadesTce().size(), 10u);
}

TEST(TabelasTce, ArticleItemsAreItemNumberPlusFour)
{
    const char* romanos[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "XIII",
                             "XIV", "XV", "XVI", "XVII", "XVIII", "XIX", "XX", "XXI", "XXII", "XXIII", "XXIV",
                             "XXV", "XXVI", "XXVII", "XXVIII", "XXIX", "XXX", "XXXI"};
    // Item numbers that have no code in the table. They are 6 of the 31 numerals, which leaves the
    // 25 entries counted at the end.
    const std::vector<int> foraDaTabela = {6, 9, 13, 19, 28, 29};
    for (int n = 1; n <= 31; ++n) {
        const bool fora = std::find(foraDaTabela.begin(), foraDaTabela.end(), n) != foraDaTabela.end();
        // Item II gives 2 + 4 = 6 and item XXXI gives 35, while item VI gives -1. The numerals
        // start at index 0, hence n - 1.
        EXPECT_EQ(codIncisoArtigo24(QStringLiteral("ART. 24, INCISO ") + QLatin1String(romanos[n - 1])), fora ? -1 : n + 4)
            << romanos[n - 1];
    }
    EXPECT_EQ(incisosArtigo24().size(), 25u);
}

TEST(TabelasTce, IbgeCodesOfTheTwentySevenStates)
{
    ASSERT_EQ(ufsIbge().size(), 27u);
    for (const UfIbge& u : ufsIbge()) {
        EXPECT_EQ(codIbgeUf(u.sigla), u.codigo);
        // The text form holds the same digits as the number, without padding.
        EXPECT_EQ(codIbgeUfTexto(u.sigla), QString::number(u.codigo));
        // The range catches a mistyped code; the three states checked by name below include both
        // of its ends.
        EXPECT_GE(u.codigo, 11);
        EXPECT_LE(u.codigo, 53);
    }
    EXPECT_EQ(codIbgeUf(s("RO")), 11);
    EXPECT_EQ(codIbgeUf(s("GO")), 52);
    EXPECT_EQ(codIbgeUf(s("DF")), 53);
    // An unknown state gives an empty text here, not "0", although codIbgeUf() gives 0 for it.
    EXPECT_EQ(codIbgeUfTexto(s("EX")), QString());
}

TEST(TabelasTce, UnitsOfMeasureOneToSixteen)
{
    const auto& u = unidadesMedidaTce();
    // Must stop the test on a wrong size, because u[14] is read further down.
    ASSERT_EQ(u.size(), 16u);
    for (std::size_t i = 0; i < u.size(); ++i)
        EXPECT_EQ(u[i].codigo, int(i) + 1);  // the list position + 1 is the code
    EXPECT_EQ(textoUnidadeMedidaTce(u.front()), s("1 - unidade"));
    // Index 14 holds code 15. The text is the code, a dash and the label, with no zero padding.
    EXPECT_EQ(textoUnidadeMedidaTce(u[14]), s("15 - mês"));
    EXPECT_EQ(textoUnidadeMedidaTce(u.back()), s("16 - Caixa/Fardo/Pacote (desdobrar)"));
}

TEST(TabelasTce, DocumentTypesZeroOneToThirtyOne)
{
    const auto& t = tiposDocumentoTce();
    ASSERT_EQ(t.size(), 31u);
    for (std::size_t i = 0; i < t.size(); ++i)
        EXPECT_EQ(t[i].codigo, int(i) + 1);
    // Document types pad the code to two digits, unlike the units above. The closing semicolon is
    // part of the label.
    EXPECT_EQ(textoTipoDocumentoTce(t.front()), s("01 - Ata única para sessão de abertura, habilitação e julgamento;"));
    EXPECT_EQ(textoTipoDocumentoTce(t[6]), s("07 - Edital"));
    EXPECT_EQ(textoTipoDocumentoTce(t[14]), s("15 - Comprovante - Publicação Edital"));
    EXPECT_EQ(textoTipoDocumentoTce(t.back()),
              s("31 - Comprovante - Publicação Ata de registro de preços (do órgão gerenciador)"));
}

}  // namespace
