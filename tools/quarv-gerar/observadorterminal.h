#pragma once
// Prints what a generation run reports: one line per file when it is done,
// the messages of the run and the error count.

#include "generation/igeracaoobserver.h"

#include <QString>
#include <QTextStream>
#include <vector>

// A text of the generator as the terminal shows it: instructions about the
// module's buttons say what to set or run instead, and every line break
// (CR, LF or CR LF) becomes the separator.
QString textoParaTerminal(const QString& texto, const QString& separador);

class ObservadorTerminal : public IGeracaoObserver {
public:
    explicit ObservadorTerminal(bool detalhado) : m_detalhado(detalhado) {}

    void progTotalIniciar(int partes) override;
    void progTotalAvancar() override { ++m_feitos; }
    int arquivoNovo(const QString& arquivo, EstadoArquivo estado) override;
    void arquivoAtualizar(int linha, const LinhaArquivo& dados) override;
    void setLabContaErros(const QString& texto) override { m_contaErros = texto; }
    void mensagem(TipoMensagem tipo, const QString& texto) override;
    void aguardeMostrar(const QString& texto) override;

    const QString& contaErros() const { return m_contaErros; }
    // The files the run writes, its documents included (the run's parts, which
    // the generator announces, leave the planning run's documents out).
    void setTotalArquivos(int total) { m_totalArquivos = total; }

private:
    QTextStream m_out{stdout};
    QTextStream m_err{stderr};
    bool m_detalhado;
    int m_total = 0;
    int m_totalArquivos = 0;
    int m_feitos = 0;
    std::vector<QString> m_arquivos;
    QString m_contaErros;
};
