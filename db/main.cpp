// quarv-demodb --pasta DIR [--escala N] [--semente S] [--exercicio 2019] [--substituir]
//              [--servidor HOST[/PORTA] [--pasta-no-servidor CAMINHO]] [--porta-colare N]
// Creates the suite's folder layout with a demo municipality under DIR; with
// --servidor its KWEN.INI reaches the databases through that Firebird server.

#include "db/basedemo.h"

#include "platform/db/dberror.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <cstdio>

using namespace quarv;

namespace {

// Writes one line in the local 8-bit encoding and flushes it, so progress shows at once even when
// the output goes to a pipe or a file.
void escrever(FILE* f, const QString& s)
{
    std::fputs(s.toLocal8Bit().constData(), f);
    std::fputc('\n', f);
    std::fflush(f);
}

}  // namespace

int main(int argc, char* argv[])
{
    // Must exist before cl.process(app), which reads the arguments from it.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quarv-demodb"));
    QCommandLineParser cl;
    cl.setApplicationDescription(QStringLiteral(
        "Cria, na pasta indicada, a estrutura de pastas da suíte com o KWEN.INI, a base do exercício e a base "
        "de referência, preenchidas com um município fictício de Goiás."));
    cl.addHelpOption();
    const QCommandLineOption pasta(QStringLiteral("pasta"), QStringLiteral("Pasta de destino."), QStringLiteral("DIR"));
    const QCommandLineOption escala(QStringLiteral("escala"), QStringLiteral("Multiplicador dos volumes (1 = pequeno)."),
                                    QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption semente(QStringLiteral("semente"), QStringLiteral("Semente dos dados gerados."),
                                     QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption exercicio(QStringLiteral("exercicio"), QStringLiteral("Exercício (ano)."),
                                       QStringLiteral("ANO"), QStringLiteral("2019"));
    const QCommandLineOption substituir(QStringLiteral("substituir"),
                                        QStringLiteral("Substitui as bases que já existirem na pasta."));
    const QCommandLineOption servidor(
        QStringLiteral("servidor"),
        QStringLiteral("Servidor Firebird que atende as bases (HOST ou HOST/PORTA); o KWEN.INI passa a usá-lo."),
        QStringLiteral("HOST"));
    const QCommandLineOption pastaNoServidor(
        QStringLiteral("pasta-no-servidor"),
        QStringLiteral("A pasta de destino como o servidor a enxerga (padrão: o mesmo caminho)."),
        QStringLiteral("CAMINHO"));
    // The default shown and used here is read from a default-constructed Options, so the port is
    // defined in one place.
    const QCommandLineOption portaColare(
        QStringLiteral("porta-colare"),
        QStringLiteral("Porta do substituto local do COLARE (colare-substituto) no KWEN.INI."), QStringLiteral("N"),
        QString::number(demodb::Options{}.portaColare));
    cl.addOptions({pasta, escala, semente, exercicio, substituir, servidor, pastaNoServidor, portaColare});
    // Handles --help and unknown options by itself: it prints the text and ends the program, so
    // the checks below see only arguments that parsed.
    cl.process(app);

    // Exit codes: 2 for a bad argument, 1 when creating the bases fails, 0 on success.
    if (!cl.isSet(pasta)) {
        escrever(stderr, QStringLiteral("Informe a pasta de destino: --pasta DIR"));
        return 2;
    }
    // A failed conversion yields 0, so each number needs its own flag: "--semente 0" is accepted,
    // while "--semente abc" also gives 0 but leaves okSemente false. The values are all read first
    // and judged afterwards.
    bool okEscala = false, okSemente = false, okExercicio = false, okPorta = false;
    demodb::Options o;
    o.pasta = cl.value(pasta);
    o.escala = cl.value(escala).toInt(&okEscala);
    o.semente = cl.value(semente).toULongLong(&okSemente);
    o.exercicio = cl.value(exercicio).toInt(&okExercicio);
    o.substituir = cl.isSet(substituir);
    o.portaColare = cl.value(portaColare).toInt(&okPorta);
    // Without --servidor this stays empty, and the later tests take an empty name as "no server".
    o.acesso.servidor = cl.value(servidor).trimmed();
    o.acesso.pastaNoServidor = cl.value(pastaNoServidor).trimmed();
    static const QRegularExpression nomeServidor(QStringLiteral("^[A-Za-z0-9._-]+(/[0-9]{1,5})?$"));
    // Runs only when the option was given, since an absent one is valid. The port follows a slash:
    // "db01/3050" matches, "db01:3050" does not, and a blank value is refused because the host
    // needs at least one character.
    if (cl.isSet(servidor) && !nomeServidor.match(o.acesso.servidor).hasMatch()) {
        escrever(stderr, QStringLiteral("Informe o servidor: --servidor HOST ou HOST/PORTA"));
        return 2;
    }
    // The value is already trimmed, so a --pasta-no-servidor made only of spaces counts as not
    // given.
    if (!o.acesso.pastaNoServidor.isEmpty() && o.acesso.servidor.isEmpty()) {
        escrever(stderr, QStringLiteral("--pasta-no-servidor só vale com --servidor."));
        return 2;
    }
    // Two ways to fail: "1.5" is not an integer and clears okEscala, while "0" converts but is
    // below 1. The message quotes the text as typed, not the converted number.
    if (!okEscala || o.escala < 1) {
        escrever(stderr, QStringLiteral("Escala inválida: \"%1\" (use um número inteiro maior que zero).").arg(cl.value(escala)));
        return 2;
    }
    if (!okPorta || o.portaColare < 1 || o.portaColare > 65535) {
        escrever(stderr, QStringLiteral("Porta do COLARE inválida: \"%1\" (use de 1 a 65535).").arg(cl.value(portaColare)));
        return 2;
    }
    if (!okSemente) {
        escrever(stderr, QStringLiteral("Semente inválida: \"%1\" (use um número inteiro não negativo).").arg(cl.value(semente)));
        return 2;
    }
    if (!okExercicio) {
        escrever(stderr, QStringLiteral("Exercício inválido: \"%1\".").arg(cl.value(exercicio)));
        return 2;
    }

    // total runs over the whole creation; etapa restarts at each stage.
    QElapsedTimer total, etapa;
    total.start();
    etapa.start();
    QString atual;
    // Receives the name of the stage that is beginning, so it prints the time of the one before.
    // Calls with "A", "B" and an empty name print nothing, then A's time, then B's. It captures
    // atual and etapa by reference, so it must not be called after main's locals are gone.
    o.progresso = [&](const QString& nome) {
        // Milliseconds become seconds with two decimals: 1234 prints as 1.23.
        if (!atual.isEmpty())
            escrever(stdout, QStringLiteral("  %1: %2 s").arg(atual).arg(etapa.elapsed() / 1000.0, 0, 'f', 2));
        atual = nome;
        etapa.restart();
    };
    try {
        const demodb::Result r = demodb::criarBaseDemo(o);
        // No further stage will begin, so this empty name makes the callback print the last one's
        // time.
        o.progresso(QString());
        escrever(stdout, QStringLiteral("KWEN.INI:          %1").arg(r.arquivoIni));
        if (!o.acesso.servidor.isEmpty())
            escrever(stdout, QStringLiteral("Servidor:          %1").arg(o.acesso.servidor));
        escrever(stdout, QStringLiteral("Base do exercício: %1").arg(r.bancoPrincipal));
        escrever(stdout, QStringLiteral("Base de referência: %1").arg(r.bancoReferencia));
        escrever(stdout, QStringLiteral("Municípios:        %1").arg(r.arquivoMunicipios));
        escrever(stdout, QStringLiteral("Linhas do diário:  %1").arg(r.linhasDiario));
        escrever(stdout, QStringLiteral("COLARE (fictício): %1").arg(r.pastaColare));
        escrever(stdout, QStringLiteral("Tempo total:       %1 s").arg(total.elapsed() / 1000.0, 0, 'f', 2));
        // Success leaves here; the return after the handlers is reached only once an exception has
        // been reported.
        return 0;
    } catch (const db::DbError& e) {
        // Database errors have their own handler because their text comes from message(); other
        // exceptions give theirs through what(), read as UTF-8.
        escrever(stderr, QStringLiteral("Erro no banco de dados: %1").arg(e.message()));
    } catch (const std::exception& e) {
        escrever(stderr, QString::fromUtf8(e.what()));
    }
    return 1;
}
