#pragma once
// The requesting side of the logged-in user hand-off: asks the suite's main
// module, over a local socket named after its window class, which user is
// logged in. The main module must run under the same system user as this
// process; its reply must echo the request key.

#include "app/handoffregistros.h"

#include <QString>
#include <functional>
#include <stdexcept>

// Raised when the main module cannot be reached at all.
class EModuloPrincipal : public std::runtime_error {
public:
    explicit EModuloPrincipal(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString& mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

class TFrmUsuarioMessagePrincipal {
public:
    explicit TFrmUsuarioMessagePrincipal(quarv::handoff::Configuracao config = quarv::handoff::Configuracao::carregar());

    // Sends the request and waits for the reply. On return FSolicitacaoOk,
    // FMensagemResposta and FLoginKWEN hold the outcome: confirmed; refused
    // with a message; or unanswered (not confirmed, empty message, empty login).
    // Throws EModuloPrincipal when the main module is not running.
    void SolicitaUsuarioLogado();

    bool FSolicitacaoOk = false;
    QString FMensagemResposta;
    QString FLoginKWEN;
    QString FChaveSolicitacao;

    // The number that identifies this requester in the request key (the
    // process id); two modules started at once use different keys.
    static QString handleDecimal();

    // The system user id of the socket's peer, or -1 when unknown. Tests
    // replace it to simulate a main module of another user; nullptr restores it.
    using PeerUidFn = std::function<long(qintptr socketDescriptor)>;
    static void setPeerUidLookup(PeerUidFn fn);

    static const QString MsgModuloAusente;  // "Este Módulo só pode ser aberto pelo Módulo Principal."
    static const QString MsgChaveInvalida;  // "Este Módulo só poderá ser aberto pelo Módulo Principal."
    static const QString MsgNaoLogado;      // "Entre com o Usuário e Senha no Módulo Principal."

private:
    // Treats the reply record (the window message handler of the suite).
    void WMRespostaModuloPrincipal(const QByteArray& registro);

    quarv::handoff::Configuracao m_config;
};
