#include "ambientejanelas.h"

#include "colare/construtores/construtorescolare.h"
#include "colare/construtores/dmcolareadesaoregpreco.h"
#include "colare/construtores/dmcolarecontratoaditivo.h"
#include "colare/construtores/dmcolarecontratorescisao.h"
#include "colare/construtores/dmcolarelicitacao2.h"
#include "colare/construtores/dmcolarecontratoinicial.h"
#include "colare/construtores/dmcolaredispensa.h"
#include "colare/construtores/dmcolarelicitacao1.h"
#include "colare/ui/frmaguarde.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace quarv::test {

void JanelasColareTeste::SetUp()
{
    ConstrutorTeste::SetUp();
    m_tdm = std::make_unique<TDM>();
    DM = m_tdm.get();
    DM->conectar();
    DmColare = &dm();
    colare::CriarConstrutoresColare(*DmColare, DM->Conexao);
    for (colare::TConstrutorColare* c :
         std::initializer_list<colare::TConstrutorColare*>{DmColare_Licitacao1, DmColare_Licitacao2,
                                                           DmColare_AdesaoRegPreco, dmColare_Dispensa,
                                                           DmColare_ContratoInicial, DmColare_ContratoAditivo,
                                                           DmColare_ContratoRescisao}) {
        c->pastaCopias = pastaCopias();
        c->pdfs().pasta = pastaPdf();
        c->hoje = [] { return hoje; };
    }
}

void JanelasColareTeste::TearDown()
{
    delete FrmAguarde;
    DmColare_Licitacao1 = nullptr;
    DmColare_Licitacao2 = nullptr;
    DmColare_AdesaoRegPreco = nullptr;
    DmColare_ContratoRescisao = nullptr;
    dmColare_Dispensa = nullptr;
    DmColare_ContratoInicial = nullptr;
    DmColare_ContratoAditivo = nullptr;
    DmColare = nullptr;
    DM = nullptr;
    m_tdm.reset();
    ConstrutorTeste::TearDown();
}

bool JanelasColareTeste::esperar(const std::function<bool()>& pronto, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!pronto()) {
        if (t.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void JanelasColareTeste::capturar(QWidget* w, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("QUARV_CAPTURA_DIR");
    if (pasta.isEmpty())
        return;
    w->show();
    QApplication::processEvents();
    w->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

QStringList JanelasColareTeste::caminhosPedidos() const
{
    QStringList r;
    if (m_servidor)
        for (const PedidoRecebido& p : m_servidor->pedidos())
            r << QString::fromUtf8(p.caminho);
    return r;
}

void quandoAbrirModal(std::function<void(QWidget*)> acao, int tentativas)
{
    QTimer::singleShot(20, [acao, tentativas] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w && tentativas > 0) {
            quandoAbrirModal(acao, tentativas - 1);
            return;
        }
        if (w)
            acao(w);
    });
}

}  // namespace quarv::test
