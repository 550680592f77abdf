#pragma once
// The journal of COLARE sends, in the module's data folder: one line per
// event, each flushed to the disk before the program goes on.
//
//   "envio"     before a document post or a PDF upload: kind, key, digest
//               of what goes out and where its identifier will be written;
//   "resposta"  the court accepted it: the identifier;
//   "gravado"   the identifier is in the database;
//   "encerrado" the court refused it, or nothing went out;
//   "descartado" the user checked the court's portal and sends it again.
//
// A send with "envio" and no further line ended without an answer (the
// program was closed or the link dropped after the request went out): the
// court may hold the document, so its process is shown as "enviado,
// resposta desconhecida" and is not offered for sending until the user has
// checked the portal. A send with "resposta" and no "gravado" holds an
// identifier the database lacks: it is written at the next start.
//
// Beside it, the file of pending write-backs takes the identifiers whose
// commit failed right after the court accepted them.

#include "colare/construtores/gravacaocolare.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace quarv::colare {

class RegistroEnvios {
public:
    // `pasta`: the folder of the files (made when missing).
    explicit RegistroEnvios(QString pasta);

    const QString& pasta() const { return m_pasta; }
    QString arquivoRegistro() const;
    QString arquivoPendentes() const;

    struct Envio {
        QString seq;       // the send's own number
        QString banco;     // the database the write-back goes to
        QString tipo;      // layout name, or "PDF"
        QString chave;     // as the user knows it
        QString resumo;    // SHA-256 of what went out
        GravacaoColare gravacao;
        QDateTime quando;  // of the "envio" line
        QString id;        // the court's identifier; empty: no answer
        QDate dataResposta;
        bool encerrado = false;  // written, refused or discarded
    };

    // Writes the "envio" line and flushes it. Throws AppError when it cannot
    // (then nothing may be sent).
    QString antesDoEnvio(const QString& banco, const QString& tipo, const QString& chave, const QString& resumo,
                         const GravacaoColare& gravacao);
    // The court's identifier arrived.
    void resposta(const QString& seq, const QString& id);
    // The identifier is in the database.
    void gravado(const QString& seq);
    // The court refused the document or nothing went out.
    void encerrado(const QString& seq, const QString& motivo);
    // The user checked the portal: the open sends of the row are dropped.
    void descartar(const QString& banco, const GravacaoColare& gravacao);

    // The sends of a database not closed yet, in order.
    std::vector<Envio> abertos(const QString& banco) const;
    // A send of the row went out and its answer is unknown.
    bool respostaDesconhecida(const QString& banco, const GravacaoColare& gravacao) const;
    // The court's identifier of the row is known but not in the database yet
    // (journal or pending write-backs); empty when none.
    QString idPendente(const QString& banco, const GravacaoColare& gravacao) const;

    // The write-back whose commit failed: kept in the pending file.
    void adicionarPendente(const QString& banco, const QString& tipo, const GravacaoColare& gravacao,
                           const QString& id, const QDate& data);
    std::vector<Envio> pendentes(const QString& banco) const;

    // At the module's start: writes to the database every identifier of the
    // pending file and of the journal that it lacks, then keeps in the files
    // only what is still open. One message per identifier written or not.
    QStringList aplicarPendentes(db::Connection& c, int tempoBloqueio = 5);

    // SHA-256 in hexadecimal.
    static QString resumo(const QByteArray& dados);
    // Of a file (empty when it cannot be read).
    static QString resumoArquivo(const QString& caminho);

private:
    void acrescentar(const QJsonObject& linha) const;
    std::vector<Envio> ler() const;
    void gravarPendentes(const std::vector<Envio>& lista) const;
    void compactar(const QStringList& manter) const;

    QString m_pasta;
};

// The identity of a connection's database in the journal.
QString identidadeBanco(const db::Connection& c);

}  // namespace quarv::colare
