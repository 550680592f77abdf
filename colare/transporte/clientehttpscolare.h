#pragma once
// The HTTPS requests of the COLARE transport, on libcurl. The server's chain
// and host name are always verified (against the CA bundle of the settings
// when one is named); the client certificate is handed to the TLS layer from
// memory. Every request has a connect time limit and a low-speed limit (given
// up only when too few bytes reached the other side for too long, never for
// its total length, so a large PDF on a slow link goes through). Only one request
// runs at a time in the whole program; while it runs, `aoAguardar` is called
// every few milliseconds so the window can repaint.

#include "colare/transporte/certificadocliente.h"
#include "colare/configuracao/configuracaocolare.h"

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
    ErroTransporte(const QString& mensagem, int codigoCurl, bool pedidoSaiu = false)
        : AppError(mensagem), m_codigo(codigoCurl), m_pedidoSaiu(pedidoSaiu)
    {
    }
    int codigoCurl() const { return m_codigo; }
    // Bytes of the request had gone out: the server may have received it.
    bool pedidoSaiu() const { return m_pedidoSaiu; }

private:
    int m_codigo;
    bool m_pedidoSaiu;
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
    // Progress of the request's body: bytes that reached the server, total.
    std::function<void(qint64, qint64)> aoEnviar;
    // Once, when the whole body reached the server and its answer is awaited.
    std::function<void()> aoCorpoEntregue;

private:
    ConfiguracaoColare m_config;
    std::shared_ptr<const CertificadoCliente> m_certificado;
};

}  // namespace quarv::colare
