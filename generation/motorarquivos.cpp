/*
 * Writes fixed-width text files, one line per record, and keeps a log of the values that do not
 * fit the layout. A run starts with iniciarExecucao; each file then goes through criar, a series
 * of grava calls and fechar. grava builds the line field by field in montaCampos, adds the
 * sequence number and hands it to gravaLinha, which checks the width and advances the counters.
 * Ordinary values are appended directly and the rest go through formataCampo, which logs a problem
 * and carries on. The current file name, line number and error counters are members, so one engine
 * writes one file at a time.
 */
#include "generation/motorarquivos.h"

#include "generation/cancelamentogeracao.h"
#include "generation/errogeracao.h"
#include "generation/formatacampo.h"

#include <QDate>
#include <QFileInfo>

namespace quarv::gen {

using db::FieldType;

namespace {

// Validation codes of the file engine.
const QString kCodigoTamanho = QStringLiteral("G.0002");
const QString kCodigoNegativo = QStringLiteral("G.0003");
const QString kCodigoLinha = QStringLiteral("G.0004");
const QString kCodigoNaoNumerico = QStringLiteral("G.0006");

QString descricaoCampo(const char* nome, const QString& tipo, int tamanho) {
    if (nome && *nome)
        return QStringLiteral("campo \"%1\" (tipo %2, tamanho %3)").arg(QString::fromUtf8(nome), tipo).arg(tamanho);
    return QStringLiteral("campo do tipo %1 e tamanho %2").arg(tipo).arg(tamanho);
}

const QString kSolucaoValor = QStringLiteral(
    "Confira o valor no cadastro de origem do módulo correspondente e corrija-o para que caiba no "
    "tamanho exigido pelo layout do TCM; depois gere os arquivos novamente.");

}  // namespace

// ---------------------------------------------------------------- bound records

int posicaoColuna(const db::DataSet& resultado, const char* coluna) {
    const int p = resultado.fieldIndex(QString::fromLatin1(coluna));
    if (p < 0)
        throw ErroGeracao(QStringLiteral("A consulta do arquivo não tem a coluna \"%1\".").arg(QLatin1String(coluna)));
    return p;
}

// Looks up column positions once per query, so that each line is read by index and not by name.
// The positions hold for rows with the same column order as `resultado`; after a change of the
// query's columns the record has to be bound again.
RegistroVinculado::RegistroVinculado(Registro registro, const db::DataSet& resultado) : m_registro(registro) {
    m_posicoes.assign(registro.quantidade, -1);
    for (std::size_t i = 0; i < registro.quantidade; ++i) {
        const DefCampo& c = registro.campos[i];
        if (c.origem != OrigemCampo::Coluna)
            continue;
        const int p = resultado.fieldIndex(QString::fromLatin1(c.coluna()));
        if (p < 0)
            throw ErroGeracao(QStringLiteral("O campo \"%1\" lê a coluna \"%2\", que a consulta não tem.")
                                  .arg(QString::fromUtf8(c.nome), QLatin1String(c.coluna())));
        m_posicoes[i] = p;
    }
}

// ---------------------------------------------------------------- engine

MotorArquivos::MotorArquivos(RegrasMotor regras) : m_regras(regras) {
    DefineCamposLog(m_log);
    m_log.createDataSet();
}

// A null observer is replaced by m_semObservador, so the other methods can call m_obs without a
// null test. The engine keeps the pointer it is given, so the observer must live as long as it is
// set here.
void MotorArquivos::setObservador(IGeracaoObserver* observador) {
    m_obs = observador ? observador : &m_semObservador;
}

// Log fills these columns by index, 0 for `erro` to 6 for `solucao`, and cuts texts to the sizes
// given here. A change of order or size has to be made in both places.
void MotorArquivos::DefineCamposLog(db::DataSet& log) {
    log.addField(QStringLiteral("erro"), FieldType::String, 20);
    log.addField(QStringLiteral("descricao"), FieldType::String, 200);
    log.addField(QStringLiteral("tipo"), FieldType::String, 1);
    log.addField(QStringLiteral("Arquivo"), FieldType::String, 30);
    log.addField(QStringLiteral("linha"), FieldType::Integer);
    log.addField(QStringLiteral("problema"), FieldType::TextBlob);
    log.addField(QStringLiteral("solucao"), FieldType::TextBlob);
}

void MotorArquivos::iniciarExecucao(const QString& pasta, bool listarArquivos) {
    m_saida.fechar();
    m_log.close();
    m_log.createDataSet();
    m_errosGeral = 0;
    m_qtdErros = 0;
    m_qtdLinha = 0;
    m_advertencia = false;
    m_seq = 1;
    m_arquivos.clear();
    // Joined to file names as it is: "out/" and "A.txt" give "out/A.txt", but "out" would give
    // "outA.txt". The folder therefore has to end with a separator.
    m_pasta = pasta;
    m_listarArquivos = listarArquivos;
    m_cancela = false;
}

void MotorArquivos::verificaCancelamento() {
    if (m_cancela)
        throw CancelamentoGeracao();
}

// ---------------------------------------------------------------- validation log

void MotorArquivos::Log(const QString& Erro, const QString& Descricao, const QString& Tipo, const QString& Arquivo,
                        const QString& Problema, const QString& Solucao, int Linha) {
    m_log.append();
    m_log.field(0).setString(Erro.left(20));
    m_log.field(1).setString(Descricao.left(200));
    m_log.field(2).setString(Tipo.left(1));
    m_log.field(3).setString(Arquivo.left(30));
    m_log.field(4).setValue(std::int64_t(Linha));
    m_log.field(5).setString(Problema);
    m_log.field(6).setString(Solucao);
    m_log.post();

    // A warning marks the file but leaves both error counters alone, so a file with nothing but
    // warnings does not end as incorrect.
    if (Tipo == QLatin1String("A")) {
        m_advertencia = true;
        return;
    }
    // Counts for the whole run and for the current file: criar resets the second, so the label
    // shows the run's total while fechar reports the errors of its own file.
    ++m_errosGeral;
    ++m_qtdErros;
    m_obs->setLabContaErros(QString::number(m_errosGeral) + (m_errosGeral == 1 ? QStringLiteral(" Erro Encontrado.")
                                                                               : QStringLiteral(" Erros Encontrados.")));
}

void MotorArquivos::LogLinha(const QString& Erro, const QString& Descricao, const QString& Tipo,
                             const QString& Problema, const QString& Solucao) {
    Log(Erro, Descricao, Tipo, m_arq, Problema, Solucao, m_seq);
}

// ---------------------------------------------------------------- field formatter

QString MotorArquivos::formataCampo(const DefCampo& campo, const db::Value& valor) {
    CampoFormatado r;
    // The kind's name only where a problem is reported.
    const auto tipo = [&campo] { return QString::fromLatin1(nomeTipoCampo(campo.tipo)); };
    // The formatter receives neither file nor line, so its exception is rethrown with the field,
    // the file and the line added. Unlike the problems below, this is not logged and leaves the
    // line unwritten.
    try {
        r = formatarCampo(campo.tipo, valor, campo.tamanho, m_regras);
    } catch (const ErroGeracao& e) {
        throw ErroGeracao(QStringLiteral("%1 no %2, arquivo \"%3\", linha %4.")
                              .arg(e.mensagem(), descricaoCampo(campo.nome, tipo(), campo.tamanho), m_arq)
                              .arg(m_seq));
    }
    // A problem is logged and the text is used all the same, so one run can collect the errors of
    // many lines. The message shows the original value, because the formatted one may have been
    // cut or zeroed.
    switch (r.problema) {
    case ProblemaCampo::Nenhum:
        break;
    case ProblemaCampo::TamanhoDiferente:
        LogLinha(kCodigoTamanho, QStringLiteral("Valor com tamanho diferente do campo do layout"), QStringLiteral("E"),
                 QStringLiteral("Arquivo \"%1\", linha %2, %3: o valor \"%4\" ocupa %5 posições e o campo tem %6; "
                                "o campo foi gravado com %6 posições para manter as posições dos campos seguintes.")
                     .arg(m_arq)
                     .arg(m_seq)
                     .arg(descricaoCampo(campo.nome, tipo(), campo.tamanho), db::valueToText(valor))
                     .arg(r.tamanhoOriginal)
                     .arg(campo.tamanho),
                 kSolucaoValor);
        break;
    case ProblemaCampo::NegativoSemSinal:
        LogLinha(kCodigoNegativo, QStringLiteral("Valor negativo sem espaço para o sinal"), QStringLiteral("E"),
                 QStringLiteral("Arquivo \"%1\", linha %2, %3: o valor negativo \"%4\" ocupa todas as posições do "
                                "campo e não resta posição para o sinal \"-\".")
                     .arg(m_arq)
                     .arg(m_seq)
                     .arg(descricaoCampo(campo.nome, tipo(), campo.tamanho), db::valueToText(valor)),
                 kSolucaoValor);
        break;
    case ProblemaCampo::NaoNumerico:
        LogLinha(kCodigoNaoNumerico, QStringLiteral("Valor que não é um número"), QStringLiteral("E"),
                 QStringLiteral("Arquivo \"%1\", linha %2, %3: o valor \"%4\" não é um número; o campo foi "
                                "gravado com zeros.")
                     .arg(m_arq)
                     .arg(m_seq)
                     .arg(descricaoCampo(campo.nome, tipo(), campo.tamanho), db::valueToText(valor)),
                 QStringLiteral("Informe o valor numérico no cadastro de origem do módulo correspondente; depois "
                                "gere os arquivos novamente."));
        break;
    }
    return r.texto;
}

QString MotorArquivos::formata(const DefCampo& campo, const db::Value& valor) {
    return formataCampo(campo, valor);
}

QString MotorArquivos::Ret(const QString& Tipo, const QString& Valor, int Tamanho) {
    if (const auto tipo = lerTipoCampo(Tipo)) {
        return formataCampo(DefCampo{"", *tipo, Tamanho, OrigemCampo::Fixo, "", 0}, db::Value(Valor));
    }
    // A kind outside the list: the text padded to the width, reported when it differs.
    const CampoFormatado r = formatarCampo(Tipo, Valor, Tamanho, m_regras);
    if (r.problema != ProblemaCampo::Nenhum)
        LogLinha(kCodigoTamanho, QStringLiteral("Valor com tamanho diferente do campo do layout"), QStringLiteral("E"),
                 QStringLiteral("Arquivo \"%1\", linha %2, %3: o valor \"%4\" ocupa %5 posições e o campo tem %6.")
                     .arg(m_arq)
                     .arg(m_seq)
                     .arg(descricaoCampo(nullptr, Tipo, Tamanho), Valor)
                     .arg(r.tamanhoOriginal)
                     .arg(Tamanho),
                 kSolucaoValor);
    return r.texto;
}

namespace {

void anexaZeros(QString& linha, qsizetype n) {
    if (n > 0)
        linha.resize(linha.size() + n, QLatin1Char('0'));
}

void anexaDoisDigitos(QString& linha, int v) {
    linha.append(QLatin1Char(char('0' + v / 10)));
    linha.append(QLatin1Char(char('0' + v % 10)));
}

}  // namespace

// The common cases appended straight to the line, with the formatter's
// result: a text without line breaks, a whole number that fits, a date.
// Anything else (and every value with a problem to report) goes through
// formataCampo. False when the field was not handled here.
bool MotorArquivos::anexaDireto(QString& linha, const DefCampo& c, const db::Value& v) const {
    // False must leave `linha` untouched, because montaCampos then appends formataCampo's text to
    // it. Each test that can refuse a value therefore comes before the first append of its case.
    // Returning true with a text that differs from the formatter's would change the file without a
    // report.
    if (db::isNull(v) && c.tamanho >= 0) {
        // NULL: zeros for numbers, a zero amount, an empty date.
        switch (c.tipo) {
        case TipoCampo::N:
        case TipoCampo::ND:
        case TipoCampo::CPFSemPontos:
            anexaZeros(linha, c.tamanho);
            return true;
        case TipoCampo::V:
            // One digit plus ",00" needs four positions. A width of 10 gives "0000000,00".
            if (c.tamanho < 4)
                return false;
            anexaZeros(linha, c.tamanho - 3);
            linha.append(QLatin1String(",00"));
            return true;
        case TipoCampo::DSBarra:
            if (c.tamanho != 8)
                return false;
            anexaZeros(linha, 8);
            return true;
        // A NULL text goes on to the second switch, where it becomes blanks.
        default:
            break;
        }
    }
    switch (c.tipo) {
    case TipoCampo::S: {
        // Trimming is left to the formatter, as it can change both the text and its length.
        if (m_regras.aparaTexto)
            return false;
        const QString* s = std::get_if<QString>(&v);
        if (!s && !db::isNull(v))
            return false;
        const QStringView t = s ? QStringView(*s) : QStringView();
        if (t.contains(u'\r') || t.contains(u'\n'))
            return false;
        // A longer text is cut to the width with no entry in the log: "ABCDEFG" in 5 positions
        // gives "ABCDE". A shorter one is filled with blanks on the right.
        const qsizetype n = qMin<qsizetype>(t.size(), c.tamanho);
        linha.append(t.left(n));
        if (n < c.tamanho)
            linha.resize(linha.size() + (c.tamanho - n), QLatin1Char(' '));
        return true;
    }
    case TipoCampo::N:
    case TipoCampo::ND: {
        // In 10 positions "12.345-6" has six digits and gives "0000123456" as N and "1234560000"
        // as ND. A text without digits gives zeros.
        if (const auto* s = std::get_if<QString>(&v)) {
            // The text's digits (anything else left out, as the formatter
            // does) when they fit: zeros before them (N) or after them (ND).
            qsizetype n = 0;
            bool soDigitos = true;
            for (QChar ch : *s) {
                if (ch >= u'0' && ch <= u'9')
                    ++n;
                else
                    soDigitos = false;
            }
            if (n > c.tamanho)
                return false;
            if (c.tipo == TipoCampo::N)
                anexaZeros(linha, c.tamanho - n);
            if (soDigitos) {
                linha.append(*s);
            } else {
                for (QChar ch : *s)
                    if (ch >= u'0' && ch <= u'9')
                        linha.append(ch);
            }
            if (c.tipo == TipoCampo::ND)
                anexaZeros(linha, c.tamanho - n);
            return true;
        }
        const auto* i = std::get_if<std::int64_t>(&v);
        if (!i || *i < 0 || c.tipo != TipoCampo::N)
            return false;
        char digitos[24];
        int n = 0;
        std::int64_t x = *i;
        // Digits come out from the last to the first and are read back in reverse below. The body
        // runs once even for zero, so 0 gives one digit and n is at least 1.
        do {
            digitos[n++] = char('0' + x % 10);
            x /= 10;
        } while (x > 0);
        if (n > c.tamanho)
            return false;
        anexaZeros(linha, c.tamanho - n);
        while (n > 0)
            linha.append(QLatin1Char(digitos[--n]));
        return true;
    }
    case TipoCampo::V: {
        // A non-negative amount that fits: its digits, a comma and two decimals.
        const auto* d = std::get_if<db::Decimal>(&v);
        if (!d)
            return false;
        // Rounding comes before the sign test and the split, which takes units() as hundredths.
        // 1234.5 becomes 123450 units, then 1234 and 50; in 10 positions that is three zeros, four
        // digits, the comma and two decimals: "0001234,50".
        const db::Decimal r = d->rounded(2);
        if (r.isNegative())
            return false;
        std::int64_t inteiro = r.units() / 100;
        const int centavos = int(r.units() % 100);
        char digitos[24];
        int n = 0;
        do {
            digitos[n++] = char('0' + inteiro % 10);
            inteiro /= 10;
        } while (inteiro > 0);
        if (n + 3 > c.tamanho)
            return false;
        anexaZeros(linha, c.tamanho - (n + 3));
        while (n > 0)
            linha.append(QLatin1Char(digitos[--n]));
        linha.append(QLatin1Char(','));
        anexaDoisDigitos(linha, centavos);
        return true;
    }
    case TipoCampo::DSBarra: {
        const auto* d = std::get_if<QDate>(&v);
        if (!d || !d->isValid() || c.tamanho != 8)
            return false;
        int ano = 0, mes = 0, dia = 0;
        d->getDate(&ano, &mes, &dia);  // one conversion of the day number, not one per part
        // Keeps the year at four digits, which the split into two pairs needs: 5 March 2024 gives
        // 05, 03, 20 and 24, so "05032024".
        if (ano < 1000 || ano > 9999)
            return false;
        anexaDoisDigitos(linha, dia);
        anexaDoisDigitos(linha, mes);
        anexaDoisDigitos(linha, ano / 100);
        anexaDoisDigitos(linha, ano % 100);
        return true;
    }
    default:
        return false;
    }
}

// A fixed text of plain ASCII appended as the formatter writes it: digits that
// fit a number field, or a text without line breaks.
bool MotorArquivos::anexaFixo(QString& linha, const DefCampo& c) const {
    const QLatin1StringView t(c.texto);
    // The layout's text is UTF-8, and this view reads one character per byte. "São" would count
    // four positions instead of three, so it goes to the formatter as a decoded string.
    for (char ch : t)
        if (uchar(ch) >= 0x80 || ch == '\r' || ch == '\n')
            return false;
    if (c.tipo == TipoCampo::S && !m_regras.aparaTexto) {
        const qsizetype n = qMin<qsizetype>(t.size(), c.tamanho);
        linha.append(t.left(n));
        if (n < c.tamanho)
            linha.resize(linha.size() + (c.tamanho - n), QLatin1Char(' '));
        return true;
    }
    if (c.tipo == TipoCampo::N && t.size() <= c.tamanho) {
        // The characters are checked before the zeros are added, so a refusal leaves the line as
        // it was. An empty text passes and gives a field of zeros.
        for (char ch : t)
            if (ch < '0' || ch > '9')
                return false;
        anexaZeros(linha, c.tamanho - t.size());
        linha.append(t);
        return true;
    }
    return false;
}

// Fields are joined in layout order with no separator, so the width of each one fixes the position
// of those after it. `v` and `linha` go together, both null for a record without a query; the
// sequence number is not part of the result.
QString MotorArquivos::montaCampos(const Registro& r, const RegistroVinculado* v, const std::vector<db::Value>* linha,
                                   const db::Value* valores, std::size_t qtdValores) {
    static const db::Value nulo{db::Null{}};
    QString texto;
    texto.reserve(m_tamanhoLinha > 0 ? m_tamanhoLinha : 64);
    for (std::size_t i = 0; i < r.quantidade; ++i) {
        const DefCampo& c = r.campos[i];
        switch (c.origem) {
        case OrigemCampo::Fixo:
            if (!anexaFixo(texto, c))
                texto += formataCampo(c, db::Value(QString::fromUtf8(c.texto)));
            break;
        case OrigemCampo::Argumento:
            // Checked before the access, so a caller that passes too few values gets an error
            // naming the field and not a read past the array.
            if (c.argumento < 0 || std::size_t(c.argumento) >= qtdValores)
                throw ErroGeracao(QStringLiteral("O campo \"%1\" do arquivo \"%2\" não recebeu valor.")
                                      .arg(QString::fromUtf8(c.nome), m_arq));
            if (!anexaDireto(texto, c, valores[c.argumento]))
                texto += formataCampo(c, valores[c.argumento]);
            break;
        case OrigemCampo::Coluna:
            if (!v || !linha)
                throw ErroGeracao(QStringLiteral("O campo \"%1\" do arquivo \"%2\" lê uma coluna sem consulta.")
                                      .arg(QString::fromUtf8(c.nome), m_arq));
            // Binds a reference, to the row's value or to the static NULL, so long texts are not
            // copied for each field.
            if (const db::Value& valor = v->posicao(i) >= 0 ? (*linha)[std::size_t(v->posicao(i))] : nulo;
                !anexaDireto(texto, c, valor))
                texto += formataCampo(c, valor);
            break;
        }
    }
    return texto;
}

QString MotorArquivos::monta(const RegistroVinculado& registro, const std::vector<db::Value>& linha,
                             std::initializer_list<db::Value> valores) {
    return montaCampos(registro.registro(), &registro, &linha, valores.begin(), valores.size());
}

void MotorArquivos::gravaComSequencia(QString texto) {
    const DefCampo sequencial{"sequencial", TipoCampo::N, m_tamSequencia, OrigemCampo::Fixo, "", 0};
    const db::Value numero{std::int64_t(m_seq)};
    if (!anexaDireto(texto, sequencial, numero))
        texto += formataCampo(sequencial, numero);
    gravaLinha(texto);
}

void MotorArquivos::grava(const RegistroVinculado& registro, const std::vector<db::Value>& linha,
                          std::initializer_list<db::Value> valores) {
    gravaComSequencia(montaCampos(registro.registro(), &registro, &linha, valores.begin(), valores.size()));
}

void MotorArquivos::grava(const RegistroVinculado& registro, const std::vector<db::Value>& linha,
                          const std::vector<db::Value>& valores) {
    gravaComSequencia(montaCampos(registro.registro(), &registro, &linha, valores.data(), valores.size()));
}

void MotorArquivos::grava(Registro registro, std::initializer_list<db::Value> valores) {
    gravaComSequencia(montaCampos(registro, nullptr, nullptr, valores.begin(), valores.size()));
}

void MotorArquivos::grava(Registro registro, const std::vector<db::Value>& valores) {
    gravaComSequencia(montaCampos(registro, nullptr, nullptr, valores.data(), valores.size()));
}

// ---------------------------------------------------------------- files

void MotorArquivos::criar(const QString& nome, int trailer, int tamanhoLinha, int tamSequencia) {
    verificaCancelamento();
    m_arq = nome;
    m_qtdErros = 0;
    m_qtdLinha = 0;
    m_advertencia = false;
    m_seq = 1;
    // The number of blanks between "99" and the sequence in the closing line; zero means the file
    // gets no closing line.
    m_trailer = qMax(0, trailer);
    m_tamSequencia = tamSequencia > 0 ? tamSequencia : 6;
    // A negative width asks for the width of the closing line: 90 blanks and a sequence of 6 give
    // 2 + 90 + 6 = 98.
    m_tamanhoLinha = tamanhoLinha >= 0 ? tamanhoLinha : m_trailer + 2 + m_tamSequencia;
    if (m_listarArquivos)
        m_arquivos.append(m_pasta + nome);

    m_obs->progParcialZerar();
    m_obs->progTotalAvancar();
    m_iLst = m_obs->arquivoNovo(m_arq, EstadoArquivo::SendoPreenchido);
    m_obs->setLabArqATU(QStringLiteral("Gerando o Arquivo \"") + m_arq + QStringLiteral("\" "));
    m_obs->setLabRegAtu(QStringLiteral("Iniciando Registro... "));
    m_obs->processarMensagens();

    m_saida.criar(m_pasta + m_arq);
}

void MotorArquivos::gravaLinha(const QString& linha) {
    // Checked on each line, so a long file stops soon. The file is closed before the throw to
    // release it; it then lacks its closing line.
    if (m_cancela) {
        fecharSemTrailer();
        throw CancelamentoGeracao();
    }
    // The width is forced after the report so that the file stays aligned: 102 positions in a
    // layout of 100 lose the last two, and 95 gain five blanks. The report comes before m_seq
    // moves, so it names this line.
    if (linha.size() != m_tamanhoLinha) {
        LogLinha(kCodigoLinha, QStringLiteral("Linha com tamanho diferente do layout"), QStringLiteral("E"),
                 QStringLiteral("Arquivo \"%1\", linha %2: a linha tem %3 posições e o layout exige %4; a linha foi "
                                "gravada com %4 posições.")
                     .arg(m_arq)
                     .arg(m_seq)
                     .arg(linha.size())
                     .arg(m_tamanhoLinha),
                 QStringLiteral("Os campos da linha não correspondem ao layout do TCM. Entre em contato com o "
                                "suporte do sistema informando o arquivo e a linha."));
        m_saida.gravarLinha(linha.size() > m_tamanhoLinha ? linha.left(m_tamanhoLinha)
                                                          : linha.leftJustified(m_tamanhoLinha, QLatin1Char(' ')));
    } else {
        m_saida.gravarLinha(linha);
    }
    // m_seq starts at 1 and names the next line, m_qtdLinha starts at 0 and counts those written.
    // The closing line goes through here too and raises both.
    ++m_seq;
    ++m_qtdLinha;
    m_obs->progParcialAvancar();
}

void MotorArquivos::fecharSemTrailer() {
    m_saida.fechar();
}

void MotorArquivos::fechar() {
    // Written through gravaLinha, so it is numbered, checked for width and counted like the
    // others. Ten lines before it make it number 11.
    if (m_trailer != 0)
        gravaLinha(QStringLiteral("99") + QString(m_trailer, QLatin1Char(' ')) +
                   formataCampo(DefCampo{"sequencial", TipoCampo::N, m_tamSequencia, OrigemCampo::Fixo, "", 0},
                                db::Value(std::int64_t(m_seq))));
    // Taken before closing, as it is needed afterwards for the error message and the file size.
    const QString caminho = m_saida.caminho();
    if (!m_saida.fechar())
        throw ErroGeracao(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2!!!").arg(caminho, m_saida.erro()));
    // Comes after closing, so a cancellation does not leave the file open; the list entry is then
    // not updated.
    verificaCancelamento();

    LinhaArquivo linha;
    linha.arquivo = m_arq;
    // Lines of the file as it is on disk; a file without any line shows 1.
    linha.linhas = QString::number(qMax(m_qtdLinha, 1));
    linha.data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Read after closing, when the lines are on disk. A missing file counts as 1 byte and shows
    // "0,001 Kb"; 2048 bytes show "2,000 Kb".
    const QFileInfo info(caminho);
    const double tamanho = info.exists() ? double(info.size()) : 1.0;
    linha.tamanho = QString::number(tamanho / 1024.0, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')) +
                    QStringLiteral(" Kb");
    if (m_qtdErros > 0) {
        linha.status = QString::number(m_qtdErros) + QStringLiteral(" ERROS!");
        linha.estado = EstadoArquivo::DadosIncorretos;
    } else if (m_advertencia) {
        linha.status = QStringLiteral("COM ADVERTÊNCIA!");
        linha.estado = EstadoArquivo::ComAdvertencia;
    } else {
        linha.estado = EstadoArquivo::ComSucesso;
    }
    // Overrides the state chosen above: with a closing line, a count of 1 means it is the only
    // line, so the file has no data.
    if (m_trailer != 0 && m_qtdLinha == 1)
        linha.estado = EstadoArquivo::NenhumaInformacao;
    m_obs->arquivoAtualizar(m_iLst, linha);

    m_advertencia = false;
    m_qtdLinha = 0;
}

}  // namespace quarv::gen
