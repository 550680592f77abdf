// The court sequence renumbering on the demo database: where each month
// starts, how lines form one entry, the locks that stop it, the entities it
// leaves alone, one transaction for the whole month, and the generator's
// numbers being the renumbering's.

#include "platform/db/dberror.h"
#include "registrations/acertosequencial.h"
#include "tests/layouts/baseleiautes.h"
#include "tests/registrations_ui/falhas.h"

#include <gtest/gtest.h>

using quarv::registros::AcertoSequencial;

namespace {

constexpr int kAno = 2019;
constexpr int kSaae = 7;       // April without entries, kind-0 lines in March and June
constexpr int kTransito = 8;   // TIPO 11
constexpr int kErros = 3;      // October without sequence, ledger posted through November

class Acerto : public ::testing::Test {
protected:
    BaseLeiautes base;
    AcertoSequencial acerto{DM->Conexao, kAno};

    // "data|ie|evento|chave|seq" of every line of the entity's month, in a fixed order.
    QStringList numeros(int ug, int mes)
    {
        const auto ds = DM->Conexao.query(
            QStringLiteral("SELECT CODIGO, SEQ_SAGRES FROM CONDIA_TCE WHERE UG = ? AND EXTRACT(MONTH FROM DATAE) = ? "
                           "ORDER BY CODIGO"),
            {quarv::db::val(ug), quarv::db::val(mes)});
        QStringList r;
        for (int i = 0; i < ds.physicalRowCount(); ++i)
            r << quarv::db::valueToText(ds.physicalRow(i)[0]) + u'=' + quarv::db::valueToText(ds.physicalRow(i)[1]);
        return r;
    }
    std::int64_t valor(const QString& sql, const quarv::db::Params& p = {})
    {
        return DM->Conexao.query(sql, p).field(0).asInteger(-1);
    }
    std::int64_t menor(int ug, int mes)
    {
        return valor(QStringLiteral("SELECT MIN(SEQ_SAGRES) FROM CONDIA_TCE WHERE UG = ? AND EXTRACT(MONTH FROM DATAE) = ?"),
                     {quarv::db::val(ug), quarv::db::val(mes)});
    }
    std::int64_t maior(int ug, int mes)
    {
        return valor(QStringLiteral("SELECT MAX(SEQ_SAGRES) FROM CONDIA_TCE WHERE UG = ? AND EXTRACT(MONTH FROM DATAE) = ?"),
                     {quarv::db::val(ug), quarv::db::val(mes)});
    }
    Acerto() { DM->Conexao.open(); }
};

TEST_F(Acerto, TheGeneratorNumbersTheDiaryAsTheRenumberingDoes)
{
    // Every month of the executive and of the water service (April has no entries).
    for (int ug : {1, kSaae}) {
        for (int mes = 1; mes <= 12; ++mes) {
            SCOPED_TRACE(testing::Message() << "entity " << ug << " month " << mes);
            const QStringList antes = numeros(ug, mes);
            acerto.executar(ug, mes);
            EXPECT_EQ(numeros(ug, mes), antes);
        }
    }
}

TEST_F(Acerto, JanuaryStartsAtOneWhateverTheOtherMonthsHold)
{
    base.executa(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = SEQ_SAGRES + 5000 WHERE UG = 1"));
    const auto r = acerto.executar(1, 1);
    EXPECT_EQ(r.inicial, 0);
    EXPECT_EQ(menor(1, 1), 1);
    EXPECT_EQ(maior(1, 1), r.lancamentos);
}

TEST_F(Acerto, AMonthContinuesFromTheHighestNumberOfTheEarlierMonths)
{
    // February ended at 120 and January higher: March continues from January's.
    base.executa(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = 120 WHERE UG = 1 AND EXTRACT(MONTH FROM DATAE) = 2"));
    base.executa(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = 900 WHERE UG = 1 AND CODIGO = (SELECT MIN(CODIGO) "
                                "FROM CONDIA_TCE WHERE UG = 1 AND EXTRACT(MONTH FROM DATAE) = 1)"));
    EXPECT_EQ(acerto.numeroInicial(1, 3), 900);
    EXPECT_EQ(acerto.executar(1, 3).inicial, 900);
    EXPECT_EQ(menor(1, 3), 901);

    // A month without entries does not restart the numbering: May goes on from March.
    ASSERT_EQ(numeros(kSaae, 4).size(), 0);
    const std::int64_t marco = maior(kSaae, 3);
    ASSERT_GT(marco, 0);
    const auto r = acerto.executar(kSaae, 5);
    EXPECT_EQ(r.inicial, marco);
    EXPECT_EQ(menor(kSaae, 5), marco + 1);
    EXPECT_EQ(maior(kSaae, 5), marco + r.lancamentos);
}

TEST_F(Acerto, LinesOfOneEntryShareTheirNumberAndKindZeroCountsAsOne)
{
    acerto.executar(kSaae, 3);
    // The adjustment AJ03: one line pair of kind 0 and one of kind 1, one entry.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(DISTINCT SEQ_SAGRES) FROM CONDIA_TCE WHERE UG = ? AND CHAVE = 'AJ03'"),
                    {quarv::db::val(kSaae)}),
              1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = ? AND CHAVE = 'AJ03'"),
                    {quarv::db::val(kSaae)}),
              4);
    // Lines without event or key are numbered too, their empty values taken as "NC".
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = ? AND (EVENTO IS NULL OR CHAVE IS NULL) "
                                   "AND EXTRACT(MONTH FROM DATAE) = 3 AND SEQ_SAGRES IS NULL"),
                    {quarv::db::val(kSaae)}),
              0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(DISTINCT SEQ_SAGRES) FROM CONDIA_TCE WHERE UG = ? AND "
                                   "EXTRACT(MONTH FROM DATAE) = 3"),
                    {quarv::db::val(kSaae)}),
              // every entry its number: distinct numbers run from the first to the last
              maior(kSaae, 3) - menor(kSaae, 3) + 1);
}

TEST_F(Acerto, AMonthWithoutSequenceIsNumberedAndASecondRunGivesTheSameNumbers)
{
    ASSERT_GT(valor(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = 3 AND EXTRACT(MONTH FROM DATAE) = 10 AND "
                                   "SEQ_SAGRES IS NULL")),
              0);
    // October's entries move the later months up: their ledger must be posted.
    base.executa(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2019-12-31' WHERE EMPRESA = 3"));
    const auto r = acerto.executar(kErros, 10);
    ASSERT_FALSE(r.recusa.has_value()) << r.recusa->toStdString();
    EXPECT_EQ(r.inicial, maior(kErros, 9));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = 3 AND SEQ_SAGRES IS NULL")), 0);
    const QStringList primeira = numeros(kErros, 10);
    // The second run finds every number in place: it writes no line (any
    // update of the entity's diary would now be refused) and still counts
    // the month's entries.
    injetarFalha(base, QStringLiteral("E_NADA_A_MOVER"), QStringLiteral("linha regravada"),
                 QStringLiteral("CREATE TRIGGER T_NADA_A_MOVER FOR CONDIA_TCE BEFORE UPDATE AS BEGIN "
                                "IF (OLD.UG = 3) THEN EXCEPTION E_NADA_A_MOVER; END"));
    const auto segunda = acerto.executar(kErros, 10);
    EXPECT_EQ(segunda.lancamentos, r.lancamentos);
    EXPECT_EQ(segunda.inicial, r.inicial);
    EXPECT_TRUE(segunda.mesesPosteriores.empty());
    EXPECT_EQ(numeros(kErros, 10), primeira);
}

TEST_F(Acerto, TheDemoErrorEntitysOctoberStopsAtDecembersLockAndChangesNothing)
{
    // November goes on from September: October's new numbers reach November
    // (posted) and December (not posted, the ledger is posted through
    // November), so the whole run stops with December's lock.
    QStringList antes;
    for (int mes = 9; mes <= 12; ++mes)
        antes << numeros(kErros, mes);
    EXPECT_EQ(menor(kErros, 11), maior(kErros, 9) + 1);
    const auto r = acerto.executar(kErros, 10);
    ASSERT_TRUE(r.recusa.has_value());
    EXPECT_EQ(*r.recusa,
              QStringLiteral("Não é possível renumerar 10 - OUTUBRO: os novos números de controle de 10 - OUTUBRO "
                             "alcançam os de 12 - DEZEMBRO, que teria de ser renumerado junto, e o Diário de 12 - "
                             "DEZEMBRO não está lançado no Razão (o Razão da entidade está lançado até 30/11/2019).\n"
                             "Primeiro lance o Diário no Razão até 12 - DEZEMBRO (Módulo Rerivi); depois efetue "
                             "novamente o acerto de 10 - OUTUBRO.\nNenhum número foi alterado."));
    EXPECT_EQ(r.mesRecusado, 12);
    QStringList depois;
    for (int mes = 9; mes <= 12; ++mes)
        depois << numeros(kErros, mes);
    EXPECT_EQ(depois, antes);
}

struct CasoTrava {
    const char* nome;
    int ug;
    int mes;
    const char* sql;  // prepares the entity's locks; empty: the demo's
    const char* mensagem;  // empty: the renumbering may run
};
void PrintTo(const CasoTrava& c, std::ostream* os) { *os << c.nome; }

class Travas : public Acerto, public ::testing::WithParamInterface<CasoTrava> {};

TEST_P(Travas, TheLocksOfTheEntityDecide)
{
    const CasoTrava& c = GetParam();
    if (*c.sql)
        base.executa(QString::fromUtf8(c.sql));
    const auto motivo = acerto.verificarTravas(c.ug, c.mes);
    if (*c.mensagem)
        EXPECT_EQ(motivo.value_or(QStringLiteral("<nada>")), QString::fromUtf8(c.mensagem));
    else
        EXPECT_FALSE(motivo.has_value()) << motivo->toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Acerto, Travas,
    ::testing::Values(
        CasoTrava{"LedgerNotPosted", 6, 3, "", "Diário Razão não lançado para a Entidade"},
        CasoTrava{"LedgerPostedThroughFebruaryStopsMarch", 1, 3, "UPDATE TABEMPRESA SET TRAVA = '2019-02-28' WHERE EMPRESA = 1",
                  "Diário Razão não Lançado para o Mês"},
        CasoTrava{"LedgerPostedThroughNovemberStopsDecember", kSaae, 12, "", "Diário Razão não Lançado para o Mês"},
        CasoTrava{"DiaryLockedThroughAprilStopsMarch", 1, 3,
                  "UPDATE TABEMPRESA SET TRAVADIARIO = '2019-04-30' WHERE EMPRESA = 1",
                  "Não é possivel acertar a numeração do lançamentos do diario, pois o mesmo esta travado até 30/04/2019"},
        CasoTrava{"DiaryLockedThroughMarchAllowsMarch", 1, 3,
                  "UPDATE TABEMPRESA SET TRAVADIARIO = '2019-03-31' WHERE EMPRESA = 1", ""},
        CasoTrava{"TheWaterServiceLockedThroughFebruaryStopsJanuary", kSaae, 1, "",
                  "Não é possivel acertar a numeração do lançamentos do diario, pois o mesmo esta travado até 28/02/2019"},
        CasoTrava{"TheWaterServiceInJune", kSaae, 6, "", ""}),
    [](const ::testing::TestParamInfo<CasoTrava>& i) { return std::string(i.param.nome); });

TEST_F(Acerto, AnEntityLeftOutOrAMonthWithoutEntriesChangesNothing)
{
    ASSERT_FALSE(numeros(kTransito, 1).isEmpty());
    const QStringList transito = numeros(kTransito, 1);
    EXPECT_EQ(acerto.executar(kTransito, 1).lancamentos, 0);
    EXPECT_EQ(numeros(kTransito, 1), transito);
    EXPECT_EQ(acerto.executar(kSaae, 4).lancamentos, 0);
}

TEST_F(Acerto, AFailureAtTheNthUpdateLeavesTheMonthAsItWas)
{
    base.executa(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = SEQ_SAGRES + 7 WHERE UG = 1 AND "
                                "EXTRACT(MONTH FROM DATAE) = 5"));
    const QStringList antes = numeros(1, 5);
    // The fifth update of the run is refused by the database.
    const std::int64_t inicial = acerto.numeroInicial(1, 5);
    injetarFalha(base, QStringLiteral("E_FALHA_ACERTO"), QStringLiteral("falha injetada no acerto"),
                 QStringLiteral("CREATE TRIGGER T_FALHA_ACERTO FOR CONDIA_TCE BEFORE UPDATE AS BEGIN "
                                "IF (OLD.UG = 1 AND NEW.SEQ_SAGRES = %1) THEN EXCEPTION E_FALHA_ACERTO; END")
                     .arg(inicial + 5));
    int feitos = 0;
    try {
        acerto.executar(1, 5, [&feitos](int f, int) { feitos = f; });
        ADD_FAILURE() << "the injected failure did not stop the run";
    } catch (const quarv::db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("falha injetada no acerto"))) << e.message().toStdString();
    }
    EXPECT_EQ(feitos, 4);  // four entries numbered before the failure, all taken back
    EXPECT_EQ(numeros(1, 5), antes);
}

}  // namespace
