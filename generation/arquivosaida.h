#pragma once
// The open output file of a run: Windows-1252 bytes, CR LF line ends. Lines
// are collected in a large buffer handed to the operating system when it
// fills and at close (a flush per line cost a tenth of a run).

#include <QByteArray>
#include <QString>
#include <cstdio>

class ArquivoSaida {
public:
    ArquivoSaida() = default;
    ~ArquivoSaida() { fechar(); }
    ArquivoSaida(const ArquivoSaida&) = delete;
    ArquivoSaida& operator=(const ArquivoSaida&) = delete;

    // Deletes an existing file of that path and creates it empty.
    // Throws ErroGeracao when it cannot.
    void criar(const QString& caminho);
    // Adds the line and CR LF to the buffer. Throws ErroGeracao when the
    // buffer, full, cannot be written.
    void gravarLinha(const QString& linha);
    // Writes what is left in the buffer and closes. Never throws; returns
    // false when the file could not be written whole (see erro()).
    bool fechar();
    // The system's text of the last write or close error ("" when none).
    const QString& erro() const { return m_erro; }
    bool aberto() const { return m_arquivo != nullptr; }
    const QString& caminho() const { return m_caminho; }

private:
    std::FILE* m_arquivo = nullptr;
    QString m_caminho;
    QByteArray m_buffer;  // the line being written, reused from line to line
    QString m_erro;
};
