// A control number belongs to one entry of the exercise: the renumbering of a
// month carries on into the later months its new numbers reach (in one
// transaction, stopped whole by a locked later month), the window says which
// months it renumbered, and the monthly run refuses a month whose numbers
// another month also carries.
//
// The small diary of entity 90 (two lines per entry, kind 1, event "100"):
//   January  L01 05/01  L02 20/01          numbers 1, 2
//   February L03 03/02  L04 17/02          numbers 3, 4
//   March    L05 09/03                     number 5
//   April    none
//   May      L06 12/05                     number 6
// and the late January entry L07 of 10/01, still without number.

#include "platform/db/dberror.h"
#include "generation/sequencialcontabil.h"
#include "registrations/acertosequencial.h"
#include "registrations/ui/frmnumcontabil.h"
#include "tests/layouts/baseleiautes.h"
#include "tests/support/contextoteste.h"
#include "tests/registrations_ui/falhas.h"
#include "tests/shell/gravadorui.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>

using quarv::db::val;
using quarv::registros::AcertoSequencial;

namespace {

constexpr int kAno = 2019;
constexpr int kUg = 90;
constexpr int kErros = 3;  // the error entity: October without court sequence

const QString kSucesso = QStringLiteral("Acerto de Sequencial do Lançamento efetuado com sucesso!!!");
const QString kSemSequencia = QStringLiteral(
    "É necessário efetuar o acerto do sequencial contábil!!!\n"
    "Clique no Botão \"Acerto Seq.Contábil\" e efetue!!!");

class Renumeracao : public ::testing::Test {
protected:
    BaseLeiautes base;
    GravadorUi ui;
    AcertoSequencial acerto{DM->Conexao, kAno};
    int codigo = 0;

    Renumeracao() {
        DM->Conexao.open();
        base.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, COD_UNID, INCORPORADO, "
                                    "TRAVA, ESTADO) VALUES (?, 'CONSÓRCIO INTERMUNICIPAL DE TESTE', 2, 90, 1, 'N', "
                                    "'2019-12-31', 'GO')"),
                     {val(kUg)});
        codigo = base.umValor(QStringLiteral("SELECT MAX(CODIGO) FROM CONDIA_TCE")).toInt();
        lancar(QDate(kAno, 1, 5), "L01", 1);
        lancar(QDate(kAno, 1, 20), "L02", 2);
        lancar(QDate(kAno, 2, 3), "L03", 3);
        lancar(QDate(kAno, 2, 17), "L04", 4);
        lancar(QDate(kAno, 3, 9), "L05", 5);
        lancar(QDate(kAno, 5, 12), "L06", 6);
        lancar(QDate(kAno, 1, 10), "L07", std::nullopt);
    }

    // One entry: a debit and a credit line.
    void lancar(const QDate& data, const char* chave, std::optional<int> seq) {
        for (int lado = 0; lado < 2; ++lado)
            base.executa(QStringLiteral("INSERT INTO CONDIA_TCE (CODIGO, UG, DATAE, SEQ_SAGRES, IE, EVENTO, CHAVE, "
                                        "GRUPO, BALCO, DEBIT, CREDI, DISCRI) VALUES (?, ?, ?, ?, 1, '100', ?, 1, "
                                        "'111110101', ?, ?, 'Lançamento de teste')"),
                         {val(++codigo),
                          val(kUg),
                          val(data),
                          seq ? val(*seq) : nulo(),
                          val(chave),
                          dec(lado == 0 ? "10.00" : "0"),
                          dec(lado == 0 ? "0" : "10.00")});
    }

    // "L01=1" per entry of entity 90 ("L07=" without number); an entry whose
    // two lines disagree shows both numbers.
    QString numeros() {
        const auto ds = DM->Conexao.query(
            QStringLiteral("SELECT CHAVE, LIST(DISTINCT COALESCE(SEQ_SAGRES, '')) FROM CONDIA_TCE WHERE UG = ? GROUP "
                           "BY CHAVE ORDER BY CHAVE"),
            {val(kUg)});
        QStringList r;
        for (int i = 0; i < ds.physicalRowCount(); ++i)
            r << quarv::db::valueToText(ds.physicalRow(i)[0]) + u'=' + quarv::db::valueToText(ds.physicalRow(i)[1]);
        return r.join(u' ');
    }

    // The window with a month and an entity chosen by typing, as a person
    // picks them in the closed lists.
    void escolher(TFrmNumContabil& j, const char* mes, const char* entidade) {
        j.show();
        QTest::keyClicks(j.cbMes, QString::fromLatin1(mes));
        QTest::keyClicks(j.cbEntidade, QString::fromLatin1(entidade));
    }
};

// ---- the renumbering -------------------------------------------------------

struct CasoCascata {
    const char* nome;
    const char* preparo;     // SQL run first (with entity 90 as its only parameter); empty: none
    int mes;                 // the month renumbered
    const char* esperado;    // numbers afterwards, by entry
    std::vector<int> meses;  // the later months renumbered with it
};
void PrintTo(const CasoCascata& c, std::ostream* os) { *os << c.nome; }

class Cascata : public Renumeracao, public ::testing::WithParamInterface<CasoCascata> {};

TEST_P(Cascata, TheLaterMonthsTheNewNumbersReachAreRenumberedInOrder) {
    const CasoCascata& c = GetParam();
    if (*c.preparo)
        base.executa(QString::fromUtf8(c.preparo), {val(kUg)});
    const auto r = acerto.executar(kUg, c.mes);
    EXPECT_FALSE(r.recusa.has_value()) << r.recusa->toStdString();
    EXPECT_EQ(numeros(), QString::fromLatin1(c.esperado));
    EXPECT_EQ(r.mesesPosteriores, c.meses);
    // Run again: the same numbers, no later month touched.
    const auto segunda = acerto.executar(kUg, c.mes);
    EXPECT_EQ(numeros(), QString::fromLatin1(c.esperado));
    EXPECT_TRUE(segunda.mesesPosteriores.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Renumeracao, Cascata,
    ::testing::Values(
        // L07 goes between L01 and L02; every later entry moves one up; April
        // without entries does not restart the numbering.
        CasoCascata{
            "ALateJanuaryEntryMovesEveryLaterMonthUp", "", 1, "L01=1 L02=3 L03=4 L04=5 L05=6 L06=7 L07=2", {2, 3, 5}},
        // March and May already lie above January and February: they keep theirs.
        CasoCascata{"LaterMonthsAboveTheNewNumbersKeepTheirs",
                    "UPDATE CONDIA_TCE SET SEQ_SAGRES = SEQ_SAGRES + 45 WHERE UG = ? AND DATAE >= '2019-03-01'",
                    1,
                    "L01=1 L02=3 L03=4 L04=5 L05=50 L06=51 L07=2",
                    {2}},
        // February waits for its own numbers: it is passed over, March is above.
        CasoCascata{"AMonthWithoutNumbersIsPassedOver",
                    "UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL WHERE UG = ? AND EXTRACT(MONTH FROM DATAE) = 2",
                    1,
                    "L01=1 L02=3 L03= L04= L05=5 L06=6 L07=2",
                    {}},
        // February numbered in its turn reaches March, and March reaches May.
        CasoCascata{"AMonthNumberedInItsTurnCarriesTheLaterOnesOn",
                    "UPDATE CONDIA_TCE SET SEQ_SAGRES = CASE CHAVE WHEN 'L01' THEN 1 WHEN 'L07' THEN 2 WHEN 'L02' "
                    "THEN 3 END WHERE UG = ? AND EXTRACT(MONTH FROM DATAE) <= 2",
                    2,
                    "L01=1 L02=3 L03=4 L04=5 L05=6 L06=7 L07=2",
                    {3, 5}},
        // March lies above February's new numbers and keeps them; May lies
        // below March's and follows it.
        CasoCascata{"AMonthKeptBetweenTwoRenumberedOnesSetsTheNextStart",
                    "UPDATE CONDIA_TCE SET SEQ_SAGRES = 50 WHERE UG = ? AND CHAVE = 'L05'",
                    1,
                    "L01=1 L02=3 L03=4 L04=5 L05=50 L06=51 L07=2",
                    {2, 5}},
        // Numbers of a later month below the month's (renumbered out of turn)
        // are put back in order too.
        CasoCascata{"ALaterMonthBelowTheMonthIsPutInOrder",
                    "UPDATE CONDIA_TCE SET SEQ_SAGRES = 1 WHERE UG = ? AND CHAVE = 'L06'",
                    3,
                    "L01=1 L02=2 L03=3 L04=4 L05=5 L06=6 L07=",
                    {5}}),
    [](const ::testing::TestParamInfo<CasoCascata>& i) { return std::string(i.param.nome); });

TEST_F(Renumeracao, ALockedLaterMonthStopsEverythingAndNamesTheLock) {
    // The ledger is posted through February: March may not be renumbered.
    base.executa(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2019-02-28' WHERE EMPRESA = ?"), {val(kUg)});
    const QString antes = numeros();
    ASSERT_EQ(antes, QStringLiteral("L01=1 L02=2 L03=3 L04=4 L05=5 L06=6 L07="));
    ASSERT_FALSE(acerto.verificarTravas(kUg, 1).has_value());
    const auto r = acerto.executar(kUg, 1);
    ASSERT_TRUE(r.recusa.has_value());
    // Which month blocks, why, and what to do first.
    EXPECT_EQ(*r.recusa,
              QStringLiteral("Não é possível renumerar 01 - JANEIRO: os novos números de controle de 01 - JANEIRO "
                             "alcançam os de 03 - MARÇO, que teria de ser renumerado junto, e o Diário de 03 - MARÇO "
                             "não está lançado no Razão (o Razão da entidade está lançado até 28/02/2019).\n"
                             "Primeiro lance o Diário no Razão até 03 - MARÇO (Módulo Rerivi); depois efetue "
                             "novamente o acerto de 01 - JANEIRO.\nNenhum número foi alterado."));
    EXPECT_EQ(r.mesRecusado, 3);
    EXPECT_TRUE(r.mesesPosteriores.empty());
    EXPECT_EQ(numeros(), antes);  // January and February too
}

TEST_F(Renumeracao, AFailureInALaterMonthTakesBackTheWholeRun) {
    const QString antes = numeros();
    // The update that gives May its new number 7 is refused by the database.
    injetarFalha(base,
                 QStringLiteral("E_FALHA_CASCATA"),
                 QStringLiteral("falha injetada em maio"),
                 QStringLiteral("CREATE TRIGGER T_FALHA_CASCATA FOR CONDIA_TCE BEFORE UPDATE AS BEGIN "
                                "IF (OLD.UG = 90 AND OLD.CHAVE = 'L06' AND NEW.SEQ_SAGRES = 7) THEN "
                                "EXCEPTION E_FALHA_CASCATA; END"));
    int feitos = 0;
    try {
        acerto.executar(kUg, 1, [&feitos](int f, int) { feitos = f; });
        ADD_FAILURE() << "the injected failure did not stop the run";
    } catch (const quarv::db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("falha injetada em maio"))) << e.message().toStdString();
    }
    EXPECT_EQ(feitos, 6);  // January's three, February's two and March's one, all taken back
    EXPECT_EQ(numeros(), antes);
}

// ---- the window ------------------------------------------------------------

TEST_F(Renumeracao, TheWindowSaysWhichLaterMonthsItRenumbered) {
    TFrmNumContabil j;
    escolher(j, "01", "0090");
    ASSERT_EQ(j.cbMes->currentText(), QStringLiteral("01 - JANEIRO"));
    ASSERT_EQ(j.cbEntidade->currentText(), QStringLiteral("0090-CONSÓRCIO INTERMUNICIPAL DE TESTE"));
    QTest::mouseClick(j.BTNOK, Qt::LeftButton);
    ASSERT_FALSE(ui.mensagens.empty());
    EXPECT_EQ(ui.mensagens.back().text,
              kSucesso + QStringLiteral("\nOs novos números alcançaram os meses seguintes, também renumerados: "
                                        "02 - FEVEREIRO, 03 - MARÇO, 05 - MAIO.\nGere novamente os arquivos desses "
                                        "meses que já tenham sido gerados."));
    EXPECT_EQ(j.result(), QDialog::Accepted);
    EXPECT_EQ(j.Progresso->value(), 7);
    EXPECT_EQ(j.Progresso->maximum(), 7);
    EXPECT_EQ(numeros(), QStringLiteral("L01=1 L02=3 L03=4 L04=5 L05=6 L06=7 L07=2"));

    // A month whose new numbers reach no later month: the message alone.
    TFrmNumContabil k;
    escolher(k, "05", "0090");
    QTest::mouseClick(k.BTNOK, Qt::LeftButton);
    EXPECT_EQ(ui.mensagens.back().text, kSucesso);
}

TEST_F(Renumeracao, TheWindowShowsTheLockOfALaterMonthAndChangesNothing) {
    base.executa(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2019-02-28' WHERE EMPRESA = ?"), {val(kUg)});
    const QString antes = numeros();
    TFrmNumContabil j;
    escolher(j, "01", "0090");
    QTest::mouseClick(j.BTNOK, Qt::LeftButton);
    ASSERT_FALSE(ui.mensagens.empty());
    // A warning that names the blocking month, why, and what to do first.
    EXPECT_EQ(ui.mensagens.back().kind, quarv::MessageKind::Warning);
    EXPECT_TRUE(ui.mensagens.back().text.startsWith(
        QStringLiteral("Não é possível renumerar 01 - JANEIRO: os novos números de controle de 01 - JANEIRO alcançam "
                       "os de 03 - MARÇO")))
        << ui.textos().toStdString();
    EXPECT_TRUE(ui.mensagens.back().text.contains(QStringLiteral("o Diário de 03 - MARÇO não está lançado no Razão")));
    EXPECT_TRUE(ui.mensagens.back().text.contains(QStringLiteral("Primeiro lance o Diário no Razão até 03 - MARÇO")));
    for (const auto& m : ui.mensagens)
        EXPECT_FALSE(m.text.startsWith(kSucesso));
    EXPECT_NE(j.result(), QDialog::Accepted);
    EXPECT_TRUE(j.BTNOK->isEnabled());
    EXPECT_TRUE(j.cbMes->isEnabled());
    EXPECT_EQ(numeros(), antes);

    // Done what it says (the diary posted through March): May, reached in
    // turn, is the next month that blocks.
    base.executa(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2019-03-31' WHERE EMPRESA = ?"), {val(kUg)});
    QTest::mouseClick(j.BTNOK, Qt::LeftButton);
    EXPECT_EQ(ui.mensagens.back().kind, quarv::MessageKind::Warning);
    EXPECT_TRUE(ui.mensagens.back().text.contains(QStringLiteral("alcançam os de 05 - MAIO")));
    EXPECT_TRUE(ui.mensagens.back().text.contains(QStringLiteral("Primeiro lance o Diário no Razão até 05 - MAIO")));
    EXPECT_EQ(numeros(), antes);
    // Posted through May: the same click renumbers.
    base.executa(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2019-05-31' WHERE EMPRESA = ?"), {val(kUg)});
    QTest::mouseClick(j.BTNOK, Qt::LeftButton);
    EXPECT_EQ(ui.mensagens.back().kind, quarv::MessageKind::Info);
    EXPECT_TRUE(ui.mensagens.back().text.startsWith(kSucesso)) << ui.textos().toStdString();
    EXPECT_EQ(numeros(), QStringLiteral("L01=1 L02=3 L03=4 L04=5 L05=6 L06=7 L07=2"));
}

// ---- the monthly run's pointer to the renumbering ----------------------------

struct CasoImpedido {
    const char* nome;
    const char* trava;        // TABEMPRESA.TRAVA (empty: none)
    const char* travaDiario;  // TABEMPRESA.TRAVADIARIO (empty: none)
    const char* impedimento;  // after "Entidade 90: o acerto de 03 - MARÇO não pode ser feito agora: "
};
void PrintTo(const CasoImpedido& c, std::ostream* os) { *os << c.nome; }

class MensalImpedido : public Renumeracao, public ::testing::WithParamInterface<CasoImpedido> {};

// March has an entry without number, and the locks of the entity refuse to
// renumber March: the monthly run of March does not send the user to a
// renumbering that refuses, it says why and what to do first.
TEST_P(MensalImpedido, TheMonthlyRunSaysWhatToDoBeforeTheRenumbering) {
    const CasoImpedido& c = GetParam();
    lancar(QDate(kAno, 3, 20), "L08", std::nullopt);
    base.executa(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = ?, TRAVADIARIO = ? WHERE EMPRESA = ?"),
                 {*c.trava ? val(QDate::fromString(QString::fromLatin1(c.trava), Qt::ISODate)) : nulo(),
                  *c.travaDiario ? val(QDate::fromString(QString::fromLatin1(c.travaDiario), Qt::ISODate)) : nulo(),
                  val(kUg)});
    // The renumbering itself refuses March.
    ASSERT_TRUE(acerto.verificarTravas(kUg, 3).has_value());

    base.obs.mensagens.clear();
    EXPECT_FALSE(base.gerador(QStringLiteral("90"))
                     .Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Mensal, {90}, 3, base.saida(), false)));
    ASSERT_FALSE(base.obs.mensagens.empty());
    EXPECT_EQ(int(base.obs.mensagens.back().tipo), int(TipoMensagem::Advertencia));
    EXPECT_EQ(base.obs.ultimaMensagem(),
              QStringLiteral("É necessário efetuar o acerto do sequencial contábil!!!\nEntidade 90: o acerto de 03 - "
                             "MARÇO não pode ser feito agora: ") +
                  QString::fromUtf8(c.impedimento) +
                  QStringLiteral("; depois efetue o acerto de 03 - MARÇO (\"Acerto Seq.Contábil\") e gere "
                                 "novamente os arquivos."));
    EXPECT_TRUE(base.obs.arquivos.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Renumeracao, MensalImpedido,
    ::testing::Values(
        CasoImpedido{"DiaryPostedOnlyThroughFebruary", "2019-02-28", "",
                     "o Diário de 03 - MARÇO não está lançado no Razão (o Razão da entidade está lançado até "
                     "28/02/2019). Primeiro lance o Diário no Razão até 03 - MARÇO (Módulo Rerivi)"},
        CasoImpedido{"DiaryNeverPosted", "", "",
                     "o Diário da entidade não está lançado no Razão. Primeiro lance o Diário no Razão até 03 - "
                     "MARÇO (Módulo Rerivi)"},
        CasoImpedido{"DiaryLockedThroughApril", "2019-12-31", "2019-04-30",
                     "o Diário da entidade está travado até 30/04/2019. Primeiro retire a trava do Diário até 03 - "
                     "MARÇO ou antes (Módulo Rerivi)"}),
    [](const ::testing::TestParamInfo<CasoImpedido>& i) { return std::string(i.param.nome); });

// January has an entry without number; renumbering January would carry
// February and March on, and March is not posted: the monthly run of January
// names March, as the renumbering itself would refuse.
TEST_F(Renumeracao, TheMonthlyRunNamesTheLaterMonthThatWouldStopTheRenumbering) {
    base.executa(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2019-02-28' WHERE EMPRESA = ?"), {val(kUg)});
    base.obs.mensagens.clear();
    EXPECT_FALSE(base.gerador(QStringLiteral("90"))
                     .Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Mensal, {90}, 1, base.saida(), false)));
    ASSERT_FALSE(base.obs.mensagens.empty());
    EXPECT_EQ(int(base.obs.mensagens.back().tipo), int(TipoMensagem::Advertencia));
    EXPECT_EQ(base.obs.ultimaMensagem(),
              QStringLiteral("É necessário efetuar o acerto do sequencial contábil!!!\nEntidade 90: o acerto de 01 - "
                             "JANEIRO não pode ser feito agora: os novos números de controle de 01 - JANEIRO "
                             "alcançam os de 03 - MARÇO, que teria de ser renumerado junto, e o Diário de 03 - MARÇO "
                             "não está lançado no Razão (o Razão da entidade está lançado até 28/02/2019). Primeiro "
                             "lance o Diário no Razão até 03 - MARÇO (Módulo Rerivi); depois efetue o acerto de 01 - "
                             "JANEIRO (\"Acerto Seq.Contábil\") e gere novamente os arquivos."));
    // The renumbering stops at that very month.
    EXPECT_EQ(acerto.executar(kUg, 1).mesRecusado, 3);

    // Posted through May (the last month with numbers): the run sends to the renumbering.
    base.executa(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2019-05-31' WHERE EMPRESA = ?"), {val(kUg)});
    base.obs.mensagens.clear();
    base.gerador(QStringLiteral("90")).Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Mensal, {90}, 1, base.saida(), false));
    EXPECT_EQ(base.obs.ultimaMensagem(), kSemSequencia);
}

TEST_F(Renumeracao, TheMonthlyRunStillSendsToTheRenumberingWhenItCanRun) {
    lancar(QDate(kAno, 3, 20), "L08", std::nullopt);
    base.obs.mensagens.clear();
    EXPECT_FALSE(base.gerador(QStringLiteral("90"))
                     .Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Mensal, {90}, 3, base.saida(), false)));
    EXPECT_EQ(base.obs.ultimaMensagem(), kSemSequencia);
}

// ---- the monthly run's check -----------------------------------------------

TEST_F(Renumeracao, TheMonthlyRunRefusesNumbersThatAnotherMonthAlsoCarries) {
    // January renumbered alone, as before the later months were carried on:
    // L02 takes February's 3.
    base.executa(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = IIF(CHAVE = 'L07', 2, 3) WHERE UG = ? AND "
                                "CHAVE IN ('L07', 'L02')"),
                 {val(kUg)});
    ASSERT_EQ(numeros(), QStringLiteral("L01=1 L02=3 L03=3 L04=4 L05=5 L06=6 L07=2"));
    const auto roda = [this](int mes) {
        base.obs.mensagens.clear();
        return base.gerador(QStringLiteral("90"))
            .Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Mensal, {90}, mes, base.saida()));
    };
    const QString cabeca =
        QStringLiteral("Há números de controle do sequencial contábil repetidos entre meses do exercício!!!\n");
    const QString pe = QStringLiteral(
        "\nClique no Botão \"Acerto Seq.Contábil\" e renumere o mês indicado; os meses "
        "seguintes são renumerados com ele!!!");
    EXPECT_FALSE(roda(2));
    EXPECT_EQ(base.obs.ultimaMensagem(),
              cabeca +
                  QStringLiteral("Entidade 90: números de controle de 02 - FEVEREIRO repetidos em 01 - JANEIRO; "
                                 "efetue o acerto de 01 - JANEIRO.") +
                  pe);
    EXPECT_TRUE(base.obs.arquivos.empty());
    EXPECT_FALSE(roda(1));
    EXPECT_EQ(base.obs.ultimaMensagem(),
              cabeca +
                  QStringLiteral("Entidade 90: números de controle de 01 - JANEIRO repetidos em 02 - FEVEREIRO; "
                                 "efetue o acerto de 01 - JANEIRO.") +
                  pe);
    EXPECT_TRUE(base.obs.arquivos.empty());

    // Renumbering January carries February on: the check passes.
    EXPECT_EQ(acerto.executar(kUg, 1).mesesPosteriores, (std::vector<int>{2, 3, 5}));
    roda(2);
    for (const auto& m : base.obs.mensagens) {
        EXPECT_FALSE(m.texto.startsWith(cabeca)) << m.texto.toStdString();
        EXPECT_NE(m.texto, kSemSequencia);
    }
}

// The check of the month's numbers, as numbers of other months fall in the
// month's runs of consecutive numbers or between them; beyond a few dozen
// runs it matches the numbers one by one. June holds 100-102 and 110 (two
// runs) or the even numbers 200-300 (51 runs).
TEST_F(Renumeracao, TheCheckFindsOnlyTheMonthsOwnNumbersInOtherMonths) {
    struct Caso {
        const char* nome;
        std::vector<int> junho;
        std::vector<std::pair<int, int>> outros;  // month, number
        std::vector<int> esperados;               // the months reported
    };
    std::vector<int> pares;
    for (int n = 200; n <= 300; n += 2)
        pares.push_back(n);
    const Caso casos[] = {
        {"nenhum", {100, 101, 102, 110}, {{7, 103}, {8, 109}}, {}},
        {"no_meio_de_uma_faixa", {100, 101, 102, 110}, {{7, 101}, {8, 105}}, {7}},
        {"o_numero_isolado", {100, 101, 102, 110}, {{9, 110}, {4, 99}}, {9}},
        {"muitas_faixas", pares, {{7, 201}, {8, 250}, {10, 300}}, {8, 10}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        base.executa(QStringLiteral("DELETE FROM CONDIA_TCE WHERE UG = ? AND DATAE >= '2019-04-01'"), {val(kUg)});
        int k = 0;
        for (int n : c.junho)
            lancar(QDate(kAno, 6, 1 + k++ % 28), "JUN", n);
        for (const auto& [mes, n] : c.outros)
            lancar(QDate(kAno, mes, 15), "OUT", n);
        std::vector<int> meses;
        for (const auto& r : quarv::gen::mesesComNumerosRepetidos(DM->Conexao, {kUg}, QDate(kAno, 6, 1),
                                                                    QDate(kAno, 6, 30), kAno)) {
            EXPECT_EQ(r.ug, kUg);
            meses.push_back(r.mes);
        }
        EXPECT_EQ(meses, c.esperados);
    }
}

// ---- the demo ----------------------------------------------------------------

TEST_F(Renumeracao, TheDemoErrorEntitysOctoberLeavesNoNumberTwiceInTheExercise) {
    // October waits for its numbers; November goes on from September. The
    // later months are posted through December so that they may be
    // renumbered with October.
    base.executa(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2019-12-31' WHERE EMPRESA = ?"), {val(kErros)});
    const auto mesesNumerados = [this](const char* filtro) {
        const auto ds = DM->Conexao.query(
            QStringLiteral("SELECT DISTINCT EXTRACT(MONTH FROM DATAE) FROM CONDIA_TCE WHERE UG = ? AND ") +
                QLatin1String(filtro) + QStringLiteral(" ORDER BY 1"),
            {val(kErros)});
        std::vector<int> r;
        for (int i = 0; i < ds.physicalRowCount(); ++i)
            r.push_back(quarv::db::valueToText(ds.physicalRow(i)[0]).toInt());
        return r;
    };
    ASSERT_EQ(mesesNumerados("EXTRACT(MONTH FROM DATAE) = 10 AND SEQ_SAGRES IS NULL"), std::vector<int>{10});
    // Every later month that holds numbers lies at or above where October begins: all are reached.
    const std::vector<int> posteriores = mesesNumerados("EXTRACT(MONTH FROM DATAE) > 10 AND SEQ_SAGRES IS NOT NULL");
    ASSERT_FALSE(posteriores.empty());
    QStringList nomes;
    for (int m : posteriores)
        nomes << AcertoSequencial::nomeMes(m);

    TFrmNumContabil j;
    escolher(j, "10", "0003");
    QTest::mouseClick(j.BTNOK, Qt::LeftButton);
    ASSERT_FALSE(ui.mensagens.empty());
    EXPECT_EQ(ui.mensagens.back().text,
              kSucesso + QStringLiteral("\nOs novos números alcançaram os meses seguintes, também renumerados: ") +
                  nomes.join(QStringLiteral(", ")) +
                  QStringLiteral(".\nGere novamente os arquivos desses meses que já tenham sido gerados."));

    // No line without number, no number in two months.
    EXPECT_EQ(base.umValor(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = 3 AND SEQ_SAGRES IS NULL")),
              QStringLiteral("0"));
    EXPECT_EQ(base.umValor(QStringLiteral("SELECT COUNT(*) FROM (SELECT SEQ_SAGRES FROM CONDIA_TCE WHERE UG = 3 "
                                          "GROUP BY SEQ_SAGRES HAVING MIN(EXTRACT(MONTH FROM DATAE)) <> "
                                          "MAX(EXTRACT(MONTH FROM DATAE)))")),
              QStringLiteral("0"));
    // Month by month: the entries (unit type, date, kind 0 as 1, event and
    // key with NULL as "NC") numbered one after the other, each month
    // beginning right after the highest number of the earlier months.
    const auto faixas = DM->Conexao.query(QStringLiteral(
        "SELECT EXTRACT(MONTH FROM DATAE), MIN(SEQ_SAGRES), MAX(SEQ_SAGRES), COUNT(DISTINCT SEQ_SAGRES) FROM "
        "CONDIA_TCE WHERE UG = 3 GROUP BY 1 ORDER BY 1"));
    const auto entradas = DM->Conexao.query(QStringLiteral(
        "SELECT MES, COUNT(*) FROM (SELECT DISTINCT EXTRACT(MONTH FROM DATAE) AS MES, DATAE, IIF(IE = 0, 1, IE) AS IE, "
        "COALESCE(EVENTO, 'NC') AS EVENTO, COALESCE(CHAVE, 'NC') AS CHAVE FROM CONDIA_TCE WHERE UG = 3) GROUP BY 1 "
        "ORDER BY 1"));
    ASSERT_GT(faixas.physicalRowCount(), 6);
    ASSERT_EQ(entradas.physicalRowCount(), faixas.physicalRowCount());
    long long anterior = 0;
    for (int i = 0; i < faixas.physicalRowCount(); ++i) {
        const auto n = [&](int c) {
            return quarv::db::valueToText(faixas.physicalRow(i)[std::size_t(c)]).toLongLong();
        };
        const long long lancamentos = quarv::db::valueToText(entradas.physicalRow(i)[1]).toLongLong();
        SCOPED_TRACE(testing::Message() << "month " << n(0));
        EXPECT_EQ(n(1), anterior + 1);
        EXPECT_EQ(n(3), lancamentos);
        EXPECT_EQ(n(2), n(1) + lancamentos - 1);
        anterior = std::max(anterior, n(2));
    }

    // The runs of October and November no longer stop at the sequence.
    for (const char* mes : {"10 - OUTUBRO", "11 - NOVEMBRO"}) {
        base.obs.mensagens.clear();
        base.gerador(QStringLiteral("3"))
            .Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Mensal, {3}, QString::fromUtf8(mes).left(2).toInt(), base.saida(), false));
        EXPECT_FALSE(base.obs.arquivos.empty()) << mes;
        for (const auto& m : base.obs.mensagens)
            EXPECT_FALSE(m.texto.contains(QStringLiteral("sequencial contábil")))
                << mes << ": " << m.texto.toStdString();
    }
}

}  // namespace
