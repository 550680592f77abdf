// colare-substituto --porta N [--pasta DIR] [--cert F] [--chave F] [--ca-clientes F]
// Listens on 127.0.0.1:N over HTTPS, demands a client certificate of the
// clients' CA and answers the passport and reception requests of the COLARE
// transport (see respostaPadrao). Files default to those the demo generator
// writes in DIR: servidor.pem, servidor.key and ca.pem. The key's password
// comes from QUARV_DEMO_SENHA_CERTIFICADO (else the demo password). Prints
// "pronto <porta>" once listening and stops on SIGTERM or SIGINT.

#include "tools/colare-substituto/pki.h"
#include "tools/colare-substituto/servidortls.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <csignal>
#include <cstdio>
#include <memory>
#include <pthread.h>

using namespace quarv::substituto;

namespace {

void escrever(FILE* f, const QString& s)
{
    std::fputs(s.toLocal8Bit().constData(), f);
    std::fputc('\n', f);
    std::fflush(f);
}

}  // namespace

int main(int argc, char* argv[])
{
    // The signals are taken by sigwait below, in no thread of the server.
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGINT);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("colare-substituto"));
    QCommandLineParser cl;
    cl.setApplicationDescription(QStringLiteral(
        "Substituto local dos serviços de passaporte e recepção do COLARE, para testes e demonstração: "
        "HTTPS em 127.0.0.1, exigindo certificado do cliente."));
    cl.addHelpOption();
    const QCommandLineOption porta(QStringLiteral("porta"), QStringLiteral("Porta em 127.0.0.1."), QStringLiteral("N"));
    const QCommandLineOption pasta(QStringLiteral("pasta"),
                                   QStringLiteral("Pasta dos certificados de demonstração (padrão: a atual)."),
                                   QStringLiteral("DIR"), QStringLiteral("."));
    const QCommandLineOption cert(QStringLiteral("cert"), QStringLiteral("Certificado do servidor (PEM)."),
                                  QStringLiteral("ARQUIVO"));
    const QCommandLineOption chave(QStringLiteral("chave"), QStringLiteral("Chave do servidor (PEM, cifrada ou não)."),
                                   QStringLiteral("ARQUIVO"));
    const QCommandLineOption ca(QStringLiteral("ca-clientes"),
                                QStringLiteral("Autoridade que assina os certificados dos clientes (PEM)."),
                                QStringLiteral("ARQUIVO"));
    cl.addOptions({porta, pasta, cert, chave, ca});
    cl.process(app);

    bool ok = false;
    const int numero = cl.value(porta).toInt(&ok);
    if (!ok || numero < 1 || numero > 65535) {
        escrever(stderr, QStringLiteral("Informe a porta: --porta N (1 a 65535)."));
        return 2;
    }
    const QDir dir(cl.value(pasta));
    const auto arquivo = [&](const QCommandLineOption& o, const char* padrao) {
        return cl.isSet(o) ? cl.value(o) : dir.filePath(QLatin1String(padrao));
    };
    std::unique_ptr<ServidorTls> servidor;
    try {
        servidor = std::make_unique<ServidorTls>(arquivo(cert, "servidor.pem"), arquivo(chave, "servidor.key"),
                                                 arquivo(ca, "ca.pem"), numero, senhaDemo());
    } catch (const std::exception& e) {
        escrever(stderr, QString::fromUtf8(e.what()));
        return 1;
    }
    escrever(stdout, QStringLiteral("pronto %1").arg(servidor->porta()));
    int sinal = 0;
    sigwait(&sinais, &sinal);
    servidor.reset();
    return 0;
}
