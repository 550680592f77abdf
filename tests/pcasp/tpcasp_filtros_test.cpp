// The standard expense filters.

#include "tests/pcasp/pcasp_fixture.h"

using namespace pcasp_teste;

namespace {

class FiltrosPadrao : public PCASPBase {
protected:
    // Built anew for each test, after the PCASPBase part of the fixture, which servico needs.
    std::unique_ptr<TPCASP> go = servico("GO", "2019");
    // The first two arguments are the names that prefix the columns of the budget table and of the
    // carried-over table. A blank name leaves that table's part out of the filter.
    QString filtro(const char* o, const char* r, TypeFiltrosPadrao t, IListaMarcavel* lista = nullptr)
    {
        return go->GetFiltrosPadraoDespesa(o, r, t, lista);
    }
};

// The filters are compared as exact text, so the letter case counts: the first alternative is
// joined with OR in capitals and the later ones with or.
const QString kInfantilO = "(O.CFPRO LIKE '12.365%' OR O.CFPRO LIKE '12.367%' or O.CFPRO LIKE '12.368%' or "
                           "O.CFPRO LIKE '12.122%')";
// The same four programmes for the carried-over table, whose column is CFPRO_ANT instead of CFPRO.
const QString kInfantilR = "(R.CFPRO_ANT LIKE '12.365%' OR R.CFPRO_ANT LIKE '12.367%' or R.CFPRO_ANT LIKE "
                           "'12.368%' or R.CFPRO_ANT LIKE '12.122%')";
// The underscore stands for exactly one character, so 1.111.0000 and 2.111.0000 both match
// '_.111%' but 01.111.000 does not. Source 001 is shared with other uses and counts here only when
// TIPO_MSC is ED.
const QString kProprioO = "((O.FONTE_STN LIKE '_.111%') OR (O.FONTE_STN LIKE '_.001%' AND O.TIPO_MSC = 'ED'))";
const QString kProprioR = "((R.FONTE_STN LIKE '_.111%') OR (R.FONTE_STN LIKE '_.001%' AND R.TIPO_MSC = 'ED'))";

}  // namespace

TEST_F(FiltrosPadrao, TextoDoFiltroCreche)
{
    // The space before the parenthesis belongs to each part. Joined with " OR ", it leaves two
    // spaces before the second part, and the expected texts keep them.
    const QString orc = " (" + kInfantilO + " AND (O.TIPO_KWEN IN ('CR')) AND " + kProprioO + ")";
    // The account test uses the budget name O although the rest of this part reads R. The
    // carried-over name is used for BALCO only when the budget name is blank, as
    // NomesEmBrancoENomesInvalidos shows.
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
    // Health has the same shape as the day-care filter, with source 211 in place of 111 and SD in
    // place of ED.
    EXPECT_EQ(filtro("O", "", TypeFiltrosPadrao::TpSaude15),
              "( ((O.FUNCAO = '10') AND ((O.FONTE_STN LIKE '_.211%') OR (O.FONTE_STN LIKE '_.001%' AND O.TIPO_MSC = "
              "'SD'))))");
    // The two tables recognise health differently: the budget part tests FUNCAO = '10', while the
    // carried-over part tests whether CFPRO_ANT begins with 10.
    EXPECT_EQ(filtro("O", "R", TypeFiltrosPadrao::TpSaude15),
              "( ((O.FUNCAO = '10') AND ((O.FONTE_STN LIKE '_.211%') OR (O.FONTE_STN LIKE '_.001%' AND O.TIPO_MSC = "
              "'SD'))) OR  ((O.BALCO LIKE '3211%') AND (R.CFPRO_ANT LIKE '10%') AND ((R.FONTE_STN LIKE '_.211%') OR "
              "(R.FONTE_STN LIKE '_.001%' AND R.TIPO_MSC = 'SD'))))");
    // COALESCE makes a NULL detail count as N, so rows without a detail are taken too. The budget
    // part also requires a function; the carried-over part has no such test and goes straight from
    // the account to the source.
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
    // Programmes 12.361 and 12.366 count as primary whatever their stage, while 12.367, 12.368 and
    // 12.122 need TIPO_KWEN = 'EF'. Sources 116 and 117 are taken only with the detail 0060,
    // because the 40 filters use the same two sources with 0040.
    EXPECT_EQ(filtro("O", "", TypeFiltrosPadrao::TpFundeb60EF),
              "( ((O.CFPRO LIKE '12.361%' OR O.CFPRO LIKE '12.366%' OR ((O.CFPRO LIKE '12.367%' OR O.CFPRO LIKE "
              "'12.368%' or O.CFPRO LIKE '12.122%') AND O.TIPO_KWEN = 'EF')) AND (O.FONTE_STN LIKE '_.112%' OR "
              "O.FONTE_STN LIKE '_.114%' or O.FONTE_STN LIKE '_.116.0060%' or O.FONTE_STN LIKE '_.117.0060%')))");
}

TEST_F(FiltrosPadrao, FundebDifereSoNasFontes)
{
    const QString a = filtro("O", "R", TypeFiltrosPadrao::TpFundeb60EICreche);
    QString b = filtro("O", "R", TypeFiltrosPadrao::TpFundeb40EICreche);
    // Turns the source list of the 40 filter into that of the 60 filter: 113 becomes 112, 115
    // becomes 114 and 0040 becomes 0060. If the texts are then equal, the classification, the
    // account test and the joins are the same in both.
    b.replace("_.113%", "_.112%").replace("_.115%", "_.114%").replace(".0040%", ".0060%");
    EXPECT_EQ(a, b);
    // 0, 4 and 7 share the day-care classification.
    for (auto t : {TypeFiltrosPadrao::TpEnsino25EICreche, TypeFiltrosPadrao::TpFundeb60EICreche,
                   TypeFiltrosPadrao::TpFundeb40EICreche})
        EXPECT_TRUE(filtro("O", "", t).startsWith("( (" + kInfantilO + " AND (O.TIPO_KWEN IN ('CR')) AND "));
}

TEST_F(FiltrosPadrao, NomesEmBrancoENomesInvalidos)
{
    // Values 0 to 12 are the thirteen standard filters. A name made of a space counts as blank,
    // and with both names blank there is no condition at all, not even empty parentheses.
    for (int i = 0; i <= 12; ++i)
        EXPECT_TRUE(filtro("", " ", TypeFiltrosPadrao(i)).isEmpty()) << i;
    // The carried-over part alone names the carried-over table's own account, never ".BALCO".
    for (int i = 0; i <= 12; ++i) {
        // With no budget name the account test has to move to R; a blank prefix would leave
        // .BALCO, which is not valid SQL.
        const QString f = filtro("", "R", TypeFiltrosPadrao(i));
        EXPECT_TRUE(f.startsWith("( ((R.BALCO LIKE '3211%') AND ")) << f.toStdString();
        EXPECT_FALSE(f.contains(" .BALCO") || f.contains("(.BALCO")) << i;
    }
    // The names go into the SQL text as they are, so one that holds a semicolon or a space is
    // refused with an exception.
    EXPECT_THROW(filtro("O;", "R", TypeFiltrosPadrao::TpSaude15), std::invalid_argument);
    EXPECT_THROW(filtro("O", "R x", TypeFiltrosPadrao::TpSaude15), std::invalid_argument);
}

TEST_F(FiltrosPadrao, ListaMarcavel)
{
    ListaTeste lista;
    // An entry left from earlier use. The count of 13 and the first caption below show that
    // filling the list removes it first.
    lista.adicionar("sobra");
    // In this mode the call fills the list and returns no filter text.
    EXPECT_TRUE(filtro("O", "R", TypeFiltrosPadrao::TpLista, &lista).isEmpty());
    ASSERT_EQ(lista.quantidade(), 13);
    EXPECT_EQ(lista.legendas.first(), QString::fromUtf8("Ensino Infantil - Creche (R.Próprios-25%)"));
    // A caption's position is the value of its filter, 10 for TpSaude15. The ticked mode relies on
    // this to turn a tick into a filter.
    EXPECT_EQ(lista.legendas.at(10), QString::fromUtf8("Saúde (R.Próprios-15%)"));
    EXPECT_EQ(lista.legendas.at(11), QString::fromUtf8("Saúde Vínculado(100%)"));
    EXPECT_EQ(lista.legendas.last(), QString::fromUtf8("Recurso não Vinculado"));

    EXPECT_TRUE(filtro("O", "R", TypeFiltrosPadrao::TpIndiceComponente, &lista).isEmpty()) << "nothing ticked";
    // Ticks the day-care filter, 0, and the health filter, 10, by position in the list.
    lista.marcas[0] = lista.marcas[10] = true;
    const QString f0 = filtro("O", "R", TypeFiltrosPadrao::TpEnsino25EICreche);
    const QString f10 = filtro("O", "R", TypeFiltrosPadrao::TpSaude15);
    // Each filter's own outer parentheses are dropped and one pair is put round the whole. mid(1,
    // size - 2) does the same here: it skips the first character and leaves out the last, so (A)
    // and (B) become (A OR B).
    EXPECT_EQ(filtro("O", "R", TypeFiltrosPadrao::TpIndiceComponente, &lista),
              "(" + f0.mid(1, f0.size() - 2) + " OR " + f10.mid(1, f10.size() - 2) + ")");
    // Without a list the two modes give nothing.
    EXPECT_TRUE(filtro("O", "R", TypeFiltrosPadrao::TpIndiceComponente).isEmpty());
    EXPECT_TRUE(filtro("O", "R", TypeFiltrosPadrao::TpLista).isEmpty());
}

namespace {

// The caller's expense tables, one row per case; VALOR tags the row. The
// budget rows' account is an expense account, except row 30, a carried-over
// account that matches no budget condition: joined to the carried-over rows of
// that account it shows the carried-over part of the combined filter.
struct LinhaDespesa {
    // Stored in VALOR and read back as the row's identity. Budget rows use tags up to 30 and
    // carried-over rows start at 101, so a pair shows which table each tag came from. No row may
    // use 0, which stands for a missing row.
    int tag;
    const char* cfpro;  // CFPRO of the budget table, CFPRO_ANT of the carried-over one
    // Filled in only two carried-over rows, 109 and 110, where it contradicts CFPRO_ANT to show
    // that the filters do not read it there.
    const char* funcao;
    const char* tipoKwen;
    const char* fonte;
    // A null pointer is stored as SQL NULL, which the unlinked filter treats like N.
    const char* tipoMsc;
    const char* balco;
};

// Many rows differ from a selected one in a single column, so that each condition is tested alone.
// Row 15 has source 1.116.0050 and fails both '_.116.0060%' and '_.116.0040%'. Row 24 is taken as
// primary education and also shows that source 001 with ED stays out of the unlinked filter. Row
// 30 passes COALESCE(TIPO_MSC, 'N') = 'N' but has no source or function, so no budget part takes
// it.
const LinhaDespesa kOrcamento[] = {
    {1, "12.365.0001", "12", "CR", "1.111.0000", nullptr, "331900000"},   // day care, own resources
    {2, "12.122.0002", "12", "CR", "1.001.0000", "ED", "331900000"},      // day care, 001 of education
    {3, "12.365.0001", "12", "PE", "1.111.0000", nullptr, "331900000"},   // pre-school, own resources
    {4, "12.361.0003", "12", "EF", "1.111.0000", nullptr, "331900000"},   // primary, own resources
    {5, "12.367.0001", "12", "EF", "1.111.0000", nullptr, "331900000"},   // 12.367 of stage EF is primary
    {6, "12.365.0001", "12", nullptr, "1.111.0000", nullptr, "331900000"},  // infant without stage: none
    {7, "12.361.0003", "12", "EF", "1.122.0000", nullptr, "331900000"},   // earmarked education
    {8, "10.301.0001", "10", nullptr, "1.122.0000", nullptr, "331900000"},  // earmarked education, function 10
    {9, "12.365.0001", "12", "CR", "1.112.0000", nullptr, "331900000"},   // FUNDEB 60 %, day care
    {10, "12.367.0001", "12", "PE", "1.116.0060", nullptr, "331900000"},  // FUNDEB 60 %, pre-school
    {11, "12.366.0001", "12", nullptr, "1.114.0000", nullptr, "331900000"},  // FUNDEB 60 %, primary (12.366)
    {12, "12.368.0001", "12", "CR", "1.113.0000", nullptr, "331900000"},  // FUNDEB 40 %, day care
    {13, "12.365.0001", "12", "PE", "1.117.0040", nullptr, "331900000"},  // FUNDEB 40 %, pre-school
    {14, "12.361.0003", "12", "EF", "1.115.0000", nullptr, "331900000"},  // FUNDEB 40 %, primary
    {15, "12.361.0003", "12", "EF", "1.116.0050", nullptr, "331900000"},  // 116 of neither share: none
    {16, "10.301.0001", "10", nullptr, "1.211.0000", nullptr, "331900000"},  // health, own resources
    {17, "10.302.0001", "10", nullptr, "1.001.0000", "SD", "331900000"},     // health, 001 of health
    {18, "10.301.0001", "10", nullptr, "1.214.0000", nullptr, "331900000"},  // earmarked health
    {19, "12.361.0003", "12", "EF", "1.211.0000", nullptr, "331900000"},     // health source, function 12: none
    {20, "04.122.0001", "04", nullptr, "1.001.0000", nullptr, "331900000"},  // unlinked, no matrix detail
    {21, "15.451.0001", "15", nullptr, "2.090.0000", "N", "331900000"},      // unlinked, detail N
    {22, "04.122.0001", nullptr, nullptr, "1.910.0000", nullptr, "331900000"},  // unlinked without function: none
    {23, "12.365.0001", "12", "CR", "01.111.000", nullptr, "331900000"},     // source's point misplaced: none
    {24, "12.361.0003", "12", "EF", "1.001.0000", "ED", "331900000"},        // primary, 001 of education
    {30, nullptr, nullptr, nullptr, nullptr, nullptr, "321110100"},          // carried-over account only
};

// Row 102 repeats row 101 with an account that does not begin with 3211, which alone keeps it out.
// Row 110 does have such an account and a health source, so its exclusion comes from CFPRO_ANT
// being 12.361. Apart from these two, the rows share the account of budget row 30 and can be
// joined to it.
const LinhaDespesa kRestos[] = {
    {101, "12.365.0001", nullptr, "CR", "1.111.0000", nullptr, "321110100"},  // day care, own resources
    {102, "12.365.0001", nullptr, "CR", "1.111.0000", nullptr, "631100000"},  // the same, other account: none
    {103, "10.301.0001", nullptr, nullptr, "1.211.0000", nullptr, "321110100"},  // health by CFPRO_ANT 10
    {104, "04.122.0001", nullptr, nullptr, "1.001.0000", nullptr, "321110100"},  // unlinked: no function test
    {105, "12.361.0003", nullptr, "EF", "1.125.0000", nullptr, "321110100"},     // earmarked education by 12
    {106, "10.302.0001", nullptr, nullptr, "1.230.0000", nullptr, "321110100"},  // earmarked health
    {107, "12.366.0001", nullptr, nullptr, "1.114.0000", nullptr, "321110100"},  // FUNDEB 60 %, primary
    {108, "12.368.0001", nullptr, "PE", "1.115.0000", nullptr, "321110100"},     // FUNDEB 40 %, pre-school
    {109, "10.301.0001", "12", nullptr, "1.212.0000", nullptr, "321110100"},     // FUNCAO 12 is not read
    {110, "12.361.0003", "10", "EF", "1.211.0000", nullptr, "321120000"},        // FUNCAO 10 is not read: none
};

// The rows each standard filter selects, worked out from the conditions of
// each filter: budget rows, carried-over rows.
struct Selecao {
    // Shown by SCOPED_TRACE, to tell which filter failed inside the loop.
    const char* nome;
    TypeFiltrosPadrao tipo;
    // Tags in ascending order, because they are compared with a query sorted by tag.
    std::vector<int> orcamento;
    std::vector<int> restos;
};

// No tag appears under two filters, so the thirteen filters do not overlap on these rows. Budget
// rows 6, 8, 15, 19, 22, 23 and 30 and carried-over rows 102 and 110 are in no list. A new row in
// the tables above has to be added here to every filter that takes it.
const Selecao kSelecoes[] = {
    {"Ensino25EICreche", TypeFiltrosPadrao::TpEnsino25EICreche, {1, 2}, {101}},
    {"Ensino25EIPreEscola", TypeFiltrosPadrao::TpEnsino25EIPreEscola, {3}, {}},
    {"Ensino25EF", TypeFiltrosPadrao::TpEnsino25EF, {4, 5, 24}, {}},
    {"Ensino100", TypeFiltrosPadrao::TpEnsino100, {7}, {105}},
    {"Fundeb60EICreche", TypeFiltrosPadrao::TpFundeb60EICreche, {9}, {}},
    {"Fundeb60EIPreEscola", TypeFiltrosPadrao::TpFundeb60EIPreEscola, {10}, {}},
    {"Fundeb60EF", TypeFiltrosPadrao::TpFundeb60EF, {11}, {107}},
    {"Fundeb40EICreche", TypeFiltrosPadrao::TpFundeb40EICreche, {12}, {}},
    {"Fundeb40EIPreEscola", TypeFiltrosPadrao::TpFundeb40EIPreEscola, {13}, {108}},
    {"Fundeb40EF", TypeFiltrosPadrao::TpFundeb40EF, {14}, {}},
    {"Saude15", TypeFiltrosPadrao::TpSaude15, {16, 17}, {103}},
    {"Saude100", TypeFiltrosPadrao::TpSaude100, {18}, {106, 109}},
    {"NaoVinculado", TypeFiltrosPadrao::TpNaoVinculado, {20, 21}, {104}},
};

// NULL and empty text must stay apart. With empty text, row 22 would pass FUNCAO IS NOT NULL, and
// row 20 would fail COALESCE(TIPO_MSC, 'N') = 'N'.
quarv::db::Value texto(const char* s) { return s ? quarv::db::val(s) : quarv::db::Value(quarv::db::Null{}); }

class FiltrosSobreLinhas : public PCASPBase {
protected:
    std::unique_ptr<TPCASP> go = servico("GO", "2019");

    void SetUp() override
    {
        completarBasePrincipal();
        // Both tables are emptied first, so that the tagged rows are the only ones a filter can
        // select.
        kwen.execute("DELETE FROM DESPESA_ORC");
        kwen.execute("DELETE FROM DESPESA_RESTOS");
        for (const auto& l : kOrcamento)
            kwen.execute("INSERT INTO DESPESA_ORC (CFPRO, FUNCAO, TIPO_KWEN, FONTE_STN, TIPO_MSC, BALCO, VALOR) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?)",
                         {texto(l.cfpro), texto(l.funcao), texto(l.tipoKwen), texto(l.fonte), texto(l.tipoMsc),
                          texto(l.balco), quarv::db::val(l.tag)});
        // The shared cfpro field goes to CFPRO_ANT here. The values are bound by position, so
        // their order has to follow the column list, with the tag last for VALOR.
        for (const auto& l : kRestos)
            kwen.execute("INSERT INTO DESPESA_RESTOS (CFPRO_ANT, FUNCAO, TIPO_KWEN, FONTE_STN, TIPO_MSC, BALCO, "
                         "VALOR) VALUES (?, ?, ?, ?, ?, ?, ?)",
                         {texto(l.cfpro), texto(l.funcao), texto(l.tipoKwen), texto(l.fonte), texto(l.tipoMsc),
                          texto(l.balco), quarv::db::val(l.tag)});
    }

    // The tags of the selected rows, in order; 0 for a NULL (no joined row).
    std::vector<std::pair<int, int>> selecionadas(const QString& itens, const QString& de)
    {
        std::vector<std::pair<int, int>> out;
        // The caller must ask for exactly two items, both numeric: ORDER BY 1, 2 sorts by their
        // position, and the loop reads fields 0 and 1. The sort makes the result comparable with a
        // fixed list.
        quarv::db::DataSet ds = kwen.query("SELECT " + itens + " FROM " + de + " ORDER BY 1, 2");
        for (ds.first(); !ds.eof(); ds.next())
            out.emplace_back(ds.field(0).asInt(0), ds.field(1).asInt(0));
        return out;
    }
};

}  // namespace

TEST_F(FiltrosSobreLinhas, CadaFiltroSelecionaAsLinhasDoSeuGrupo)
{
    for (const Selecao& s : kSelecoes) {
        SCOPED_TRACE(s.nome);
        // Budget table alone.
        std::vector<std::pair<int, int>> orcamento;
        // The query selects a constant 0 as its second item, so each expected pair is the tag and
        // 0.
        for (int t : s.orcamento)
            orcamento.emplace_back(t, 0);
        EXPECT_EQ(selecionadas("CAST(O.VALOR AS INTEGER), 0",
                               "DESPESA_ORC O WHERE " + go->GetFiltrosPadraoDespesa("O", "", s.tipo, nullptr)),
                  orcamento);
        // Carried-over table alone.
        std::vector<std::pair<int, int>> restos;
        for (int t : s.restos)
            restos.emplace_back(t, 0);
        // With the budget name blank, the account test reads R.BALCO, so this query needs no join.
        EXPECT_EQ(selecionadas("CAST(R.VALOR AS INTEGER), 0",
                               "DESPESA_RESTOS R WHERE " + go->GetFiltrosPadraoDespesa("", "R", s.tipo, nullptr)),
                  restos);
        // Both: the budget rows (no carried-over row joins an expense
        // account), then row 30 with each carried-over row the filter takes.
        std::vector<std::pair<int, int>> ambos = orcamento;
        // Row 30 is the one budget row whose account begins with 3211, so it alone can satisfy the
        // carried-over part. Its tag is above those of the other budget rows, so adding its pairs
        // at the end keeps the sorted order. For TpSaude15 the list is (16, 0), (17, 0), (30,
        // 103).
        for (int t : s.restos)
            ambos.emplace_back(30, t);
        // The join has to be a LEFT JOIN: the budget rows have no carried-over row with their
        // account, and an inner join would drop them before the filter is applied.
        EXPECT_EQ(selecionadas("CAST(O.VALOR AS INTEGER), CAST(R.VALOR AS INTEGER)",
                               "DESPESA_ORC O LEFT JOIN DESPESA_RESTOS R ON R.BALCO = O.BALCO WHERE " +
                                   go->GetFiltrosPadraoDespesa("O", "R", s.tipo, nullptr)),
                  ambos);
    }
}

TEST_F(FiltrosSobreLinhas, ItensMarcadosSomamOsSeusGrupos)
{
    ListaTeste lista;
    // Fills the list first; the ticks below refer to positions that exist only after this call.
    go->GetFiltrosPadraoDespesa("O", "R", TypeFiltrosPadrao::TpLista, &lista);
    lista.marcas[0] = lista.marcas[10] = true;
    // Filter 0 brings rows 1 and 2 and the pair with 101; filter 10 brings 16 and 17 and the pair
    // with 103. The combined filter is one WHERE condition, so no row could appear twice.
    const std::vector<std::pair<int, int>> esperado = {{1, 0}, {2, 0}, {16, 0}, {17, 0}, {30, 101}, {30, 103}};
    EXPECT_EQ(selecionadas("CAST(O.VALOR AS INTEGER), CAST(R.VALOR AS INTEGER)",
                           "DESPESA_ORC O LEFT JOIN DESPESA_RESTOS R ON R.BALCO = O.BALCO WHERE " +
                               go->GetFiltrosPadraoDespesa("O", "R", TypeFiltrosPadrao::TpIndiceComponente, &lista)),
              esperado);
}
