#pragma once
// The module's main window: an MDI frame with the exercise in its top band,
// the function buttons in its left bar and the status bar with the scrolling
// text, the clocks and the version. Its creation establishes the logged-in
// user; its first showing opens the database of the exercise.

#include "app/handoffregistros.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBox;
class QToolButton;
class TClockStatus;
class TMarqueeStatus;

struct OpcoesPrincipal {
    // Second command-line argument "design" in a developer build: the login
    // comes from the section LOGIN of KWEN.INI beside the executable.
    bool modoDesenvolvimento = false;
    quarv::handoff::Configuracao handoff = quarv::handoff::Configuracao::carregar();

    // "design" (exactly, as the second argument) selects the developer mode,
    // and only in a developer build.
    static bool modoDesenvolvimentoPedido(const QStringList& argumentos, bool buildDesenvolvimento);
};

class TFrmPrincipalREVORUR : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipalREVORUR(OpcoesPrincipal opcoes = {}, QWidget* parent = nullptr);
    ~TFrmPrincipalREVORUR() override;

    // Creation: establishes the logged-in user. False when the program was
    // told to end (the message has been shown).
    bool FormCreate();
    // First showing: opens the database and fills the window. False when the
    // program was told to end. Runs by itself when the window is first shown.
    bool FormShow();

    // Controls, under the names the rest of the module knows them by.
    QFrame* Panel2 = nullptr;
    QLabel* Image7 = nullptr;
    QLabel* lblExercicioTopo = nullptr;
    QToolButton* btnfechar = nullptr;
    QFrame* RzPanel1 = nullptr;
    QToolBox* RzGroupBar1 = nullptr;
    QToolButton* btnGerar = nullptr;
    QToolButton* btnEntidades = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* BtnDivida = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QMenu* PopDivida = nullptr;
    QAction* CadastroDvida1 = nullptr;
    QAction* MovimentaodaDvida1 = nullptr;
    TMarqueeStatus* RzMarqueeStatus1 = nullptr;
    QLabel* Exerc = nullptr;
    TClockStatus* RzClockStatus2 = nullptr;  // time
    TClockStatus* RzClockStatus1 = nullptr;  // date
    QLabel* Vrs = nullptr;
    QLabel* SCliente = nullptr;
    QMdiArea* mdiArea = nullptr;

    // The windows opened from here (null when not open).
    QWidget* filhoMDIAtivo() const;
    QWidget* FrmPrincipalColare() const { return m_colare; }

    // Enables each button whose window is registered (TRegistroFormularios).
    void atualizarBotoes();

public slots:
    void btnGerarClick();
    void btnEntidadesClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BtnDividaClick();  // "Dívida Consolidada": the popup
    void CadastroDvida1Click();
    void MovimentaodaDvida1Click();
    void BtnAcaoClick();  // "Anexos"
    void SpeedButton4Click();
    void btnfecharClick();
    // While a generation run lasts "Gerar TXT", "Anexos" and "Sair" stay disabled.
    void setExecucaoEmAndamento(bool emAndamento);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void montarTopo();
    void montarBarraLateral(QWidget* host);
    void montarBarraStatus();
    QToolButton* criarBotao(const QString& nome, const QString& texto, int glifo);

    void CarregaUsuarioLogado(bool& continuar);
    void criarRegrasPCASP();
    void abrirFilhoMDI(const QString& botao);
    void abrirModal(const QString& botao);
    void conectarSinalExecucao(QWidget* w);

    OpcoesPrincipal m_opcoes;
    bool m_mostrado = false;
    bool m_execucao = false;
    QPointer<QWidget> m_colare;
};

extern TFrmPrincipalREVORUR* FrmPrincipalREVORUR;
