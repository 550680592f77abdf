/*
 * Runs the focus, key and button handling of a masked date edit and leaves the storing of the date
 * to the derived class. Focus-in calls aoEntrar once per visit, keys pass through teclaDeEdicao
 * before the line edit sees them, and a real focus-out calls sair. Derived classes use
 * avaliarSaida there to judge the text, and clear m_focado when the visit ends.
 */
#include "app/ui/evdateeditbase.h"

#include "app/ui/frmdateedcal.h"
#include "app/ui/imagens.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

TEvDateEditBase::TEvDateEditBase(QWidget* parent) : QLineEdit(parent)
{
    const QString fmt = QLocale().dateFormat(QLocale::ShortFormat);
    for (QChar c : fmt)
        if (!c.isLetter()) {
            // The first non-letter of the short format is the separator: "dd.MM.yy" gives a point.
            // Without one the default "/" stays.
            m_opcoes.separador = c;
            break;
        }
    m_botao = new QToolButton(this);
    m_botao->setObjectName(QStringLiteral("botaoCalendario"));
    m_botao->setCursor(Qt::ArrowCursor);
    // A click must not take the focus from the edit, since that would run sair before the calendar
    // opens.
    m_botao->setFocusPolicy(Qt::NoFocus);
    m_botao->setAutoRaise(true);
    setGlyph({});
    m_botao->hide();
    connect(m_botao, &QToolButton::clicked, this, &TEvDateEditBase::botaoClicado);
    posicionarBotao();
}

void TEvDateEditBase::setShowButton(bool v)
{
    m_showButton = v;
    posicionarBotao();
}

bool TEvDateEditBase::EnabledBtn() const { return m_botao->isEnabled(); }
void TEvDateEditBase::setEnabledBtn(bool v) { m_botao->setEnabled(v); }

void TEvDateEditBase::setGlyph(const QPixmap& glyph)
{
    m_botao->setIcon(QIcon(glyph.isNull() ? imagens::glifoPixmap(imagens::Glifo::Calendario, 16) : glyph));
}

void TEvDateEditBase::posicionarBotao()
{
    if (m_showButton) {
        // A height of 24 gives a button of 20, placed 22 from the right edge, and the same 22 as
        // text margin keeps the text clear of it.
        const int lado = qMax(16, height() - 4);
        m_botao->setGeometry(width() - lado - 2, (height() - lado) / 2, lado, lado);
        m_botao->setIconSize(QSize(lado - 4, lado - 4));
        m_botao->show();
        setTextMargins(0, 0, lado + 2, 0);
    } else {
        m_botao->hide();
        setTextMargins(0, 0, 0, 0);
    }
}

void TEvDateEditBase::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    posicionarBotao();
}

void TEvDateEditBase::aplicarMascara(bool on)
{
    m_definindoMascara = true;
    // Read first, because setting a mask rewrites the text.
    const QString atual = text();
    if (on) {
        setInputMask(evdate::mascara(m_opcoes, m_baseChar));
        setText(atual);
    } else {
        setInputMask(QString());
    }
    m_definindoMascara = false;
}

void TEvDateEditBase::botaoClicado()
{
    if (OnBtnClick)
        OnBtnClick();
    else
        ShowCalendar();
}

void TEvDateEditBase::keyPressEvent(QKeyEvent* e)
{
    const int k = e->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        e->ignore();  // the window handles it
        return;
    }
    if (k == Qt::Key_Escape) {
        teclaEsc();
        e->ignore();
        return;
    }
    // The letter C works as the calendar key and never reaches the text, even with the button
    // disabled.
    if (e->text().compare(QLatin1String("c"), Qt::CaseInsensitive) == 0
        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (m_botao->isEnabled())
            botaoClicado();
        return;  // dropped
    }
    if (e->text() == QLatin1String(".")) {
        // A point stands for the date separator.
        QKeyEvent sep(e->type(), 0, e->modifiers(), QString(m_opcoes.separador));
        // The replaced key is offered to teclaDeEdicao too, so a separator can start editing just
        // as a digit does.
        if (teclaDeEdicao(&sep))
            QLineEdit::keyPressEvent(&sep);
        return;
    }
    if (!teclaDeEdicao(e))
        return;
    QLineEdit::keyPressEvent(e);
}

void TEvDateEditBase::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // After a popup or a window switch m_focado is still true, so the half-typed text is kept as
    // it was.
    if (!m_focado)
        aoEntrar();
    m_focado = true;
    // Selecting waits for the event loop, because the mouse press that gave the focus would
    // otherwise undo the selection. By then the focus may have moved on, hence the test.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
}

void TEvDateEditBase::focusOutEvent(QFocusEvent* e)
{
    // Losing the focus to the calendar or a menu is not leaving.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    QLineEdit::focusOutEvent(e);
    sair();
}

TEvDateEditBase::Saida TEvDateEditBase::avaliarSaida(QDate& data) const
{
    const QString t = textoNormalizado();
    // Tested before validity: "00/00/0000" means no date and must not be completed to today.
    if (evdate::IsEmptyDate(t)) {
        data = QDate();
        return Saida::Vazia;
    }
    const evdate::Partes p = evdate::DecodeStrDate(t);
    if (evdate::IsValidDate(p)) {
        data = evdate::AssumeDefaultDate(t);
        return Saida::Data;
    }
    // With completion on, "31/02/2026" gives 28/02/2026. A refusal leaves `data` untouched.
    if (m_assumeDefault) {
        data = evdate::AssumeDefaultDate(t);
        return Saida::Data;
    }
    return Saida::Recusada;
}

void TEvDateEditBase::DateError()
{
    if (OnDateError)
        OnDateError();
    else
        QApplication::beep();
    selectAll();
    // This can run inside focusOutEvent, while the focus is still moving, so taking it back is
    // left to the event loop.
    if (!hasFocus())
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
}

void TEvDateEditBase::abrirCalendario(TFrmDateEdCal* cal, const QDate& data, bool modal)
{
    const QRect controle(mapToGlobal(QPoint(0, 0)), size());
    QRect desktop(0, 0, 1024, 768);
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        desktop = s->geometry();
    // The form may be shared between edits, so owner, hiding rule and date are set again at each
    // opening.
    cal->FOnwerEdt = this;
    cal->FAutoHide = [this] { return AutoHideCalendar(); };
    cal->setActiveDate(data.isValid() ? data : QDate::currentDate());
    cal->move(evdate::posicaoCalendario(controle, cal->size(), desktop));
    if (modal)
        cal->exec();
    else {
        cal->show();
        cal->raise();
        cal->activateWindow();
    }
}
