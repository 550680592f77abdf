#pragma once
// The answering side of the logged-in user hand-off, as the suite's main
// module does it: listens on the local socket named after its window class
// and answers each request with the logged-in user's login.

#include "app/handoffregistros.h"

#include <QLocalServer>
#include <QObject>

class QLocalSocket;

struct OpcoesSubstituto {
    QString login;          // empty: nobody is logged in (flag "F")
    bool recusar = false;   // answer with the flag "F"
    QString status;         // a status flag of its own (tests)
    bool ecoErrado = false; // echo a key that is not the request's
    bool respostaCurta = false;
    bool semResposta = false;
    bool umaVez = false;    // end after the first answer
};

class SubstitutoModuloPrincipal : public QObject {
    Q_OBJECT
public:
    SubstitutoModuloPrincipal(quarv::handoff::Configuracao config, OpcoesSubstituto opcoes, QObject* parent = nullptr);
    bool escutar(QString* erro);
    // The path of the socket file once listening.
    QString caminhoSocket() const { return m_servidor.fullServerName(); }

signals:
    void respondido();

private:
    void novaConexao();
    void atender(QLocalSocket* socket);

    quarv::handoff::Configuracao m_config;
    OpcoesSubstituto m_opcoes;
    QLocalServer m_servidor;
};
