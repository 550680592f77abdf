#pragma once
// Panes of the main window's status bar: a scrolling text and a clock that
// refreshes itself.

#include <QLabel>
#include <QTimer>
#include <QWidget>

// Scrolls its text from right to left, one pixel per step.
class TMarqueeStatus : public QWidget {
    Q_OBJECT
public:
    explicit TMarqueeStatus(QWidget* parent = nullptr);
    void setCaption(const QString& texto);
    QString caption() const { return m_texto; }
    void setScrollDelay(int ms);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void passo();
    QString m_texto;
    QTimer m_timer;
    int m_x = 0;
};

// Shows the time or the date, refreshed every 100 ms.
class TClockStatus : public QLabel {
    Q_OBJECT
public:
    enum class Formato { Hora, DataLonga };
    explicit TClockStatus(Formato formato, QWidget* parent = nullptr);
    // The text for a moment: time "H:mm:ss", or the long date of the locale.
    static QString formatar(Formato formato, const QDateTime& momento);

private:
    void atualizar();
    Formato m_formato;
    QTimer m_timer;
};
