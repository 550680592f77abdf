/*
 * Gives grids and buttons a common look. ConfigurarTodosPadrao picks the set-up by the widget's
 * type, ConfigurarGrid works out a set of options and then applies it to the view, and ZebrarGrid
 * installs a delegate that paints the row background itself. The colour functions serve both the
 * header style and the delegate.
 */
#include "app/ui/configuravisual.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>

// Windows colour values are blue, green and red from high to low.
QColor TConfiguraVisual::corTitulo() { return QColor(0x00, 0x94, 0x94); }
QColor TConfiguraVisual::corLinhaPar() { return QColor(0xE1, 0xE1, 0xE3); }
// 13618893 is 0xCFCECD, that is blue CF, green CE and red CD, written here in red, green, blue
// order.
QColor TConfiguraVisual::corSelecionada() { return QColor(0xCD, 0xCE, 0xCF); }

void TConfiguraVisual::ConfigurarTodosPadrao(QWidget* componente)
{
    // qobject_cast gives null for a null pointer or another type, so such a widget passes through
    // both tests untouched.
    if (auto* grid = qobject_cast<QTableView*>(componente))
        ConfigurarGrid(grid, TGridVisualKWENTypes::Padrao);
    else if (auto* botao = qobject_cast<QAbstractButton*>(componente))
        ConfigurarButton(botao);
}

void TConfiguraVisual::ConfigurarGrid(QTableView* grid, TGridVisualKWENTypes tipo, OpcoesGrid adicionar,
                                      OpcoesGrid remover)
{
    grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; color: white; font-weight: bold; padding: 3px;"
                       " border: 0; border-right: 1px solid %2; }")
            .arg(corTitulo().name(), corTitulo().darker(130).name()));
    // Starts empty, so a grid that selected whole rows goes back to cells in Padrao unless
    // adicionar asks for rows.
    OpcoesGrid opcoes;
    switch (tipo) {
    case TGridVisualKWENTypes::Padrao:
        break;
    case TGridVisualKWENTypes::SoLeitura:
        // Carries over the row selection the grid already has; otherwise the call at the end would
        // reset it to cells.
        if (grid->selectionBehavior() == QAbstractItemView::SelectRows)
            opcoes |= OpcaoGrid::SelecaoLinha;
        break;
    case TGridVisualKWENTypes::Editavel:
        opcoes |= OpcaoGrid::Edicao;
        if (grid->selectionBehavior() == QAbstractItemView::SelectRows)
            opcoes |= OpcaoGrid::SelecaoLinha;
        break;
    }
    opcoes |= adicionar;
    // Removal comes after addition, so an option given in both sets ends up off.
    opcoes &= ~remover;
    grid->setEditTriggers(opcoes.testFlag(OpcaoGrid::Edicao)
                              ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                    | QAbstractItemView::AnyKeyPressed
                              : QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(opcoes.testFlag(OpcaoGrid::SelecaoLinha) ? QAbstractItemView::SelectRows
                                                                        : QAbstractItemView::SelectItems);
}

void TConfiguraVisual::ConfigurarButton(QAbstractButton* botao) { botao->setCursor(Qt::PointingHandCursor); }

// A view does not take ownership of its delegate, so the grid is made its parent and deletes it.
void TConfiguraVisual::ZebrarGrid(QTableView* grid) { grid->setItemDelegate(new TZebraDelegate(grid)); }

void TZebraDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    // Read before the flag is cleared below, since it also chooses the background.
    const bool selecionada = o.state & QStyle::State_Selected;
    // Records are numbered from 1: odd records white.
    const QColor fundo = selecionada ? TConfiguraVisual::corSelecionada()
                                     : (index.row() % 2 == 0 ? QColor(Qt::white) : TConfiguraVisual::corLinhaPar());
    painter->fillRect(o.rect, fundo);
    // With the flag left on, the base class would paint the style's highlight over the colour just
    // filled in.
    o.state &= ~QStyle::State_Selected;
    o.backgroundBrush = fundo;
    // With the selected state gone the text is drawn in the Text colour, so selected cells are
    // black too, unless the model supplies a foreground.
    o.palette.setColor(QPalette::Text, Qt::black);
    QStyledItemDelegate::paint(painter, o, index);
}
