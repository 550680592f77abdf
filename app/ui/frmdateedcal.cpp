/*
 * Keeps one active date and mirrors it in a grid of 42 days that starts at the day
 * evdate::primeiroDiaGrade gives. The arrows and the selection of a cell both go through
 * setActiveDate, which rebuilds the grid when the month changes and otherwise only moves the
 * current cell. Moving it by code fires the same signal as a user's selection, so m_changingCel
 * mutes the handler meanwhile. Enter or a double-click emits the active date and accepts; Escape,
 * the close button and, if the callback agrees, loss of activation reject.
 */
#include "app/ui/frmdateedcal.h"

#include "app/ui/evdateutils.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor kCabecalhoAtivo(0x2B, 0x44, 0x53);  // 5456939 in the suite's colour numbering
}

TFrmDateEdCal::TFrmDateEdCal(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmDateEdCal"));
    // Cells of 28 x 18 pixels: seven columns, a row of day names and six weeks.
    constexpr int kLargura = 28, kAltura = 18;
    // 7 x 28 + 4 = 200 pixels wide and 16 + 7 x 18 + 4 = 146 high: the header, the grid and a
    // margin for the frame.
    setFixedSize(7 * kLargura + 4, 16 + 7 * kAltura + 4);
    auto* moldura = new QFrame(this);
    moldura->setFrameShape(QFrame::Box);
    moldura->setLineWidth(1);
    // Read after setFixedSize, and once is enough: the window cannot be resized, so the frame need
    // not follow it.
    moldura->setGeometry(rect());
    auto* v = new QVBoxLayout(moldura);
    v->setContentsMargins(1, 1, 1, 1);
    v->setSpacing(0);

    auto* cab = new QWidget(moldura);
    cab->setFixedHeight(16);
    cab->setAutoFillBackground(true);
    auto* h = new QHBoxLayout(cab);
    h->setContentsMargins(3, 0, 1, 0);
    h->setSpacing(0);
    PanMonth = new QLabel(cab);
    PanMonth->setObjectName(QStringLiteral("PanMonth"));
    PanMonth->installEventFilter(this);
    h->addWidget(PanMonth, 1);
    auto botao = [cab](const QString& nome, const QString& texto) {
        auto* b = new QToolButton(cab);
        b->setObjectName(nome);
        b->setText(texto);
        b->setFixedSize(15, 13);
        b->setAutoRaise(true);
        b->setStyleSheet(QStringLiteral("QToolButton { color: white; font-size: 9px; padding: 0; }"));
        return b;
    };
    BtnAnterior = botao(QStringLiteral("UpDownMonthAnterior"), QStringLiteral("◀"));
    BtnProximo = botao(QStringLiteral("UpDownMonthProximo"), QStringLiteral("▶"));
    BtnClose = botao(QStringLiteral("BtnClose"), QStringLiteral("✕"));
    h->addWidget(BtnAnterior);
    h->addWidget(BtnProximo);
    h->addSpacing(2);
    h->addWidget(BtnClose);
    // The sheet has no selector, so it reaches the child widgets too and gives the month label its
    // white text.
    cab->setStyleSheet(QStringLiteral("background: #2b4453; color: white;"));
    v->addWidget(cab);
    cab->installEventFilter(this);

    StrGrid = new QTableWidget(7, 7, moldura);
    StrGrid->setObjectName(QStringLiteral("StrGrid"));
    StrGrid->horizontalHeader()->hide();
    StrGrid->verticalHeader()->hide();
    StrGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StrGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StrGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StrGrid->setShowGrid(false);
    StrGrid->setTextElideMode(Qt::ElideNone);
    StrGrid->setWordWrap(false);
    StrGrid->setFrameShape(QFrame::NoFrame);
    // The style's own minimum section size could exceed 28 x 18 pixels and override the sizes set
    // below.
    StrGrid->horizontalHeader()->setMinimumSectionSize(0);
    StrGrid->verticalHeader()->setMinimumSectionSize(0);
    for (int i = 0; i < 7; ++i) {
        StrGrid->setColumnWidth(i, kLargura);
        StrGrid->setRowHeight(i, kAltura);
    }
    QFont f = StrGrid->font();
    f.setPixelSize(10);
    StrGrid->setFont(f);
    v->addWidget(StrGrid, 1);

    // Day names, Sunday first.
    const QLocale loc;
    for (int c = 0; c < 7; ++c) {
        // QLocale numbers Monday as 1 and Sunday as 7, so column 0 asks for 7 and column 3 asks
        // for 3, Wednesday.
        const int dia = c == 0 ? 7 : c;
        QString nome = loc.dayName(dia, QLocale::ShortFormat).left(3);
        if (!nome.isEmpty())
            nome[0] = nome[0].toUpper();
        auto* item = new QTableWidgetItem(nome);
        item->setTextAlignment(Qt::AlignCenter);
        // Enabled but not selectable, so a day name is not highlighted like a chosen day.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(palette().color(QPalette::Button));
        item->setForeground(kCabecalhoAtivo);
        StrGrid->setItem(0, c, item);
    }

    connect(BtnAnterior, &QToolButton::clicked, this, [this] { passo(-1, QApplication::keyboardModifiers()); });
    connect(BtnProximo, &QToolButton::clicked, this, [this] { passo(+1, QApplication::keyboardModifiers()); });
    connect(BtnClose, &QToolButton::clicked, this, &QDialog::reject);
    // The signal also comes from changes made by code, from the row of day names and with row -1
    // when no cell is current; none of these may set a date.
    connect(StrGrid, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        if (m_changingCel || r < 1)
            return;
        setActiveDate(dataDaCelula(r, c));
    });
    connect(StrGrid, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        if (r >= 1)
            escolher();
    });

    // Comes last because it fills StrGrid and writes PanMonth. FActiveDate is still null here,
    // which counts as a new month and so builds the cells.
    setActiveDate(QDate::currentDate());
}

QString TFrmDateEdCal::tituloMes() const
{
    // Some locales write months in lower case, so "março/2024" becomes "Março/2024".
    QString t = QLocale().toString(FActiveDate, QStringLiteral("MMMM/yyyy"));
    if (!t.isEmpty())
        t[0] = t[0].toUpper();
    return t;
}

QDate TFrmDateEdCal::dataDaCelula(int linha, int coluna) const
{
    // Row 1, column 0 is the first day shown. Row 3, column 2 is (3 - 1) x 7 + 2 = 16 days later.
    return evdate::primeiroDiaGrade(FActiveDate).addDays((linha - 1) * 7 + coluna);
}

void TFrmDateEdCal::setActiveDate(const QDate& data)
{
    // Compared before FActiveDate is overwritten. An invalid date has year 0, so it counts as
    // another month and the grid is rebuilt for today.
    const bool outroMes = !FActiveDate.isValid() || data.year() != FActiveDate.year() || data.month() != FActiveDate.month();
    FActiveDate = data.isValid() ? data : QDate::currentDate();
    if (outroMes || StrGrid->item(1, 0) == nullptr)
        MonthChanged();
    else {
        m_changingCel = true;
        // The inverse of dataDaCelula: 16 days after the first one shown gives row 1 + 16 / 7 = 3
        // and column 16 % 7 = 2.
        const int n = int(evdate::primeiroDiaGrade(FActiveDate).daysTo(FActiveDate));
        StrGrid->setCurrentCell(1 + n / 7, n % 7);
        m_changingCel = false;
    }
}

void TFrmDateEdCal::MonthChanged()
{
    // Held until the end, since the setCurrentCell below would otherwise call setActiveDate again
    // through the selection handler.
    m_changingCel = true;
    const QDate inicio = evdate::primeiroDiaGrade(FActiveDate);
    for (int i = 0; i < 42; ++i) {
        const QDate d = inicio.addDays(i);
        auto* item = new QTableWidgetItem(QString::number(d.day()));
        item->setTextAlignment(Qt::AlignCenter);
        item->setData(Qt::UserRole, d);
        // Six whole weeks are filled whatever the month's length, so days of the neighbouring
        // months appear too, in the disabled colour.
        if (d.month() != FActiveDate.month())
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        // The table owns its items and deletes the one it replaces, so a rebuild leaks nothing.
        StrGrid->setItem(1 + i / 7, i % 7, item);
    }
    const int n = int(inicio.daysTo(FActiveDate));
    StrGrid->setCurrentCell(1 + n / 7, n % 7);
    PanMonth->setText(tituloMes());
    m_changingCel = false;
}

void TFrmDateEdCal::passo(int direcao, Qt::KeyboardModifiers m)
{
    setActiveDate(evdate::passoCalendario(FActiveDate, direcao, m & Qt::ShiftModifier, m & Qt::ControlModifier));
}

void TFrmDateEdCal::escolher()
{
    // Emitted before accept(), so receivers run before the calendar is hidden.
    emit escolhida(FActiveDate);
    accept();
}

void TFrmDateEdCal::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        escolher();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFrmDateEdCal::eventFilter(QObject* o, QEvent* e)
{
    // The header drags the window.
    if (e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        // Keeps the distance from the window's corner to the pointer: with the window at (500,
        // 300), a press at (510, 305) stores (10, 5). Each move then subtracts it, so the window
        // does not jump under the pointer.
        if (me->button() == Qt::LeftButton)
            m_arrasto = me->globalPosition().toPoint() - frameGeometry().topLeft();
    } else if (e->type() == QEvent::MouseMove) {
        auto* me = static_cast<QMouseEvent*>(e);
        // Move events carry the held buttons in buttons(); their button() is empty.
        if (me->buttons() & Qt::LeftButton)
            move(me->globalPosition().toPoint() - m_arrasto);
    }
    return QDialog::eventFilter(o, e);
}

void TFrmDateEdCal::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // FOnwerEdt turns null when the edit is destroyed. It is tested before the callback, which is
    // therefore not called once the edit is gone.
    if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() && FOnwerEdt
        && FAutoHide && FAutoHide())
        reject();
}
