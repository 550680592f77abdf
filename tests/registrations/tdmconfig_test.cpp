// The court configuration's data module on a copy of the demo database: row
// identities, the columns each dataset writes, the duplicate-code rules, the
// unit query, the liquidations' court number, the automatic configuration,
// and a fault injected into every kind of save.

#include "app/uiservices.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "registrations/tdmconfig.h"
#include "tests/support/demodb_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using quarv::db::DataSet;
using quarv::db::Value;

namespace {

// Drives TDMConfig on a writable copy of the demo database and checks the outcome with direct SQL.
// Config owns the copy, the connection that module and checks share, and this recorder of shown
// messages. A test opens or selects the datasets it needs, changes them through alterar or
// configurarAutomatico, and then looks at the table, the pending changes and the open
// transactions. Two suites with case tables run the unit query once for each kind of use, and each
// save against a trigger that refuses it. Data prepared by SQL must be in place before the dataset
// concerned is loaded.
struct Mensagens final : quarv::IUiServices {
    QStringList textos;
    // Registers the object as the program's message service for as long as it lives. The
    // destructor clears the registration so that no pointer to a destroyed object remains.
    Mensagens() { quarv::setUiServices(this); }
    ~Mensagens() override { quarv::setUiServices(nullptr); }
    // Only the text is kept; message kind and title are dropped, so the tests compare wording
    // alone.
    void showMessage(quarv::MessageKind, const QString&, const QString& texto) override { textos << texto; }
    // Questions are answered with yes at once, so no test waits for a user.
    bool ask(const QString&, const QString&) override { return true; }
    void terminate(int) override {}
};

class Config : public ::testing::Test {
protected:
    Config() : m_conexao(m_demo.parametros()) { m_conexao.open(); }

    QString valor(const QString& sql, const quarv::db::Params& p = {})
    {
        quarv::db::DataSet ds = m_conexao.query(sql, p);
        // The marker separates a query without rows from a row whose value is empty.
        return ds.isEmpty() ? QStringLiteral("<nenhum>") : ds.field(0).asString();
    }
    void executar(const QString& sql, const quarv::db::Params& p = {}) { m_conexao.execute(sql, p); }
    // Transactions of this connection other than the one asking.
    int transacoesAbertas()
    {
        // The monitoring table also lists the transaction that runs this very query, so it is
        // excluded. Zero then means that the module has ended, by commit or rollback, each
        // transaction it began on this connection.
        return valor(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = "
                                    "CURRENT_CONNECTION AND MON$TRANSACTION_ID <> CURRENT_TRANSACTION"))
            .toInt();
    }
    // Compares as text and leaves the cursor on the row found, which the caller then edits; after
    // false the cursor is at the end.
    static bool ir(DataSet& ds, const char* campo, const QString& v)
    {
        for (ds.first(); !ds.eof(); ds.next())
            if (ds.fieldByName(campo).asString() == v)
                return true;
        return false;
    }
    // A failure the database raises when a row of `tabela` is updated or deleted.
    void injetarFalha(const QString& tabela)
    {
        // The exception has to exist before the trigger that names it. arg() fills each %1 with
        // the table name, so CADCLI gives E_FALHA_CADCLI and T_FALHA_CADCLI.
        executar(QStringLiteral("CREATE EXCEPTION E_FALHA_%1 'falha injetada'").arg(tabela));
        // Inserts are not covered, so only saves that update or delete a row can be made to fail
        // this way.
        executar(QStringLiteral("CREATE TRIGGER T_FALHA_%1 FOR %1 BEFORE UPDATE OR DELETE AS BEGIN "
                                "EXCEPTION E_FALHA_%1; END").arg(tabela));
    }

    // The order of these members matters: the connection is built from m_demo's parameters and
    // must be destroyed before the database copy, which the reverse order of destruction ensures.
    quarv::test::DemoDb m_demo;
    quarv::db::Connection m_conexao;
    Mensagens m_ui;
};

TEST_F(Config, AnEntitysCourtCodeOfAnotherEntityIsRefusedNamingItAndClearingStoresNull)
{
    TDMConfig d(&m_conexao);
    d.abrirUg();
    const QString codigo2 = valor(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2"));
    const QString nome2 = valor(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2"));
    const QString codigo1 = valor(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1"));
    ASSERT_TRUE(ir(d.CdsUg, "EMPRESA", QStringLiteral("1")));
    // The cursor is on entity 1, and the value is the code entity 2 already holds.
    EXPECT_FALSE(d.alterar(d.CdsUg, QStringLiteral("CODAUDESP"), Value(std::int64_t(codigo2.toLongLong()))));
    EXPECT_EQ(m_ui.textos, QStringList{QStringLiteral("Código do TCM ja informado para a Unidade Gestora \"2-%1\"!")
                                           .arg(nome2)});
    // The refused value must not linger in the dataset either, or the grid would show a code the
    // table does not have.
    EXPECT_EQ(d.CdsUg.fieldByName("CODAUDESP").asString(), codigo1);
    EXPECT_EQ(valor(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1")), codigo1);

    m_ui.textos.clear();
    // Null is exempt from the duplicate rule, so clearing a code raises no message.
    EXPECT_TRUE(d.alterar(d.CdsUg, QStringLiteral("CODAUDESP"), Value(quarv::db::Null{})));
    EXPECT_TRUE(m_ui.textos.isEmpty()) << m_ui.textos.join(u'|').toStdString();
    // COALESCE makes the null visible as a word; the cast is needed because the column is numeric
    // and the substitute is text.
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(CAST(CODAUDESP AS VARCHAR(10)), 'nulo') FROM TABEMPRESA "
                                   "WHERE EMPRESA = 1")),
              QStringLiteral("nulo"));
    // A successful alterar has already stored the row, so nothing is left pending.
    EXPECT_EQ(d.CdsUg.changeCount(), 0);
    // Only its own columns: the name is not one of them.
    EXPECT_FALSE(d.alterar(d.CdsUg, QStringLiteral("NOME"), Value(QStringLiteral("OUTRO"))));
}

TEST_F(Config, AUnitsCourtCodeOfAnotherUnitOfTheEntityIsRefusedNamingIt)
{
    TDMConfig d(&m_conexao);
    d.selecionarUg(1);
    ASSERT_GE(d.CdsUniExec.recordCount(), 2);
    d.CdsUniExec.setRecordNo(1);
    const QString codlo1 = d.CdsUniExec.fieldByName("CODLO").asString();
    const QString nome1 = d.CdsUniExec.fieldByName("NOME").asString();
    const std::int64_t codigo1 = d.CdsUniExec.fieldByName("CODAUDESP").asInteger();
    d.CdsUniExec.setRecordNo(2);
    const QString codlo2 = d.CdsUniExec.fieldByName("CODLO").asString();
    const QString antes = d.CdsUniExec.fieldByName("CODAUDESP").asString();
    // Row 2 tries to take the code of row 1. The message has to name the holder, row 1, by CODLO
    // and name, and not the unit being edited.
    EXPECT_FALSE(d.alterar(d.CdsUniExec, QStringLiteral("CODAUDESP"), Value(codigo1)));
    EXPECT_EQ(m_ui.textos, QStringList{QStringLiteral("Código do TCM ja informado para a Unidade Executora \"%1-%2\"!")
                                           .arg(codlo1, nome1)});
    // `antes` came from the dataset before the attempt, and the table is read directly, so a value
    // that was written in spite of the refusal would show.
    EXPECT_EQ(valor(QStringLiteral("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = ?"), {codlo2}), antes);
    // The court's kind is written, the name never.
    EXPECT_TRUE(d.alterar(d.CdsUniExec, QStringLiteral("CODTCE"), Value(QStringLiteral("14"))));
    EXPECT_EQ(valor(QStringLiteral("SELECT CODTCE FROM TABUNIDADE WHERE CODLO = ?"), {codlo2}), QStringLiteral("14"));
    EXPECT_FALSE(d.alterar(d.CdsUniExec, QStringLiteral("NOME"), Value(QStringLiteral("X"))));
}

TEST_F(Config, AUnitBeingEditedIsStoredBeforeTheUnitListFollowsAnotherEntity)
{
    TDMConfig d(&m_conexao);
    d.selecionarUg(1);
    d.CdsUniExec.first();
    const QString codlo = d.CdsUniExec.fieldByName("CODLO").asString();
    // Edits the dataset directly, without alterar, and posts nothing: the state of a grid cell in
    // which the user is still typing.
    d.CdsUniExec.edit();
    d.CdsUniExec.fieldByName("CODAUDESP").setValue(std::int64_t(987));
    // Selecting another entity reloads the unit list, so the open edit has to be posted and stored
    // first; otherwise 987 would be lost with the old rows.
    d.selecionarUg(2);
    EXPECT_EQ(valor(QStringLiteral("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = ?"), {codlo}), QStringLiteral("987"));
    EXPECT_EQ(d.CdsUg.fieldByName("EMPRESA").asInt(), 2);
    ASSERT_FALSE(d.CdsUniExec.isEmpty());
    // None of the rows may be the edited unit, so the list was really reloaded for entity 2.
    for (d.CdsUniExec.first(); !d.CdsUniExec.eof(); d.CdsUniExec.next())
        EXPECT_NE(d.CdsUniExec.fieldByName("CODLO").asString(), codlo);
}

TEST_F(Config, InsertAndDeleteAreRefusedExceptForResponsiblePersons)
{
    TDMConfig d(&m_conexao);
    // No dataset has been opened at this point, so the answer depends on which dataset is asked
    // about and not on its contents. All eight must refuse both actions, and without a message.
    for (const DataSet* ds : {&d.CdsUg, &d.CdsUniExec, &d.CdsDed, &d.CdsExtra, &d.CdsExtraRepasse, &d.CdsResto,
                              &d.CdsLiq, &d.CdsCliente}) {
        EXPECT_FALSE(d.podeInserir(*ds));
        EXPECT_FALSE(d.podeExcluir(*ds));
    }
    EXPECT_TRUE(d.podeInserir(d.CdsResp));
    EXPECT_TRUE(d.podeExcluir(d.CdsResp));
    EXPECT_TRUE(m_ui.textos.isEmpty());
}

// ---- the executing-unit query: one branch at a time on an entity without any

struct Ramo {
    const char* nome;
    // A list, because one kind of use needs two rows: the account and the commitment that refers
    // to it.
    std::vector<const char*> sql;  // ? = the unit's CODLO
};
void PrintTo(const Ramo& r, std::ostream* os) { *os << r.nome; }

class RamosUnidade : public Config, public ::testing::WithParamInterface<Ramo> {};

TEST_P(RamosUnidade, EachKindOfUseBringsTheUnitOfAnEntityThatHadNone)
{
    // Entity 6 has a unit and nothing that uses it.
    const QString codlo = valor(QStringLiteral("SELECT FIRST 1 CODLO FROM TABUNIDADE WHERE PODER = '02' AND ORGAO = "
                                               "'013' AND UNIDADE = '01'"));
    TDMConfig d(&m_conexao);
    d.selecionarUg(6);
    // Having a unit in TABUNIDADE is not enough; without a row that uses it the entity's list
    // stays empty.
    EXPECT_TRUE(d.CdsUniExec.isEmpty());
    // With no current row there is nothing to change, and alterar has to say so by returning
    // false.
    EXPECT_FALSE(d.alterar(d.CdsUniExec, QStringLiteral("CODTCE"), Value(QStringLiteral("1"))));
    // The number of values must equal the number of markers, so the CODLO is passed only to
    // statements that contain a question mark.
    for (const char* sql : GetParam().sql)
        executar(QString::fromLatin1(sql), QString::fromLatin1(sql).contains(u'?') ? quarv::db::Params{codlo}
                                                                                    : quarv::db::Params{});
    // The same entity is selected a second time, and the query has to run again to see the new
    // rows; skipping an unchanged selection would leave the list empty.
    d.selecionarUg(6);
    ASSERT_EQ(d.CdsUniExec.recordCount(), 1);
    EXPECT_EQ(d.CdsUniExec.fieldByName("CODLO").asString(), codlo);
}

// Each case adds the rows of one kind of use, so a branch missing from the query fails alone. Four
// of them name the unit by power, body and unit, 02, 013 and 01. RestoAPagar puts its account on
// unit 99.999.99 instead, so the expected unit can come only from CODLO_ANT of the commitment;
// that commitment has a positive VADEM and an account whose BALCO starts with 3211, like those
// counted in the restos test.
INSTANTIATE_TEST_SUITE_P(
    Ramos, RamosUnidade,
    ::testing::Values(
        Ramo{"DotacaoDaDespesa",
             {"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, EXTRA) "
              "VALUES (90001, 6, '02', '013', '01', ?, 'N')"}},
        Ramo{"AcaoDoPlano",
             {"INSERT INTO PPA_ACOES (CODACAO, EMPRESA, PODER, ORGAO, UNIDADE, PROGRAMA) "
              "VALUES (90001, 6, '02', '013', '01', '0001')"}},
        Ramo{"RestoAPagar",
             {"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, EXTRA, BALCO) "
              "VALUES (90002, 6, '99', '999', '99', '99999', 'S', '321110100')",
              "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, VADEM, CODLO_ANT) VALUES (90001, 90002, 1, 10, ?)"}},
        Ramo{"DotacaoDaReceita",
             {"INSERT INTO RECDIS (FICHA, EMPRESA, PODERREC, ORGAOREC, UNIDADEREC, EXTRA) "
              "VALUES (90003, 6, '02', '013', '01', 'N')"}},
        Ramo{"CentroDeCusto",
             {"INSERT INTO DESCON (CONTA, EMPRESA, PODERCC, ORGAOCC, UNIDADECC) VALUES (90001, 6, '02', '013', '01')"}}),
    [](const ::testing::TestParamInfo<Ramo>& i) { return std::string(i.param.nome); });

// ---- liquidations of restos a pagar

TEST_F(Config, ALiquidationShowsTheSuitesNumberUntilACourtNumberIsTyped)
{
    TDMConfig d(&m_conexao);
    d.abrirLiq();
    ASSERT_FALSE(d.CdsLiq.isEmpty());
    const QString ano = valor(QStringLiteral("SELECT MEXER FROM CADCLI"));
    bool semNumero = false;
    for (d.CdsLiq.first(); !d.CdsLiq.eof(); d.CdsLiq.next()) {
        // Commitments of the current exercise are not listed, only those dated in an earlier year
        // than MEXER.
        EXPECT_LT(d.CdsLiq.fieldByName("DATAE").asDate().year(), ano.toInt());
        const QString pk = d.CdsLiq.fieldByName("PKEMP").asString();
        const QString ns = d.CdsLiq.fieldByName("NUMSUB").asString();
        // Asks the table itself, because the dataset shows NUMSUB in place of a null court number
        // and so cannot tell the two cases apart.
        if (valor(QStringLiteral("SELECT COALESCE(NUMSUB_TCE, 'nulo') FROM VIEWLIQ WHERE PKEMP = ? AND NUMSUB = ?"),
                  {pk, ns})
            == QLatin1String("nulo")) {
            semNumero = true;
            EXPECT_EQ(d.CdsLiq.fieldByName("NUMSUB_TCE").asString(), d.CdsLiq.fieldByName("NUMSUB").asString());
            // Leaves the cursor on this row; the rest of the test edits it.
            break;
        }
    }
    // Without such a row the loop would have run to the end, and there would be no current row for
    // the edits below.
    ASSERT_TRUE(semNumero);
    const QString pk = d.CdsLiq.fieldByName("PKEMP").asString();
    const QString ns = d.CdsLiq.fieldByName("NUMSUB").asString();
    // The amount alone changes: the court number stays null in the table.
    EXPECT_TRUE(d.alterar(d.CdsLiq, QStringLiteral("VAORIGINAL"), Value(quarv::db::Decimal(77700, 2))));
    EXPECT_EQ(d.CdsLiq.changeCount(), 0);
    // If the number shown in place of the null were written back along with the amount, this would
    // read NUMSUB instead of "nulo".
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(NUMSUB_TCE, 'nulo') || '/' || VAORIGINAL FROM VIEWLIQ "
                                   "WHERE PKEMP = ? AND NUMSUB = ?"),
                    {pk, ns}),
              QStringLiteral("nulo/777.00"));
    EXPECT_TRUE(d.alterar(d.CdsLiq, QStringLiteral("NUMSUB_TCE"), Value(QStringLiteral("L77"))));
    EXPECT_EQ(valor(QStringLiteral("SELECT NUMSUB_TCE FROM VIEWLIQ WHERE PKEMP = ? AND NUMSUB = ?"), {pk, ns}), QStringLiteral("L77"));

    // Someone else changed the liquidation's amount meanwhile: reported, not overwritten.
    executar(QStringLiteral("UPDATE VIEWLIQ SET VADEM = VADEM + 1 WHERE PKEMP = ? AND NUMSUB = ?"), {pk, ns});
    // alterar answers true although the row was not stored: here true means that the change was
    // accepted into the dataset. Whether it reached the table shows in changeCount, which stays at
    // 1.
    EXPECT_TRUE(d.alterar(d.CdsLiq, QStringLiteral("NUMSUB_TCE"), Value(QStringLiteral("L78"))));
    EXPECT_EQ(d.CdsLiq.changeCount(), 1);
    // The other user's change to VADEM makes the update miss its row, so the earlier L77 remains.
    EXPECT_EQ(valor(QStringLiteral("SELECT NUMSUB_TCE FROM VIEWLIQ WHERE PKEMP = ? AND NUMSUB = ?"), {pk, ns}), QStringLiteral("L77"));
    EXPECT_FALSE(m_ui.textos.isEmpty());
    // A save that fails has to end its transaction as well.
    EXPECT_EQ(transacoesAbertas(), 0);
}

TEST_F(Config, RestosListsOnlyCommitmentsOfEarlierExercisesAndWritesTheirOriginalValues)
{
    TDMConfig d(&m_conexao);
    d.abrirResto();
    ASSERT_FALSE(d.CdsResto.isEmpty());
    // The same selection written out independently: commitments with a positive VADEM on accounts
    // that start with 3211. Both sides are compared as text because valor returns text.
    EXPECT_EQ(QString::number(d.CdsResto.recordCount()),
              valor(QStringLiteral("SELECT COUNT(*) FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA "
                                   "WHERE D.BALCO STARTING WITH '3211' AND P.VADEM > 0")));
    d.CdsResto.first();
    const QString pk = d.CdsResto.fieldByName("PKEMP").asString();
    EXPECT_TRUE(d.alterar(d.CdsResto, QStringLiteral("CATEC_ANT2"), Value(QStringLiteral("3.3.90.30.00"))));
    EXPECT_EQ(valor(QStringLiteral("SELECT CATEC_ANT2 FROM DESPES WHERE PKEMP = ?"), {pk}), QStringLiteral("3.3.90.30.00"));
    // The entity and the commitment's own value are shown for reading only; of the columns tried
    // here, only CATEC_ANT2 may be written.
    EXPECT_FALSE(d.alterar(d.CdsResto, QStringLiteral("EMPRESA"), Value(std::int64_t(2))));
    EXPECT_FALSE(d.alterar(d.CdsResto, QStringLiteral("VADEM"), Value(quarv::db::Decimal(1, 0))));
}

// ---- automatic configuration

class Automatico : public Config {
protected:
    // BALCO_TCE -> "TIPO/SUBTIPO/SEQ" of the executive's accounts.
    QString classe(int extra)
    {
        // Joining text with a null gives null in SQL, so each part is replaced by a dash on its
        // own. An account without any classification therefore reads "-/-/-".
        return valor(QStringLiteral("SELECT COALESCE(CAST(TIPO_TCE AS VARCHAR(5)), '-') || '/' || "
                                    "COALESCE(CAST(SUBTIPO_TCE AS VARCHAR(5)), '-') || '/' || COALESCE(SEQ_TCE, '-') "
                                    "FROM EXTRA WHERE EMPRESA = ? AND EXTRA = ?"),
                     {1, extra});
    }
    // Account numbers are looked up together with their entity, so this form takes both; the form
    // with one argument is fixed to entity 1.
    QString classe(int empresa, int extra)
    {
        return valor(QStringLiteral("SELECT COALESCE(CAST(TIPO_TCE AS VARCHAR(5)), '-') || '/' || "
                                    "COALESCE(CAST(SUBTIPO_TCE AS VARCHAR(5)), '-') || '/' || COALESCE(SEQ_TCE, '-') "
                                    "FROM EXTRA WHERE EMPRESA = ? AND EXTRA = ?"),
                     {empresa, extra});
    }
};

TEST_F(Automatico, ClassifiesTheListedRetentionsAndNumbersTheOthersFromFiveOnce)
{
    TDMConfig d(&m_conexao);
    d.abrirExtra();
    const TDMConfig::ResultadoAutomatico r = d.configurarAutomatico();
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // The four listed accounts have fixed sub-kinds with sequence 001, and these do not follow the
    // account order: 218810101 has sub-kind 2 and 218810102 has 1. Other retentions take the next
    // free number with sequence 000.
    EXPECT_EQ(classe(21), QStringLiteral("1/2/001"));  // 218810101
    EXPECT_EQ(classe(22), QStringLiteral("1/1/001"));  // 218810102
    EXPECT_EQ(classe(23), QStringLiteral("1/3/001"));  // 218810104
    EXPECT_EQ(classe(24), QStringLiteral("1/4/001"));  // 218810108
    // The list is in account order: the error entity's account 9 (218810199,
    // received in May) comes before the executive's 25 to 28.
    EXPECT_EQ(classe(3, 9), QStringLiteral("1/5/000"));
    // One counter serves all entities. Entity 3 used up number 5, so the executive's accounts go
    // on from 6.
    EXPECT_EQ(classe(25), QStringLiteral("1/6/000"));
    EXPECT_EQ(classe(26), QStringLiteral("1/7/000"));
    EXPECT_EQ(classe(27), QStringLiteral("1/8/000"));
    EXPECT_EQ(classe(28), QStringLiteral("1/9/000"));
    EXPECT_EQ(classe(29), QStringLiteral("-/-/-"));     // not a retention
    EXPECT_EQ(classe(30), QStringLiteral("-/-/-"));     // no posting: not listed
    EXPECT_EQ(classe(31), QStringLiteral("-/-/-"));     // transfer panel closed
    // A successful run leaves nothing pending and no transaction open.
    EXPECT_EQ(d.CdsExtra.changeCount(), 0);
    EXPECT_EQ(transacoesAbertas(), 0);

    // A second run finds nothing left to classify.
    const TDMConfig::ResultadoAutomatico r2 = d.configurarAutomatico();
    EXPECT_TRUE(r2.ok);
    // `extras` counts what this run classified, so rows that already have their kind add nothing
    // and keep their number.
    EXPECT_EQ(r2.extras, 0);
    EXPECT_EQ(classe(25), QStringLiteral("1/6/000"));
}

TEST_F(Automatico, NumberingContinuesAboveTheGreatestSubKindAlreadyGiven)
{
    // Gives account 27 sub-kind 11 beforehand. The next free number is then 11 + 1 = 12, and the
    // run passes over 27 itself: the remaining accounts get 12, 13, 14 and 15.
    executar(QStringLiteral("UPDATE EXTRA SET TIPO_TCE = 1, SUBTIPO_TCE = 11, SEQ_TCE = '000' "
                            "WHERE EMPRESA = 1 AND EXTRA = 27"));
    TDMConfig d(&m_conexao);
    EXPECT_EQ(d.primeiroSubtipoLivre(), 12);
    d.abrirExtra();
    ASSERT_TRUE(d.configurarAutomatico().ok);
    EXPECT_EQ(classe(3, 9), QStringLiteral("1/12/000"));
    EXPECT_EQ(classe(25), QStringLiteral("1/13/000"));
    EXPECT_EQ(classe(26), QStringLiteral("1/14/000"));
    EXPECT_EQ(classe(28), QStringLiteral("1/15/000"));
    // Only listed sub-kinds classified: never below 5.
    executar(QStringLiteral("UPDATE EXTRA SET SUBTIPO_TCE = NULL WHERE BALCO_TCE STARTING WITH '218810' "
                            "AND SUBTIPO_TCE > 4"));
    // The SQL above cleared the sub-kinds greater than 4, and the new call has to read the table
    // again. What is left belongs to the listed accounts, whose numbers end at 4, so numbering
    // starts at 5.
    EXPECT_EQ(d.primeiroSubtipoLivre(), 5);
}

TEST_F(Automatico, OnlyTheChosenEntitysRowsAreClassified)
{
    TDMConfig d(&m_conexao);
    d.abrirExtra();
    // The run follows the rows the dataset shows. With the filter on entity 2, account 21 of
    // entity 1 is out of sight and must stay unclassified.
    d.CdsExtra.setFilter(QStringLiteral("EMPRESA = 2"));
    d.CdsExtra.setFiltered(true);
    ASSERT_TRUE(d.configurarAutomatico().ok);
    EXPECT_EQ(classe(21), QStringLiteral("-/-/-"));
}

TEST_F(Automatico, TransferAccountsTakeTheirKindFromTheEntitysKind)
{
    // Changed before the datasets are opened so that the run meets kind 12, which no demo entity
    // has.
    executar(QStringLiteral("UPDATE TABEMPRESA SET TIPO = 12 WHERE EMPRESA = 4"));
    TDMConfig d(&m_conexao);
    d.abrirExtra();
    // Opening this dataset is what brings the transfer accounts into the run; in the first test of
    // this group it stays closed and account 31 is left alone.
    d.abrirExtraRepasse();
    const QString antes = classe(1, 3);  // a transfer account classified by the suite
    const TDMConfig::ResultadoAutomatico r = d.configurarAutomatico();
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(classe(1, 31), QStringLiteral("4/1/001"));    // executive (TIPO 2)
    EXPECT_EQ(classe(3, 32), QStringLiteral("4/2/000"));    // health fund (TIPO 4)
    EXPECT_EQ(classe(4, 33), QStringLiteral("4/3/002"));    // TIPO 12
    // The sub-kind is built as in tipoEntidade: a 9 followed by the entity in two digits, so
    // entity 5 gives 905.
    EXPECT_EQ(classe(5, 34), QStringLiteral("4/905/000"));  // any other kind: 9 and the entity
    // An account that was classified beforehand keeps what it had, even where the rule by entity
    // kind would apply.
    EXPECT_EQ(classe(1, 3), antes);
    EXPECT_EQ(classe(21), QStringLiteral("1/2/001"));
    // Again: the transfer rows are posted with their values, nothing changes.
    const TDMConfig::ResultadoAutomatico r2 = d.configurarAutomatico();
    EXPECT_TRUE(r2.ok);
    EXPECT_EQ(r2.repasses, 0);
    EXPECT_EQ(classe(5, 34), QStringLiteral("4/905/000"));
}

TEST_F(Automatico, ASubKindAbove999RefusesTheWholeRunNamingTheAccount)
{
    // Entity 123 is of a kind without a fixed sub-kind, so its transfer account would get 9123,
    // which is greater than the limit of 999.
    executar(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (123, 'CONSÓRCIO', 7)"));
    executar(QStringLiteral("INSERT INTO EXTRA (EMPRESA, EXTRA, NOME, BALCO, BALCO_TCE, DESCRICAO) "
                            "VALUES (123, 77, 'REPASSE', '323710900', '323710900', 'REPASSE')"));
    // The budget row and its receipt give account 77 a posting. Without one it would not be
    // listed, as account 30 shows in the first test, and the run would never meet it.
    executar(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, BALCO, EXTRA, FICHA_EXTRA) "
                            "VALUES (99077, 123, '323710900', 'S', 77)"));
    executar(QStringLiteral("INSERT INTO RECEIT (RECEITA, FICHA, VALOR) VALUES (99077, 99077, 1)"));
    TDMConfig d(&m_conexao);
    d.abrirExtra();
    d.abrirExtraRepasse();
    const TDMConfig::ResultadoAutomatico r = d.configurarAutomatico();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("ficha extra 77 da entidade 123"))) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("9123")));
    // Account 21 could have been classified without trouble. It stays empty because one impossible
    // account refuses the run for all, retentions and transfers alike.
    EXPECT_EQ(classe(21), QStringLiteral("-/-/-"));
    EXPECT_EQ(classe(1, 31), QStringLiteral("-/-/-"));
    EXPECT_EQ(classe(123, 77), QStringLiteral("-/-/-"));
    EXPECT_EQ(d.CdsExtra.changeCount(), 0);
    EXPECT_EQ(d.CdsExtraRepasse.changeCount(), 0);
    // The row in memory must be back to its old state too, not only the one in the table.
    ASSERT_TRUE(ir(d.CdsExtra, "EXTRA", QStringLiteral("21")));
    EXPECT_TRUE(d.CdsExtra.fieldByName("TIPO_TCE").isNull());
}

TEST_F(Automatico, ADatabaseRefusalMidRunRollsEverythingBackNamingTheAccount)
{
    executar(QStringLiteral("CREATE EXCEPTION E_FALHA 'conta recusada'"));
    // Refuses account 27 alone. Accounts 21 to 26 come before it in account order, so their
    // updates have already been accepted when the failure occurs and have to be undone.
    executar(QStringLiteral("CREATE TRIGGER T_FALHA FOR EXTRA BEFORE UPDATE AS BEGIN "
                            "IF (NEW.EXTRA = 27) THEN EXCEPTION E_FALHA; END"));
    TDMConfig d(&m_conexao);
    d.abrirExtra();
    const TDMConfig::ResultadoAutomatico r = d.configurarAutomatico();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("ficha extra 27 da entidade 1"))) << r.mensagem.toStdString();
    // Accounts from before and after the refused one, all without a classification.
    for (int extra : {21, 22, 25, 28})
        EXPECT_EQ(classe(extra), QStringLiteral("-/-/-")) << extra;
    // A failed run discards its changes, unlike a failed single edit, which stays pending in the
    // dataset.
    EXPECT_EQ(d.CdsExtra.changeCount(), 0);
    EXPECT_EQ(transacoesAbertas(), 0);
}

// ---- a fault injected into every kind of save

struct Gravacao {
    const char* nome;
    const char* tabela;
    const char* leitura;  // what must stay as it was
    // Opens the dataset it needs, makes one change and returns true only when the change reached
    // the table.
    std::function<bool(TDMConfig&)> gravar;
};
void PrintTo(const Gravacao& g, std::ostream* os) { *os << g.nome; }

class FalhaInjetada : public Config, public ::testing::WithParamInterface<Gravacao> {};

TEST_P(FalhaInjetada, LeavesTheTableAsItWasNoTransactionOpenAndTheChangePending)
{
    const Gravacao& g = GetParam();
    // Read before the trigger exists, so the comparison after the failed save is against the
    // untouched table.
    const QString antes = valor(QString::fromLatin1(g.leitura));
    injetarFalha(QString::fromLatin1(g.tabela));
    TDMConfig d(&m_conexao);
    // False has two sources here: gravarPrimeira finds the change still pending, or
    // gravarResponsaveis reports the failure itself.
    EXPECT_FALSE(g.gravar(d));
    EXPECT_EQ(valor(QString::fromLatin1(g.leitura)), antes);
    EXPECT_EQ(transacoesAbertas(), 0);
    EXPECT_FALSE(m_ui.textos.isEmpty());  // the database's refusal was shown
}

// `ds` is opened by `abrir`; its first row's `campo` becomes `v`; true when stored.
bool gravarPrimeira(TDMConfig& d, quarv::db::ClientDataSet& ds, const char* campo, const Value& v)
{
    // Works on the first row, so the dataset must hold at least one.
    ds.first();
    if (!d.alterar(ds, QLatin1String(campo), v))
        return false;
    // alterar returns true even when the database refused the row, so the number of pending
    // changes decides.
    return ds.changeCount() == 0;
}

// LIST joins a column of the whole table into one text, so a single read covers every row. It
// skips nulls, which is why COALESCE puts a visible value in their place; otherwise a null that
// stayed null would leave no trace in the text. Each case names the table where the trigger goes,
// which has to be the one its save writes to.
INSTANTIATE_TEST_SUITE_P(
    Gravacoes, FalhaInjetada,
    ::testing::Values(
        Gravacao{"UnidadeGestora", "TABEMPRESA", "SELECT LIST(COALESCE(COD_UNID, -1)) FROM TABEMPRESA",
                 [](TDMConfig& d) {
                     d.abrirUg();
                     return gravarPrimeira(d, d.CdsUg, "COD_UNID", Value(std::int64_t(9)));
                 }},
        Gravacao{"UnidadeExecutora", "TABUNIDADE", "SELECT LIST(COALESCE(CODTCE, '-')) FROM TABUNIDADE",
                 [](TDMConfig& d) {
                     d.selecionarUg(1);
                     return gravarPrimeira(d, d.CdsUniExec, "CODTCE", Value(QStringLiteral("13")));
                 }},
        Gravacao{"Deducao", "RECORC_DEDUCOES", "SELECT LIST(COALESCE(COD_TCE, '-')) FROM RECORC_DEDUCOES",
                 [](TDMConfig& d) {
                     d.abrirDed();
                     return gravarPrimeira(d, d.CdsDed, "COD_TCE", Value(QStringLiteral("91770.00.1.1")));
                 }},
        Gravacao{"Municipio", "CADCLI", "SELECT COD_MUNIC FROM CADCLI",
                 [](TDMConfig& d) {
                     d.abrirCliente();
                     return gravarPrimeira(d, d.CdsCliente, "COD_MUNIC", Value(std::int64_t(5208707)));
                 }},
        Gravacao{"Extra", "EXTRA", "SELECT LIST(COALESCE(SEQ_TCE, '-')) FROM EXTRA",
                 [](TDMConfig& d) {
                     d.abrirExtra();
                     return gravarPrimeira(d, d.CdsExtra, "SEQ_TCE", Value(QStringLiteral("009")));
                 }},
        Gravacao{"Restos", "DESPES", "SELECT LIST(COALESCE(CATEC_ANT2, '-')) FROM DESPES",
                 [](TDMConfig& d) {
                     d.abrirResto();
                     return gravarPrimeira(d, d.CdsResto, "CATEC_ANT2", Value(QStringLiteral("3.3.90.39.00")));
                 }},
        Gravacao{"Liquidacao", "VIEWLIQ", "SELECT LIST(COALESCE(NUMSUB_TCE, '-')) FROM VIEWLIQ",
                 [](TDMConfig& d) {
                     d.abrirLiq();
                     return gravarPrimeira(d, d.CdsLiq, "NUMSUB_TCE", Value(QStringLiteral("X1")));
                 }},
        Gravacao{"ResponsavelAlterado", "RESPONSAVEIS", "SELECT LIST(CARGO) FROM RESPONSAVEIS",
                 [](TDMConfig& d) {
                     d.abrirResp(1);
                     d.CdsResp.first();
                     // The result of alterar is not used: the responsible persons are saved by
                     // gravarResponsaveis, whose answer is the one that counts.
                     d.alterar(d.CdsResp, QStringLiteral("CARGO"), Value(QStringLiteral("OUTRO CARGO")));
                     return d.gravarResponsaveis();
                 }},
        Gravacao{"ResponsavelExcluido", "RESPONSAVEIS", "SELECT COUNT(*) FROM RESPONSAVEIS",
                 [](TDMConfig& d) {
                     d.abrirResp(1);
                     d.CdsResp.first();
                     // Removes the row from the dataset; the table is reached only by the save on
                     // the next line, where the DELETE part of the trigger refuses it. The count
                     // of rows must then be the same as before.
                     d.CdsResp.deleteRecord();
                     return d.gravarResponsaveis();
                 }}),
    [](const ::testing::TestParamInfo<Gravacao>& i) { return std::string(i.param.nome); });

TEST_F(Config, AResponsiblePersonsCodeIsTheGreatestOfTheWholeTablePlusOne)
{
    TDMConfig d(&m_conexao);
    const int maior = valor(QStringLiteral("SELECT MAX(CODIGO) FROM RESPONSAVEIS")).toInt();
    // The maximum is taken over all entities, so a code is unique in the table and not just within
    // its entity.
    EXPECT_EQ(d.proximoCodigoResponsavel(), maior + 1);
    executar(QStringLiteral("DELETE FROM RESPONSAVEIS"));
    // On an empty table MAX yields null, which has to count as zero. The same object answers
    // differently after the delete, so the number is read afresh on each call.
    EXPECT_EQ(d.proximoCodigoResponsavel(), 1);
}

}  // namespace
