#pragma once
// The HTTPS requests of the COLARE transport, on libcurl. The server's chain
// and host name are always verified (against the CA bundle of the settings
// when one is named); the client certificate is handed to the TLS layer from
// memory. Every request has a connect and a total time limit. Only one request
// runs at a time in the whole program; while it runs, `aoAguardar` is called
// every few milliseconds so the window can repaint.

#include "colare/certificadocliente.h"
#include "colare/configuracaocolare.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

namespace quarv::colare {

// A request that did not get an HTTP answer (connection, TLS, time limit).
// message() says, in Portuguese, what to check.
class ErroTransporte : public AppError {
public:
    ErroTransporte(const QString& mensagem, int codigoCurl) : AppError(mensagem), m_codigo(codigoCurl) {}
    int codigoCurl() const { return m_codigo; }

private:
    int m_codigo;
};

struct RequisicaoHttp {
    QByteArray metodo = "GET";  // GET or POST
    QString url;
    QList<QPair<QByteArray, QByteArray>> cabecalhos;
    QByteArray corpo;            // POST body (with its Content-Type among the headers)
    QString arquivoMultipart;    // POST: this file as a multipart/form-data part
    QByteArray parteMultipart;   // ... named so
    QString descricaoServico;    // "passaporte" or "recepção", for messages
};

struct RespostaHttp {
    long status = 0;
    QByteArray motivo;  // reason phrase of the status line
    QByteArray corpo;
};

class ClienteHttpsColare {
public:
    explicit ClienteHttpsColare(ConfiguracaoColare config);

    void definirCertificado(std::shared_ptr<const CertificadoCliente> certificado)
    {
        m_certificado = std::move(certificado);
    }
    const ConfiguracaoColare& configuracao() const { return m_config; }

    // Runs the request and returns the server's answer whatever its status.
    // Throws ErroTransporte when there is no complete answer, AppError when
    // another request is running or the address is not an HTTPS address.
    RespostaHttp executar(const RequisicaoHttp& req) const;

    std::function<void()> aoAguardar;

private:
    ConfiguracaoColare m_config;
    std::shared_ptr<const CertificadoCliente> m_certificado;
};

}  // namespace quarv::colare
