#pragma once
// A stand-in of the court's passport and reception services for the tests and
// the demo: HTTPS on 127.0.0.1 (a free port, or the one given), one connection
// at a time, demanding a client certificate of the given CA. Each request is
// recorded and answered by `responder` (by default respostaPadrao), which can
// delay the answer or drop the connection midway.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quarv::substituto {

struct PedidoRecebido {
    QByteArray metodo;
    QByteArray caminho;
    QMap<QByteArray, QByteArray> cabecalhos;  // names in lower case
    QByteArray corpo;
    QString clienteCn;  // common name of the client certificate
};

struct RespostaRoteiro {
    int status = 200;
    QByteArray motivo = "OK";
    QByteArray corpo;
    int atrasoMs = 0;        // wait before answering
    bool cortar = false;     // announce the whole body, send part, close
};

// What the stand-in answers when not told otherwise: the passport service
// lists one representation and gives a token for it, the reception service
// gives an identifier to each document (a JSON number) and PDF (a JSON
// string of letters, digits, "-" and "/", as the court may); anything else
// is 404.
RespostaRoteiro respostaPadrao(const PedidoRecebido& pedido);

class ServidorTls {
public:
    // `caClientes` empty: no client certificate asked. `senhaChave`: the
    // password of an encrypted key file. Throws std::runtime_error with a
    // Portuguese message when a file cannot be used or the port is taken.
    ServidorTls(const QString& cert, const QString& chave, const QString& caClientes, int porta = 0,
                const QByteArray& senhaChave = {});
    ~ServidorTls();

    int porta() const { return m_porta; }
    QString base() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_porta); }

    std::function<RespostaRoteiro(const PedidoRecebido&)> responder = respostaPadrao;

    std::vector<PedidoRecebido> pedidos() const;
    // Reads requests at no more than this many bytes per second (0: at
    // will), with a small receive buffer, as a slow link would; for the
    // connections accepted from now on.
    void limitarLeitura(int bytesPorSegundo);

private:
    void rodar();
    void atender(int fd);

    void* m_ctx = nullptr;
    int m_socket = -1;
    int m_porta = 0;
    std::atomic<bool> m_parar{false};
    std::atomic<int> m_leituraBps{0};
    mutable std::mutex m_mutex;
    std::vector<PedidoRecebido> m_pedidos;
    std::thread m_thread;
};

}  // namespace quarv::substituto
