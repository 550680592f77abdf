/*
 * Gathers free functions for text, rounding, dates, message boxes, window state and entity locks.
 * The two lock routines share one path: they read the entity's row through DM->CdsAux, decide from
 * that row, then write through DM->execute. Message boxes go through quarv::ui(), and window state
 * goes through a callback that stays empty until one is registered. Some other routines read DM as
 * well, and each deals with a null DM in its own way.
 */
#include "app/funcoes.h"

#include "app/apperror.h"
#include "app/datetimeutils.h"
#include "app/stringutils.h"
#include "app/tdm.h"
#include "pcasp/ipcasp.h"
#include "platform/db/cp1252.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef QUARV_VERSION
// Used when the build defines no version. A replacement must also be a string literal, because
// GetBuildInfo passes it to QStringLiteral.
#define QUARV_VERSION "1.0.0.0"
#endif

using quarv::db::Decimal;

// ---- text and numbers ----

bool IsDigit(const QString& texto) {
    // This is a substring test: "345" is true but "13" is false. The empty text needs its own test
    // because contains() accepts it.
    return !texto.isEmpty() && QStringLiteral("0123456789").contains(texto);
}

// Non-digits are dropped before the width is applied: "12-3" at width 5 gives "00123", and
// "123456" at width 4 gives "3456".
QString StrZero(const QString& valor, int tamanho) {
    QString digitos;
    for (QChar c : valor)
        if (IsDigit(QString(c))) digitos += c;
    if (tamanho <= 0) return {};
    if (digitos.size() < tamanho) digitos = QString(tamanho - digitos.size(), QLatin1Char('0')) + digitos;
    return digitos.right(tamanho);
}

QString Peganumero(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c.unicode() >= '0' && c.unicode() <= '9') r += c;
    return r;
}

bool Empty(const QString& texto) {
    for (QChar c : texto)
        if (c != QLatin1Char(' ')) return false;
    return true;
}

QString Replic(int quantidade, QChar caractere) {
    return quantidade <= 0 ? QString() : QString(quantidade, caractere);
}

QString Right(const QString& texto, int quantidade) {
    if (quantidade >= texto.size()) return texto;
    // QString::right returns the whole text for a negative count, so that case is caught here.
    if (quantidade <= 0) return {};
    return texto.right(quantidade);
}

int QuantasLin(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw quarv::AppError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()));
    const QByteArray bytes = f.readAll();
    // Lines end with CR LF, LF or CR; a last line without an end still counts.
    int linhas = 0;
    const int n = int(bytes.size());
    for (int i = 0; i < n; ++i) {
        if (bytes[i] == '\r') {
            ++linhas;
            // Skips the LF of a CR LF pair, which would otherwise count as a second line.
            if (i + 1 < n && bytes[i + 1] == '\n') ++i;
        } else if (bytes[i] == '\n') {
            ++linhas;
        }
    }
    if (n > 0 && bytes[n - 1] != '\n' && bytes[n - 1] != '\r') ++linhas;
    // The first line is left out: "a\r\nb\r\nc" has three lines and returns 2. An empty file and a
    // one-line file both return 0.
    return linhas > 0 ? linhas - 1 : 0;
}

QString TIRAENTER(const QString& texto, const QString& substituto) {
    QString r;
    for (QChar c : texto) {
        // CR LF is handled as two characters. With ";" as substitute, "a\r\nb" becomes "a;;b";
        // with a blank it becomes "a b", because the second trim removes the first blank.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            r = r.trimmed() + substituto;
        else
            r += c;
    }
    return r;
}

QString SemAcentos(const QString& texto) {
    // Built once, on the first call. The two lists pair up by position, so inserting or removing a
    // character in one shifts every later pair unless the other changes too.
    static const QHash<QChar, QChar> tabela = [] {
        // From-list and to-list, position by position; the first occurrence wins.
        const QString de = QString::fromUtf8(
            "*?!@‡&âêîôûãõáéíóúàèìòùçÀÂÊÔÛÃÕÁÉÍÓÚÀÈÌÒÙÇÜº°ªäëïöüÄËÏÖÜ#´`¨^~\"><§¢¬£³²¹'\f,");
        const QString para = QString::fromUtf8(
            "    cEaeiouaoaeiouaeioucAAEOUAOAEIOUAEIOUCUooaaeiouAEIOU                   ");
        QHash<QChar, QChar> t;
        for (int i = 0; i < de.size() && i < para.size(); ++i)
            if (!t.contains(de.at(i))) t.insert(de.at(i), para.at(i));
        return t;
    }();
    // The text as the Windows ANSI code page holds it.
    QString r = quarv::db::fromCp1252(quarv::db::toCp1252(texto));
    for (QChar& c : r) {
        const auto it = tabela.constFind(c);
        if (it != tabela.constEnd()) c = *it;
    }
    return r;
}

QString RemoveAcento(const QString& texto) { return TStringUtils::RemoveAcentos(texto); }

// Works on decimal digits instead of multiplying by a power of ten, which would add its own binary
// error. For 0.125 to 2 decimals, the digits are "125..." with exponent -1, so 2 digits stay; the
// next is 5, "12" becomes "13", and the result is 0.13.
double arredonda(double valor, int decimais) {
    if (!std::isfinite(valor)) return valor;
    if (decimais < 0) decimais = 0;
    if (decimais > 18) decimais = 18;
    // The value's 18 significant digits: d.ddddddddddddddddde+XX
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(valor));
    std::string digitos;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digitos += *p;
    const int expoente = std::atoi(p + 1);
    // Digits that stay: those before the decimal point plus `decimais`.
    const int manter = expoente + 1 + decimais;
    // Every available digit stays, so the value is returned untouched.
    if (manter >= int(digitos.size())) return valor;
    // The value is too small to reach the rounding digit, as with 0.001 at 1 decimal. Multiplying
    // by zero keeps the sign of a negative value.
    if (manter < 0) return 0.0 * valor;
    bool sobe = digitos[std::size_t(manter)] >= '5';
    std::string mantidos = digitos.substr(0, std::size_t(manter));
    int exp = expoente;
    if (sobe) {
        int i = int(mantidos.size()) - 1;
        for (; i >= 0; --i) {
            if (mantidos[std::size_t(i)] == '9') {
                mantidos[std::size_t(i)] = '0';
            } else {
                ++mantidos[std::size_t(i)];
                break;
            }
        }
        // The carry ran past the first digit: 9.96 to 1 decimal keeps "99", which turns to "00"
        // and then "100" with the exponent raised, giving 10. It also covers no kept digits, where
        // 0.06 to 1 decimal becomes 0.1.
        if (i < 0) {
            mantidos.insert(mantidos.begin(), '1');
            ++exp;
        }
    }
    // No digit was kept and nothing was carried, as with 0.04 at 1 decimal.
    if (mantidos.empty()) return 0.0 * valor;
    const std::string texto = "0." + mantidos + "e" + std::to_string(exp + 1);
    const double r = std::strtod(texto.c_str(), nullptr);
    return valor < 0 ? -r : r;
}

Decimal arredonda(const Decimal& valor, int decimais) { return valor.rounded(decimais); }

// Builds conditions and parameters in the same loop, so the placeholders and values keep the same
// order and count.
FiltroPesquisa PESQUISA(const QString& coluna, const QString& texto) {
    FiltroPesquisa f;
    const QStringList partes = texto.split(QLatin1Char(';'));
    QStringList condicoes;
    for (int i = 0; i < partes.size(); ++i) {
        // The last part keeps its blanks as typed, while earlier parts are trimmed: "joao ;silva "
        // gives "JOAO%" and "%SILVA %". A closing ";" adds an empty last part, bound as "%%".
        QString parte = i + 1 < partes.size() ? partes.at(i).trimmed() : partes.at(i);
        parte = parte.toUpper();
        f.params.push_back(quarv::db::val(i == 0 ? parte + QLatin1Char('%') : QLatin1Char('%') + parte + QLatin1Char('%')));
        condicoes << QStringLiteral(" (Upper(") + coluna + QStringLiteral(") like ?)");
    }
    f.sql = condicoes.join(QStringLiteral(" AND "));
    return f;
}

QString DEVOLVECOMTRACO(const QString& texto) {
    QString r = texto;
    return r.replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString CompletaLicitacaoComZeros(const QString& numero) {
    QString n = numero;
    n.remove(QLatin1Char('/'));
    const int valor = quarv::toIntOrThrow(n.trimmed());
    // The sign is set aside during padding, so -5 gives "-000005" and not zeros before the minus.
    QString r = QString::number(std::abs(valor)).rightJustified(6, QLatin1Char('0'));
    if (valor < 0) r.prepend(QLatin1Char('-'));
    // Takes the third and fourth characters, "19" from "2019". Without DM the result ends at the
    // slash.
    const QString mexer = DM ? DM->qrClienteMEXER() : QString();
    return r + QLatin1Char('/') + mexer.mid(2, 2);
}

QString GetBuildInfo(const QString& prefixo) {
    const QString versao = QStringLiteral(QUARV_VERSION);
    if (prefixo.trimmed().isEmpty()) return versao;
    return prefixo + QStringLiteral(" (") + versao + QLatin1Char(')');
}

// ---- dates ----

QString UltimoDiaDoMes(const QString& mesAno) {
    // The month is compared as text, so it needs its leading zero. The year is read only for
    // February; in other months a bad year goes unnoticed.
    const QString mes = mesAno.left(2);
    if (QStringLiteral("01 03 05 07 08 10 12").contains(mes)) return QStringLiteral("31");
    if (mes != QLatin1String("02")) return QStringLiteral("30");
    const int ano = quarv::toIntOrThrow(mesAno.mid(2));
    // Century years count only when divisible by 400: 2000 gives 29 days and 1900 gives 28.
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return bissexto ? QStringLiteral("29") : QStringLiteral("28");
}

QString RETORNA_MES(const QString& mes) {
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    const int n = quarv::toIntOrThrow(mes);
    if (n < 1 || n > 12) return {};
    return QString::fromUtf8(nomes[n - 1]);
}

QString FormataDataColare(const QDate& data) { return TDateTimeUtils::ToDataColare(data); }

// ---- messages ----

namespace {

QString tituloPadrao(quarv::MessageKind tipo) {
    switch (tipo) {
    case quarv::MessageKind::Warning:
        return QStringLiteral("Aviso");
    case quarv::MessageKind::Error:
        return QStringLiteral("Erro");
    case quarv::MessageKind::Question:
        return QStringLiteral("Confirmação");
    case quarv::MessageKind::Info:
        break;
    }
    // Info arrives here through its break, and so would a value outside the listed kinds.
    return QStringLiteral("Informação");
}

}  // namespace

void uniMENSAGEM(const QString& texto, quarv::MessageKind tipo) {
    if (tipo == quarv::MessageKind::Question)
        (void)quarv::ui().ask(tituloPadrao(tipo), texto);
    else
        quarv::ui().showMessage(tipo, tituloPadrao(tipo), texto);
}

void uniShowMessage(const QString& texto, quarv::MessageKind tipo) { uniMENSAGEM(texto, tipo); }

// ---- services ----

bool _NovoEmentario() {
    // DM is tested first, since reading PCASP_OBJ through a null pointer would be undefined.
    if (!DM || !DM->PCASP_OBJ)
        throw quarv::AppError(QStringLiteral("As regras do plano de contas ainda não foram carregadas."));
    return DM->PCASP_OBJ->GetNovoEmentarioReceita();
}

QString PegaCaminhosEspeciais(int pasta) {
    QStandardPaths::StandardLocation onde = QStandardPaths::HomeLocation;
    if (pasta == 0)
        onde = QStandardPaths::DesktopLocation;
    else if (pasta == 5)
        onde = QStandardPaths::DocumentsLocation;
    else if (pasta == 26)
        onde = QStandardPaths::GenericConfigLocation;
    QString r = QStandardPaths::writableLocation(onde);
    while (r.size() > 1 && r.endsWith(QLatin1Char('/'))) r.chop(1);
    // The cut to 260 characters comes after the trailing slashes are removed. A lone "/" is kept,
    // because the loop stops at length one.
    return r.left(260);
}

bool verifica_vingrupo(int grupo) {
    // Settles the open-ended upper range and zero before the table. Negative groups match no range
    // below and return false.
    if (grupo >= 500 || grupo == 0) return true;
    struct Faixa {
        int de, ate;
    };
    // Both ends are inclusive, so a single group is written with equal ends, as in {61, 61}.
    static const Faixa faixas[] = {{2, 17},  {19, 21}, {23, 25}, {27, 29}, {31, 32},
                                   {36, 37}, {49, 53}, {56, 59}, {61, 61}, {71, 74}};
    for (const Faixa& f : faixas)
        if (grupo >= f.de && grupo <= f.ate) return true;
    return false;
}

namespace {
EstadoFormulario g_estadoFormulario;
}

// A new registration replaces the previous routine, and an empty one switches the calls off again.
void registrarEstadoFormulario(EstadoFormulario rotina) { g_estadoFormulario = std::move(rotina); }

void desabilita(QObject* form) {
    // Calling an empty std::function throws std::bad_function_call, hence the test.
    if (g_estadoFormulario) g_estadoFormulario(form, false);
}

void abilita(QObject* form) {
    if (g_estadoFormulario) g_estadoFormulario(form, true);
}

// ---- entity lock dates ----

namespace {

// Column names cannot be bound as parameters, so the callers join this result into the SQL text;
// it must stay limited to fixed names. An empty result marks an unknown kind.
QString colunaTrava(const QString& tipo) {
    if (tipo == QLatin1String("TRA")) return QStringLiteral("TRAVA");
    if (tipo == QLatin1String("TDO")) return QStringLiteral("TRAVADIARIO");
    return {};
}

// Reads TRAVA and TRAVADIARIO of the entity into DM->CdsAux (left open).
std::int64_t lerTravas(const QString& entidade) {
    if (!DM) throw quarv::AppError(QStringLiteral("Módulo de dados não criado."));
    const std::int64_t empresa = quarv::toIntOrThrow(entidade);
    // CdsAux is shared through DM, so a caller must not rely on rows it had loaded there before a
    // lock routine runs.
    DM->CdsAux.close();
    DM->CdsAux.setCommandText(QStringLiteral("SELECT TRAVA, TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?"));
    DM->CdsAux.setParams({quarv::db::val(empresa)});
    DM->CdsAux.open();
    return empresa;
}

}  // namespace

void POE_TRAVA_ENTIDADE(const QString& tipo, const QString& entidade, const QString& data) {
    // The read comes before the checks on kind and date, so CdsAux is reloaded even when nothing
    // will be written, and a bad entity throws first.
    const std::int64_t empresa = lerTravas(entidade);
    const QString coluna = colunaTrava(tipo);
    if (coluna.isEmpty() || data.trimmed().isEmpty()) return;
    const QDate nova = QDate::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!nova.isValid()) throw quarv::ConversionError(QStringLiteral("'%1' não é uma data válida").arg(data));
    if (DM->CdsAux.isEmpty()) return;
    const QDate atual = DM->CdsAux.fieldByName(coluna).asDate();
    // With a lock at 31/03/2019, a request for 28/02/2019 is ignored. When the current date is
    // invalid there is nothing to compare and the new one is written.
    if (atual.isValid() && atual > nova) return;  // the lock only moves forward
    DM->execute(QStringLiteral("UPDATE TABEMPRESA SET ") + coluna + QStringLiteral(" = ? WHERE EMPRESA = ?"),
                {quarv::db::val(nova), quarv::db::val(empresa)});
}

void TIRA_TRAVA_ENTIDADE(const QString& tipo, const QString& entidade) {
    const std::int64_t empresa = lerTravas(entidade);
    const QString coluna = colunaTrava(tipo);
    if (coluna.isEmpty() || DM->CdsAux.isEmpty()) return;
    // A lock that is already null needs no UPDATE.
    if (DM->CdsAux.fieldByName(coluna).isNull()) return;
    DM->execute(QStringLiteral("UPDATE TABEMPRESA SET ") + coluna + QStringLiteral(" = NULL WHERE EMPRESA = ?"),
                {quarv::db::val(empresa)});
}
