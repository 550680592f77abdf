/*
 * Tests the date edit from its text rules up to the control bound to a dataset. The plain
 * functions come first, with a fixed "today": typed text is normalised, then missing or impossible
 * parts are completed. The calendar's steps, grid and position follow. The window tests then type
 * into real controls and move the focus away, because leaving the control is what completes the
 * date, reports an error or writes the field. These use the real current date, so their expected
 * years are computed.
 */
#include "app/ui/evdateedit.h"
#include "app/ui/evdateutils.h"
#include "app/ui/evdbdateedit.h"
#include "app/ui/frmdateedcal.h"
#include "platform/db/dataset.h"

#include <QApplication>
#include <QLineEdit>
#include "teclado.h"
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace evdate;

namespace {

// A fixed day for the functions that take today as an argument, so the expected years and days do
// not change with the clock.
const QDate kHoje(2026, 6, 15);

// What leaving the edit gives for a typed text (normalise, then complete).
QString completar(const QString& digitado, int overCentury = 0, bool assume = true)
{
    Opcoes o;
    o.overCentury = overCentury;
    const QString t = FormatStrDate(digitado, o, kHoje);
    // Tested before validity, because an empty date is a legitimate entry and must not count as
    // refused.
    if (IsEmptyDate(t))
        return QStringLiteral("vazia");
    // An invalid date is refused only when completion is off; otherwise the next step repairs it.
    if (!IsValidDate(DecodeStrDate(t)) && !assume)
        return QStringLiteral("recusada");
    // For "5/3" the normalised text is 05/03/0000, and the missing year is taken from kHoje:
    // 05/03/2026.
    return AssumeDefaultDate(t, kHoje).toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

TEST(DataEdit, NormalizacaoECompletacao)
{
    struct Caso {
        const char* digitado;
        int overCentury;
        bool assume;
        const char* esperado;
    };
    // The pivot decides the century of two-digit years: with 50, 75 becomes 1975 and 49 becomes
    // 2049. With 0, the year 19 stays in the current century.
    const Caso casos[] = {
        {"5/3", 0, true, "05/03/2026"},          // year of today
        {"31/02/2019", 0, true, "28/02/2019"},   // last day of the month
        {"29/02/2020", 0, true, "29/02/2020"},   // leap year stays
        {"10/15/2019", 0, true, "10/12/2019"},   // month above 12
        {"10/15/2019", 0, false, "recusada"},
        {"1/2/19", 0, true, "01/02/2019"},       // the year's century from today
        {"1/2/75", 50, true, "01/02/1975"},      // above the pivot: previous century
        {"1/2/49", 50, true, "01/02/2049"},
        {"00/00/0000", 0, true, "vazia"},
        {"__/__/____", 0, true, "vazia"},
        {"/6", 0, true, "15/06/2026"},           // no day: today's
        {"31/04/2019", 0, false, "recusada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        EXPECT_EQ(completar(QString::fromLatin1(c.digitado), c.overCentury, c.assume), QString::fromLatin1(c.esperado));
    }
    Opcoes o;
    EXPECT_EQ(FormatStrDate(QStringLiteral("1/2/19"), o, kHoje), QStringLiteral("01/02/2019"));
    // Normalising alone leaves a missing year as 0000. Filling it in is left to AssumeDefaultDate.
    EXPECT_EQ(FormatStrDate(QStringLiteral("5/3"), o, kHoje), QStringLiteral("05/03/0000"));
    EXPECT_EQ(FormatDate(QDate(), o), QStringLiteral("00/00/0000"));
}

TEST(DataEdit, CalendarioPassosEGrade)
{
    // The two flags choose the size of the step: the first a year, the second ten years, neither a
    // month. A day the target month lacks becomes its last day, so 31 January plus a month is 28
    // February.
    EXPECT_EQ(passoCalendario(QDate(2020, 1, 31), +1, true, false), QDate(2021, 1, 31));
    EXPECT_EQ(passoCalendario(QDate(2021, 1, 31), +1, false, false), QDate(2021, 2, 28));
    EXPECT_EQ(passoCalendario(QDate(2021, 12, 10), +1, false, false), QDate(2022, 1, 10));
    EXPECT_EQ(passoCalendario(QDate(2022, 1, 10), -1, false, false), QDate(2021, 12, 10));
    EXPECT_EQ(passoCalendario(QDate(2020, 2, 29), +1, false, true), QDate(2030, 2, 28));
    // 1 March 2019 is a Friday: the grid starts on Sunday 24 February.
    EXPECT_EQ(primeiroDiaGrade(QDate(2019, 3, 20)), QDate(2019, 2, 24));
    // 1 September 2019 is a Sunday: the grid starts on it.
    EXPECT_EQ(primeiroDiaGrade(QDate(2019, 9, 5)), QDate(2019, 9, 1));

    const QRect desktop(0, 0, 1024, 768);
    const QSize cal(179, 131);
    // The usual place is just under the control, 2 pixels to the left and overlapping it by 3:
    // (98, 118).
    EXPECT_EQ(posicaoCalendario(QRect(100, 100, 120, 21), cal, desktop), QPoint(98, 100 + 21 - 3));
    // Near the right edge: right-aligned with the control.
    EXPECT_EQ(posicaoCalendario(QRect(900, 100, 120, 21), cal, desktop).x(), 900 + 120 - 179 - 2);
    // Near the bottom: above the control.
    EXPECT_EQ(posicaoCalendario(QRect(100, 700, 120, 21), cal, desktop).y(), 700 - 131 - 2);

    TFrmDateEdCal janela;
    janela.setActiveDate(QDate(2020, 1, 31));
    // Shift makes the step a year; without a modifier it is a month.
    janela.passo(+1, Qt::ShiftModifier);
    EXPECT_EQ(janela.FActiveDate, QDate(2021, 1, 31));
    janela.passo(+1, Qt::NoModifier);
    EXPECT_EQ(janela.FActiveDate, QDate(2021, 2, 28));
    EXPECT_EQ(janela.tituloMes(), QStringLiteral("Fevereiro/2021"));
    // February 2021 begins on a Monday, so the grid opens with Sunday 31 January, which is what
    // cell (1, 0) has to give.
    EXPECT_EQ(janela.dataDaCelula(1, 0), QDate(2021, 1, 31));
}

// A window with the date edit and a plain edit beside it. The plain one exists to receive the
// focus, since a date is completed when its control loses it.
class DataEditJanela : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* v = new QVBoxLayout(&janela);
        v->addWidget(edit = new TEvDateEdit(&janela));
        v->addWidget(outro = new QLineEdit(&janela));
        janela.show();
        // Key focus goes to a widget of the active window, so the focus checks below need this.
        QApplication::setActiveWindow(&janela);
    }
    // Enters the control, types and leaves it for the other edit.
    void digitarESair(QLineEdit* controle, const QString& texto)
    {
        controle->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(controle->hasFocus());
        // Selecting everything makes the typed text replace the old date instead of being inserted
        // into it.
        controle->selectAll();
        digitar(controle, texto);
        outro->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    void digitarESair(const QString& texto) { digitarESair(edit, texto); }
    QWidget janela;
    TEvDateEdit* edit = nullptr;
    QLineEdit* outro = nullptr;
};

TEST_F(DataEditJanela, DigitadoComPontosECompletadoAoSair)
{
    // The control works with the real date, so the century is read from the clock: 20 and "19"
    // give 2019.
    const QString seculo = QString::number(QDate::currentDate().year()).left(2);
    digitarESair(QStringLiteral("1.2.19"));
    EXPECT_EQ(edit->DateValue(), QDate((seculo + QStringLiteral("19")).toInt(), 2, 1));
    EXPECT_EQ(edit->text(), edit->DateValue().toString(QStringLiteral("dd/MM/yyyy")));

    // Eight digits without separators are split as day, month and year, and 31 February then
    // becomes the 28th.
    digitarESair(QStringLiteral("31022019"));
    EXPECT_EQ(edit->DateText(), QStringLiteral("28/02/2019"));

    digitarESair(QStringLiteral("5/3"));
    EXPECT_EQ(edit->DateValue(), QDate(QDate::currentDate().year(), 3, 5));

    digitarESair(QStringLiteral("00000000"));
    EXPECT_TRUE(edit->DateEmpty());
    EXPECT_EQ(edit->DateText(), QStringLiteral("00/00/0000"));
    // An empty date shows a blank control, although DateText still gives the zeros.
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(DataEditJanela, DataInvalidaSemCompletarERecusada)
{
    edit->setAssumeDefault(false);
    int erros = 0;
    edit->OnDateError = [&erros] { ++erros; };
    edit->setDateValue(QDate(2019, 1, 1));
    // Read as day 10, month 15. With completion off the month is not brought down to 12, so
    // leaving the control raises the error.
    digitarESair(QStringLiteral("10152019"));
    EXPECT_EQ(erros, 1);
    // The rejected text stays, wholly selected, so that typing again replaces it.
    EXPECT_EQ(edit->selectedText(), edit->text());
    // Nothing was accepted: the date is not a valid one.
    EXPECT_TRUE(edit->DateEmpty());
}

TEST_F(DataEditJanela, TeclaCAbreCalendarioSoComBotaoHabilitado)
{
    int aberturas = 0;
    edit->OnBtnClick = [&aberturas] { ++aberturas; };
    edit->setShowButton(true);
    edit->setFocus(Qt::OtherFocusReason);
    edit->setEnabledBtn(false);
    teclar(edit, Qt::Key_C, QStringLiteral("c"));
    EXPECT_EQ(aberturas, 0);
    edit->setEnabledBtn(true);
    teclar(edit, Qt::Key_C, QStringLiteral("c"));
    // The letter is sent once by teclar and once by digitar. Both have to open the calendar, which
    // makes two, and the count was 0 while the button was disabled.
    digitar(edit, QStringLiteral("c"));
    EXPECT_EQ(aberturas, 2);
    // The letter acts as a command and must not end up in the date.
    EXPECT_FALSE(edit->text().contains(QLatin1Char('c'), Qt::CaseInsensitive));
}

namespace {

// A dataset in memory, with no connection, holding one posted row. It is thus in browse state when
// a control is bound to it.
struct TabelaDatas {
    quarv::db::DataSet ds;
    TabelaDatas()
    {
        ds.addField(QStringLiteral("DATA"), quarv::db::FieldType::Date);
        ds.createDataSet();
        ds.append();
        ds.fieldByName(u"DATA").setValue(QDate(2019, 5, 10));
        ds.post();
    }
};

}  // namespace

TEST_F(DataEditJanela, EditVinculadoEscreveNoCampo)
{
    TabelaDatas t;
    auto* db = new TEvDBDateEdit(&janela);
    janela.layout()->addWidget(db);
    db->setDataSet(&t.ds);
    db->setDataField(QStringLiteral("DATA"));
    EXPECT_TRUE(db->EnabledBtn());
    EXPECT_EQ(db->text(), QStringLiteral("10/05/2019"));
    // Read-only here does not block typing: with automatic editing on, the first key moves the
    // dataset to edit state, as checked below.
    EXPECT_TRUE(db->isReadOnly());  // browse state

    // Typing puts the dataset into edit state; leaving writes the field.
    db->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    db->selectAll();
    digitar(db, QStringLiteral("31/02/2019"));
    EXPECT_EQ(t.ds.state(), quarv::db::DataSet::State::Edit);
    outro->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // The completed date is what reaches the field, not the text typed: 31/02/2019 is stored as 28
    // February.
    EXPECT_EQ(t.ds.fieldByName(u"DATA").asDate(), QDate(2019, 2, 28));
    EXPECT_EQ(db->text(), QStringLiteral("28/02/2019"));

    // An empty date clears the field.
    digitarESair(db, QStringLiteral("00000000"));
    EXPECT_TRUE(t.ds.fieldByName(u"DATA").isNull());
    EXPECT_TRUE(db->DateEmpty());

    // Esc goes back to the field's value.
    t.ds.post();
    t.ds.edit();
    t.ds.fieldByName(u"DATA").setValue(QDate(2020, 3, 4));
    // The value was set directly on the field, so the control is told to read it again before the
    // typing starts.
    db->DataChange();
    db->setFocus(Qt::OtherFocusReason);
    db->selectAll();
    digitar(db, QStringLiteral("01"));
    teclar(db, Qt::Key_Escape);
    // The "01" typed over the date is dropped and the field's value, 4 March 2020, is back. The
    // dataset was already in edit state, so Esc is tested on the control's text alone.
    EXPECT_EQ(db->textoNormalizado(), QStringLiteral("04/03/2020"));
}

TEST_F(DataEditJanela, EditVinculadoSemEdicaoAutomaticaNaoEdita)
{
    TabelaDatas t;
    auto* db = new TEvDBDateEdit(&janela);
    janela.layout()->addWidget(db);
    // Set before the dataset is bound and before any key is sent, so that no key can start an
    // edit.
    db->setAutoEdit(false);
    db->setDataSet(&t.ds);
    db->setDataField(QStringLiteral("DATA"));
    db->setFocus(Qt::OtherFocusReason);
    digitar(db, QStringLiteral("01"));
    EXPECT_EQ(t.ds.state(), quarv::db::DataSet::State::Browse);
    // The typed "01" leaves no trace: the control still holds the row's date.
    EXPECT_EQ(db->DateValue(), QDate(2019, 5, 10));

    // The calendar does not open on a dataset in browse state.
    db->ShowCalendar();
    // The calendar is a window of its own, so it is looked for among the top-level widgets; one
    // that exists but is hidden does not count as open.
    bool aberto = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        aberto = aberto || (qobject_cast<TFrmDateEdCal*>(w) && w->isVisible());
    EXPECT_FALSE(aberto);

    // Unbound: the button stays disabled.
    TEvDBDateEdit solto(&janela);
    EXPECT_FALSE(solto.EnabledBtn());
}
