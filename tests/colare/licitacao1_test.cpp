// The phase-1 builder and the common sending steps, against the stand-in
// server and a demo database: what is posted, where, what is written back,
// what a second run offers, and every way the sending can fail.

#include "ambienteconstrutores.h"
#include "colare/construtores/dmcolarelicitacao1.h"

#include <QDir>
#include <QFile>

using namespace quarv;
using namespace quarv::colare;
using namespace quarv::test;

namespace {

class Licitacao1 : public TesteConstrutor<TDmColare_Licitacao1> {
protected:
    // The text has three parts joined by bars: identifier, sending state and date. A stored
    // sending reads "77|L1|2019-07-15"; a process with none of the three reads "||".
    QString estado(int numlic) { return estadoLicitacao(numlic); }


};

TEST_F(Licitacao1, ListaSoOsProcessosProntosParaAFase1)
{
    // 1004 is a dispensation, 1005 of the year before 2019, 1006 already sent.
    EXPECT_EQ(ofertados(), (QStringList{"1001", "1002", "1003"}));
}

TEST_F(Licitacao1, EnviaODocumentoGravaIdentificadorEstadoEDataENaoOfereceDeNovo)
{
    // This must be set before MontaJson, because the copy read at the end of this test is written
    // during the sending.
    transporte().SalvarJson = true;
    const QString texto = construtor().MontaJson(QStringLiteral("1001"));

    const auto docs = documentosPostados();
    // ASSERT and not EXPECT: with no document posted, docs[0] below would read past the end of an
    // empty list.
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].caminho, "/recepcao/LIC/LICITACAOFASE1/3/2019");
    // Each PDF upload asked a fresh token, which the document's post then uses.
    EXPECT_EQ(docs[0].cabecalhos.value("authorization"), "token-de-demonstracao.41");
    // The whole body is compared, so a change in a field, its order or its format shows up here,
    // and the expected file has to change with it.
    EXPECT_EQ(QString::fromUtf8(docs[0].corpo), esperado(QStringLiteral("construtor_licitacaofase1_1001.json"), docs[0].corpo));
    // MontaJson returns the text as posted, after the adjustments. The last check of this test
    // relies on that when it looks for a field that was taken out.
    EXPECT_EQ(texto, QString::fromUtf8(docs[0].corpo));

    // The two PDFs went first and keep their identifiers, quotes stripped.
    EXPECT_EQ(uploads().size(), 2u);
    // The row count also proves the stripping: an identifier stored with its JSON quotes would not
    // equal '500' or '501', and the count would fall below 2.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTOS_RTF WHERE NUMLIC = 1001 AND "
                                   "NOME_ARQDIGITAL_TCE IN ('500', '501')")),
              db::Value(std::int64_t(2)));
    // The process number 001/2019 becomes 001_2019 in both the folder and the file name, since a
    // slash would start another folder level.
    EXPECT_TRUE(QFile::exists(QDir(pastaPdf()).filePath(QStringLiteral("001_2019/EDITAL_DE_LICITACAO001_2019.PDF"))));

    // The 77 is the identifier answered for the document, not one of the PDFs' 500 and 501. The
    // date is a constant, so the builder must not take it from the real clock.
    EXPECT_EQ(estado(1001), QStringLiteral("77|L1|2019-07-15"));
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("Transmissão concluída com sucesso!")));
    EXPECT_EQ(m_dm->TotalErros, 0);
    EXPECT_FALSE(ofertados().contains(QStringLiteral("1001")));

    // The developer copy is the text before the adjustments.
    QFile copia(QDir(pastaCopias()).filePath(QStringLiteral("LICITACAOFASE1.json")));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    const QString semAjuste = QString::fromUtf8(copia.readAll());
    // The copy still has the field with -1, while the text sent lacks the field altogether: the
    // adjustment removes the name together with the value, it does not send a null.
    EXPECT_TRUE(semAjuste.contains(QStringLiteral("\"codRegimeExecucao\":-1")));
    EXPECT_FALSE(texto.contains(QStringLiteral("codRegimeExecucao")));
}

TEST_F(Licitacao1, SemCopiaForaDoModoDesenvolvedor)
{
    transporte().SalvarJson = false;
    construtor().MontaJson(QStringLiteral("1002"));
    EXPECT_EQ(documentosPostados().size(), 1u);
    // This holds only while the copies folder starts without a file of that name, so the folder
    // must not keep the copy made by another test.
    EXPECT_FALSE(QFile::exists(QDir(pastaCopias()).filePath(QStringLiteral("LICITACAOFASE1.json"))));
}

TEST_F(Licitacao1, CadaProblemaDoProcessoFicaNoLogENadaEEnviado)
{
    // Problems in the data do not make MontaJson throw. It returns normally and the findings are
    // read from the log, unlike Transmitir, which ends with an AppError in the next test.
    construtor().MontaJson(QStringLiteral("1003"));
    EXPECT_TRUE(documentosPostados().empty());
    // The checks go on after the first problem, so one run gives the user all seven. The list is
    // compared literally and in order: a new wording or another order of checks in the builder
    // needs the same change here.
    EXPECT_EQ(mensagensDoLog(),
              (QStringList{QStringLiteral("Código da natrueza do Objeto da Licitação não informado ou inválido"),
                           QStringLiteral("O código do PDF do comprovante de publicação está vazio."),
                           QStringLiteral("Não foi informada publicação de edital para este processo."),
                           QStringLiteral("Código de Medida do TCM é inválido ou não foi informado."),
                           QStringLiteral("Nenhuma comissão cadastrada para o processo licitatório"),
                           QStringLiteral("Nenhum responsável encontrado para o processo licitatório."),
                           QStringLiteral("Não foi informado nenhum parecer para este processo.")}));
    // Entry 3, counting from 0, is the unit of measure message in the list above. Its detail
    // carries the abbreviation TON, so the user can tell which record to correct.
    EXPECT_EQ(m_dm->cdsLog[3].DETALHE_ERRO, QStringLiteral("Cadastro de Unidade de medida - Sigla TON do KWEN"));
    EXPECT_EQ(m_dm->cdsLog[0].ARQUIVO, QStringLiteral("LicitacaoFase1"));
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("Licitação 003/2019 não foi enviada. Verifique a aba \"Log de erros\"")));
    EXPECT_EQ(estado(1003), QStringLiteral("||"));
}

// Process 1001 is complete and is sent when it goes alone, as an earlier test shows. Here it is
// held back only because 1003 runs first and its errors still count when 1001's turn comes, so the
// order of the two keys matters.
TEST_F(Licitacao1, UmProblemaRegistradoParaOsDocumentosSeguintesDaTransmissao)
{
    // The result is not used: the call comes first so that the callbacks can be set on m_dm before
    // Transmitir runs.
    construtor();
    bool logMostrado = false;
    QStringList progresso;
    m_dm->aoRegistrarErros = [&] { logMostrado = true; };
    m_dm->aoProgredir = [&](int i, int n, const QString& chave) { progresso << QStringLiteral("%1/%2:%3").arg(i).arg(n).arg(chave); };
    try {
        m_dm->Transmitir(QStringLiteral("LICITACAOFASE1"), QStringLiteral("1"), QStringLiteral("2019"),
                         {QStringLiteral("1003"), QStringLiteral("1001")}, {}, QStringLiteral("LIC"));
        // Reached only if Transmitir returns normally. ADD_FAILURE marks the test as failed
        // without leaving it, so the checks below still run and show what was sent.
        ADD_FAILURE() << "a transmissão com erros deveria falhar";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Ocorreram erros na geração das informações")));
    }
    EXPECT_TRUE(logMostrado);
    // The index counts from 0 and the total is the number of keys, so the last call reads 1/2 and
    // not 2/2. The call for 1001 is made although that process is not sent.
    EXPECT_EQ(progresso, (QStringList{"0/2:1003", "1/2:1001"}));
    EXPECT_TRUE(documentosPostados().empty());
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("Licitação 001/2019 não foi enviada.")));
    EXPECT_EQ(estado(1001), QStringLiteral("||"));
}

// ---- the court or the network refuses the document ----

struct Falha {
    // Also becomes the suffix of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char* nome;
    // Holds status, reason and body. The last two cases of the table also fill a fourth value, for
    // the time-out, and a fifth, for the cut connection.
    RespostaRoteiro resposta;
    const char* trechoMensagem;  // in the exception, or in the error window when null exception
    // True when MontaJson must throw. When false it must return normally, and the text is then
    // looked for in m_errosMostrados.
    bool excecao;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// Falha. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Falha& f, std::ostream* os) { *os << f.nome; }

// Licitacao1 brings the environment and WithParamInterface brings GetParam(), so the tests of this
// class are written with TEST_P.
class FalhaDoEnvio : public Licitacao1, public ::testing::WithParamInterface<Falha> {};

TEST_P(FalhaDoEnvio, NadaEGravadoEOProcessoContinuaOferecido)
{
    const Falha f = GetParam();
    // The lambda captures f by value and keeps its own copy, so the answer does not depend on how
    // long the local variable lives.
    respostaDocumento = [f](const PedidoRecebido&) { return f.resposta; };
    QString mensagem;
    try {
        construtor().MontaJson(QStringLiteral("1002"));
    } catch (const AppError& e) {
        mensagem = e.message();
    }
    // The message stays empty when nothing is thrown, so this one comparison catches both a
    // missing exception and an unexpected one.
    EXPECT_EQ(!mensagem.isEmpty(), f.excecao) << mensagem.toStdString();
    if (f.excecao) {
        EXPECT_TRUE(mensagem.contains(QString::fromUtf8(f.trechoMensagem))) << mensagem.toStdString();
    } else {
        QStringList mostrado;
        // Each error shown is a list of lines. They are joined into one text so that the expected
        // words may stand in any line of any error.
        for (const QStringList& l : m_errosMostrados)
            mostrado << l;
        EXPECT_TRUE(mostrado.join(QLatin1Char('\n')).contains(QString::fromUtf8(f.trechoMensagem)))
            << mostrado.join(QLatin1Char('\n')).toStdString();
    }
    // Exactly one post means that the sending is not repeated by itself. This matters most after a
    // time-out or a cut connection, when the court may already hold the document.
    EXPECT_EQ(documentosPostados().size(), 1u);
    EXPECT_EQ(estado(1002), QStringLiteral("||"));
    EXPECT_TRUE(ofertados().contains(QStringLiteral("1002")));
    EXPECT_FALSE(m_gravador.contem(QStringLiteral("Transmissão concluída com sucesso!")));
}

// A 412 may carry a list or a single object, and the message must be found in both. A 200 whose
// body is not JSON counts as an answer without identifier. The last two cases hold a valid
// identifier 9 that never arrives, so nothing may be stored even though the server had accepted
// the document.
INSTANTIATE_TEST_SUITE_P(
    Tribunal, FalhaDoEnvio,
    ::testing::Values(
        Falha{"rejeicao412Lista",
              {412, "Precondition Failed", R"([{"schema":{"pointer":"/lote/0"},"message":"Lote inválido"}])"},
              "Mensagem: Lote inválido", false},
        Falha{"rejeicao412Objeto", {412, "Precondition Failed", R"({"message":"Documento já enviado"})"},
              "Documento já enviado", false},
        Falha{"erro500", {500, "Internal Server Error", "pane"}, "Tente novamente mais tarde", true},
        Falha{"respostaQueNaoEJson", {200, "OK", "<html>manutenção</html>"}, "não devolveu o seu identificador", false},
        Falha{"tempoEsgotado", {200, "OK", R"({"arquivo":{"id":"9"}})", 4000}, "pode ter recebido o documento", true},
        Falha{"conexaoCortada", {200, "OK", R"({"arquivo":{"id":"9"}})", 0, true}, "pode ter recebido o documento",
              true}),
    [](const ::testing::TestParamInfo<Falha>& i) { return std::string(i.param.nome); });

TEST_F(Licitacao1, GravacaoQueFalhaNoBancoDesfazTudoEMostraOIdentificador)
{
    // The exception must exist before the trigger that names it, or the database refuses to create
    // the trigger.
    conexao().execute(QStringLiteral("CREATE EXCEPTION E_TESTE_BLOQUEIO 'registro bloqueado pelo teste'"));
    // The condition limits the block to the update that sets the state to L1, which comes after
    // the post. The document therefore reaches the server and only the write-back fails.
    conexao().execute(QStringLiteral("CREATE TRIGGER T_TESTE_CADLIC FOR CADLIC BEFORE UPDATE AS BEGIN "
                                     "IF (NEW.ENVIOTCE = 'L1') THEN EXCEPTION E_TESTE_BLOQUEIO; END"));
    QString mensagem;
    try {
        construtor().MontaJson(QStringLiteral("1002"));
    } catch (const AppError& e) {
        mensagem = e.message();
    }
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Erro ao salvar o ID gerado pelo COLARE na tabela da licitação "
                                                   "002/2019. ")))
        << mensagem.toStdString();
    // The court has already accepted the document and the row keeps no trace of it, so the message
    // and the log entry are where the user can still read the 77.
    EXPECT_TRUE(mensagem.contains(QStringLiteral("identificador 77"))) << mensagem.toStdString();
    EXPECT_EQ(estado(1002), QStringLiteral("||"));
    ASSERT_EQ(m_dm->cdsLog.size(), 1u);
    EXPECT_TRUE(m_dm->cdsLog[0].MSG_ERRO.contains(QStringLiteral("77")));
    EXPECT_TRUE(m_dm->cdsLog[0].MSG_ERRO.contains(QStringLiteral("002/2019")));
}

// A refusal of the database (a trigger's exception) reaches the user as the
// module translates database errors: its sentence, then the engine's text.
TEST_F(Licitacao1, RecusaDoBancoNaGravacaoChegaComAFraseTraduzida)
{
    const QString frase = QStringLiteral("Exceção encontrata no banco de dados.");
    conexao().execute(QStringLiteral("CREATE EXCEPTION E_TESTE_CONTABIL 'processo fechado pela contabilidade'"));
    // This trigger looks at the identifier and not at the state, so it fires on the update that
    // fills CODTCE.
    conexao().execute(QStringLiteral("CREATE TRIGGER T_TESTE_CADLIC_FECHADO FOR CADLIC BEFORE UPDATE AS BEGIN "
                                     "IF (NEW.CODTCE IS NOT NULL) THEN EXCEPTION E_TESTE_CONTABIL; END"));
    QString mensagem;
    try {
        construtor().MontaJson(QStringLiteral("1002"));
    } catch (const AppError& e) {
        mensagem = e.message();
    }
    EXPECT_TRUE(mensagem.contains(frase)) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("processo fechado pela contabilidade"))) << mensagem.toStdString();
    ASSERT_EQ(m_dm->cdsLog.size(), 1u);
    EXPECT_TRUE(m_dm->cdsLog[0].DETALHE_ERRO.startsWith(frase)) << m_dm->cdsLog[0].DETALHE_ERRO.toStdString();
    EXPECT_EQ(estado(1002), QStringLiteral("||"));

    // The same for a PDF's identifier: nothing stored, the sentence shown.
    conexao().execute(QStringLiteral("CREATE TRIGGER T_TESTE_PDF_FECHADO FOR DOCUMENTOS_RTF BEFORE UPDATE AS BEGIN "
                                     "IF (NEW.NOME_ARQDIGITAL_TCE IS NOT NULL) THEN EXCEPTION E_TESTE_CONTABIL; END"));
    // Cleared so that the text left by process 1002 cannot satisfy the checks made for 1001.
    mensagem.clear();
    try {
        construtor().MontaJson(QStringLiteral("1001"));
    } catch (const AppError& e) {
        mensagem = e.message();
    }
    EXPECT_TRUE(mensagem.contains(frase)) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("processo fechado pela contabilidade"))) << mensagem.toStdString();
    // The two PDF rows of 1001 must both stay without identifier, so the count expected is 0 and
    // not 1.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTOS_RTF WHERE NUMLIC = 1001 AND "
                                   "NOME_ARQDIGITAL_TCE IS NOT NULL")),
              db::Value(std::int64_t(0)));
}

TEST_F(Licitacao1, UploadQueFalhaDeixaOIdentificadorEmBrancoEGuardaOsAnteriores)
{
    // Declared before the handler that captures it by reference, and atomic so that the count
    // stays right if the server calls the handler from another thread.
    std::atomic<int> n{0};
    // The order of the tests matters: the upload path also starts with /recepcao/, so it must be
    // matched first. Requests outside that prefix, such as the one for a token, keep the default
    // answer.
    servidor().responder = [&](const PedidoRecebido& p) {
        if (p.caminho == "/recepcao/arquivo/upload")
            return ++n == 1 ? RespostaRoteiro{200, "OK", R"({"arquivo":"600"})"}
                            : RespostaRoteiro{500, "Internal Server Error", "pane"};
        if (p.caminho.startsWith("/recepcao/"))
            return RespostaRoteiro{200, "OK", R"({"arquivo":{"id":"1"}})"};
        return substituto::respostaPadrao(p);
    };
    EXPECT_THROW(construtor().MontaJson(QStringLiteral("1001")), AppError);
    EXPECT_TRUE(documentosPostados().empty());
    // The order by ID_DOC makes the first row the upload that got 600 and the second the one
    // answered with 500. The failure of the second does not undo the identifier already stored for
    // the first.
    db::DataSet d = conexao().query(
        QStringLiteral("SELECT NOME_ARQDIGITAL_TCE FROM DOCUMENTOS_RTF WHERE NUMLIC = 1001 ORDER BY ID_DOC"));
    ASSERT_EQ(d.recordCount(), 2);
    d.first();
    EXPECT_EQ(d["NOME_ARQDIGITAL_TCE"].asString(), QStringLiteral("600"));
    d.next();
    EXPECT_TRUE(d["NOME_ARQDIGITAL_TCE"].isNull());
    EXPECT_EQ(estado(1001), QStringLiteral("||"));
}

TEST_F(Licitacao1, ProcessoPorLotesSemLinhasDeLoteTemUmLoteZeroSoComOsItensSemLote)
{
    conexao().execute(QStringLiteral("DELETE FROM CADLOTELIC WHERE NUMLIC = 1001"));
    // Only item 3 loses its lot. Items 1 and 2 still point to lots whose rows are gone, and so
    // they do not enter the lot 0 checked below.
    conexao().execute(QStringLiteral("UPDATE CADPROLIC SET LOTELIC = NULL WHERE NUMLIC = 1001 AND ITEM = 3"));
    const auto d = construtor().MontarDocumento(QStringLiteral("1001"));
    ASSERT_TRUE(d);
    ASSERT_EQ(d->lote.size(), 1u);
    EXPECT_EQ(d->lote[0]->numeroLote, 0);
    ASSERT_EQ(d->lote[0]->item.size(), 1u);
    EXPECT_EQ(d->lote[0]->item[0]->numeroItem, 3);
}

TEST_F(Licitacao1, ProcessoComLotesNaoMarcadoPorLotesTemOsLotesSemItens)
{
    // The items of a process not flagged by lotes all fall under lote 0:
    // its lotes 1 and 2 are written, each with an empty item list.
    conexao().execute(QStringLiteral("UPDATE CADLIC SET TEM_LOTES = 'N' WHERE NUMLIC = 1001"));
    const auto d = construtor().MontarDocumento(QStringLiteral("1001"));
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->processoPorLote);
    ASSERT_EQ(d->lote.size(), 2u);
    EXPECT_EQ(d->lote[0]->numeroLote, 1);
    EXPECT_EQ(d->lote[1]->numeroLote, 2);
    EXPECT_TRUE(d->lote[0]->item.empty());
    EXPECT_TRUE(d->lote[1]->item.empty());
    EXPECT_TRUE(textoEnvio(*d).contains(QStringLiteral("\"descricaoLote\":\"COMBUST\\u00CDVEIS\",\"item\":[]}")));
}

TEST_F(Licitacao1, CadaRecursoDoProcessoLevaTodasAsDotacoes)
{
    // A second resource row, a federal transfer: two resources, origins 1 and
    // 3, each with the allocations of both budget lines of the items.
    conexao().execute(QStringLiteral("INSERT INTO RECURSOLIC (NUMLIC, SEQ, TESOURO, TRANSFCONV_EST, TRANSFCONV_FED) "
                                     "VALUES (1001, 2, 'N', 'N', 'S')"));
    const auto d = construtor().MontarDocumento(QStringLiteral("1001"));
    ASSERT_TRUE(d);
    ASSERT_EQ(d->recursoOrcamentario.size(), 2u);
    EXPECT_EQ(d->recursoOrcamentario[0]->codOrigemRecurso, 1);
    EXPECT_EQ(d->recursoOrcamentario[1]->codOrigemRecurso, 3);
    ASSERT_EQ(d->recursoOrcamentario[0]->dotacao.size(), 2u);
    ASSERT_EQ(d->recursoOrcamentario[1]->dotacao.size(), 2u);
    for (const auto& r : d->recursoOrcamentario) {
        // Items 1 and 2 (100 x 25,50 + 50 x 18,90 = 3.495,00) on one line,
        // item 3 (2.000 x 5,99 = 11.980,00) on the other.
        EXPECT_EQ(r->dotacao[0]->valorASerUtilizado, db::Decimal(349500, 2));
        // Decimal takes the digits and the number of decimal places: 1198000 with 2 places is
        // 11980.00. Both resources carry the full amounts, which are not divided between them.
        EXPECT_EQ(r->dotacao[1]->valorASerUtilizado, db::Decimal(1198000, 2));
    }
}

TEST_F(Licitacao1, ConcursoVaiSemNaturezaECriterio)
{
    // CS01 must come out as modality 4, and for it the two fields are left out of the text by
    // name, not sent empty.
    conexao().execute(QStringLiteral("UPDATE CADLIC SET MODLIC = 'CS01' WHERE NUMLIC = 1002"));
    const auto d = construtor().MontarDocumento(QStringLiteral("1002"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->codModalidadeLicitacao, 4);
    const QString texto = textoEnvio(*d);
    EXPECT_FALSE(texto.contains(QStringLiteral("codNaturezaObjeto")));
    EXPECT_FALSE(texto.contains(QStringLiteral("codTipoLicitacaoCriterioJulgamento")));
}

TEST(DataDoProcedimento, DiaMesEAnoSeparadosPorPontos)
{
    // Day 5 and month 3 differ and both need a leading zero, so swapped parts or a missing pad
    // would show.
    EXPECT_EQ(dataProcedimento(QDate(2019, 3, 5)), QStringLiteral("05.03.2019"));
}

TEST(FlagDaSuite, PrimeiraLetraTOuY)
{
    // Only the first letter counts, in either case and after leading spaces. "S" and "1" are
    // therefore false, although other fields may use S for yes.
    for (const char* v : {"True", "true", "Y", "yes", " T"})
        EXPECT_TRUE(flagVerdadeira(QString::fromLatin1(v))) << v;
    for (const char* v : {"False", "S", "N", "", "1"})
        EXPECT_FALSE(flagVerdadeira(QString::fromLatin1(v))) << v;
}

TEST(NomeSeguro, SemAcentosSeparadoresNemPontosIniciais)
{
    EXPECT_EQ(PdfsColare::nomeSeguro(QStringLiteral("EDITAL_DE_LICITAÇÃO001_2019.PDF")),
              QStringLiteral("EDITAL_DE_LICITACAO001_2019.PDF"));
    // Each of the two leading dots and each slash becomes an underscore: "..", "/" give "___", the
    // inner ".." stays, and the rest follows as "_etc_passwd". With no slash left, the result is a
    // single file name.
    EXPECT_EQ(PdfsColare::nomeSeguro(QStringLiteral("../../etc/passwd")), QStringLiteral("___.._etc_passwd"));
    EXPECT_EQ(PdfsColare::nomeSeguro(QStringLiteral("..")), QStringLiteral("__"));
}

}  // namespace
