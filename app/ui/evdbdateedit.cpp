/*
 * Shows a dataset field as a date and writes edits back when the control is left. DataChange loads
 * the field, teclaDeEdicao puts the dataset into edit state before the first changing key is
 * handled, and sair completes the text and calls UpdateData. m_modificado records whether there is
 * anything to write; loading and writing clear it. Both the dataset and the field name must be set
 * before the control shows a value.
 */
#include "app/ui/evdbdateedit.h"

#include "app/ui/frmdateedcal.h"
#include "platform/db/dataset.h"

#include <QKeyEvent>
#include <QKeySequence>

using quarv::db::DataSet;

namespace {
TFrmDateEdCal* FrmDBDateEdCal = nullptr;
}

TEvDBDateEdit::TEvDBDateEdit(QWidget* parent) : TEvDateEditBase(parent)
{
    setObjectName(QStringLiteral("EvDBDateEdit"));
    // The base call leaves m_readOnly alone: that flag holds the caller's wish, while the widget's
    // state also follows the dataset.
    QLineEdit::setReadOnly(true);
    setEnabledBtn(false);
    // textEdited is raised by the user's changes and not by setText, so loading a value doesn't
    // count as an edit.
    connect(this, &QLineEdit::textEdited, this, [this] { m_modificado = true; });
}

void TEvDBDateEdit::setDataSet(DataSet* ds)
{
    m_ds = ds;
    DataChange();
}

void TEvDBDateEdit::setDataField(const QString& campo)
{
    m_campo = campo;
    DataChange();
}

void TEvDBDateEdit::setReadOnly(bool v)
{
    m_readOnly = v;
    EditingChange();
}

bool TEvDBDateEdit::temCampo() const { return m_ds && m_ds->isActive() && m_ds->hasField(m_campo); }

bool TEvDBDateEdit::emEdicao() const { return temCampo() && m_ds->state() != DataSet::State::Browse; }

bool TEvDBDateEdit::podeEditar() const
{
    // Automatic editing needs a record to edit; a dataset already in another state than Browse
    // needs none.
    return temCampo() && !m_readOnly && (emEdicao() || (m_autoEdit && m_ds->recordCount() > 0));
}

bool TEvDBDateEdit::colocarEmEdicao()
{
    if (!podeEditar())
        return false;
    if (!emEdicao())
        m_ds->edit();
    // Lifts the widget's read-only state at once, otherwise the key that started the editing would
    // be lost.
    EditingChange();
    return true;
}

void TEvDBDateEdit::EditingChange() { QLineEdit::setReadOnly(!emEdicao() || m_readOnly); }

QDate TEvDBDateEdit::DateValue() const
{
    if (!temCampo() || (m_ds->recordCount() == 0 && m_ds->state() == DataSet::State::Browse))
        return {};
    return m_ds->fieldByName(m_campo).asDate();
}

void TEvDBDateEdit::DataChange()
{
    m_carregando = true;
    setEnabledBtn(temCampo());
    if (!temCampo()) {
        setInputMask(QString());
        setText(QString());
    } else {
        const QDate d = DateValue();
        const QString t = d.isValid() ? d.toString(formatoExibicao()) : QString();
        // The mask is set only where typing is possible; elsewhere the plain text is shown.
        if (hasFocus() && podeEditar()) {
            setInputMask(evdate::mascara(opcoes(), BaseChar()));
            setText(t);
        } else {
            setInputMask(QString());
            setText(t);
        }
        if (hasFocus() && !emEdicao())
            selectAll();
    }
    // Loading discards what was typed, so nothing is left to write.
    m_modificado = false;
    EditingChange();
    m_carregando = false;
}

void TEvDBDateEdit::aoEntrar()
{
    if (!temCampo())
        return;
    m_definindoMascara = true;
    const QString atual = text();
    setInputMask(evdate::mascara(opcoes(), BaseChar()));
    setText(atual);
    m_definindoMascara = false;
}

bool TEvDBDateEdit::teclaDeEdicao(QKeyEvent* e)
{
    const int k = e->key();
    const QString t = e->text();
    const bool digito = t.size() == 1 && t.at(0).isDigit();
    const bool separador = t.size() == 1 && t.at(0) == opcoes().separador;
    const bool edita = digito || separador || k == Qt::Key_Backspace || k == Qt::Key_Delete
        || e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)
        || (k == Qt::Key_Insert && (e->modifiers() & Qt::ShiftModifier));
    // Other keys, such as the arrows, go on without touching the dataset.
    if (!edita)
        return true;
    if (!emEdicao() && !colocarEmEdicao())
        return false;  // read-only: the key does nothing
    // DataChange may have removed the mask while the field couldn't be edited.
    if (!mascarado())
        aoEntrar();
    m_modificado = true;
    return true;
}

void TEvDBDateEdit::teclaEsc()
{
    // Back to the field's value.
    DataChange();
    // DataChange may leave the text unmasked, so the mask is put back while the user is still in
    // the control.
    if (hasFocus())
        aoEntrar();
    selectAll();
}

bool TEvDBDateEdit::UpdateData()
{
    if (!temCampo())
        return true;
    QDate data;
    const Saida s = avaliarSaida(data);
    if (s == Saida::Recusada) {
        DateError();
        return false;
    }
    // Passing through an untouched control must not put the dataset into edit state.
    if (!m_modificado)
        return true;
    if (!emEdicao())
        m_ds->edit();
    if (s == Saida::Vazia)
        m_ds->fieldByName(m_campo).clear();
    else
        m_ds->fieldByName(m_campo).setValue(data);
    // Cleared only after the write: if the dataset throws, the text still counts as modified and a
    // later call tries again.
    m_modificado = false;
    return true;
}

bool TEvDBDateEdit::sair()
{
    if (!temCampo()) {
        m_focado = false;
        return true;
    }
    QDate data;
    const Saida s = avaliarSaida(data);
    if (s == Saida::Recusada) {
        DateError();
        return false;
    }
    // The completed date is shown before the write, and UpdateData then reads this text again.
    if (m_modificado) {
        m_definindoMascara = true;
        setText(data.isValid() ? data.toString(formatoExibicao()) : QString());
        m_definindoMascara = false;
    }
    // When the dataset rejects the value, the user is kept in the control with the text selected,
    // and the caller still gets the error.
    try {
        UpdateData();
    } catch (...) {
        selectAll();
        setFocus(Qt::OtherFocusReason);
        throw;
    }
    m_focado = false;
    m_definindoMascara = true;
    setInputMask(QString());
    // Read back from the field, so the control shows what was stored and not what was typed.
    const QDate d = DateValue();
    setText(d.isValid() ? d.toString(formatoExibicao()) : QString());
    m_definindoMascara = false;
    return true;
}

void TEvDBDateEdit::ShowCalendar()
{
    if (!podeEditar())
        return;
    if (!FrmDBDateEdCal)
        FrmDBDateEdCal = new TFrmDateEdCal(nullptr);
    // This calendar doesn't block, so the connection has to outlive the call. The previous one is
    // dropped here, or a pick would also reach the edit that opened it before.
    disconnect(FrmDBDateEdCal, &TFrmDateEdCal::escolhida, nullptr, nullptr);
    connect(FrmDBDateEdCal, &TFrmDateEdCal::escolhida, this, [this](const QDate& d) {
        // The dataset may have changed while the calendar was open, so the permission is tested
        // again.
        if (!colocarEmEdicao())
            return;
        setFocus(Qt::OtherFocusReason);
        aoEntrar();
        setText(d.toString(formatoExibicao()));
        // setText doesn't raise textEdited, so the pick is marked by hand; it reaches the field on
        // leaving or through UpdateData.
        m_modificado = true;
        selectAll();
    });
    abrirCalendario(FrmDBDateEdCal, DateValue(), false);
}
