/*
 * Collects one adhesion to another body's price register from the suite's tables and hands it to
 * the base class to be sent. One SELECT serves both the list and the single document, so a process
 * has to meet the same conditions when it is listed and when it is built. MontaJson gives
 * enviarProcesso a pointer to MontarDocumento, which fills the root, the managing body with its
 * lotes, items and quotations, and then the lists around them. Gaps found on the way are logged
 * while the building goes on; just a process that cannot be opened ends it early. The small
 * functions at the top turn the suite's texts into numeric codes, with 0 for a text they do not
 * know.
 */
#include "colare/construtores/dmcolareadesaoregpreco.h"

#include "app/apperror.h"
#include "app/funcoes.h"
#include "colare/documentos/tabelastce.h"

#include <QCoreApplication>
#include <QRegularExpression>

using namespace quarv;
using namespace quarv::colare;

namespace {

const QString kArquivo = QStringLiteral("AdesaoRegistroPreco");

// The joins to the items, PROLICS and the session status are there as conditions: a process
// without a row in them is not offered. They also multiply the rows, one per item and more, which
// DISTINCT folds back to one per process. The status is read at the highest SESSAO of the process.
// An empty ENVIOTCE is required, so a process drops out of the list once that column is filled.
// The text stops inside the WHERE clause and has no ORDER BY; keep it open at the end and keep the
// last space.
const char* const kSqlAdesoes =
    "SELECT DISTINCT C.NUMLIC, C.PROCLIC, C.ANO AS EXERCICIO, EXTRACT(MONTH FROM C.DTENV) AS MES, C.DTENV, C.EMPRESA, "
    "C.PROCESSO, C.PROCESSO_ANO, C.TEM_LOTES, C.FORMAPARTICIPACAO, C.DISCR AS OBJETO, "
    "C.ESPECIETCE AS CODNATUREZAOBJETO, C.JUSTIFCONTRATACAOTCE AS DESCRICAONATUREZAOBJETO, C.PRAZOEXTP, "
    "C.PRAZOEX AS PRAZOEXECUCAO, C.ENVIOTCE, C.DTENVIO_TCE, C.DISCR10, "
    "(SELECT FIRST 1 PB.DTPUB FROM PUBLICLIC PB WHERE PB.NUMLIC = C.NUMLIC ORDER BY PB.CODPUBL NULLS LAST) "
    "AS DTPUB_PRIMEIRA "
    "FROM CADLIC C "
    "JOIN CADPROLIC P ON P.NUMLIC = C.NUMLIC "
    "JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA "
    "JOIN PROLICS B ON B.NUMLIC = C.NUMLIC "
    "JOIN CADPRO_STATUS S ON S.NUMLIC = C.NUMLIC AND S.ITEM = P.ITEM AND S.SESSAO = "
    "  (SELECT MAX(X.SESSAO) FROM CADLIC_SESSAO X WHERE X.NUMLIC = C.NUMLIC) "
    "WHERE C.MODLIC NOT IN ('DI01', 'DI02', 'IN01') AND TRIM(C.COMP) = '3' "
    "AND COALESCE(TRIM(S.TELAFINAL), '') <> 'A_ITEM' AND UPPER(TRIM(C.CARONA)) = 'S' AND C.ANO >= 2019 "
    "AND COALESCE(TRIM(C.CODTCE), '') = '' AND COALESCE(TRIM(C.ENVIOTCE), '') = '' ";

// The comparison is exact apart from outer spaces: accents, capitals and the hyphen must match the
// suite's text, or the result is 0.
int codTipoAdesao(const QString& forma)
{
    const QString f = forma.trimmed();
    if (f == QStringLiteral("Órgão Participante"))
        return 1;
    if (f == QStringLiteral("Órgão Não-Participante"))
        return 2;
    return 0;
}

// Case matters here too: "Dias" gives 1, while "dias" or an empty text gives 0.
int codUnidadePrazo(const QString& prazoTp)
{
    const QString t = prazoTp.trimmed();
    return t == QLatin1String("Dias") ? 1 : t == QLatin1String("Meses") ? 2 : 0;
}

// Several suite codes share one result, and the case is levelled first, so " con7 " gives 3. The
// results do not follow the order of the tests: CS01, tested last, gives 4. A modality not named
// here gives 0.
int codModalidadeGerenciador(const QString& modlic)
{
    const QString m = modlic.trimmed().toUpper();
    if (m == QLatin1String("CCO2") || m == QLatin1String("CCO5"))
        return 1;
    if (m == QLatin1String("TOM3") || m == QLatin1String("TOM6"))
        return 2;
    if (m == QLatin1String("CON4") || m == QLatin1String("CON7"))
        return 3;
    if (m == QLatin1String("PP01"))
        return 5;
    if (m == QLatin1String("PE01"))
        return 6;
    if (m == QLatin1String("LEIL"))
        return 7;
    if (m == QLatin1String("CS01"))
        return 4;
    return 0;
}

// A date as the suite keeps it in a text column (the register's validity,
// CADLIC.DISCR10): day, month and year separated by "/", "-" or "." (a year
// of two digits is of this century), the ISO form, or eight digits ddMMyyyy,
// any of them followed by a time; an invalid date when it is none of these.
QDate dataDeTexto(const QString& texto)
{
    QString t = texto.trimmed();
    // Cuts a time off before the patterns are tried, since they are anchored at both ends:
    // "05/03/2024 10:30" becomes "05/03/2024".
    const int fimData = int(t.indexOf(QRegularExpression(QStringLiteral("[ T]"))));
    if (fimData > 0)
        t = t.left(fimData);
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})$"));
    // The \2 repeats the separator found first, so "05/03/2024" matches and "05/03-2024" does not.
    // The year has two or four digits; three are refused.
    static const QRegularExpression dma(QStringLiteral("^(\\d{1,2})([-/.])(\\d{1,2})\\2(\\d{2}|\\d{4})$"));
    static const QRegularExpression oito(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    QRegularExpressionMatch m = iso.match(t);
    if (m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    m = dma.match(t);
    if (m.hasMatch()) {
        // Two digits are raised by 2000 without a pivot: "05/03/24" gives 2024 and "05/03/99"
        // gives 2099.
        int ano = m.captured(4).toInt();
        if (m.captured(4).size() == 2)
            ano += 2000;
        return QDate(ano, m.captured(3).toInt(), m.captured(1).toInt());
    }
    // Eight digits are read day first: "05032024" is 5 March 2024. A text written year first, such
    // as "20240305", yields month 24 and so an invalid date. The patterns check just the shape;
    // QDate decides whether the day exists.
    m = oito.match(t);
    if (m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return {};
}

// Where the user fills the process's data in the suite.
QString cadastroDaLicitacao(const QString& proclic)
{
    return QStringLiteral("Entre no Módulo COMPRAS, no menu clique em Licitação > Fase da Licitação > Cadastro da "
                          "Licitação e localize a licitação de nº ") +
           proclic;
}

// The five phases of an adhesion, by their exact names.
const char* const kFasesAdesao[] = {
    "10- Pesquisa de preços",
    "11- Informação de existência de recursos orçamentários",
    "05- Publicação",
    "12- Termo de referência da adesão",
    "13- Adesão a registro de preços",
};

// The code is the position in kFasesAdesao plus one, not the number in the phase's name: "10-
// Pesquisa de preços" gives 1 and "05- Publicação" gives 3. Reordering the array therefore changes
// the codes sent, and a new phase also needs the loop's limit of 5 raised. A phase outside the
// array gives 0.
int codResponsabilidadeAdesao(const QString& fase)
{
    for (int i = 0; i < 5; ++i)
        if (fase.trimmed() == QString::fromUtf8(kFasesAdesao[i]))
            return i + 1;
    return 0;
}

}  // namespace

db::DataSet TDmColare_AdesaoRegPreco::Lista()
{
    return processosDaConsulta(kSqlAdesoes);
}

// The transport's entry point. An adhesion is identified by its NUMLIC alone, so the filter is
// ignored, and the text returned by the other overload is dropped.
void TDmColare_AdesaoRegPreco::MontaJson(const QString& chave, const QString&) { MontaJson(chave); }

// Returns nothing when the process cannot be opened; otherwise returns a document even if data was
// missing and logged. The output pointers are handed to abrirProcesso and default to null in the
// declaration.
std::optional<TAdesaoRegistro> TDmColare_AdesaoRegPreco::MontarDocumento(const QString& Numlic, QString* proclicSaida,
                                                                         QString* mesSaida, QString* anoSaida)
{
    const std::int64_t numlic = chaveProcesso(Numlic);
    db::Connection& c = conexao();

    // 1. PDFs first, so the queries below read their identifiers.
    pdfs().VerificaPDFArmazenado(QString::number(numlic), QString::fromLatin1(Leiaute));
    // Reads the process again under the list's conditions instead of relying on the list on
    // screen: one marked as sent since then is no longer found, and abrirProcesso gets the message
    // for that case.
    db::DataSet row = processoDaConsulta(kSqlAdesoes, numlic);
    const std::optional<QString> aberto = abrirProcesso(
        row, Numlic, QStringLiteral("Adesão não está disponível para envio."),
        QStringLiteral("Atualize a lista: a adesão pode já ter sido enviada ou deixado de atender às condições de envio."),
        kArquivo, proclicSaida, mesSaida, anoSaida);
    if (!aberto)
        return std::nullopt;
    const QString proclic = *aberto;

    // 2. Object nature.
    const int natureza = row["CODNATUREZAOBJETO"].asInt();
    // Logged without a return, so the same run can also report the gaps further down.
    if (natureza == 0)
        log(QStringLiteral("Código da natrueza do Objeto da Licitação não informado ou inválido"),
            QStringLiteral("O código (0) informado no processo ") + proclic +
                QStringLiteral(" é inválido para o COLARE. Valores possiveis: "
                               "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,"
                               "32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,9999]"),
            QStringLiteral("Informe o código no módulo COMPRAS, tela de cadastro da licitação, na aba \"TCE\"."),
            kArquivo);

    // 3. Root.
    TAdesaoRegistro d;
    d.exercicioAdesao = row["EXERCICIO"].asInt();
    // Number and year are trimmed separately before they are joined, so "123 " and "2024" give
    // "123/2024".
    d.numeroProcessoAdministrativo =
        row["PROCESSO"].asString().trimmed() + QStringLiteral("/") + row["PROCESSO_ANO"].asString().trimmed();
    d.processoPorLote = row["TEM_LOTES"].asString().trimmed() == QLatin1String("S");
    d.codTipoAdesao = codTipoAdesao(row["FORMAPARTICIPACAO"].asString());
    d.objeto = row["OBJETO"].asString();
    d.codNaturezaObjeto = natureza;
    // The free description belongs to code 9999 alone; for other codes the member keeps its
    // initial value, even if the suite has a text.
    if (natureza == 9999)
        d.descricaoNaturezaObjetoOutros = row["DESCRICAONATUREZAOBJETO"].asString();
    // The notice of intent to adhere is the process's first publication
    // (the lowest CODPUBL), as the suite's own adhesion file reads it.
    if (row["DTPUB_PRIMEIRA"].isNull())
        log(QStringLiteral("Não foi informada a data de publicação do aviso de intenção de adesão."),
            QStringLiteral("Processo licitatório: ") + proclic +
                QStringLiteral(". A data do aviso é a da primeira publicação do processo."),
            cadastroDaLicitacao(proclic) +
                QStringLiteral("; depois de localizada, clique no botão Fases > Publicações e cadastre, como primeira "
                               "publicação, o aviso de intenção de adesão com a sua \"Data da Publicação\". "
                               "Transmita novamente."),
            kArquivo);
    else
        d.dataPublicacaoAvisoIntencao = FormataDataColare(row["DTPUB_PRIMEIRA"].asDate());
    d.codUnidadeMedidaPrazoExecucao = codUnidadePrazo(row["PRAZOEXTP"].asString());
    d.prazoExecucao = row["PRAZOEXECUCAO"].asInt();

    // 4. Attached documents.
    {
        // The filter on 24 to 27 is what keeps the subtraction below within range: 24 becomes 1
        // and 27 becomes 4. Widening the filter would send codes beyond 4.
        db::DataSet a = c.query(QStringLiteral("SELECT M.CODIGO_TCE, D.NOME_ARQDIGITAL_TCE FROM DOCUMENTOS_RTF D "
                                               "JOIN MODELO_RTF M ON M.CODIGO = D.TIPO WHERE D.NUMLIC = ? AND "
                                               "UPPER(D.TPARQDIGITAL) = 'PDF' AND M.CODIGO_TCE IN (24, 25, 26, 27) "
                                               "ORDER BY D.ID_DOC"),
                                {db::val(numlic)});
        for (a.first(); !a.eof(); a.next()) {
            TDocumento doc;
            doc.codTipoDocumentoAnexadoAdesao = a["CODIGO_TCE"].asInt() - 23;
            doc.idDocumentoPDF = a["NOME_ARQDIGITAL_TCE"].asString().trimmed();
            d.documentos.push_back(doc);
        }
    }

    // 5. The managing body and its register.
    {
        // DESFOR is an inner join, so a process whose CODIF_ORGAO_CARONA is empty or unknown gives
        // no row, which is the case logged below. The municipality is a left join on state and
        // name: when the names differ, the body is still sent, with COCEP null. FIRST 1 keeps one
        // row should several municipalities match.
        db::DataSet g = c.query(
            QStringLiteral("SELECT FIRST 1 F.INSMF, T.COCEP, C.ANO_ORGAO_CARONA, C.PROCLIC_ORGAO_CARONA, C.MODLIC, "
                           "C.NUMERO, C.DISCR7, C.DT_ATA_ORGAO_CARONA, C.TEM_LOTES FROM CADLIC C "
                           "JOIN DESFOR F ON F.CODIF = C.CODIF_ORGAO_CARONA "
                           "LEFT JOIN TABMUNICIPIO T ON UPPER(TRIM(T.UF)) = UPPER(TRIM(F.UF)) AND "
                           "UPPER(TRIM(T.NOME)) = UPPER(TRIM(F.CEPCI)) WHERE C.NUMLIC = ?"),
            {db::val(numlic)});
        if (g.isEmpty()) {
            log(QStringLiteral("Orgão gerenciador não foi informado"),
                QStringLiteral("Processo licitatório: ") + proclic,
                QStringLiteral("Verifique na aba \"Carona\" do processo licitatório se o órgão gerenciador foi "
                               "informado corretamente"),
                kArquivo);
        } else {
            g.first();
            TOrgaoGerenciadorAdesao o;
            o.codEsferaOrgaoGerenciador = 9999;
            o.numeroDocumento = g["INSMF"].asString().trimmed();
            o.codIBGEEnteGerenciador = g["COCEP"].asString().trimmed();
            o.exercicioLicitacao = g["ANO_ORGAO_CARONA"].asInt();
            o.numeroProcessoAdministrativo = g["PROCLIC_ORGAO_CARONA"].asString().trimmed();
            o.codModalidadeLicitacao = codModalidadeGerenciador(g["MODLIC"].asString());
            o.numeroModalidade = g["NUMERO"].asInt();
            const int criterio = codCriterioJulgamento(g["DISCR7"].asString().trimmed());
            // codCriterioJulgamento can answer with a negative number; the document gets 0 in its
            // place.
            o.codTipoLicitacaoCriterioJulgamento = criterio < 0 ? 0 : criterio;
            o.dataAtaRegistroPreco = FormataDataColare(g["DT_ATA_ORGAO_CARONA"].asDate());
            // The register's validity, kept by the suite as text.
            const QString validade = row["DISCR10"].isNull() ? QString() : row["DISCR10"].asString().trimmed();
            // Three outcomes follow: an empty text and an unreadable one each get their own log
            // line, and in both cases dataValidade is left unset. "31/02/2024" has the right shape
            // but is no date, so it falls in the second case.
            const QDate dataValidade = dataDeTexto(validade);
            if (validade.isEmpty())
                log(QStringLiteral("Não foi informada a data de validade da ata de registro de preços do órgão "
                                   "gerenciador."),
                    QStringLiteral("Processo licitatório: ") + proclic,
                    cadastroDaLicitacao(proclic) +
                        QStringLiteral(" e informe a data de validade da ata de registro de preços do órgão "
                                       "gerenciador (dd/mm/aaaa). Transmita novamente."),
                    kArquivo);
            else if (!dataValidade.isValid())
                log(QStringLiteral("A data de validade da ata de registro de preços do órgão gerenciador não é uma "
                                   "data."),
                    QStringLiteral("Processo licitatório: ") + proclic + QStringLiteral("; validade informada: \"") +
                        trechoDeMensagem(validade) + QLatin1Char('"'),
                    cadastroDaLicitacao(proclic) +
                        QStringLiteral(" e corrija a data de validade da ata de registro de preços do órgão "
                                       "gerenciador (dd/mm/aaaa). Transmita novamente."),
                    kArquivo);
            else
                o.dataValidade = FormataDataColare(dataValidade);
            o.processoPorLote = g["TEM_LOTES"].asString().trimmed() == QLatin1String("S");

            // A blank LOTELIC counts as lote 0, so a process without lotes still gets one lote
            // that holds its items. The items query below converts the column with the same
            // expression; the two must stay equal, or items would be lost between them.
            db::DataSet lotes = c.query(
                QStringLiteral("SELECT DISTINCT CAST(COALESCE(NULLIF(TRIM(P.LOTELIC), ''), '0') AS INTEGER) AS LOTE, "
                               "L.DESCR FROM CADPROLIC P LEFT JOIN CADLOTELIC L ON L.NUMLIC = P.NUMLIC AND "
                               "L.LOTELIC = P.LOTELIC WHERE P.NUMLIC = ? ORDER BY 1"),
                {db::val(numlic)});
            for (lotes.first(); !lotes.eof(); lotes.next()) {
                UAdesaoRegistroPreco::TLote l;
                l.numeroLote = lotes["LOTE"].asInt();
                l.descricaoLote = lotes["DESCR"].asString();
                // Runs once per lote, and the quotations query once per item: 3 lotes with 40
                // items in all make 1 + 3 + 40 queries. The conditions on REGPRECO, with the
                // highest CODATUALIZACAO of the process, stand in the ON clause, so an item
                // without a register row stays in the document with null register columns. Moved
                // to the WHERE clause, they would drop that item.
                db::DataSet it = c.query(
                    QStringLiteral(
                        "SELECT P.ITEM AS ITEMPROCESSO, R.ITEM, E.DISC1, E.CADPROTCE, U.TCEMT_COD, P.QUAN1, R.VAUN1, "
                        "K.QTD, F.CODTIP, F.INSMF FROM CADPROLIC P "
                        "LEFT JOIN CADEST E ON E.CADPRO = P.CADPRO LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = E.UNID1 "
                        "LEFT JOIN REGPRECO R ON R.NUMLIC = P.NUMLIC AND R.CADPRO = P.CADPRO AND R.ITEM = P.ITEMORC "
                        "AND R.SUBEM = 1 AND R.CODATUALIZACAO = (SELECT MAX(D.CODATUALIZACAO) FROM REGPRECODOC D "
                        "WHERE D.NUMLIC = P.NUMLIC) "
                        "LEFT JOIN CADLIC_CARONA_ITEM K ON K.NUMLIC = P.NUMLIC AND K.ITEM = P.ITEM "
                        "LEFT JOIN DESFOR F ON F.CODIF = K.CODIF "
                        "WHERE P.NUMLIC = ? AND CAST(COALESCE(NULLIF(TRIM(P.LOTELIC), ''), '0') AS INTEGER) = ? "
                        "ORDER BY P.ITEM"),
                    {db::val(numlic), db::val(l.numeroLote)});
                for (it.first(); !it.eof(); it.next()) {
                    UAdesaoRegistroPreco::TItem i;
                    // The number sent is the register's ITEM. The process's own number comes as
                    // ITEMPROCESSO and serves below to find the quotations.
                    i.numeroItem = it["ITEM"].asInt();
                    i.descricao = it["DISC1"].asString();
                    // toInt gives 0 for a text that is empty or not a whole number, here and for
                    // the unit of measure.
                    i.codigoUnicoMercadoriaOuServico = it["CADPROTCE"].asString().trimmed().toInt();
                    i.codUnidadeMedida = it["TCEMT_COD"].asString().trimmed().toInt();
                    i.quantidadeLicitada = it["QUAN1"].asDecimal();
                    i.valorUnitario = it["VAUN1"].asDecimal();
                    i.quantidadeAderida = it["QTD"].asDecimal();
                    i.codTipoDocumento = tipoDocumentoFornecedor(it["CODTIP"].asString());
                    i.numeroDocumento = it["INSMF"].asString().trimmed();
                    i.quantidadeDesdobraUnidade = db::Decimal();
                    // The municipality's own quotations hang on the price survey the item came
                    // from, reached through ID_CADORC and ITEMORC. The inner joins leave
                    // cotacaoPropria empty for an item without a survey. The quotation date is
                    // that of the survey (DTORC), so quotations of one survey share it.
                    db::DataSet q = c.query(
                        QStringLiteral("SELECT F.CODTIP, F.INSMF, O.DTORC, Q.VALUNT, Q.QTD FROM CADPROLIC P "
                                       "JOIN ICADORC I ON I.ID_CADORC = P.ID_CADORC AND I.ITEM = P.ITEMORC "
                                       "JOIN ICADORC_COT Q ON Q.ID_CADORC = I.ID_CADORC AND Q.ITEM = I.ITEM "
                                       "JOIN CADORC O ON O.ID_CADORC = I.ID_CADORC "
                                       "JOIN DESFOR F ON F.CODIF = Q.CODIF "
                                       "WHERE P.ITEM = ? AND P.NUMLIC = ? ORDER BY Q.CODIF"),
                        {db::val(it["ITEMPROCESSO"].asInteger()), db::val(numlic)});
                    for (q.first(); !q.eof(); q.next()) {
                        TCotacaoPropria cot;
                        cot.codTipoDocumento = tipoDocumentoFornecedor(q["CODTIP"].asString());
                        cot.numeroDocumento = q["INSMF"].asString().trimmed();
                        cot.dataCotacao = FormataDataColare(q["DTORC"].asDate());
                        cot.valorCotado = q["VALUNT"].asDecimal();
                        cot.quantidade = q["QTD"].asDecimal();
                        cot.codOrigemValorReferencia = 7;
                        i.cotacaoPropria.push_back(cot);
                    }
                    l.item.push_back(i);
                }
                o.lote.push_back(l);
            }
            // Assigned after the loops, once the lotes are complete. Without a managing body this
            // line is not reached and the member stays as it was created.
            d.orgaoGerenciadorAdesao = o;
        }
    }

    // 6. Publications of the adhesion, with the proof of publication of the
    // adhesion term (court code 28).
    {
        db::DataSet idp = c.query(QStringLiteral("SELECT D.NOME_ARQDIGITAL_TCE FROM DOCUMENTOS_RTF D "
                                                 "JOIN MODELO_RTF M ON M.CODIGO = D.TIPO WHERE D.NUMLIC = ? AND "
                                                 "M.CODIGO_TCE = 28 AND UPPER(D.TPARQDIGITAL) = 'PDF' ORDER BY D.ID_DOC"),
                                  {db::val(numlic)});
        idp.first();
        // The first matching PDF by ID_DOC is the one used; with none, the identifier goes on
        // empty. publicacoesProcesso gets this single identifier for the whole set of
        // publications.
        const QString idPublicacao = idp.isEmpty() ? QString() : idp["NOME_ARQDIGITAL_TCE"].asString().trimmed();
        // Ordered by SEQ, while the notice date in the root is taken from the lowest CODPUBL, so
        // the first row here need not be the publication that gave that date.
        db::DataSet p = c.query(QStringLiteral("SELECT DTPUB, TIPOPUBL, NOMPUBL FROM PUBLICLIC WHERE NUMLIC = ? "
                                               "ORDER BY SEQ"),
                                {db::val(numlic)});
        d.pubicacao = publicacoesProcesso(p, idPublicacao, proclic, kArquivo);
    }

    // 7. Responsible persons of the adhesion's five phases.
    {
        // The phase function is passed as a parameter, so the shared query can number the phases
        // as an adhesion needs them.
        d.responsavel = ListaResponsaveisProcesso(c, numlic, {}, codResponsabilidadeAdesao, false);
        exigirResponsaveis(!d.responsavel.empty(), proclic, kArquivo);
    }

    // 8. Opinions of every kind the court's table has a code for; the others
    // are left out (the court refuses a code outside its table).
    {
        // The kinds without a code are dropped before the check below, so a process that has
        // opinions of such kinds alone counts as having none.
        const auto todos = ListaPareceres(c, numlic, {}, codTipoParecerTribunal);
        for (const auto& p : todos)
            if (p->codTipoParecer > 0)
                d.parecer.push_back(*p);
    }
    exigirPareceres(!d.parecer.empty(), proclic, kArquivo);

    // 9. Budget resources, balances at the date of the process.
    d.recursoOrcamentario = ListaRecursos(c, numlic, row["DTENV"].asDate());

    d.codTipoEnvio = 1;
    return d;
}

// The base class calls MontarDocumento through the pointer, so the order of its parameters (key,
// then process number, month and year) must stay as enviarProcesso expects.
QString TDmColare_AdesaoRegPreco::MontaJson(const QString& Numlic)
{
    return enviarProcesso(Numlic, kArquivo, &TDmColare_AdesaoRegPreco::MontarDocumento, QStringLiteral("ADESAO.json"),
                          QStringLiteral("AD"), QStringLiteral("Adesão"));
}
