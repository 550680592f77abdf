#pragma once
// Pieces the generation benchmarks share: command-line options, the demo
// database of a scale (created unless it is already there) and an observer
// that counts files, lines and messages.

#include "db/basedemo.h"
#include "generation/contextoexecucao.h"
#include "generation/igeracaoobserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <map>
#include <optional>

namespace quarv::bench {

// The value after `nome` on the command line, or `padrao`.
inline QString argumento(const QStringList& args, const QString& nome, const QString& padrao) {
    const int i = int(args.indexOf(nome));
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : padrao;
}

// One option of a bench program's command line.
struct Opcao {
    const char* nome;   // "--escala"
    const char* valor;  // what follows it ("N"); nullptr: an option without value
    const char* ajuda;
};

// The options most programs share.
inline constexpr Opcao kOpcaoPasta{"--pasta", "DIR",
                                   "the demo's folder: reused when it holds a whole demo, otherwise the demo is "
                                   "created there (default: a temporary folder, removed at the end)"};
inline constexpr Opcao kOpcaoEscala{"--escala", "N", "the scale of a demo created here (a reused one keeps its own)"};
inline constexpr Opcao kOpcaoMes{"--mes", "MM", "the month"};
inline constexpr Opcao kOpcaoRepeticoes{"--repeticoes", "R", "how many times each measure is taken"};

// Checks the command line before anything is done: --help (or -h) prints the
// usage and the options, and the program ends with 0; an option the program
// does not take, or one without its value, ends it with 2. Returns the exit
// status when the program is to end.
inline std::optional<int> conferirOpcoes(const QStringList& args, const char* descricao,
                                         std::initializer_list<Opcao> opcoes) {
    const auto uso = [&](std::FILE* f) {
        std::fprintf(f, "%s\n\noptions:\n", descricao);
        for (const Opcao& o : opcoes) {
            const QString nome = QString::fromLatin1(o.nome) +
                                 (o.valor ? QLatin1Char(' ') + QString::fromLatin1(o.valor) : QString());
            std::fprintf(f, "  %-22s %s\n", qPrintable(nome), o.ajuda);
        }
        std::fprintf(f, "  %-22s %s\n", "--help", "this text");
    };
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            uso(stdout);
            return 0;
        }
        const Opcao* achada = nullptr;
        for (const Opcao& o : opcoes)
            if (a == QLatin1String(o.nome))
                achada = &o;
        if (!achada) {
            std::fprintf(stderr, "unknown option: %s\n\n", qPrintable(a));
            uso(stderr);
            return 2;
        }
        if (achada->valor) {
            if (i + 1 >= args.size() || args.at(i + 1).startsWith(QLatin1String("--"))) {
                std::fprintf(stderr, "%s needs a value (%s)\n", achada->nome, achada->valor);
                return 2;
            }
            ++i;
        }
    }
    return std::nullopt;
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

// The marks of a demo created by a benchmark in its folder: one while it is
// being made, replaced by the other (holding its scale) once it is whole.
inline QString marcaDemoPronta(const QString& pasta, int exercicio) {
    return QDir(pasta).filePath(QStringLiteral(".demo-%1-pronta").arg(exercicio));
}
inline QString marcaDemoEmConstrucao(const QString& pasta, int exercicio) {
    return QDir(pasta).filePath(QStringLiteral(".demo-%1-em-construcao").arg(exercicio));
}

// The scale a benchmark marked its demo in `pasta` with; 0 when unknown.
inline int escalaDaDemo(const QString& pasta, int exercicio) {
    QFile f(marcaDemoPronta(pasta, exercicio));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(u' ', 1).trimmed().toInt() : 0;
}

// The demo database of `exercicio` in `pasta`: reused when the folder holds a
// whole one, otherwise created at `escala`. KWEN_INI_DIR is pointed at it.
// A demo is whole when this function marked it so after creating it, or when
// it has its KWEN.INI and COLARE folder, the last things quarv-demodb writes.
// A demo this function left half made (the program stopped while creating
// it) is removed and made again; any other half-made demo is refused with a
// message. `escalaPedida` (the scale asked on the command line) must match a
// marked demo's. Without `estatisticas`, a database created here keeps its
// indexes without statistics (selectivity 0). Ends the program with 1 when
// the demo cannot be had.
inline quarv::demodb::Result abreBaseDemo(const QString& pasta, int escala, int exercicio = 2019,
                                          bool estatisticas = true, bool escalaPedida = false) {
    quarv::demodb::Result base = quarv::demodb::caminhosBaseDemo(pasta, exercicio);
    const QString pronta = marcaDemoPronta(pasta, exercicio), emConstrucao = marcaDemoEmConstrucao(pasta, exercicio);
    try {
        if (QFileInfo::exists(pronta)) {
            const int escalaDaBase = escalaDaDemo(pasta, exercicio);
            if (escalaPedida && escalaDaBase > 0 && escalaDaBase != escala)
                throw std::runtime_error(QStringLiteral("A pasta %1 já tem a base de demonstração da escala %2, não %3: "
                                                        "escolha outra pasta.")
                                             .arg(pasta)
                                             .arg(escalaDaBase)
                                             .arg(escala)
                                             .toStdString());
            std::printf("demo database reused (scale %d): %s\n", escalaDaBase, qPrintable(base.bancoPrincipal));
        } else if (QFileInfo::exists(emConstrucao)) {
            std::printf("demo database left half made in %s: made again\n", qPrintable(pasta));
            QDir(base.raiz).removeRecursively();
            QFile::remove(emConstrucao);
        } else if (QFileInfo::exists(base.bancoPrincipal)) {
            if (!QFileInfo::exists(base.arquivoIni) || !QDir(base.raiz + QStringLiteral("COLARE")).exists())
                throw std::runtime_error(QStringLiteral("A base de demonstração em %1 está incompleta (sem KWEN.INI ou "
                                                        "sem a pasta COLARE): apague a pasta ou escolha outra.")
                                             .arg(pasta)
                                             .toStdString());
            std::printf("demo database reused: %s\n", qPrintable(base.bancoPrincipal));
        }
        if (!QFileInfo::exists(base.bancoPrincipal)) {
            QElapsedTimer t;
            t.start();
            QDir().mkpath(pasta);
            {
                QFile marca(emConstrucao);
                if (!marca.open(QIODevice::WriteOnly))
                    throw std::runtime_error(
                        QStringLiteral("Não foi possível escrever em %1.").arg(pasta).toStdString());
            }
            quarv::demodb::Options o;
            o.pasta = pasta;
            o.escala = escala;
            o.exercicio = exercicio;
            o.estatisticasIndices = estatisticas;
            base = quarv::demodb::criarBaseDemo(o);
            QFile marca(pronta);
            if (!marca.open(QIODevice::WriteOnly) || marca.write(QStringLiteral("escala %1\n").arg(escala).toLatin1()) < 0)
                throw std::runtime_error(QStringLiteral("Não foi possível escrever em %1.").arg(pasta).toStdString());
            marca.close();
            QFile::remove(emConstrucao);
            std::printf("demo database, scale %d: %.1f s\n", escala, t.elapsed() / 1000.0);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::exit(1);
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
