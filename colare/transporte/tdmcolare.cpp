/*
 * Drives a transmission to COLARE: it obtains the representations and a token from the passport
 * service, then posts documents and PDFs to the reception service. GetRepresentacoesUsuario must
 * have chosen a representation before TransmitirPDF, which requests a fresh token itself;
 * EnviaJson uses whatever token GetColareToken last stored. The Transmitir overloads hand the work
 * to the builder registered for a layout. UltimoEnvio tells callers whether the last send was
 * accepted, refused, never left or is in doubt, and TotalErros carries logged errors from the
 * builders' work back to Transmitir.
 */
#include "colare/transporte/tdmcolare.h"

#include "colare/transporte/errostribunal.h"
#include "colare/transporte/janelascolare.h"
#include "app/tdm.h"
#include "app/uiservices.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

using namespace quarv;
using namespace quarv::colare;

TDmColare* DmColare = nullptr;

namespace {

const QByteArray kUserAgent =
    "Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 6.0; Acoo Browser; GTB5; Mozilla/4.0 (compatible; MSIE 6.0; "
    "Windows NT 5.1; SV1) ; Maxthon; InfoPath.1; .NET CLR 3.5.30729; .NET CLR 3.0.30618);";

const QString kFalhaRepresentacoes = QStringLiteral("Falha ao verificar representações do usuário.");

QString semBarraFinal(QString s)
{
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}

QString limitar(const QString& s, int n) { return s.left(n); }

// The court's own reason in an error answer: its "message" member, or the
// text when it is short.
QString motivoTribunal(const QByteArray& corpo)
{
    // Text that is not JSON gives a null document, which fails isObject and falls through to the
    // plain text below.
    const QJsonDocument d = QJsonDocument::fromJson(corpo);
    if (d.isObject()) {
        const QJsonValue m = d.object().value(QLatin1String("message"));
        if (m.isString() && !m.toString().trimmed().isEmpty())
            return m.toString().trimmed();
    }
    const QString t = QString::fromUtf8(corpo).trimmed();
    // A text that starts with "<" is taken for an HTML page and dropped, as is one above 300
    // characters; the caller then shows no reason at all.
    return t.size() <= 300 && !t.startsWith(QLatin1Char('<')) ? t : QString();
}

// What an unexpected HTTP status means for the user; `comMotivo`: with the
// court's own reason (where the caller does not show the answer's text).
QString mensagemStatus(const RespostaHttp& r, const QString& servico, bool comMotivo = false)
{
    // trimmed removes the space left behind when the server sent no reason phrase: "HTTP 412 "
    // becomes "HTTP 412".
    const QString linha = QStringLiteral("HTTP %1 %2").arg(r.status).arg(QString::fromUtf8(r.motivo)).trimmed();
    const QString motivo = comMotivo ? motivoTribunal(r.corpo) : QString();
    // The court's reason ends its own sentence: no second full stop after it.
    const bool pontuado = motivo.endsWith(QLatin1Char('.')) || motivo.endsWith(QLatin1Char('!')) ||
                          motivo.endsWith(QLatin1Char('?'));
    // Both values go into one arg call, so a "%2" inside the court's own text is not mistaken for
    // a placeholder. The reason "Mês fechado" yields " Motivo informado pelo TCM: Mês fechado.",
    // while "Mês fechado!" gets no extra full stop.
    const QString doTribunal = motivo.isEmpty() ? QString()
                               : QStringLiteral(" Motivo informado pelo TCM: %1%2")
                                     .arg(motivo, pontuado ? QString() : QStringLiteral("."));
    if (r.status == 401 || r.status == 403)
        return linha + QStringLiteral(". O serviço de %1 do COLARE recusou o certificado digital.").arg(servico) +
               doTribunal +
               QStringLiteral(" Verifique se o certificado configurado é o do responsável cadastrado no TCM e se está "
                              "dentro da validade.");
    if (r.status >= 500)
        return linha + QStringLiteral(". O serviço de %1 do COLARE está com problemas.").arg(servico) + doTribunal +
               QStringLiteral(" Tente novamente mais tarde.");
    if (r.status == 400 || r.status == 409 || r.status == 412 || r.status == 422)
        return linha + QStringLiteral(". O serviço de %1 do COLARE recusou o envio.").arg(servico) + doTribunal +
               QStringLiteral(" Corrija o que o TCM apontou e transmita novamente.");
    // Other statuses, such as 404 or a redirect, point to a wrong address; the court's reason is
    // left out here even with comMotivo.
    return linha + QStringLiteral(". Verifique o endereço configurado do serviço de %1 do COLARE.").arg(servico);
}

// The identifier of an accepted answer as JSON text (quotes kept for a
// string, as the builders strip them), or empty with the reason.
QString idDaResposta(const QJsonValue& id, QString* motivo)
{
    const QString digitos = identificadorValido(id, 0, motivo);
    if (digitos.isEmpty())
        return {};
    // The quotes tell the two kinds apart later: the string "123" returns with its quotes, the
    // number 123 as bare digits.
    return id.isString() ? TextoJson(id) : digitos;
}

// The identifier of an uploaded file as JSON text (quotes and escapes kept
// for a string), or empty with the reason. Any text is an identifier; the
// caller checks its room in the column.
QString idDoArquivo(const QJsonValue& id, QString* motivo)
{
    const QString texto = identificadorArquivoValido(id, 0, motivo);
    if (texto.isEmpty())
        return {};
    return id.isString() ? TextoJson(id) : texto;
}

// Lets windows repaint during a request while leaving clicks and keys queued, so the user cannot
// start another action from inside the running one. Without an application object, as in a tool,
// it does nothing.
void processarEventos()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool sucesso(long status) { return status >= 200 && status < 300; }

}  // namespace

// m_registro is built from m_config and not from the parameter, which has already been moved from;
// m_config must therefore stay declared before m_registro in the class.
TDmColare::TDmColare(QString caminhoColareIni, ConfiguracaoColare config, int exercicio)
    : ExercicioKWEN(exercicio),
      m_caminhoIni(std::move(caminhoColareIni)),
      m_config(std::move(config)),
      m_registro(m_config.pastaDadosEfetiva())
{
    // The exercise of the client record, when the caller did not give it.
    if (ExercicioKWEN == 0 && DM) {
        // A failure to read the client record leaves the exercise at 0 instead of preventing
        // construction.
        try {
            ExercicioKWEN = DM->qrClienteMEXER().toInt();
        } catch (...) {
            ExercicioKWEN = 0;
        }
    }
    // The application object is checked first because arguments() needs one. Development mode
    // switches on the test addresses and the saving of JSON together.
    const bool design = QCoreApplication::instance() && ModoDesenvolvimento(QCoreApplication::arguments());
    UsarAmbienteTeste = design;
    SalvarJson = design;
}

// The global is cleared only when it still points here, so destroying an older instance does not
// disconnect a newer one.
TDmColare::~TDmColare()
{
    if (DmColare == this)
        DmColare = nullptr;
}

// Only the first argument after the program name counts, in any letter case: "kwen DESIGN"
// matches, "kwen x design" does not.
bool TDmColare::ModoDesenvolvimento(const QStringList& argumentos)
{
    return argumentos.size() > 1 && argumentos.at(1).toLower() == QLatin1String("design");
}

// An empty test address is an error and does not fall back to the production one, so test data
// cannot reach the real service that way. The key name is chosen alongside the address so the
// message names the setting to fill in.
QString TDmColare::GetUrlPassaporte() const
{
    const QString nome = UsarAmbienteTeste ? QStringLiteral("URL_PASSAPORTE_TESTE") : QStringLiteral("URL_PASSAPORTE");
    const QString url = UsarAmbienteTeste ? m_config.urlPassaporteTeste : m_config.urlPassaporte;
    if (url.trimmed().isEmpty())
        throw AppError(QStringLiteral("O endereço do serviço de passaporte do COLARE não está configurado. Informe a "
                                      "chave %1.")
                           .arg(ConfiguracaoColare::chave(nome)));
    return semBarraFinal(url.trimmed());
}

// Follows the same rule as GetUrlPassaporte, for the reception service: the chosen environment's
// address must be filled in, with no fallback to the other.
QString TDmColare::GetUrlEnvio() const
{
    const QString nome = UsarAmbienteTeste ? QStringLiteral("URL_RECEPCAO_TESTE") : QStringLiteral("URL_RECEPCAO");
    const QString url = UsarAmbienteTeste ? m_config.urlRecepcaoTeste : m_config.urlRecepcao;
    if (url.trimmed().isEmpty())
        throw AppError(QStringLiteral("O endereço do serviço de recepção do COLARE não está configurado. Informe a "
                                      "chave %1.")
                           .arg(ConfiguracaoColare::chave(nome)));
    return semBarraFinal(url.trimmed());
}

// Makes a new client for each request, sharing the certificate held at that moment; a certificate
// loaded afterwards is not seen by a client already made. Callers add their own progress callbacks
// to the returned client.
ClienteHttpsColare TDmColare::cliente() const
{
    ClienteHttpsColare c(m_config);
    c.definirCertificado(m_certificado);
    c.aoAguardar = processarEventos;
    return c;
}

void TDmColare::mostrarErros(const QStringList& linhas) const
{
    if (janelasColare().mostrarErros)
        janelasColare().mostrarErros(linhas);
    else
        quarv::ui().showMessage(MessageKind::Error, QStringLiteral("Atenção"), linhas.join(QLatin1Char('\n')));
}

// Sends a GET, the default method of RequisicaoHttp, and returns the answer whatever its status,
// so both callers must check it with sucesso.
RespostaHttp TDmColare::pedirPassaporte(const QString& url)
{
    RequisicaoHttp req;
    req.url = url;
    req.descricaoServico = QStringLiteral("passaporte");
    req.cabecalhos = {{"Content-Type", "application/json"},
                      {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                      {"Accept-Language", "pt-BR"},
                      {"User-Agent", kUserAgent},
                      {"Role-Type", "IMPEXP"}};
    return cliente().executar(req);
}

// Returns the raw JSON text of the holder's representations. Errors raised inside the try reach
// the caller beginning with kFalhaRepresentacoes; a missing address or a failure to read the ini
// comes out unprefixed, since both are handled before it.
QByteArray TDmColare::GetRespostaRepresentacoes()
{
    URL = GetUrlPassaporte() + QStringLiteral("/passaporte/api/auth/representacoes");
    const bool a3 = ColareIni::ler(m_caminhoIni.isEmpty() ? ColareIni::caminhoPadrao() : m_caminhoIni).ehA3();
    try {
        // Called on every query, unlike in GetColareToken, which reuses a certificate already
        // held.
        GetCertificadoCadastrado();
        const RespostaHttp r = pedirPassaporte(URL);
        if (!sucesso(r.status)) {
            const QString msg = mensagemStatus(r, QStringLiteral("passaporte"));
            if (a3)
                throw AppError(kFalhaRepresentacoes + QStringLiteral(" \n\rStatusCode: ") + QString::number(r.status) +
                               QStringLiteral("\n\rMensagem: ") + msg);
            throw AppError(kFalhaRepresentacoes + QStringLiteral("\n\rCódigo: ") + QString::number(r.status) +
                           QStringLiteral("\n\rMensagem: ") + msg + QStringLiteral("\n\rMensagem Retorno: ") +
                           QString::fromUtf8(r.corpo));
        }
        return r.corpo;
    } catch (const AppError& e) {
        // The status errors thrown above already carry the prefix; wrapping them again would
        // repeat it.
        if (e.message().startsWith(kFalhaRepresentacoes))
            throw;
        throw AppError(kFalhaRepresentacoes + QStringLiteral("\n\rErro geral: ") + e.message());
    }
}

// Returns null for a blank answer, which is distinct from a malformed one: that throws with the
// same prefix as the request itself.
std::unique_ptr<TRepresentacoesUsuarioColare> TDmColare::LerRepresentacoes(const QByteArray& resposta)
{
    if (QString::fromUtf8(resposta).trimmed().isEmpty())
        return nullptr;
    try {
        return std::make_unique<TRepresentacoesUsuarioColare>(TRepresentacoesUsuarioColare::fromJson(resposta));
    } catch (const AppError& e) {
        throw AppError(kFalhaRepresentacoes + QStringLiteral("\n\rErro geral: ") + e.message());
    }
}

// Fetches the list and settles which representation is used. A single entry is taken without
// asking; with two or more the user must choose, and cancelling or having no dialog installed
// throws. Null means a blank answer or an empty list. The returned pointer belongs to this object
// and is valid until the next successful fetch replaces the list.
const TRepresentacoesUsuarioColare* TDmColare::GetRepresentacoesUsuario()
{
    // The old choice is dropped before the request, so a failure cannot leave a previous
    // certificate's representation in use.
    RepresentacaoSelecionada.reset();
    std::unique_ptr<TRepresentacoesUsuarioColare> lista = LerRepresentacoes(GetRespostaRepresentacoes());
    if (!lista)
        return nullptr;

    RepresentacoesUsuarioColare = std::move(lista);
    const auto& reps = RepresentacoesUsuarioColare->FRepresentacoes;
    if (reps.empty())
        return nullptr;
    if (reps.size() == 1) {
        RepresentacaoSelecionada = reps.front();
    } else {
        std::optional<TRepresentacaoColare> escolhida;
        if (janelasColare().selecionarRepresentacao)
            escolhida = janelasColare().selecionarRepresentacao(*RepresentacoesUsuarioColare);
        if (!escolhida)
            throw AppError(QStringLiteral("Nenhuma representação foi selecionada."));
        RepresentacaoSelecionada = *escolhida;
    }
    return RepresentacoesUsuarioColare.get();
}

// Stores the access token for a representation and tells whether one came. Refusals, transport
// failures and invalid JSON throw; false means a valid object without a usable token, so callers
// must check the result too.
bool TDmColare::GetColareToken(int CodigoRepresentacao)
{
    // Cleared first, so a failed request does not leave an older token behind for a different
    // representation.
    FAccessToken.clear();
    try {
        URL = GetUrlPassaporte() + QStringLiteral("/passaporte/api/auth/certificado?representacao=") +
              QString::number(CodigoRepresentacao);
        processarEventos();
        if (!m_certificado)
            GetCertificadoCadastrado();
        const RespostaHttp r = pedirPassaporte(URL);
        if (!sucesso(r.status))
            throw AppError(mensagemStatus(r, QStringLiteral("passaporte"), true));
        QJsonParseError erro{};
        const QJsonDocument doc = QJsonDocument::fromJson(r.corpo, &erro);
        if (erro.error != QJsonParseError::NoError || !doc.isObject())
            throw AppError(QStringLiteral("A resposta do serviço de passaporte não é um objeto JSON válido. Verifique "
                                          "o endereço configurado do serviço."));
        const QJsonObject o = doc.object();
        // Expects {"token":{"valor":"abc"}}, which stores abc. If either level is missing or has
        // another type, the conversions give an empty string and the method returns false.
        if (o.contains(QLatin1String("token")))
            FAccessToken = o.value(QLatin1String("token")).toObject().value(QLatin1String("valor")).toString();
    } catch (const AppError& e) {
        throw AppError(QStringLiteral("Erro ao solicitar o token para o COLARE: \r") + e.message());
    }
    return !FAccessToken.isEmpty();
}

// Posts one document and returns its identifier as JSON text. An empty result means that a problem
// was already shown to the user or that the status was below 200; server errors and transport
// failures throw. After a return or an exception from the request, UltimoEnvio tells whether
// sending again could create a duplicate.
QString TDmColare::EnviaJson(const QString& Json, const QString& Sigla, const QString& LayoutPai, const QString& Mes,
                             const QString& Ano)
{
    try {
        // Encodes a value as one path segment, so a slash inside it becomes %2F and does not split
        // the path.
        const auto seg = [](const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
        RequisicaoHttp req;
        req.metodo = "POST";
        // The four values must go into a single arg call: an encoded segment may contain "%2F",
        // and chained calls would take its "%2" for the next placeholder.
        req.url = GetUrlEnvio() + QStringLiteral("/recepcao/%1/%2/%3/%4").arg(seg(Sigla), seg(LayoutPai), seg(Mes), seg(Ano));
        req.descricaoServico = QStringLiteral("recepção");
        req.cabecalhos = {{"Authorization", FAccessToken.toUtf8()},
                          {"Content-Type", "application/json"},
                          {"Accept", "application/json"}};
        req.corpo = Json.toUtf8();
        UltimoEnvio = EstadoEnvioColare::NaoSaiu;
        ClienteHttpsColare cli = cliente();
        // The empty path marks progress of a document; TransmitirPDF passes the file's path to the
        // same callback.
        if (aoEnviarDados)
            cli.aoEnviar = [this](qint64 n, qint64 total) { aoEnviarDados(QString(), n, total); };
        if (aoPassoEnvio)
            cli.aoCorpoEntregue = [this] { aoPassoEnvio(QStringLiteral("aguardando")); };
        const RespostaHttp r = cli.executar(req);
        if (sucesso(r.status)) {
            const QJsonDocument doc = QJsonDocument::fromJson(r.corpo);
            // A document's identifier sits one level deeper than a PDF's, as in
            // {"arquivo":{"id":123}}. A missing level gives an undefined value, not an exception,
            // and the identifier check receives it.
            const QJsonValue id = doc.object().value(QLatin1String("arquivo")).toObject().value(QLatin1String("id"));
            QString motivo;
            const QString texto = doc.isObject() ? idDaResposta(id, &motivo) : QString();
            if (!texto.isEmpty()) {
                UltimoEnvio = EstadoEnvioColare::Aceito;
                return texto;
            }
            // The reason is still empty when the body was not an object, because idDaResposta was
            // then not called.
            if (motivo.isEmpty())
                motivo = QStringLiteral("a resposta não é um objeto JSON");
            // A success without a usable identifier is not a success, and the
            // court may hold the document: sending it again could duplicate it.
            UltimoEnvio = EstadoEnvioColare::Desconhecido;
            const QString msg = QStringLiteral("O COLARE respondeu HTTP %1 ao documento mas não devolveu o seu "
                                               "identificador (%2); o TCM pode ter recebido o documento.")
                                    .arg(r.status)
                                    .arg(motivo);
            mostrarErros({QStringLiteral("Erros: "), msg,
                          QStringLiteral("Confira no portal do COLARE se o documento foi recebido antes de enviá-lo "
                                         "novamente."),
                          QString::fromUtf8(r.corpo)});
            // Log also raises TotalErros, which both Transmitir overloads check after the builder
            // has run.
            Log(QStringLiteral("E"), msg, QString::fromUtf8(r.corpo),
                QStringLiteral("Confira no portal do COLARE se o documento foi recebido antes de enviá-lo novamente; "
                               "se não foi, transmita-o de novo."),
                LayoutPai);
            return {};
        }
        // Set before the branches below, because the AppError handler leaves UltimoEnvio as it
        // finds it.
        UltimoEnvio = EstadoEnvioColare::Recusado;
        if (r.status >= 300 && r.status < 500) {
            mostrarErros(LinhasErroTribunal(r.status, r.corpo));
            return {};
        }
        // The prefix, the status explanation and the raw body travel in the exception; no window
        // is opened here.
        if (r.status >= 500)
            throw AppError(mensagemStatus(r, QStringLiteral("recepção")) + QStringLiteral("\r\n") +
                           QString::fromUtf8(r.corpo));
        return {};
    } catch (const ErroTransporte& e) {
        // A time limit or a connection dropped after the document went out:
        // the court may hold it, and sending it again would duplicate it.
        const bool talvezRecebido = e.pedidoSaiu();
        // ErroTransporte derives from AppError, so its handler must stay ahead of the general one;
        // otherwise this distinction between a request that left and one that did not would be
        // lost.
        UltimoEnvio = talvezRecebido ? EstadoEnvioColare::Desconhecido : EstadoEnvioColare::NaoSaiu;
        throw AppError(QStringLiteral("Erro geral ao enviar Json") + Sigla + QStringLiteral("/") + LayoutPai +
                       QStringLiteral(".") + QStringLiteral("\r\n") + QStringLiteral("O seguinte erro ocorreu: ") +
                       QStringLiteral("\r\n") + e.message() +
                       (talvezRecebido ? QStringLiteral("\r\nO TCM pode ter recebido o documento sem que a resposta "
                                                        "chegasse: confira no portal do COLARE antes de enviá-lo "
                                                        "novamente.")
                                       : QString()));
    } catch (const AppError& e) {
        throw AppError(QStringLiteral("Erro geral ao enviar Json") + Sigla + QStringLiteral("/") + LayoutPai +
                       QStringLiteral(".") + QStringLiteral("\r\n") + QStringLiteral("O seguinte erro ocorreu: ") +
                       QStringLiteral("\r\n") + e.message());
    }
}

// Uploads one PDF and returns its identifier as JSON text; unlike EnviaJson it throws in every
// case without an identifier. The two checks before the try build their own complete messages, and
// so are not wrapped a second time by the handler at the end.
QString TDmColare::TransmitirPDF(const QString& CaminhoOrigem)
{
    UltimoEnvio = EstadoEnvioColare::NaoSaiu;
    if (!RepresentacaoSelecionada)
        throw AppError(QStringLiteral("Erro geral na transmissão do PDF: \r\n") + CaminhoOrigem +
                       QStringLiteral("\r\nNenhuma representação do certificado digital foi escolhida; o PDF não foi "
                                      "enviado. Transmita novamente."));
    // Each PDF gets a fresh token, which also replaces the one EnviaJson will use. An exception
    // from this call passes through with its own text.
    if (!GetColareToken(RepresentacaoSelecionada->FCodigo))
        throw AppError(QStringLiteral("Erro geral na transmissão do PDF: \r\n") + CaminhoOrigem +
                       QStringLiteral("\r\nO serviço de passaporte do COLARE não devolveu o token de acesso; o PDF não "
                                      "foi enviado. Verifique no portal do COLARE se a representação escolhida está "
                                      "ativa e transmita novamente."));
    try {
        RequisicaoHttp req;
        req.metodo = "POST";
        req.url = GetUrlEnvio() + QStringLiteral("/recepcao/arquivo/upload");
        req.descricaoServico = QStringLiteral("recepção");
        req.cabecalhos = {{"Authorization", FAccessToken.toUtf8()}, {"Accept", "application/json"}};
        req.arquivoMultipart = CaminhoOrigem;
        req.parteMultipart = "arquivo";
        ClienteHttpsColare cli = cliente();
        if (aoEnviarDados)
            cli.aoEnviar = [this, CaminhoOrigem](qint64 n, qint64 total) { aoEnviarDados(CaminhoOrigem, n, total); };
        RespostaHttp r;
        // The inner handler records whether bytes had left and rethrows; the outer one rewraps the
        // error as a plain AppError, after which pedidoSaiu is no longer available to callers.
        try {
            r = cli.executar(req);
        } catch (const ErroTransporte& e) {
            UltimoEnvio = e.pedidoSaiu() ? EstadoEnvioColare::Desconhecido : EstadoEnvioColare::NaoSaiu;
            throw;
        }
        if (sucesso(r.status)) {
            const QJsonDocument doc = QJsonDocument::fromJson(r.corpo);
            // Here "arquivo" holds the identifier itself, as in {"arquivo":"abc"}, not an object
            // with an "id".
            const QJsonValue id = doc.object().value(QLatin1String("arquivo"));
            QString motivo;
            const QString texto = doc.isObject() ? idDoArquivo(id, &motivo) : QString();
            if (!texto.isEmpty()) {
                UltimoEnvio = EstadoEnvioColare::Aceito;
                return texto;
            }
            // A PDF without a document is harmless at the court: it is sent
            // again on the next run.
            UltimoEnvio = EstadoEnvioColare::Desconhecido;
            throw AppError(QStringLiteral("O COLARE aceitou o arquivo (HTTP %1) mas não devolveu o seu identificador "
                                          "(%2); o arquivo será enviado novamente na próxima transmissão.\r\n")
                               .arg(r.status)
                               .arg(motivo.isEmpty() ? QStringLiteral("a resposta não é um objeto JSON") : motivo) +
                           QString::fromUtf8(r.corpo));
        }
        UltimoEnvio = EstadoEnvioColare::Recusado;
        // For these statuses the court's lines are shown in the error window and the exception
        // follows as well, so the caller stops before using a missing identifier.
        if (r.status >= 300 && r.status < 500)
            mostrarErros(LinhasErroTribunal(r.status, r.corpo));
        throw AppError(mensagemStatus(r, QStringLiteral("recepção")) + QStringLiteral("\r\n") +
                       QString::fromUtf8(r.corpo));
    } catch (const AppError& e) {
        throw AppError(QStringLiteral("Erro geral na transmissão do PDF: \r\n") + CaminhoOrigem + QStringLiteral("\r\n") +
                       QStringLiteral("O seguinte erro ocorreu: ") + QStringLiteral("\r\n") + e.message());
    }
}

// Keys are kept in upper case, so lookups ignore letter case; registering a layout again replaces
// its builder.
void TDmColare::RegistrarConstrutor(const QString& LayoutPai, std::shared_ptr<IConstrutorColare> construtor)
{
    m_construtores[LayoutPai.toUpper()] = std::move(construtor);
}

// The pointer is borrowed: the registry keeps its share of the builder, and registering the layout
// again may destroy it. Null means that no builder is held for the layout.
IConstrutorColare* TDmColare::Construtor(const QString& LayoutPai) const
{
    const auto it = m_construtores.find(LayoutPai.toUpper());
    return it == m_construtores.end() ? nullptr : it->second.get();
}

// Returns the member list itself, not a copy, so Transmitir can empty it after use. Null means the
// layout takes no filters.
QStringList* TDmColare::FiltrosDoLeiaute(const QString& LayoutPai)
{
    const QString layout = LayoutPai.trimmed().toUpper();
    if (layout == QLatin1String("CONTRATO_INI"))
        return &FiltrosContratoInicial;
    if (layout == QLatin1String("CONTRATO_ADT"))
        return &FiltrosAditivosContratos;
    return nullptr;
}

// Runs the layout's builder once per key, then fails if errors are on record. TotalErros is not
// reset here, so errors logged earlier also count until LimparLog is called.
void TDmColare::Transmitir(const QString& LayoutPai, const QString& Mes, const QString& Ano,
                           const QStringList& Licitacoes, const QString& ID, const QString& Sigla)
{
    const QString layout = LayoutPai.toUpper();
    const auto it = m_construtores.find(layout);
    // Builders of the dataset form (the rescissions) build nothing from keys.
    if (it != m_construtores.end() && it->second && !dynamic_cast<IConstrutorColareDados*>(it->second.get())) {
        QStringList* filtros = FiltrosDoLeiaute(layout);
        for (int i = 0; i < Licitacoes.size(); ++i) {
            // The index counts from 0 and is reported before the item is built: with three keys
            // the calls carry 0, 1 and 2 of 3.
            if (aoProgredir)
                aoProgredir(i, int(Licitacoes.size()), Licitacoes.at(i));
            // Filters pair with keys by position; value(i) gives an empty string when the filter
            // list is shorter than the key list.
            it->second->MontaJson(Licitacoes.at(i), filtros ? filtros->value(i) : QString());
        }
        // Emptied after use so the next run does not pair old filters with new keys.
        if (filtros)
            filtros->clear();
    }
    if (TotalErros > 0) {
        if (aoRegistrarErros)
            aoRegistrarErros();
        throw AppError(QStringLiteral("Ocorreram erros na geração das informações necessárias para o envio. Portanto, "
                                      "as mesmas não foram transmitidas. Verifique."));
    }
}

// Dataset form: the builder receives the whole dataset in one call, and a layout without such a
// builder sends nothing. Logged errors are recorded whether or not the builder throws, and its
// exception goes on unchanged. Unlike the overload by keys, this one does not throw merely because
// TotalErros is above zero.
void TDmColare::Transmitir(const QString& LayoutPai, const QString&, const QString& Ano,
                           quarv::db::DataSet& DataSetVisualizacao, const QString&, const QString&)
{
    const auto it = m_construtores.find(LayoutPai.toUpper());
    auto* dados = it != m_construtores.end() ? dynamic_cast<IConstrutorColareDados*>(it->second.get()) : nullptr;
    try {
        if (dados)
            dados->TransmitirDados(DataSetVisualizacao, Ano);
    } catch (...) {
        if (TotalErros > 0 && aoRegistrarErros)
            aoRegistrarErros();
        throw;
    }
    if (TotalErros > 0 && aoRegistrarErros)
        aoRegistrarErros();
}

// Texts are cut to fixed lengths, so a Tipo of "Erro" is stored as "E". The record's order differs
// from the parameters': Solucao and Arquivo come before Detalhe. Every entry counts as an error,
// whatever its Tipo.
void TDmColare::Log(const QString& Tipo, const QString& Msg, const QString& Detalhe, const QString& Solucao,
                    const QString& Arquivo)
{
    cdsLog.push_back({limitar(Tipo, 1), limitar(Msg, 255), limitar(Solucao, 1000), limitar(Arquivo, 100),
                      limitar(Detalhe, 1000)});
    ++TotalErros;
}

// The list and the counter are reset together; a counter left above zero would make the next
// Transmitir by keys fail with nothing in the log.
void TDmColare::LimparLog()
{
    cdsLog.clear();
    TotalErros = 0;
}
