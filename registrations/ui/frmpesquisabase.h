#pragma once
// The shape the look-up windows share: a title band, the caller's controls
// above a list (whole-row selection, sortable in memory when asked), and
// "&Confirmar" / "Cancela&r" (also Esc). Enter or a double click in the list
// confirms. After "&Confirmar" the dataset's current record is the row chosen
// in the list, so the caller reads its fields by name.

#include "app/ui/frmbasequarv.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/modelodataset.h"
#include "registrations/pesquisas.h"

class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QVBoxLayout;

namespace quarv::db {
class Connection;
}

class TFrmPesquisaBase : public TFrmBaseQUARV {
    Q_OBJECT
public:
    ~TFrmPesquisaBase() override;

    quarv::db::ClientDataSet& dataSet() { return m_cds; }
    QLabel* titulo() const { return m_titulo; }
    QTableView* lista() const { return m_lista; }
    QPushButton* botaoConfirmar() const { return m_btnConfirmar; }
    QPushButton* botaoCancelar() const { return m_btnCancelar; }
    QSortFilterProxyModel* filtro() const { return m_filtro; }

    // Rows shown (after the search filter).
    int linhasVisiveis() const;
    // The field of the chosen row (the list's current row); empty without one.
    QString valor(const QString& campo);
    // Makes the list's current row the dataset's current record and accepts;
    // nothing happens without a current row.
    void confirmar();

protected:
    // `conexao` null: the suite's connection of the global data module.
    TFrmPesquisaBase(const QString& tituloFaixa, quarv::db::Connection* conexao, QWidget* parent);

    // Closes the dataset and opens it on the query of a data module.
    void abrirConsulta(const pesquisas::Consulta& consulta);
    // Sets the list's columns (empty: every field) and reloads it.
    void definirColunas(std::vector<ModeloDataSet::Coluna> colunas);
    // After the dataset was opened, closed or refilled.
    void recarregarLista();
    void irParaPrimeira();
    // The caller's controls go here, above the list.
    QVBoxLayout* areaSuperior() const { return m_superior; }
    // The field the user types the search into: it has the focus when the
    // window opens (without one, the list has it).
    void definirCampoPesquisa(QWidget* campo) { m_campoPesquisa = campo; }
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;
    bool sincronizar();

    quarv::db::ClientDataSet m_cds;
    ModeloDataSet* m_modelo = nullptr;

private:
    QLabel* m_titulo = nullptr;
    QWidget* m_campoPesquisa = nullptr;
    QVBoxLayout* m_superior = nullptr;
    QTableView* m_lista = nullptr;
    QSortFilterProxyModel* m_filtro = nullptr;
    QPushButton* m_btnConfirmar = nullptr;
    QPushButton* m_btnCancelar = nullptr;
};
