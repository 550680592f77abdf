/*
 * Stores what each observer call reports in public fields, so a test can run a generation and then
 * compare the fields with what it expects. Counters and labels keep only the latest state, while
 * mensagens and aguarde keep every call in order. A file row is known by the index arquivoNovo
 * returns, which arquivoAtualizar takes back; arquivosLimpar makes earlier indexes meaningless.
 * There is no locking, so reads must not overlap a run on another thread.
 */
#pragma once
// An observer that records what a generation run reports, for the tests.

#include "generation/igeracaoobserver.h"

#include <QStringList>
#include <functional>
#include <vector>

struct MensagemGravada {
    TipoMensagem tipo;
    QString texto;
};

class ObservadorGravador : public IGeracaoObserver {
public:
    // Stays -1 until progTotalIniciar is called, which tells a run that never started its progress
    // from one started with 0 parts.
    int progTotal = -1;
    int progTotalFeito = 0;
    int progParcialFeito = 0;
    int progParcialTotal = 0;
    std::vector<LinhaArquivo> arquivos;  // the file list as the window would show it
    QString labArqAtu, labRegAtu, labContaErros = QStringLiteral("...");
    std::vector<MensagemGravada> mensagens;
    int logMostrado = 0;
    QStringList aguarde;  // "mostrar:<texto>" / "fechar"
    int mensagensProcessadas = 0;
    // Called when a file is started (after its row is added): lets a test cancel a run there.
    std::function<void(const QString&)> aoCriarArquivo;

    void progTotalIniciar(int partes) override {
        progTotal = partes;
        progTotalFeito = 0;
    }
    void progTotalAvancar() override { ++progTotalFeito; }
    void progParcialZerar() override { progParcialFeito = 0; }
    // Leaves the done count alone; only progParcialZerar resets it.
    void progParcialPartes(int partes) override { progParcialTotal = partes; }
    void progParcialAvancar() override { ++progParcialFeito; }
    void arquivosLimpar() override { arquivos.clear(); }
    int arquivoNovo(const QString& arquivo, EstadoArquivo estado) override {
        LinhaArquivo l;
        l.arquivo = arquivo;
        l.estado = estado;
        arquivos.push_back(l);
        // The row is already in the list here, so the callback can read it; the index is worked
        // out afterwards, so a callback must not add or clear rows.
        if (aoCriarArquivo)
            aoCriarArquivo(arquivo);
        return int(arquivos.size()) - 1;
    }
    // at() throws std::out_of_range for an index past the list, and for a negative one too, since
    // size_t turns it into a huge number.
    void arquivoAtualizar(int linha, const LinhaArquivo& dados) override { arquivos.at(size_t(linha)) = dados; }
    void setLabArqATU(const QString& t) override { labArqAtu = t; }
    void setLabRegAtu(const QString& t) override { labRegAtu = t; }
    void setLabContaErros(const QString& t) override { labContaErros = t; }
    void mensagem(TipoMensagem tipo, const QString& texto) override { mensagens.push_back({tipo, texto}); }
    void mostrarLogErros() override { ++logMostrado; }
    void aguardeMostrar(const QString& texto) override { aguarde.append(QStringLiteral("mostrar:") + texto); }
    void aguardeFechar() override { aguarde.append(QStringLiteral("fechar")); }
    void processarMensagens() override { ++mensagensProcessadas; }

    QString ultimaMensagem() const { return mensagens.empty() ? QString() : mensagens.back().texto; }
};
