/*
 * Carries out one HTTPS request at a time with libcurl and returns status, reason and body, or
 * throws with a message for the user. executar configures an easy handle, then drives it through
 * the multi interface so that aoAguardar can run while the transfer waits. Meanwhile curl calls
 * the free functions here to install the client certificate, collect the answer and measure the
 * flow, which can end a stalled transfer. An HTTP error status is not an exception: it comes back
 * in the response.
 */
#include "colare/transporte/clientehttpscolare.h"

#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QUrl>

#include <algorithm>
#include <deque>

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#ifdef Q_OS_LINUX
#include <sys/ioctl.h>
#endif

namespace quarv::colare {

namespace {

// True while a request runs. The callbacks of executar can run the caller's code in mid-transfer,
// and a request started from there is refused through this flag.
bool g_ocupado = false;

struct Ocupacao {
    Ocupacao()
    {
        // When this throws, the destructor does not run, so the flag stays set for the request
        // that owns it.
        if (g_ocupado)
            throw AppError(QStringLiteral("Já há uma comunicação com o COLARE em andamento. Aguarde o seu término."));
        g_ocupado = true;
    }
    ~Ocupacao() { g_ocupado = false; }
};

void iniciarCurl()
{
    // The result of the single initialisation is kept: if it failed, later requests throw too.
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!iniciado)
        throw AppError(QStringLiteral("Não foi possível iniciar a biblioteca de comunicação HTTPS."));
}

size_t gravarCorpo(char* dados, size_t tam, size_t n, void* destino)
{
    // Returning a count other than tam * n would make curl abort the transfer, here and in
    // lerCabecalho.
    static_cast<QByteArray*>(destino)->append(dados, qsizetype(tam * n));
    return tam * n;
}

size_t lerCabecalho(char* dados, size_t tam, size_t n, void* destino)
{
    const QByteArray linha = QByteArray(dados, qsizetype(tam * n)).trimmed();
    // Each status line (redirects give more than one) replaces the reason phrase.
    if (linha.startsWith("HTTP/")) {
        // The reason is what follows the second space: "HTTP/1.1 404 Not Found" gives "Not Found".
        // HTTP/2 has no reason phrase, so "HTTP/2 200" splits into two parts and gives an empty
        // text.
        const QList<QByteArray> partes = linha.split(' ');
        *static_cast<QByteArray*>(destino) = partes.size() > 2 ? linha.mid(linha.indexOf(' ', linha.indexOf(' ') + 1) + 1)
                                                               : QByteArray();
    }
    return tam * n;
}

struct DadosContexto {
    const CertificadoCliente* certificado;
    bool falhou = false;
};

// curl calls this before the handshake, with the context already prepared. Without a certificate
// the connection goes on with no client identity. falhou lets mensagemFalha tell a failure of
// aplicar from curl's own uses of CURLE_SSL_CERTPROBLEM.
CURLcode configurarContexto(CURL*, void* sslctx, void* parm)
{
    auto* d = static_cast<DadosContexto*>(parm);
    if (d->certificado && !d->certificado->aplicar(static_cast<SSL_CTX*>(sslctx))) {
        d->falhou = true;
        ERR_clear_error();
        return CURLE_SSL_CERTPROBLEM;
    }
    return CURLE_OK;
}

struct Easy {
    CURL* h = curl_easy_init();
    curl_slist* cabecalhos = nullptr;
    curl_mime* mime = nullptr;
    ~Easy()
    {
        curl_mime_free(mime);
        curl_slist_free_all(cabecalhos);
        curl_easy_cleanup(h);
    }
};

// The low-speed limit, on the bytes that reached the other side: of the
// body written to the socket, what the kernel still holds unsent does not
// count (on a slow link the send buffer can hold many seconds of upload).
struct Vazao {
    CURL* h = nullptr;
    curl_socket_t socket = CURL_SOCKET_BAD;  // of the connection, from the socket callback
    qint64 limite = 0;   // bytes per second
    qint64 janelaMs = 0;
    std::deque<std::pair<qint64, qint64>> amostras;  // ms since start, bytes
    QElapsedTimer relogio;
    const std::function<void(qint64, qint64)>* aoEnviar = nullptr;
    // Starts at -1 so that a first count of 0 bytes still differs and is reported.
    qint64 ultimoEnviado = -1;
    qint64 totalEnvio = 0;
    bool parou = false;
};

qint64 naoEnviados(curl_socket_t s)
{
#ifdef Q_OS_LINUX
    // TIOCOUTQ gives the bytes in the socket's send queue, which for TCP includes those not yet
    // acknowledged. On other systems the answer is 0, and bytes handed to the kernel count as
    // delivered.
    int fila = 0;
    if (s != CURL_SOCKET_BAD && ioctl(s, TIOCOUTQ, &fila) == 0 && fila > 0)
        return fila;
#else
    (void)s;
#endif
    return 0;
}

int guardarSocket(void* dados, curl_socket_t s, curlsocktype)
{
    static_cast<Vazao*>(dados)->socket = s;
    return CURL_SOCKOPT_OK;
}

// Returning 1 makes curl stop with CURLE_ABORTED_BY_CALLBACK, which mensagemFalha words as a
// service that did not respond. This runs inside curl's C code, so aoEnviar must not throw.
int acompanharVazao(void* dados, curl_off_t, curl_off_t recebidos, curl_off_t totalEnvio, curl_off_t enviados)
{
    auto* v = static_cast<Vazao*>(dados);
    // With 200000 bytes written and 150000 still queued, 50000 count as delivered. The queue also
    // holds headers and TLS overhead and can exceed curl's body count, hence the floor of 0.
    const qint64 entregues = std::max<qint64>(0, qint64(enviados) - naoEnviados(v->socket));
    if (totalEnvio > 0 && entregues != v->ultimoEnviado) {
        v->ultimoEnviado = entregues;
        v->totalEnvio = qint64(totalEnvio);
        if (v->aoEnviar && *v->aoEnviar)
            (*v->aoEnviar)(entregues, qint64(totalEnvio));
    }
    if (v->limite <= 0 || v->janelaMs <= 0)
        return 0;
    const qint64 agora = v->relogio.elapsed();
    // Received bytes count too, so the same limit covers the wait for the answer and its download.
    const qint64 total = entregues + qint64(recebidos);
    v->amostras.emplace_back(agora, total);
    // The oldest sample inside the window is the reference.
    while (v->amostras.size() > 1 && v->amostras[1].first <= agora - v->janelaMs)
        v->amostras.pop_front();
    // Once a full window has passed, the front is the newest sample at least that old. With a
    // 30000 ms window and samples at 0, 1000 and 2000, at 31000 the first is dropped and 1000
    // stays. Before that no sample is old enough and the limit does not apply.
    const auto& [inicio, bytes] = v->amostras.front();
    // Multiplying avoids the rounding of a division. A limit of 100 bytes per second over 30000 ms
    // asks for 3000 bytes; with 2000 the test is 2000000 < 3000000 and the transfer ends.
    if (agora - inicio >= v->janelaMs && (total - bytes) * 1000 < v->limite * (agora - inicio)) {
        v->parou = true;
        return 1;
    }
    return 0;
}

QString servidorDe(const QString& url) { return QUrl(url).host(); }

QString mensagemFalha(CURLcode codigo, const QString& detalhe, long verificacao, const RequisicaoHttp& req,
                      const ConfiguracaoColare& cfg, bool falhaCertificadoCliente, bool respostaIniciada)
{
    const QString servico = req.descricaoServico.isEmpty() ? QStringLiteral("COLARE") : req.descricaoServico;
    const QString servidor = servidorDe(req.url);
    switch (codigo) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("Não foi possível localizar o servidor \"%1\" do serviço de %2 do COLARE. Verifique a "
                              "conexão com a internet e o endereço configurado.")
            .arg(servidor, servico);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Não foi possível conectar ao servidor \"%1\" do serviço de %2 do COLARE. Verifique a "
                              "conexão com a internet, o firewall e o endereço configurado.")
            .arg(servidor, servico);
    case CURLE_OPERATION_TIMEDOUT:
        // curl uses this code for more than one time limit, and its text tells them apart.
        // "onnect" matches both "Connection" and "connect".
        if (!respostaIniciada && detalhe.contains(QLatin1String("onnect")))
            return QStringLiteral("Não foi possível conectar ao servidor \"%1\" do serviço de %2 do COLARE dentro do "
                                  "tempo limite de %3 segundos. Verifique a conexão com a internet e tente novamente; "
                                  "o tempo limite é a chave %4.")
                .arg(servidor, servico)
                .arg(cfg.tempoConexao)
                .arg(ConfiguracaoColare::chave(QStringLiteral("TEMPO_CONEXAO")));
        [[fallthrough]];
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("O serviço de %1 do COLARE (\"%2\") não respondeu: durante %3 segundos passaram menos "
                              "de %4 bytes por segundo. Verifique a conexão com a internet e tente novamente mais "
                              "tarde; os limites são as chaves %5 e %6.")
            .arg(servico, servidor)
            .arg(cfg.tempoVelocidadeMinima)
            .arg(cfg.velocidadeMinima)
            .arg(ConfiguracaoColare::chave(QStringLiteral("TEMPO_VELOCIDADE_MINIMA")),
                 ConfiguracaoColare::chave(QStringLiteral("VELOCIDADE_MINIMA")));
    case CURLE_PEER_FAILED_VERIFICATION:
        // The chain can be valid and the name still wrong: curl compares the host name itself, so
        // OpenSSL's result can stay X509_V_OK in that case.
        if (verificacao == X509_V_OK || verificacao == X509_V_ERR_HOSTNAME_MISMATCH ||
            verificacao == X509_V_ERR_IP_ADDRESS_MISMATCH || detalhe.contains(QLatin1String("match")))
            return QStringLiteral("O certificado do servidor \"%1\" não corresponde ao endereço acessado. A "
                                  "comunicação foi recusada e nada foi enviado. Verifique o endereço configurado do "
                                  "serviço de %2.")
                .arg(servidor, servico);
        return QStringLiteral("O certificado do servidor \"%1\" não é de uma autoridade confiável (%2). A comunicação "
                              "foi recusada e nada foi enviado. Verifique o endereço configurado do serviço de %3 e o "
                              "arquivo de autoridades certificadoras, chave %4.")
            .arg(servidor, QString::fromUtf8(X509_verify_cert_error_string(verificacao)), servico,
                 ConfiguracaoColare::chave(QStringLiteral("CA_BUNDLE")));
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("Não foi possível ler o arquivo de autoridades certificadoras \"%1\". Verifique a "
                              "chave %2.")
            .arg(cfg.caBundle, ConfiguracaoColare::chave(QStringLiteral("CA_BUNDLE")));
    case CURLE_SSL_CERTPROBLEM:
        if (falhaCertificadoCliente)
            return QStringLiteral("A chave privada não corresponde ao certificado digital configurado. Verifique os "
                                  "arquivos do certificado no COLARE.ini.");
        break;
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("A conexão com o serviço de %1 do COLARE foi interrompida antes do fim da resposta. "
                              "Tente novamente; se persistir, verifique a conexão com a internet.")
            .arg(servico);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        // Before any answer: the server refused the TLS session (with TLS 1.3 a
        // refused client certificate shows only when the request is sent).
        if (!respostaIniciada)
            return QStringLiteral("O servidor \"%1\" recusou ou encerrou a conexão segura antes de responder (%2). "
                                  "Verifique se o certificado digital configurado é válido, está dentro da validade e "
                                  "é aceito pelo TCM; se estiver, verifique a conexão com a internet.")
                .arg(servidor, detalhe.isEmpty() ? QString::fromUtf8(curl_easy_strerror(codigo)) : detalhe);
        return QStringLiteral("A conexão com o serviço de %1 do COLARE foi interrompida antes do fim da resposta. "
                              "Tente novamente; se persistir, verifique a conexão com a internet.")
            .arg(servico);
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("O endereço \"%1\" do serviço de %2 do COLARE não é um endereço HTTPS válido. "
                              "Verifique o endereço configurado.")
            .arg(req.url, servico);
    default:
        break;
    }
    return QStringLiteral("Falha na comunicação com o serviço de %1 do COLARE (\"%2\"): %3. Verifique a conexão com "
                          "a internet e o certificado digital configurado.")
        .arg(servico, servidor, detalhe.isEmpty() ? QString::fromUtf8(curl_easy_strerror(codigo)) : detalhe);
}

}  // namespace

ClienteHttpsColare::ClienteHttpsColare(ConfiguracaoColare config) : m_config(std::move(config)) {}

RespostaHttp ClienteHttpsColare::executar(const RequisicaoHttp& req) const
{
    if (!req.url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw AppError(QStringLiteral("O endereço \"%1\" do COLARE deve começar com https://. Verifique o endereço "
                                      "configurado.")
                           .arg(req.url));
    if (!m_config.caBundle.isEmpty() && !QFileInfo::exists(m_config.caBundle))
        throw AppError(QStringLiteral("O arquivo de autoridades certificadoras \"%1\" não existe. Verifique a chave %2.")
                           .arg(m_config.caBundle, ConfiguracaoColare::chave(QStringLiteral("CA_BUNDLE"))));
    Ocupacao ocupacao;
    iniciarCurl();

    Easy e;
    if (!e.h)
        throw AppError(QStringLiteral("Não foi possível iniciar a comunicação HTTPS."));
    RespostaHttp resp;
    char erro[CURL_ERROR_SIZE] = {0};
    const QByteArray url = req.url.toUtf8();
    const QByteArray ca = QFile::encodeName(m_config.caBundle);
    DadosContexto dadosCtx{m_certificado.get()};

    curl_easy_setopt(e.h, CURLOPT_URL, url.constData());
    curl_easy_setopt(e.h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e.h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e.h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e.h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e.h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e.h, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(e.h, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(e.h, CURLOPT_ACCEPT_ENCODING, "");
    // Verification is never switched off.
    curl_easy_setopt(e.h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e.h, CURLOPT_SSL_VERIFYHOST, 2L);
    // This is the lowest version accepted; TLS 1.3 can still be negotiated.
    curl_easy_setopt(e.h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (!m_config.caBundle.isEmpty())
        curl_easy_setopt(e.h, CURLOPT_CAINFO, ca.constData());
    // Neither session nor connection is kept for reuse, so a new connection makes a full handshake
    // with the certificate in force now.
    curl_easy_setopt(e.h, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    curl_easy_setopt(e.h, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e.h, CURLOPT_SSL_CTX_FUNCTION, configurarContexto);
    curl_easy_setopt(e.h, CURLOPT_SSL_CTX_DATA, &dadosCtx);
    // Seconds to milliseconds: 15 becomes 15000. It covers connecting only. No limit is set on the
    // whole transfer, so a long upload may go on while it stays above the minimum flow.
    curl_easy_setopt(e.h, CURLOPT_CONNECTTIMEOUT_MS, long(m_config.tempoConexao) * 1000L);
    Vazao vazao;
    vazao.h = e.h;
    // Negative settings become 0, which turns the flow check off in acompanharVazao.
    vazao.limite = std::max(0, m_config.velocidadeMinima);
    vazao.janelaMs = qint64(std::max(0, m_config.tempoVelocidadeMinima)) * 1000;
    vazao.aoEnviar = &aoEnviar;
    vazao.relogio.start();
    // Without this curl does not call the progress function, and neither the flow limit nor
    // aoEnviar would work.
    curl_easy_setopt(e.h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e.h, CURLOPT_XFERINFOFUNCTION, acompanharVazao);
    curl_easy_setopt(e.h, CURLOPT_XFERINFODATA, &vazao);
    curl_easy_setopt(e.h, CURLOPT_SOCKOPTFUNCTION, guardarSocket);
    curl_easy_setopt(e.h, CURLOPT_SOCKOPTDATA, &vazao);
    curl_easy_setopt(e.h, CURLOPT_WRITEFUNCTION, gravarCorpo);
    curl_easy_setopt(e.h, CURLOPT_WRITEDATA, &resp.corpo);
    curl_easy_setopt(e.h, CURLOPT_HEADERFUNCTION, lerCabecalho);
    curl_easy_setopt(e.h, CURLOPT_HEADERDATA, &resp.motivo);

    QList<QByteArray> linhas;
    for (const auto& [nome, valor] : req.cabecalhos) {
        linhas << nome + ": " + valor;
        e.cabecalhos = curl_slist_append(e.cabecalhos, linhas.back().constData());
    }
    // No "Expect: 100-continue" pause before a body.
    e.cabecalhos = curl_slist_append(e.cabecalhos, "Expect:");
    curl_easy_setopt(e.h, CURLOPT_HTTPHEADER, e.cabecalhos);

    const QByteArray arquivo = QFile::encodeName(req.arquivoMultipart);
    // A method other than POST goes out as GET, without corpo or file.
    if (req.metodo == "POST") {
        if (!req.arquivoMultipart.isEmpty()) {
            if (!QFileInfo(req.arquivoMultipart).isReadable())
                throw AppError(QStringLiteral("Não foi possível ler o arquivo \"%1\". Verifique se o arquivo existe e "
                                              "as permissões de acesso.")
                                   .arg(req.arquivoMultipart));
            e.mime = curl_mime_init(e.h);
            curl_mimepart* parte = curl_mime_addpart(e.mime);
            curl_mime_name(parte, req.parteMultipart.constData());
            // curl reads the file from disk while sending, so it must stay in place until executar
            // returns.
            curl_mime_filedata(parte, arquivo.constData());
            curl_easy_setopt(e.h, CURLOPT_MIMEPOST, e.mime);
        } else {
            curl_easy_setopt(e.h, CURLOPT_POST, 1L);
            // The explicit size lets a body containing zero bytes go out whole. curl does not copy
            // the body; it stays valid because req outlives the transfer.
            curl_easy_setopt(e.h, CURLOPT_POSTFIELDSIZE, long(req.corpo.size()));
            curl_easy_setopt(e.h, CURLOPT_POSTFIELDS, req.corpo.constData());
        }
    } else {
        curl_easy_setopt(e.h, CURLOPT_HTTPGET, 1L);
    }

    // Declared after e, so it is destroyed first: the easy handle leaves the multi before Easy
    // cleans it up, also when aoAguardar or aoCorpoEntregue throws.
    struct Multi {
        CURLM* m = curl_multi_init();
        CURL* h = nullptr;
        ~Multi()
        {
            if (h)
                curl_multi_remove_handle(m, h);
            curl_multi_cleanup(m);
        }
    } multi;
    curl_multi_add_handle(multi.m, e.h);
    multi.h = e.h;
    CURLcode resultado = CURLE_OK;
    int ativos = 1;
    bool corpoEntregue = false;
    // Each turn does what can be done without blocking, then waits at most 50 ms for activity.
    // aoAguardar therefore keeps being called even while the server is silent.
    while (ativos > 0) {
        if (curl_multi_perform(multi.m, &ativos) != CURLM_OK)
            break;
        if (ativos > 0) {
            curl_multi_poll(multi.m, nullptr, 0, 50, nullptr);
            // Fires once, when the delivered bytes reach the total, for instance 5000 of 5000;
            // from then on the wait is for the server's answer. A request without a body keeps
            // totalEnvio at 0 and does not fire it.
            if (!corpoEntregue && vazao.totalEnvio > 0 && vazao.ultimoEnviado >= vazao.totalEnvio) {
                corpoEntregue = true;
                if (aoCorpoEntregue)
                    aoCorpoEntregue();
            }
            if (aoAguardar)
                aoAguardar();
        }
    }
    int restantes = 0;
    // curl_multi_perform reports on the multi handle only; the transfer's own outcome arrives as a
    // message in this queue.
    while (CURLMsg* m = curl_multi_info_read(multi.m, &restantes))
        if (m->msg == CURLMSG_DONE && m->easy_handle == e.h)
            resultado = m->data.result;

    if (resultado != CURLE_OK) {
        long verificacao = X509_V_OK;
        curl_easy_getinfo(e.h, CURLINFO_SSL_VERIFYRESULT, &verificacao);
        long status = 0;
        curl_easy_getinfo(e.h, CURLINFO_RESPONSE_CODE, &status);
        // Request bytes written after the TLS session was up: the server may
        // hold the request.
        long tamanhoPedido = 0;
        curl_easy_getinfo(e.h, CURLINFO_REQUEST_SIZE, &tamanhoPedido);
        // The last argument tells the caller whether the server may have received the request. A
        // refused connection has sent 0 bytes and has no status, so it is false; one cut after 350
        // request bytes gives true, and repeating it could deliver the same request twice.
        throw ErroTransporte(mensagemFalha(resultado, QString::fromUtf8(erro).trimmed(), verificacao, req, m_config,
                                           dadosCtx.falhou, status > 0),
                             int(resultado), tamanhoPedido > 0 || status > 0);
    }
    curl_easy_getinfo(e.h, CURLINFO_RESPONSE_CODE, &resp.status);
    return resp;
}

}  // namespace quarv::colare
