#pragma once
// Pieces the generation benchmarks share: command-line options, the demo
// database of a scale (created unless it is already there) and an observer
// that counts files, lines and messages.

#include "db/basedemo.h"
#include "generation/contextoexecucao.h"
#include "generation/igeracaoobserver.h"

#include <QElapsedTimer>
#include <map>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace quarv::bench {

// The value after `nome` on the command line, or `padrao`.
inline QString argumento(const QStringList& args, const QString& nome, const QString& padrao) {
    const int i = int(args.indexOf(nome));
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : padrao;
}

// A run of `entidades` (codes as the option gives them, "1" or "1,2") and
// `mes` (0 for the planning-law run) written to `pasta`, without archive.
inline quarv::gen::ContextoExecucao execucao(quarv::gen::TipoExecucao tipo, const QString& entidades, int mes,
                                             const QString& pasta) {
    quarv::gen::ContextoExecucao c;
    c.tipo = tipo;
    for (const QString& e : entidades.split(QLatin1Char(',')))
        c.entidades.push_back(e.trimmed().toInt());
    c.mes = mes;
    c.pasta = pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
    return c;
}

// The demo database of `exercicio` in `pasta`: reused when it is there,
// otherwise created at `escala`. KWEN_INI_DIR is pointed at it.
// Without `estatisticas`, a database created here keeps its indexes without
// statistics (selectivity 0).
inline quarv::demodb::Result abreBaseDemo(const QString& pasta, int escala, int exercicio = 2019,
                                          bool estatisticas = true) {
    quarv::demodb::Result base = quarv::demodb::caminhosBaseDemo(pasta, exercicio);
    if (!QFileInfo::exists(base.bancoPrincipal)) {
        QElapsedTimer t;
        t.start();
        quarv::demodb::Options o;
        o.pasta = pasta;
        o.escala = escala;
        o.exercicio = exercicio;
        o.estatisticasIndices = estatisticas;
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

// Times each file of the run from its start to the next file's (its queries included).
class ObservadorTempos : public ObservadorContador {
public:
    std::map<QString, double> tempos;
    int arquivoNovo(const QString& arquivo, EstadoArquivo e) override {
        terminar();
        m_atual = arquivo;
        m_t.start();
        return ObservadorContador::arquivoNovo(arquivo, e);
    }
    void terminar() {
        if (!m_atual.isEmpty())
            tempos[m_atual] += m_t.nsecsElapsed() / 1e9;
        m_atual.clear();
    }
    // "REC0519.txt" -> "REC", "ORGAO.TXT" -> "ORGAO".
    static QString codigo(const QString& arquivo) {
        QString c = arquivo.section(QLatin1Char('.'), 0, 0);
        while (!c.isEmpty() && c.back().isDigit())
            c.chop(1);
        return c.toUpper();
    }

private:
    QString m_atual;
    QElapsedTimer m_t;
};

}  // namespace quarv::bench
