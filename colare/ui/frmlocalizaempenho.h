#pragma once
// The commitment search of the COLARE attachment window: many criteria, each
// typed value a bound parameter, a result grid with totals; "Confirmar" (or a
// double click on the grid) chooses the current row.

#include "platform/db/dataset.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class ModeloDataSet;

class TFrmLocalizaEmpenho : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLocalizaEmpenho(QWidget* parent = nullptr);

    QLineEdit* edemp = nullptr;
    QLineEdit* edtnumlic = nullptr;
    QLineEdit* edtContrato = nullptr;
    QLineEdit* edprodu = nullptr;
    QDateEdit* edData = nullptr;      // empty: its minimum date
    QDateEdit* eddatafim = nullptr;
    QComboBox* cbEmpresa = nullptr;
    QLineEdit* EdFuncional = nullptr;
    QLineEdit* EdCategoria = nullptr;
    QLineEdit* EdNome = nullptr;
    QLineEdit* edINSMF = nullptr;
    QCheckBox* CheckORC = nullptr;
    QCheckBox* ChecKEXTRA = nullptr;
    QCheckBox* CHECKRESTOS = nullptr;
    QCheckBox* chpago = nullptr;
    QCheckBox* chApagar = nullptr;
    QCheckBox* chliq = nullptr;
    QCheckBox* chAliq = nullptr;
    QPlainTextEdit* mmHistorico = nullptr;
    QTableView* gridpesquisa = nullptr;
    QLabel* lblValorEmpenhado = nullptr;
    QLabel* lblEncontrados = nullptr;
    QLabel* lblValorPago = nullptr;
    QLabel* lblValorLiquidado = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QPushButton* btnConfirmar = nullptr;
    QPushButton* btnCancelar = nullptr;

    // "&Pesquisar".
    void Pesquisar();
    // The result (QUERY1) and its current row.
    quarv::db::DataSet& QUERY1() { return m_query1; }
    int encontrados() const { return m_quantidade; }
    // Selects a row of the result as the current one.
    void selecionarLinha(int linha);
    // PKEMP and NEMPG of the chosen row (0 when none).
    int PKEMP();
    int NEMPG();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void linhaAtual();
    bool m_preenchido = false;
    quarv::db::DataSet m_query1;
    ModeloDataSet* m_modelo = nullptr;
    int m_quantidade = 0;
    int m_linha = -1;
};

extern TFrmLocalizaEmpenho* FrmLocalizaEmpenho;
