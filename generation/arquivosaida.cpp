#include "generation/arquivosaida.h"

#include "generation/errogeracao.h"
#include "platform/db/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace {

QString textoErro(int erro) { return QString::fromLocal8Bit(std::strerror(erro)); }

}  // namespace

void ArquivoSaida::criar(const QString& caminho) {
    fechar();
    if (QFileInfo::exists(caminho) && !QFile::remove(caminho))
        throw ErroGeracao(QStringLiteral("Não foi possível apagar o arquivo \"%1\"!!!").arg(caminho));
    m_arquivo = std::fopen(QFile::encodeName(caminho).constData(), "wb");
    if (!m_arquivo)
        throw ErroGeracao(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2!!!")
                              .arg(caminho, textoErro(errno)));
    // Lines are collected in the stream's buffer (1 MiB) and handed over when
    // it fills and at close.
    std::setvbuf(m_arquivo, nullptr, _IOFBF, 1 << 20);
    m_caminho = caminho;
    m_erro.clear();
}

void ArquivoSaida::gravarLinha(const QString& linha) {
    if (!m_arquivo)
        throw ErroGeracao(QStringLiteral("Nenhum arquivo aberto para gravar a linha!!!"));
    // Windows-1252: ASCII as it is, the rest through the code page table.
    const qsizetype n = linha.size();
    m_buffer.resize(n + 2);
    char* out = m_buffer.data();
    const QChar* in = linha.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i].unicode();
        out[i] = c < 0x80 ? char(c) : quarv::db::toCp1252(QStringView(in + i, 1)).at(0);
    }
    out[n] = '\r';
    out[n + 1] = '\n';
    if (std::fwrite(out, 1, size_t(n + 2), m_arquivo) != size_t(n + 2)) {
        m_erro = textoErro(errno);
        throw ErroGeracao(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2!!!").arg(m_caminho, m_erro));
    }
}

bool ArquivoSaida::fechar() {
    if (!m_arquivo)
        return true;
    // The buffer is written here: a failure (disk full, quota) must reach the
    // caller, so both the flush and the close are checked.
    // A line refused earlier leaves the file short even when what is left
    // in the buffer can be written: the stream's error flag tells.
    bool ok = std::fflush(m_arquivo) == 0;
    if (!ok)
        m_erro = textoErro(errno);
    else if (std::ferror(m_arquivo)) {
        ok = false;
        if (m_erro.isEmpty())
            m_erro = QStringLiteral("erro de gravação anterior");
    }
    if (std::fclose(m_arquivo) != 0 && ok) {
        ok = false;
        m_erro = textoErro(errno);
    }
    m_arquivo = nullptr;
    return ok;
}
