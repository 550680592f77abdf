#pragma once
// What the two date edits share: the masked text, its normalisation and
// completion, the calendar button inside the edit and the key rules.

#include "app/ui/evdateutils.h"

#include <QDate>
#include <QLineEdit>
#include <QPixmap>
#include <functional>

class QToolButton;
class TFrmDateEdCal;

class TEvDateEditBase : public QLineEdit {
    Q_OBJECT
public:
    explicit TEvDateEditBase(QWidget* parent = nullptr);

    // An incomplete or invalid date is completed on exit instead of refused.
    void setAssumeDefault(bool v) { m_assumeDefault = v; }
    // The calendar closes when it loses activation.
    bool AutoHideCalendar() const { return m_autoHide; }
    // Blank character of the mask.
    QChar BaseChar() const { return m_baseChar; }
    void setShowButton(bool v);
    bool EnabledBtn() const;
    void setEnabledBtn(bool v);
    void setGlyph(const QPixmap& glyph);  // a null pixmap restores the default
    QToolButton* botao() const { return m_botao; }

    // Replaces the calendar when set.
    std::function<void()> OnBtnClick;
    // Called instead of a beep when a date is refused.
    std::function<void()> OnDateError;

    virtual QDate DateValue() const = 0;
    bool DateEmpty() const { return !DateValue().isValid(); }
    virtual void ShowCalendar() = 0;

    const evdate::Opcoes& opcoes() const { return m_opcoes; }
    QString formatoExibicao() const { return evdate::formatoExibicao(m_opcoes); }
    // The typed text normalised (digits padded, year completed).
    QString textoNormalizado() const { return evdate::FormatStrDate(text(), m_opcoes); }

    // Leaves the control as focus-out does; false when the date was refused
    // (the focus stays or returns to the control).
    virtual bool sair() = 0;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    // Result of leaving: empty, a (completed) date, or refused.
    enum class Saida { Vazia, Data, Recusada };
    Saida avaliarSaida(QDate& data) const;
    // A refused date: OnDateError or a beep, all text selected, focus back.
    void DateError();
    void aplicarMascara(bool on);
    bool mascarado() const { return !inputMask().isEmpty(); }
    void botaoClicado();
    // Opens the calendar positioned under the control.
    void abrirCalendario(TFrmDateEdCal* cal, const QDate& data, bool modal);

    virtual void aoEntrar() = 0;
    // Keys that put a bound dataset into edit state (digits, separator,
    // backspace, delete, paste, cut); true to go on with the key.
    virtual bool teclaDeEdicao(QKeyEvent*) { return true; }
    // Esc; the default only lets it go to the window.
    virtual void teclaEsc() {}

    bool m_focado = false;
    bool m_definindoMascara = false;

private:
    void posicionarBotao();

    evdate::Opcoes m_opcoes;
    bool m_assumeDefault = true;
    bool m_autoHide = true;
    bool m_showButton = false;
    QChar m_baseChar = QLatin1Char('_');
    QToolButton* m_botao = nullptr;
};
