#include "servidortls.h"

#include <QFile>
#include <chrono>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace quarv::test {

ServidorTls::ServidorTls(const QString& cert, const QString& chave, const QString& caClientes)
{
    // A client that gave up makes the answer's write fail, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (SSL_CTX_use_certificate_file(ctx, QFile::encodeName(cert).constData(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, QFile::encodeName(chave).constData(), SSL_FILETYPE_PEM) != 1)
        throw std::runtime_error("certificado do servidor");
    // Without a client CA no client certificate is asked for, and clienteCn stays empty.
    if (!caClientes.isEmpty()) {
        SSL_CTX_load_verify_locations(ctx, QFile::encodeName(caClientes).constData(), nullptr);
        // SSL_VERIFY_PEER alone would let in a client that sends no certificate; the second flag
        // refuses it.
        SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    }
    m_ctx = ctx;

    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    int um = 1;
    setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname reads back below.
    a.sin_port = 0;
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_socket, 8) != 0)
        throw std::runtime_error("bind");
    socklen_t n = sizeof a;
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&a), &n);
    m_porta = ntohs(a.sin_port);
    // Started last, since the thread uses the context and the socket at once.
    m_thread = std::thread([this] { rodar(); });
}

ServidorTls::~ServidorTls()
{
    m_parar = true;
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_socket);
    SSL_CTX_free(static_cast<SSL_CTX*>(m_ctx));
}

// Returns a copy, so the caller can go through it while the thread adds more.
std::vector<PedidoRecebido> ServidorTls::pedidos() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_pedidos;
}

void ServidorTls::rodar()
{
    while (!m_parar) {
        pollfd p{m_socket, POLLIN, 0};
        // Waking every 50 ms lets the loop notice m_parar even when no client comes.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept(m_socket, nullptr, nullptr);
        if (fd < 0)
            continue;
        // With a single thread, a silent client would hold up the others; reads and writes give up
        // after 5 seconds.
        timeval t{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
        atender(fd);
        ::close(fd);
    }
}

void ServidorTls::atender(int fd)
{
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(m_ctx));
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) != 1) {
        ++m_falhos;
        // OpenSSL's error queue belongs to the thread, so leftovers would carry over to the next
        // connection.
        ERR_clear_error();
        SSL_free(ssl);
        return;
    }
    PedidoRecebido pedido;
    if (X509* c = SSL_get1_peer_certificate(ssl)) {
        char buf[512] = {0};
        X509_NAME_get_text_by_NID(X509_get_subject_name(c), NID_commonName, buf, sizeof buf - 1);
        pedido.clienteCn = QString::fromUtf8(buf);
        // SSL_get1_peer_certificate hands over a reference of its own, which must be released.
        X509_free(c);
    }
    QByteArray dados;
    char buf[16384];
    qsizetype fimCabecalho = -1;
    qsizetype tamanho = 0;
    while (true) {
        if (fimCabecalho < 0) {
            fimCabecalho = dados.indexOf("\r\n\r\n");
            if (fimCabecalho >= 0) {
                const QList<QByteArray> linhas = dados.left(fimCabecalho).split('\n');
                const QList<QByteArray> primeira = linhas.value(0).trimmed().split(' ');
                pedido.metodo = primeira.value(0);
                pedido.caminho = primeira.value(1);
                for (int i = 1; i < linhas.size(); ++i) {
                    const qsizetype dp = linhas[i].indexOf(':');
                    if (dp > 0)
                        pedido.cabecalhos[linhas[i].left(dp).trimmed().toLower()] = linhas[i].mid(dp + 1).trimmed();
                }
                tamanho = pedido.cabecalhos.value("content-length").toLongLong();
            }
        }
        // The 4 is the blank line's "\r\n\r\n". With headers ending at 200 and a length of 50,
        // reading stops at 254 bytes; without Content-Length the length is 0.
        if (fimCabecalho >= 0 && dados.size() >= fimCabecalho + 4 + tamanho)
            break;
        const int n = SSL_read(ssl, buf, sizeof buf);
        if (n <= 0) {
            ERR_clear_error();
            SSL_free(ssl);
            return;
        }
        dados.append(buf, n);
    }
    pedido.corpo = dados.mid(fimCabecalho + 4, tamanho);
    {
        // Stored before answering, so a client that has its answer finds the request recorded.
        std::lock_guard<std::mutex> l(m_mutex);
        m_pedidos.push_back(pedido);
    }
    const RespostaRoteiro r = responder ? responder(pedido) : RespostaRoteiro{404, "Not Found", {}};
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(r.atrasoMs);
    // Sleeps in short steps so that the destructor need not wait out a long delay.
    while (!m_parar && std::chrono::steady_clock::now() < fim)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    QByteArray resposta = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + r.motivo + "\r\n";
    resposta += "Content-Type: application/json; charset=utf-8\r\n";
    // A cut answer promises 1000 bytes more than it sends, and the TLS shutdown is skipped too, so
    // the client sees the connection break off midway.
    resposta += "Content-Length: " + QByteArray::number(r.cortar ? r.corpo.size() + 1000 : r.corpo.size()) + "\r\n";
    resposta += "Connection: close\r\n\r\n";
    resposta += r.corpo;
    SSL_write(ssl, resposta.constData(), int(resposta.size()));
    if (!r.cortar)
        SSL_shutdown(ssl);
    ERR_clear_error();
    SSL_free(ssl);
}

}  // namespace quarv::test
