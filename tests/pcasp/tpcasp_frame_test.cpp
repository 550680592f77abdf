// Creation, per-state defaults and the chart-use answer.

#include "tests/pcasp/pcasp_fixture.h"

#include "platform/db/dataset.h"

#include <stdexcept>

using namespace pcasp_teste;

namespace {

class Frame : public PCASPBase {};

// The last three fields name the state whose tables are used for revenue, expense and the chart of
// accounts. SP stands for the national tables, so AC in 2019 has its own revenue and chart but
// national expense.
struct Padroes {
    const char* uf;
    const char* exercicio;
    const char* receita;
    const char* despesa;
    const char* plano;
};

void PrintTo(const Padroes& p, std::ostream* os) { *os << p.uf << "_" << p.exercicio; }

// The reference rows of ESTADOS_PCASP give these in 2019; the hard-coded
// exceptions of RR, PI, PB and PE apply before 2014.
const Padroes kPadroes[] = {
    {"AC", "2019", "AC", "SP", "AC"}, {"AL", "2019", "AL", "AL", "SP"}, {"AM", "2019", "SP", "SP", "AM"},
    {"AP", "2019", "SP", "SP", "SP"}, {"BA", "2019", "BA", "SP", "BA"}, {"CE", "2019", "CE", "SP", "SP"},
    {"DF", "2019", "SP", "SP", "SP"}, {"ES", "2019", "SP", "SP", "SP"}, {"GO", "2019", "GO", "GO", "GO"},
    {"MA", "2019", "SP", "SP", "SP"}, {"MG", "2019", "MG", "MG", "MG"}, {"MS", "2019", "SP", "SP", "SP"},
    {"MT", "2019", "MT", "SP", "MT"}, {"PA", "2019", "PA", "SP", "PA"}, {"PB", "2019", "PB", "PB", "PB"},
    {"PE", "2019", "PE", "PE", "PE"}, {"PI", "2019", "PI", "PI", "PI"}, {"PR", "2019", "PR", "SP", "PR"},
    {"RJ", "2019", "SP", "SP", "SP"}, {"RN", "2019", "RN", "SP", "SP"}, {"RO", "2019", "RO", "SP", "RO"},
    {"RR", "2019", "RR", "RR", "RR"}, {"RS", "2019", "RS", "RS", "RS"}, {"SC", "2019", "SP", "SP", "SC"},
    {"SE", "2019", "SP", "SP", "SP"}, {"SP", "2019", "SP", "SP", "SP"}, {"TO", "2019", "TO", "SP", "TO"},
    // Before 2014 RR, PI and PB use the national tables whatever the table says; PE only for the chart.
    {"RR", "2013", "SP", "SP", "SP"}, {"PI", "2013", "SP", "SP", "SP"}, {"PB", "2013", "SP", "SP", "SP"},
    {"PE", "2013", "PE", "PE", "SP"}, {"GO", "2013", "GO", "GO", "GO"},
    {"RR", "2014", "RR", "RR", "RR"}, {"PE", "2014", "PE", "PE", "PE"},
};

// Frame already brings in the GoogleTest base class through PCASPBase, so the parameter comes from
// WithParamInterface; TestWithParam would add that base a second time.
class PadroesPorEstado : public Frame, public ::testing::WithParamInterface<Padroes> {};

}  // namespace

TEST_P(PadroesPorEstado, TabelasDoEstado)
{
    const Padroes& p = GetParam();
    auto contado = acessoContado();
    const TPCASP s(p.uf, p.exercicio, contado);
    EXPECT_EQ(s.GetReceitaUFPadrao(), p.receita);
    EXPECT_EQ(s.GetDespesaUFPadrao(), p.despesa);
    EXPECT_EQ(s.GetPlanoUFPadrao(), p.plano);
    // The answer must agree with the chart column: it is true exactly when the chart is that of
    // SP, even for a state such as AL that has its own revenue and expense tables.
    EXPECT_EQ(s.GetEstadoUtilizaPlanoPadrao(), QString::fromLatin1(p.plano) == "SP");
    EXPECT_EQ(contado->referencia.size(), 1) << "one read of ESTADOS_PCASP at creation";
    // This is the fixture's reference database, not the counter's list of reads: it must be closed
    // again once creation has finished.
    EXPECT_FALSE(referencia.isOpen());
}

// The year is part of the name because RR, PI, PB, PE and GO appear with more than one.
INSTANTIATE_TEST_SUITE_P(Estados, PadroesPorEstado, ::testing::ValuesIn(kPadroes),
                         [](const auto& info) { return std::string(info.param.uf) + "_" + info.param.exercicio; });

TEST_F(Frame, EstadoForaDosVinteESeteRecusadoNaCriacao)
{
    // G0 is written with a zero and GOI has a letter too many, so a near match with GO is refused
    // as well.
    for (const char* uf : {"XX", "", "G0", "GOI", "ZZ"}) {
        auto contado = acessoContado();
        try {
            TPCASP s(uf, "2019", contado);
            // Reached only if the constructor accepts the state. It records the failure without
            // stopping, so the remaining codes are still tried.
            ADD_FAILURE() << "accepted " << uf;
        } catch (const std::invalid_argument& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("unidades da federação"))) << e.what();
        }
        // The refusal has to come before any database is read.
        EXPECT_TRUE(contado->referencia.isEmpty() && contado->principal.isEmpty()) << uf;
    }
    // Spaces around the state and lower case are accepted.
    EXPECT_NO_THROW(TPCASP(" go ", "2019", acesso()));
}

TEST_F(Frame, UsoDoPcaspLidoUmaVezEComparadoComoTexto)
{
    // With the client's flag off, the answers below depend on the state and the year alone.
    kwen.execute("UPDATE CADCLI SET PCASP = 'N'");
    struct Caso {
        const char* uf;
        const char* exercicio;
        bool usa;
    } casos[] = {
        {"GO", "2015", true},  {"GO", "2014", false}, {"PR", "2013", true},  {"PR", "2012", false},
        {"PA", "2014", false}, {"PA", "2015", true},  {"RS", "2014", true},  {"SP", "2019", true},
    };
    for (const Caso& c : casos) {
        auto contado = acessoContado();
        TPCASP s(c.uf, c.exercicio, contado);
        // Taken after creation, which makes a read of its own. The first question then adds one
        // read and the second none, because the answer is kept.
        const int antes = int(contado->referencia.size());
        EXPECT_EQ(s.GetEstadoUtilizaPcasp(), c.usa) << c.uf << c.exercicio;
        EXPECT_EQ(s.GetEstadoUtilizaPcasp(), c.usa);
        EXPECT_EQ(int(contado->referencia.size()), antes + 1) << "worked out once";
    }
    // PA in 2014 uses the chart at once when the client's flag is set.
    kwen.execute("UPDATE CADCLI SET PCASP = 'S'");
    auto contado = acessoContado();
    TPCASP pa("PA", "2014", contado);
    EXPECT_TRUE(pa.PCASPAtivo());
    const int antes = int(contado->referencia.size());
    EXPECT_TRUE(pa.GetEstadoUtilizaPcasp());
    EXPECT_EQ(int(contado->referencia.size()), antes) << "no read";
    // The flag helps PA in 2014 but not in 2013, although it is still S here.
    EXPECT_FALSE(TPCASP("PA", "2013", acesso()).GetEstadoUtilizaPcasp());
}

TEST_F(Frame, FonteDeMinasGeraisPeloCnpj)
{
    // The client's own CNPJ, compared with the one given to the service as its third argument.
    kwen.execute("UPDATE CADCLI SET CGC = '18.000.001/0001-01'");
    const QString antiga = QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
    const QString nova =
        QStringLiteral(" SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) ");
    // The older expression needs both conditions: a year up to 2017 and a configured CNPJ equal to
    // the client's. In 2018, or with a different or empty CNPJ, the newer one is used.
    struct Caso {
        const char* exercicio;
        const char* configurado;
        QString fonte;
    } casos[] = {
        {"2017", "18.000.001/0001-01", antiga},
        {"2016", "18.000.001/0001-01", antiga},
        {"2018", "18.000.001/0001-01", nova},
        {"2017", "99.999.999/0001-99", nova},
        {"2017", "", nova},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(servico("MG", c.exercicio, c.configurado)->FiltroFonte(), c.fonte) << c.exercicio << c.configurado;
    // Year and CNPJ both fit here, but a state other than MG gets an empty text.
    EXPECT_TRUE(servico("GO", "2017", "18.000.001/0001-01")->FiltroFonte().isEmpty());
    // Both expressions are valid over the ledger table.
    executar(antiga, "CONDIA_TCE");
    executar(nova, "CONDIA_TCE");
}

TEST_F(Frame, ExercicioQueNaoENumero)
{
    // Creation does not check the year by itself. The exception comes where the year is first
    // needed as a number: at creation for RR, and at GetNivelReceita for GO.
    EXPECT_NO_THROW(TPCASP("GO", "abcd", acesso()));
    EXPECT_THROW(TPCASP("RR", "abcd", acesso()), std::invalid_argument);  // its defaults compare the year
    EXPECT_THROW(TPCASP("GO", "abcd", acesso()).GetNivelReceita(), std::invalid_argument);
}

namespace {

// Every read answers no rows: an empty client record and no ESTADOS_PCASP row.
class AcessoVazio : public IPCASPDataAccess {
public:
    quarv::db::DataSet getData(const QString&, const quarv::db::Params& = {}) override { return vazio(); }
    quarv::db::DataSet getDataKWEN(const QString&, const quarv::db::Params& = {}) override { return vazio(); }

private:
    // The one field gives the data set a structure so that it can be created. No row is added, so
    // a reader meets the end at once.
    static quarv::db::DataSet vazio()
    {
        quarv::db::DataSet ds;
        ds.addField(QStringLiteral("X"), quarv::db::FieldType::String, 10);
        ds.createDataSet();
        return ds;
    }
};

}  // namespace

TEST(FrameSemLinhas, EstadoSemLinhaUsaAsPropriasTabelas)
{
    // MG in 2016 with a configured CNPJ would qualify for the older source expression, so the
    // newer one expected below can only come from the empty client record.
    TPCASP mg("MG", "2016", std::make_shared<AcessoVazio>(), "18.000.001/0001-01");
    EXPECT_FALSE(mg.PCASPAtivo());
    // Without a row in ESTADOS_PCASP the three defaults are the state itself, not the national SP.
    EXPECT_EQ(mg.GetReceitaUFPadrao(), "MG");
    EXPECT_EQ(mg.GetDespesaUFPadrao(), "MG");
    EXPECT_EQ(mg.GetPlanoUFPadrao(), "MG");
    EXPECT_FALSE(mg.GetEstadoUtilizaPlanoPadrao());
    EXPECT_TRUE(mg.GetEstadoUtilizaPcasp()) << "an absent first exercise compares below every exercise";
    EXPECT_TRUE(mg.FiltroFonte().startsWith(" SUBSTRING(")) << "an empty client record gets the newer expression";
}
