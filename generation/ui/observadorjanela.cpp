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
    int totalPartes, totalFeito, parcialPartes, arquivo, fechado, linhasFechado;
    QString arqAtu, regAtu, contaErros;
    bool textos, barras, totalIniciado;
    {
        QMutexLocker l(&m_mutex);
        totalPartes = m_totalPartes;
        totalFeito = m_totalFeito;
        totalIniciado = m_totalIniciado;
        parcialPartes = m_parcialPartes;
        arquivo = m_arquivo;
        fechado = m_arquivoFechado;
        linhasFechado = m_linhasFechado;
        arqAtu = m_arqAtu;
        regAtu = m_regAtu;
        contaErros = m_contaErros;
        textos = m_textosMudaram;
        barras = m_barrasMudaram;
        m_textosMudaram = false;
        m_barrasMudaram = false;
    }
    QProgressBar* total = m_janela->ProgTotal;
    QProgressBar* parcial = m_janela->ProgParcial;
    if (barras) {
        total->setMaximum(std::max(1, totalPartes));
        total->setValue(std::min(totalFeito, std::max(1, totalPartes)));
        // "0 de 1 arquivos" is not shown before the run knows its files.
        total->setTextVisible(totalIniciado);
    }

    // The records of the file being written: of the master query's rows when
    // they are known, else an activity bar; full once the file is closed.
    const int feito = m_parcialFeito.load(std::memory_order_relaxed);
    const bool concluido = fechado == arquivo && arquivo > 0;
    int maximo, valor;
    QString registro;
    if (concluido) {
        maximo = valor = std::max(1, linhasFechado);
        registro = QStringLiteral("Registro %1 de %1").arg(linhasFechado);
    } else if (arquivo == 0 || feito == 0) {
        maximo = std::max(1, parcialPartes);
        valor = 0;
    } else if (parcialPartes > 0) {
        maximo = std::max(parcialPartes, feito);
        valor = feito;
        registro = QStringLiteral("Registro %1 de %2").arg(feito).arg(maximo);
    } else {
        maximo = valor = 0;  // busy: the number of rows is not known
        registro = QStringLiteral("Registro %1").arg(feito);
    }
    if (parcial->maximum() != maximo)
        parcial->setRange(0, maximo);
    if (parcial->value() != valor)
        parcial->setValue(valor);
    parcial->setTextVisible(maximo > 0 && arquivo > 0);
    if (registro.isEmpty())
        registro = regAtu;
    if (m_janela->LabRegAtu->text() != registro)
        m_janela->LabRegAtu->setText(registro);

    if (textos) {
        if (m_janela->LabArqATU->text() != arqAtu)
            m_janela->LabArqATU->setText(arqAtu);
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
    m_totalIniciado = false;
    m_arquivo = 0;
    m_arquivoFechado = -1;
    m_linhasFechado = 0;
    m_parcialFeito = 0;
    m_arqAtu = QStringLiteral("Arquivo Atual");
    m_regAtu = QStringLiteral("Registro Atual");
    m_contaErros = QString();
    m_textosMudaram = true;
    m_barrasMudaram = true;
}

void ObservadorJanela::progTotalIniciar(int partes) {
    repetirCancelamento();
    {
        QMutexLocker l(&m_mutex);
        m_totalIniciado = true;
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
    {
        QMutexLocker l(&m_mutex);
        ++m_arquivo;
        m_parcialFeito.store(0, std::memory_order_relaxed);
        m_barrasMudaram = true;
    }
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
    {
        // The file is closed: its bar is full, with the lines it holds.
        QMutexLocker l(&m_mutex);
        m_arquivoFechado = m_arquivo;
        m_linhasFechado = dados.linhas.toInt();
        m_barrasMudaram = true;
    }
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
