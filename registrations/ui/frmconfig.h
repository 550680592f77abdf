#pragma once
// The court configuration window: entity and unit court codes, the municipality
// code, the FUNDEB deduction codes, the classification of extra-budget and
// transfer accounts (with the automatic configuration), the responsible
// persons, and the restos a pagar corrections. Modal; every grid row is stored
// as soon as it is changed; the responsible persons are confirmed as a whole.

#include "app/ui/frmbasequarv.h"
#include "registrations/tdmconfig.h"
#include "platform/ui/modelodataset.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QWidget;
class TEvDateEdit;

class TFrmConfig : public TFrmBaseQUARV {
    Q_OBJECT
public:
    // `conexao` null: the suite's connection of the global data module.
    explicit TFrmConfig(QWidget* parent = nullptr, quarv::db::Connection* conexao = nullptr);
    ~TFrmConfig() override;

    std::unique_ptr<TDMConfig> _DMCONFIG;

    // ---- what the tests and the function keys reach ----
    QTabWidget* paginas() const { return m_paginas; }
    QTableView* grdUg() const { return m_grdUg; }
    QTableView* grdUniExec() const { return m_grdUniExec; }
    QTableView* grdDed() const { return m_grdDed; }
    QTableView* grdExtra() const { return m_grdExtra; }
    QTableView* grdExtraRepasse() const { return m_grdRepasse; }
    QTableView* grdResp() const { return m_grdResp; }
    QTableView* grdResto() const { return m_grdResto; }
    QTableView* grdLiq() const { return m_grdLiq; }
    QWidget* painelRepasse() const { return m_pnlRepasse; }
    QComboBox* cbMunicipio() const { return m_cbMunicipio; }
    QComboBox* cbEmpresaResp() const { return m_cbEmpresa[1]; }
    QPushButton* btnConfigurarAutomatico() const { return m_btnAutomatico; }
    QPushButton* btnInserir() const { return m_btnInserir; }
    QPushButton* btnAlterar() const { return m_btnAlterar; }
    QPushButton* btnExcluir() const { return m_btnExcluir; }
    QPushButton* btnConfirmar() const { return m_btnConfirmar; }
    QPushButton* btnCancelar() const { return m_btnCancelar; }
    QPushButton* btnSair() const { return m_btnSair; }
    QTabWidget* paginasResp() const { return m_paginasResp; }
    // The responsible person's form field of a column (QLineEdit, QComboBox,
    // TEvDateEdit or QCheckBox); nullptr for an unknown column.
    QWidget* campoResp(const QString& coluna) const;
    bool emEdicao() const { return m_edicao; }

    // ---- actions ----
    void teclaFuncao(QTableView* grade, int tecla);
    void configurarAutomatico();
    void inserirResponsavel();
    void alterarResponsavel();
    void confirmarResponsavel();
    void cancelarResponsavel();
    void excluirResponsavel();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The bold band over a page or a panel.
    static QLabel* faixa(const QString& texto, QWidget* pai);
    QTableView* criarGrade(const QString& nome, quarv::db::ClientDataSet& ds, std::vector<ModeloDataSet::Coluna> colunas);
    QWidget* criarPaginaGeral();
    QWidget* criarPaginaDeducao();
    QWidget* criarPaginaExtra();
    QWidget* criarPaginaResponsaveis();
    QWidget* criarPaginaResto();
    QWidget* criarPaginaLiquidacao();
    QComboBox* criarListaEmpresa(int indice);
    void carregarDados();
    void ajustarColunas(QTableView* g);
    void filtrarEmpresa(int indice);
    void estadoEdicao(bool edicao);
    void preencherFormulario();
    void limparFormulario();
    void tipoRespMudou();
    void provimentoMudou();
    bool copiarFormularioParaLinha();
    QString textoCampo(const QString& coluna) const;
    void focar(const QString& coluna);
    ModeloDataSet* modeloDe(QTableView* grade) const;
    void postarPendentes();

    QTabWidget* m_paginas = nullptr;
    QTabWidget* m_paginasResp = nullptr;
    QComboBox* m_cbMunicipio = nullptr;
    QComboBox* m_cbEmpresa[4] = {};
    QTableView* m_grdUg = nullptr;
    QTableView* m_grdUniExec = nullptr;
    QTableView* m_grdDed = nullptr;
    QTableView* m_grdExtra = nullptr;
    QTableView* m_grdRepasse = nullptr;
    QTableView* m_grdResp = nullptr;
    QTableView* m_grdResto = nullptr;
    QTableView* m_grdLiq = nullptr;
    QWidget* m_pnlRepasse = nullptr;
    QSplitter* m_splitter = nullptr;
    QPushButton* m_btnAutomatico = nullptr;
    QPushButton* m_btnInserir = nullptr;
    QPushButton* m_btnAlterar = nullptr;
    QPushButton* m_btnExcluir = nullptr;
    QPushButton* m_btnConfirmar = nullptr;
    QPushButton* m_btnCancelar = nullptr;
    QPushButton* m_btnSair = nullptr;
    std::vector<std::pair<QString, QWidget*>> m_campos;  // column -> form field, in form order
    std::vector<QTableView*> m_grades;
    bool m_edicao = false;
    bool m_novo = false;
    int m_codigoEditado = 0;
};

// Registers "Configurações" (btnEntidades) of the main window: this window, modal.
void registrarJanelasConfiguracao();
