#pragma once
// Carries what a generation run reports to the generation window, as
// signals: it knows nothing of the window, which connects to them. The run
// may work on another thread: the file list, messages and the wait window are
// signalled on the window's thread in the order they happen (a message waits
// until the user closes it); progress and labels, which change per line, are
// kept here and signalled by aplicar() a few times per second.

#include "generation/igeracaoobserver.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>

class IDmGeracao;

// What the progress bars and the labels show at one moment.
struct ProgressoGeracao {
    bool barras = false;         // the total bar changed
    int totalMaximo = 1;
    int totalValor = 0;
    bool totalTexto = false;     // "0 de 1 arquivos" is not shown before the run knows its files
    int parcialMaximo = 1;       // 0: an activity bar (the number of rows is not known)
    int parcialValor = 0;
    bool parcialTexto = false;
    QString registro;            // LabRegAtu
    bool textos = false;         // the labels below changed
    QString arquivoAtual;        // LabArqATU
    QString contaErros;          // LabContaErros; null: unchanged
};

class ObservadorJanela : public QObject, public IGeracaoObserver {
    Q_OBJECT
public:
    explicit ObservadorJanela(QObject* parent = nullptr);

    // Signals the progress and labels that changed since the last call (on
    // the window's thread).
    void aplicar();
    // Forgets what the last run showed (before a new run starts) and takes
    // the generator of the new run.
    void reiniciar(IDmGeracao* gerador);
    // Asks the run to stop. A request made before the run has started keeps
    // being repeated at each report of the run until it is taken (a run
    // clears its flag when it starts).
    void cancelar();

    // ---- IGeracaoObserver ----
    void progTotalIniciar(int partes) override;
    void progTotalAvancar() override;
    void progParcialZerar() override;
    void progParcialPartes(int partes) override;
    void progParcialAvancar() override;
    void arquivosLimpar() override;
    int arquivoNovo(const QString& arquivo, EstadoArquivo estado) override;
    void arquivoAtualizar(int linha, const LinhaArquivo& dados) override;
    void setLabArqATU(const QString& texto) override;
    void setLabRegAtu(const QString& texto) override;
    void setLabContaErros(const QString& texto) override;
    void mensagem(TipoMensagem tipo, const QString& texto) override;
    void mostrarLogErros() override;
    void aguardeMostrar(const QString& texto) override;
    void aguardeFechar() override;
    void processarMensagens() override;

signals:
    // All on the window's thread.
    void progresso(const ProgressoGeracao& estado);
    void arquivosLimpos();
    void arquivoAdicionado(const QString& arquivo, EstadoArquivo estado);
    void arquivoAtualizado(int linha, const LinhaArquivo& dados);
    // The run waits until the slot returns (the user closed the message).
    void mensagemPedida(TipoMensagem tipo, const QString& texto);
    void logErrosPedido();
    void aguardePedido(const QString& texto);
    void aguardeFechado();

private:
    bool naJanela() const;
    // Runs f on the window's thread: at once when already there; otherwise
    // queued (in order), or waiting for it when `esperar`.
    void executar(std::function<void()> f, bool esperar = false);
    void alterado();
    void repetirCancelamento();

    std::atomic<IDmGeracao*> m_gerador{nullptr};
    std::atomic<bool> m_cancelar{false};
    std::atomic<int> m_proximaLinha{0};

    QMutex m_mutex;
    // The file being written: counted at each progParcialZerar; the file
    // whose row was filled (closed) and its line count.
    int m_arquivo = 0;
    int m_arquivoFechado = -1;
    int m_linhasFechado = 0;
    bool m_totalIniciado = false;
    int m_totalPartes = 0;
    int m_totalFeito = 0;
    int m_parcialPartes = 0;
    std::atomic<int> m_parcialFeito{0};
    QString m_arqAtu;
    QString m_regAtu;
    QString m_contaErros;
    bool m_textosMudaram = false;
    bool m_barrasMudaram = false;
};
