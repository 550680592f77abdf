/*
 * Holds the shared steps for assembling COLARE documents of bids and contracts and for sending
 * them. The list functions turn database rows into parts of a document, and envioProcesso prepares
 * an EnvioDocumento with the messages, the period and the database update for one bid. enviarTexto
 * then sends the text and, only after an identifier came back, runs that update in a transaction
 * of its own. A document already received cannot be undone by a database rollback, so a failure to
 * record the identifier is logged and thrown with the identifier in the text.
 */
#include "colare/construtorcolare.h"

#include "app/apperror.h"
#include "app/funcoes.h"
#include "app/uiservices.h"
#include "colare/tabelastce.h"
#include "platform/db/dberror.h"

#include <QDir>
#include <QFile>

namespace quarv::colare {

namespace {

// Uses the QString message of the two exception types known here; for others, what() is read as
// UTF-8.
QString textoDoErro(const std::exception& e)
{
    if (const auto* a = dynamic_cast<const AppError*>(&e))
        return a->message();
    if (const auto* d = dynamic_cast<const db::DbError*>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

}  // namespace

TConstrutorColare::TConstrutorColare(TDmColare& transporte, db::Connection& conexao)
    : pastaCopias(PegaCaminhosEspeciais(0)), m_transporte(transporte), m_conexao(conexao), m_pdfs(transporte, conexao)
{
    // This callback keeps a pointer to the object, so a copied or moved TConstrutorColare would
    // still report through the first one.
    m_pdfs.aoTransmitir = [this](const QString& texto) { mensagemUsuario(texto, false); };
    m_pdfs.aoFalhar = [](const QString& texto) {
        quarv::ui().showMessage(MessageKind::Error, QStringLiteral("COLARE"), texto);
    };
}

// Removes all double quotes, not only the outer pair, and then the blanks at the ends, so an
// identifier returned as "abc" with its quotes is stored as abc.
QString TConstrutorColare::semAspas(const QString& id) { return QString(id).remove(QLatin1Char('"')).trimmed(); }

// Guards updates that must hit exactly one record. Zero rows (a key that matches nothing) or
// several rows throw before the caller gets to commit, with the count in the message.
void TConstrutorColare::executarUmaLinha(db::Transaction& tr, const QString& sql, const db::Params& params,
                                         const QString& descricao)
{
    const int n = tr.execute(sql, params);
    if (n != 1)
        throw AppError(QStringLiteral("%1: %2 linhas seriam alteradas, e não uma.").arg(descricao).arg(n));
}

void TConstrutorColare::log(const QString& msg, const QString& detalhe, const QString& solucao,
                            const QString& arquivo)
{
    m_transporte.Log(QStringLiteral("E"), msg, detalhe, solucao, arquivo);
}

// With erro set the window is a warning, not an error; the Error kind is used only by the PDF
// failure callback of the constructor.
void TConstrutorColare::mensagemUsuario(const QString& texto, bool erro)
{
    quarv::ui().showMessage(erro ? MessageKind::Warning : MessageKind::Info, QStringLiteral("COLARE"), texto);
}

// Has three outcomes a caller must tell apart. The text comes back when the document was sent and
// recorded; an empty string means EnviaJson gave no identifier and nothing was recorded; an
// AppError means the document was received but its identifier was not stored, so it must not be
// sent again.
QString TConstrutorColare::enviarTexto(const QString& texto, const QString& copia, const EnvioDocumento& envio)
{
    if (m_transporte.SalvarJson && !copia.isEmpty() && !envio.nomeCopia.isEmpty()) {
        // The developer copy is a convenience: failing to write it stops nothing.
        QDir().mkpath(pastaCopias);
        // A later send with the same nomeCopia replaces the copy. The result of open is tested
        // only to skip the write.
        QFile f(QDir(pastaCopias).filePath(envio.nomeCopia));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(copia.toUtf8());
    }

    const QString id = m_transporte.EnviaJson(texto, QStringLiteral("LIC"), envio.layout, envio.mes, envio.ano);
    // Leaves without a message to the user and without touching the database.
    if (id.isEmpty())
        return {};

    const QString idLimpo = semAspas(id);
    try {
        // From here on the document exists at COLARE. Only an exception, from gravar or from
        // commit, leads to the recovery below, so a gravar function has to throw when it changes
        // nothing; executarUmaLinha does that.
        db::Transaction tr(m_conexao);
        envio.gravar(tr, idLimpo, hoje());
        tr.commit();
    } catch (const std::exception& e) {
        const QString erro = textoDoErro(e);
        const QString aviso = QStringLiteral("O COLARE recebeu o documento %1 com o identificador %2, mas o "
                                             "identificador não foi gravado.")
                                  .arg(envio.chave, idLimpo);
        // Logged before the throw, so the identifier and the instruction not to resend are handed
        // to the log even if the caller drops the exception.
        m_transporte.Log(QStringLiteral("E"), aviso, erro,
                         QStringLiteral("Anote o identificador %1 e grave-o no cadastro de %2 antes de uma nova "
                                        "transmissão; não envie o documento novamente.")
                             .arg(idLimpo, envio.chave),
                         envio.arquivoLog);
        throw AppError(envio.mensagemGravacao + QStringLiteral(". ") + erro + QStringLiteral("\r\n") + aviso);
    }
    // When mensagemSucessoId is set it wins over the fixed mensagemSucesso, so the text can
    // include the identifier.
    mensagemUsuario(envio.mensagemSucessoId ? envio.mensagemSucessoId(idLimpo) : envio.mensagemSucesso, false);
    return texto;
}

// Only the first character after trimming counts: "T", "true" and "Yes" give true, while "1", "S"
// and blank text give false.
bool flagVerdadeira(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    const QChar c = t.at(0);
    return c == QLatin1Char('T') || c == QLatin1Char('t') || c == QLatin1Char('Y') || c == QLatin1Char('y');
}

// Day, month and year with dots, as in 05.03.2024 for 5 March 2024. ListaRecursos passes this text
// to the balance procedure; an invalid date gives an empty string.
QString dataProcedimento(const QDate& data) { return data.toString(QStringLiteral("dd.MM.yyyy")); }

// An empty tipos accepts all opinions. Otherwise its entries must be trimmed and in upper case,
// because only the database value is normalised before the comparison; tipoParecer receives that
// normalised text too.
Lista<TParecer> ListaPareceres(db::Connection& c, std::int64_t numlic, const QStringList& tipos,
                               const std::function<int(const QString&)>& tipoParecer)
{
    // A person is matched by name or by document number, so an opinion gives one row for each
    // DESFOR record that matches, and DISTINCT merges only rows equal in all the columns. The LEFT
    // JOIN keeps opinions whose author is not registered there.
    db::DataSet p = c.query(
        QStringLiteral("SELECT DISTINCT P.SEQ, P.PARECER, P.PARECERDT, P.PARECERRESPDOC, P.PARECERRESPTPDOC, F.CODIF, "
                       "F.INSMF, F.UF FROM PARECERLIC P "
                       "LEFT JOIN DESFOR F ON (F.NOME = P.PARECERRESP OR F.INSMF = P.PARECERRESPDOC) "
                       "WHERE P.NUMLIC = ? ORDER BY P.SEQ, F.CODIF"),
        {db::val(numlic)});
    Lista<TParecer> lista;
    for (p.first(); !p.eof(); p.next()) {
        const QString tipo = p["PARECER"].asString().trimmed().toUpper();
        if (!tipos.isEmpty() && !tipos.contains(tipo))
            continue;
        TParecer r;
        r.dataParecer = FormataDataColare(p["PARECERDT"].asDate());
        r.codTipoParecer = tipoParecer(tipo);
        r.numeroCpf = p["INSMF"].asString().trimmed();
        // For document type C the registration number comes from the person's OAB or CRC entry,
        // the first by SEQ, and stays blank when there is none. For other types it is the document
        // number kept with the opinion.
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

// Resources and allotments are read separately by NUMLIC and nothing links one to the other, so
// each resource gets the full list of allotments. Two rows in RECURSOLIC and three fichas give two
// entries with three allotments each; without a row in RECURSOLIC the result is empty, even if
// there are fichas.
Lista<TRecursoOrcamentario> ListaRecursos(db::Connection& c, std::int64_t numlic, const QDate& dataSaldo)
{
    db::DataSet rec = c.query(QStringLiteral("SELECT TRANSFCONV_EST, TRANSFCONV_FED FROM RECURSOLIC WHERE NUMLIC = ? "
                                             "ORDER BY SEQ"),
                              {db::val(numlic)});
    // Items that share a FICHA are added up into one value. The LEFT JOINs keep a ficha whose unit
    // or company has no match. A column added to the SELECT without an aggregate must also go into
    // the GROUP BY.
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
        // Here and below, toInt gives 0 for blank or non-numeric text, so such a code goes into
        // the document as 0 and raises no error.
        t.codFuncao = dot["FUNCAO"].asString().trimmed().toInt();
        t.codSubFuncao = dot["SUBFUNCAO"].asString().trimmed().toInt();
        t.codPrograma = dot["PROGRAMA"].asString().trimmed().toInt();
        const QString projativ = dot["PROJATIV"].asString().trimmed();
        // The first digit alone is the nature of the action and the whole text is the number:
        // "2045" gives 2 and 2045, and "0012" gives 0 and 12.
        t.naturezaAcao = projativ.left(1).toInt();
        t.nroProjAtiv = projativ.toInt();
        // The parts are joined as text, not added: "3", "3", "90" and "39" give 339039. Each part
        // must keep its own leading zeros, or the digits after it shift.
        t.naturezaDespesa = (dot["CATEGORIA"].asString().trimmed() + dot["GRUPO"].asString().trimmed() +
                             dot["MODALIDADE"].asString().trimmed() + dot["ELEMENTO"].asString().trimmed())
                                .toInt();
        t.subelemento = dot["DESDOBRO"].asString().trimmed().toInt();
        t.codFonteRecursos = dot["VINGRUPO"].asString().trimmed().toInt();
        t.valorASerUtilizado = dot["VALOR"].asDouble();
        // One call per ficha, for the balance on dataSaldo and not on the current day. No row
        // counts as a balance of 0.
        db::DataSet saldo = c.query(QStringLiteral("SELECT RETORNO FROM SALDO_NA_DATA_FICHA_RESERVA(?, ?)"),
                                    {db::val(dot["FICHA"].asInteger()), db::val(dataProcedimento(dataSaldo))});
        saldo.first();
        t.saldoAtualDaDotacao = saldo.isEmpty() ? 0 : saldo["RETORNO"].asDouble();
        dotacoes.push_back(t);
    }
    Lista<TRecursoOrcamentario> lista;
    for (rec.first(); !rec.eof(); rec.next()) {
        TRecursoOrcamentario r;
        // The state flag is tested first, so a row with both flags set to S gives 2; a row with
        // neither gives 1.
        if (rec["TRANSFCONV_EST"].asString().trimmed().toUpper() == QLatin1String("S"))
            r.codOrigemRecurso = 2;
        else if (rec["TRANSFCONV_FED"].asString().trimmed().toUpper() == QLatin1String("S"))
            r.codOrigemRecurso = 3;
        else
            r.codOrigemRecurso = 1;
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

// Problems are logged, never thrown by the checks themselves. Without rows both messages are
// logged and the list comes back empty; with rows but a blank idPublicacao only the first is
// logged, and the entries carry a blank PDF identifier. A caller that must hold back the send has
// to look at the result or the log.
Lista<TPublicacao> TConstrutorColare::publicacoesProcesso(db::DataSet& p, const QString& idPublicacao,
                                                          const QString& proclic, const QString& arquivo)
{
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
        // All the publications of the process point to the same proof PDF.
        pub.idDocumentoPDF = idPublicacao;
        pub.dataPublicacao = FormataDataColare(p["DTPUB"].asDate());
        pub.codVeiculoPublicacao = codVeiculoPublicacaoPorRotulo(p["TIPOPUBL"].asString());
        // The name of the vehicle is filled in for this code alone; for other codes descricao
        // keeps its initial value.
        if (pub.codVeiculoPublicacao == 9999)
            pub.descricao = p["NOMPUBL"].asString();
        r.push_back(pub);
    }
    return r;
}

// Only prepares the data; nothing is sent or written here. The success messages are not set, so
// the caller has to fill in mensagemSucesso or mensagemSucessoId before enviarTexto shows one of
// them.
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
    // Runs later, inside the transaction of enviarTexto, so the values are captured by copy and
    // outlive this call. No object is captured, which requires executarUmaLinha to stay static.
    // The hoje here is the date passed in, not the function of that name.
    e.gravar = [numlic, envioTce, descricao](db::Transaction& tr, const QString& id, const QDate& hoje) {
        executarUmaLinha(tr,
                         QStringLiteral("UPDATE CADLIC SET CODTCE = ?, ENVIOTCE = ?, DTENVIO_TCE = ? WHERE NUMLIC = ?"),
                         {db::val(id), db::val(envioTce), db::val(hoje), db::val(numlic)}, descricao);
    };
    return e;
}

// Unlike publicacoesProcesso, this logs nothing: an unsent or missing PDF just leaves the
// identifier blank in the entries, and a contract without publications gives an empty list. tipo
// must come in upper case, because only the column is converted before the comparison.
Lista<TPublicacao> ListaPublicacoesContrato(db::Connection& c, const QString& contrato, int codigoTce,
                                            const QString& tipo)
{
    // When several PDFs fit the model code, the one with the lowest ID_DOC is used, and its
    // identifier goes into all the entries.
    db::DataSet idPub = c.query(QStringLiteral("SELECT FIRST 1 D.NOME_ARQDIGITAL_TCE FROM DOCUMENTOS_RTF D "
                                               "JOIN MODELO_RTF M ON M.CODIGO = D.TIPO WHERE D.CHAVE = ? AND "
                                               "M.CODIGO_TCE = ? AND UPPER(D.TPARQDIGITAL) = 'PDF' ORDER BY D.ID_DOC"),
                                {db::val(contrato), db::val(codigoTce)});
    idPub.first();
    const QString id = idPub.isEmpty() ? QString() : idPub["NOME_ARQDIGITAL_TCE"].asString().trimmed();
    db::DataSet p = c.query(QStringLiteral("SELECT DTPUB, VEICPUB, DESCR FROM CONTRATOS_PUBLICACOES WHERE "
                                           "CONTRATO = ? AND UPPER(TIPO) = ? ORDER BY SEQ"),
                            {db::val(contrato), db::val(tipo)});
    Lista<TPublicacao> r;
    for (p.first(); !p.eof(); p.next()) {
        TPublicacao pub;
        pub.dataPublicacao = FormataDataColare(p["DTPUB"].asDate());
        pub.codVeiculoPublicacao = codVeiculoPublicacaoPorNumero(p["VEICPUB"].asInt());
        // Here the description is copied whatever the vehicle code, with no test for 9999.
        pub.descricao = p["DESCR"].asString();
        pub.idDocumentoPDF = id;
        r.push_back(pub);
    }
    return r;
}

}  // namespace quarv::colare
