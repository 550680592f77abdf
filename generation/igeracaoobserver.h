#pragma once
// What a generation run reports while it works: the progress bars, the file
// list with a status per file, the labels, the messages of the run and the
// wait window. The generation window implements it on its controls; the
// headless driver prints it.
//
// Every call is made on the thread that runs Gera_arquivos. A window that runs
// the generator on a worker thread forwards the calls to its own thread
// (mensagem() must then wait until the user closes the message). All methods
// do nothing by default, so an implementation overrides only what it shows.

#include <QString>

// State images of the file list (imgStatus).
enum class EstadoArquivo {
    DadosIncorretos = 0,    // "Dados incorretos": the file has errors
    ComSucesso = 1,         // "Com Sucesso"
    SendoPreenchido = 2,    // "Sendo Preenchido": being written
    NenhumaInformacao = 3,  // "Nenhuma Informação": only the trailer line
    ComAdvertencia = 4      // "Com Advertência"
};

// One row of the file list (lstArqs): the caption and the five columns.
struct LinhaArquivo {
    QString arquivo;   // "Arquivo": file name without folder
    QString linhas;    // "Linhas"
    QString data;      // "Data": short date
    QString tamanho;   // "Tamanho": e.g. "12,345 Kb"
    QString status;    // "Status": "" / "3 ERROS!" / "COM ADVERTÊNCIA!"
    EstadoArquivo estado = EstadoArquivo::SendoPreenchido;
};

// Dialog type of a message of the run.
enum class TipoMensagem { Informacao, Advertencia, Erro };

class IGeracaoObserver {
public:
    virtual ~IGeracaoObserver() = default;

    // ProgTotal: the files of the run. Reset to `partes` parts, 0 done.
    virtual void progTotalIniciar(int partes) {}
    // ProgTotal one part further.
    virtual void progTotalAvancar() {}

    // ProgParcial: the lines of the current file. Reset to 0 done (the number
    // of parts is kept).
    virtual void progParcialZerar() {}
    // ProgParcial's number of parts (the row count of the master query).
    virtual void progParcialPartes(int partes) {}
    // ProgParcial one part further.
    virtual void progParcialAvancar() {}

    // lstArqs: remove every row.
    virtual void arquivosLimpar() {}
    // lstArqs: a new row (caption and state image), scrolled into view.
    // Returns the row's index for arquivoAtualizar.
    virtual int arquivoNovo(const QString& arquivo, EstadoArquivo estado) { return -1; }
    // lstArqs: fill the row `linha` with the file's columns and state image.
    virtual void arquivoAtualizar(int linha, const LinhaArquivo& dados) {}

    // Labels.
    virtual void setLabArqATU(const QString& texto) {}
    virtual void setLabRegAtu(const QString& texto) {}
    // Set and repainted at once.
    virtual void setLabContaErros(const QString& texto) {}

    // A message dialog with an OK button (returns when it is closed).
    virtual void mensagem(TipoMensagem tipo, const QString& texto) {}
    // Show the page "Log de Erros".
    virtual void mostrarLogErros() {}

    // The wait window ("Aguarde...\rCompactando arquivos") and its release.
    virtual void aguardeMostrar(const QString& texto) {}
    virtual void aguardeFechar() {}

    // Let pending window messages be processed (once per file, when the file
    // is started: the point where a click on "Cancela&r" is handled when the
    // run shares the window's thread).
    virtual void processarMensagens() {}
};
