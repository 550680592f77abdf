#include "observadorterminal.h"

#include <algorithm>

namespace {

const char* textoEstado(EstadoArquivo e) {
    switch (e) {
    case EstadoArquivo::DadosIncorretos: return "Dados incorretos";
    case EstadoArquivo::ComSucesso: return "Com Sucesso";
    case EstadoArquivo::SendoPreenchido: return "Sendo Preenchido";
    case EstadoArquivo::NenhumaInformacao: return "Nenhuma Informação";
    case EstadoArquivo::ComAdvertencia: return "Com Advertência";
    }
    return "";
}

QString umaLinha(QString texto) { return texto.replace(QLatin1Char('\n'), QLatin1Char(' ')); }

}  // namespace

void ObservadorTerminal::progTotalIniciar(int partes) {
    m_total = partes;
    m_feitos = 0;
}

int ObservadorTerminal::arquivoNovo(const QString& arquivo, EstadoArquivo) {
    m_arquivos.push_back(arquivo);
    if (m_detalhado)
        m_out << "Gerando o Arquivo \"" << arquivo << "\"..." << Qt::endl;
    return int(m_arquivos.size()) - 1;
}

void ObservadorTerminal::arquivoAtualizar(int linha, const LinhaArquivo& d) {
    m_out << QStringLiteral("[%1/%2] ").arg(linha + 1, 2).arg(std::max(m_total, m_totalArquivos)) << d.arquivo.leftJustified(16)
          << QStringLiteral(" %1 linhas  %2  %3").arg(d.linhas, 8).arg(d.tamanho, 14).arg(QString::fromUtf8(textoEstado(d.estado)));
    if (!d.status.isEmpty())
        m_out << "  " << d.status;
    m_out << Qt::endl;
}

void ObservadorTerminal::mensagem(TipoMensagem tipo, const QString& texto) {
    const char* prefixo = tipo == TipoMensagem::Erro ? "ERRO: " : tipo == TipoMensagem::Advertencia ? "ATENÇÃO: " : "";
    QTextStream& s = tipo == TipoMensagem::Informacao ? m_out : m_err;
    s << prefixo << umaLinha(texto) << Qt::endl;
}

void ObservadorTerminal::aguardeMostrar(const QString& texto) {
    if (m_detalhado)
        m_out << umaLinha(texto) << Qt::endl;
}
