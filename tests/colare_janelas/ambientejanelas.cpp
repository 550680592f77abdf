/*
 * Surrounds each window test with a data module and the COLARE builders, and takes them down
 * afterwards. SetUp points the globals DM and DmColare at the test's own objects before it creates
 * the builders, then gives these the test folders and a fixed date. The waiting helpers keep the
 * event loop running, so windows can react.
 */
#include "ambientejanelas.h"

#include "colare/construtores/construtorescolare.h"
#include "colare/tiposenviocolare.h"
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
    antesDoInicio();
    colare::CriarConstrutoresColare(*DmColare, DM->Conexao);
    for (const colare::TipoEnvioColare& t : colare::TiposEnvioColare()) {
        // The cast gives null for a layout without a builder or with one of another type; both are
        // skipped.
        auto* c = dynamic_cast<colare::TConstrutorColare*>(DmColare->Construtor(t.leiaute));
        if (!c)
            continue;
        c->pastaCopias = pastaCopias();
        c->pdfs().pasta = pastaPdf();
        c->hoje = [] { return hoje; };
    }
}

void JanelasColareTeste::TearDown()
{
    delete FrmAguarde;
    // The globals are cleared before m_tdm is destroyed, so nothing can reach it through them.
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
    // Call this before exec(), which blocks. 500 retries of 20 ms wait about 10 seconds.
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
