#pragma once
// The pop-up month calendar of the date edits: a header with the month and
// arrows (Shift: one year, Ctrl: ten years), a 7 x 7 grid whose first row
// holds the day names, Sunday first. Double-click or Enter chooses a day.

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QTableWidget;
class QToolButton;

class TFrmDateEdCal : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDateEdCal(QWidget* parent = nullptr);

    QDate FActiveDate;
    QPointer<QWidget> FOnwerEdt;  // the edit that opened it
    std::function<bool()> FAutoHide;  // the edit's AutoHideCalendar

    void setActiveDate(const QDate& data);
    // One step of the arrows (-1 or +1) with the keyboard modifiers.
    void passo(int direcao, Qt::KeyboardModifiers modificadores);
    // The date of a grid cell (row 1..6, column 0..6).
    QDate dataDaCelula(int linha, int coluna) const;
    QString tituloMes() const;

    QLabel* PanMonth = nullptr;
    QToolButton* BtnAnterior = nullptr;
    QToolButton* BtnProximo = nullptr;
    QToolButton* BtnClose = nullptr;
    QTableWidget* StrGrid = nullptr;

signals:
    void escolhida(const QDate& data);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void MonthChanged();
    void escolher();
    bool m_changingCel = false;
    QPoint m_arrasto;
};
