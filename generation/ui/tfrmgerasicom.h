#pragma once
// The generation window: the user picks a run type, month, entity and output
// folder and starts a SICOM run; the window shows the files of the run with a
// status per file, the progress, the error count and the validation log, and
// prints the log. The last choices are kept in QUARVPARAMS.ini.
//
// The run works on a thread of its own, so the window repaints and
// "Cancela&r" is taken at once (the run stops at its next check point).
// While a run lasts the window accepts no input but its own, refuses to
// close, and signals execucaoEmAndamento(true) so that the main window keeps
// "Gerar TXT", "Anexos" and "Sair" disabled; nothing else touches the
// database connection meanwhile.

#include "generation/contextoexecucao.h"
#include "generation/igeracaoobserver.h"

#include <QString>
#include <QWidget>
#include <exception>
#include <memory>
#include <vector>

class IDmGeracao;
class ModeloLog;
class ObservadorJanela;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QThread;
class QTimer;
class QToolButton;
class QTreeWidget;
class TfrmAguardeVista;
struct ProgressoGeracao;

class TFrmGeraSicom : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool emExecucao READ emExecucao NOTIFY execucaoEmAndamento)
public:
    explicit TFrmGeraSicom(QWidget* parent = nullptr);
    ~TFrmGeraSicom() override;

    // Whether a run of this window is in progress.
    bool emExecucao() const { return m_emExecucao; }
    // Whether a run of any generation window is in progress.
    static bool execucaoGlobalEmAndamento();
    // Asks the run of the open generation window to stop, without a message
    // (the program is ending).
    static void cancelarExecucoes();

    // ---- fields ----
    quarv::gen::TipoExecucao TipoArq = quarv::gen::TipoExecucao::Mensal;  // of the last confirmation
    std::vector<int> Entidade;  // one entity code, or every listed code (the consolidated item)
    QString PathTxt;            // output folder ending with a separator
    IDmGeracao* _DmGeracao = nullptr;  // the current generator (owned by the window)
    std::vector<int> TodasEntidades;   // every listed entity code, in the list's order

    // The INI file of the remembered choices: CaminhoDB("D") + "QUARVPARAMS.ini".
    static QString arquivoIni();

    // ---- controls ----
    QLabel* PanelTitulo = nullptr;
    QTabWidget* RzPageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QComboBox* ComboTipo = nullptr;
    QComboBox* ComboMes = nullptr;
    QComboBox* comboEntidade = nullptr;
    QLineEdit* EdCaminho = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QCheckBox* CKZIP = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
    QPushButton* BtnSair = nullptr;
    QTreeWidget* lstArqs = nullptr;
    QLabel* LabContaErros = nullptr;
    QLabel* LabArqATU = nullptr;
    QProgressBar* ProgTotal = nullptr;
    QProgressBar* ProgParcial = nullptr;
    QLabel* LabRegAtu = nullptr;
    QLabel* LabSemGerador = nullptr;  // shown when the exercise has no generator
    QTableView* DBGrid1 = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QPlainTextEdit* DBMemo2 = nullptr;
    QPushButton* btnImprimir = nullptr;

    // The consolidated item of the entity list in a balance run.
    static const QString kConsolidado;

    // ---- what a run shows (on the window's thread) ----
    int adicionarArquivo(const QString& arquivo, EstadoArquivo estado);
    void atualizarArquivo(int linha, const LinhaArquivo& dados);
    void limparArquivos();
    // Rows left "Sendo Preenchido" by a run that failed.
    void marcarInterrompidos();
    void mostrarMensagem(TipoMensagem tipo, const QString& texto);
    void mostrarLogErros();
    void mostrarAguarde(const QString& texto);
    void fecharAguarde();
    // The bars and labels as the run's observer signals them.
    void mostrarProgresso(const ProgressoGeracao& estado);

    ModeloLog* modeloLog() const { return m_modeloLog; }

public slots:
    void FormShow();
    void ComboTipoChange();
    void BtnOkClick();
    void BtnCancelClick();
    void btnImprimirClick();
    void BtnSairClick();
    void RzPageControl1Change();
    void SpeedButton1Click();

signals:
    // A run starts (true) or has ended (false).
    void execucaoEmAndamento(bool emAndamento);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montar();
    QWidget* montarPaginaGeracao();
    QWidget* montarPaginaLog();
    void GravaIniGeracao();
    void LerIniGeracao();
    void preencherEntidades();
    int exercicio();
    bool novoGerador(bool avisar);
    void vincularLog();
    void mostrarRegistroLog(int linha);
    void habilitarSelecao(bool sim);
    // The run the controls ask for: entity codes from the items' data, the
    // month from its index.
    quarv::gen::ContextoExecucao contextoEscolhido() const;
    QWidget* controleDo(quarv::gen::ProblemaContexto problema) const;
    void iniciarExecucao(const quarv::gen::ContextoExecucao& contexto);
    void fimExecucao();
    bool falha(const QString& mensagem, QWidget* foco);
    bool pertenceAJanela(QObject* alvo) const;

    ModeloLog* m_modeloLog = nullptr;
    std::unique_ptr<ObservadorJanela> m_observador;
    QThread* m_thread = nullptr;
    QTimer* m_timerProgresso = nullptr;
    TfrmAguardeVista* m_aguarde = nullptr;
    std::exception_ptr m_erroExecucao;
    bool m_emExecucao = false;
    bool m_mostrada = false;
    int m_exercicio = 0;
};

// The open generation window (null when none is open).
extern TFrmGeraSicom* FrmGeraSicom;
