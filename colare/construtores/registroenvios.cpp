/*
 * Keeps an append-only log of sends whose state is rebuilt by replaying it: ler() folds later
 * events onto the "envio" line with the same seq, and abertos(), respostaDesconhecida() and
 * idPendente() work from that result. Only the folder is held in memory, so each query reads the
 * disk again. The number returned by antesDoEnvio() ties resposta(), gravado() and encerrado() to
 * their send. The pending file is a JSON array rewritten whole, and aplicarPendentes() reconciles
 * both files with the database before trimming them.
 */
#include "colare/construtores/registroenvios.h"

#include "app/traducaoerros.h"

#include "platform/db/dberror.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QUuid>
#include <map>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace quarv::colare {

namespace {

const QString kRegistro = QStringLiteral("envios-colare.jsonl");
const QString kPendentes = QStringLiteral("gravacoes-pendentes-colare.json");

// The order matters: flush() hands Qt's own buffer to the system, and only then can _commit or
// fsync force it to the disk. Syncing first would leave the newest line behind in the program's
// memory.
bool sincronizar(QFileDevice& f)
{
    if (!f.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(f.handle()) == 0;
#else
    return ::fsync(f.handle()) == 0;
#endif
}

}  // namespace

// Compared as exact text by abertos() and pendentes(), so a change in how the connection spells
// the database makes earlier entries count as another database's.
QString identidadeBanco(const db::Connection& c) { return c.params().database.trimmed(); }

RegistroEnvios::RegistroEnvios(QString pasta) : m_pasta(std::move(pasta)) {}

QString RegistroEnvios::arquivoRegistro() const { return QDir(m_pasta).filePath(kRegistro); }
QString RegistroEnvios::arquivoPendentes() const { return QDir(m_pasta).filePath(kPendentes); }

QString RegistroEnvios::resumo(const QByteArray& dados)
{
    return QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex());
}

// Feeds the open file to the hash as a device, so the contents are not loaded whole by this code.
// A file that cannot be opened and one that fails while being read both give the empty string.
QString RegistroEnvios::resumoArquivo(const QString& caminho)
{
    QFile f(caminho);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f))
        return {};
    return QString::fromLatin1(h.result().toHex());
}

// Every event goes through here. It returns only after the line is written and synced, and throws
// AppError otherwise, so a caller that gets past it can rely on the line being on record.
void RegistroEnvios::acrescentar(const QJsonObject& linha) const
{
    if (!QDir().mkpath(m_pasta))
        throw AppError(QStringLiteral("Não foi possível criar a pasta \"%1\" do registro de envios do COLARE. Verifique "
                                      "as permissões de acesso; nada foi enviado.")
                           .arg(m_pasta));
    QFile f(arquivoRegistro());
    // Compact JSON holds no raw line break, since those inside strings are escaped, so one event
    // is exactly one line, as the readLine() in ler() needs.
    const QByteArray texto = QJsonDocument(linha).toJson(QJsonDocument::Compact) + '\n';
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(texto) != texto.size() || !sincronizar(f))
        throw AppError(QStringLiteral("Não foi possível gravar o registro de envios do COLARE \"%1\" (%2). Verifique o "
                                      "espaço em disco e as permissões de acesso.")
                           .arg(f.fileName(), f.errorString()));
}

// Stores the write-back target itself as JSON, so that a later run can write the identifier
// without rebuilding the document. The caller must keep the returned seq: later events carry only
// that number.
QString RegistroEnvios::antesDoEnvio(const QString& banco, const QString& tipo, const QString& chave,
                                     const QString& resumo, const GravacaoColare& gravacao)
{
    const QString seq = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QJsonObject o;
    o.insert(QStringLiteral("ev"), QStringLiteral("envio"));
    o.insert(QStringLiteral("seq"), seq);
    o.insert(QStringLiteral("banco"), banco);
    o.insert(QStringLiteral("tipo"), tipo);
    o.insert(QStringLiteral("chave"), chave);
    o.insert(QStringLiteral("resumo"), resumo);
    o.insert(QStringLiteral("gravacao"), gravacao.paraJson());
    o.insert(QStringLiteral("quando"), QDateTime::currentDateTime().toString(Qt::ISODate));
    acrescentar(o);
    return seq;
}

// The day is recorded with the identifier because the write-back may happen on a later day, and
// aplicarPendentes() then passes this date on instead of the current one.
void RegistroEnvios::resposta(const QString& seq, const QString& id)
{
    QJsonObject o;
    o.insert(QStringLiteral("ev"), QStringLiteral("resposta"));
    o.insert(QStringLiteral("seq"), seq);
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("data"), QDate::currentDate().toString(Qt::ISODate));
    acrescentar(o);
}

void RegistroEnvios::gravado(const QString& seq)
{
    QJsonObject o;
    o.insert(QStringLiteral("ev"), QStringLiteral("gravado"));
    o.insert(QStringLiteral("seq"), seq);
    acrescentar(o);
}

void RegistroEnvios::encerrado(const QString& seq, const QString& motivo)
{
    QJsonObject o;
    o.insert(QStringLiteral("ev"), QStringLiteral("encerrado"));
    o.insert(QStringLiteral("seq"), seq);
    o.insert(QStringLiteral("motivo"), motivo.left(500));
    acrescentar(o);
}

// Closes only the sends of the row that have no identifier. One already answered stays open,
// because its identifier still has to reach the database. abertos() has finished reading the file,
// so the lines appended here do not affect the loop.
void RegistroEnvios::descartar(const QString& banco, const GravacaoColare& gravacao)
{
    for (const Envio& e : abertos(banco)) {
        if (!(e.gravacao == gravacao) || !e.id.isEmpty())
            continue;
        QJsonObject o;
        o.insert(QStringLiteral("ev"), QStringLiteral("descartado"));
        o.insert(QStringLiteral("seq"), e.seq);
        acrescentar(o);
    }
}

// Replays the journal in file order; a missing file gives an empty list. For example, "envio" s1,
// "resposta" s1 with id 77 and "gravado" s1 become a single entry with id 77 and encerrado true.
// Without the third line the entry stays open.
std::vector<RegistroEnvios::Envio> RegistroEnvios::ler() const
{
    std::vector<Envio> lista;
    std::map<QString, std::size_t> porSeq;
    QFile f(arquivoRegistro());
    if (!f.open(QIODevice::ReadOnly))
        return lista;
    while (!f.atEnd()) {
        const QByteArray linha = f.readLine().trimmed();
        // A line cut by a crash is not JSON: skipped.
        const QJsonDocument d = QJsonDocument::fromJson(linha);
        if (!d.isObject())
            continue;
        const QJsonObject o = d.object();
        const QString ev = o.value(QLatin1String("ev")).toString();
        const QString seq = o.value(QLatin1String("seq")).toString();
        if (ev == QLatin1String("envio")) {
            Envio e;
            e.seq = seq;
            e.banco = o.value(QLatin1String("banco")).toString();
            e.tipo = o.value(QLatin1String("tipo")).toString();
            e.chave = o.value(QLatin1String("chave")).toString();
            e.resumo = o.value(QLatin1String("resumo")).toString();
            e.quando = QDateTime::fromString(o.value(QLatin1String("quando")).toString(), Qt::ISODate);
            // A target that cannot be rebuilt drops the send before it enters porSeq, so its later
            // events find no match and are skipped too.
            try {
                e.gravacao = GravacaoColare::deJson(o.value(QLatin1String("gravacao")).toObject());
            } catch (const AppError&) {
                continue;
            }
            // Holds a position and not a pointer, because the push_back that follows may move the
            // whole vector.
            porSeq[seq] = lista.size();
            lista.push_back(std::move(e));
            continue;
        }
        const auto it = porSeq.find(seq);
        if (it == porSeq.end())
            continue;
        Envio& e = lista[it->second];
        if (ev == QLatin1String("resposta")) {
            e.id = o.value(QLatin1String("id")).toString();
            e.dataResposta = QDate::fromString(o.value(QLatin1String("data")).toString(), Qt::ISODate);
        } else if (ev == QLatin1String("gravado") || ev == QLatin1String("encerrado") ||
                   ev == QLatin1String("descartado")) {
            // The three closing events have the same effect here. A "resposta" alone does not
            // close the send, which is what lets aplicarPendentes() find identifiers still to be
            // written.
            e.encerrado = true;
        }
    }
    return lista;
}

// Matches the name literally: a null `banco` is no wildcard here, unlike in pendentes().
std::vector<RegistroEnvios::Envio> RegistroEnvios::abertos(const QString& banco) const
{
    std::vector<Envio> r;
    for (Envio& e : ler())
        if (!e.encerrado && e.banco == banco)
            r.push_back(std::move(e));
    return r;
}

bool RegistroEnvios::respostaDesconhecida(const QString& banco, const GravacaoColare& gravacao) const
{
    for (const Envio& e : abertos(banco))
        if (e.id.isEmpty() && e.gravacao == gravacao)
            return true;
    return false;
}

// The pending file is consulted first, so its identifier wins when both files know the row. In the
// journal the oldest open send with an answer is the one returned.
QString RegistroEnvios::idPendente(const QString& banco, const GravacaoColare& gravacao) const
{
    for (const Envio& e : pendentes(banco))
        if (e.gravacao == gravacao)
            return e.id;
    for (const Envio& e : abertos(banco))
        if (!e.id.isEmpty() && e.gravacao == gravacao)
            return e.id;
    return {};
}

// A null `banco` returns the entries of all databases, while an empty but non-null one is compared
// like any other name. A missing file or invalid JSON gives an empty list. The file has no key,
// digest or seq: chave is filled from the target's description and the other two stay empty.
std::vector<RegistroEnvios::Envio> RegistroEnvios::pendentes(const QString& banco) const
{
    std::vector<Envio> r;
    QFile f(arquivoPendentes());
    if (!f.open(QIODevice::ReadOnly))
        return r;
    for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array()) {
        const QJsonObject o = v.toObject();
        Envio e;
        e.banco = o.value(QLatin1String("banco")).toString();
        if (!banco.isNull() && e.banco != banco)
            continue;
        e.tipo = o.value(QLatin1String("tipo")).toString();
        e.id = o.value(QLatin1String("id")).toString();
        e.dataResposta = QDate::fromString(o.value(QLatin1String("data")).toString(), Qt::ISODate);
        try {
            e.gravacao = GravacaoColare::deJson(o.value(QLatin1String("gravacao")).toObject());
        } catch (const AppError&) {
            continue;
        }
        e.chave = e.gravacao.descricao;
        r.push_back(std::move(e));
    }
    return r;
}

// Replaces the whole file, so the list must hold the entries of all databases, not just the
// current one. An empty list removes the file.
void RegistroEnvios::gravarPendentes(const std::vector<Envio>& lista) const
{
    if (lista.empty()) {
        QFile::remove(arquivoPendentes());
        return;
    }
    QJsonArray a;
    for (const Envio& e : lista) {
        QJsonObject o;
        o.insert(QStringLiteral("banco"), e.banco);
        o.insert(QStringLiteral("tipo"), e.tipo);
        o.insert(QStringLiteral("id"), e.id);
        o.insert(QStringLiteral("data"), e.dataResposta.toString(Qt::ISODate));
        o.insert(QStringLiteral("gravacao"), e.gravacao.paraJson());
        a.append(o);
    }
    QDir().mkpath(m_pasta);
    // QSaveFile writes to a temporary file and swaps it in at commit(), so an interrupted write
    // leaves the previous entries intact.
    QSaveFile f(arquivoPendentes());
    const QByteArray texto = QJsonDocument(a).toJson();
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo de gravações pendentes do COLARE \"%1\" (%2).")
                           .arg(arquivoPendentes(), f.errorString()));
}

void RegistroEnvios::adicionarPendente(const QString& banco, const QString& tipo, const GravacaoColare& gravacao,
                                       const QString& id, const QDate& data)
{
    // Read with a null name to get every database's entries, since those left out of the list
    // would be lost in the rewrite.
    std::vector<Envio> lista = pendentes(QString());
    Envio e;
    e.banco = banco;
    e.tipo = tipo;
    e.id = id;
    e.dataResposta = data;
    e.gravacao = gravacao;
    lista.push_back(e);
    gravarPendentes(lista);
}

// Copies unchanged each line whose seq is in `manter`, so a kept send retains both its "envio" and
// its "resposta". Cut lines are dropped on the way. If the new file cannot be written the old
// journal remains, which costs only space because its closed sends carry their closing lines.
void RegistroEnvios::compactar(const QStringList& manter) const
{
    QFile f(arquivoRegistro());
    if (!f.open(QIODevice::ReadOnly))
        return;
    QByteArray texto;
    while (!f.atEnd()) {
        const QByteArray linha = f.readLine().trimmed();
        const QJsonDocument d = QJsonDocument::fromJson(linha);
        if (d.isObject() && manter.contains(d.object().value(QLatin1String("seq")).toString()))
            texto += linha + '\n';
    }
    // Closed before the replacement because Windows does not let an open file be replaced.
    f.close();
    QSaveFile s(arquivoRegistro());
    if (s.open(QIODevice::WriteOnly) && s.write(texto) == texto.size())
        s.commit();
}

// Runs in three steps: the pending file, then the open sends of the journal, then the compaction.
// A failed database write does not stop the rest; the entry is kept for another attempt and a
// message is added.
QStringList RegistroEnvios::aplicarPendentes(db::Connection& c, int tempoBloqueio)
{
    const QString banco = identidadeBanco(c);
    QStringList mensagens;
    // Writes one identifier; true when the entry is done with.
    const auto aplicar = [&](const Envio& e) -> bool {
        try {
            const std::optional<QString> atual = e.gravacao.idGravado(c);
            if (!atual) {
                mensagens << QStringLiteral("O COLARE recebeu %1 com o identificador %2, mas o registro não existe mais "
                                            "no banco de dados; o identificador não foi gravado.")
                                 .arg(e.gravacao.descricao, e.id);
                return true;
            }
            // Reached when an earlier run committed the identifier but ended before updating the
            // files. The entry is finished without a message.
            if (*atual == e.id)
                return true;
            if (e.gravacao.ocupada(c)) {
                mensagens << QStringLiteral("O COLARE recebeu %1 com o identificador %2, mas o cadastro já tem o "
                                            "identificador %3; nada foi alterado. Confira no portal do COLARE.")
                                 .arg(e.gravacao.descricao, e.id, *atual);
                return true;
            }
            db::Transaction tr(c, tempoBloqueio);
            // The date of the answer is used when it was stored and can be parsed; otherwise the
            // current day takes its place.
            e.gravacao.gravar(tr, e.id, e.dataResposta.isValid() ? e.dataResposta : QDate::currentDate());
            tr.commit();
            mensagens << QStringLiteral("Identificador %1 do COLARE gravado em %2: o envio anterior foi aceito pelo "
                                        "TCM, mas o identificador não tinha sido gravado. Não envie este documento "
                                        "novamente.")
                             .arg(e.id, e.gravacao.descricao);
            return true;
        } catch (const std::exception& erro) {
            // Returning false keeps the entry on file. Errors stop here so that one locked row
            // does not hold back the other identifiers.
            mensagens << QStringLiteral("O identificador %1 do COLARE de %2 ainda não pôde ser gravado (%3); será "
                                        "gravado na próxima abertura do módulo. Não envie este documento novamente.")
                             .arg(e.id, e.gravacao.descricao, quarv::textoErro(erro));
            return false;
        }
    };

    // A failed write-back is both in the pending file and in the journal (a
    // send with its answer and no "gravado"): each identifier is written and
    // told once, the journal's line following what its pending entry gave.
    struct Tratado {
        GravacaoColare gravacao;
        QString id;
        bool feito;
    };
    std::vector<Tratado> tratados;
    // Identifier and target must both match. The pointer refers into `tratados` and is good only
    // until the next push_back, so neither loop uses it after adding an element.
    const auto tratado = [&](const Envio& e) -> const Tratado* {
        for (const Tratado& t : tratados)
            if (t.id == e.id && t.gravacao == e.gravacao)
                return &t;
        return nullptr;
    };

    std::vector<Envio> restantes;
    for (const Envio& e : pendentes(QString())) {
        // Entries of other databases are carried over untouched, because gravarPendentes() below
        // rewrites the file for all of them.
        if (e.banco != banco) {
            restantes.push_back(e);
            continue;
        }
        if (const Tratado* t = tratado(e)) {
            if (!t->feito)
                restantes.push_back(e);
            continue;
        }
        const bool feito = aplicar(e);
        tratados.push_back({e.gravacao, e.id, feito});
        if (!feito)
            restantes.push_back(e);
    }
    gravarPendentes(restantes);

    QStringList manter;
    for (const Envio& e : ler()) {
        if (e.encerrado)
            continue;
        if (e.banco != banco || e.id.isEmpty()) {
            manter << e.seq;  // another database, or the answer is unknown
            continue;
        }
        const Tratado* t = tratado(e);
        // Reuses the result of the pending entry. If id 77 failed there, `t->feito` is false: the
        // seq goes to `manter` with no second attempt and no second message. If it succeeded, the
        // send is closed below.
        const bool feito = t ? t->feito : aplicar(e);
        if (!t)
            tratados.push_back({e.gravacao, e.id, feito});
        // The closing line is appended before compactar(), so the send counts as closed even when
        // the compaction does not take place.
        if (feito)
            gravado(e.seq);
        else
            manter << e.seq;
    }
    compactar(manter);
    return mensagens;
}

}  // namespace quarv::colare
