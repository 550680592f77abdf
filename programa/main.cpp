// Program entry of the module: the composition root, the one place that
// registers the windows of every subsystem with the shell.
#ifdef QUARV_PROGRAMA

#include "app/mensagens.h"
#include "app/tdm.h"
#include "app/uiservices.h"
#include "programa/frmprincipalrevorur.h"
#include "app/ui/imagens.h"
#include "app/ui/mensagensdialogspadraovcl.h"
#include "app/ui/msgptbr.h"
#include "app/ui/quarvapplication.h"
#include "app/ui/sinaisencerramento.h"
#include "app/ui/uiservicesqt.h"
#include "colare/ui/frmprincipalcolare.h"
#include "generation/ui/janelasgeracao.h"
#include "generation/ui/tfrmgerasicom.h"
#include "registrations/ui/frmconfig.h"
#include "registrations/ui/janelasregistros.h"
#include "reports/ui/uanexosgo.h"
#include "platform/db/dberror.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <memory>

namespace {

#ifdef QUARV_DESENVOLVIMENTO
constexpr bool kBuildDesenvolvimento = true;
#else
constexpr bool kBuildDesenvolvimento = false;
#endif

// The windows that the main window's buttons open: each subsystem registers
// its own (a button left without a window stays disabled).
void registrarJanelas()
{
    registrarJanelasGeracao();
    registrarJanelasConfiguracao();
    registrarJanelasRegistros();
    registrarJanelasAnexos();
    registrarJanelasColare();
}

}  // namespace

int main(int argc, char* argv[])
{
    TSinaisEncerramento::bloquearSinais();  // before any thread starts
    TQuarvApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("QUARV"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUARV_VERSION));
    QApplication::setWindowIcon(imagens::iconeAplicacao());
    InstalarTextosPortugues(app);

    TUiServicesQt servicos;
    quarv::setUiServices(&servicos);
    TMensagensDialogsPadraoVCL::registrar();

    // SIGTERM, SIGINT, SIGHUP: stop a run, close the windows, end.
    TSinaisEncerramento sinais;
    sinais.setExecucoes([] { TFrmGeraSicom::cancelarExecucoes(); },
                        [] { return TFrmGeraSicom::execucaoGlobalEmAndamento(); });
    QObject::connect(&sinais, &TSinaisEncerramento::encerrar, &app,
                     [&servicos](int sinal) { servicos.terminate(128 + sinal); });

    // The global data module. Its database is opened once at load: an
    // unreachable database ends the program before the user hand-off.
    auto dm = std::make_unique<TDM>();
    DM = dm.get();
    try {
        DM->conectar();
        DM->Conexao.close();
        sinais.instalar();  // over the database client's, installed at this first attach
    } catch (const quarv::db::DbError& e) {
        servicos.showMessage(quarv::MessageKind::Error, QStringLiteral("Erro"), e.message());
        return 1;
    } catch (const std::exception& e) {
        servicos.showMessage(quarv::MessageKind::Error, QStringLiteral("Erro"), QString::fromUtf8(e.what()));
        return 1;
    }
    if (servicos.encerramentoPedido())
        return servicos.codigoSaida();

    registrarJanelas();

    OpcoesPrincipal opcoes;
    opcoes.modoDesenvolvimento =
        OpcoesPrincipal::modoDesenvolvimentoPedido(QCoreApplication::arguments(), kBuildDesenvolvimento);
    int codigo = 0;
    {
        TFrmPrincipalREVORUR principal(opcoes);
        servicos.setDono(&principal);
        if (!principal.FormCreate() || servicos.encerramentoPedido())
            return servicos.encerramentoPedido() ? servicos.codigoSaida() : 1;
        principal.showMaximized();
        if (servicos.encerramentoPedido())
            return servicos.codigoSaida();
        // Developer tool: a picture of the main window (tools/screenshot-main.sh).
        const QString captura = qEnvironmentVariable("QUARV_CAPTURA_TELA");
        if (!captura.isEmpty()) {
            if (QScreen* s = QGuiApplication::primaryScreen())
                principal.setGeometry(s->availableGeometry());
            // QUARV_CAPTURA_BOTAO: a button or menu item clicked first (e.g.
            // btnGerar, CadastroDvida1); a modal window it opens is the picture.
            const QString botao = qEnvironmentVariable("QUARV_CAPTURA_BOTAO");
            if (!botao.isEmpty())
                QTimer::singleShot(100, &principal, [&principal, botao] {
                    if (auto* b = principal.findChild<QAbstractButton*>(botao))
                        b->click();
                    else if (auto* a = principal.findChild<QAction*>(botao))
                        a->trigger();
                });
            QTimer::singleShot(qEnvironmentVariableIntValue("QUARV_CAPTURA_ATRASO_MS") + 200, &principal,
                               [&principal, captura] {
                                   QWidget* modal = QApplication::activeModalWidget();
                                   (modal ? modal : static_cast<QWidget*>(&principal))->grab().save(captura);
                                   QCoreApplication::quit();
                               });
        }
        codigo = app.exec();
        servicos.setDono(nullptr);
    }
    if (servicos.encerramentoPedido())
        codigo = servicos.codigoSaida();
    quarv::setUiServices(nullptr);
    DM = nullptr;
    return codigo;
}

#endif  // QUARV_PROGRAMA
