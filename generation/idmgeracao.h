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

    // Runs one generation, of a context built where the run entered (the
    // window, quarv-gerar) and checked there by validar(); the run control
    // checks it again and takes the exercise from the database. Returns true
    // only when the run reached its end without error records (and, when
    // asked, the archive was written); cancellation gives false.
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
