/*
 * Keeps a date in FDate and the edit's text in step with it. Gaining the focus puts the text under
 * the mask, typing reaches FDate through textoAlterado, and sair completes or refuses the text.
 * m_definindoMascara is raised around text changes made here, so that they aren't read back as
 * typing.
 */
#include "app/ui/evdateedit.h"

#include "app/ui/frmdateedcal.h"

#include <QApplication>

namespace {
TFrmDateEdCal* FrmDateEdCal = nullptr;
}

TEvDateEdit::TEvDateEdit(QWidget* parent) : TEvDateEditBase(parent)
{
    setObjectName(QStringLiteral("EvDateEdit"));
    connect(this, &QLineEdit::textChanged, this, &TEvDateEdit::textoAlterado);
    DateChange();
}

void TEvDateEdit::setAlignment(Qt::Alignment a)
{
    QLineEdit::setAlignment(a);
    if (hasFocus())
        selectAll();
}

void TEvDateEdit::setDateValue(const QDate& data)
{
    // An equal date needs no work, except an empty one over leftover unmasked text, which must
    // still be cleared.
    if (data == FDate && (data.isValid() || text().isEmpty() || mascarado()))
        return;
    FDate = data;
    DateChange();
    emit dataAlterada();
}

QString TEvDateEdit::DateText() const { return evdate::FormatDate(FDate, opcoes()); }

void TEvDateEdit::DateChange()
{
    m_definindoMascara = true;
    if (!FDate.isValid()) {
        setInputMask(QString());
        setText(QString());
        if (hasFocus())
            aplicarMascara(true);
    } else if (hasFocus()) {
        setInputMask(evdate::mascara(opcoes(), BaseChar()));
        setText(FDate.toString(formatoExibicao()));
        selectAll();
    } else {
        setInputMask(QString());
        setText(FDate.toString(formatoExibicao()));
    }
    m_definindoMascara = false;
}

void TEvDateEdit::textoAlterado()
{
    if (m_definindoMascara)
        return;
    // Partial years already count: in 2026, "05/03/2" reads as 05/03/2022, so the signal can come
    // several times while a year is typed.
    const QDate novo = evdate::GetDateInStr(textoNormalizado());
    if (novo != FDate) {
        FDate = novo;
        emit dataAlterada();
    }
}

void TEvDateEdit::aoEntrar()
{
    // The date is re-entered under the mask.
    m_definindoMascara = true;
    setInputMask(evdate::mascara(opcoes(), BaseChar()));
    setText(FDate.isValid() ? FDate.toString(formatoExibicao()) : QString());
    m_definindoMascara = false;
}

bool TEvDateEdit::sair()
{
    QDate data;
    const Saida s = avaliarSaida(data);
    if (s == Saida::Recusada) {
        // m_focado stays true, so the returning focus doesn't run aoEntrar, which would replace
        // the refused text with FDate.
        DateError();
        return false;
    }
    m_focado = false;
    // Typing has already updated FDate; the signal below is for completion, as when "31/02/2026"
    // becomes 28/02/2026.
    const QDate antes = FDate;
    FDate = data;
    m_definindoMascara = true;
    setInputMask(QString());
    setText(FDate.isValid() ? FDate.toString(formatoExibicao()) : QString());
    m_definindoMascara = false;
    if (antes != FDate)
        emit dataAlterada();
    return true;
}

void TEvDateEdit::ShowCalendar()
{
    if (!FrmDateEdCal) {
        FrmDateEdCal = new TFrmDateEdCal(nullptr);
        QObject::connect(qApp, &QObject::destroyed, [] { FrmDateEdCal = nullptr; });
    }
    // The calendar is shared, so the connection lasts for one modal run; left in place, another
    // edit's pick would change this one too.
    QMetaObject::Connection c = connect(FrmDateEdCal, &TFrmDateEdCal::escolhida, this, [this](const QDate& d) {
        setDateValue(d);
    });
    abrirCalendario(FrmDateEdCal, FDate, true);
    disconnect(c);
}
