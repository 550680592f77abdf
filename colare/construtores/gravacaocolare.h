#pragma once
// Where the court's identifier of one accepted document or PDF is written
// back: one row of one of the suite's tables, found by its key, with the
// identifier column and, for documents, the kind of sending and its date.
//
// A write-back is data, not code, so that the journal of sends and the file
// of pending write-backs can keep it and apply it at the next start. Table
// and column names are checked against the fixed list of write-back targets
// below before any statement is made; every value is bound.

#include "app/apperror.h"
#include "platform/db/connection.h"

#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace quarv::colare {

// The row is held by another transaction (another workstation editing it).
class ErroRegistroEmEdicao : public AppError {
public:
    using AppError::AppError;
};

struct GravacaoColare {
    QString tabela;        // CADLIC, CONTRATOS, CONTRATOSADITAMENTO, DOCUMENTOS_RTF, DESPES
    QString colunaId;      // CODTCE, SEQTCE, NOME_ARQDIGITAL_TCE, CHAVE_DOCUMENTO_PDF
    QString colunaStatus;  // ENVIOTCE or ENVIOU_TCE; empty: none
    QString status;        // "L1", "I", "CR", ...
    QString colunaData;    // DTENVIO_TCE; empty: none
    // Key columns with their values (integers, texts or dates).
    std::vector<std::pair<QString, db::Value>> chave;
    // Only a row whose identifier is still blank is written.
    bool somenteSemId = false;
    // Only a row whose status is this one is written (empty: any).
    QString statusExigido;
    // The row as the user knows it ("Licitação 000012/19"), for messages.
    QString descricao;

    bool vazia() const { return tabela.isEmpty(); }

    // Throws AppError when a name is not one of the known write-back targets.
    void validar() const;

    // Locks the row in `tr` (SELECT ... WITH LOCK). Throws
    // ErroRegistroEmEdicao when another transaction holds it, AppError when
    // the row is gone or (somenteSemId) already holds an identifier.
    void travar(db::Transaction& tr) const;
    // Writes the identifier (and the status and date); exactly one row must
    // change, otherwise AppError.
    void gravar(db::Transaction& tr, const QString& id, const QDate& hoje) const;
    // The identifier the row holds now, trimmed (blank: none); nullopt when
    // the row is gone.
    std::optional<QString> idGravado(db::Connection& c) const;
    // The row already holds another document's identifier: a write-back of
    // this one would replace it (a row whose status is statusExigido still
    // waits for this one).
    bool ocupada(db::Connection& c) const;
    // The room of the identifier column: characters of a text column, or 18
    // digits of an integer one (0 when the column is unknown).
    int tamanhoId(db::Connection& c) const;

    QJsonObject paraJson() const;
    // Throws AppError when the object is not a valid write-back.
    static GravacaoColare deJson(const QJsonObject& o);

    bool operator==(const GravacaoColare& o) const;
};

// The write-back of a procurement process (CADLIC by NUMLIC).
GravacaoColare gravacaoProcesso(std::int64_t numlic, const QString& envioTce, const QString& descricao);
// Of a contract (CONTRATOS by CODIGO, sent as "I").
GravacaoColare gravacaoContrato(const QString& contrato, const QString& descricao);
// Of an amendment or a rescission (CONTRATOSADITAMENTO by contract, term and
// date).
GravacaoColare gravacaoAditivo(const QString& contrato, const QString& termo, const QDate& data,
                               const QString& status, const QString& descricao);
// Of an uploaded PDF: a document row (DOCUMENTOS_RTF by ID_DOC, only while it
// has no identifier) or a commitment (DESPES by PKEMP).
GravacaoColare gravacaoDocumentoPdf(std::int64_t idDoc, const QString& descricao);
GravacaoColare gravacaoEmpenhoPdf(std::int64_t pkemp, const QString& descricao);

// A document's identifier (arquivo.id of the court's answer) as it may be
// stored: a non-empty string of digits (a JSON number must be a whole number
// read exactly). Returns the digits, or empty with `motivo` saying what is
// wrong.
QString identificadorValido(const QJsonValue& valor, int tamanhoMaximo, QString* motivo);

// An uploaded file's identifier (the member arquivo of the court's answer)
// as it is stored: the text of a JSON string, or of a JSON number (a whole
// number read exactly, a fraction in its shortest form). Refused, empty with
// `motivo` saying why, when it is empty or blank, longer than
// `tamanhoMaximo` characters (0: no limit) or holds a control character.
QString identificadorArquivoValido(const QJsonValue& valor, int tamanhoMaximo, QString* motivo);

// The value of a JSON text (a string with its quotes, a number); a text that
// is not JSON is taken as a string as it is.
QJsonValue valorDeTextoJson(const QString& texto);

}  // namespace quarv::colare
