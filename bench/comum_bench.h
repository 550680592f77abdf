#pragma once
// Pieces the generation benchmarks share: command-line options, the demo
// database of a scale (created unless it is already there) and an observer
// that counts files, lines and messages.

#include "db/basedemo.h"
#include "generation/igeracaoobserver.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace quarv::bench {

// The value after `nome` on the command line, or `padrao`.
inline QString argumento(const QStringList& args, const QString& nome, const QString& padrao) {
    const int i = int(args.indexOf(nome));
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : padrao;
}

// The demo database of `exercicio` in `pasta`: reused when it is there,
// otherwise created at `escala`. KWEN_INI_DIR is pointed at it.
inline quarv::demodb::Result abreBaseDemo(const QString& pasta, int escala, int exercicio = 2019) {
    quarv::demodb::Result base = quarv::demodb::caminhosBaseDemo(pasta, exercicio);
    if (!QFileInfo::exists(base.bancoPrincipal)) {
        QElapsedTimer t;
        t.start();
        quarv::demodb::Options o;
        o.pasta = pasta;
        o.escala = escala;
        o.exercicio = exercicio;
        base = quarv::demodb::criarBaseDemo(o);
        std::printf("demo database, scale %d: %.1f s\n", escala, t.elapsed() / 1000.0);
    } else {
        std::printf("demo database reused: %s\n", qPrintable(base.bancoPrincipal));
    }
    qputenv("KWEN_INI_DIR", base.raiz.toLocal8Bit());
    return base;
}

class ObservadorContador : public IGeracaoObserver {
public:
    long long linhas = 0;
    int arquivos = 0;
    QStringList mensagens;
    QString arquivoAtual;  // the file being written (the queries opened now are its own)
    int arquivoNovo(const QString& arquivo, EstadoArquivo) override {
        arquivoAtual = arquivo;
        return -1;
    }
    void arquivoAtualizar(int, const LinhaArquivo& d) override {
        ++arquivos;
        linhas += d.linhas.toLongLong();
    }
    void mensagem(TipoMensagem, const QString& texto) override { mensagens.append(texto); }
};

}  // namespace quarv::bench
