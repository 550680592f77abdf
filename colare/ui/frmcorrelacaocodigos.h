#pragma once
// The shape both COLARE code-mapping windows share: a grid over an in-memory
// copy of one table, a hidden pick panel with the court's codes ("Selecionar",
// "Cancelar"; F2 in the grid shows it) and a footer with "Salvar" and
// "Fechar". Nothing reaches the database before "Salvar", which applies the
// pending changes in one transaction; a failure leaves them pending.

#include "app/ui/frmbasequarv.h"
#include "colare/correlacoestce.h"
#include "platform/ui/modelodataset.h"
#include "platform/db/clientdataset.h"

#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class QWidget;

namespace quarv::db {
class Connection;
}

class TFrmCorrelacaoCodigos : public TFrmBaseQUARV {
    Q_OBJECT
public:
    struct Configuracao {
        QString titulo;                 // window caption
        QString faixa;                  // heading band
        QString grupo;                  // caption of the grid's group (may be empty)
        quarv::colare::TabelaCodigosTce tabela{};  // the rows, and where the changes are written
        std::vector<ModeloDataSet::Coluna> colunas;
        QStringList codigos;            // pick list entries; position + 1 is the code
        bool reabrirAoMostrar = false;  // reopen on every showing, close on closing
    };

    // `conexao` null: the suite's connection of the global data module.
    TFrmCorrelacaoCodigos(Configuracao cfg, quarv::db::Connection* conexao, QWidget* parent = nullptr);
    ~TFrmCorrelacaoCodigos() override;

    quarv::db::ClientDataSet& dataSet() { return m_cds; }
    QTableView* grade() const { return m_grade; }
    QWidget* painelCodigos() const { return m_painel; }
    QListWidget* listaCodigos() const { return m_lista; }
    QPushButton* botaoSelecionar() const { return m_btnSelecionar; }
    QPushButton* botaoCancelar() const { return m_btnCancelar; }
    QPushButton* botaoSalvar() const { return m_btnSalvar; }
    QPushButton* botaoFechar() const { return m_btnFechar; }

    void mostrarPainel();
    // The chosen entry's code into the current row; nothing without a chosen entry.
    void selecionar();
    void cancelarSelecao();
    // Applies the pending changes; true when they were saved (or there were none).
    virtual bool salvar() = 0;

protected:
    void abrirDados();
    void fecharDados();
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    // Runs applyUpdates; failures of single rows reach Tratar_Erro through the
    // reconcile hook. Returns the number of failures.
    int aplicar();

    Configuracao m_cfg;
    quarv::db::ClientDataSet m_cds;
    ModeloDataSet* m_modelo = nullptr;

private:
    QLabel* m_faixa = nullptr;
    QTableView* m_grade = nullptr;
    QWidget* m_painel = nullptr;
    QListWidget* m_lista = nullptr;
    QPushButton* m_btnSelecionar = nullptr;
    QPushButton* m_btnCancelar = nullptr;
    QPushButton* m_btnSalvar = nullptr;
    QPushButton* m_btnFechar = nullptr;
};
