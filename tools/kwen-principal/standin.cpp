/*
 * Listens on the configured local socket and answers fixed-size requests from processes of the
 * same user. Each accepted connection goes from novaConexao to atender, which waits for a whole
 * request, decodes it with the configured key, builds the answer from the options and closes the
 * connection. The options are fixed at construction, so each request is answered under the same
 * settings. escutar has to succeed before any connection can arrive.
 */
#include "standin.h"

#include <QLocalSocket>
#include <QPointer>
#include <QTextStream>

#include <sys/socket.h>
#include <unistd.h>

using namespace quarv::handoff;

namespace {

// Asks the kernel for the peer's credentials and compares its user id with this process's; a
// failed query or a result of another size counts as a different user.
bool mesmoUsuario(qintptr fd)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    return getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && len == sizeof cred
        && cred.uid == getuid();
}

}  // namespace

SubstitutoModuloPrincipal::SubstitutoModuloPrincipal(Configuracao config, OpcoesSubstituto opcoes, QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_opcoes(std::move(opcoes))
{
    // Has to be set before listen(), which applies it when creating the socket: access is then
    // limited to the user running the process.
    m_servidor.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_servidor, &QLocalServer::newConnection, this, &SubstitutoModuloPrincipal::novaConexao);
}

bool SubstitutoModuloPrincipal::escutar(QString* erro)
{
    const QString endereco = m_config.enderecoSocket();
    {
        // A socket someone still listens on is not taken over.
        QLocalSocket sonda;
        // The probe comes before removeServer(), which would otherwise delete the socket file of a
        // listener still running. It waits at most 500 ms for a connection.
        sonda.connectToServer(endereco);
        if (sonda.waitForConnected(500)) {
            sonda.abort();
            if (erro)
                *erro = QStringLiteral("outro programa já atende neste socket");
            return false;
        }
    }
    // A socket file left by a main module that ended abnormally is replaced.
    QLocalServer::removeServer(endereco);
    if (m_servidor.listen(endereco))
        return true;
    if (erro)
        *erro = m_servidor.errorString();
    return false;
}

void SubstitutoModuloPrincipal::novaConexao()
{
    // One newConnection signal may stand for several waiting clients, so the queue is emptied
    // until it gives null.
    while (QLocalSocket* socket = m_servidor.nextPendingConnection()) {
        if (!mesmoUsuario(socket->socketDescriptor())) {
            socket->abort();
            // The disconnected handler below is not connected yet for a refused peer, so its
            // socket is released here.
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { atender(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void SubstitutoModuloPrincipal::atender(QLocalSocket* socket)
{
    // A request may arrive in pieces: the bytes stay buffered and the next readyRead tries again
    // until TamanhoSolicitacao are there.
    if (socket->bytesAvailable() < TamanhoSolicitacao)
        return;
    const QByteArray registro = socket->read(TamanhoSolicitacao);
    const auto pedido = lerSolicitacao(registro, m_config.chaveCifra);
    if (!pedido) {
        socket->abort();
        return;
    }
    // The connection stays open and respondido is not emitted, so the client is left waiting until
    // it gives up.
    if (m_opcoes.semResposta)
        return;

    Resposta r;
    r.login = m_opcoes.login;
    r.nome = m_opcoes.login;
    r.codigo = QString();
    r.versaoServidor = QStringLiteral("3.0");
    r.chaveEco = m_opcoes.ecoErrado ? m_config.prefixoChave + QStringLiteral("1") + pedido->handle : pedido->chave;
    // A login of "ana" gives "T"; "ana" with recusar, or a login of blanks only, gives "F". A
    // status given in the options then replaces either.
    r.status = (m_opcoes.recusar || m_opcoes.login.trimmed().isEmpty()) ? QStringLiteral("F") : QStringLiteral("T");
    if (!m_opcoes.status.isNull())
        r.status = m_opcoes.status;
    QByteArray resposta = montarResposta(r, m_config.chaveCifra);
    // Cut after the record is built, so it ends just before the status field.
    if (m_opcoes.respostaCurta)
        resposta.truncate(resposta::Status.offset);
    socket->write(resposta);
    socket->flush();
    // Waits up to 2 s for the bytes to go out before respondido, which may end the program.
    socket->waitForBytesWritten(2000);
    socket->disconnectFromServer();
    emit respondido();
}
