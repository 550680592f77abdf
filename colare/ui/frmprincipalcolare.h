#pragma once
// The COLARE work area: a side bar whose "Transmitir" opens the send window
// inside the content panel, and a menu with the commitment PDFs, the
// certificate set-up, the code mappings, the court's web pages and the
// certificate holder's representations. The main window's "COLARE" button
// opens it (registrarJanelasColare).

#include "app/ui/gerenciaform.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <functional>

class QAction;
class QMenu;
class QToolBox;
class QToolButton;
class TFrmEnvioColare;

class TFrmPrincipalColare : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipalColare(QWidget* parent = nullptr, QStringList argumentos = QCoreApplication::arguments());
    ~TFrmPrincipalColare() override;

    QToolBox* RzGroupBar1 = nullptr;
    QToolButton* btnTransmitir = nullptr;
    QWidget* pnContent = nullptr;
    TGerenciaForm* FGerenciadorForm = nullptr;

    QMenu* mnuAnexar = nullptr;
    QMenu* mnuConfiguracoes = nullptr;
    QMenu* mnuUtilitarios = nullptr;
    QAction* actEmpenhos = nullptr;
    QAction* actCertificadoDigital = nullptr;
    QAction* actCertificadoNovo = nullptr;
    QAction* actUnidadesMedida = nullptr;
    QAction* actTiposDocumento = nullptr;
    QAction* actColareEnvios = nullptr;
    QAction* actDocumentacao = nullptr;
    QAction* actAssinadorTcm = nullptr;
    QAction* actAssinadorSerpro = nullptr;
    QAction* actVerRepresentacoes = nullptr;

    // "Transmitir": the send window inside pnContent (brought forward when open).
    void Transmitir();
    TFrmEnvioColare* janelaEnvio() const;
    // "Ver Representações"; failures reach the error display.
    void VerRepresentacoes();
    // Opens one of the four pages ("URL_COLARE_ENVIOS", ...); a blank setting
    // says which key to fill.
    void abrirPagina(const QString& chave);

    // How web pages are opened (default: the desktop's browser); tests replace it.
    static std::function<bool(const QUrl&)>& abridorUrl();

protected:
    void showEvent(QShowEvent* e) override;
    // Esc closes the window (the send window inside it passes Esc on here).
    void keyPressEvent(QKeyEvent* e) override;

private:
    void montarMenu();
    QStringList m_argumentos;
    QPointer<TFrmEnvioColare> m_envio;
    QString m_urlRepresentacoes;
};

extern TFrmPrincipalColare* FrmPrincipalColare;

// Registers the COLARE work area under the main window's "COLARE" button.
void registrarJanelasColare();
