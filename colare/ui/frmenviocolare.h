#pragma once
// The COLARE send window: the user chooses a kind of document, finds and
// ticks the processes, contracts or amendments of that kind not sent yet and
// starts a run (TransmissaoColare, fed the ticked rows), which the transport
// (DmColare) and the kind's builder carry out. The run's log stays on the
// page "Log de Erros" with each entry's detail and solution. The kinds, their
// lists and columns come from the table of kinds (colare/tiposenviocolare.*).

#include "app/ui/frmbasequarv.h"
#include "colare/tiposenviocolare.h"
#include "platform/db/dataset.h"

#include <QCoreApplication>
#include <QStringList>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class ModeloEnvioColare;
class TDmColare;

class TFrmEnvioColare : public TFrmBaseQUARV {
    Q_OBJECT
public:
    // `argumentos`: the program's command line (developer mode: "design" as
    // the second argument, in any case).
    explicit TFrmEnvioColare(QWidget* parent = nullptr, QStringList argumentos = QCoreApplication::arguments());
    ~TFrmEnvioColare() override;

    QComboBox* cbxEmpresa = nullptr;
    QLineEdit* edtLicitacao = nullptr;
    QLabel* lblAno = nullptr;
    QSpinBox* edtAno = nullptr;
    QPushButton* btnBuscar = nullptr;
    QGroupBox* rgpTipos = nullptr;
    QTabWidget* pgcEnvio = nullptr;
    QTableView* grdEnviarDados = nullptr;
    QTableView* grdLog = nullptr;
    QPlainTextEdit* mmDetalhe = nullptr;
    QPlainTextEdit* mmSolucao = nullptr;
    QPushButton* btnTransmitir = nullptr;
    QPushButton* btnFechar = nullptr;
    QWidget* pnlPrivado = nullptr;
    QCheckBox* chkAmbienteTeste = nullptr;
    QCheckBox* chkSalvarJson = nullptr;

    // Columns of the grid that every kind has first.
    static constexpr int ColunaStatus = 0;  // ENVIOU_TCE
    static constexpr int ColunaGerar = 1;   // GERAR

    // The kind chosen in the radio group (0 to 8).
    int tipoAtual() const { return m_tipo; }
    // Kind change: the kinds with a list of their own reread it; the others
    // keep the grid's list. Then the search.
    void selecionarTipo(int indice);
    // "Buscar": rebuilds the grid's filter from the process, the year and the entity.
    void Buscar();
    // A click on a cell: a click on GERAR ticks or unticks the row.
    void clicarCelula(int linha, int coluna);
    // "Transmitir".
    void Transmitir();

    // The list in the grid (with its filter).
    quarv::db::DataSet& lista() { return m_lista; }
    const std::vector<quarv::colare::TipoEnvioColare>& tipos() const { return m_tipos; }
    // Whether a kind can be chosen: it keeps the grid's list, or its builder
    // is in this build.
    bool disponivel(int indice) const;
    QAbstractButton* botaoTipo(int indice) const;
    bool emExecucao() const { return m_executando; }
    bool modoDesenvolvimento() const { return m_desenvolvimento; }
    // The filter last applied by the search.
    QString filtroAtual() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montarTela();
    void garantirModulos();
    void carregarLista(int indice);
    void atualizarLog();
    void mostrarLinhaLog();
    void atualizarTitulo();
    void processoEditado();
    void aguardar(const QString& mensagem);
    void fecharAguarde();
    void avisarGravacoesPendentes();
    QString filtro() const;

    QStringList m_argumentos;
    bool m_desenvolvimento = false;
    bool m_primeiraExibicao = true;
    bool m_executando = false;
    int m_tipo = 0;
    const std::vector<quarv::colare::TipoEnvioColare>& m_tipos;
    QButtonGroup* m_grupoTipos = nullptr;
    quarv::db::DataSet m_lista;
    ModeloEnvioColare* m_modelo = nullptr;
    QStandardItemModel* m_modeloLog = nullptr;
};

extern TFrmEnvioColare* FrmEnvioColare;

// The program's transport (DmColare), made on first need and alive until the
// program ends.
TDmColare& GarantirTransporteColare();
