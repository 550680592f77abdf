/*
 * Takes the run's reports on whatever thread they arrive and turns them into signals on the thread
 * this object lives in. Events whose order matters go through executar, which calls directly or
 * queues. Progress and labels are stored under m_mutex with a changed flag, and aplicar later
 * copies them out and emits one combined state. reiniciar must come before a run starts, because
 * it sets the generator that cancelar and repetirCancelamento address.
 */
#include "generation/ui/observadorjanela.h"

#include "generation/idmgeracao.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>
#include <algorithm>

ObservadorJanela::ObservadorJanela(QObject* parent) : QObject(parent) {}

bool ObservadorJanela::naJanela() const { return QThread::currentThread() == thread(); }

void ObservadorJanela::executar(std::function<void()> f, bool esperar) {
    // The direct call is needed as well as quick: a blocking queued call to the caller's own
    // thread would deadlock.
    if (naJanela()) {
        f();
        return;
    }
    QMetaObject::invokeMethod(this, std::move(f), esperar ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

// On another thread the change only waits in the fields until the window's next aplicar; when the
// run shares the window's thread it is signalled at once.
void ObservadorJanela::alterado() {
    if (naJanela())
        aplicar();
}

void ObservadorJanela::aplicar() {
    int totalPartes, totalFeito, parcialPartes, arquivo, fechado, linhasFechado;
    QString arqAtu, regAtu, contaErros;
    bool textos, barras, totalIniciado;
    {
        // Values and flags are copied, and the flags cleared, in one lock, so a change made later
        // sets its flag again and is not lost. The lock ends before the signal, so slots run
        // without holding it.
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
    ProgressoGeracao p;
    p.barras = barras;
    p.totalMaximo = std::max(1, totalPartes);
    // The value is held within the maximum: 4 files done of 3 announced shows 3 of 3.
    p.totalValor = std::min(totalFeito, std::max(1, totalPartes));
    p.totalTexto = totalIniciado;

    // The records of the file being written: of the master query's rows when
    // they are known, else an activity bar; full once the file is closed.
    const int feito = m_parcialFeito.load(std::memory_order_relaxed);
    // The file is closed when the number noted by arquivoAtualizar equals the current one. The
    // next progParcialZerar raises m_arquivo, which ends this state.
    const bool concluido = fechado == arquivo && arquivo > 0;
    if (concluido) {
        // A file with 0 lines still gets a full bar, 1 of 1, with the text "Registro 0 de 0"; a
        // range of 0 would be the busy bar.
        p.parcialMaximo = p.parcialValor = std::max(1, linhasFechado);
        p.registro = QStringLiteral("Registro %1 de %1").arg(linhasFechado);
    } else if (arquivo == 0 || feito == 0) {
        p.parcialMaximo = std::max(1, parcialPartes);
        p.parcialValor = 0;
    } else if (parcialPartes > 0) {
        // Lines can outnumber the announced rows: with 10 rows and 12 lines the bar shows 12 of 12
        // instead of leaving its range.
        p.parcialMaximo = std::max(parcialPartes, feito);
        p.parcialValor = feito;
        p.registro = QStringLiteral("Registro %1 de %2").arg(feito).arg(p.parcialMaximo);
    } else {
        p.parcialMaximo = p.parcialValor = 0;  // busy: the number of rows is not known
        p.registro = QStringLiteral("Registro %1").arg(feito);
    }
    p.parcialTexto = p.parcialMaximo > 0 && arquivo > 0;
    if (p.registro.isEmpty())
        p.registro = regAtu;
    p.textos = textos;
    p.arquivoAtual = arqAtu;
    p.contaErros = contaErros;
    emit progresso(p);
}

void ObservadorJanela::cancelar() {
    // The flag is set before the generator is called, so a later report repeats the request if the
    // run clears its own flag in between.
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
    // Differs from m_arquivo, so no file counts as closed at the start.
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
    // Runs once per line, so it takes no lock and sets no flag; aplicar sends the partial values
    // even when neither flag is set.
    m_parcialFeito.fetch_add(1, std::memory_order_relaxed);
    // Per line: shown by the window's timer (or by the next file's start
    // when the run shares the window's thread).
}

void ObservadorJanela::arquivosLimpar() {
    repetirCancelamento();
    m_proximaLinha = 0;
    executar([this] { emit arquivosLimpos(); });
}

int ObservadorJanela::arquivoNovo(const QString& arquivo, EstadoArquivo estado) {
    repetirCancelamento();
    // The row number is counted here because the row itself may still be queued for the window. It
    // matches the list as long as rows are added in order and arquivosLimpar resets both sides.
    const int linha = m_proximaLinha++;
    executar([this, arquivo, estado] { emit arquivoAdicionado(arquivo, estado); });
    return linha;
}

void ObservadorJanela::arquivoAtualizar(int linha, const LinhaArquivo& dados) {
    {
        // The file is closed: its bar is full, with the lines it holds.
        QMutexLocker l(&m_mutex);
        m_arquivoFechado = m_arquivo;
        // A text that is not a number counts as 0 lines.
        m_linhasFechado = dados.linhas.toInt();
        m_barrasMudaram = true;
    }
    executar([this, linha, dados] {
        // The full bar is signalled before the row changes. The lambda holds its own copy of
        // dados, since a queued call runs after the caller has gone on.
        aplicar();
        emit arquivoAtualizado(linha, dados);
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
            // Bars and labels are brought up to date first, as they stay visible behind the
            // message.
            aplicar();
            emit mensagemPedida(tipo, texto);
        },
        true);
}

void ObservadorJanela::mostrarLogErros() {
    executar([this] { emit logErrosPedido(); });
}

void ObservadorJanela::aguardeMostrar(const QString& texto) {
    executar([this, texto] { emit aguardePedido(texto); });
}

void ObservadorJanela::aguardeFechar() {
    executar([this] { emit aguardeFechado(); });
}

void ObservadorJanela::processarMensagens() {
    repetirCancelamento();
    if (naJanela()) {
        aplicar();
        // Events are pumped only on the window's thread, where a run would otherwise freeze it; on
        // a worker thread the window has its own event loop.
        QCoreApplication::processEvents();
    }
}
