/*
 * Turns the callbacks of a generation run into terminal lines. Files are registered through
 * arquivoNovo, whose returned index comes back in arquivoAtualizar as the row to number. Message
 * and progress texts first pass through textoParaTerminal, which rewrites button instructions and
 * flattens line breaks. Each printed line ends in Qt::endl, so it is flushed at once and the two
 * output streams stay in step.
 */
#include "observadorterminal.h"

#include <algorithm>

namespace {

// The literals are read as UTF-8 by the caller; a value outside the enum gives an empty text.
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

QString umaLinha(const QString& texto) { return textoParaTerminal(texto, QStringLiteral(" ")); }

}  // namespace

QString textoParaTerminal(const QString& texto, const QString& separador) {
    // The generator's texts point at the module's buttons; on the terminal they
    // say where that is done and what to run afterwards.
    struct Troca {
        QString janela, terminal;
    };
    // Order matters: the last entry is the beginning of the first. Applied earlier, it would
    // consume that part and leave "!!!" after "novamente.".
    static const Troca trocas[] = {
        {QStringLiteral("Clique no botão Configurações e informe!!!"),
         QStringLiteral("Informe-o nas Configurações do módulo QUARV e execute o quarv-gerar novamente.")},
        {QStringLiteral("Clique no Botão \"Acerto Seq.Contábil\" e efetue!!!"),
         QStringLiteral("Efetue-o no módulo QUARV (Configurações, \"Acerto Seq.Contábil\") e execute o quarv-gerar "
                        "novamente.")},
        {QStringLiteral("Clique no botão Configurações e informe"),
         QStringLiteral("Informe-o nas Configurações do módulo QUARV e execute o quarv-gerar novamente.")},
    };
    QString t = texto;
    for (const Troca& troca : trocas)
        t.replace(troca.janela, troca.terminal);
    // Each line break (CR LF, CR or LF, with the blanks around it) becomes one
    // separator, so the words on either side never run together.
    QString r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size();) {
        const QChar c = t.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            r += c;
            ++i;
            continue;
        }
        // Blanks before the break are already in r, so they are removed here; those after it are
        // skipped below. With a space as separator, "a \r\n\n b" gives "a b": a run of breaks
        // yields one separator.
        while (r.endsWith(QLatin1Char(' ')))
            r.chop(1);
        while (i < t.size() && (t.at(i) == QLatin1Char('\r') || t.at(i) == QLatin1Char('\n') || t.at(i) == QLatin1Char(' ')))
            ++i;
        // Breaks at the start or end of the text leave no separator.
        if (!r.isEmpty() && i < t.size())
            r += separador;
    }
    return r;
}

void ObservadorTerminal::progTotalIniciar(int partes) {
    m_total = partes;
    m_feitos = 0;
}

int ObservadorTerminal::arquivoNovo(const QString& arquivo, EstadoArquivo) {
    m_arquivos.push_back(arquivo);
    if (m_detalhado)
        m_out << "Gerando o Arquivo \"" << arquivo << "\"..." << Qt::endl;
    // Zero-based; arquivoAtualizar adds 1 for display.
    return int(m_arquivos.size()) - 1;
}

void ObservadorTerminal::arquivoAtualizar(int linha, const LinhaArquivo& d) {
    // The larger total wins: row 0 with 5 parts and 7 files prints "[ 1/7]". Names over 16
    // characters are not cut, they only push the columns right.
    m_out << QStringLiteral("[%1/%2] ").arg(linha + 1, 2).arg(std::max(m_total, m_totalArquivos)) << d.arquivo.leftJustified(16)
          << QStringLiteral(" %1 linhas  %2  %3").arg(d.linhas, 8).arg(d.tamanho, 14).arg(QString::fromUtf8(textoEstado(d.estado)));
    if (!d.status.isEmpty())
        m_out << "  " << d.status;
    m_out << Qt::endl;
}

void ObservadorTerminal::mensagem(TipoMensagem tipo, const QString& texto) {
    const char* prefixo = tipo == TipoMensagem::Erro ? "ERRO: " : tipo == TipoMensagem::Advertencia ? "ATENÇÃO: " : "";
    // Warnings and errors go to stderr, so they stay apart when stdout is redirected.
    QTextStream& s = tipo == TipoMensagem::Informacao ? m_out : m_err;
    s << prefixo << umaLinha(texto) << Qt::endl;
}

void ObservadorTerminal::aguardeMostrar(const QString& texto) {
    if (m_detalhado)
        m_out << umaLinha(texto) << Qt::endl;
}
