/*
 * Runs one request and reply over a local socket and leaves the outcome in public fields.
 * SolicitaUsuarioLogado clears the old outcome, connects, checks the peer's user id before sending
 * anything, and gathers a fixed-size reply that WMRespostaModuloPrincipal judges.
 * FChaveSolicitacao links the two: it is set before sending and compared with the key in the
 * reply. A failed connection throws; later failures are reported through the fields.
 */
#include "app/usuariomessageprincipal.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Gives -1 for a closed descriptor, a failed query or a result of unexpected size; the caller
// refuses any negative id.
long peerUidFromSocket(qintptr fd)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    if (fd < 0 || getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return -1;
    return long(cred.uid);
}

TFrmUsuarioMessagePrincipal::PeerUidFn g_peerUid;

}  // namespace

const QString TFrmUsuarioMessagePrincipal::MsgModuloAusente =
    QStringLiteral("Este Módulo só pode ser aberto pelo Módulo Principal.");
const QString TFrmUsuarioMessagePrincipal::MsgChaveInvalida =
    QStringLiteral("Este Módulo só poderá ser aberto pelo Módulo Principal.");
const QString TFrmUsuarioMessagePrincipal::MsgNaoLogado = QStringLiteral("Entre com o Usuário e Senha no Módulo Principal.");

TFrmUsuarioMessagePrincipal::TFrmUsuarioMessagePrincipal(quarv::handoff::Configuracao config)
    : m_config(std::move(config))
{
}

void TFrmUsuarioMessagePrincipal::setPeerUidLookup(PeerUidFn fn) { g_peerUid = std::move(fn); }

QString TFrmUsuarioMessagePrincipal::handleDecimal() { return QString::number(QCoreApplication::applicationPid()); }

void TFrmUsuarioMessagePrincipal::SolicitaUsuarioLogado()
{
    using namespace quarv::handoff;
    FSolicitacaoOk = false;
    FMensagemResposta.clear();
    FLoginKWEN.clear();

    QLocalSocket socket;
    socket.connectToServer(m_config.enderecoSocket());
    if (!socket.waitForConnected(m_config.tempoLimiteMs))
        throw EModuloPrincipal(MsgModuloAusente);

    // Only a main module running under this same user may answer.
    const long uid = g_peerUid ? g_peerUid(socket.socketDescriptor()) : peerUidFromSocket(socket.socketDescriptor());
    // The sign is tested first because -1 cast to uid_t would become a large unsigned id.
    if (uid < 0 || uid_t(uid) != getuid()) {
        socket.abort();
        FMensagemResposta = MsgChaveInvalida;
        return;
    }

    const QString handle = handleDecimal();
    FChaveSolicitacao = m_config.prefixoChave + handle;
    const QByteArray pedido = montarSolicitacao({handle, FChaveSolicitacao, QStringLiteral("19")}, m_config.chaveCifra);
    socket.write(pedido);
    if (!socket.waitForBytesWritten(m_config.tempoLimiteMs)) {
        socket.abort();
        return;  // no answer
    }

    QByteArray registro;
    // One limit for the whole reply, however many pieces it comes in. Connecting and writing each
    // have their own, so 2000 ms allows about 6 s in total.
    QDeadlineTimer prazo(m_config.tempoLimiteMs);
    while (registro.size() < TamanhoResposta) {
        // Buffered bytes come before the state check, so a reply from a peer that has already
        // disconnected is still read.
        if (socket.bytesAvailable() == 0) {
            if (socket.state() != QLocalSocket::ConnectedState)
                break;
            // Clamped at 0 because a negative timeout would wait without limit.
            if (!socket.waitForReadyRead(int(qMax<qint64>(0, prazo.remainingTime()))))
                break;
        }
        registro += socket.read(TamanhoResposta - registro.size());
        if (prazo.hasExpired())
            break;
    }
    // Takes bytes left when the loop gave up; a full record asks for 0 more.
    registro += socket.read(TamanhoResposta - registro.size());
    socket.abort();

    if (registro.isEmpty())
        return;  // no answer: not confirmed, empty message, empty login
    WMRespostaModuloPrincipal(registro);
}

void TFrmUsuarioMessagePrincipal::WMRespostaModuloPrincipal(const QByteArray& registro)
{
    using namespace quarv::handoff;
    const RespostaLida r = lerResposta(registro, m_config.chaveCifra);
    FSolicitacaoOk = false;
    if (r.leitura != Leitura::Ok) {
        // A short or malformed record is not the main module's answer.
        FMensagemResposta = MsgChaveInvalida;
        FLoginKWEN.clear();
        return;
    }
    // The key is compared before the status, so a reply to another request is never reported as
    // "not logged in".
    if (r.chaveEco != FChaveSolicitacao)
        FMensagemResposta = MsgChaveInvalida;
    else if (r.status.toUpper() == QLatin1String("F"))
        FMensagemResposta = MsgNaoLogado;
    else
        FSolicitacaoOk = true;
    // Set even on a refusal, so check FSolicitacaoOk before using it.
    FLoginKWEN = r.login;
}
