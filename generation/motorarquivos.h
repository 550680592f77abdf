#pragma once
// The file engine of the SICOM generators: one output file at a time with its
// line numbers and trailer, the field formatter applied to declared records,
// the validation log, cancellation and progress reports. The generators of
// each exercise own one and hand it their records; it owns its state.
//
// Every line of a file has the layout's length (trailer blanks + 2 + the width
// of the line number, or the length given for a layout without trailer); a
// line of another length is logged and fitted.

#include "generation/arquivosaida.h"
#include "generation/igeracaoobserver.h"
#include "generation/registro.h"
#include "generation/regrasmotor.h"
#include "platform/db/dataset.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <initializer_list>
#include <vector>

namespace quarv::gen {

// A record bound to a query result: the position of each column it reads,
// resolved once per query.
class RegistroVinculado {
public:
    // Throws ErroGeracao naming the record's field and the column when the
    // result has no such column.
    RegistroVinculado(Registro registro, const db::DataSet& resultado);
    const Registro& registro() const { return m_registro; }
    int posicao(std::size_t campo) const { return m_posicoes[campo]; }

private:
    Registro m_registro;
    std::vector<int> m_posicoes;
};

// The position of a column of a query result; throws ErroGeracao when missing.
int posicaoColuna(const db::DataSet& resultado, const char* coluna);

class MotorArquivos {
public:
    explicit MotorArquivos(RegrasMotor regras = RegrasMotor::exercicio2019());
    MotorArquivos(const MotorArquivos&) = delete;
    MotorArquivos& operator=(const MotorArquivos&) = delete;

    const RegrasMotor& regras() const { return m_regras; }
    // Where progress, files and messages are reported; nullptr reports nothing. Not owned.
    void setObservador(IGeracaoObserver* observador);
    IGeracaoObserver& observador() { return *m_obs; }

    // ---- run ----
    // A new run writing into `pasta` (ending with "/"): empty log, counters at
    // zero, no cancellation. With `listarArquivos` every file created is kept
    // for the archive.
    void iniciarExecucao(const QString& pasta, bool listarArquivos);
    const QString& pasta() const { return m_pasta; }
    void setPasta(const QString& pasta) { m_pasta = pasta; }
    const QStringList& arquivosGerados() const { return m_arquivos; }

    // ---- cancellation (safe from another thread) ----
    void cancelar() { m_cancela = true; }
    bool cancelado() const { return m_cancela; }
    // Throws CancelamentoGeracao when the run was cancelled.
    void verificaCancelamento();

    // ---- the current file ----
    // Creates `nome` in the run's folder. trailer: blanks of the "99" line, 0
    // for none. tamanhoLinha: length of every line; -1 gives trailer + 2 +
    // tamSequencia (0 for a file that holds no line).
    void criar(const QString& nome, int trailer, int tamanhoLinha = -1, int tamSequencia = 6);
    // Writes one line; a line of another length is logged and fitted.
    void gravaLinha(const QString& linha);
    // Formats the record's fields (columns from `linha`, the writer's values
    // from `valores`), adds the line number and writes the line.
    void grava(const RegistroVinculado& registro, const std::vector<db::Value>& linha,
               std::initializer_list<db::Value> valores = {});
    void grava(const RegistroVinculado& registro, const std::vector<db::Value>& linha,
               const std::vector<db::Value>& valores);
    // A record without columns.
    void grava(Registro registro, std::initializer_list<db::Value> valores = {});
    void grava(Registro registro, const std::vector<db::Value>& valores);
    // The line without writing it (no line number).
    QString monta(const RegistroVinculado& registro, const std::vector<db::Value>& linha,
                  std::initializer_list<db::Value> valores = {});
    // Writes the trailer (when the file has one), closes the file and fills
    // its row of the file list.
    void fechar();
    // Closes the file as far as it went, without trailer (a cancelled or failed run).
    void fecharSemTrailer();
    bool arquivoAberto() const { return m_saida.aberto(); }

    const QString& arquivo() const { return m_arq; }
    // Number of the line being written (the next line of the file).
    int linha() const { return m_seq; }
    int tamanhoLinha() const { return m_tamanhoLinha; }

    // One value formatted alone (the kind as its layout text); a value that
    // does not fit is logged as a problem of the current file and line.
    QString Ret(const QString& Tipo, const QString& Valor, int Tamanho);
    QString formata(const DefCampo& campo, const db::Value& valor);

    // ---- validation log ----
    static void DefineCamposLog(db::DataSet& log);
    db::DataSet& log() { return m_log; }
    void Log(const QString& Erro, const QString& Descricao, const QString& Tipo, const QString& Arquivo,
             const QString& Problema, const QString& Solucao, int Linha);
    // A problem of the current file and line.
    void LogLinha(const QString& Erro, const QString& Descricao, const QString& Tipo, const QString& Problema,
                  const QString& Solucao);
    // Error records of the run.
    int erros() const { return m_errosGeral; }

private:
    QString montaCampos(const Registro& r, const RegistroVinculado* v, const std::vector<db::Value>* linha,
                        const db::Value* valores, std::size_t qtdValores);
    void gravaComSequencia(QString texto);
    QString formataCampo(const DefCampo& campo, const db::Value& valor);
    bool anexaDireto(QString& linha, const DefCampo& campo, const db::Value& valor) const;
    bool anexaFixo(QString& linha, const DefCampo& campo) const;

    RegrasMotor m_regras;
    IGeracaoObserver m_semObservador;
    IGeracaoObserver* m_obs = &m_semObservador;
    std::atomic<bool> m_cancela{false};

    QString m_pasta;
    bool m_listarArquivos = false;
    QStringList m_arquivos;

    ArquivoSaida m_saida;
    QString m_arq;
    int m_seq = 1;
    int m_qtdLinha = 0;
    int m_qtdErros = 0;
    bool m_advertencia = false;
    int m_trailer = 0;
    int m_tamanhoLinha = 0;
    int m_tamSequencia = 6;
    int m_iLst = -1;

    db::DataSet m_log;
    int m_errosGeral = 0;
    QString m_linhaMontada;  // reused from line to line
};

}  // namespace quarv::gen
