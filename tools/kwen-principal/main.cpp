// kwen-principal: stands in for the suite's main module on a developer's
// machine. It answers the module's request for the logged-in user with the
// login given on its command line (or refuses), over the same local socket
// and records as the main module.

#include "standin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Turns the command line into a Configuracao and an OpcoesSubstituto, starts listening, prints
// "pronto" with the socket's path and hands control to the event loop. A socket that cannot be
// listened on ends the program with status 1 before that line is printed.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kwen-principal"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Responde ao módulo QUARV qual usuário está logado."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("login"), QStringLiteral("Login do usuário logado (vazio: ninguém logado)."));
    QCommandLineOption nome(QStringLiteral("nome"), QStringLiteral("Nome do socket local."), QStringLiteral("nome"));
    QCommandLineOption recusar(QStringLiteral("recusar"), QStringLiteral("Responde que o usuário não está logado."));
    QCommandLineOption ecoErrado(QStringLiteral("eco-errado"), QStringLiteral("Devolve outra chave de solicitação."));
    QCommandLineOption curta(QStringLiteral("resposta-curta"), QStringLiteral("Envia a resposta incompleta."));
    QCommandLineOption semResposta(QStringLiteral("sem-resposta"), QStringLiteral("Lê a solicitação e não responde."));
    QCommandLineOption status(QStringLiteral("status"), QStringLiteral("Envia este indicador de situação."),
                              QStringLiteral("indicador"));
    QCommandLineOption umaVez(QStringLiteral("uma-vez"), QStringLiteral("Termina após a primeira resposta."));
    parser.addOptions({nome, recusar, ecoErrado, curta, semResposta, status, umaVez});
    // Ends the program by itself on --help or an unknown option, so nothing below runs with
    // arguments the parser refused.
    parser.process(app);

    quarv::handoff::Configuracao config = quarv::handoff::Configuracao::carregar();
    // Replaces the loaded server name alone; the cipher key and key prefix used in the answers
    // still come from carregar().
    if (parser.isSet(nome))
        config.nomeServidor = parser.value(nome);

    OpcoesSubstituto opcoes;
    // Without an argument value(0) gives an empty string, which atender() answers with "F";
    // further positional arguments are ignored.
    opcoes.login = parser.positionalArguments().value(0);
    opcoes.recusar = parser.isSet(recusar);
    opcoes.ecoErrado = parser.isSet(ecoErrado);
    opcoes.respostaCurta = parser.isSet(curta);
    opcoes.semResposta = parser.isSet(semResposta);
    opcoes.umaVez = parser.isSet(umaVez);
    // Left null when the option is absent, since atender() takes a null status as the sign to work
    // out "T" or "F" itself.
    if (parser.isSet(status))
        opcoes.status = parser.value(status);

    SubstitutoModuloPrincipal substituto(config, opcoes);
    QString erro;
    if (!substituto.escutar(&erro)) {
        QTextStream(stderr) << "kwen-principal: não foi possível escutar em " << config.enderecoSocket() << ": " << erro << '\n';
        return 1;
    }
    // respondido comes from inside atender(), so the quit is queued and runs after that slot has
    // returned. A refused request or --sem-resposta emits no signal, and the program then keeps
    // running even with --uma-vez.
    if (opcoes.umaVez)
        QObject::connect(&substituto, &SubstitutoModuloPrincipal::respondido, &app,
                         [] { QMetaObject::invokeMethod(qApp, [] { QCoreApplication::quit(); }, Qt::QueuedConnection); });
    // The socket's path: QLocalServer gives it for a bare name too.
    QTextStream(stdout) << "pronto " << substituto.caminhoSocket() << Qt::endl;
    // Connections are accepted and answered from this loop; a client that connects right after
    // "pronto" waits in the listening socket's queue until then.
    return app.exec();
}
