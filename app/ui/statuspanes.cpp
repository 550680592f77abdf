/*
 * Two status bar panes, each driven by its own timer. The marquee's timer moves the text position
 * and asks for a repaint, and paintEvent draws the text at that position; the clock's timer
 * formats the current moment anew.
 */
#include "app/ui/statuspanes.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>

TMarqueeStatus::TMarqueeStatus(QWidget* parent) : QWidget(parent)
{
    // The text starts in view, leaves on the left and comes back from the right.
    m_x = 6;
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setMinimumWidth(120);
    connect(&m_timer, &QTimer::timeout, this, &TMarqueeStatus::passo);
    m_timer.start(50);
}

void TMarqueeStatus::setCaption(const QString& texto)
{
    m_texto = texto;
    update();
}

void TMarqueeStatus::setScrollDelay(int ms) { m_timer.start(ms); }

QSize TMarqueeStatus::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(m_texto) + 40, fontMetrics().height() + 4);
}

void TMarqueeStatus::resizeEvent(QResizeEvent*)
{
    // After the pane shrinks, a text waiting beyond the right edge is brought back to that edge,
    // so it does not take extra steps to reappear.
    if (m_x > width())
        m_x = width();
}

void TMarqueeStatus::passo()
{
    // The position stands still while the pane is hidden.
    if (!isVisible())
        return;
    --m_x;
    // With a text 80 pixels wide in a pane of 200, the position runs down to -80, and the next
    // step puts it at 200.
    if (m_x < -fontMetrics().horizontalAdvance(m_texto))
        m_x = width();
    update();
}

void TMarqueeStatus::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QColor(0x1b, 0x2d, 0x44));
    p.drawText(QRect(m_x, 0, fontMetrics().horizontalAdvance(m_texto) + 2, height()), Qt::AlignVCenter | Qt::AlignLeft,
               m_texto);
}

TClockStatus::TClockStatus(Formato formato, QWidget* parent) : QLabel(parent), m_formato(formato)
{
    setAlignment(Qt::AlignCenter);
    connect(&m_timer, &QTimer::timeout, this, &TClockStatus::atualizar);
    m_timer.start(100);
    atualizar();
}

QString TClockStatus::formatar(Formato formato, const QDateTime& momento)
{
    if (formato == Formato::Hora)
        return momento.time().toString(QStringLiteral("H:mm:ss"));
    return QLocale().toString(momento.date(), QLocale::LongFormat);
}

void TClockStatus::atualizar()
{
    const QString t = formatar(m_formato, QDateTime::currentDateTime());
    // The timer ticks ten times a second but the text changes at most once a second, so equal
    // texts skip the label's update.
    if (t != text())
        setText(t);
}
