/*
 * Carries a finished document through its send to COLARE and supplies the queries and lists that
 * document builders share. At its core, enviarTexto refuses a document already received or in
 * doubt, locks the row that takes the identifier, writes the journal, posts, and stores the
 * identifier in the transaction that holds the lock. The journal key returned before the post ties
 * the later steps of one send together. The checks for missing persons, opinions and publications
 * only log and let the build go on, since the gate in enviar stops the send afterwards. The free
 * functions turn database rows into the lists a document carries.
 */
#include "colare/construtores/construtorcolare.h"

#include "app/apperror.h"
#include "app/funcoes.h"
#include "app/traducaoerros.h"
#include "app/uiservices.h"
#include "colare/documentos/tabelastce.h"
#include "platform/db/dberror.h"

#include <QDir>
#include <QFile>
#include <QJsonValue>

namespace quarv::colare {

TConstrutorColare::TConstrutorColare(TDmColare& transporte, db::Connection& conexao)
    : pastaCopias(PegaCaminhosEspeciais(0)), m_transporte(transporte), m_conexao(conexao), m_pdfs(transporte, conexao)
{
    // Both callbacks live in m_pdfs, and this one holds the address of the builder, so a copied or
    // moved builder would still report through the old object.
    m_pdfs.aoTransmitir = [this](const QString& texto) { mensagemUsuario(texto, false); };
    // Goes straight to the UI service because mensagemUsuario can only show Warning or Info, not
    // Error.
    m_pdfs.aoFalhar = [](const QString& texto) {
        quarv::ui().showMessage(MessageKind::Error, QStringLiteral("COLARE"), texto);
    };
}

// Removes every double quote, not just the outer pair, and trims afterwards, so spaces that stood
// inside the quotes go too: "\" 12 \"" becomes "12".
QString TConstrutorColare::semAspas(const QString& id) { return QString(id).remove(QLatin1Char('"')).trimmed(); }

void TConstrutorColare::executarUmaLinha(db::Transaction& tr, const QString& sql, const db::Params& params,
                                         const QString& descricao)
{
    // The count is known only after the statement has run, so on a mismatch the change already
    // sits in the transaction. The caller must not commit after this throws: 0 means the row was
    // not found, 2 or more that the condition was too wide.
    const int n = tr.execute(sql, params);
    if (n != 1)
        throw AppError(QStringLiteral("%1: %2 linhas seriam alteradas, e não uma.").arg(descricao).arg(n));
}

// Writes a row of kind "E" and returns normally; the build is not interrupted. The gate in enviar
// reads the transport's TotalErros later.
void TConstrutorColare::log(const QString& msg, const QString& detalhe, const QString& solucao,
                            const QString& arquivo)
{
    m_transporte.Log(QStringLiteral("E"), msg, detalhe, solucao, arquivo);
}

void TConstrutorColare::mensagemUsuario(const QString& texto, bool erro)
{
    quarv::ui().showMessage(erro ? MessageKind::Warning : MessageKind::Info, QStringLiteral("COLARE"), texto);
}

// Returns the posted text only once the identifier is committed. An empty result means a refusal
// before the post, a refusal by the court, or an identifier that cannot be stored; a failed post
// or a failed write-back throws. The order of lock, journal, post, journal, commit must stay: each
// step leaves the record that the next attempt needs if the following one breaks off.
QString TConstrutorColare::enviarTexto(const QString& texto, const QString& copia, const EnvioDocumento& envio)
{
    // The copy holds the text without the adjustments and is written before the checks below, so
    // it also exists for a send that is then refused.
    if (m_transporte.SalvarJson && !copia.isEmpty() && !envio.nomeCopia.isEmpty()) {
        // The developer copy is a convenience: failing to write it stops nothing.
        QDir().mkpath(pastaCopias);
        QFile f(QDir(pastaCopias).filePath(envio.nomeCopia));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(copia.toUtf8());
    }

    const GravacaoColare& g = envio.gravacao;
    RegistroEnvios& registro = m_transporte.registroEnvios();
    const QString banco = identidadeBanco(m_conexao);
    // Logs, warns the user and hands back the empty text, so that each refusal before the post can
    // be a single return.
    const auto recusar = [&](const QString& msg, const QString& detalhe, const QString& solucao) {
        m_transporte.Log(QStringLiteral("E"), msg, detalhe, solucao, envio.arquivoLog);
        mensagemUsuario(msg, true);
        return QString();
    };

    // A send whose answer never came, or an identifier not written yet: the
    // court holds or may hold the document.
    const QString pendente = registro.idPendente(banco, g);
    // Tested before the unknown answer, so a document whose identifier is already known gets the
    // message that names it.
    if (!pendente.isEmpty())
        return recusar(QStringLiteral("%1 já foi recebido pelo COLARE com o identificador %2, que será gravado na "
                                      "próxima abertura do módulo; nada foi enviado.")
                           .arg(envio.chave, pendente),
                       registro.arquivoPendentes(),
                       QStringLiteral("Feche e abra o módulo COLARE para gravar o identificador; não envie o documento "
                                      "novamente."));
    if (registro.respostaDesconhecida(banco, g))
        return recusar(QStringLiteral("%1: enviado, resposta desconhecida. O documento foi enviado ao TCM, mas a "
                                      "resposta não chegou; nada foi enviado agora.")
                           .arg(envio.chave),
                       registro.arquivoRegistro(),
                       QStringLiteral("Confira no portal do COLARE se o documento foi recebido antes de enviá-lo "
                                      "novamente."));

    // The row is locked before anything goes out.
    db::Transaction tr(m_conexao, m_transporte.configuracao().tempoBloqueio);
    // An AppError from travar ends here, while there is neither a journal line nor a post to undo.
    try {
        g.travar(tr);
    } catch (const AppError& e) {
        return recusar(e.message(), envio.chave,
                       QStringLiteral("Conclua ou cancele a edição do registro e transmita novamente."));
    }
    // Read before the post so that a failing query stops the send while nothing has gone out; the
    // value is needed only when the answer is checked.
    const int tamanho = g.tamanhoId(m_conexao);

    // The line must exist before the post: if the program stopped while waiting for the answer,
    // nothing else would show that the document may have arrived. The returned seq identifies this
    // line in encerrado, resposta and gravado.
    const QString seq =
        registro.antesDoEnvio(banco, envio.layout, envio.chave, RegistroEnvios::resumo(texto.toUtf8()), g);
    // Optional hook that marks how far the send has come. The call with "gravando" further down
    // runs inside the write-back's try, before the commit, so an exception thrown there takes the
    // path of a failed write-back.
    if (m_transporte.aoPassoEnvio)
        m_transporte.aoPassoEnvio(QStringLiteral("postando"));
    QString id;
    try {
        id = m_transporte.EnviaJson(texto, QStringLiteral("LIC"), envio.layout, envio.mes, envio.ano);
    } catch (const AppError&) {
        // The line is closed only when the transport is sure of the outcome. With Desconhecido the
        // document may have arrived, so the line stays open for respostaDesconhecida to find at
        // the next attempt. The error goes on to the caller either way.
        if (m_transporte.UltimoEnvio != EstadoEnvioColare::Desconhecido)
            registro.encerrado(seq, QStringLiteral("não enviado"));
        throw;
    }
    if (id.isEmpty()) {
        // Refused: closed. A success without a usable identifier stays open:
        // the process shows as sent with an unknown answer.
        if (m_transporte.UltimoEnvio != EstadoEnvioColare::Desconhecido)
            registro.encerrado(seq, QStringLiteral("recusado pelo TCM"));
        return {};
    }

    const QString idLimpo = semAspas(id);
    QString motivo;
    // An empty result means the identifier was rejected, with the reason left in motivo. The check
    // takes the text without quotes, the same text that is stored, against the length read before
    // the post.
    if (identificadorValido(QJsonValue(idLimpo), tamanho, &motivo).isEmpty()) {
        // The court holds the document, but its identifier cannot be kept:
        // the send stays open (answer unknown).
        const QString msg = QStringLiteral("O COLARE recebeu %1, mas %2; o identificador não foi gravado.")
                                .arg(envio.chave, motivo);
        m_transporte.Log(QStringLiteral("E"), msg, id,
                         QStringLiteral("Confira o documento no portal do COLARE e contate o suporte antes de enviá-lo "
                                        "novamente."),
                         envio.arquivoLog);
        mensagemUsuario(msg, true);
        // The transaction ends here without a commit, so the row keeps its old state while the
        // journal line stays open.
        return {};
    }
    // Journal first, database second: if the write-back fails or the program stops in between, the
    // identifier is already on record.
    registro.resposta(seq, idLimpo);
    if (m_transporte.aoPassoEnvio)
        m_transporte.aoPassoEnvio(QStringLiteral("respondido"));

    try {
        // Uses the transaction that travar locked the row in, so no other one can change the row
        // between the check and this write.
        g.gravar(tr, idLimpo, hoje());
        if (m_transporte.aoPassoEnvio)
            m_transporte.aoPassoEnvio(QStringLiteral("gravando"));
        tr.commit();
    } catch (const std::exception& e) {
        // The first error's text is kept for the log and the final message; a rollback that fails
        // as well is ignored so that it cannot replace it.
        const QString erro = quarv::textoErro(e);
        try {
            tr.rollback();
        } catch (...) {
        }
        // Tells whether the pending file took the identifier. If that fails too, the message
        // leaves out the promise of a later write-back but still names the identifier, as does the
        // log row.
        bool guardado = true;
        try {
            registro.adicionarPendente(banco, envio.layout, g, idLimpo, hoje());
        } catch (...) {
            guardado = false;
        }
        const QString aviso =
            QStringLiteral("O COLARE recebeu o documento %1 com o identificador %2, mas o identificador não foi "
                           "gravado no banco de dados.")
                .arg(envio.chave, idLimpo) +
            (guardado ? QStringLiteral(" Ele foi guardado em \"%1\" e será gravado na próxima abertura do módulo; "
                                       "não envie o documento novamente.")
                            .arg(registro.arquivoPendentes())
                      : QString());
        m_transporte.Log(QStringLiteral("E"), aviso, erro,
                         QStringLiteral("Feche e abra o módulo COLARE para gravar o identificador %1 em %2; não envie o "
                                        "documento novamente.")
                             .arg(idLimpo, envio.chave),
                         envio.arquivoLog);
        // Throws instead of returning empty, because empty would tell the caller that nothing was
        // accepted, while the court does hold the document.
        throw AppError(envio.mensagemGravacao + QStringLiteral(". ") + erro + QStringLiteral("\r\n") + aviso);
    }
    try {
        registro.gravado(seq);
    } catch (const AppError&) {
        // The identifier is in the database: the next start finds it there.
    }
    mensagemUsuario(envio.mensagemSucessoId ? envio.mensagemSucessoId(idLimpo) : envio.mensagemSucesso, false);
    return texto;
}

// A probe: its transaction ends with the try block and writes nothing, so the row is not held
// while PDFs are uploaded. The answer can therefore be outdated by the time of the post, and
// enviarTexto takes the lock again for itself. Only ErroRegistroEmEdicao gives false; other
// AppErrors count as free here.
bool TConstrutorColare::registroLivre(const GravacaoColare& g, const QString& arquivoLog)
{
    try {
        db::Transaction tr(m_conexao, m_transporte.configuracao().tempoBloqueio);
        g.travar(tr);
    } catch (const ErroRegistroEmEdicao& e) {
        m_transporte.Log(QStringLiteral("E"), e.message(), g.descricao,
                         QStringLiteral("Conclua ou cancele a edição do registro e transmita novamente."), arquivoLog);
        mensagemUsuario(e.message(), true);
        return false;
    } catch (const AppError&) {
        // Gone or already sent: the build says so in its own words.
    }
    return true;
}

// The ORDER BY is glued directly to the text, so sql must end in a space or line break, name the
// process table C and have no ORDER BY of its own.
db::DataSet TConstrutorColare::processosDaConsulta(const char* sql)
{
    return conexao().query(QString::fromLatin1(sql) + QStringLiteral("ORDER BY C.NUMLIC"));
}

// Here sql must also end inside its WHERE clause: "... WHERE X = 1 " becomes "... WHERE X = 1 AND
// C.NUMLIC = ?". The key is bound as a parameter, not put into the text.
db::DataSet TConstrutorColare::processoDaConsulta(const char* sql, std::int64_t numlic)
{
    return conexao().query(QString::fromLatin1(sql) + QStringLiteral("AND C.NUMLIC = ?"), {db::val(numlic)});
}

// Logs without stopping, so one build can report several gaps at once; exigirPareceres works the
// same way.
void TConstrutorColare::exigirResponsaveis(bool haResponsaveis, const QString& proclic, const QString& arquivo)
{
    if (!haResponsaveis)
        log(QStringLiteral("Nenhum responsável encontrado para o processo licitatório."),
            QStringLiteral("Processo ") + proclic,
            QStringLiteral("Entre na tela de cadastro de licitação e faça o cadastro do responsável (Através do "
                           "Botão \"FASES\")."),
            arquivo);
}

void TConstrutorColare::exigirPareceres(bool haPareceres, const QString& proclic, const QString& arquivo)
{
    if (!haPareceres)
        log(QStringLiteral("Não foi informado nenhum parecer para este processo."),
            QStringLiteral("Processo licitatório ") + proclic,
            QStringLiteral("Faça o cadastro na tela de cadastro de licitações, através do botão \"FASES\" > Parecer."),
            arquivo);
}

bool TConstrutorColare::processoLivre(const QString& numlic, const QString& arquivoLog)
{
    bool ok = false;
    const std::int64_t n = numlic.trimmed().toLongLong(&ok);
    // Text that is empty or not a number names no row that could be locked, so it passes as free
    // and is left for the build to deal with.
    if (!ok)
        return true;
    db::DataSet p = m_conexao.query(QStringLiteral("SELECT PROCLIC FROM CADLIC WHERE NUMLIC = ?"), {db::val(n)});
    p.first();
    // Without a CADLIC row the key itself stands in for PROCLIC, so the message still names
    // something the user can look up.
    const QString proclic = p.isEmpty() ? numlic.trimmed() : p["PROCLIC"].asString().trimmed();
    // The kind of sending can stay empty because registroLivre uses only the lock and the
    // description of this object and writes nothing.
    return registroLivre(gravacaoProcesso(n, QString(), QStringLiteral("Licitação ") + proclic), arquivoLog);
}

// Ignores case and outer spaces, so " e " gives 1. Empty text falls through to -1 like an unlisted
// letter.
int codTipoParecerTribunal(const QString& tipo)
{
    const QString t = tipo.trimmed().toUpper();
    if (QStringList{"E", "J", "D", "I", "O"}.contains(t))
        return 1;
    if (t == QLatin1String("T"))
        return 2;
    if (t == QLatin1String("C") || t == QLatin1String("M"))
        return 3;
    return -1;
}

// Only the first character after trimming counts: "True", "t" and "yes" are true, while "1", "S"
// and empty text are false. The empty test also protects the access to position 0.
bool flagVerdadeira(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    const QChar c = t.at(0);
    return c == QLatin1Char('T') || c == QLatin1Char('t') || c == QLatin1Char('Y') || c == QLatin1Char('y');
}

// An invalid date gives empty text, as QDate::toString does.
QString dataProcedimento(const QDate& data) { return data.toString(QStringLiteral("dd.MM.yyyy")); }

Lista<TParecer> ListaPareceres(db::Connection& c, std::int64_t numlic, const QStringList& tipos,
                               const std::function<int(const QString&)>& tipoParecer)
{
    // The LEFT JOIN keeps an opinion whose author has no DESFOR row. The author matches by name or
    // by document, so an opinion that fits two DESFOR rows comes back twice, once per CODIF.
    db::DataSet p = c.query(
        QStringLiteral("SELECT DISTINCT P.SEQ, P.PARECER, P.PARECERDT, P.PARECERRESPDOC, P.PARECERRESPTPDOC, F.CODIF, "
                       "F.INSMF, F.UF FROM PARECERLIC P "
                       "LEFT JOIN DESFOR F ON (F.NOME = P.PARECERRESP OR F.INSMF = P.PARECERRESPDOC) "
                       "WHERE P.NUMLIC = ? ORDER BY P.SEQ, F.CODIF"),
        {db::val(numlic)});
    Lista<TParecer> lista;
    for (p.first(); !p.eof(); p.next()) {
        const QString tipo = p["PARECER"].asString().trimmed().toUpper();
        // The kind from the row is already trimmed and in upper case, so the entries of tipos must
        // be in upper case to match.
        if (!tipos.isEmpty() && !tipos.contains(tipo))
            continue;
        TParecer r;
        r.dataParecer = FormataDataColare(p["PARECERDT"].asDate());
        r.codTipoParecer = tipoParecer(tipo);
        r.numeroCpf = p["INSMF"].asString().trimmed();
        // With "C" in PARECERRESPTPDOC, the registration number is looked up among the author's
        // OAB or CRC entries, the lowest SEQ winning, and stays empty without one. With another
        // value, PARECERRESPDOC itself is taken as the registration number.
        if (p["PARECERRESPTPDOC"].asString().trimmed().toUpper() == QLatin1String("C")) {
            db::DataSet crc = c.query(QStringLiteral("SELECT DOCNUMCRC FROM DESFORCRC WHERE CODIF = ? AND "
                                                     "UPPER(TRIM(DESCRICAO)) IN ('OAB', 'CRC') ORDER BY SEQ"),
                                      {db::val(p["CODIF"].asInteger())});
            crc.first();
            r.numeroRegistroOrgaoDeClasse = crc.isEmpty() ? QString() : crc["DOCNUMCRC"].asString().trimmed();
        } else {
            r.numeroRegistroOrgaoDeClasse = p["PARECERRESPDOC"].asString().trimmed();
        }
        r.codUfRegistroOrgaoDeClasse = codIbgeUf(p["UF"].asString());
        lista.push_back(r);
    }
    return lista;
}

Lista<TRecursoOrcamentario> ListaRecursos(db::Connection& c, std::int64_t numlic, const QDate& dataSaldo)
{
    db::DataSet rec = c.query(QStringLiteral("SELECT TRANSFCONV_EST, TRANSFCONV_FED FROM RECURSOLIC WHERE NUMLIC = ? "
                                             "ORDER BY SEQ"),
                              {db::val(numlic)});
    // Items are summed per FICHA: two items of 100 and 50 on the same FICHA give one allocation of
    // 150. The LEFT JOINs keep an allocation whose unit or company has no matching row; an item
    // without a DESDIS row drops out.
    db::DataSet dot = c.query(
        QStringLiteral("SELECT D.FICHA, U.CODAUDESP AS ORGAO, E.CODAUDESP AS UNIDADEORC, D.FUNCAO, D.SUBFUNCAO, "
                       "D.PROGRAMA, D.PROJATIV, D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO, D.DESDOBRO, "
                       "D.VINGRUPO, SUM(P.VATOMED1) AS VALOR "
                       "FROM CADPROLIC P JOIN DESDIS D ON D.FICHA = P.FICHA "
                       "LEFT JOIN TABUNIDADE U ON U.PODER = D.PODER AND U.ORGAO = D.ORGAO AND U.UNIDADE = D.UNIDADE "
                       "AND U.CODLO = D.CODLO "
                       "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                       "WHERE P.NUMLIC = ? "
                       "GROUP BY D.FICHA, U.CODAUDESP, E.CODAUDESP, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, "
                       "D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO, D.DESDOBRO, D.VINGRUPO ORDER BY D.FICHA"),
        {db::val(numlic)});
    Lista<TDotacao> dotacoes;
    for (dot.first(); !dot.eof(); dot.next()) {
        TDotacao t;
        t.codOrgao = dot["ORGAO"].asInt();
        t.codUnidadeOrcamentaria = dot["UNIDADEORC"].asInt();
        t.codFuncao = dot["FUNCAO"].asString().trimmed().toInt();
        t.codSubFuncao = dot["SUBFUNCAO"].asString().trimmed().toInt();
        t.codPrograma = dot["PROGRAMA"].asString().trimmed().toInt();
        const QString projativ = dot["PROJATIV"].asString().trimmed();
        // The first digit is the nature of the action and the whole number the project: "2015"
        // gives 2 and 2015. Empty or non-numeric text gives 0 for both, since toInt fails to 0.
        t.naturezaAcao = projativ.left(1).toInt();
        t.nroProjAtiv = projativ.toInt();
        // The digits are joined as text and then converted: "3", "3", "90", "30" give 339030. Each
        // part is trimmed first, because a space left in the middle would make toInt return 0.
        t.naturezaDespesa = (dot["CATEGORIA"].asString().trimmed() + dot["GRUPO"].asString().trimmed() +
                             dot["MODALIDADE"].asString().trimmed() + dot["ELEMENTO"].asString().trimmed())
                                .toInt();
        t.subelemento = dot["DESDOBRO"].asString().trimmed().toInt();
        t.codFonteRecursos = dot["VINGRUPO"].asString().trimmed().toInt();
        t.valorASerUtilizado = dot["VALOR"].asDecimal();
        // Runs once per FICHA, with the date passed as text in the form dataProcedimento makes. If
        // the procedure returns no row, the balance is a default Decimal.
        db::DataSet saldo = c.query(QStringLiteral("SELECT RETORNO FROM SALDO_NA_DATA_FICHA_RESERVA(?, ?)"),
                                    {db::val(dot["FICHA"].asInteger()), db::val(dataProcedimento(dataSaldo))});
        saldo.first();
        t.saldoAtualDaDotacao = saldo.isEmpty() ? db::Decimal() : saldo["RETORNO"].asDecimal();
        dotacoes.push_back(t);
    }
    Lista<TRecursoOrcamentario> lista;
    for (rec.first(); !rec.eof(); rec.next()) {
        TRecursoOrcamentario r;
        // The state flag is tested first, so a row with both flags at "S" gets 2; one with neither
        // gets 1.
        if (rec["TRANSFCONV_EST"].asString().trimmed().toUpper() == QLatin1String("S"))
            r.codOrigemRecurso = 2;
        else if (rec["TRANSFCONV_FED"].asString().trimmed().toUpper() == QLatin1String("S"))
            r.codOrigemRecurso = 3;
        else
            r.codOrigemRecurso = 1;
        // The full list is copied into each resource and amounts are not divided: with two
        // RECURSOLIC rows, an allocation of 150 appears under both. A process without such rows
        // returns an empty list even when it has allocations.
        r.dotacao = dotacoes;
        lista.push_back(r);
    }
    return lista;
}

}  // namespace quarv::colare

namespace quarv::colare {

namespace {

const QString kSolucaoPublicacao =
    QStringLiteral("Verifique as seguintes situações: \r"
                   "1 - Verifique no cadastro da licitação se foi informada a publicação (Botão \"Fases\" > "
                   "Publicações).\r"
                   "2 - Verifique se existe um modelo criado e parametrizado como \"COMPROVANTE\" para o edital.\r"
                   "3 - Verifique se o PDF foi assinado e anexado corretamente ao processo licitatório.");

}  // namespace

Lista<TPublicacao> TConstrutorColare::publicacoesProcesso(db::DataSet& p, const QString& idPublicacao,
                                                          const QString& proclic, const QString& arquivo)
{
    // A process without rows logs this error and the next one; rows with an empty identifier log
    // only this one. The list is still built in that case, with the empty identifier in each
    // entry, and the logged error is left to stop the send.
    if (p.isEmpty() || idPublicacao.isEmpty())
        log(QStringLiteral("O código do PDF do comprovante de publicação está vazio."),
            QStringLiteral("Isso significa que o PDF, por algum motivo, não foi enviado previamente para o COLARE. "
                           "Proc. Licitatório ") +
                proclic,
            kSolucaoPublicacao, arquivo);
    if (p.isEmpty())
        log(QStringLiteral("Não foi informada publicação de edital para este processo."),
            QStringLiteral("Proc. Licitatório ") + proclic,
            QStringLiteral("Faça o cadastro através do módulo COMPRAS, no cadastro de licitação (Botão \"Fases\" > "
                           "Publicações) e marque a opção \"Edital\"."),
            arquivo);
    Lista<TPublicacao> r;
    for (p.first(); !p.eof(); p.next()) {
        TPublicacao pub;
        pub.idDocumentoPDF = idPublicacao;
        pub.dataPublicacao = FormataDataColare(p["DTPUB"].asDate());
        pub.codVeiculoPublicacao = codVeiculoPublicacaoPorRotulo(p["TIPOPUBL"].asString());
        // The name of the medium is passed on only for code 9999; for other codes descricao keeps
        // its initial value.
        if (pub.codVeiculoPublicacao == 9999)
            pub.descricao = p["NOMPUBL"].asString();
        r.push_back(pub);
    }
    return r;
}

EnvioDocumento TConstrutorColare::envioProcesso(const char* layout, const QString& arquivoLog,
                                                const QString& nomeCopia, const QString& mes, const QString& ano,
                                                const QString& proclic, std::int64_t numlic,
                                                const QString& envioTce, const QString& descricao)
{
    EnvioDocumento e;
    e.layout = QString::fromLatin1(layout);
    e.arquivoLog = arquivoLog;
    e.nomeCopia = nomeCopia;
    e.mes = mes;
    e.ano = ano;
    e.chave = QStringLiteral("Licitação ") + proclic;
    e.mensagemBloqueio = QStringLiteral("Licitação ") + proclic +
                         QStringLiteral(" não foi enviada. Verifique a aba \"Log de erros\" para mais detalhes.");
    e.mensagemGravacao = QStringLiteral("Erro ao salvar o ID gerado pelo COLARE na tabela da licitação ") + proclic;
    (void)descricao;
    // The same "Licitação <proclic>" text serves as the key in messages and as the description of
    // the write-back, so both name the process alike. The success message is left at its default.
    e.gravacao = gravacaoProcesso(numlic, envioTce, e.chave);
    return e;
}

// One identifier, from the matching PDF with the lowest ID_DOC, is shared by all the publications
// returned. Unlike publicacoesProcesso, nothing is logged when the PDF or the publications are
// missing: the result is an empty identifier or an empty list, and a caller that needs them must
// check.
Lista<TPublicacao> ListaPublicacoesContrato(db::Connection& c, const QString& contrato, int codigoTce,
                                            const QString& tipo)
{
    db::DataSet idPub = c.query(QStringLiteral("SELECT FIRST 1 D.NOME_ARQDIGITAL_TCE FROM DOCUMENTOS_RTF D "
                                               "JOIN MODELO_RTF M ON M.CODIGO = D.TIPO WHERE D.CHAVE = ? AND "
                                               "M.CODIGO_TCE = ? AND UPPER(D.TPARQDIGITAL) = 'PDF' ORDER BY D.ID_DOC"),
                                {db::val(contrato), db::val(codigoTce)});
    idPub.first();
    const QString id = idPub.isEmpty() ? QString() : idPub["NOME_ARQDIGITAL_TCE"].asString().trimmed();
    // Only the column is put in upper case, so tipo must be passed in upper case to match.
    db::DataSet p = c.query(QStringLiteral("SELECT DTPUB, VEICPUB, DESCR FROM CONTRATOS_PUBLICACOES WHERE "
                                           "CONTRATO = ? AND UPPER(TIPO) = ? ORDER BY SEQ"),
                            {db::val(contrato), db::val(tipo)});
    Lista<TPublicacao> r;
    for (p.first(); !p.eof(); p.next()) {
        TPublicacao pub;
        pub.dataPublicacao = FormataDataColare(p["DTPUB"].asDate());
        pub.codVeiculoPublicacao = codVeiculoPublicacaoPorNumero(p["VEICPUB"].asInt());
        pub.descricao = p["DESCR"].asString();
        pub.idDocumentoPDF = id;
        r.push_back(pub);
    }
    return r;
}

}  // namespace quarv::colare
