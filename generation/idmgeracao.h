#pragma once
// The generator of the SICOM files of one exercise, as the generation window
// and the headless driver see it.

#include <QString>

namespace quarv::db {
class DataSet;
}
class IGeracaoObserver;
namespace quarv::gen {
struct ContextoExecucao;
}

class IDmGeracao {
public:
    virtual ~IDmGeracao() = default;

    // Runs one generation. Tipo "LOA", "MENSAL", "FOLHA" or "BALANÇO"; UG one
    // entity code (decimal) or codes joined by ", "; Caminho the output folder
    // ending with a separator; Mes the month item text ("05 - MAIO") or empty.
    // Returns true only when the run reached its end without error records
    // (and, when asked, the archive was written); cancellation gives false.
    virtual bool Gera_arquivos(const QString& Tipo, const QString& UG, const QString& Caminho,
                               const QString& Mes, bool _zipar) = 0;
    // The same run from a context already read and checked (lerContexto);
    // the exercise is taken from the database.
    virtual bool Gera_arquivos(const quarv::gen::ContextoExecucao& contexto) = 0;
    // The validation log (erro, descricao, tipo, Arquivo, linha, problema, solucao).
    virtual quarv::db::DataSet& GetDataSourceLog() = 0;
    // Error records of the run (ErrosGeral).
    virtual int GetQuantidadeErros() const = 0;
    // Asks a running generation to stop at its next check. Safe to call from
    // another thread than the one running Gera_arquivos.
    virtual bool Cancelar() = 0;
    // Shows the printed validation list (preview, print, PDF).
    virtual void PrintRelatorioErros(const QString& Entidade, const QString& Mes) = 0;

    // Where the run reports its progress, files, labels and messages; nullptr
    // (the default) reports nothing. Not owned.
    virtual void setObserver(IGeracaoObserver* observer) = 0;
};
