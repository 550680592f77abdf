#pragma once
// What every COLARE document builder shares: the suite connection, the
// transport (log, post, PDF uploads) and the ending of a build, the same for
// every kind of document: the error gate, the text with its adjustments, the
// developer copy, the post, the write-back of the court's identifier and the
// messages.
//
// Before the post, the row that takes the court's identifier is locked in a
// transaction that waits a few seconds at most: a row being edited elsewhere
// stops the send before anything goes out. The journal of sends gets its line
// (flushed to disk) before the post and again with the answer; the
// identifier is written in that same transaction right after the answer.
// When that commit still fails, the identifier goes to the file of pending
// write-backs, applied at the module's next start, so a document the court
// accepted is never offered again.

#include "colare/documentos/ajustesdocumentos.h"
#include "colare/construtores/gravacaocolare.h"
#include "colare/construtores/pdfscolare.h"
#include "colare/transporte/tdmcolare.h"
#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace quarv::colare {

// What the log suggests for a process the send window offered that is no
// longer there.
inline const QString kSolucaoIndisponivel =
    QStringLiteral("Atualize a lista: o processo pode já ter sido enviado ou deixado de atender às condições de envio.");

// How one kind of document ends.
struct EnvioDocumento {
    QString layout;             // posted layout name ("LICITACAOFASE1")
    QString arquivoLog;         // ARQUIVO of the log rows ("LicitacaoFase1")
    QString nomeCopia;          // developer copy ("LICITACAOFASE1.json"); empty: none
    QString mes;                // decimal, no leading zero
    QString ano;                // four digits
    QString chave;              // the row's key as the user knows it (messages)
    QString mensagemBloqueio;   // shown when logged errors stop the sending
    QString mensagemGravacao;   // heading of a failed write-back
    // Where the identifier (quotes stripped), status and date are written.
    GravacaoColare gravacao;
    // Message after a successful write-back.
    QString mensagemSucesso = QStringLiteral("Transmissão concluída com sucesso!");
    // When set, the message after a successful write-back, made from the
    // identifier stored.
    std::function<QString(const QString& id)> mensagemSucessoId;
};

class TConstrutorColare : public IConstrutorColare {
public:
    TConstrutorColare(TDmColare& transporte, db::Connection& conexao);

    TDmColare& transporte() { return m_transporte; }
    db::Connection& conexao() { return m_conexao; }
    PdfsColare& pdfs() { return m_pdfs; }

    // Folder of the developer copies (default: the user's desktop).
    QString pastaCopias;
    // Today's date for the write-back (tests fix it).
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };

    // The identifier of the court without the quotes of its JSON text.
    static QString semAspas(const QString& id);
    // Runs a write-back statement that must touch exactly one row.
    static void executarUmaLinha(db::Transaction& tr, const QString& sql, const db::Params& params,
                                 const QString& descricao);

protected:
    void log(const QString& msg, const QString& detalhe, const QString& solucao, const QString& arquivo);

    // The common ending. Returns the text posted, or empty when nothing was
    // accepted. Throws AppError when the write-back fails (the identifier is
    // in the message and in the log).
    template <class T>
    QString enviar(const T& documento, const EnvioDocumento& envio)
    {
        if (m_transporte.TotalErros >= 1) {
            mensagemUsuario(envio.mensagemBloqueio, true);
            return {};
        }
        return enviarTexto(textoEnvio(documento), envio.nomeCopia.isEmpty() ? QString() : textoSemAjuste(documento),
                           envio);
    }
    QString enviarTexto(const QString& texto, const QString& copia, const EnvioDocumento& envio);
    // Before anything of a document goes out (its PDFs included): false, with
    // the message and a log line naming the record, when another transaction
    // holds the row its identifier goes to.
    bool registroLivre(const GravacaoColare& g, const QString& arquivoLog);
    // The same for a procurement process given by its key (NUMLIC).
    bool processoLivre(const QString& numlic, const QString& arquivoLog);
    void mensagemUsuario(const QString& texto, bool erro);

    // The send of a procurement process's document: nothing when another
    // transaction holds the process's row; else the document the builder's
    // `montar` makes (Numlic, &proclic, &mes, &ano), posted with the ending
    // `envio` makes of it (document, proclic, mes, ano). Returns the text
    // posted, or empty.
    template <class Construtor, class Documento, class Envio>
    QString enviarProcesso(const QString& Numlic, const QString& arquivoLog,
                           std::optional<Documento> (Construtor::*montar)(const QString&, QString*, QString*, QString*),
                           Envio envio)
    {
        if (!processoLivre(Numlic, arquivoLog))
            return {};
        QString proclic, mes, ano;
        const std::optional<Documento> d = (static_cast<Construtor*>(this)->*montar)(Numlic, &proclic, &mes, &ano);
        if (!d)
            return {};
        return enviar(*d, envio(*d, proclic, mes, ano));
    }
    // The same with the ending of the process's document (envioProcesso) under
    // the builder's layout, the developer copy `nomeCopia`, the kind of
    // sending `envioTce` and the description of the process in messages.
    template <class Construtor, class Documento>
    QString enviarProcesso(const QString& Numlic, const QString& arquivoLog,
                           std::optional<Documento> (Construtor::*montar)(const QString&, QString*, QString*, QString*),
                           const QString& nomeCopia, const QString& envioTce, const QString& descricao)
    {
        return enviarProcesso(Numlic, arquivoLog, montar,
                              [&](const Documento&, const QString& proclic, const QString& mes, const QString& ano) {
                                  return envioProcesso(Construtor::Leiaute, arquivoLog, nomeCopia, mes, ano, proclic,
                                                       Numlic.trimmed().toLongLong(), envioTce, descricao);
                              });
    }
    // The processes of a builder's query `sql` (its conditions open for more
    // with AND), by key; and the one row of the process `numlic` there.
    db::DataSet processosDaConsulta(const char* sql);
    db::DataSet processoDaConsulta(const char* sql, std::int64_t numlic);
    // The errors logged for a process (Processo <proclic>) without responsible
    // persons or without opinions.
    void exigirResponsaveis(bool haResponsaveis, const QString& proclic, const QString& arquivo);
    void exigirPareceres(bool haPareceres, const QString& proclic, const QString& arquivo);
    // The key of a procurement process as a send carries it (CADLIC.NUMLIC);
    // throws AppError when it is not a number.
    static std::int64_t chaveProcesso(const QString& Numlic);
    // The row of the process that `row` holds made current, with its PROCLIC,
    // MES and EXERCICIO handed out; returns PROCLIC. Without a row the log
    // says `indisponivel` ("Processo de chave <Numlic>", `solucao`) and
    // there is none.
    std::optional<QString> abrirProcesso(db::DataSet& row, const QString& Numlic, const QString& indisponivel,
                                         const QString& solucao, const QString& arquivo, QString* proclicSaida,
                                         QString* mesSaida, QString* anoSaida);
    // The commitments of a contract (with `termo`, of that amendment only),
    // their PDFs uploaded first.
    Lista<TEmpenho> empenhosContrato(const QString& contrato, const std::optional<QString>& termo);

    // The publications of a process (rows DTPUB, TIPOPUBL, NOMPUBL of
    // PUBLICLIC), each carrying the proof of publication `idPublicacao`. A
    // missing proof and a process without publications are logged as errors.
    Lista<TPublicacao> publicacoesProcesso(db::DataSet& publicacoes, const QString& idPublicacao,
                                           const QString& proclic, const QString& arquivo);
    // How a document of the procurement process `numlic` ("Licitação
    // <proclic>") ends: CADLIC takes the court's identifier, the kind of
    // sending `envioTce` and the date.
    static EnvioDocumento envioProcesso(const char* layout, const QString& arquivoLog, const QString& nomeCopia,
                                        const QString& mes, const QString& ano, const QString& proclic,
                                        std::int64_t numlic, const QString& envioTce, const QString& descricao);

private:
    TDmColare& m_transporte;
    db::Connection& m_conexao;
    PdfsColare m_pdfs;
};

// "True"/"Y..." flags of the suite's text columns.
bool flagVerdadeira(const QString& texto);
// A date as the suite's balance procedure takes it ("05.03.2019").
QString dataProcedimento(const QDate& data);

// The court's code of a kind of opinion (PARECERLIC.PARECER): 1 legal and
// the other opinions of the process (E, J, D, I, O), 2 technical (T), 3 of
// the control bodies (C, M); -1 for a kind the court's table lacks.
int codTipoParecerTribunal(const QString& tipo);

// Opinions of a process (PARECERLIC with the author's DESFOR row found by name
// or document) of the given kinds (empty: all), with the phase-1 rule of
// codTipoParecer given by `tipoParecer`.
Lista<TParecer> ListaPareceres(db::Connection& c, std::int64_t numlic, const QStringList& tipos,
                               const std::function<int(const QString&)>& tipoParecer);
// Publications of a contract: its CONTRATOS_PUBLICACOES rows of kind `tipo`
// ("C" the contract, "A" its amendments), each with the first PDF of court
// code `codigoTce` among the contract's documents.
Lista<TPublicacao> ListaPublicacoesContrato(db::Connection& c, const QString& contrato, int codigoTce,
                                            const QString& tipo);
// The court's kind of a supplier's document: 1 for a natural person (DESFOR
// type "02"), 2 for a company ("01"), else `outro`.
int tipoDocumentoFornecedor(const QString& codtip, int outro = 0);
// A supplier's certificate number: the first DESFORCRC row of the supplier
// whose upper-case description is like `padrao` ("%CNDT%"); empty without one.
QString certidaoFornecedor(db::Connection& c, std::int64_t codif, const char* padrao);
// The partners of a supplier (DESFOR_SOCIOS with each partner's DESFOR row),
// in the order of their codes.
Lista<TQuadroSocietario> ListaSocios(db::Connection& c, std::int64_t codif);
// Responsible persons of a process: RESPFASELIC rows of individuals (DESFOR
// type 2) ordered by phase and CPF, of the phases starting with `prefixoFase`
// ("F1", "F2"; empty: every phase). `codigo` turns a phase into the court's
// responsibility code; with `semCodigoFica` false, a phase coded 0 is left out.
Lista<TResponsavel> ListaResponsaveisProcesso(db::Connection& c, std::int64_t numlic, const QString& prefixoFase,
                                              const std::function<int(const QString&)>& codigo,
                                              bool semCodigoFica = true);
// Budget resources of a process: one per RECURSOLIC row, each holding every
// allocation of the process's items, with the line balances at `dataSaldo`.
Lista<TRecursoOrcamentario> ListaRecursos(db::Connection& c, std::int64_t numlic, const QDate& dataSaldo);

}  // namespace quarv::colare
