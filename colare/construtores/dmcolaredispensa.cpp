/*
 * Builds the COLARE document of one direct contracting and hands it to the base class for sending.
 * Lista and MontarDocumento read the same SELECT, so a process that leaves the list can no longer
 * be built either. MontaJson gives enviarProcesso the member MontarDocumento and a function that
 * fills in the send settings. MontarDocumento uploads the PDFs first, then reads the process row,
 * and completes the document with further queries by NUMLIC. An unmapped unit of measure is logged
 * while the building goes on, so one pass can report several such items.
 */
#include "colare/construtores/dmcolaredispensa.h"

#include "app/apperror.h"
#include "app/funcoes.h"
#include "colare/documentos/tabelastce.h"

using namespace quarv;
using namespace quarv::colare;

namespace {

// Log name under which the messages of this builder are filed; the send settings carry the same
// name in arquivoLog.
const QString kArquivo = QStringLiteral("DISPENSA_INEXIG");

// Shared by the list and by the build of one process, so both apply the same conditions. A row
// needs the modality (by code or by description), a released purchase with COMP 3 or a public
// call, at least one item, a blank CODTCE and a year from 2019 on. COALESCE with TRIM makes null
// and blank CODTCE count alike. The text ends in a space and has no ORDER BY.
const char* const kSqlDispensas =
    "SELECT C.NUMLIC, C.PROCLIC, C.ANO AS EXERCICIO, C.ANO AS EXERCICIOPROCESSO, "
    "EXTRACT(MONTH FROM C.DTENV) AS MES, C.DISCR AS OBJETO, C.MODLIC, M.DESCRICAO AS DESCRICAOMODALIDADE, "
    "C.CHAMADAPUB, C.ARTIGO_INCISO, C.PROCESSO, C.PROCESSO_ANO, C.ESPECIETCE AS CODNATUREZAOBJETO, "
    "C.DTENV AS DATAINICIOPROCESSODISPENSA, C.JUSTIFCONTRATACAOTCE AS DESCRICAONATUREZAOBJETOOUTROS, "
    "C.ENVIOTCE, C.DTENVIO_TCE, "
    "(SELECT FIRST 1 D.NOME_ARQDIGITAL_TCE FROM DOCUMENTOS_RTF D JOIN MODELO_RTF MR ON MR.CODIGO = D.TIPO "
    "  WHERE D.NUMLIC = C.NUMLIC AND MR.CODIGO_TCE = 7 AND UPPER(D.TPARQDIGITAL) = 'PDF' ORDER BY D.ID_DOC) "
    "  AS IDDOCUMENTOPDF "
    "FROM CADLIC C LEFT JOIN MODLIC M ON M.MODLIC = C.MODLIC "
    "WHERE (C.MODLIC IN ('DI01', 'DI02', 'IN01') OR UPPER(M.DESCRICAO) IN ('DISPENSA', 'INEXIGIBILIDADE')) "
    "AND ((C.COMP = '3' AND UPPER(C.LIBERACOMPRA) = 'S') OR UPPER(C.CHAMADAPUB) = 'S') "
    "AND EXISTS (SELECT 1 FROM CADPROLIC P WHERE P.NUMLIC = C.NUMLIC) "
    "AND COALESCE(TRIM(C.CODTCE), '') = '' AND C.ANO >= 2019 ";

// Turns the phase text of a responsible person into the number of its row in the table, 1 to 5, or
// -1 when no label matches. "02- Cotação de preços" and "2 - Cotação de preços" both give 2.
// ListaResponsaveisProcesso receives it as a callback.
int codResponsabilidadeDispensa(const QString& fase)
{
    // The position of a row is its code, so rows must not be reordered. Both spellings are kept
    // because they differ in more than the leading zero: the fifth pair also has different
    // wording.
    static const char* const kFases[][2] = {
        {"01- Autorização para abertura do procedimento de dispensa ou inexigibilidade",
         "1 - Autorização para abertura do procedimento de dispensa ou inexigibilidade"},
        {"02- Cotação de preços", "2 - Cotação de preços"},
        {"03- Informação de existência de recursos orçamentários",
         "3 - Informação de existência de recursos orçamentários"},
        {"04- Ratificação", "4 - Ratificação"},
        {"05- Publicação em órgão oficial", "5 - Publicação"},
    };
    const QString f = fase.trimmed().toUpper();
    // The bound repeats the number of rows in kFases; a row added there is not compared until this
    // 5 grows too.
    for (int i = 0; i < 5; ++i)
        if (f == QString::fromUtf8(kFases[i][0]).toUpper() || f == QString::fromUtf8(kFases[i][1]).toUpper())
            return i + 1;
    return -1;
}

// Strips the punctuation of a document number: "12.345.678/0001-90" becomes "12345678000190".
// Other characters, letters included, stay, and only outer blanks are trimmed.
QString soDigitos(QString s)
{
    return s.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/')).trimmed();
}

// Finds the number of a supplier's certificate by its description, since the table is searched by
// text and not by a kind code. The pattern must be in lower case, because the column is lowered
// before the LIKE. With several matches the lowest SEQ wins; with none the result is an empty
// string.
QString certidao(db::Connection& c, std::int64_t codif, const char* padrao)
{
    db::DataSet d = c.query(QStringLiteral("SELECT FIRST 1 DOCNUMCRC FROM DESFORCRC WHERE CODIF = ? AND "
                                           "LOWER(DESCRICAO) LIKE ? ORDER BY SEQ"),
                            {db::val(codif), db::val(QString::fromUtf8(padrao))});
    d.first();
    return d.isEmpty() ? QString() : d["DOCNUMCRC"].asString().trimmed();
}

}  // namespace

db::DataSet TdmColare_Dispensa::Lista()
{
    return processosDaConsulta(kSqlDispensas);
}

// Entry point for the dispatch by keys: the key is the NUMLIC itself, the filter is not used and
// the text sent is dropped.
void TdmColare_Dispensa::MontaJson(const QString& chave, const QString&) { MontaJson(chave); }

// Fills the document step by step and also hands back the process number, month and year through
// the optional outputs, which enviarProcesso needs for the send settings. Returns nullopt when
// abrirProcesso does not accept the row.
std::optional<TDispensaColare> TdmColare_Dispensa::MontarDocumento(const QString& Numlic, QString* proclicSaida,
                                                                   QString* mesSaida, QString* anoSaida)
{
    const std::int64_t numlic = chaveProcesso(Numlic);

    // Must run before the row is read: IDDOCUMENTOPDF in the SELECT is a subquery on the stored
    // identifiers, so a row read earlier would miss the one of a PDF uploaded here.
    pdfs().VerificaPDFArmazenado(QString::number(numlic), QString::fromLatin1(Leiaute));

    db::Connection& c = conexao();
    db::DataSet row = processoDaConsulta(kSqlDispensas, numlic);
    const std::optional<QString> aberto =
        abrirProcesso(row, Numlic, QStringLiteral("Processo não está disponível para envio da dispensa ou inexigibilidade."),
                      kSolucaoIndisponivel, kArquivo, proclicSaida, mesSaida, anoSaida);
    if (!aberto)
        return std::nullopt;
    const QString proclic = *aberto;

    // Code and description are both examined because the SELECT accepts a row by either one. A
    // modality with another code but the description "Dispensa" is thus still recognised. Each row
    // of the SELECT sets at least one of the two flags below.
    const QString modlic = row["MODLIC"].asString().trimmed().toUpper();
    const QString descricao = row["DESCRICAOMODALIDADE"].asString().trimmed().toUpper();
    const bool inexigibilidade = modlic == QLatin1String("IN01") || descricao == QLatin1String("INEXIGIBILIDADE");
    const bool dispensa = modlic == QLatin1String("DI01") || modlic == QLatin1String("DI02") ||
                          descricao == QLatin1String("DISPENSA");

    TDispensaColare d;
    d.exercicioProcesso = row["EXERCICIOPROCESSO"].asInt();
    // Number and year joined by a slash: PROCESSO 12 and PROCESSO_ANO 2023 give "12/2023".
    d.numeroProcessoAdministrativo =
        row["PROCESSO"].asString().trimmed() + QStringLiteral("/") + row["PROCESSO_ANO"].asString().trimmed();
    // The process type depends on four inputs together: the public call flag, the two modality
    // flags and the legal article. Step 8 reads the result to decide whether suppliers are listed,
    // so it has to be set before that.
    d.codTipoProcesso = codTipoProcessoDispensa(row["CHAMADAPUB"].asString().trimmed(), inexigibilidade, dispensa,
                                                row["ARTIGO_INCISO"].asString().trimmed());
    d.idDocumentoPDF = row["IDDOCUMENTOPDF"].asString().trimmed();
    d.dataInicioProcessoDispensa = FormataDataColare(row["DATAINICIOPROCESSODISPENSA"].asDate());
    d.codNaturezaObjeto = row["CODNATUREZAOBJETO"].asInt();
    d.descricaoNaturezaObjetoOutros = row["DESCRICAONATUREZAOBJETOOUTROS"].asString();
    // Without a selected representation the unit goes out as 0.
    d.idUnidadeGestora = transporte().RepresentacaoSelecionada ? transporte().RepresentacaoSelecionada->FUnidadeId : 0;
    d.idFase2DesertaFracassada = 0;
    d.servicoContinuo = false;
    d.codTipoEnvio = 1;

    // 3. Publications.
    {
        // One PDF serves all publications: the first by ID_DOC whose model has court code 15 or
        // 17. When there is none, each publication gets an empty identifier.
        db::DataSet idPub = c.query(QStringLiteral("SELECT FIRST 1 D.NOME_ARQDIGITAL_TCE FROM DOCUMENTOS_RTF D "
                                                   "JOIN MODELO_RTF M ON M.CODIGO = D.TIPO WHERE D.NUMLIC = ? AND "
                                                   "M.CODIGO_TCE IN (15, 17) AND UPPER(D.TPARQDIGITAL) = 'PDF' "
                                                   "ORDER BY D.ID_DOC"),
                                    {db::val(numlic)});
        idPub.first();
        const QString id = idPub.isEmpty() ? QString() : idPub["NOME_ARQDIGITAL_TCE"].asString().trimmed();
        db::DataSet p = c.query(QStringLiteral("SELECT DTPUB, TIPOPUBL, NOMPUBL FROM PUBLICLIC WHERE NUMLIC = ? "
                                               "ORDER BY SEQ"),
                                {db::val(numlic)});
        for (p.first(); !p.eof(); p.next()) {
            TPublicacao pub;
            pub.codVeiculoPublicacao = codVeiculoPublicacaoPorRotuloSemCaixa(p["TIPOPUBL"].asString().trimmed());
            pub.descricao = p["NOMPUBL"].asString();
            pub.dataPublicacao = FormataDataColare(p["DTPUB"].asDate());
            pub.idDocumentoPDF = id;
            d.publicacao.push_back(pub);
        }
    }

    // 4. Items.
    {
        // The outer joins keep an item even when its catalogue entry, unit mapping or quotation is
        // missing; an inner join would silently drop it from the document.
        db::DataSet it = c.query(
            QStringLiteral("SELECT P.ITEM, E.DISC1, E.CADPROTCE, U.TCEMT_COD, E.UNID1 AS SIGLA, P.QUAN1, P.VAMED1, "
                           "O.DTORC FROM CADPROLIC P LEFT JOIN CADEST E ON E.CADPRO = P.CADPRO "
                           "LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = E.UNID1 "
                           "LEFT JOIN CADORC O ON O.ID_CADORC = P.ID_CADORC "
                           "WHERE P.NUMLIC = ? ORDER BY P.ITEM"),
            {db::val(numlic)});
        for (it.first(); !it.eof(); it.next()) {
            const QString unidade = it["TCEMT_COD"].asString().trimmed();
            // toInt gives 0 for text that is not a number, so the test catches a blank, a "0" and
            // a non-numeric mapping alike. The item is still added after the message.
            if (unidade.isEmpty() || unidade.toInt() == 0)
                log(QStringLiteral("Código de Medida do TCM é inválido ou não foi informado."),
                    QStringLiteral("Cadastro de Unidade de medida - Sigla ") + it["SIGLA"].asString().trimmed() +
                        QStringLiteral(" do KWEN"),
                    QStringLiteral("Acesse o menu \"Configurações > Correlacionar unidades de medida\", localize a "
                                   "sigla com erro e faça a parametrização."),
                    kArquivo);
            uDispensaColare::TItem i;
            i.numeroItem = it["ITEM"].asInt();
            i.descricaoItem = it["DISC1"].asString();
            const QString unico = it["CADPROTCE"].asString().trimmed();
            // A blank catalogue code becomes -1, which keeps "not informed" apart from a code that
            // was filled in but reads as 0. The unit of measure below follows the same rule.
            i.codigoUnicoMercadoriaOuServico = unico.isEmpty() ? -1 : unico.toInt();
            i.codUnidadeMedida = unidade.isEmpty() ? -1 : unidade.toInt();
            i.quantidade = it["QUAN1"].asDecimal();
            i.valorDeReferencia = it["VAMED1"].asDecimal();
            i.dataCotacao = FormataDataColare(it["DTORC"].asDate());
            i.codOrigemValorReferencia = 7;
            // Only unit code 16 carries a quantity here, equal to the item's own; other units, or
            // a null quantity, send -1. With unit "16" and QUAN1 50 the field is 50, with unit "1"
            // it is -1.
            i.quantidadeDesdobraUnidade =
                unidade == QLatin1String("16") && !it["QUAN1"].isNull() ? it["QUAN1"].asDecimal() : db::Decimal(-1, 0);
            d.item.push_back(i);
        }
    }

    // 5. Responsible persons.
    d.responsaveis = ListaResponsaveisProcesso(c, numlic, {}, codResponsabilidadeDispensa);

    // 6. Exactly one budget resource.
    {
        // The resource is added to the document even when the queries below find nothing; it then
        // keeps its default origin and has no allocations.
        TRecursoOrcamentario recurso;
        db::DataSet rec = c.query(QStringLiteral("SELECT FIRST 1 TESOURO, RECURSOPROP_FUN, RECURSOPROP_ADM, "
                                                 "OPERACAOCRED, TRANSFCONV_EST, TRANSFCONV_FED FROM RECURSOLIC "
                                                 "WHERE NUMLIC = ? ORDER BY SEQ"),
                                  {db::val(numlic)});
        // Gives one row per allocation, whatever the number of items charged to it: items of 100
        // and 50 on the same FICHA become one row with VALOR 150. Items whose FICHA is not in
        // DESDIS do not take part.
        db::DataSet dot = c.query(
            QStringLiteral("SELECT D.FICHA, U.CODAUDESP AS ORGAO, E.CODAUDESP AS UNIDADEORC, D.FUNCAO, D.SUBFUNCAO, "
                           "D.PROGRAMA, D.PROJATIV, A.TIPO AS TIPOACAO, D.CATEGORIA, D.GRUPO, D.MODALIDADE, "
                           "D.ELEMENTO, D.DESDOBRO, D.FONGRUPO, D.FONCODIGO, SUM(P.VATOMED1) AS VALOR "
                           "FROM CADPROLIC P JOIN DESDIS D ON D.FICHA = P.FICHA "
                           "LEFT JOIN TABPROJATIV A ON A.PROJATIV = D.PROJATIV "
                           "LEFT JOIN TABUNIDADE U ON U.PODER = D.PODER AND U.ORGAO = D.ORGAO AND "
                           "U.UNIDADE = D.UNIDADE AND U.CODLO = D.CODLO "
                           "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE P.NUMLIC = ? "
                           "GROUP BY D.FICHA, U.CODAUDESP, E.CODAUDESP, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, "
                           "A.TIPO, D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO, D.DESDOBRO, D.FONGRUPO, "
                           "D.FONCODIGO ORDER BY D.FICHA"),
            {db::val(numlic)});
        rec.first();
        // Both sides are needed: the flags that tell the origin and at least one allocation. If
        // either is missing, the origin is not derived.
        if (!rec.isEmpty() && !dot.isEmpty()) {
            const auto s = [&](const char* col) { return rec[col].asString().trimmed().toUpper() == QLatin1String("S"); };
            // The first match decides, so the entity's own sources come before state transfers,
            // and these before federal ones. TESOURO and TRANSFCONV_FED both "S" give 1; only
            // TRANSFCONV_FED gives 3; no flag gives -1.
            recurso.codOrigemRecurso = (s("TESOURO") || s("RECURSOPROP_FUN") || s("RECURSOPROP_ADM") || s("OPERACAOCRED"))
                                           ? 1
                                       : s("TRANSFCONV_EST") ? 2
                                       : s("TRANSFCONV_FED") ? 3
                                                             : -1;
            const QDate dataSaldo = row["DATAINICIOPROCESSODISPENSA"].asDate();
            for (dot.first(); !dot.eof(); dot.next()) {
                TDotacao t;
                t.codOrgao = dot["ORGAO"].asInt();
                t.codUnidadeOrcamentaria = dot["UNIDADEORC"].asInt();
                t.codFuncao = dot["FUNCAO"].asString().trimmed().toInt();
                t.codSubFuncao = dot["SUBFUNCAO"].asString().trimmed().toInt();
                t.codPrograma = dot["PROGRAMA"].asString().trimmed().toInt();
                t.naturezaAcao = dot["TIPOACAO"].asString().trimmed().toInt();
                t.nroProjAtiv = dot["PROJATIV"].asString().trimmed().toInt();
                // The parts are joined as text and only then converted, so their digits keep their
                // places: "3", "3", "90" and "30" give 339030. Adding them as numbers would lose
                // the positions.
                t.naturezaDespesa = (dot["CATEGORIA"].asString().trimmed() + dot["GRUPO"].asString().trimmed() +
                                     dot["MODALIDADE"].asString().trimmed() + dot["ELEMENTO"].asString().trimmed())
                                        .toInt();
                t.subelemento = dot["DESDOBRO"].asString().trimmed().toInt();
                // Group and code are joined the same way; leading zeros disappear in the
                // conversion, so "01" and "110" give 1110.
                t.codFonteRecursos =
                    (dot["FONGRUPO"].asString().trimmed() + dot["FONCODIGO"].asString().trimmed()).toInt();
                t.valorASerUtilizado = dot["VALOR"].asDecimal();
                // Asks the database for the balance of this allocation on the start date of the
                // process, not on the day of sending. No row means a default Decimal.
                db::DataSet saldo = c.query(QStringLiteral("SELECT RETORNO FROM SALDO_NA_DATA_FICHA_RESERVA(?, ?)"),
                                            {db::val(dot["FICHA"].asInteger()), db::val(dataProcedimento(dataSaldo))});
                saldo.first();
                t.saldoAtualDaDotacao = saldo.isEmpty() ? db::Decimal() : saldo["RETORNO"].asDecimal();
                recurso.dotacao.push_back(t);
            }
        }
        d.recursoOrcamentario.push_back(recurso);
    }

    // 7. Opinions of every kind, CPF in digits.
    d.parecer = ListaPareceres(c, numlic, {}, codTipoParecerTribunal);
    // The entries are changed in place through their pointers, after the list is complete, because
    // ListaPareceres is shared and leaves the punctuation to its caller.
    for (auto& p : d.parecer)
        p->numeroCpf = soDigitos(p->numeroCpf);

    // 8. Contracted suppliers, outside the public calls.
    if (d.codTipoProcesso != 1 && d.codTipoProcesso != 3) {
        // Takes only suppliers with status C in the highest SUBEM that has such a status. If SUBEM
        // 1 and 2 both have rows with status C, only the suppliers of 2 are listed. DISTINCT is
        // needed because CADPRO has a row per item, which would otherwise repeat the supplier.
        db::DataSet f = c.query(
            QStringLiteral("SELECT DISTINCT F.CODIF, F.CODTIP, F.INSMF, F.INEST, F.UF, F.TIPO_EMPRESA, F.NUMREGISTRO_CVM, "
                           "P.SUBEM FROM CADPRO P JOIN DESFOR F ON F.CODIF = P.CODIF "
                           "WHERE P.NUMLIC = ? AND UPPER(P.STATUS) = 'C' AND P.SUBEM >= 1 AND P.SUBEM = "
                           "(SELECT MAX(X.SUBEM) FROM CADPRO X WHERE X.NUMLIC = P.NUMLIC AND UPPER(X.STATUS) = 'C') "
                           "ORDER BY F.CODIF"),
            {db::val(numlic)});
        for (f.first(); !f.eof(); f.next()) {
            const std::int64_t codif = f["CODIF"].asInteger();
            TFornecedor fo;
            fo.codTipoDocumento = tipoDocumentoFornecedor(f["CODTIP"].asString(), -1);
            fo.numeroDocumento = soDigitos(f["INSMF"].asString());
            fo.numeroInscricaoEstadual = f["INEST"].asString().trimmed();
            fo.numeroCertidaoRegularidadeINSS = certidao(c, codif, "%certidão%inss%");
            fo.numeroCertidaoRegularidadeFGTS = certidao(c, codif, "%certidão%fgts%");
            fo.numeroCNDT = certidao(c, codif, "%cndt%");
            fo.codIbgeInscricaoEstadual = codIbgeUfTexto(f["UF"].asString());
            // True only when the company type matches and a registration number is present; the
            // type alone is not enough.
            fo.empresaDeCapitalAbertoCVM = f["TIPO_EMPRESA"].asString().trimmed().toUpper() == QLatin1String("SA - C.A.") &&
                                           !f["NUMREGISTRO_CVM"].asString().trimmed().isEmpty();
            // Partners are registered in DESFOR like suppliers, so the join through CODIF_SOCIO
            // gives their document type and number from the same columns.
            db::DataSet s = c.query(QStringLiteral("SELECT P.CODTIP, P.INSMF, S.CARGOSOCIO FROM DESFOR_SOCIOS S "
                                                   "JOIN DESFOR P ON P.CODIF = S.CODIF_SOCIO WHERE S.CODIF = ? "
                                                   "ORDER BY S.CODIF_SOCIO"),
                                    {db::val(codif)});
            for (s.first(); !s.eof(); s.next()) {
                TQuadroSocioFornecedor q;
                q.codTipoDocumento = tipoDocumentoFornecedor(s["CODTIP"].asString(), -1);
                q.numeroDocumento = soDigitos(s["INSMF"].asString());
                // A null role is sent as -1 so that it is not mistaken for a role with code 0.
                q.codTipoParticipacao = s["CARGOSOCIO"].isNull() ? -1 : s["CARGOSOCIO"].asInt();
                fo.quadroSocietario.push_back(q);
            }
            // Uses the SUBEM found for this supplier, so prices from earlier rounds do not mix
            // with the contracted ones.
            db::DataSet pr = c.query(QStringLiteral("SELECT ITEM, VAUN1, QUAN1 FROM CADPRO WHERE NUMLIC = ? AND "
                                                    "CODIF = ? AND SUBEM = ? ORDER BY ITEM"),
                                     {db::val(numlic), db::val(codif), db::val(f["SUBEM"].asInteger())});
            for (pr.first(); !pr.eof(); pr.next()) {
                uDispensaColare::TPrecoContratado p;
                p.numeroItem = pr["ITEM"].asInt();
                p.valorUnitario = pr["VAUN1"].asDecimal();
                p.quantidade = pr["QUAN1"].asDecimal();
                fo.precoContratado.push_back(p);
            }
            d.fornecedorContratado.push_back(fo);
        }
    }
    return d;
}

// Leaves the order of building and sending to enviarProcesso; the function passed here only turns
// the process number, month and year into the settings of this layout.
QString TdmColare_Dispensa::MontaJson(const QString& Numlic)
{
    return enviarProcesso(
        Numlic, kArquivo, &TdmColare_Dispensa::MontarDocumento,
        [&](const TDispensaColare&, const QString& proclic, const QString& mes, const QString& ano) {
            // The screen is told of logged errors before the settings are returned. The callback
            // is optional, hence the second test.
            if (transporte().TotalErros >= 1 && transporte().aoRegistrarErros)
                transporte().aoRegistrarErros();
            EnvioDocumento e;
            e.layout = QString::fromLatin1(Leiaute);
            e.arquivoLog = kArquivo;
            e.mes = mes;
            e.ano = ano;
            e.chave = QStringLiteral("Licitação ") + proclic;
            e.mensagemBloqueio = QStringLiteral("Envio falhou. Verifique a aba \"Log de erros\" para mais detalhes.");
            e.mensagemGravacao = QStringLiteral("Erro ao salvar o ID gerado pelo COLARE na licitação ") + proclic;
            const std::int64_t numlic = Numlic.trimmed().toLongLong();
            // Built last because it takes e.chave, which must already hold the process number.
            e.gravacao = gravacaoProcesso(numlic, QStringLiteral("DI"), e.chave);
            return e;
        });
}
