/*
 * Builds the COLARE document of phase 1 of a bidding and sends it through the base class. Lista
 * shows the processes that can be sent; consultaLicitacoes narrows the same SELECT to one NUMLIC,
 * so a process already marked in ENVIOTCE is not built again. MontarDocumento reads that row,
 * uploads the PDFs and then fills the document from further queries, whose order matters where one
 * field is derived from another. Problems in the registered data are logged and the building goes
 * on, while an invalid key or a duplicated PDF stops it with an AppError.
 */
#include "colare/construtores/dmcolarelicitacao1.h"

#include "app/apperror.h"
#include "app/funcoes.h"
#include "colare/documentos/tabelastce.h"

#include <QCoreApplication>

using namespace quarv;
using namespace quarv::colare;

namespace {

// Log name passed with the messages of this builder and to the shared checks.
const QString kArquivo = QStringLiteral("LicitacaoFase1");

// The list of the send window and the row of one process. CONDICAO is either
// empty or the bound key condition.
const char* const kSqlLicitacoes =
    "SELECT C.NUMLIC, C.PROCLIC, C.ANO AS EXERCICIO, EXTRACT(MONTH FROM C.DTENV) AS MES, "
    "L.LICITACAO AS NUMEROLICITACAO, C.DTENV AS DATAPREVISTAABERTURA, C.DISCR AS OBJETO, C.MODLIC, "
    "M.DESCRICAO AS DESCRICAOMODALIDADE, L.MODLIC AS MODLICLICITACAO, C.MICROEMPRESA, C.REGISTROPRECO, C.DISCR7, "
    "C.EXECUCAO_OBRA, C.PROCESSO, C.PROCESSO_ANO, C.ESPECIETCE AS CODNATUREZAOBJETO, "
    "C.JUSTIFCONTRATACAOTCE AS DESCRICAONATUREZAOBJETO, C.TEM_LOTES, C.EMPRESA, C.ENVIOTCE, C.DTENVIO_TCE "
    "FROM CADLIC C "
    "JOIN CADLICITACAO L ON L.NUMLIC = C.NUMLIC "
    "JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA "
    "JOIN MODLIC M ON M.MODLIC = C.MODLIC "
    "WHERE EXISTS (SELECT 1 FROM CADPROLIC P WHERE P.NUMLIC = C.NUMLIC) "
    "AND C.MODLIC NOT IN ('DI01', 'DI02', 'IN01') "
    "AND UPPER(COALESCE(M.DESCRICAO, '')) NOT IN ('DISPENSA', 'INEXIGIBILIDADE') "
    "AND C.ANO >= 2019 AND COALESCE(TRIM(C.CODTCE), '') = '' AND COALESCE(TRIM(C.ENVIOTCE), '') = '' ";

// Reads a number kept as text. Null or blank text, and text that is not a number, give 0, which
// callers here treat as "no lot" or "no unit".
int inteiro(const QString& s)
{
    return s.trimmed().toInt();
}

// The identifier of the process's PDF of a court code; more than one is an
// error the user must mend (the court takes one).
QString idPdfProcesso(db::Connection& c, std::int64_t numlic, int codigoTce, const QString& proclic)
{
    // Reads all matches instead of only the first, so that a duplicate can be noticed. The file
    // type is compared in upper case, so "pdf" counts too.
    db::DataSet d = c.query(QStringLiteral("SELECT D.NOME_ARQDIGITAL_TCE FROM DOCUMENTOS_RTF D "
                                           "JOIN MODELO_RTF M ON M.CODIGO = D.TIPO "
                                           "WHERE D.NUMLIC = ? AND M.CODIGO_TCE = ? AND UPPER(D.TPARQDIGITAL) = 'PDF'"),
                            {db::val(numlic), db::val(codigoTce)});
    if (d.recordCount() > 1)
        throw AppError(QStringLiteral("O processo %1 tem mais de um PDF do tipo %2 do TCE. Deixe apenas um documento "
                                      "desse tipo no processo e transmita novamente.")
                           .arg(proclic)
                           .arg(codigoTce));
    // No PDF is not an error here: the caller gets an empty identifier and goes on.
    d.first();
    return d.isEmpty() ? QString() : d["NOME_ARQDIGITAL_TCE"].asString().trimmed();
}

// Maps the phase text of a responsible person to 1 to 7 by its position in the table, or -1 when
// it is not there. The comparison ignores case and outer blanks, but the rest must match exactly,
// "F1 - " included.
int codResponsabilidadeFase1(const QString& fase)
{
    // The order gives the codes, so a new label belongs at the end, together with a larger bound
    // in the loop below.
    static const char* const kFases[] = {
        "F1 - 1 Autorização para abertura do procedimento licitatório",
        "F1 - 2 Emissão do edital",
        "F1 - 3 Orçamento / Pesquisa de preços",
        "F1 - 4 Informação de existência de recursos orçamentários",
        "F1 - 5 Publicação",
        "F1 - 6 Avaliação de Bens",
        "F1 - 7 Termo de Referência / Projeto Básico",
    };
    const QString f = fase.trimmed().toUpper();
    for (int i = 0; i < 7; ++i)
        if (f == QString::fromUtf8(kFases[i]).toUpper())
            return i + 1;
    return -1;
}

// Tells whether an object nature calls for an execution regime: 1 to 6, 24 to 39, 48 and 9999 do.
// The -1 that MontarDocumento sets for modality 4 falls outside, as does 0.
bool naturezaDeObra(int natureza)
{
    return (natureza >= 1 && natureza <= 6) || (natureza >= 24 && natureza <= 39) || natureza == 48 ||
           natureza == 9999;
}

}  // namespace

db::DataSet TDmColare_Licitacao1::Lista()
{
    return processosDaConsulta(kSqlLicitacoes);
}

// Fetches the row of one process under the conditions of the list, so the result is empty when the
// process exists but is no longer offered.
db::DataSet TDmColare_Licitacao1::consultaLicitacoes(const QString& Numlic)
{
    bool ok = false;
    const std::int64_t numlic = Numlic.trimmed().toLongLong(&ok);
    // An empty key or one such as "12a" fails the conversion. Without this check it would become 0
    // and look like a process that is merely unavailable.
    if (!ok)
        throw AppError(QStringLiteral("Chave de processo inválida para o COLARE: \"%1\".").arg(Numlic));
    // The condition can simply be appended because the shared text ends inside its WHERE clause
    // with a trailing space; an ORDER BY added there would break this query.
    return conexao().query(QString::fromLatin1(kSqlLicitacoes) + QStringLiteral("AND C.NUMLIC = ? ORDER BY C.NUMLIC"),
                           {db::val(numlic)});
}

// Entry point for the dispatch by keys; the key is the NUMLIC, and neither the filter nor the text
// sent is used.
void TDmColare_Licitacao1::MontaJson(const QString& chave, const QString&) { MontaJson(chave); }

// Builds the whole document, or returns nullopt when abrirProcesso rejects the row. The optional
// outputs give the caller the process number, month and year, so the method can also be called for
// the document alone.
std::optional<TLicitacao> TDmColare_Licitacao1::MontarDocumento(const QString& Numlic, QString* proclicSaida,
                                                                QString* mesSaida, QString* anoSaida)
{
    // Lets the window repaint during a run over many processes. User input stays queued, so a
    // click cannot start another action in the middle of a build. Without an application object
    // there is no event loop to serve.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // This row may be read before the uploads because it holds no PDF identifier; those come later
    // from idPdfProcesso.
    db::DataSet row = consultaLicitacoes(Numlic);
    const std::optional<QString> aberto =
        abrirProcesso(row, Numlic, QStringLiteral("Processo não está disponível para envio da fase 1."),
                      kSolucaoIndisponivel, kArquivo, proclicSaida, mesSaida, anoSaida);
    if (!aberto)
        return std::nullopt;
    const std::int64_t numlic = row["NUMLIC"].asInteger();
    const QString proclic = *aberto;

    // 2. PDFs first, so the queries below read their identifiers.
    pdfs().VerificaPDFArmazenado(QString::number(numlic), QString::fromLatin1(Leiaute));

    db::Connection& c = conexao();
    const int natureza = row["CODNATUREZAOBJETO"].asInt();
    // A zero nature is logged but does not stop the build, so the remaining problems of the
    // process are reported in the same pass.
    if (natureza == 0)
        log(QStringLiteral("Código da natrueza do Objeto da Licitação não informado ou inválido"),
            QStringLiteral("O código (0) informado no processo ") + proclic +
                QStringLiteral(" é inválido para o COLARE. Valores possiveis: "
                               "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,"
                               "32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,9999]"),
            QStringLiteral("Informe o código no módulo COMPRAS, tela de cadastro da licitação, na aba \"TCE\"."),
            kArquivo);

    TLicitacao d;
    d.idUnidadeGestora = transporte().RepresentacaoSelecionada ? transporte().RepresentacaoSelecionada->FUnidadeId : 0;
    d.exercicioLicitacao = row["EXERCICIO"].asInt();
    d.numeroProcessoAdministrativo =
        row["PROCESSO"].asString().trimmed() + QStringLiteral("/") + row["PROCESSO_ANO"].asString().trimmed();
    d.codModalidadeLicitacao = codModalidadeLicitacao(row["MODLIC"].asString().trimmed(),
                                                      row["DESCRICAOMODALIDADE"].asString().trimmed());
    d.numeroLicitacao = row["NUMEROLICITACAO"].asInt();
    // The comparison is exact: only an upper-case "S" gives 2, anything else, null included, gives
    // 1.
    d.codNaturezaProcedimento = row["REGISTROPRECO"].asString().trimmed() == QLatin1String("S") ? 2 : 1;
    // Modality 4 takes neither an object nature nor a judging criterion, so both are sent as -1
    // whatever the row holds.
    if (d.codModalidadeLicitacao == 4) {
        d.codNaturezaObjeto = -1;
        d.codTipoLicitacaoCriterioJulgamento = -1;
    } else {
        d.codNaturezaObjeto = natureza;
        d.codTipoLicitacaoCriterioJulgamento = codCriterioJulgamento(row["DISCR7"].asString().trimmed());
    }
    d.descricaoNaturezaObjetoOutros = row["DESCRICAONATUREZAOBJETO"].asString();
    d.objeto = row["OBJETO"].asString();
    d.servicoContinuo = false;
    // Tests the field of the document and not the value from the row, so it must follow the branch
    // above. With modality 4 and nature 5 in the row, the field is -1 and the regime is -1 too;
    // with another modality, nature 5 has its regime looked up.
    d.codRegimeExecucao = naturezaDeObra(d.codNaturezaObjeto) ? codRegimeExecucao(row["EXECUCAO_OBRA"].asString().trimmed())
                                                              : -1;
    d.idDocumentoPDF = idPdfProcesso(c, numlic, 7, proclic);

    // 8. Publications of the call notice.
    {
        // Court code 15 is the PDF of the publication, read once and shared by all the rows below.
        // As with code 7, a second PDF of this kind throws.
        const QString idPublicacao = idPdfProcesso(c, numlic, 15, proclic);
        // Only publications marked as EDITAL belong to this phase; the others of the process are
        // left out.
        db::DataSet p = c.query(QStringLiteral("SELECT DTPUB, TIPOPUBL, NOMPUBL FROM PUBLICLIC "
                                               "WHERE NUMLIC = ? AND UPPER(EDITAL) = 'S' ORDER BY SEQ"),
                                {db::val(numlic)});
        d.publicacao = publicacoesProcesso(p, idPublicacao, proclic, kArquivo);
    }

    d.dataPrevistaAberturaSessao = FormataDataColare(row["DATAPREVISTAABERTURA"].asDate());
    {
        // The number of invited suppliers is counted only for the modality codes CCO2 and CCO5 of
        // CADLICITACAO, which is a different column from the modality of CADLIC used above. For
        // other codes the field keeps its default.
        const QString modlicLic = row["MODLICLICITACAO"].asString().trimmed().toUpper();
        if (modlicLic == QLatin1String("CCO2") || modlicLic == QLatin1String("CCO5")) {
            db::DataSet n = c.query(QStringLiteral("SELECT COUNT(*) AS N FROM PROLICS WHERE NUMLIC = ?"),
                                    {db::val(numlic)});
            n.first();
            d.numeroDeConvidados = n["N"].asInt();
        }
    }
    // Must be set before the lots are built, since loteDoItem reads it for each item.
    d.processoPorLote = row["TEM_LOTES"].asString().trimmed() == QLatin1String("S");

    // 10. Lotes and items.
    {
        db::DataSet lotes = c.query(QStringLiteral("SELECT DISTINCT LOTELIC, DESCR FROM CADLOTELIC WHERE NUMLIC = ? "
                                                   "ORDER BY LOTELIC"),
                                    {db::val(numlic)});
        // Opened once and scanned again for each lot, instead of one query per lot. The outer
        // joins keep items without a catalogue entry or unit mapping.
        db::DataSet itens = c.query(
            QStringLiteral("SELECT P.ITEM, P.LOTELIC, E.DISC1, E.CADPROTCE, P.QUAN1, U.TCEMT_COD, E.UNID1 AS SIGLA, "
                           "P.VAMED1 FROM CADPROLIC P LEFT JOIN CADEST E ON E.CADPRO = P.CADPRO "
                           "LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = E.UNID1 WHERE P.NUMLIC = ? ORDER BY P.ITEM"),
            {db::val(numlic)});
        // Gives the lot an item belongs to: its LOTELIC in a process by lots, otherwise 0 for each
        // item, even when LOTELIC is filled in.
        auto loteDoItem = [&]() { return d.processoPorLote ? inteiro(itens["LOTELIC"].asString()) : 0; };
        // Collects the items of one lot in item order. It rewinds and moves the shared cursor of
        // itens, so it must not be called from within another loop over that dataset.
        auto itensDoLote = [&](int numero) {
            quarv::colare::Lista<ULicitacaoFase1::TItem> lista;
            for (itens.first(); !itens.eof(); itens.next()) {
                if (loteDoItem() != numero)
                    continue;
                ULicitacaoFase1::TItem it;
                it.numeroItem = itens["ITEM"].asInt();
                it.descricao = itens["DISC1"].asString();
                it.codigoUnicoMercadoriaOuServico = inteiro(itens["CADPROTCE"].asString());
                it.codUnidadeMedida = inteiro(itens["TCEMT_COD"].asString());
                it.quantidade = itens["QUAN1"].asDecimal();
                it.valorDeReferencia = itens["VAMED1"].asDecimal();
                it.precoMaximo = false;
                it.codOrigemValorReferencia = 7;
                // Zero covers a missing mapping as well as one that is not a number. The item is
                // added all the same, with unit 0.
                if (it.codUnidadeMedida == 0)
                    log(QStringLiteral("Código de Medida do TCM é inválido ou não foi informado."),
                        QStringLiteral("Cadastro de Unidade de medida - Sigla ") + itens["SIGLA"].asString().trimmed() +
                            QStringLiteral(" do KWEN"),
                        QStringLiteral("Acesse o menu \"Configurações > Correlacionar unidades de medida\", localize "
                                       "a sigla com erro e faça a parametrização."),
                        kArquivo);
                lista.push_back(it);
            }
            return lista;
        };
        if (!lotes.isEmpty()) {
            for (lotes.first(); !lotes.eof(); lotes.next()) {
                ULicitacaoFase1::TLote l;
                l.numeroLote = inteiro(lotes["LOTELIC"].asString());
                l.descricaoLote = lotes["DESCR"].asString();
                l.item = itensDoLote(l.numeroLote);
                d.lote.push_back(l);
            }
        } else {
            // A process without registered lots still sends one, numbered 0. It takes the items
            // whose lot number is 0, which in a process not divided into lots means all of them.
            ULicitacaoFase1::TLote l;
            l.numeroLote = 0;
            l.item = itensDoLote(0);
            d.lote.push_back(l);
        }
    }

    // 11. Micro- and small-enterprise flags.
    {
        // Three independent counts fetched in one round trip. RDB$DATABASE is Firebird's one-row
        // system table, so exactly one row comes back, and the process number is bound once per
        // subquery.
        db::DataSet me = c.query(
            QStringLiteral(
                "SELECT "
                "(SELECT COUNT(*) FROM PROLICS S WHERE S.NUMLIC = ? AND UPPER(S.USA_PREFERENCIA) = 'S' AND EXISTS "
                "  (SELECT 1 FROM CADPRO P WHERE P.NUMLIC = S.NUMLIC AND P.CODIF = S.CODIF AND P.SUBEM = 1)) AS DESEMPATE, "
                "(SELECT COUNT(*) FROM CADPROLIC I WHERE I.NUMLIC = ? AND I.ITEM_LC147 IS NULL) AS SEM_LC147, "
                "(SELECT COUNT(*) FROM CADPROLIC I WHERE I.NUMLIC = ? AND UPPER(I.MICROEMPRESA) = 'S') AS LIMITE "
                "FROM RDB$DATABASE"),
            {db::val(numlic), db::val(numlic), db::val(numlic)});
        me.first();
        // One supplier that used the preference and has a row with SUBEM 1 in CADPRO is enough.
        d.criterioDesempateMEEPP = me["DESEMPATE"].asInt() > 0;
        d.destinacaoExclusivaMEEPP = row["MICROEMPRESA"].asInt() == 1;
        // Items that differ in it give two list rows; the first one ("False"
        // sorts first) is the one taken.
        d.subcontratacaoMEEPP = me["SEM_LC147"].asInt() == 0;
        // One item marked for micro-enterprises is enough, unlike the flag above, which needs
        // ITEM_LC147 filled in on each item: with three items and one null there, that flag is
        // false.
        d.limitePercObjetoContratacaoMEEPP = me["LIMITE"].asInt() > 0;
    }

    // 12. Committees.
    {
        // LICITCOMISS links members, not just committees, to the process, so DISTINCT is needed to
        // get a committee with several members only once.
        db::DataSet com = c.query(
            QStringLiteral("SELECT DISTINCT C.CODCOMISS, C.TIPO, C.PORTARIADECRETO, C.PORTARIA, C.DATA, C.DT_INI_VIGE, "
                           "C.DT_FIM_VIGE FROM COMISSAO C JOIN LICITCOMISS L ON L.CODCOMISS = C.CODCOMISS "
                           "WHERE L.NUMLIC = ? ORDER BY C.CODCOMISS"),
            {db::val(numlic)});
        // Only logged: the loop below then does nothing and the document goes on with an empty
        // list of committees.
        if (com.isEmpty())
            log(QStringLiteral("Nenhuma comissão cadastrada para o processo licitatório"),
                QStringLiteral("Nº Licitação: ") + row["NUMEROLICITACAO"].asString() +
                    QStringLiteral(" | Ano Licitação: ") + row["EXERCICIO"].asString(),
                QStringLiteral(". Informe a comissão no cadastro do processo licitatório."), kArquivo);
        for (com.first(); !com.eof(); com.next()) {
            TComissao k;
            // Two-way choices with a fallback: any type other than PERMANENTE, blank included,
            // gives 1, and on the next line any act other than PORTARIA gives 2.
            k.codTipoComissao = com["TIPO"].asString().trimmed().toUpper() == QLatin1String("PERMANENTE") ? 2 : 1;
            k.codTipoAtoNomeacao = com["PORTARIADECRETO"].asString().trimmed().toUpper() == QLatin1String("PORTARIA") ? 1 : 2;
            k.numeroAtoNomeacao = com["PORTARIA"].asString();
            k.dataAtoNomeacao = FormataDataColare(com["DATA"].asDate());
            k.inicioVigencia = FormataDataColare(com["DT_INI_VIGE"].asDate());
            k.fimVigencia = FormataDataColare(com["DT_FIM_VIGE"].asDate());
            // Joined on committee and member and filtered by process, so only the members named
            // for this process are sent, not the full membership of the committee.
            db::DataSet mem = c.query(QStringLiteral("SELECT M.CPF, M.CARGO, M.CARGOTP FROM MEMBROS M "
                                                     "JOIN LICITCOMISS L ON L.CODCOMISS = M.CODCOMISS AND "
                                                     "L.CODMEMBRO = M.CODMEMBRO "
                                                     "WHERE L.NUMLIC = ? AND L.CODCOMISS = ? ORDER BY M.CODMEMBRO"),
                                      {db::val(numlic), db::val(com["CODCOMISS"].asInteger())});
            for (mem.first(); !mem.eof(); mem.next()) {
                TMembro m;
                m.numeroCpf = mem["CPF"].asString().trimmed();
                m.codAtribuicao = codAtribuicao(mem["CARGO"].asString().trimmed());
                m.codNaturezaCargo = codNaturezaCargo(mem["CARGOTP"].asString().trimmed());
                k.membro.push_back(m);
            }
            d.comissao.push_back(k);
        }
    }

    // 13. Responsible persons of phase 1.
    {
        // Restricts the persons to phase F1, the same prefix that the labels of
        // codResponsabilidadeFase1 carry.
        d.responsaveis = ListaResponsaveisProcesso(c, numlic, QStringLiteral("F1"), codResponsabilidadeFase1);
        // The shared check gets only whether the list has entries; the process number and log name
        // serve its message.
        exigirResponsaveis(!d.responsaveis.empty(), proclic, kArquivo);
    }

    // 14. Opinions.
    d.parecer = ListaPareceres(c, numlic,
                               {QStringLiteral("E"), QStringLiteral("J"), QStringLiteral("D"), QStringLiteral("I"),
                                QStringLiteral("O")},
                               [](const QString&) { return 1; });
    // Checked after the kinds are filtered, so a process whose opinions are all of other kinds
    // counts as having none.
    exigirPareceres(!d.parecer.empty(), proclic, kArquivo);

    // 15. Budget resources, each holding every allocation of the process.
    d.recursoOrcamentario = ListaRecursos(c, numlic, row["DATAPREVISTAABERTURA"].asDate());

    d.codTipoEnvio = 1;
    return d;
}

QString TDmColare_Licitacao1::MontaJson(const QString& Numlic)
{
    // Uses the form of enviarProcesso that takes the file name, the stage mark "L1" and the label
    // directly, so no function for the send settings is needed here.
    return enviarProcesso(Numlic, kArquivo, &TDmColare_Licitacao1::MontarDocumento,
                          QStringLiteral("LICITACAOFASE1.json"), QStringLiteral("L1"), QStringLiteral("Licitação"));
}
