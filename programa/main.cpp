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
#ifdef QUARV_CAPTURA
#include "tools/captura-tela/captura.h"
#endif

#include <QApplication>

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
#ifdef QUARV_CAPTURA
        capturarAoMostrar(principal);  // only in quarv-captura (tools/screenshot-main.sh)
#endif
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
