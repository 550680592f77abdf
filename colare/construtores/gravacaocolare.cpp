/*
 * Stores the identifier returned by COLARE in the suite's row that was sent, and checks that
 * identifier beforehand. A GravacaoColare describes one target row and column; the gravacao...
 * functions fill it in, and paraJson and deJson carry it through text. Every method that runs SQL
 * first calls validar, because table and column names are pasted into the statement. travar locks
 * and checks the row before anything is posted, and gravar writes within the transaction it is
 * given, repeating the conditions. Neither commits nor rolls back; that is left to the owner of
 * the transaction.
 */
#include "colare/construtores/gravacaocolare.h"

#include "colare/documentos/jsonordenado.h"
#include "platform/db/dberror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <cmath>

namespace quarv::colare {

namespace {

// The write-back targets: table, identifier column, status column, date
// column and key columns, in this order.
struct Alvo {
    // An empty status or date column means the table has none, and a target that names one is then
    // refused. The order of the key columns is binding, since validar compares them by position.
    const char* tabela;
    const char* colunaId;
    const char* colunaStatus;
    const char* colunaData;
    std::vector<const char*> chave;
};

const std::vector<Alvo>& alvos()
{
    static const std::vector<Alvo> a{
        {"CADLIC", "CODTCE", "ENVIOTCE", "DTENVIO_TCE", {"NUMLIC"}},
        {"CONTRATOS", "SEQTCE", "ENVIOU_TCE", "DTENVIO_TCE", {"CODIGO"}},
        {"CONTRATOSADITAMENTO", "CODTCE", "ENVIOU_TCE", "DTENVIO_TCE", {"CONTRATO", "TERMO", "DTLAN"}},
        {"DOCUMENTOS_RTF", "NOME_ARQDIGITAL_TCE", "", "", {"ID_DOC"}},
        {"DESPES", "CHAVE_DOCUMENTO_PDF", "", "", {"PKEMP"}},
    };
    return a;
}

// Yields, for an amendment, "CONTRATO = ? AND TERMO = ? AND DTLAN = ?". The placeholders follow
// the order of the key, which parametrosChave must keep as well. An empty key would give an empty
// condition; validar prevents that, as every target has at least one key column.
QString condicao(const GravacaoColare& g)
{
    QStringList partes;
    for (const auto& [coluna, valor] : g.chave)
        partes << coluna + QStringLiteral(" = ?");
    return partes.join(QStringLiteral(" AND "));
}

db::Params parametrosChave(const GravacaoColare& g)
{
    db::Params p;
    for (const auto& c : g.chave)
        p.push_back(c.second);
    return p;
}

// Tags the value with its type so that valorDeJson restores the same one. Integers travel as text
// because a JSON number read as a double loses digits beyond 2^53. Other types, null among them,
// are refused.
QJsonValue valorJson(const db::Value& v)
{
    QJsonObject o;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        o.insert(QStringLiteral("i"), QString::number(*i));
    else if (const auto* d = std::get_if<QDate>(&v))
        o.insert(QStringLiteral("d"), d->toString(Qt::ISODate));
    else if (const auto* s = std::get_if<QString>(&v))
        o.insert(QStringLiteral("s"), *s);
    else
        throw AppError(QStringLiteral("Chave de gravação do COLARE com um valor de tipo inesperado."));
    return o;
}

// An integer or date that cannot be read falls through to the exception instead of becoming 0 or
// an empty date, which would point at another row or at none.
db::Value valorDeJson(const QJsonValue& j)
{
    const QJsonObject o = j.toObject();
    if (o.contains(QLatin1String("i"))) {
        bool ok = false;
        const qint64 v = o.value(QLatin1String("i")).toString().toLongLong(&ok);
        if (ok)
            return db::val(std::int64_t(v));
    } else if (o.contains(QLatin1String("d"))) {
        const QDate d = QDate::fromString(o.value(QLatin1String("d")).toString(), Qt::ISODate);
        if (d.isValid())
            return db::val(d);
    } else if (o.contains(QLatin1String("s"))) {
        return db::val(o.value(QLatin1String("s")).toString());
    }
    throw AppError(QStringLiteral("Chave de gravação do COLARE ilegível."));
}

}  // namespace

// Accepts only the combinations in alvos(), since identifiers cannot be bound as parameters. Once
// table and identifier column match, any mismatch breaks out of the loop to the exception; only a
// full match returns.
void GravacaoColare::validar() const
{
    for (const Alvo& a : alvos()) {
        if (tabela != QLatin1String(a.tabela) || colunaId != QLatin1String(a.colunaId))
            continue;
        if (!colunaStatus.isEmpty() && colunaStatus != QLatin1String(a.colunaStatus))
            break;
        if (!colunaData.isEmpty() && colunaData != QLatin1String(a.colunaData))
            break;
        // A status to write or to require needs a column: gravar would silently skip the first and
        // build TRIM() without a name for the second.
        if ((!status.isEmpty() || !statusExigido.isEmpty()) && colunaStatus.isEmpty())
            break;
        // The sizes must agree before the loop below indexes both lists.
        if (chave.size() != a.chave.size())
            break;
        bool ok = true;
        // A null key value is refused because "column = NULL" matches no row in SQL.
        for (std::size_t i = 0; i < chave.size(); ++i)
            ok = ok && chave[i].first == QLatin1String(a.chave[i]) && !db::isNull(chave[i].second);
        if (ok)
            return;
        break;
    }
    throw AppError(QStringLiteral("Destino de gravação do identificador do COLARE desconhecido: %1.%2.")
                       .arg(tabela, colunaId));
}

// Takes the row lock before sending, so that nobody can change the record between the posting and
// gravar. The lock lasts until tr ends, so gravar should run in the same transaction.
void GravacaoColare::travar(db::Transaction& tr) const
{
    validar();
    db::DataSet d;
    try {
        // The constant '' stands in for a missing status column, so that the value at index 1
        // exists in both cases.
        d = tr.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 WITH LOCK")
                         .arg(colunaId, colunaStatus.isEmpty() ? QStringLiteral("''") : colunaStatus, tabela,
                              condicao(*this)),
                     parametrosChave(*this));
    } catch (const db::DbError& e) {
        // Only a lock conflict becomes the message about an open edit; other database errors pass
        // through unchanged.
        if (db::isLockConflict(e))
            throw ErroRegistroEmEdicao(
                QStringLiteral("O registro de %1 está sendo editado em outra estação ou janela, e nada foi enviado ao "
                               "COLARE. Conclua ou cancele a edição desse registro e transmita novamente.")
                    .arg(descricao));
        throw;
    }
    if (d.recordCount() != 1)
        throw AppError(QStringLiteral("O registro de %1 não foi encontrado, e nada foi enviado ao COLARE. Atualize a "
                                      "lista e transmita novamente.")
                           .arg(descricao));
    d.first();
    const QString idAtual = db::valueToText(d.value(0)).trimmed();
    // With statusExigido "L1", a row already at "L2" is refused here although its identifier is
    // expected to be filled. With somenteSemId, any identifier is enough to refuse. A target with
    // neither rule passes as soon as the row exists and is locked.
    if ((somenteSemId && !idAtual.isEmpty()) ||
        (!statusExigido.isEmpty() && db::valueToText(d.value(1)).trimmed() != statusExigido))
        throw AppError(QStringLiteral("%1 já foi enviado ao COLARE (identificador %2), e nada foi enviado novamente. "
                                      "Atualize a lista.")
                           .arg(descricao, idAtual));
}

// A check without a lock, so its answer may be outdated at once; travar decides. A required status
// takes precedence: the identifier is then not looked at, because phase 2 starts from a row that
// already has one. A missing row counts as not occupied.
bool GravacaoColare::ocupada(db::Connection& c) const
{
    validar();
    db::DataSet d = c.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
                                .arg(colunaId, colunaStatus.isEmpty() ? QStringLiteral("''") : colunaStatus, tabela,
                                     condicao(*this)),
                            parametrosChave(*this));
    if (d.isEmpty())
        return false;
    d.first();
    if (!statusExigido.isEmpty())
        return db::valueToText(d.value(1)).trimmed() != statusExigido;
    return !db::valueToText(d.value(0)).trimmed().isEmpty();
}

// Parameters are positional, so each one must be pushed in the order in which its placeholder is
// appended: identifier, status, date, key, required status.
void GravacaoColare::gravar(db::Transaction& tr, const QString& id, const QDate& hoje) const
{
    validar();
    QString sql = QStringLiteral("UPDATE %1 SET %2 = ?").arg(tabela, colunaId);
    db::Params p{db::val(id)};
    if (!colunaStatus.isEmpty()) {
        sql += QStringLiteral(", %1 = ?").arg(colunaStatus);
        p.push_back(db::val(status));
    }
    if (!colunaData.isEmpty()) {
        sql += QStringLiteral(", %1 = ?").arg(colunaData);
        p.push_back(db::val(hoje));
    }
    sql += QStringLiteral(" WHERE ") + condicao(*this);
    for (const auto& c : chave)
        p.push_back(c.second);
    // The conditions of travar are repeated in the UPDATE itself, so a row that no longer meets
    // them is not overwritten but counted as zero rows.
    if (somenteSemId)
        sql += QStringLiteral(" AND (%1 IS NULL OR TRIM(%1) = '')").arg(colunaId);
    if (!statusExigido.isEmpty()) {
        sql += QStringLiteral(" AND TRIM(%1) = ?").arg(colunaStatus);
        p.push_back(db::val(statusExigido));
    }
    const int n = tr.execute(sql, p);
    // The count is known only after the UPDATE has run, so the exception must lead the owner of tr
    // to roll back.
    if (n != 1)
        throw AppError(QStringLiteral("%1: %2 linhas seriam alteradas, e não uma.").arg(descricao).arg(n));
}

// Distinguishes a missing row (nullopt) from a row without an identifier (empty text).
std::optional<QString> GravacaoColare::idGravado(db::Connection& c) const
{
    validar();
    db::DataSet d = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(colunaId, tabela, condicao(*this)),
                            parametrosChave(*this));
    if (d.isEmpty())
        return std::nullopt;
    d.first();
    return db::valueToText(d.value(0)).trimmed();
}

// Gives the length that identificadorValido and identificadorArquivoValido take as a maximum,
// where 0 means no limit. Integer columns report the digits that fit whatever their value: INTEGER
// ends at 2147483647, so some ten-digit numbers overflow and 9 is returned.
int GravacaoColare::tamanhoId(db::Connection& c) const
{
    validar();
    db::DataSet d = c.query(QStringLiteral("SELECT F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH "
                                           "FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                                           "R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?"),
                            {db::val(tabela), db::val(colunaId)});
    if (d.isEmpty())
        return 0;
    d.first();
    switch (d.field(0).asInt()) {
    case 14:  // CHAR
    case 37:  // VARCHAR
        // Without a character length, the field length in bytes is used.
        return d.field(1).isNull() ? d.field(2).asInt() : d.field(1).asInt();
    case 7:  // SMALLINT
        return 4;
    case 8:  // INTEGER
        return 9;
    case 16:  // BIGINT
        return 18;
    default:
        return 0;
    }
}

QJsonObject GravacaoColare::paraJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("tabela"), tabela);
    o.insert(QStringLiteral("colunaId"), colunaId);
    o.insert(QStringLiteral("colunaStatus"), colunaStatus);
    o.insert(QStringLiteral("status"), status);
    o.insert(QStringLiteral("colunaData"), colunaData);
    QJsonArray ch;
    for (const auto& [coluna, valor] : chave) {
        QJsonObject c = valorJson(valor).toObject();
        c.insert(QStringLiteral("coluna"), coluna);
        ch.append(c);
    }
    o.insert(QStringLiteral("chave"), ch);
    o.insert(QStringLiteral("somenteSemId"), somenteSemId);
    o.insert(QStringLiteral("statusExigido"), statusExigido);
    o.insert(QStringLiteral("descricao"), descricao);
    return o;
}

// Validates after reading, so a stored text that was altered or names an unknown target throws
// instead of yielding an object.
GravacaoColare GravacaoColare::deJson(const QJsonObject& o)
{
    GravacaoColare g;
    g.tabela = o.value(QLatin1String("tabela")).toString();
    g.colunaId = o.value(QLatin1String("colunaId")).toString();
    g.colunaStatus = o.value(QLatin1String("colunaStatus")).toString();
    g.status = o.value(QLatin1String("status")).toString();
    g.colunaData = o.value(QLatin1String("colunaData")).toString();
    for (const QJsonValue& c : o.value(QLatin1String("chave")).toArray())
        g.chave.emplace_back(c.toObject().value(QLatin1String("coluna")).toString(), valorDeJson(c));
    g.somenteSemId = o.value(QLatin1String("somenteSemId")).toBool();
    g.statusExigido = o.value(QLatin1String("statusExigido")).toString();
    g.descricao = o.value(QLatin1String("descricao")).toString();
    g.validar();
    return g;
}

// Compares the target only: table, identifier column and key. Status, date column, rules and
// description do not count, so the phase-1 and phase-2 write-backs of one process are equal.
bool GravacaoColare::operator==(const GravacaoColare& o) const
{
    if (tabela != o.tabela || colunaId != o.colunaId || chave.size() != o.chave.size())
        return false;
    for (std::size_t i = 0; i < chave.size(); ++i)
        if (chave[i].first != o.chave[i].first || db::compareValues(chave[i].second, o.chave[i].second) != 0)
            return false;
    return true;
}

// Sets neither somenteSemId nor statusExigido; the caller adds the rule it needs, as the phase-2
// sender does with "L1".
GravacaoColare gravacaoProcesso(std::int64_t numlic, const QString& envioTce, const QString& descricao)
{
    GravacaoColare g;
    g.tabela = QStringLiteral("CADLIC");
    g.colunaId = QStringLiteral("CODTCE");
    g.colunaStatus = QStringLiteral("ENVIOTCE");
    g.status = envioTce;
    g.colunaData = QStringLiteral("DTENVIO_TCE");
    g.chave = {{QStringLiteral("NUMLIC"), db::val(numlic)}};
    g.descricao = descricao;
    return g;
}

GravacaoColare gravacaoContrato(const QString& contrato, const QString& descricao)
{
    GravacaoColare g;
    g.tabela = QStringLiteral("CONTRATOS");
    g.colunaId = QStringLiteral("SEQTCE");
    g.colunaStatus = QStringLiteral("ENVIOU_TCE");
    g.status = QStringLiteral("I");
    g.colunaData = QStringLiteral("DTENVIO_TCE");
    g.chave = {{QStringLiteral("CODIGO"), db::val(contrato)}};
    g.descricao = descricao;
    return g;
}

GravacaoColare gravacaoAditivo(const QString& contrato, const QString& termo, const QDate& data,
                               const QString& status, const QString& descricao)
{
    GravacaoColare g;
    g.tabela = QStringLiteral("CONTRATOSADITAMENTO");
    g.colunaId = QStringLiteral("CODTCE");
    g.colunaStatus = QStringLiteral("ENVIOU_TCE");
    g.status = status;
    g.colunaData = QStringLiteral("DTENVIO_TCE");
    // Three columns identify an amendment, in the order given in alvos().
    g.chave = {{QStringLiteral("CONTRATO"), db::val(contrato)},
               {QStringLiteral("TERMO"), db::val(termo)},
               {QStringLiteral("DTLAN"), db::val(data)}};
    g.descricao = descricao;
    return g;
}

// There is no status or date column here, so the identifier itself marks the document as uploaded;
// somenteSemId keeps a second upload from replacing it.
GravacaoColare gravacaoDocumentoPdf(std::int64_t idDoc, const QString& descricao)
{
    GravacaoColare g;
    g.tabela = QStringLiteral("DOCUMENTOS_RTF");
    g.colunaId = QStringLiteral("NOME_ARQDIGITAL_TCE");
    g.chave = {{QStringLiteral("ID_DOC"), db::val(idDoc)}};
    g.somenteSemId = true;
    g.descricao = descricao;
    return g;
}

GravacaoColare gravacaoEmpenhoPdf(std::int64_t pkemp, const QString& descricao)
{
    GravacaoColare g;
    g.tabela = QStringLiteral("DESPES");
    g.colunaId = QStringLiteral("CHAVE_DOCUMENTO_PDF");
    g.chave = {{QStringLiteral("PKEMP"), db::val(pkemp)}};
    g.somenteSemId = true;
    g.descricao = descricao;
    return g;
}

// Returns the digits, or empty text with the reason in motivo, which may be null. Text is kept as
// it came, leading zeros included.
QString identificadorValido(const QJsonValue& valor, int tamanhoMaximo, QString* motivo)
{
    QString digitos;
    if (valor.isString()) {
        digitos = valor.toString();
        bool soDigitos = !digitos.isEmpty();
        // Compares with '0' to '9' because QChar::isDigit would also accept digits of other
        // scripts.
        for (QChar c : digitos)
            soDigitos = soDigitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!soDigitos) {
            if (motivo)
                *motivo = digitos.isEmpty() ? QStringLiteral("o identificador veio vazio")
                                            : QStringLiteral("o identificador \"%1\" não é um número").arg(digitos);
            return {};
        }
    } else if (valor.isDouble()) {
        // JSON numbers are read as doubles: only whole numbers up to 2^53 are
        // read exactly; a longer one would be stored with other digits. The
        // parser keeps a whole number of the text as an integer as well: from
        // 2^53 on, two numbers share a double (9007199254740993 reads as
        // 9007199254740992), and the integer tells them apart.
        const double v = valor.toDouble();
        // Writing !(v >= 0) also catches NaN, for which every comparison is false.
        if (!(v >= 0) || std::floor(v) != v || v > 9007199254740992.0 || valor.toInteger(-1) != qint64(v)) {
            if (motivo)
                *motivo = QStringLiteral("o identificador numérico não pode ser lido com exatidão");
            return {};
        }
        digitos = QString::number(qint64(v));
    } else {
        if (motivo)
            *motivo = valor.isUndefined() || valor.isNull() ? QStringLiteral("não há identificador na resposta")
                                                             : QStringLiteral("o identificador não é um número");
        return {};
    }
    // For a SMALLINT column the limit is 4, so "12345" is refused rather than failing in the
    // UPDATE after the document was sent.
    if (tamanhoMaximo > 0 && digitos.size() > tamanhoMaximo) {
        if (motivo)
            *motivo = QStringLiteral("o identificador %1 tem mais de %2 dígitos e não cabe no cadastro")
                          .arg(digitos)
                          .arg(tamanhoMaximo);
        return {};
    }
    return digitos;
}

// Looser than identificadorValido: any text without control characters will do, since file
// identifiers need not be numbers. Trimming serves only the test for emptiness; the text is
// returned with its outer spaces.
QString identificadorArquivoValido(const QJsonValue& valor, int tamanhoMaximo, QString* motivo)
{
    const auto recusar = [motivo](const QString& m) {
        if (motivo)
            *motivo = m;
        return QString();
    };
    QString texto;
    if (valor.isString()) {
        texto = valor.toString();
    } else if (valor.isDouble()) {
        const double v = valor.toDouble();
        // NaN would otherwise reach the fraction branch and be stored as the text "nan".
        if (!std::isfinite(v))
            return recusar(QStringLiteral("o identificador numérico não pode ser lido com exatidão"));
        if (std::floor(v) == v) {
            // A whole number beyond 2^53 would be stored with other digits.
            if (std::fabs(v) > 9007199254740992.0)
                return recusar(QStringLiteral("o identificador numérico não pode ser lido com exatidão"));
            texto = QString::number(qint64(v));
        } else {
            // Uses the fewest digits that still read back as the same double, so 0.1 stays "0.1".
            texto = QString::number(v, 'g', QLocale::FloatingPointShortest);
        }
    } else {
        return recusar(valor.isUndefined() || valor.isNull() ? QStringLiteral("não há identificador na resposta")
                                                             : QStringLiteral("o identificador não é um texto"));
    }
    if (texto.trimmed().isEmpty())
        return recusar(QStringLiteral("o identificador veio vazio"));
    for (QChar c : texto)
        if (c.category() == QChar::Other_Control)
            return recusar(QStringLiteral("o identificador %1 contém caracteres de controle")
                               .arg(textoJson(trechoDeMensagem(texto))));
    if (tamanhoMaximo > 0 && texto.size() > tamanhoMaximo)
        return recusar(QStringLiteral("o identificador %1 tem %2 caracteres e não cabe no cadastro (no máximo %3)")
                           .arg(textoJson(trechoDeMensagem(texto)))
                           .arg(texto.size())
                           .arg(tamanhoMaximo));
    return texto;
}

// The brackets let a bare value be parsed as a one-element array. "123" gives a number and
// "\"123\"" a string, while "abc" fails to parse, "1,2" has two elements and empty text has none,
// so these three come back as plain strings.
QJsonValue valorDeTextoJson(const QString& texto)
{
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson("[" + texto.toUtf8() + "]", &erro);
    if (erro.error == QJsonParseError::NoError && d.isArray() && d.array().size() == 1)
        return d.array().at(0);
    return QJsonValue(texto);
}

}  // namespace quarv::colare
