// The rescission module against the stand-in server and a demo database: the
// list the send window shows, a transmission of the ticked rows through the
// transport's dataset form, the document's fields, the checks and warnings in
// the run's log, the PDF identifiers stored and the write-back.

#include "ambienteconstrutores.h"
#include "colare/construtores/dmcolarecontratorescisao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace quarv;
using namespace quarv::colare;
using namespace quarv::test;

namespace {

// Fixture that plays the send window. listaMarcada ticks rows in the module's dataset and
// transmitir hands that dataset to the transport. ofertados, estadoRescisao and logDoTipo then
// read the outcome from three separate places: a new list, the database row and the run's log.
class Rescisao : public TesteConstrutor<TDmColare_ContratoRescisao> {
protected:
    // The send window's list of the year with the given contracts ticked.
    db::ClientDataSet& listaMarcada(const QStringList& contratos)
    {
        // Held by reference: the tests go on looking at this dataset after the send, to see its
        // filter and row count.
        db::ClientDataSet& l = construtor().AbrirVisualizaRescisao(2019);
        for (l.first(); !l.eof(); l.next())
            if (contratos.contains(l["CONTRATO"].asString().trimmed())) {
                l.edit();
                l["GERAR"].setString(QStringLiteral("S"));
                // The tick stays in the dataset, as no updates are applied here. The failing sends
                // expect ENVIOU_TCE to be still empty in the table, so this T must not reach it.
                l["ENVIOU_TCE"].setString(QStringLiteral("T"));
                l.post();
            }
        return l;
    }
    QStringList ofertados(int ano = 2019)
    {
        QStringList r;
        // Asks the module again on each call, so the result shows what a newly opened window would
        // offer, whatever state the ticked dataset is in.
        db::DataSet l = construtor().Lista(ano);
        for (l.first(); !l.eof(); l.next())
            r << l["CONTRATO"].asString().trimmed();
        return r;
    }
    // The stored status as CODTCE|ENVIOU_TCE|DTENVIO_TCE: "77|CR|2019-07-15" after a successful
    // send, "||" while the three columns are empty. Comparing one string catches a write-back that
    // changed only some of them.
    QString estadoRescisao(const QString& contrato)
    {
        db::DataSet d = conexao().query(QStringLiteral("SELECT CODTCE, ENVIOU_TCE, DTENVIO_TCE FROM CONTRATOSADITAMENTO "
                                                       "WHERE CONTRATO = ? AND TERMO = '00000/00'"),
                                        {db::val(contrato)});
        d.first();
        return d["CODTCE"].asString() + QLatin1Char('|') + d["ENVIOU_TCE"].asString() + QLatin1Char('|') +
               d["DTENVIO_TCE"].asDate().toString(Qt::ISODate);
    }
    // Messages of one type in the order they were logged: "E" for errors, "A" for warnings. Tests
    // compare whole lists, so the order counts.
    QStringList logDoTipo(const QString& tipo) const
    {
        QStringList r;
        for (const auto& l : m_dm->cdsLog)
            if (l.TIPO == tipo)
                r << l.MSG_ERRO;
        return r;
    }
    void transmitir(db::DataSet& lista)
    {
        // The layout name, the year and "LIC" come back in the posted path,
        // /recepcao/LIC/CONTRATO_RESC/6/2019.
        m_dm->Transmitir(QStringLiteral("CONTRATO_RESC"), QStringLiteral("1"), QStringLiteral("2019"), lista, {},
                         QStringLiteral("LIC"));
    }
};

// The year asked for is that of the rescission, not of the contract: 0011/2018 is in the list of
// 2019 and the list of 2018 is empty.
TEST_F(Rescisao, ListaAsRescisoesDoAnoComMotivoETipo)
{
    db::DataSet l = construtor().Lista(2019);
    ASSERT_EQ(l.recordCount(), 2);
    l.first();
    EXPECT_EQ(l["CONTRATO"].asString(), QStringLiteral("0011/2018"));
    EXPECT_EQ(l["GERAR"].asString(), QStringLiteral("N"));
    EXPECT_EQ(l["EXERCICIO"].asInt(), 2019);
    EXPECT_EQ(l["MOTIVO_RESCISAO"].asString(), QStringLiteral("Art. 78, inciso I, Lei 8.666/93"));
    EXPECT_EQ(l["TIPO_RESCISAO"].asString(), QStringLiteral("Art. 79, inciso I, Lei 8.666/93 (unilateral)"));
    l.next();
    EXPECT_EQ(l["CONTRATO"].asString(), QStringLiteral("0004/2019"));
    EXPECT_EQ(l["DATA_RESCISAO"].asDate(), QDate(2019, 6, 30));
    EXPECT_EQ(l["MOTIVO_RESCISAO"].asString(), QStringLiteral("Art. 78, inciso XII, Lei 8.666/93"));
    EXPECT_EQ(l["TIPO_RESCISAO"].asString(), QStringLiteral("Art. 79, inciso II, Lei 8.666/93 (amigável)"));
    EXPECT_TRUE(ofertados(2018).isEmpty());
    // A contract sent as initial contract is required from 2019 on.
    conexao().execute(QStringLiteral("UPDATE CONTRATOS SET ENVIOU_TCE = NULL WHERE CODIGO = '0004/2019'"));
    // With ENVIOU_TCE cleared, 0004/2019 drops out because its own contract was not sent.
    // 0011/2018 stays, since the requirement does not reach contracts of 2018.
    EXPECT_EQ(ofertados(), (QStringList{"0011/2018"}));
}

// The full successful path. It is checked from the posted document through the stored identifiers
// to the list as the window shows it afterwards.
TEST_F(Rescisao, TransmiteAMarcadaGravaIdentificadorCrEDataEAvisaNoLog)
{
    bool logMostrado = false;
    // Must be set before the send. It is expected to fire although the run has no error: one
    // warning in the log is enough.
    transporte().aoRegistrarErros = [&] { logMostrado = true; };
    db::ClientDataSet& lista = listaMarcada({QStringLiteral("0004/2019")});
    transmitir(lista);

    const auto docs = documentosPostados();
    // An assertion, not an expectation, because the lines below index docs[0].
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].caminho, "/recepcao/LIC/CONTRATO_RESC/6/2019");
    const QJsonObject j = QJsonDocument::fromJson(docs[0].corpo).object();
    EXPECT_EQ(j.value("idContratoOriginal").toInt(), 8801);
    // The codes follow the items of the law shown in the list: inciso XII of Art. 78 gives 12 and
    // inciso II of Art. 79 gives 2.
    EXPECT_EQ(j.value("codMotivoRescisao").toInt(), 12);
    EXPECT_EQ(j.value("codTipoRescisao").toInt(), 2);
    EXPECT_EQ(j.value("data").toString(), QStringLiteral("2019-06-30"));
    // The balance while the contract's LIQUIDADO is filled in. The test of annulments empties that
    // column and gets a sum of liquidations instead.
    EXPECT_DOUBLE_EQ(j.value("saldoFinalExecutadoContrato").toDouble(), 3500);
    EXPECT_EQ(j.value("codTipoEnvio").toInt(), 1);
    // 500 belongs to the rescission's own PDF, 501 and 502 to the publications in their order, so
    // a swapped pairing of PDF and publication would show.
    EXPECT_EQ(j.value("idDocumentoPDF").toString(), QStringLiteral("500"));
    const QJsonArray pub = j.value("publicacao").toArray();
    ASSERT_EQ(pub.size(), 2);
    // Suite outlet 14 is the court's 9999.
    EXPECT_EQ(pub[0].toObject().value("codVeiculoPublicacao").toInt(), 9999);
    EXPECT_EQ(pub[0].toObject().value("idDocumentoPDF").toString(), QStringLiteral("501"));
    EXPECT_EQ(pub[1].toObject().value("codVeiculoPublicacao").toInt(), 1);
    EXPECT_EQ(pub[1].toObject().value("idDocumentoPDF").toString(), QStringLiteral("502"));
    // No annulled commitment does not hold the document back; it leads only to the warning
    // expected in the log below.
    EXPECT_TRUE(j.value("empenhoAnulacao").toArray().isEmpty());

    // The uploaded PDFs keep their identifiers, the rescission its status.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTOS_RTF WHERE ID_DOC = 5601 AND "
                                   "NOME_ARQDIGITAL_TCE = '500'")),
              db::Value(std::int64_t(1)));
    // One PDF of the rescission plus one for each of the two publications.
    EXPECT_EQ(uploads().size(), 3u);
    // 77 is the identifier received for this document, distinct from the contract's 8801 sent
    // inside it. CR is the status written to the table, not the T set when ticking.
    EXPECT_EQ(estadoRescisao(QStringLiteral("0004/2019")), QStringLiteral("77|CR|2019-07-15"));
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("Rescisão do contrato 0004/2019: identificador 77")));
    EXPECT_TRUE(logDoTipo(QStringLiteral("E")).isEmpty());
    EXPECT_EQ(logDoTipo(QStringLiteral("A")),
              (QStringList{QStringLiteral("Aviso: Nenhum empenho de anulação foi vinculado na rescisão do contrato "
                                          "\"0004/2019\".")}));
    EXPECT_EQ(m_dm->cdsLog[0].ARQUIVO, QStringLiteral("ContratoRescisao"));
    EXPECT_TRUE(logMostrado);
    // The list was read again: the sent rescission is gone, the filter off.
    EXPECT_FALSE(lista.filtered());
    EXPECT_EQ(lista.recordCount(), 1);
    EXPECT_EQ(ofertados(), (QStringList{"0011/2018"}));
}

// Failed checks stop the document before it is posted but do not throw: the user learns of them
// from the log, and the row keeps its empty status.
TEST_F(Rescisao, SemAnexosNemPublicacoesNadaEEnviadoEOsErrosVaoAoLog)
{
    db::ClientDataSet& lista = listaMarcada({QStringLiteral("0011/2018")});
    EXPECT_NO_THROW(transmitir(lista));
    EXPECT_TRUE(documentosPostados().empty());
    // Contract and term are joined by a slash, so "0011/2018" and "00000/00" read as one run.
    const QString ct = QStringLiteral("(Contrato/Termo: 0011/2018/00000/00)");
    EXPECT_EQ(logDoTipo(QStringLiteral("E")),
              (QStringList{QStringLiteral("Erro: Não foi encontrado o anexo da rescisão do contrato. Verifique se o "
                                          "modelo do documento está vinculado como tipo 23 do TCE. ") +
                               ct,
                           QStringLiteral("Erro: Nenhum anexo de publicação foi encontrado para a rescisão do "
                                          "contrato. Verifique se o modelo do documento está vinculado como tipo 19 "
                                          "do TCE. ") +
                               ct}));
    // The warning is logged even when errors already keep the document from going.
    EXPECT_EQ(logDoTipo(QStringLiteral("A")).size(), 1);
    EXPECT_EQ(construtor().Erros.size(), 2);
    EXPECT_EQ(estadoRescisao(QStringLiteral("0011/2018")), QStringLiteral("||"));
    // A contract of 2018 never sent goes as -1.
    const auto d = construtor().MontarClasseColare(QStringLiteral("0011/2018"), QStringLiteral("00000/00"),
                                                   QDate(2019, 3, 15));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->idContratoOriginal, -1);
    EXPECT_EQ(d->saldoFinalExecutadoContrato, db::Decimal());
}

// Calls the module's steps one by one, without the transport, so that each result can be checked
// on the document between them.
TEST_F(Rescisao, AnulacoesPublicacaoInvalidaEAnexosAMais)
{
    // FICHA is borrowed from an existing DESDIS row, so the new commitment is tied to the demo's
    // budget without fixing a number here.
    conexao().execute(QStringLiteral(
        "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, CODIF, VADEM, CONTRATO, TPEM) "
        "SELECT 7779001, FICHA, 9101, DATE '2019-04-10', 90004, 5000, '0004/2019', 'OR' FROM DESDIS ROWS 1"));
    // PKEMPA links this annulment to commitment 7779001 above. The document must show the
    // original's number and date (9101, 10 April) with the annulment's own date, and the value
    // -3000 as a positive 3000.
    conexao().execute(QStringLiteral(
        "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, CODIF, VADEM, CONTRATO, TERMO, TPEM, PKEMPA, "
        "CHAVE_DOCUMENTO_PDF) SELECT 7779002, FICHA, 9102, DATE '2019-06-30', 90004, -3000, '0004/2019', '00000/00', "
        "'AN', 7779001, 'anul-1' FROM DESDIS ROWS 1"));
    // Liquidations of the year up to the rescission date, when LIQUIDADO is empty.
    conexao().execute(QStringLiteral("UPDATE CONTRATOS SET LIQUIDADO = NULL WHERE CODIGO = '0004/2019'"));
    // Dated before the rescission of 30 June, so its 1200 count towards the balance.
    conexao().execute(QStringLiteral("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (7779001, 1, "
                                     "DATE '2019-05-02', 1200)"));
    // Dated two days after the rescission: its 800 must stay out, which leaves 1000 + 1200 = 2200.
    conexao().execute(QStringLiteral("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (7779001, 2, "
                                     "DATE '2019-07-02', 800)"));
    // Suite outlet 3 has no court code; a third publication PDF.
    conexao().execute(QStringLiteral("UPDATE CONTRATOS_PUBLICACOES SET VEICPUB = 3 WHERE CONTRATO = '0004/2019' AND SEQ = 2"));
    // TIPO holds the model's code, not the court's: model 18 is mapped to court type 19, the one
    // for publications.
    conexao().execute(QStringLiteral("INSERT INTO DOCUMENTOS_RTF (ID_DOC, NUMERO, CHAVE, DATADOC, TIPO, TPARQDIGITAL, "
                                     "NOME_ARQDIGITAL_TCE) VALUES (5699, 9, '0004/2019', DATE '2019-07-04', 18, 'PDF', "
                                     "'ja-no-colare')"));
    const QString c = QStringLiteral("0004/2019");
    const QString t = QStringLiteral("00000/00");
    const QDate data(2019, 6, 30);
    // Order matters from here on: the document is built first, the two upload calls then fill in
    // its PDF identifiers, and only after that can the validation tell which are missing.
    auto d = construtor().MontarClasseColare(c, t, data);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->saldoFinalExecutadoContrato, db::Decimal(1000 + 1200, 0));
    ASSERT_EQ(d->empenhoAnulacao.size(), 1u);
    EXPECT_EQ(d->empenhoAnulacao[0]->numeroEmpenho, 9101);
    EXPECT_EQ(d->empenhoAnulacao[0]->dataEmpenho, QStringLiteral("2019-04-10"));
    EXPECT_EQ(d->empenhoAnulacao[0]->dataAnulacaoEmpenho, QStringLiteral("2019-06-30"));
    EXPECT_EQ(d->empenhoAnulacao[0]->valorAnulacaoEmpenho, db::Decimal(3000, 0));
    EXPECT_EQ(d->empenhoAnulacao[0]->idDocumentoPDF, QStringLiteral("anul-1"));
    EXPECT_TRUE(construtor().TransmitePdfRescisao(c, t, data, *d));
    // Still true with one PDF too many: the surplus is a warning, not a failure.
    EXPECT_TRUE(construtor().TransmitePdfPublicacoes(c, t, data, *d));
    // Two publications take the first two of the three PDFs.
    EXPECT_EQ(d->publicacao[0]->idDocumentoPDF, QStringLiteral("501"));
    EXPECT_EQ(d->publicacao[1]->idDocumentoPDF, QStringLiteral("502"));
    EXPECT_FALSE(construtor().ValidaContratoRescisao(c, t, data, *d));
    EXPECT_EQ(construtor().Erros,
              (QStringList{QStringLiteral("Erro: Veículo de publicação da publicação 1 é inválido para o Colare. "
                                          "Somente os seguintes valores são aceitos: [1, 2, 3, 4, 5, 6, 7, 8, 9, 9999] "
                                          "(Contrato/Termo: 0004/2019/00000/00)")}));
    EXPECT_EQ(construtor().Avisos,
              (QStringList{QStringLiteral("Aviso: Existem mais anexos de publicações do que publicações cadastradas "
                                          "na rescisão do contrato \"0004/2019\".")}));
}

// One answer of the court's server to the document, and how the send should end.
struct FalhaRescisao {
    const char* nome;
    RespostaRoteiro resposta;
    // Whether the send throws AppError. The 412 is handled within the run, while the 500 breaks it
    // off.
    bool excecao;
};

// Lets GoogleTest print the case's name in a failure instead of the struct's raw bytes.
void PrintTo(const FalhaRescisao& f, std::ostream* os) { *os << f.nome; }

// WithParamInterface and not TestWithParam, because Rescisao already brings the GoogleTest base
// class and a second copy would make it ambiguous.
class FalhaDaRescisao : public Rescisao, public ::testing::WithParamInterface<FalhaRescisao> {};

TEST_P(FalhaDaRescisao, NadaEGravadoEARescisaoContinuaOferecida)
{
    const FalhaRescisao f = GetParam();
    // Captures a copy, so the answer does not depend on a local variable of the test body.
    respostaDocumento = [f](const PedidoRecebido&) { return f.resposta; };
    db::ClientDataSet& lista = listaMarcada({QStringLiteral("0004/2019")});
    bool lancou = false;
    // Only AppError is expected; an exception of another type escapes and fails the test.
    try {
        transmitir(lista);
    } catch (const AppError&) {
        lancou = true;
    }
    EXPECT_EQ(lancou, f.excecao);
    // The document did reach the server, and just once: a refused send is not repeated.
    EXPECT_EQ(documentosPostados().size(), 1u);
    EXPECT_EQ(estadoRescisao(QStringLiteral("0004/2019")), QStringLiteral("||"));
    // The filter must come off on both paths, with and without the exception; otherwise the window
    // would go on showing only part of its rows.
    EXPECT_FALSE(lista.filtered());
    EXPECT_EQ(lista.recordCount(), 2);
    EXPECT_TRUE(ofertados().contains(QStringLiteral("0004/2019")));
    EXPECT_FALSE(m_gravador.contem(QStringLiteral("Transmissão concluída com sucesso!")));
}

INSTANTIATE_TEST_SUITE_P(
    Tribunal, FalhaDaRescisao,
    ::testing::Values(FalhaRescisao{"rejeicao412", {412, "Precondition Failed", R"({"message":"Contrato não encontrado"})"},
                                    false},
                      FalhaRescisao{"erro500", {500, "Internal Server Error", "pane"}, true}),
    [](const ::testing::TestParamInfo<FalhaRescisao>& i) { return std::string(i.param.nome); });

// A 500 on an upload is treated more mildly than a 500 on the document: it becomes an error of
// that rescission, and the remaining PDFs are still tried.
TEST_F(Rescisao, UploadQueFalhaEUmErroDaRescisaoEAsOutrasSeguem)
{
    servidor().responder = [](const PedidoRecebido& p) {
        if (p.caminho == "/recepcao/arquivo/upload")
            return RespostaRoteiro{500, "Internal Server Error", "pane"};
        return substituto::respostaPadrao(p);
    };
    db::ClientDataSet& lista = listaMarcada({QStringLiteral("0004/2019"), QStringLiteral("0011/2018")});
    EXPECT_NO_THROW(transmitir(lista));
    EXPECT_TRUE(documentosPostados().empty());
    const QStringList erros = logDoTipo(QStringLiteral("E"));
    // Two errors for 0011 (sent first), then three failed uploads and three
    // missing identifiers for 0004.
    EXPECT_EQ(erros.size(), 8) << erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(erros.filter(QStringLiteral("Erro: Erro geral na transmissão do PDF")).size(), 3);
    // A failed upload must leave the identifier null in each of the three PDF rows.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTOS_RTF WHERE ID_DOC IN (5601, 5602, 5603) AND "
                                   "NOME_ARQDIGITAL_TCE IS NULL")),
              db::Value(std::int64_t(3)));
    EXPECT_EQ(estadoRescisao(QStringLiteral("0004/2019")), QStringLiteral("||"));
}

// The court has accepted the document, but the local write fails. The row cannot hold the
// identifier then, so the message has to carry it to the user.
TEST_F(Rescisao, GravacaoQueFalhaNoBancoNadaMudaEMostraOIdentificador)
{
    // Created before the trigger, whose body refers to it.
    conexao().execute(QStringLiteral("CREATE EXCEPTION E_TESTE_BLOQUEIO 'registro bloqueado pelo teste'"));
    // Blocks only the update that writes CR, so everything up to the write-back runs as usual.
    conexao().execute(QStringLiteral("CREATE TRIGGER T_TESTE_RESC FOR CONTRATOSADITAMENTO BEFORE UPDATE AS BEGIN "
                                     "IF (NEW.ENVIOU_TCE = 'CR') THEN EXCEPTION E_TESTE_BLOQUEIO; END"));
    db::ClientDataSet& lista = listaMarcada({QStringLiteral("0004/2019")});
    QString mensagem;
    try {
        transmitir(lista);
    } catch (const AppError& e) {
        mensagem = e.message();
    }
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Erro ao salvar o ID gerado pelo COLARE. "))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("identificador 77"))) << mensagem.toStdString();
    EXPECT_EQ(estadoRescisao(QStringLiteral("0004/2019")), QStringLiteral("||"));
    EXPECT_TRUE(logDoTipo(QStringLiteral("E")).join(QLatin1Char('\n')).contains(QStringLiteral("0004/2019")));
    EXPECT_FALSE(lista.filtered());
}

// Passes a dataset without GERAR straight to the module; the missing field must be reported before
// anything is posted.
TEST_F(Rescisao, ListaSemOCampoGerarEUmErroClaro)
{
    db::DataSet l = conexao().query(QStringLiteral("SELECT CONTRATO, TERMO, DTLAN AS DATA_RESCISAO FROM CONTRATOSADITAMENTO"));
    try {
        construtor().TransmitirDados(l);
        // Reached only if the call returns without throwing.
        ADD_FAILURE() << "deveria falhar";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível encontrar o campo \"GERAR\". Por favor entre em "
                                              "contato com o suporte."));
    }
    EXPECT_TRUE(documentosPostados().empty());
}

}  // namespace
