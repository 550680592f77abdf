/*
 * Runs a small HTTPS server on the loopback address, in one thread of its own that serves one
 * connection at a time. The constructor readies the TLS context and the listening socket before it
 * starts the thread; rodar accepts connections and atender reads one request, records it, asks
 * responder for the answer and sends it. Callers read the recorded requests through pedidos, under
 * m_mutex. m_parar ends the loops, and the destructor joins the thread before it releases what the
 * thread uses. respostaPadrao holds canned answers chosen by method and path.
 */
#include "tools/colare-substituto/servidortls.h"

#include <QFile>
#include <algorithm>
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

namespace quarv::substituto {

namespace {

// Empties OpenSSL's per-thread error queue as well, so that an old error is not taken for the
// result of a later TLS call.
std::runtime_error erro(const QString& texto)
{
    ERR_clear_error();
    return std::runtime_error(texto.toStdString());
}

}  // namespace

RespostaRoteiro respostaPadrao(const PedidoRecebido& p)
{
    const auto json = [](const QByteArray& corpo) { return RespostaRoteiro{200, "OK", corpo}; };
    // The test environment's addresses have a prefix of their own: drop it.
    QByteArray caminho = p.caminho;
    // "/teste/" has seven characters but only six are dropped, which keeps the slash:
    // "/teste/recepcao/x" becomes "/recepcao/x".
    if (caminho.startsWith("/teste/"))
        caminho = caminho.mid(6);
    if (p.metodo == "GET" && caminho == "/passaporte/api/auth/representacoes")
        return json(R"({"nome":")" + p.clienteCn.toUtf8() +
                    R"(","representacoes":[{"codigo":1,"representacao":"PREFEITURA MUNICIPAL DE DEMONSTRAÇÃO",)"
                    R"("unidadeId":1,"tipo":"GESTOR","poder":"EXECUTIVO","municipioId":1,"municipio":"DEMONSTRAÇÃO",)"
                    R"("dataInicioRepresentacao":"2017-01-01","dataFimRepresentacao":"2099-12-31",)"
                    R"("unidade":"PREFEITURA MUNICIPAL"}]})");
    if (p.metodo == "GET" && caminho.startsWith("/passaporte/api/auth/certificado?representacao="))
        return json(R"({"token":{"valor":"token-de-demonstracao.)" +
                    caminho.mid(caminho.indexOf('=') + 1).toPercentEncoding() + R"("}})");
    if (p.metodo == "POST" && caminho.startsWith("/recepcao/")) {
        // Both kinds of identifier draw on this counter, which lasts as long as the process. The
        // first upload gets "GED\/ARQ-000001-1eef", as 1 * 7919 is 1eef in hexadecimal.
        static std::atomic<int> proximo{1};
        // An uploaded file's identifier is the member itself, a text of the
        // court's own making (letters, digits, "/" written as the escape
        // "\/"); a document's is arquivo.id, a number.
        const QByteArray n = QByteArray::number(proximo++);
        if (caminho == "/recepcao/arquivo/upload")
            return json(R"({"arquivo":"GED\/ARQ-)" + n.rightJustified(6, '0') + "-" +
                        QByteArray::number(n.toInt() * 7919 % 65536, 16) + R"("})");
        return json(R"({"arquivo":{"id":)" + n + "}}");
    }
    return RespostaRoteiro{404, "Not Found", R"({"message":"Recurso inexistente no substituto do COLARE."})"};
}

ServidorTls::ServidorTls(const QString& cert, const QString& chave, const QString& caClientes, int porta,
                         const QByteArray& senhaChave)
{
    // A client that gave up makes the answer's write fail, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    // OpenSSL's own prompt takes this text as the password of an encrypted key.
    QByteArray senha = senhaChave;
    // data() detaches this copy from senhaChave, so the wipe below leaves the caller's password
    // intact.
    SSL_CTX_set_default_passwd_cb_userdata(ctx, senha.data());
    if (SSL_CTX_use_certificate_file(ctx, QFile::encodeName(cert).constData(), SSL_FILETYPE_PEM) != 1) {
        SSL_CTX_free(ctx);
        throw erro(QStringLiteral("Não foi possível ler o certificado do servidor: %1").arg(cert));
    }
    // The key is loaded after the certificate, so OpenSSL also refuses a key that does not belong
    // to it.
    if (SSL_CTX_use_PrivateKey_file(ctx, QFile::encodeName(chave).constData(), SSL_FILETYPE_PEM) != 1) {
        SSL_CTX_free(ctx);
        throw erro(QStringLiteral("Não foi possível ler a chave do servidor (arquivo ou senha): %1").arg(chave));
    }
    // The context must not keep a pointer to a local buffer that is about to be wiped and go away.
    SSL_CTX_set_default_passwd_cb_userdata(ctx, nullptr);
    senha.fill('\0');
    // With an empty caClientes no client certificate is asked for. Otherwise the second flag is
    // what refuses a client that sends none; SSL_VERIFY_PEER alone would let it in.
    if (!caClientes.isEmpty()) {
        if (SSL_CTX_load_verify_locations(ctx, QFile::encodeName(caClientes).constData(), nullptr) != 1) {
            SSL_CTX_free(ctx);
            throw erro(QStringLiteral("Não foi possível ler a autoridade dos clientes: %1").arg(caClientes));
        }
        SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    }
    // The destructor does not run when a constructor throws, so each failure here frees ctx
    // itself.
    m_ctx = ctx;

    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    int um = 1;
    // Lets the same port be bound again while old connections linger in TIME_WAIT.
    setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(porta));
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_socket, 8) != 0) {
        if (m_socket >= 0)
            ::close(m_socket);
        SSL_CTX_free(ctx);
        throw erro(QStringLiteral("Não foi possível escutar em 127.0.0.1:%1.").arg(porta));
    }
    // With porta 0 the system picks a free port; this reads back the real one.
    socklen_t n = sizeof a;
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&a), &n);
    m_porta = ntohs(a.sin_port);
    // Started last, since rodar uses the socket and the context at once.
    m_thread = std::thread([this] { rodar(); });
}

ServidorTls::~ServidorTls()
{
    // An idle thread sees the flag within 50 ms; one waiting on a silent client first runs into
    // the five-second read timeout.
    m_parar = true;
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_socket);
    SSL_CTX_free(static_cast<SSL_CTX*>(m_ctx));
}

void ServidorTls::limitarLeitura(int bytesPorSegundo)
{
    // atender reads the rate once per connection, so a request already being read keeps its old
    // pace.
    m_leituraBps = bytesPorSegundo;
    // The receive buffer of the accepted connections: a few kilobytes, so
    // that the client's data waits on its side instead of the server's.
    const int tamanho = bytesPorSegundo > 0 ? 8192 : 0;
    // Set on the listening socket because accepted connections inherit its buffer size.
    if (tamanho > 0)
        setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &tamanho, sizeof tamanho);
}

std::vector<PedidoRecebido> ServidorTls::pedidos() const
{
    // Returns a copy made under the lock, so the caller can go through it while the server thread
    // adds more.
    std::lock_guard<std::mutex> l(m_mutex);
    return m_pedidos;
}

void ServidorTls::rodar()
{
    while (!m_parar) {
        pollfd p{m_socket, POLLIN, 0};
        // The short timeout brings the loop back to look at m_parar even when no client comes.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept(m_socket, nullptr, nullptr);
        if (fd < 0)
            continue;
        // Set before the handshake: a client that goes silent must not hold the only serving
        // thread.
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
    // A client whose certificate is missing or not signed by the given CA fails here, and nothing
    // is recorded in m_pedidos.
    if (SSL_accept(ssl) != 1) {
        ERR_clear_error();
        SSL_free(ssl);
        return;
    }
    PedidoRecebido pedido;
    if (X509* c = SSL_get1_peer_certificate(ssl)) {
        char buf[512] = {0};
        X509_NAME_get_text_by_NID(X509_get_subject_name(c), NID_commonName, buf, sizeof buf - 1);
        pedido.clienteCn = QString::fromUtf8(buf);
        X509_free(c);
    }
    QByteArray dados;
    char buf[16384];
    // -1 until the blank line that ends the header has arrived, then its position.
    qsizetype fimCabecalho = -1;
    qsizetype tamanho = 0;
    const int bps = m_leituraBps;
    const auto inicio = std::chrono::steady_clock::now();
    while (true) {
        // At 100000 bytes per second, 50000 bytes read are due at 500 ms, and each read takes at
        // most 5000, about 50 ms' worth.
        if (bps > 0) {
            // Paced: what was read so far may not exceed the rate.
            const auto devido = inicio + std::chrono::milliseconds(qint64(dados.size()) * 1000 / bps);
            while (!m_parar && std::chrono::steady_clock::now() < devido)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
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
                // Without the header this is 0, and the request ends at the blank line.
                tamanho = pedido.cabecalhos.value("content-length").toLongLong();
            }
        }
        // Checked before reading, since the body may have come along with the header and another
        // read would wait in vain. A header ending at 120 with 50 bytes of body needs 120 + 4 + 50
        // = 174.
        if (fimCabecalho >= 0 && dados.size() >= fimCabecalho + 4 + tamanho)
            break;
        const int n = SSL_read(ssl, buf, bps > 0 ? std::min<int>(sizeof buf, std::max(1024, bps / 20)) : int(sizeof buf));
        // Closed, failed or timed out before the request was complete: it is neither recorded nor
        // answered.
        if (n <= 0) {
            ERR_clear_error();
            SSL_free(ssl);
            return;
        }
        dados.append(buf, n);
    }
    pedido.corpo = dados.mid(fimCabecalho + 4, tamanho);
    {
        // Recorded before the answer goes out, so a client that has its answer finds the request
        // in pedidos(). The lock is released before responder runs.
        std::lock_guard<std::mutex> l(m_mutex);
        m_pedidos.push_back(pedido);
    }
    const RespostaRoteiro r = responder ? responder(pedido) : RespostaRoteiro{404, "Not Found", {}};
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(r.atrasoMs);
    // Waits in slices of 20 ms so that a long delay does not hold up the destructor.
    while (!m_parar && std::chrono::steady_clock::now() < fim)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    QByteArray resposta = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + r.motivo + "\r\n";
    resposta += "Content-Type: application/json; charset=utf-8\r\n";
    // A cut answer promises 1000 bytes more than it sends, 1040 for a body of 40, and skips the
    // TLS closing notice below, so the client sees the connection break off.
    resposta += "Content-Length: " + QByteArray::number(r.cortar ? r.corpo.size() + 1000 : r.corpo.size()) + "\r\n";
    resposta += "Connection: close\r\n\r\n";
    resposta += r.corpo;
    SSL_write(ssl, resposta.constData(), int(resposta.size()));
    if (!r.cortar)
        SSL_shutdown(ssl);
    ERR_clear_error();
    SSL_free(ssl);
}

}  // namespace quarv::substituto
