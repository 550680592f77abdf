// The standard expense filters.

#include "tests/pcasp/pcasp_fixture.h"

using namespace pcasp_teste;

namespace {

class FiltrosPadrao : public PCASPBase {
protected:
    std::unique_ptr<TPCASP> go = servico("GO", "2019");
    QString filtro(const char* o, const char* r, TypeFiltrosPadrao t, IListaMarcavel* lista = nullptr)
    {
        return go->GetFiltrosPadraoDespesa(o, r, t, lista);
    }
};

const QString kInfantilO = "(O.CFPRO LIKE '12.365%' OR O.CFPRO LIKE '12.367%' or O.CFPRO LIKE '12.368%' or "
                           "O.CFPRO LIKE '12.122%')";
const QString kInfantilR = "(R.CFPRO_ANT LIKE '12.365%' OR R.CFPRO_ANT LIKE '12.367%' or R.CFPRO_ANT LIKE "
                           "'12.368%' or R.CFPRO_ANT LIKE '12.122%')";
const QString kProprioO = "((O.FONTE_STN LIKE '_.111%') OR (O.FONTE_STN LIKE '_.001%' AND O.TIPO_MSC = 'ED'))";
const QString kProprioR = "((R.FONTE_STN LIKE '_.111%') OR (R.FONTE_STN LIKE '_.001%' AND R.TIPO_MSC = 'ED'))";

}  // namespace

TEST_F(FiltrosPadrao, TextoDoFiltroCreche)
{
    const QString orc = " (" + kInfantilO + " AND (O.TIPO_KWEN IN ('CR')) AND " + kProprioO + ")";
    const QString restos = " ((O.BALCO LIKE '3211%') AND " + kInfantilR + " AND (R.TIPO_KWEN IN ('CR')) AND " +
                           kProprioR + ")";
    EXPECT_EQ(filtro("O", "R", TypeFiltrosPadrao::TpEnsino25EICreche), "(" + orc + " OR " + restos + ")");
    EXPECT_EQ(filtro("O", "", TypeFiltrosPadrao::TpEnsino25EICreche), "(" + orc + ")");
    // The beginning of the text as the filter has always produced it.
    EXPECT_TRUE(filtro("O", "R", TypeFiltrosPadrao::TpEnsino25EICreche)
                    .startsWith("( ((O.CFPRO LIKE '12.365%' OR O.CFPRO LIKE '12.367%' or O.CFPRO LIKE '12.368%' or "
                                "O.CFPRO LIKE '12.122%') AND (O.TIPO_KWEN IN ('CR')) AND ((O.FONTE_STN LIKE "
                                "'_.111%') OR (O.FONTE_STN LIKE '_.001%' AND O.TIPO_MSC = 'ED'))) OR  ((O.BALCO "
                                "LIKE '3211%') AND (R.CFPRO_ANT LIKE '12.365%' OR "));
}

TEST_F(FiltrosPadrao, SaudeEDemais)
{
    EXPECT_EQ(filtro("O", "", TypeFiltrosPadrao::TpSaude15),
              "( ((O.FUNCAO = '10') AND ((O.FONTE_STN LIKE '_.211%') OR (O.FONTE_STN LIKE '_.001%' AND O.TIPO_MSC = "
              "'SD'))))");
    EXPECT_EQ(filtro("O", "R", TypeFiltrosPadrao::TpSaude15),
              "( ((O.FUNCAO = '10') AND ((O.FONTE_STN LIKE '_.211%') OR (O.FONTE_STN LIKE '_.001%' AND O.TIPO_MSC = "
              "'SD'))) OR  ((O.BALCO LIKE '3211%') AND (R.CFPRO_ANT LIKE '10%') AND ((R.FONTE_STN LIKE '_.211%') OR "
              "(R.FONTE_STN LIKE '_.001%' AND R.TIPO_MSC = 'SD'))))");
    EXPECT_EQ(filtro("O", "R", TypeFiltrosPadrao::TpNaoVinculado),
              "( ((O.FUNCAO IS NOT NULL) AND ((O.FONTE_STN LIKE '_.001%' OR O.FONTE_STN LIKE '_.090%' or O.FONTE_STN "
              "LIKE '_.910%') AND COALESCE(O.TIPO_MSC, 'N') = 'N')) OR  ((O.BALCO LIKE '3211%') AND ((R.FONTE_STN "
              "LIKE '_.001%' OR R.FONTE_STN LIKE '_.090%' or R.FONTE_STN LIKE '_.910%') AND COALESCE(R.TIPO_MSC, 'N') "
              "= 'N')))");
    EXPECT_EQ(filtro("O", "", TypeFiltrosPadrao::TpEnsino100),
              "( ((O.FUNCAO = '12') AND (O.FONTE_STN LIKE '_.120%' OR O.FONTE_STN LIKE '_.121%' or O.FONTE_STN LIKE "
              "'_.122%' or O.FONTE_STN LIKE '_.123%' or O.FONTE_STN LIKE '_.124%' or O.FONTE_STN LIKE '_.125%' or "
              "O.FONTE_STN LIKE '_.130%' or O.FONTE_STN LIKE '_.140%' or O.FONTE_STN LIKE '_.150%' or O.FONTE_STN "
              "LIKE '_.190%')))");
    EXPECT_EQ(filtro("O", "", TypeFiltrosPadrao::TpFundeb60EF),
              "( ((O.CFPRO LIKE '12.361%' OR O.CFPRO LIKE '12.366%' OR ((O.CFPRO LIKE '12.367%' OR O.CFPRO LIKE "
              "'12.368%' or O.CFPRO LIKE '12.122%') AND O.TIPO_KWEN = 'EF')) AND (O.FONTE_STN LIKE '_.112%' OR "
              "O.FONTE_STN LIKE '_.114%' or O.FONTE_STN LIKE '_.116.0060%' or O.FONTE_STN LIKE '_.117.0060%')))");
}

TEST_F(FiltrosPadrao, FundebDifereSoNasFontes)
{
    const QString a = filtro("O", "R", TypeFiltrosPadrao::TpFundeb60EICreche);
    QString b = filtro("O", "R", TypeFiltrosPadrao::TpFundeb40EICreche);
    b.replace("_.113%", "_.112%").replace("_.115%", "_.114%").replace(".0040%", ".0060%");
    EXPECT_EQ(a, b);
    // 0, 4 and 7 share the day-care classification.
    for (auto t : {TypeFiltrosPadrao::TpEnsino25EICreche, TypeFiltrosPadrao::TpFundeb60EICreche,
                   TypeFiltrosPadrao::TpFundeb40EICreche})
        EXPECT_TRUE(filtro("O", "", t).startsWith("( (" + kInfantilO + " AND (O.TIPO_KWEN IN ('CR')) AND "));
}

TEST_F(FiltrosPadrao, NomesEmBrancoENomesInvalidos)
{
    for (int i = 0; i <= 12; ++i)
        EXPECT_TRUE(filtro("", " ", TypeFiltrosPadrao(i)).isEmpty()) << i;
    // The carried-over part alone names the carried-over table's own account, never ".BALCO".
    for (int i = 0; i <= 12; ++i) {
        const QString f = filtro("", "R", TypeFiltrosPadrao(i));
        EXPECT_TRUE(f.startsWith("( ((R.BALCO LIKE '3211%') AND ")) << f.toStdString();
        EXPECT_FALSE(f.contains(" .BALCO") || f.contains("(.BALCO")) << i;
    }
    EXPECT_THROW(filtro("O;", "R", TypeFiltrosPadrao::TpSaude15), std::invalid_argument);
    EXPECT_THROW(filtro("O", "R x", TypeFiltrosPadrao::TpSaude15), std::invalid_argument);
}

TEST_F(FiltrosPadrao, ListaMarcavel)
{
    ListaTeste lista;
    lista.adicionar("sobra");
    EXPECT_TRUE(filtro("O", "R", TypeFiltrosPadrao::TpLista, &lista).isEmpty());
    ASSERT_EQ(lista.quantidade(), 13);
    EXPECT_EQ(lista.legendas.first(), QString::fromUtf8("Ensino Infantil - Creche (R.Próprios-25%)"));
    EXPECT_EQ(lista.legendas.at(10), QString::fromUtf8("Saúde (R.Próprios-15%)"));
    EXPECT_EQ(lista.legendas.at(11), QString::fromUtf8("Saúde Vínculado(100%)"));
    EXPECT_EQ(lista.legendas.last(), QString::fromUtf8("Recurso não Vinculado"));

    EXPECT_TRUE(filtro("O", "R", TypeFiltrosPadrao::TpIndiceComponente, &lista).isEmpty()) << "nothing ticked";
    lista.marcas[0] = lista.marcas[10] = true;
    const QString f0 = filtro("O", "R", TypeFiltrosPadrao::TpEnsino25EICreche);
    const QString f10 = filtro("O", "R", TypeFiltrosPadrao::TpSaude15);
    EXPECT_EQ(filtro("O", "R", TypeFiltrosPadrao::TpIndiceComponente, &lista),
              "(" + f0.mid(1, f0.size() - 2) + " OR " + f10.mid(1, f10.size() - 2) + ")");
    // Without a list the two modes give nothing.
    EXPECT_TRUE(filtro("O", "R", TypeFiltrosPadrao::TpIndiceComponente).isEmpty());
    EXPECT_TRUE(filtro("O", "R", TypeFiltrosPadrao::TpLista).isEmpty());
}

TEST_F(FiltrosPadrao, CadaFiltroExecutaSobreAsTabelasDoChamador)
{
    completarBasePrincipal();
    const QString de = "DESPESA_ORC O LEFT JOIN DESPESA_RESTOS R ON R.BALCO = O.BALCO WHERE ";
    for (int i = 0; i <= 12; ++i) {
        executar("O.VALOR", de + filtro("O", "R", TypeFiltrosPadrao(i)));
        executar("O.VALOR", "DESPESA_ORC O WHERE " + filtro("O", "", TypeFiltrosPadrao(i)));
        executar("R.VALOR", "DESPESA_RESTOS R WHERE " + filtro("", "R", TypeFiltrosPadrao(i)));
    }
}
