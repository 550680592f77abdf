#include "generation/ui/observadorjanela.h"

#include "generation/idmgeracao.h"
#include "generation/ui/tfrmgerasicom.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMutexLocker>
#include <QProgressBar>
#include <QThread>

ObservadorJanela::ObservadorJanela(TFrmGeraSicom* janela) : m_janela(janela) {}

bool ObservadorJanela::naJanela() const { return QThread::currentThread() == thread(); }

void ObservadorJanela::executar(std::function<void()> f, bool esperar) {
    if (naJanela()) {
        f();
        return;
    }
    QMetaObject::invokeMethod(this, std::move(f), esperar ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

void ObservadorJanela::alterado() {
    if (naJanela())
        aplicar();
}

void ObservadorJanela::aplicar() {
    int totalPartes, totalFeito, parcialPartes;
    QString arqAtu, regAtu, contaErros;
    bool textos, barras;
    {
        QMutexLocker l(&m_mutex);
        totalPartes = m_totalPartes;
        totalFeito = m_totalFeito;
        parcialPartes = m_parcialPartes;
        arqAtu = m_arqAtu;
        regAtu = m_regAtu;
        contaErros = m_contaErros;
        textos = m_textosMudaram;
        barras = m_barrasMudaram;
        m_textosMudaram = false;
        m_barrasMudaram = false;
    }
    const int parcialFeito = m_parcialFeito.load(std::memory_order_relaxed);
    if (barras) {
        m_janela->ProgTotal->setMaximum(std::max(1, totalPartes));
        m_janela->ProgTotal->setValue(std::min(totalFeito, std::max(1, totalPartes)));
        m_janela->ProgParcial->setMaximum(std::max(1, parcialPartes));
    }
    const int parcialMax = m_janela->ProgParcial->maximum();
    if (m_janela->ProgParcial->value() != std::min(parcialFeito, parcialMax))
        m_janela->ProgParcial->setValue(std::min(parcialFeito, parcialMax));
    if (textos) {
        if (m_janela->LabArqATU->text() != arqAtu)
            m_janela->LabArqATU->setText(arqAtu);
        if (m_janela->LabRegAtu->text() != regAtu)
            m_janela->LabRegAtu->setText(regAtu);
        if (!contaErros.isNull() && m_janela->LabContaErros->text() != contaErros) {
            m_janela->LabContaErros->setText(contaErros);
            m_janela->LabContaErros->repaint();
        }
    }
}

void ObservadorJanela::cancelar() {
    m_cancelar = true;
    if (IDmGeracao* g = m_gerador.load())
        g->Cancelar();
}

void ObservadorJanela::repetirCancelamento() {
    if (m_cancelar.load(std::memory_order_relaxed)) {
        if (IDmGeracao* g = m_gerador.load())
            g->Cancelar();
    }
}

void ObservadorJanela::reiniciar(IDmGeracao* gerador) {
    m_gerador = gerador;
    m_cancelar = false;
    QMutexLocker l(&m_mutex);
    m_proximaLinha = 0;
    m_totalPartes = m_totalFeito = m_parcialPartes = 0;
    m_parcialFeito = 0;
    m_arqAtu = QStringLiteral("Arquivo Atual");
    m_regAtu = QStringLiteral("Registro Atual");
    m_contaErros = QString();
    m_textosMudaram = false;
    m_barrasMudaram = false;
}

void ObservadorJanela::progTotalIniciar(int partes) {
    repetirCancelamento();
    {
        QMutexLocker l(&m_mutex);
        m_totalPartes = partes;
        m_totalFeito = 0;
        m_barrasMudaram = true;
    }
    alterado();
}

void ObservadorJanela::progTotalAvancar() {
    repetirCancelamento();
    {
        QMutexLocker l(&m_mutex);
        ++m_totalFeito;
        m_barrasMudaram = true;
    }
    alterado();
}

void ObservadorJanela::progParcialZerar() {
    repetirCancelamento();
    m_parcialFeito.store(0, std::memory_order_relaxed);
    alterado();
}

void ObservadorJanela::progParcialPartes(int partes) {
    repetirCancelamento();
    {
        QMutexLocker l(&m_mutex);
        m_parcialPartes = partes;
        m_barrasMudaram = true;
    }
    alterado();
}

void ObservadorJanela::progParcialAvancar() {
    m_parcialFeito.fetch_add(1, std::memory_order_relaxed);
    // Per line: shown by the window's timer (or by the next file's start
    // when the run shares the window's thread).
}

void ObservadorJanela::arquivosLimpar() {
    repetirCancelamento();
    m_proximaLinha = 0;
    executar([this] { m_janela->limparArquivos(); });
}

int ObservadorJanela::arquivoNovo(const QString& arquivo, EstadoArquivo estado) {
    repetirCancelamento();
    const int linha = m_proximaLinha++;
    executar([this, arquivo, estado] { m_janela->adicionarArquivo(arquivo, estado); });
    return linha;
}

void ObservadorJanela::arquivoAtualizar(int linha, const LinhaArquivo& dados) {
    executar([this, linha, dados] {
        aplicar();
        m_janela->atualizarArquivo(linha, dados);
    });
}

void ObservadorJanela::setLabArqATU(const QString& texto) {
    repetirCancelamento();
    {
        QMutexLocker l(&m_mutex);
        m_arqAtu = texto;
        m_textosMudaram = true;
    }
    alterado();
}

void ObservadorJanela::setLabRegAtu(const QString& texto) {
    repetirCancelamento();
    {
        QMutexLocker l(&m_mutex);
        m_regAtu = texto;
        m_textosMudaram = true;
    }
    alterado();
}

void ObservadorJanela::setLabContaErros(const QString& texto) {
    repetirCancelamento();
    {
        QMutexLocker l(&m_mutex);
        m_contaErros = texto;
        m_textosMudaram = true;
    }
    alterado();
}

void ObservadorJanela::mensagem(TipoMensagem tipo, const QString& texto) {
    // Waits for the user: the run does not go on (nor write its log) meanwhile.
    executar(
        [this, tipo, texto] {
            aplicar();
            m_janela->mostrarMensagem(tipo, texto);
        },
        true);
}

void ObservadorJanela::mostrarLogErros() {
    executar([this] { m_janela->mostrarLogErros(); });
}

void ObservadorJanela::aguardeMostrar(const QString& texto) {
    executar([this, texto] { m_janela->mostrarAguarde(texto); });
}

void ObservadorJanela::aguardeFechar() {
    executar([this] { m_janela->fecharAguarde(); });
}

void ObservadorJanela::processarMensagens() {
    repetirCancelamento();
    if (naJanela()) {
        aplicar();
        QCoreApplication::processEvents();
    }
}
