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
    QByteArray bytes = quarv::db::toCp1252(linha);
    bytes.append("\r\n", 2);
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), m_arquivo) != size_t(bytes.size()) ||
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
