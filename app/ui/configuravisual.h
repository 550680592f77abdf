#pragma once
// Visual set-up of the newer windows: grids with the module's header colours
// and striped rows, hand cursor on buttons.

#include <QFlags>
#include <QStyledItemDelegate>

class QAbstractButton;
class QTableView;
class QWidget;

// Modes of ConfigurarGrid.
enum class TGridVisualKWENTypes { Padrao, SoLeitura, Editavel };

enum class OpcaoGrid { Edicao = 1, SelecaoLinha = 2 };
Q_DECLARE_FLAGS(OpcoesGrid, OpcaoGrid)
Q_DECLARE_OPERATORS_FOR_FLAGS(OpcoesGrid)

class TConfiguraVisual {
public:
    // A grid gets the default mode; a button the hand cursor; anything else
    // is left alone.
    void ConfigurarTodosPadrao(QWidget* componente);
    // Titles white and bold on the module's blue-green; then by mode:
    // Padrao: no editing, cell selection, read-only; SoLeitura: no editing;
    // Editavel: editing. Finally the options added and removed.
    void ConfigurarGrid(QTableView* grid, TGridVisualKWENTypes tipo, OpcoesGrid adicionar = {}, OpcoesGrid remover = {});
    void ConfigurarButton(QAbstractButton* botao);
    // Striped rows: white on odd records, light grey on even ones, darker grey
    // for the selected cell.
    void ZebrarGrid(QTableView* grid);

    static QColor corTitulo();      // 9737216 in the suite's colour numbering
    static QColor corLinhaPar();    // 14934753
    static QColor corSelecionada(); // 13618893
};

class TZebraDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
