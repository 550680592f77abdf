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
    // Lines are collected in the stream's buffer and handed over once per line.
    std::setvbuf(m_arquivo, nullptr, _IOFBF, 1 << 16);
    m_caminho = caminho;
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
    if (std::fwrite(out, 1, size_t(n + 2), m_arquivo) != size_t(n + 2) ||
        std::fflush(m_arquivo) != 0)
        throw ErroGeracao(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2!!!")
                              .arg(m_caminho, textoErro(errno)));
}

bool ArquivoSaida::fechar() {
    if (!m_arquivo)
        return true;
    const bool ok = std::fclose(m_arquivo) == 0;
    m_arquivo = nullptr;
    return ok;
}
