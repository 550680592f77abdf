#pragma once
// The open output file of a run: Windows-1252 bytes, CR LF line ends, each
// line handed to the operating system as soon as it is written (no sync to
// disk per line).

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
    // Writes the line and CR LF and flushes. Throws ErroGeracao on a write error.
    void gravarLinha(const QString& linha);
    // Never throws; returns false when the last bytes could not be written.
    bool fechar();
    bool aberto() const { return m_arquivo != nullptr; }
    const QString& caminho() const { return m_caminho; }

private:
    std::FILE* m_arquivo = nullptr;
    QString m_caminho;
    QByteArray m_buffer;  // the line being written, reused from line to line
};
