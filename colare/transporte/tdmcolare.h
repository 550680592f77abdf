#pragma once
// The COLARE transport: the only place where the module talks to the court's
// COLARE services. It asks the passport service for the certificate holder's
// representations and an access token, posts JSON documents and uploads PDFs
// to the reception service, keeps the run's validation log and shows the
// court's error answers.
//
// One instance per program (DmColare), made by the send window. Every request
// presents the client certificate named in COLARE.ini (A1: PFX or PEM files;
// A3: a PKCS#11 token) and verifies the court's server.

#include "colare/transporte/certificadocliente.h"
#include "colare/transporte/clientehttpscolare.h"
#include "colare/configuracao/colareini.h"
#include "colare/configuracao/configuracaocolare.h"
#include "colare/construtores/registroenvios.h"
#include "colare/transporte/representacoesusuariocolare.h"
#include "platform/db/dataset.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quarv::colare {

// One row of the run's validation log.
struct RegistroLogColare {
    QString TIPO;          // "E" error
    QString MSG_ERRO;      // at most 255 characters
    QString SOLUCAO;       // at most 1000
    QString ARQUIVO;       // at most 100
    QString DETALHE_ERRO;  // at most 1000
};

// A document builder as the dispatch calls it: one key of the send window's
// list and, for the two contract kinds, the matching filter entry.
class IConstrutorColare {
public:
    virtual ~IConstrutorColare() = default;
    virtual void MontaJson(const QString& chave, const QString& filtro) = 0;
};

// A builder that sends the ticked rows of the send window's list itself (the
// rescissions): `ano` is the exercise year of the transmission.
class IConstrutorColareDados {
public:
    virtual ~IConstrutorColareDados() = default;
    virtual void TransmitirDados(db::DataSet& DataSet, const QString& ano) = 0;
};

}  // namespace quarv::colare

// How the last post or upload ended, for the journal of sends.
enum class EstadoEnvioColare {
    NaoSaiu,       // nothing reached the court (no connection, no token)
    Recusado,      // the court answered with an error
    Desconhecido,  // the request went out and no usable answer came
    Aceito         // the court gave its identifier
};

class TDmColare {
public:
    // `caminhoColareIni` empty: COLARE.ini in the open exercise's folder;
    // `exercicio` 0: the year of the client record (DM), when DM exists.
    explicit TDmColare(QString caminhoColareIni = {},
                       quarv::colare::ConfiguracaoColare config = quarv::colare::ConfiguracaoColare::carregar(),
                       int exercicio = 0);
    ~TDmColare();

    // Developer mode: the second command-line argument is "design" in any case.
    static bool ModoDesenvolvimento(const QStringList& argumentos);

    int ExercicioKWEN = 0;
    std::unique_ptr<TRepresentacoesUsuarioColare> RepresentacoesUsuarioColare;
    std::optional<TRepresentacaoColare> RepresentacaoSelecionada;
    bool UsarAmbienteTeste = false;
    bool SalvarJson = false;
    QStringList FiltrosContratoInicial;
    QStringList FiltrosAditivosContratos;
    QString URL;
    QString FAccessToken;
    int TotalErros = 0;
    std::vector<quarv::colare::RegistroLogColare> cdsLog;
    // The identifiers the court accepted whose write-back was still pending
    // at the module's start, one line each (written then, or still waiting);
    // the send window says so once, when it is first shown.
    QStringList GravacoesPendentesInicio;

    // The representations of the certificate holder; nullptr when the answer
    // is blank or lists none. Failures throw quarv::AppError.
    const TRepresentacoesUsuarioColare* GetRepresentacoesUsuario();
    // The passport service's raw answer to the representation request (the
    // view window shows it); failures throw as GetRepresentacoesUsuario.
    QByteArray GetRespostaRepresentacoes();
    // Parses an answer; nullptr when it is blank.
    static std::unique_ptr<TRepresentacoesUsuarioColare> LerRepresentacoes(const QByteArray& resposta);
    // Asks a token for the representation; true when one came.
    bool GetColareToken(int CodigoRepresentacao);
    // Loads the client certificate named in COLARE.ini (asks the password or
    // PIN once per run).
    void GetCertificadoCadastrado();
    // Base addresses of the current environment; an empty setting throws a
    // message naming it.
    QString GetUrlPassaporte() const;
    QString GetUrlEnvio() const;

    // Posts one document; the court's identifier as JSON text, or empty. An
    // identifier that is not a non-empty string of digits or a whole number
    // read exactly is a failure, shown and logged with the answer's text.
    // UltimoEnvio tells how it ended.
    QString EnviaJson(const QString& Json, const QString& Sigla, const QString& LayoutPai, const QString& Mes,
                      const QString& Ano);
    // Uploads one PDF with a fresh token; the court's identifier as JSON
    // text (a string keeps its quotes): any non-blank text without control
    // characters, or a number. Failures (no token included) throw AppError.
    QString TransmitirPDF(const QString& CaminhoOrigem);
    EstadoEnvioColare UltimoEnvio = EstadoEnvioColare::NaoSaiu;
    // Progress of an upload or post: file (empty for a document), bytes that
    // reached the court, total.
    std::function<void(const QString&, qint64, qint64)> aoEnviarDados;

    // Test hook: called at each step of a send ("postando"; "aguardando",
    // the document reached the court and its answer is awaited; "respondido";
    // "gravando"); a test stops the send there as a crash would.
    std::function<void(const QString&)> aoPassoEnvio;

    // The journal of sends and pending write-backs, in the data folder of the
    // settings.
    quarv::colare::RegistroEnvios& registroEnvios() { return m_registro; }

    // The builder of a layout name (LICITACAOFASE1, CONTRATO_INI, ...); the
    // builders register themselves when they are made.
    void RegistrarConstrutor(const QString& LayoutPai, std::shared_ptr<quarv::colare::IConstrutorColare> construtor);
    // The builder registered for a layout name; nullptr when none.
    quarv::colare::IConstrutorColare* Construtor(const QString& LayoutPai) const;
    // The list of filter entries a layout's run reads, index-aligned with its
    // keys (CONTRATO_INI: FiltrosContratoInicial, CONTRATO_ADT:
    // FiltrosAditivosContratos); nullptr for the other layouts.
    QStringList* FiltrosDoLeiaute(const QString& LayoutPai);
    // Builds and posts each key of the list with the builder of LayoutPai, in
    // list order; afterwards, when log rows were written, calls
    // `aoRegistrarErros` (the send window shows its log page) and fails with
    // the run's message. A layout without a builder sends nothing.
    void Transmitir(const QString& LayoutPai, const QString& Mes, const QString& Ano, const QStringList& Licitacoes,
                    const QString& ID, const QString& Sigla);
    std::function<void()> aoRegistrarErros;
    // The dataset form (the rescissions): the builder of LayoutPai sends the
    // ticked rows (GERAR "S") of the list shown; afterwards, when log rows were
    // written, calls `aoRegistrarErros`. Raises nothing for logged problems.
    void Transmitir(const QString& LayoutPai, const QString& Mes, const QString& Ano,
                    quarv::db::DataSet& DataSetVisualizacao, const QString& ID, const QString& Sigla);
    // Called before each key of a run (position from 0, number of keys, key):
    // the send window's progress.
    std::function<void(int, int, const QString&)> aoProgredir;

    void Log(const QString& Tipo, const QString& Msg, const QString& Detalhe, const QString& Solucao,
             const QString& Arquivo);
    // Empties the log and sets TotalErros to 0 (start of a run).
    void LimparLog();

    const quarv::colare::ConfiguracaoColare& configuracao() const { return m_config; }
    const QString& caminhoColareIni() const { return m_caminhoIni; }

private:
    quarv::colare::RespostaHttp pedirPassaporte(const QString& url);
    quarv::colare::ClienteHttpsColare cliente() const;
    void mostrarErros(const QStringList& linhas) const;

    std::map<QString, std::shared_ptr<quarv::colare::IConstrutorColare>> m_construtores;
    QString m_caminhoIni;
    quarv::colare::ConfiguracaoColare m_config;
    std::shared_ptr<const quarv::colare::CertificadoCliente> m_certificado;
    quarv::colare::RegistroEnvios m_registro;
};

// The program's instance, when made.
extern TDmColare* DmColare;
