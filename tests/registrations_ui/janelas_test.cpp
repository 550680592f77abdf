// The debt, movement and complement windows on the demo database, offscreen:
// the checks of "&Confirmar" in their order with the focus on their field,
// saving and deleting in one transaction, database refusals and failures
// injected into a save or a delete.

#include "app/ui/evdateedit.h"
#include "registrations/formatos.h"
#include "registrations/td.h"
#include "registrations/ui/frmdcl.h"
#include "registrations/ui/frmdic.h"
#include "registrations/ui/frmdicdetalhe.h"
#include "registrations/ui/pesquisa.h"
#include "tests/layouts/baseleiautes.h"
#include "tests/registrations_ui/capturas.h"
#include "tests/registrations_ui/falhas.h"
#include "tests/shell/gravadorui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

// Drives three registration windows through their own methods, key events or mouse clicks and
// compares what they show with what a separate SQL query finds in the tables. Tests share one
// fixture, which holds the database, a recorder of messages and questions, and helpers that fill a
// window with a record able to pass its checks. The usual path is Inserir, then preencher, then
// Confirmar. A refused Confirmar leaves the window in edit, so a test can correct one field and
// confirm again, and Cancelar abandons the row. Parameterised suites run one scenario over several
// fields, windows or look-ups.
constexpr int kSaae = 7;

class Janelas : public ::testing::Test {
protected:
    // Declared before ui, so it is constructed first and destroyed last.
    BaseLeiautes base;
    GravadorUi ui;

    // Runs a query that yields one number, a COUNT, MAX or MIN, and reads the first column of its
    // row. Tests take a count before acting and compare it afterwards, so they don't depend on how
    // many rows the demo data has.
    std::int64_t contar(const QString& sql, const quarv::db::Params& p = {})
    {
        return DM->Conexao.query(sql, p).field(0).asInteger();
    }
    // Gives an empty text when no message was recorded, so a comparison fails cleanly instead of
    // reading the back of an empty container.
    QString ultima() const { return ui.mensagens.empty() ? QString() : ui.mensagens.back().text; }
    // Fills a debt that passes the checks, so a test can spoil one field and know which check must
    // answer. Call it after Inserir. Amounts are typed in the Brazilian format, so 250.000,00 is
    // stored as 250000, and index 2 of the kind list is stored as '03'.
    static void preencher(TFrmDIC& j)
    {
        j.edtEmpresa->setText(QStringLiteral("7"));
        j.edtPoder->setText(QStringLiteral("02"));
        j.edtOrgao->setText(QStringLiteral("014"));
        j.edtUnidade->setText(QStringLiteral("01"));
        j.cbTipo->setCurrentIndex(2);
        j.edtCredor->setText(QStringLiteral("1"));
        j.edtLei->setText(QStringLiteral("1044"));
        j.edtDataLei->setDateValue(QDate(2018, 6, 12));
        j.edtValorInicial->setText(QStringLiteral("250.000,00"));
        j.edtSaldoAnterior->setText(QStringLiteral("180.500,10"));
        j.edtDescricao->setText(QStringLiteral("Financiamento de hidrômetros"));
    }
    // Turns the month's two digits into a list index: "07" becomes 7 and then index 6, which is
    // saved as '07'. The six amounts are set to zero and not left blank, because a blank one is
    // refused while zero is a valid value.
    static void preencher(TFrmDCL& j, const char* mes = "07")
    {
        j.edtEmpresa->setText(QStringLiteral("7"));
        j.edtPoder->setText(QStringLiteral("02"));
        j.edtOrgao->setText(QStringLiteral("014"));
        j.edtUnidade->setText(QStringLiteral("01"));
        j.cbMes->setCurrentIndex(QString::fromLatin1(mes).toInt() - 1);
        for (QLineEdit* e : {j.edtConcGarantia, j.edtRecPrivat, j.edtIncContrib, j.edtIncConcInst, j.edtRpnIncContr,
                             j.edtRpnIncInst})
            e->setText(QStringLiteral("0"));
    }
};

// ---- the checks of "&Confirmar" ----

struct CasoVerificacao {
    // Becomes the last part of the test's name, so it has to be unique in the suite and made of
    // letters, digits or underscores.
    const char* nome;
    // Applied after preencher, so it undoes part of a valid record.
    std::function<void(TFrmDIC&)> estragar;
    const char* mensagem;
    const char* foco;  // object name of the control that gets the focus
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in its reports
// instead of the raw bytes of the struct.
void PrintTo(const CasoVerificacao& c, std::ostream* os) { *os << c.nome; }

// Joins the fixture, with its database and recorder, to the parameter interface that TEST_P needs.
class VerificacoesDivida : public Janelas, public ::testing::WithParamInterface<CasoVerificacao> {};

// Starts from a valid new debt, spoils it as the case says and expects Confirmar to stop before
// anything is written. The message proves which check answered, the focus shows where the user is
// sent, and the unchanged row count with no open transaction shows that the refusal left no trace
// in the database.
TEST_P(VerificacoesDivida, EachFailureShowsItsMessageAndFocusesItsField)
{
    const CasoVerificacao& c = GetParam();
    TFrmDIC j;
    const std::int64_t antes = contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC"));
    j.Inserir();
    preencher(j);
    c.estragar(j);
    EXPECT_FALSE(j.Confirmar());
    EXPECT_EQ(ultima(), QString::fromUtf8(c.mensagem));
    // The next line dereferences the pointer, so a null one has to end the test here.
    ASSERT_NE(j.focusWidget(), nullptr);
    // focusWidget() of a window gives the child that last asked for the focus, even while the
    // window is neither shown nor active, so these checks need no show().
    EXPECT_EQ(j.focusWidget()->objectName(), QString::fromLatin1(c.foco));
    EXPECT_TRUE(j.emEdicao());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC")), antes);
    EXPECT_FALSE(TD::aberta());
}

// The three boxes of the executing unit are checked as one value: spoiling edtOrgao still sends
// the focus to edtPoder, the first of them. Texts made only of spaces count as empty, as the cases
// for the unit, the balance and the description show.
INSTANTIATE_TEST_SUITE_P(
    Janelas, VerificacoesDivida,
    ::testing::Values(
        CasoVerificacao{"EntityEmpty", [](TFrmDIC& j) { j.edtEmpresa->clear(); }, "Entidade não informada!!!", "edtEmpresa"},
        CasoVerificacao{"EntityUnknown", [](TFrmDIC& j) { j.edtEmpresa->setText("999"); }, "Entidade Inválida!!!",
                        "edtEmpresa"},
        CasoVerificacao{"UnitPartEmpty", [](TFrmDIC& j) { j.edtOrgao->setText("  "); },
                        "Unidade Executora não informada!!!", "edtPoder"},
        CasoVerificacao{"UnitNotInTheTable", [](TFrmDIC& j) { j.edtOrgao->setText("999"); },
                        "Unidade Executora Inválida!!!", "edtPoder"},
        CasoVerificacao{"LawEmpty", [](TFrmDIC& j) { j.edtLei->clear(); }, "Lei não informado!!!", "edtLei"},
        CasoVerificacao{"LawDateEmpty", [](TFrmDIC& j) { j.edtDataLei->setDateValue(QDate()); },
                        "Data da Lei não informado!!!", "edtDataLei"},
        CasoVerificacao{"CreditorEmpty", [](TFrmDIC& j) { j.edtCredor->clear(); }, "Código do Credor não informado!!!",
                        "edtCredor"},
        CasoVerificacao{"InitialValueCleared", [](TFrmDIC& j) { j.edtValorInicial->clear(); },
                        "Valor Inicial da Divida não informado!!!", "edtValorInicial"},
        CasoVerificacao{"PreviousBalanceEmpty", [](TFrmDIC& j) { j.edtSaldoAnterior->setText(" "); },
                        "Saldo da Dívida no Exercício Anterior não informado!!!", "edtSaldoAnterior"},
        CasoVerificacao{"DescriptionBlank", [](TFrmDIC& j) { j.edtDescricao->setText("   "); },
                        "Descrição da Dívida não informado!!!", "edtDescricao"},
        // The first failing check wins.
        CasoVerificacao{"EntityBeforeLaw",
                        [](TFrmDIC& j) {
                            // Both fields would be refused on their own. Only the entity's message
                            // may be the last one recorded, which fixes its check ahead of the
                            // law's.
                            j.edtEmpresa->clear();
                            j.edtLei->clear();
                        },
                        "Entidade não informada!!!", "edtEmpresa"}),
    [](const ::testing::TestParamInfo<CasoVerificacao>& i) { return std::string(i.param.nome); });

// Follows one insertion from the idle window to the stored row: which controls are enabled in each
// state, the values a new row starts with, and what list, panel and table hold after saving.
TEST_F(Janelas, ANewDebtGetsTheDatabaseNumberTopsTheListAndShowsItsBalances)
{
    TFrmDIC j;
    EXPECT_FALSE(j.edtCodigo->isEnabled());
    EXPECT_FALSE(j.BTNOK->isEnabled());
    EXPECT_TRUE(j.btnInserir->isEnabled());
    // Read before saving, because the new code is expected to be the highest existing one plus
    // one. After the save the same query would already return the new row.
    const std::int64_t maior = contar(QStringLiteral("SELECT MAX(CODDIC) FROM QUARV_DIC"));
    j.Inserir();
    EXPECT_EQ(j.focusWidget(), j.edtEmpresa);
    EXPECT_EQ(j.edtCodigo->text(), QStringLiteral("0"));
    EXPECT_EQ(j.edtValorInicial->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(j.lblSaldoAtual->text().isEmpty());  // panel emptied for a new row
    EXPECT_TRUE(j.BTNOK->isEnabled());
    // The list is locked during the insertion, so the current row can't be changed under the
    // unsaved values.
    EXPECT_FALSE(j.grdLista->isEnabled());
    preencher(j);
    // On failure the recorded messages are printed, since they say which check or database error
    // refused the row.
    ASSERT_TRUE(j.Confirmar()) << ui.textos().toStdString();
    EXPECT_EQ(ultima(), QStringLiteral("Registro gravado com Sucesso!!!"));
    EXPECT_FALSE(j.emEdicao());
    EXPECT_FALSE(TD::aberta());
    // Numbered by the database, shown first (descending codes), no movements yet.
    EXPECT_EQ(j.grdLista->model()->index(0, 0).data().toString(), QString::number(maior + 1));
    EXPECT_EQ(j.edtCodigo->text(), QString::number(maior + 1));
    EXPECT_EQ(j.lblSaldoAnt->text(), QStringLiteral("180.500,10"));
    EXPECT_EQ(j.lblAmortizacao->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j.lblEncampacao->text(), QStringLiteral("0,00"));
    // With no movements the current balance equals the previous one: 180.500,10 less 0,00 plus
    // 0,00.
    EXPECT_EQ(j.lblSaldoAtual->text(), QStringLiteral("180.500,10"));
    // Looks at the stored row and not at the screen, to prove the conversions: 250.000,00 to the
    // number 250000, list index 2 to '03', and the date to 2018-06-12.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC WHERE CODDIC = ? AND VLCONTRATO = 250000 AND "
                                    "TPLANCAMENTO = '03' AND DTLEI = '2018-06-12'"),
                     {quarv::db::val(maior + 1)}),
              1);
}

// Stores two movements in one window, then opens the debt window and checks that its panel adds
// them up by kind. One of them lowers the balance and the other raises it.
TEST_F(Janelas, MovementsLowerAndRaiseTheBalanceOfTheRegister)
{
    // The highest code of entity 7 is expected to have no amortization or update yet, because the
    // totals checked below are exactly the two amounts entered here.
    const std::int64_t semMov = contar(QStringLiteral("SELECT MAX(CODDIC) FROM QUARV_DIC WHERE EMPRESA = 7"));
    {
        // The inner block destroys the movement window before the debt window is built, so the
        // totals must come from the stored rows.
        TFrmDicDetalhe m;
        // Index 0 is the kind totalled as amortization and index 3 the one totalled as update. The
        // two rows share debt and month and differ in kind, which keeps them from clashing on the
        // key.
        for (const auto& [tipo, valor] : {std::pair{0, "1.000,00"}, std::pair{3, "250,00"}}) {
            m.Inserir();
            // Checked in both rounds, so it also covers an insertion started right after a
            // successful save in the same window.
            EXPECT_EQ(m.focusWidget(), m.edtDivida);
            m.edtDivida->setText(QString::number(semMov));
            m.cbMes->setCurrentIndex(2);
            m.cbTipo->setCurrentIndex(tipo);
            m.edtValor->setText(QString::fromUtf8(valor));
            ASSERT_TRUE(m.Confirmar()) << ui.textos().toStdString();
        }
    }
    TFrmDIC j;
    // Finds the row by the code in column 0, not by position. If no row matched, the selection
    // would stay where it was and the check of edtCodigo just below would fail.
    for (int i = 0; i < j.grdLista->model()->rowCount(); ++i)
        if (j.grdLista->model()->index(i, 0).data().toString() == QString::number(semMov))
            j.grdLista->selectRow(i);
    EXPECT_EQ(j.edtCodigo->text(), QString::number(semMov));
    EXPECT_EQ(j.lblSaldoAnt->text(), QStringLiteral("78.000,00"));
    EXPECT_EQ(j.lblAmortizacao->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(j.lblAtualizacao->text(), QStringLiteral("250,00"));
    // 78.000,00 less the amortization of 1.000,00 plus the update of 250,00 gives 77.250,00.
    EXPECT_EQ(j.lblSaldoAtual->text(), QStringLiteral("77.250,00"));
    j.show();
    capturar(j, "frmdic.png");
}

// Repeats the debt, month and kind of a stored movement so that the primary key refuses the
// insert. The window's own checks all pass here, which makes this the path of an error raised by
// the database during the save.
TEST_F(Janelas, ASecondMovementOfTheSameKindIsRefusedByTheKeyAndTheFormKeepsIt)
{
    // Takes the debt from an existing row, so the clash is certain. Month '02' corresponds to
    // index 1 of the month list and kind '01' to index 0 of the kind list, the indexes chosen
    // below.
    const std::int64_t coddic = contar(QStringLiteral("SELECT MIN(CODDIC) FROM QUARV_DIC_DETALHE WHERE MESREF = '02' "
                                                      "AND TPDETALHE = '01'"));
    const std::int64_t antes = contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC_DETALHE"));
    TFrmDicDetalhe m;
    m.Inserir();
    m.edtDivida->setText(QString::number(coddic));
    m.cbMes->setCurrentIndex(1);
    m.cbTipo->setCurrentIndex(0);
    m.edtValor->setText(QStringLiteral("10,00"));
    EXPECT_FALSE(m.Confirmar());
    // The key's refusal, translated; nothing stored; the typed row still in the form.
    ASSERT_FALSE(ui.mensagens.empty());
    // Only the start is compared, which lets further text follow the translated sentence.
    EXPECT_TRUE(ultima().startsWith(QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...")))
        << ultima().toStdString();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC_DETALHE")), antes);
    EXPECT_FALSE(TD::aberta());
    EXPECT_TRUE(m.emEdicao());
    // The typed amount survives the refusal, so the user can change the kind without entering the
    // row again.
    EXPECT_EQ(m.edtValor->text(), QStringLiteral("10,00"));
    // Another kind goes through from the same form, once.
    m.cbTipo->setCurrentIndex(2);
    // The same unsaved row is confirmed a second time, with a kind that is free for this debt and
    // month.
    ASSERT_TRUE(m.Confirmar()) << ui.textos().toStdString();
    // Exactly one row more: the refused attempt was not written along with the accepted one.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC_DETALHE")), antes + 1);
}

// Walks through the checks in one insertion. They run in the order debt, month, kind, value, and
// after each refusal the test supplies the missing field so that the next check is reached.
TEST_F(Janelas, MovementChecksAndCancellingAnInsertion)
{
    TFrmDicDetalhe m;
    const std::int64_t antes = contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC_DETALHE"));
    m.Inserir();
    EXPECT_FALSE(m.Confirmar());
    EXPECT_EQ(ultima(), QStringLiteral("Dívida não informada!!!"));
    // Enough to satisfy the check for a missing debt. An unknown code is tried at the end, where
    // the field itself reports it.
    m.edtDivida->setText(QStringLiteral("1"));
    EXPECT_FALSE(m.Confirmar());
    EXPECT_EQ(ultima(), QStringLiteral("Mês não informado!!!"));
    EXPECT_EQ(m.focusWidget(), m.cbMes);
    // Index 11 is the last month, December.
    m.cbMes->setCurrentIndex(11);
    EXPECT_FALSE(m.Confirmar());
    EXPECT_EQ(ultima(), QStringLiteral("Tipo de Lançamento não informado!!!"));
    EXPECT_EQ(m.focusWidget(), m.cbTipo);
    m.cbTipo->setCurrentIndex(1);
    m.edtValor->clear();
    EXPECT_FALSE(m.Confirmar());
    EXPECT_EQ(ultima(), QStringLiteral("Valor do Lançamento não informado!!!"));
    // Counted while the insertion is still open. The equal count after Cancelar therefore holds
    // only if the unsaved row is not counted as a row of the list.
    const int linhas = m.grdLista->model()->rowCount();
    m.Cancelar();
    EXPECT_FALSE(m.emEdicao());
    EXPECT_EQ(m.grdLista->model()->rowCount(), linhas);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC_DETALHE")), antes);
    // Leaving "Dívida" with an unknown debt.
    m.Inserir();
    m.edtDivida->setText(QStringLiteral("99999"));
    // setText() doesn't emit editingFinished, which Qt sends when the user presses Enter or leaves
    // the field, so the test emits it to run the look-up of the debt.
    emit m.edtDivida->editingFinished();
    EXPECT_EQ(ultima(), QStringLiteral("Dívida Inválida!!!"));
    // The focus returns to the field, so the wrong code can be corrected at once.
    EXPECT_EQ(m.focusWidget(), m.edtDivida);
    m.Cancelar();
    m.show();
    capturar(m, "frmdicdetalhe.png");
}

// ---- complements ----

TEST_F(Janelas, ComplementValuesAreCheckedInOrderAndZeroCounts)
{
    TFrmDCL j;
    const QStringList mensagens{
        "\"Saldo atual das concessões de garantia\" não informado!!!",
        "\"Receita de Privatização\" não informado!!!",
        "\"Valor Liquidado de incentivo a Contribuinte\" não informado!!!",
        "\"Valor Liquidado de Incentivo concedido por Instituição\" não informado!!!",
        "\"Valor Inscrito em Restos a Pagar Não Processados de Incentivo ao Contribuinte\" não informado!!!",
        "\"Valor Inscrito em Restos a Pagar Não Processados de Incentivo concedido por Instituição Financeira\" não "
        "informado!!!"};
    // Has the same order as the messages above: position i of one list belongs to position i of
    // the other.
    QLineEdit* campos[] = {j.edtConcGarantia, j.edtRecPrivat, j.edtIncContrib,
                           j.edtIncConcInst,  j.edtRpnIncContr, j.edtRpnIncInst};
    j.Inserir();
    // Nothing has been typed yet, so several checks would fail and the entity's has to answer
    // first.
    EXPECT_FALSE(j.Confirmar());
    EXPECT_EQ(ultima(), QStringLiteral("Entidade não informada!!!"));
    preencher(j);
    // Index -1 clears the choice in a combo box, which counts as a month not given.
    j.cbMes->setCurrentIndex(-1);
    EXPECT_FALSE(j.Confirmar());
    EXPECT_EQ(ultima(), QStringLiteral("Mês de Referencia não informado!!!"));
    EXPECT_EQ(j.focusWidget(), j.cbMes);
    for (int i = 0; i < 6; ++i) {
        // Refills the whole record in every round, which restores the amount cleared in the round
        // before. Only field i is empty when Confirmar runs.
        preencher(j);
        campos[i]->clear();
        EXPECT_FALSE(j.Confirmar());
        EXPECT_EQ(ultima(), mensagens[i]);
        EXPECT_EQ(j.focusWidget(), campos[i]);
    }
    preencher(j);
    ASSERT_TRUE(j.Confirmar()) << ui.textos().toStdString();
    // Looks at the first and the last of the six amounts. A count of exactly one also requires
    // that entity 7 had no such row for July beforehand.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DCL WHERE EMPRESA = 7 AND MESREF = '07' AND "
                                    "VLCONCGARANTIA = 0 AND VLINSCRPNINCINST = 0")),
              1);
    j.show();
    capturar(j, "frmdcl.png");
}

// Makes the database raise an error in the middle of a save, then removes the cause and saves
// again from the same window. It proves that a failed save undoes its work, closes its transaction
// and leaves the form ready for another attempt.
TEST_F(Janelas, AnExceptionInASaveRollsBackLeavesNoTransactionAndKeepsTheTypedValues)
{
    // The trigger fires after the insert, so the exception arrives when the row has already been
    // put into the table within the transaction, and the rollback has something to undo.
    injetarFalha(base, QStringLiteral("E_FALHA_REGISTRO"), QStringLiteral("falha injetada na gravacao"),
                 QStringLiteral("CREATE TRIGGER T_FALHA_DCL FOR QUARV_DCL AFTER INSERT AS BEGIN "
                                "EXCEPTION E_FALHA_REGISTRO; END"));
    const std::int64_t antes = contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DCL"));
    TFrmDCL j;
    j.Inserir();
    // Sets August, index 7 of the month list, a different month from the one preencher uses by
    // default.
    preencher(j, "08");
    // An amount other than the zeros of preencher, so that the kept text and the stored row can be
    // recognised below.
    j.edtRecPrivat->setText(QStringLiteral("1.234,56"));
    EXPECT_FALSE(j.Confirmar());
    // Searches all recorded texts, because the wording of the exception may come with other text
    // around it.
    EXPECT_TRUE(ui.textos().contains(QStringLiteral("falha injetada na gravacao"), Qt::CaseInsensitive))
        << ui.textos().toStdString();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DCL")), antes);
    EXPECT_FALSE(TD::aberta());
    EXPECT_TRUE(j.emEdicao());
    EXPECT_EQ(j.edtRecPrivat->text(), QStringLiteral("1.234,56"));
    // The dataset holds no pending change after the failure, although the window is still in edit
    // with the typed values. A leftover change could be sent again with the next save.
    EXPECT_EQ(j.dataSet().changeCount(), 0);

    // A later save writes the row once: nothing of the failed one comes with it.
    ddlDoDono(base, {QStringLiteral("DROP TRIGGER T_FALHA_DCL")});
    // Confirms without retyping anything, so the saved row is made from the values kept after the
    // failure.
    ASSERT_TRUE(j.Confirmar()) << ui.textos().toStdString();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DCL")), antes + 1);
    // 1.234,56 as typed is stored as 1234.56, under the month '08'.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DCL WHERE EMPRESA = 7 AND MESREF = '08' AND "
                                    "VLRECPRIVAT = 1234.56")),
              1);
    EXPECT_FALSE(TD::aberta());
}

// Runs one deletion three times from the same window: declined by the user, refused by the
// database, and finally carried out. Table and list are compared after each step.
TEST_F(Janelas, AnExceptionInADeleteKeepsTheRowAndADeleteThenRemovesIt)
{
    // A BEFORE DELETE trigger stops the statement before the row leaves the table.
    injetarFalha(base, QStringLiteral("E_FALHA_EXCLUSAO"), QStringLiteral("falha injetada na exclusao"),
                 QStringLiteral("CREATE TRIGGER T_FALHA_DIC FOR QUARV_DIC_DETALHE BEFORE DELETE AS BEGIN "
                                "EXCEPTION E_FALHA_EXCLUSAO; END"));
    const std::int64_t antes = contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC_DETALHE"));
    TFrmDicDetalhe m;
    const int linhas = m.grdLista->model()->rowCount();
    // The recorder answers questions with this value. False stands for a user who declines, so
    // Excluir must ask and then change nothing.
    ui.resposta = false;
    m.Excluir();
    // Also guards the next line, which reads the first question.
    EXPECT_EQ(ui.perguntas.size(), 1);
    EXPECT_TRUE(ui.perguntas.front().endsWith(QStringLiteral("Deseja realmente excluir o registro?")));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC_DETALHE")), antes);
    ui.resposta = true;
    m.Excluir();
    EXPECT_TRUE(ui.textos().contains(QStringLiteral("falha injetada na exclusao"), Qt::CaseInsensitive))
        << ui.textos().toStdString();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC_DETALHE")), antes);
    // The row is still in the list as well as in the table, so the screen doesn't claim a deletion
    // that was rolled back.
    EXPECT_EQ(m.grdLista->model()->rowCount(), linhas);
    EXPECT_FALSE(TD::aberta());

    // With the trigger gone the same request can succeed. resposta is still true, so the question
    // is accepted again.
    ddlDoDono(base, {QStringLiteral("DROP TRIGGER T_FALHA_DIC")});
    m.Excluir();
    EXPECT_EQ(ultima(), QStringLiteral("Registro Excluído com Sucesso!!!"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC_DETALHE")), antes - 1);
    // One row fewer in the list matches one row fewer in the table.
    EXPECT_EQ(m.grdLista->model()->rowCount(), linhas - 1);
    EXPECT_FALSE(TD::aberta());
}

// Without a current row both commands have to stop with a message. Excluir must do so before it
// asks for confirmation.
TEST_F(Janelas, AnEmptyListRefusesAlterAndDeleteWithoutAsking)
{
    // Emptied before the window is built, so the window opens on an empty list.
    base.executa(QStringLiteral("DELETE FROM QUARV_DCL"));
    TFrmDCL j;
    j.Excluir();
    EXPECT_EQ(ultima(), QStringLiteral("Não há registros para Excluir!!!"));
    EXPECT_TRUE(ui.perguntas.isEmpty());
    j.Alterar();
    EXPECT_EQ(ultima(), QStringLiteral("Não há registros para Alterar!!!"));
    EXPECT_FALSE(j.emEdicao());
}

// Sends keys to the fields and follows the focus. The second field is not named: whatever Enter
// reaches first is the one that Down must reach later, so the test survives a change in the tab
// order after the entity.
TEST_F(Janelas, EnterAndDownMoveToTheNextFieldUpToThePrevious)
{
    TFrmDIC j;
    j.show();
    j.activateWindow();
    // Lets the pending show and activation events be handled before the focus is examined.
    QApplication::processEvents();
    j.Inserir();
    ASSERT_EQ(j.focusWidget(), j.edtEmpresa);
    // The event can live on the stack, because sendEvent() delivers it at once and doesn't take
    // ownership.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(j.edtEmpresa, &enter);
    EXPECT_NE(j.focusWidget(), j.edtEmpresa);
    // Remembered as the neighbour: Up from here has to return to the entity, and Down from the
    // entity has to come back here.
    QWidget* segundo = j.focusWidget();
    QKeyEvent cima(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(segundo, &cima);
    EXPECT_EQ(j.focusWidget(), j.edtEmpresa);
    QKeyEvent baixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(j.edtEmpresa, &baixo);
    EXPECT_EQ(j.focusWidget(), segundo);
    j.Cancelar();
}

}  // namespace

namespace {

// Replaces the look-up window with a function that returns a fixed row, so the test sees both
// sides: the request the form makes and what it does with the answer.
TEST_F(Janelas, ALookUpChoiceGoesIntoTheRowPuttingItInEdit)
{
    PedidoPesquisa pedido;
    // The lambda copies the request for later checks and answers with a row keyed by column
    // titles, accents included, since the form picks the values by those keys.
    registrarPesquisador([&pedido](QWidget*, const PedidoPesquisa& p) -> EscolhaPesquisa {
        pedido = p;
        return QHash<QString, QString>{{QStringLiteral("PODER"), QStringLiteral("02")},
                                       {QStringLiteral("ORGÃO"), QStringLiteral("014")},
                                       {QStringLiteral("UNIDADE"), QStringLiteral("01")},
                                       {QStringLiteral("DESCRIÇÃO"), QStringLiteral("SAAE")}};
    });
    TFrmDIC j;
    ASSERT_FALSE(j.emEdicao());
    j.PesquisarUnidade();
    // An empty function takes the lambda's place. The lambda refers to the local variable pedido,
    // so it must not be called once this test has ended.
    registrarPesquisador({});
    EXPECT_EQ(pedido.titulo, QStringLiteral("   PESQUISA UNIDADE EXECUTORA "));
    EXPECT_TRUE(pedido.sql.contains(QStringLiteral("PODER <> '99'")));
    // The window was only browsing before the call, so the choice itself has put the row in edit.
    EXPECT_TRUE(j.emEdicao());
    // The three parts joined: 02, 014 and 01 give 0201401.
    EXPECT_EQ(j.edtPoder->text() + j.edtOrgao->text() + j.edtUnidade->text(), QStringLiteral("0201401"));
    EXPECT_EQ(j.focusWidget(), j.edtPoder);
    j.Cancelar();
    EXPECT_FALSE(TD::aberta());
}

// ---- drop-down lists in the edit state ----

// Opens a drop-down with the mouse and clicks its item `item`.
void escolherComMouse(QComboBox* c, int item)
{
    QTest::mouseClick(c, Qt::LeftButton);
    QAbstractItemView* v = c->view();
    ASSERT_TRUE(v->isVisible()) << "the list did not open";
    EXPECT_TRUE(v->isEnabled()) << "the list opened disabled";
    // A release right after the press that opened the list is not a choice:
    // the list ignores releases until a timer it started at that press has
    // gone off, which takes the event loop, not just the time. A timer of our
    // own due later is delivered after it: wait for that one.
    bool passou = false;
    // With an interval of 400 ms, for instance, this timer is due at 450 ms, after the one started
    // when the list opened.
    QTimer::singleShot(QApplication::doubleClickInterval() + 50, Qt::PreciseTimer, [&passou] { passou = true; });
    ASSERT_TRUE(QTest::qWaitFor([&passou] { return passou; }, 60000)) << "the event loop did not run";
    // visualRect() is given in the coordinates of the viewport, so the click goes to the viewport
    // and not to the view.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(item, 0)).center());
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(c->currentIndex(), item);
}

// Pairs a way to build a window with a way to reach one of its lists. The test itself knows only
// the base class, so both functions of a case must refer to the same window class.
struct CasoLista {
    const char* nome;
    std::function<std::unique_ptr<TFrmCadastroBase>()> criar;
    std::function<QComboBox*(TFrmCadastroBase&)> lista;
};
void PrintTo(const CasoLista& c, std::ostream* os) { *os << c.nome; }

class ListasEmEdicao : public Janelas, public ::testing::WithParamInterface<CasoLista> {};

// Uses real mouse clicks on the buttons and the list, because the point is whether the list still
// reacts to the mouse after an edit has ended and a new one has begun.
TEST_P(ListasEmEdicao, TheListOpensAndChoosesWithTheMouseAgainAfterItsFirstUse)
{
    std::unique_ptr<TFrmCadastroBase> j = GetParam().criar();
    QComboBox* lista = GetParam().lista(*j);
    j->show();
    // The first round chooses items 1 and 2, the second 2 and 3, so the list needs at least four
    // items and each choice differs from the one just before it in the round.
    for (int vez : {1, 2}) {
        // Adds the round's number to failure messages, including those from the helper.
        SCOPED_TRACE(vez);
        QTest::mouseClick(j->btnInserir, Qt::LeftButton);
        ASSERT_TRUE(j->emEdicao());
        ASSERT_TRUE(lista->isEnabled());
        escolherComMouse(lista, vez);
        escolherComMouse(lista, vez + 1);
        // Leaves the edit state, so the next round has to enable the list anew.
        QTest::mouseClick(j->BTNCANCEL, Qt::LeftButton);
        ASSERT_FALSE(j->emEdicao());
    }
    EXPECT_FALSE(TD::aberta());
}

// The static_cast in each case is valid only because its first function builds exactly that class.
INSTANTIATE_TEST_SUITE_P(
    Registros, ListasEmEdicao,
    ::testing::Values(
        CasoLista{"debt_kind", [] { return std::unique_ptr<TFrmCadastroBase>(new TFrmDIC); },
                  [](TFrmCadastroBase& j) { return static_cast<TFrmDIC&>(j).cbTipo; }},
        CasoLista{"movement_kind", [] { return std::unique_ptr<TFrmCadastroBase>(new TFrmDicDetalhe); },
                  [](TFrmCadastroBase& j) { return static_cast<TFrmDicDetalhe&>(j).cbTipo; }},
        CasoLista{"complement_month", [] { return std::unique_ptr<TFrmCadastroBase>(new TFrmDCL); },
                  [](TFrmCadastroBase& j) { return static_cast<TFrmDCL&>(j).cbMes; }}),
    [](const ::testing::TestParamInfo<CasoLista>& i) { return std::string(i.param.nome); });

// ---- look-ups: typed into, narrowed by Enter, taken by Enter ----

struct CasoConsulta {
    const char* nome;
    std::function<std::unique_ptr<TFrmCadastroBase>()> criar;
    const char* botao;  // object name of the look-up button
    // Has to follow the look-up's own order, because the expected row is the first match in that
    // order.
    const char* sql;    // the key and the description, in the look-up's order
    // Reads the chosen key back from the fields, in the same form as the first column of the
    // query: for the unit, three fields joined without separators.
    std::function<QString(TFrmCadastroBase&)> escolhido;
};
void PrintTo(const CasoConsulta& c, std::ostream* os) { *os << c.nome; }

class Consultas : public Janelas, public ::testing::WithParamInterface<CasoConsulta> {};

// Works out the expected row from the database, then opens the look-up with its button, types part
// of a name and accepts the row found. Searching by hand here gives a result that doesn't depend
// on the window's own search.
TEST_P(Consultas, ThePartOfANameTypedAtOnceNarrowsTheListAndEnterTakesTheRowFound)
{
    const CasoConsulta& c = GetParam();
    // What the look-up offers, and the row the window's search finds: the first
    // one whose description contains the typed text, in any case. The text
    // is the last word of the last description, so it is not the first row.
    std::vector<std::pair<QString, QString>> linhas;
    quarv::db::DataSet ds = DM->Conexao.query(QString::fromUtf8(c.sql));
    // Keys are trimmed because they are compared with the text of a field, where padding from a
    // fixed-width column would make them differ.
    for (ds.first(); !ds.eof(); ds.next())
        linhas.emplace_back(ds.field(0).asString().trimmed(), ds.field(1).asString());
    ASSERT_GE(linhas.size(), 2u);
    // A last description of "Financiamento de hidrômetros", for example, gives "hidrômetros".
    // Lower case makes the search prove that it ignores case.
    const QString digitado = linhas.back().second.trimmed().split(u' ').last().toLower();
    QString esperado;
    for (const auto& [chave, descricao] : linhas)
        if (descricao.contains(digitado, Qt::CaseInsensitive)) {
            // The word may also occur in an earlier description, so the first match is taken, not
            // simply the last row.
            esperado = chave;
            break;
        }
    // If the first row were expected, the test would pass even when the typed text narrowed
    // nothing.
    ASSERT_NE(esperado, linhas.front().first) << digitado.toStdString();

    std::unique_ptr<TFrmCadastroBase> j = c.criar();
    j->show();
    QString foco;
    // Queued before the click, because the click opens a modal window and doesn't return until it
    // closes. The timer then runs inside that window's event loop and does the typing.
    QTimer::singleShot(0, [&] {
        // If no window opened, the lambda returns and foco stays empty, which makes the check
        // after the click fail.
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        QWidget* campo = w->focusWidget();
        foco = campo ? campo->objectName() : QString();
        if (!campo)
            return;
        // Letter by letter, accents too.
        for (const QChar letra : digitado)
            QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(letra), Qt::NoModifier);
        // The first Enter narrows the list and the second takes the row. The focus may move
        // between them, so it is asked for again each time.
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        // Closes a window that did not accept the row. Otherwise the click below would wait
        // forever instead of letting the test fail.
        if (w->isVisible())
            QTest::keyClick(w, Qt::Key_Escape);
    });
    QTest::mouseClick(j->findChild<QToolButton*>(QString::fromLatin1(c.botao)), Qt::LeftButton);
    EXPECT_EQ(foco, QStringLiteral("edtDescricao"));
    EXPECT_EQ(c.escolhido(*j), esperado) << digitado.toStdString();
    j->Cancelar();
}

// The unit's query leaves out PODER '99', as the look-up does. The debt's goes by descending code,
// so its last row is the oldest code and not the last name.
INSTANTIATE_TEST_SUITE_P(
    Registros, Consultas,
    ::testing::Values(
        CasoConsulta{"entity", [] { return std::unique_ptr<TFrmCadastroBase>(new TFrmDIC); }, "btnPesqEntidade",
                     "SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY NOME",
                     [](TFrmCadastroBase& j) { return static_cast<TFrmDIC&>(j).edtEmpresa->text(); }},
        CasoConsulta{"executing_unit", [] { return std::unique_ptr<TFrmCadastroBase>(new TFrmDIC); }, "btnPesqUnidade",
                     "SELECT PODER || ORGAO || UNIDADE, NOME FROM TABUNIDADE WHERE PODER <> '99' ORDER BY NOME",
                     [](TFrmCadastroBase& j) {
                         auto& d = static_cast<TFrmDIC&>(j);
                         return d.edtPoder->text() + d.edtOrgao->text() + d.edtUnidade->text();
                     }},
        CasoConsulta{"debt", [] { return std::unique_ptr<TFrmCadastroBase>(new TFrmDicDetalhe); }, "btnPesqDivida",
                     "SELECT CODDIC, DESCRICAO FROM QUARV_DIC ORDER BY CODDIC DESC",
                     [](TFrmCadastroBase& j) { return static_cast<TFrmDicDetalhe&>(j).edtDivida->text(); }}),
    [](const ::testing::TestParamInfo<CasoConsulta>& i) { return std::string(i.param.nome); });

}  // namespace
