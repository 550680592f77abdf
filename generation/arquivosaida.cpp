/*
 * Encodes lines into one buffer while a background thread writes the other, the two being swapped
 * under the mutex once the first holds 1 MiB. criar opens the file and starts the thread if none
 * runs, gravarLinha fills, entregar waits for the previous write and swaps, and fechar drains the
 * rest and closes. While m_temEntregue is true, m_entregue and the open file belong to the thread.
 * The first error number stays in m_errno and stops further hand-overs until the next criar clears
 * it.
 */
#include "generation/arquivosaida.h"

#include "generation/errogeracao.h"
#include "platform/db/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// Atomic because writing threads read it while another thread may be setting it.
std::atomic<ArquivoSaida::Gravacao> g_gravacao{nullptr};

std::size_t gravar(const void* dados, std::size_t tamanho, std::FILE* arquivo) {
    // Loaded once, so the test and the call use the same pointer even if it is replaced in
    // between.
    if (const ArquivoSaida::Gravacao g = g_gravacao.load())
        return g(dados, tamanho, arquivo);
    // With an element size of 1, fwrite returns a byte count, which gravador compares with the
    // buffer's size.
    return std::fwrite(dados, 1, tamanho, arquivo);
}

QString textoErro(int erro) { return ArquivoSaida::motivoFalha(erro); }

}  // namespace

QString ArquivoSaida::motivoFalha(int erro) {
    switch (erro) {
    case ENOSPC:
        return QStringLiteral("não há espaço livre no disco (disco cheio)");
    case EDQUOT:
        return QStringLiteral("a cota de disco do usuário se esgotou");
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão de gravação na pasta ou no arquivo");
    case EROFS:
        return QStringLiteral("a pasta está num sistema de arquivos somente para leitura");
    case EFBIG:
        return QStringLiteral("o arquivo passou do tamanho máximo que o sistema de arquivos aceita");
    case EIO:
        return QStringLiteral("erro de leitura e gravação no disco");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("a pasta de geração não existe");
    case EISDIR:
        return QStringLiteral("há uma pasta com o nome do arquivo");
    default:
        return QStringLiteral("erro %1 do sistema: %2").arg(erro).arg(QString::fromLocal8Bit(std::strerror(erro)));
    }
}

void ArquivoSaida::setGravacao(Gravacao gravacao) { g_gravacao = gravacao; }

void ArquivoSaida::criar(const QString& caminho) {
    fechar();
    if (QFileInfo::exists(caminho) && !QFile::remove(caminho))
        throw ErroGeracao(QStringLiteral("Não foi possível apagar o arquivo \"%1\"!!!").arg(caminho));
    // Binary mode: in text mode Windows would expand the LF of each CR LF once more.
    m_arquivo = std::fopen(QFile::encodeName(caminho).constData(), "wb");
    if (!m_arquivo)
        throw ErroGeracao(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2!!!")
                              .arg(caminho, textoErro(errno)));
    // The buffers are ours: the stream writes each one as it comes.
    std::setvbuf(m_arquivo, nullptr, _IONBF, 0);
    m_caminho = caminho;
    m_erro.clear();
    m_enchendo.resize(0);
    // A line starts with at most 1048575 bytes collected, so one of up to 4097 bytes with its CR
    // LF still fits without a reallocation.
    if (m_enchendo.capacity() < kTamanhoBuffer)
        m_enchendo.reserve(kTamanhoBuffer + 4096);
    {
        const std::lock_guard<std::mutex> trava(m_trava);
        m_errno = 0;
    }
    iniciarGravador();
}

void ArquivoSaida::iniciarGravador() {
    if (!m_thread.joinable())
        m_thread = std::thread(&ArquivoSaida::gravador, this);
}

// The flag is set under the lock, or the thread could test its condition, miss the change and
// sleep through the notification.
ArquivoSaida::~ArquivoSaida() {
    fechar();
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard<std::mutex> trava(m_trava);
        m_encerrar = true;
    }
    m_sinal.notify_all();
    m_thread.join();
}

void ArquivoSaida::gravador() {
    std::unique_lock<std::mutex> trava(m_trava);
    for (;;) {
        m_sinal.wait(trava, [this] { return m_temEntregue || m_encerrar; });
        // A buffer still pending is written before the thread ends, even when m_encerrar is
        // already set.
        if (!m_temEntregue)
            return;
        // Written outside the lock: the other thread fills its own buffer meanwhile.
        trava.unlock();
        int erro = 0;
        // A short write need not set errno: it is cleared first, and a value still 0 is reported
        // as EIO.
        errno = 0;
        if (gravar(m_entregue.constData(), size_t(m_entregue.size()), m_arquivo) != size_t(m_entregue.size()))
            erro = errno ? errno : EIO;
        trava.lock();
        if (erro && !m_errno)
            m_errno = erro;
        m_entregue.resize(0);
        m_temEntregue = false;
        m_sinal.notify_all();
    }
}

int ArquivoSaida::aguardarGravacao(std::unique_lock<std::mutex>& trava) {
    m_sinal.wait(trava, [this] { return !m_temEntregue; });
    return m_errno;
}

int ArquivoSaida::entregar() {
    std::unique_lock<std::mutex> trava(m_trava);
    const int erro = aguardarGravacao(trava);
    if (erro || m_enchendo.isEmpty())
        return erro;
    // Only the pointers change hands, no bytes are copied. The thread left m_entregue empty, so
    // m_enchendo gets its room back; at the first hand-over there is none yet and it is reserved
    // below.
    m_entregue.swap(m_enchendo);
    m_enchendo.resize(0);
    if (m_enchendo.capacity() < kTamanhoBuffer)
        m_enchendo.reserve(kTamanhoBuffer + 4096);
    m_temEntregue = true;
    m_sinal.notify_all();
    // This 0 speaks for the earlier buffers only; the result of the one just handed over shows at
    // the next wait.
    return 0;
}

void ArquivoSaida::gravarLinha(const QString& linha) {
    if (!m_arquivo)
        throw ErroGeracao(QStringLiteral("Nenhum arquivo aberto para gravar a linha!!!"));
    // Windows-1252: ASCII as it is, the rest through the code page table.
    const qsizetype n = linha.size();
    const qsizetype inicio = m_enchendo.size();
    m_enchendo.resize(inicio + n + 2);
    char* out = m_enchendo.data() + inicio;
    const QChar* in = linha.constData();
    auto umCaractere = [&](qsizetype i) {
        const char16_t c = in[i].unicode();
        // One byte per UTF-16 unit, so a line of n units takes exactly n + 2 bytes and its columns
        // keep their positions.
        out[i] = c < 0x80 ? char(c) : quarv::db::toCp1252(QStringView(in + i, 1)).at(0);
    };
    qsizetype i = 0;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        // Four characters at a time while they are ASCII.
        for (; i + 4 <= n; i += 4) {
            std::uint64_t quatro;
            std::memcpy(&quatro, in + i, sizeof quatro);
            // The mask tests bits 7 to 15 of each unit: "A" (0x0041) gives 0, "ç" (0x00E7) leaves
            // 0x0080 and sends its group through umCaractere.
            if ((quatro & 0xFF80FF80FF80FF80ULL) == 0) {
                out[i] = char(quatro);
                out[i + 1] = char(quatro >> 16);
                out[i + 2] = char(quatro >> 32);
                out[i + 3] = char(quatro >> 48);
            } else {
                for (qsizetype k = i; k < i + 4; ++k)
                    umCaractere(k);
            }
        }
    }
    // The remainder: with n = 10, two groups of four are done and units 8 and 9 are left.
    for (; i < n; ++i)
        umCaractere(i);
    out[n] = '\r';
    out[n + 1] = '\n';
    if (m_enchendo.size() >= kTamanhoBuffer) {
        if (const int erro = entregar()) {
            m_erro = textoErro(erro);
            throw ErroGeracao(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2!!!").arg(m_caminho, m_erro));
        }
    }
}

bool ArquivoSaida::fechar() {
    if (!m_arquivo)
        return true;
    // What is left is written here: a failure (disk full, quota) must reach
    // the caller, so every write and the close are checked. A buffer refused
    // earlier leaves the file short even when the rest can be written.
    int erro = entregar();
    {
        // entregar returned before its buffer was written, so the last write is awaited here;
        // closing earlier would take the file from under the thread.
        std::unique_lock<std::mutex> trava(m_trava);
        const int ultimo = aguardarGravacao(trava);
        if (!erro)
            erro = ultimo;
    }
    bool ok = erro == 0;
    if (!ok && m_erro.isEmpty())
        m_erro = textoErro(erro);
    // fclose stands first in the condition so that the file is released even after a failed write;
    // ok then keeps the earlier reason from being replaced.
    if (std::fclose(m_arquivo) != 0 && ok) {
        ok = false;
        m_erro = textoErro(errno);
    }
    m_arquivo = nullptr;
    // The buffers keep their room for the next file.
    m_enchendo.resize(0);
    return ok;
}
