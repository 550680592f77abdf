/*
 * Gathers everything phase 2 of a procurement needs from the suite's tables and hands it over for
 * sending. Lista and MontarDocumento share one SELECT, so a process can be built only while it
 * still meets the conditions of the list. MontaJson passes MontarDocumento to enviarProcesso
 * together with a callback that describes the posting and the write-back. The document depends on
 * order: the process row is opened first, the PDFs are handled next, and only then are the
 * sections read, because the minutes carry PDF identifiers.
 */
#include "colare/construtores/dmcolarelicitacao2.h"

#include "app/apperror.h"
#include "app/funcoes.h"
#include "colare/documentos/tabelastce.h"

#include <QCoreApplication>

using namespace quarv;
using namespace quarv::colare;

namespace {

// Names this document in the log entries and in the posting.
const QString kArquivo = QStringLiteral("LicitacaoFase2");

// CODTCE is read as the phase-1 identifier, which holds only while ENVIOTCE is 'L1': sending phase
// 2 overwrites the same column. The status test therefore keeps a phase-2 identifier from being
// taken for a phase-1 one, and it drops the process from the list once it is sent. COALESCE
// matters because a null description would make NOT IN yield null and exclude the row.
const char* const kSqlLicitacoes =
    "SELECT DISTINCT C.NUMLIC, C.PROCLIC, C.NUMERO, C.ANO AS EXERCICIO, EXTRACT(MONTH FROM C.DTENV) AS MES, "
    "C.DISCR AS OBJETO, C.CODTCE AS IDLICITACAOFASE1, C.EMPRESA, C.ENVIOTCE, C.DTENVIO_TCE, C.DTADJ, C.DTHOM "
    "FROM CADLIC C JOIN MODLIC M ON M.MODLIC = C.MODLIC "
    "WHERE C.MODLIC NOT IN ('DI01', 'DI02', 'IN01') "
    "AND UPPER(COALESCE(M.DESCRICAO, '')) NOT IN ('DISPENSA', 'INEXIGIBILIDADE') "
    "AND TRIM(C.COMP) = '3' AND C.CODTCE IS NOT NULL AND TRIM(C.ENVIOTCE) = 'L1' "
    "AND C.DTHOM IS NOT NULL AND C.DTADJ IS NOT NULL ";

// The latest session of the process.
const char* const kUltimaSessao = "(SELECT MAX(S.SESSAO) FROM CADLIC_SESSAO S WHERE S.NUMLIC = ?)";

// Matches the whole phase text after trimming and upper-casing, accents included: " F2 - 1
// Adjudicação" gives 1. Any other text gives -1, which is none of the codes.
// ListaResponsaveisProcesso receives this function as its mapping, so a change to the phase texts
// in the database must be repeated here.
int codResponsabilidadeFase2(const QString& fase)
{
    const QString f = fase.trimmed().toUpper();
    if (f == QStringLiteral("F2 - 1 ADJUDICAÇÃO"))
        return 1;
    if (f == QStringLiteral("F2 - 2 HOMOLOGAÇÃO"))
        return 2;
    return -1;
}

}  // namespace

db::DataSet TDmColare_Licitacao2::Lista()
{
    return processosDaConsulta(kSqlLicitacoes);
}

// The filter is ignored and the posted text is dropped, since this form returns nothing.
void TDmColare_Licitacao2::MontaJson(const QString& chave, const QString&) { MontaJson(chave); }

// Fills the document section by section from separate queries, all keyed by the process number.
// Missing partner roles or responsible persons are only logged here, and the document is still
// returned. The three output pointers are passed on to abrirProcesso.
std::optional<TLicitacao2> TDmColare_Licitacao2::MontarDocumento(const QString& Numlic, QString* proclicSaida,
                                                                 QString* mesSaida, QString* anoSaida)
{
    // Lets the window repaint between processes of a long batch, while clicks and keys stay queued
    // so that they cannot start another action in the middle of this one. The test covers running
    // without an application object.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const std::int64_t numlic = chaveProcesso(Numlic);
    db::Connection& c = conexao();
    // Reads the row again with the list's own conditions, so a process that changed since the list
    // was loaded does not get through on old data.
    db::DataSet row = processoDaConsulta(kSqlLicitacoes, numlic);
    const std::optional<QString> aberto =
        abrirProcesso(row, Numlic, QStringLiteral("Processo não está disponível para envio da fase 2."),
                      kSolucaoIndisponivel, kArquivo, proclicSaida, mesSaida, anoSaida);
    if (!aberto)
        return std::nullopt;
    const QString proclic = *aberto;

    // Must run before the minutes are read: the query below takes NOME_ARQDIGITAL_TCE, the column
    // in which gravacaoDocumentoPdf stores the identifier of an uploaded PDF.
    pdfs().VerificaPDFArmazenado(QString::number(numlic), QString::fromLatin1(Leiaute));

    TLicitacao2 d;
    // The column is read as text; toInt gives 0 when it does not hold a whole number.
    d.idLicitacaoFase1 = row["IDLICITACAOFASE1"].asString().trimmed().toInt();

    // 3. Minutes.
    {
        // The model's CODIGO_TCE goes into the document unchanged as the type of the minutes, so
        // the list 1 to 5 decides which documents count as minutes. A document whose type has no
        // model is left out by the join.
        db::DataSet a = c.query(QStringLiteral("SELECT M.CODIGO_TCE, D.DATADOC, D.NOME_ARQDIGITAL_TCE FROM DOCUMENTOS_RTF D "
                                               "JOIN MODELO_RTF M ON M.CODIGO = D.TIPO WHERE D.NUMLIC = ? AND "
                                               "M.CODIGO_TCE IN (1, 2, 3, 4, 5) ORDER BY D.ID_DOC"),
                                {db::val(numlic)});
        for (a.first(); !a.eof(); a.next()) {
            TAta ata;
            ata.codTipoAta = a["CODIGO_TCE"].asInt();
            ata.data = FormataDataColare(a["DATADOC"].asDate());
            ata.idDocumentoPDF = a["NOME_ARQDIGITAL_TCE"].asString().trimmed();
            d.atasLicitacao.push_back(ata);
        }
    }

    // 4. Bidders, with qualification, price map and partners.
    {
        db::DataSet recurso = c.query(QStringLiteral("SELECT COUNT(*) AS N FROM RECURSO_INTERPOSICAO_LIC WHERE NUMLIC = ?"),
                                      {db::val(numlic)});
        recurso.first();
        // The waiver is worked out once for the whole process: with no appeal on record every
        // bidder below gets true, and a single appeal by anyone gives all of them false.
        const bool renuncia = recurso["N"].asInt() == 0;
        // DISTINCT yields a supplier once even when PROLIC holds several rows for it.
        db::DataSet l = c.query(QStringLiteral("SELECT DISTINCT F.CODIF, F.CODTIP, F.INSMF, F.INSCIM, F.INEST, F.UF "
                                               "FROM PROLIC P JOIN DESFOR F ON F.CODIF = P.CODIF WHERE P.NUMLIC = ? "
                                               "ORDER BY F.CODIF"),
                                {db::val(numlic)});
        for (l.first(); !l.eof(); l.next()) {
            const std::int64_t codif = l["CODIF"].asInteger();
            TLicitante b;
            b.codTipoDocumento = tipoDocumentoFornecedor(l["CODTIP"].asString());
            b.numeroDocumento = l["INSMF"].asString().trimmed();
            b.numeroInscricaoMunicipal = l["INSCIM"].asString().trimmed();
            b.numeroInscricaoEstadual = l["INEST"].asString().trimmed();
            b.codIbgeInscricaoEstadual = codIbgeUfTexto(l["UF"].asString());

            // kUltimaSessao brings its own placeholder, so the process number is bound twice,
            // before and after the supplier. PROLICS is joined with LEFT JOIN so that a proposal
            // without a row there still counts.
            db::DataSet h = c.query(
                QStringLiteral("SELECT P.STATUSFOR, P.MOTIVOFOR, S.STATUS, S.HABILITADO, S.OBS FROM CADPRO_PROPOSTA P "
                               "JOIN CADPROLIC I ON I.NUMLIC = P.NUMLIC AND I.ITEM = P.ITEM "
                               "LEFT JOIN PROLICS S ON S.NUMLIC = P.NUMLIC AND S.CODIF = P.CODIF "
                               "WHERE P.NUMLIC = ? AND P.CODIF = ? AND P.SESSAO = ") +
                    QString::fromLatin1(kUltimaSessao) + QStringLiteral(" ORDER BY P.ITEM"),
                {db::val(numlic), db::val(codif), db::val(numlic)});
            // Only the first row, the one with the lowest item, decides the qualification. A
            // bidder with no proposal in the latest session gets neither qualification nor
            // judgement, but stays in the document.
            if (!h.isEmpty()) {
                h.first();
                const QString statusFor = h["STATUSFOR"].asString().trimmed().toUpper();
                const QString motivoFor = h["MOTIVOFOR"].asString();
                const QString status = h["STATUS"].asString().trimmed().toUpper();
                const QString habilitado = h["HABILITADO"].asString().trimmed().toUpper();
                THabilitacao hab;
                hab.registrouEmAtaPresencaPrepostoDoLicitante = true;
                hab.renunciaPrazoRecursal = renuncia;
                // The first match wins, so the order matters. STATUSFOR "I" gives 4 even if STATUS
                // is also "I"; with another STATUSFOR, STATUS "I" gives 3 even if HABILITADO is
                // "N"; a blank STATUSFOR gives 1 whatever the others hold.
                if (statusFor.isEmpty())
                    hab.statusHabilitacao = 1;
                else if (statusFor == QLatin1String("I"))
                    hab.statusHabilitacao = 4;
                else if (status == QLatin1String("I"))
                    hab.statusHabilitacao = 3;
                else if (habilitado == QLatin1String("N"))
                    hab.statusHabilitacao = 4;
                else
                    hab.statusHabilitacao = 0;
                // The proposal's own reason is preferred. When HABILITADO is "N" but MOTIVOFOR is
                // blank, the test falls through, and OBS is used if STATUS is "I".
                if (statusFor == QLatin1String("I") ||
                    (habilitado == QLatin1String("N") && !motivoFor.trimmed().isEmpty()))
                    hab.motivoDaInabilitacao = motivoFor;
                else if (status == QLatin1String("I"))
                    hab.motivoDaInabilitacao = h["OBS"].asString();
                b.habilitacao = hab;
                TJulgamento j;
                j.registrouEmAtaPresencaPrepostoDoLicitante = true;
                j.renunciaPrazoRecursal = renuncia;
                b.julgamento = j;
            }

            // Here the supplier is bound first and the process number twice after it, unlike in
            // the qualification query. Rows with a null or zero price are filtered out, so they
            // never reach the price map.
            db::DataSet m = c.query(
                QStringLiteral("SELECT S.LOTELIC, S.ITEM, F.VAUNF FROM CADPRO_FINAL F "
                               "JOIN CADPRO_STATUS S ON S.NUMLIC = F.NUMLIC AND S.SESSAO = F.SESSAO AND S.ITEM = F.ITEM "
                               "WHERE F.CODIF = ? AND F.NUMLIC = ? AND UPPER(F.STATUS) = 'C' AND F.VAUNF <> 0 "
                               "AND F.SESSAO = ") +
                    QString::fromLatin1(kUltimaSessao) + QStringLiteral(" ORDER BY F.ITEM"),
                {db::val(codif), db::val(numlic), db::val(numlic)});
            for (m.first(); !m.eof(); m.next()) {
                TMapaDePrecos p;
                // A blank or non-numeric lote becomes 0.
                p.numeroLote = m["LOTELIC"].asString().trimmed().toInt();
                p.numeroItem = m["ITEM"].asInt();
                p.valorUnitario = m["VAUNF"].asDecimal();
                b.mapaDePrecos.push_back(p);
            }

            b.quadroSocietario = ListaSocios(c, codif);
            for (const std::optional<TQuadroSocietario>& q : b.quadroSocietario)
                if (q->codTipoParticipacao == 0)
                    log(QStringLiteral("Não foi informado o tipo de participação do sócio"),
                        QStringLiteral("Falta informação do tipo de participação dos sócios (Cargo) no cadastro do "
                                       "fornecedor ") +
                            QString::number(codif),
                        QStringLiteral("Abra o cadastro do fornecedor e informe o \"Cargo do sócio\"."), kArquivo);
            d.licitantes.push_back(b);
        }
    }

    // 5. Result: the winners and the items they won.
    {
        // EXISTS returns each winner once, however many items it won; the items are read per
        // winner below.
        db::DataSet r = c.query(QStringLiteral("SELECT DISTINCT F.CODIF, F.CODTIP, F.INSMF FROM DESFOR F WHERE EXISTS "
                                               "(SELECT 1 FROM CADPRO P WHERE P.NUMLIC = ? AND P.CODIF = F.CODIF AND "
                                               "P.SUBEM = 1 AND UPPER(P.STATUS) = 'C') ORDER BY F.CODIF"),
                                {db::val(numlic)});
        for (r.first(); !r.eof(); r.next()) {
            TResultado res;
            res.codTipoDocumento = tipoDocumentoFornecedor(r["CODTIP"].asString());
            // Both dates come from the process row, so all winners share them; the SELECT has
            // already excluded processes where either is null.
            res.dataAdjudicacao = FormataDataColare(row["DTADJ"].asDate());
            res.dataHomologacao = FormataDataColare(row["DTHOM"].asDate());
            res.numeroDocumento = r["INSMF"].asString().trimmed();
            // ACEITO comes from the latest session of each item, not of the process: if the
            // process reached session 3 but the item was last handled in session 2, the value of
            // session 2 is used.
            db::DataSet p = c.query(
                QStringLiteral("SELECT I.LOTELIC, P.ITEM, P.VAUN1, "
                               "(SELECT FIRST 1 S.ACEITO FROM CADPRO_STATUS S WHERE S.NUMLIC = P.NUMLIC AND "
                               "S.ITEM = P.ITEM ORDER BY S.SESSAO DESC) AS ACEITO "
                               "FROM CADPRO P JOIN CADPROLIC I ON I.NUMLIC = P.NUMLIC AND I.ITEM = P.ITEM AND "
                               "I.CADPRO = P.CADPRO WHERE P.NUMLIC = ? AND P.CODIF = ? AND P.SUBEM = 1 AND "
                               "UPPER(P.STATUS) = 'C' ORDER BY P.ITEM"),
                {db::val(numlic), db::val(r["CODIF"].asInteger())});
            for (p.first(); !p.eof(); p.next()) {
                TPrecoFinal f;
                f.numeroLote = p["LOTELIC"].asString().trimmed().toInt();
                f.numeroItem = p["ITEM"].asInt();
                f.valorUnitario = p["VAUN1"].asDecimal();
                const QString aceito = p["ACEITO"].asString().trimmed().toUpper();
                // Any value other than "D" or "F", including null, leaves both flags false.
                f.itemDeserto = aceito == QLatin1String("D");
                f.itemFracassado = aceito == QLatin1String("F");
                res.precoFinal.push_back(f);
            }
            d.resultado.push_back(res);
        }
    }

    // 6. Responsible persons of phase 2.
    {
        d.responsaveisPelaLicitacao =
            ListaResponsaveisProcesso(c, numlic, QStringLiteral("F2"), codResponsabilidadeFase2);
        if (d.responsaveisPelaLicitacao.empty())
            log(QStringLiteral("Pelo menos um responsável deve ser cadastrado."),
                QStringLiteral("Não existe responsável cadastrado para as fases de Adjudicação, Homologação ou "
                               "Publicação."),
                QStringLiteral("Cadastre pelo menos um responsável, sendo ele responsável por qualquer uma das três "
                               "fases citadas na mensagem de erro."),
                QStringLiteral("LICITACAOFASE2"));
    }

    // 7. Opinions of every kind; none is not an error here.
    d.parecer = ListaPareceres(c, numlic, {}, codTipoParecerTribunal);

    d.codTipoEnvio = 1;
    return d;
}

// enviarProcesso receives the builder as a member pointer and calls back with the finished
// document to learn how to post it and where to store the answer.
QString TDmColare_Licitacao2::MontaJson(const QString& Numlic)
{
    return enviarProcesso(
        Numlic, kArquivo, &TDmColare_Licitacao2::MontarDocumento,
        [&](const TLicitacao2& d, const QString& proclic, const QString& mes, const QString& ano) {
            const std::int64_t numlic = Numlic.trimmed().toLongLong();
            // "L2" is the status that takes the process out of the list. With statusExigido set to
            // "L1" below, travar and gravar accept the row only while it still has that status, so
            // a second window cannot send phase 2 again.
            EnvioDocumento e = envioProcesso(Leiaute, kArquivo, QStringLiteral("LICITACAOFASE2.json"), mes, ano, proclic,
                                             numlic, QStringLiteral("L2"), QStringLiteral("Licitação"));
            const QString idFase1 = QString::number(d.idLicitacaoFase1);
            // The phase-2 identifier replaces the phase-1 one in CADLIC.CODTCE (the
            // contracts take it as their procedure); the message names both.
            e.gravacao.statusExigido = QStringLiteral("L1");
            // The phase-1 identifier is captured by value because the message is composed later,
            // when the document referred to by d may be gone.
            e.mensagemSucessoId = [idFase1](const QString& id) {
                return QStringLiteral("Transmissão concluída com sucesso!\rIdentificador da fase 2: %1 (substitui o da "
                                      "fase 1, %2, no processo).")
                    .arg(id, idFase1);
            };
            return e;
        });
}
