#pragma once
// The open output file of a run: Windows-1252 bytes, CR LF line ends. Lines
// are collected in a large buffer; a full buffer is handed to a writing
// thread while the next lines fill a second one, so the system's write of a
// large file overlaps the work that produces its lines. The thread and the
// two buffers serve every file the object writes in turn (a run writes
// dozens of small files), and end with the object.
// A write error reaches the caller at the next hand-over or at the close,
// with the reason (motivoFalha) and the file.

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

class ArquivoSaida {
public:
    ArquivoSaida() = default;
    ~ArquivoSaida();
    ArquivoSaida(const ArquivoSaida&) = delete;
    ArquivoSaida& operator=(const ArquivoSaida&) = delete;

    // Deletes an existing file of that path and creates it empty.
    // Throws ErroGeracao when it cannot.
    void criar(const QString& caminho);
    // Adds the line and CR LF to the buffer. Throws ErroGeracao when an
    // earlier buffer could not be written.
    void gravarLinha(const QString& linha);
    // Writes what is left and closes. Never throws; returns false when the
    // file could not be written whole (see erro()).
    bool fechar();
    // Why the first write or the close failed (motivoFalha; "" when none).
    const QString& erro() const { return m_erro; }
    bool aberto() const { return m_arquivo != nullptr; }
    const QString& caminho() const { return m_caminho; }

    // Why a file could not be created or written, in Portuguese, from the
    // system's error number (disk full, no permission, read-only...).
    static QString motivoFalha(int erro);

    // The write of a buffer (fwrite when null): a test puts one that fails
    // as a full disk does, for every file of the process.
    using Gravacao = std::size_t (*)(const void* dados, std::size_t tamanho, std::FILE* arquivo);
    static void setGravacao(Gravacao gravacao);

private:
    static constexpr qsizetype kTamanhoBuffer = 1 << 20;

    // Hands the filled buffer to the writing thread (waiting for the one
    // before) and returns the system's error number of the writes so far.
    int entregar();
    // Waits until the writing thread holds no buffer; returns its error number.
    int aguardarGravacao(std::unique_lock<std::mutex>& trava);
    void gravador();
    // Makes sure the writing thread runs (it is started at the first file).
    void iniciarGravador();

    std::FILE* m_arquivo = nullptr;
    QString m_caminho;
    QString m_erro;
    QByteArray m_enchendo;  // the lines being collected (this thread only)

    // Shared with the writing thread, under m_trava.
    std::mutex m_trava;
    std::condition_variable m_sinal;
    QByteArray m_entregue;  // the buffer being written
    bool m_temEntregue = false;
    bool m_encerrar = false;
    int m_errno = 0;        // first error of a write, 0 while none
    std::thread m_thread;
};
