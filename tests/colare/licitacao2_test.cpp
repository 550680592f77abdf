// The phase-2 builder against the stand-in server and a demo database: the
// list, the fields of the document of a demo process, its checks and log
// texts, the write-back and a refusal.

#include "ambienteconstrutores.h"
#include "colare/construtores/dmcolarelicitacao2.h"
#include "colare/documentos/jsonordenado.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace quarv;
using namespace quarv::colare;
using namespace quarv::test;

namespace {

// The fixture adds nothing of its own. The demo processes used here already have phase 1 stored:
// 1006 starts as "4411|L1|" and 1010 as "4412|L1|2019-03-15".
class Licitacao2 : public TesteConstrutor<TDmColare_Licitacao2> {};

TEST_F(Licitacao2, ListaSoOsProcessosComFase1EnviadaAdjudicadosEHomologados)
{
    // 1009 already had its phase 2; the others lack phase 1.
    EXPECT_EQ(ofertados(), (QStringList{"1006", "1010"}));
}

TEST_F(Licitacao2, EnviaODocumentoESubstituiOIdentificadorDaFase1)
{
    construtor().MontaJson(QStringLiteral("1006"));
    // Checked before the requests, so that a process stopped by its own data prints the log
    // messages and not just a missing document.
    EXPECT_TRUE(m_dm->cdsLog.empty()) << mensagensDoLog().join(QLatin1Char('\n')).toStdString();
    const auto docs = documentosPostados();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].caminho, "/recepcao/LIC/LICITACAOFASE2/1/2019");
    // The two minutes went up first.
    EXPECT_EQ(uploads().size(), 2u);

    // The body is parsed, not compared as text, so these checks do not depend on the order of the
    // fields. An absent number reads as 0, which none of the codes expected below is.
    const QJsonObject j = QJsonDocument::fromJson(docs[0].corpo).object();
    // The 4411 comes from the process's own row. It must be read into the document before the
    // write-back puts the 77 in its place.
    EXPECT_EQ(j.value("idLicitacaoFase1").toInt(), 4411);
    EXPECT_EQ(j.value("codTipoEnvio").toInt(), 1);
    const QJsonArray atas = j.value("atasLicitacao").toArray();
    ASSERT_EQ(atas.size(), 2);
    EXPECT_EQ(atas[0].toObject().value("codTipoAta").toInt(), 1);
    // This is the identifier answered for the first upload, so the uploads must be finished before
    // the document's text is built.
    EXPECT_EQ(atas[0].toObject().value("idDocumentoPDF").toString(), QStringLiteral("500"));
    EXPECT_EQ(atas[1].toObject().value("codTipoAta").toInt(), 4);
    EXPECT_EQ(atas[1].toObject().value("data").toString(), QStringLiteral("2019-02-14"));

    const QJsonArray lic = j.value("licitantes").toArray();
    ASSERT_EQ(lic.size(), 2);
    const QJsonObject a = lic[0].toObject();
    EXPECT_EQ(a.value("numeroDocumento").toString(), QStringLiteral("98765432000198"));
    EXPECT_EQ(a.value("codTipoDocumento").toInt(), 2);
    EXPECT_EQ(a.value("codIbgeInscricaoEstadual").toString(), QStringLiteral("52"));
    EXPECT_EQ(a.value("habilitacao").toObject().value("statusHabilitacao").toInt(), 1);
    EXPECT_TRUE(a.value("habilitacao").toObject().value("renunciaPrazoRecursal").toBool());
    EXPECT_TRUE(a.value("julgamento").isObject());
    // Only the final price that is not zero, with its status row.
    const QJsonArray mapa = a.value("mapaDePrecos").toArray();
    ASSERT_EQ(mapa.size(), 1);
    EXPECT_EQ(mapa[0].toObject().value("numeroItem").toInt(), 1);
    // 2.45 has no exact binary form, so the comparison allows the small rounding difference of a
    // double.
    EXPECT_DOUBLE_EQ(mapa[0].toObject().value("valorUnitario").toDouble(), 2.45);
    // A proposal of an earlier session only: null qualification and judgement,
    // also after a bidder that has both.
    const QJsonObject b = lic[1].toObject();
    EXPECT_EQ(b.value("numeroDocumento").toString(), QStringLiteral("11222333000181"));
    // For a key that is absent, value() gives an undefined value and isNull() is false. The check
    // therefore asks for the key to be present with an explicit null.
    EXPECT_TRUE(b.value("habilitacao").isNull());
    EXPECT_TRUE(b.value("julgamento").isNull());
    ASSERT_EQ(b.value("quadroSocietario").toArray().size(), 1);
    EXPECT_EQ(b.value("quadroSocietario").toArray()[0].toObject().value("codTipoDocumento").toInt(), 1);
    EXPECT_EQ(b.value("quadroSocietario").toArray()[0].toObject().value("codTipoParticipacao").toInt(), 2);

    const QJsonArray res = j.value("resultado").toArray();
    ASSERT_EQ(res.size(), 1);
    EXPECT_EQ(res[0].toObject().value("dataAdjudicacao").toString(), QStringLiteral("2019-02-18"));
    EXPECT_EQ(res[0].toObject().value("dataHomologacao").toString(), QStringLiteral("2019-02-20"));
    const QJsonArray pf = res[0].toObject().value("precoFinal").toArray();
    ASSERT_EQ(pf.size(), 2);
    // The first entry is marked deserted but not failed: the two flags are set separately.
    EXPECT_TRUE(pf[0].toObject().value("itemDeserto").toBool());
    EXPECT_FALSE(pf[0].toObject().value("itemFracassado").toBool());
    // Item 3 has no status row: neither deserted nor failed.
    EXPECT_EQ(pf[1].toObject().value("numeroItem").toInt(), 3);
    EXPECT_FALSE(pf[1].toObject().value("itemDeserto").toBool());
    EXPECT_FALSE(pf[1].toObject().value("itemFracassado").toBool());

    const QJsonArray resp = j.value("responsaveisPelaLicitacao").toArray();
    ASSERT_EQ(resp.size(), 2);
    EXPECT_EQ(resp[0].toObject().value("codTipoResponsabilidade").toInt(), 1);
    EXPECT_EQ(resp[1].toObject().value("codTipoResponsabilidade").toInt(), 2);
    // Every kind of opinion: J gives 1, T gives 2.
    const QJsonArray par = j.value("parecer").toArray();
    ASSERT_EQ(par.size(), 2);
    EXPECT_EQ(par[0].toObject().value("codTipoParecer").toInt(), 1);
    EXPECT_EQ(par[1].toObject().value("codTipoParecer").toInt(), 2);

    EXPECT_EQ(estadoLicitacao(1006), QStringLiteral("77|L2|2019-07-15"));
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("Identificador da fase 2: 77")));
    // The row now holds only the 77, so the phase-1 identifier is also written to the messages,
    // where it can still be found.
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("4411")));
    EXPECT_EQ(ofertados(), (QStringList{"1010"}));
}

TEST_F(Licitacao2, SocioSemCargoESemResponsavelDaFase2NaoEnvia)
{
    construtor();
    // Process 1010 goes first because it has the problems. With 1006 first, that process would
    // have no errors before it to stop it.
    EXPECT_THROW(m_dm->Transmitir(QStringLiteral("LICITACAOFASE2"), QStringLiteral("1"), QStringLiteral("2019"),
                                  {QStringLiteral("1010"), QStringLiteral("1006")}, {}, QStringLiteral("LIC")),
                 AppError);
    EXPECT_EQ(mensagensDoLog(), (QStringList{QStringLiteral("Não foi informado o tipo de participação do sócio"),
                                             QStringLiteral("Pelo menos um responsável deve ser cadastrado.")}));
    EXPECT_EQ(m_dm->cdsLog[0].DETALHE_ERRO,
              QStringLiteral("Falta informação do tipo de participação dos sócios (Cargo) no cadastro do fornecedor 90004"));
    EXPECT_EQ(m_dm->cdsLog[0].ARQUIVO, QStringLiteral("LicitacaoFase2"));
    // The comparison is case-sensitive and the two entries spell ARQUIVO differently, so each
    // message must keep its own form.
    EXPECT_EQ(m_dm->cdsLog[1].ARQUIVO, QStringLiteral("LICITACAOFASE2"));
    // The count is not reset between processes: 1006 is stopped too.
    EXPECT_TRUE(documentosPostados().empty());
    // Both rows keep exactly what they held before, including the empty date of 1006 and the date
    // of 1010.
    EXPECT_EQ(estadoLicitacao(1006), QStringLiteral("4411|L1|"));
    EXPECT_EQ(estadoLicitacao(1010), QStringLiteral("4412|L1|2019-03-15"));
}

TEST_F(Licitacao2, InabilitadoComRecursoEOSocioSemCargoAindaEntra)
{
    // A problem found in the data does not stop the building: MontarDocumento still returns a
    // document for 1010, the process that Transmitir refuses in the test above.
    const auto d = construtor().MontarDocumento(QStringLiteral("1010"));
    ASSERT_TRUE(d);
    ASSERT_EQ(d->licitantes.size(), 1u);
    const TLicitante& l = *d->licitantes[0];
    // Qualification is a pointer that is null for some bidders, as the second bidder of 1006
    // shows, so it is asserted before its fields are read.
    ASSERT_TRUE(l.habilitacao);
    EXPECT_EQ(l.habilitacao->statusHabilitacao, 4);
    EXPECT_EQ(l.habilitacao->motivoDaInabilitacao, QStringLiteral("CERTIDÃO FISCAL VENCIDA"));
    EXPECT_FALSE(l.habilitacao->renunciaPrazoRecursal);
    EXPECT_FALSE(l.julgamento->renunciaPrazoRecursal);
    // The partner without role is still in the document.
    EXPECT_EQ(l.quadroSocietario.size(), 2u);
    EXPECT_TRUE(d->parecer.empty());
}

TEST_F(Licitacao2, RecusaDoTribunalNadaGravaEOProcessoContinuaOferecido)
{
    // Only the answer to the document is replaced. The uploads still succeed, otherwise the one
    // post expected below would not take place.
    respostaDocumento = [](const PedidoRecebido&) {
        return RespostaRoteiro{412, "Precondition Failed", R"({"message":"Fase 1 não encontrada"})"};
    };
    // A refusal gives back an empty text and no exception, so a caller can tell it from a sending
    // that succeeded.
    EXPECT_TRUE(construtor().MontaJson(QStringLiteral("1006")).isEmpty());
    EXPECT_EQ(documentosPostados().size(), 1u);
    // The phase-1 identifier and state must survive a refusal: the next attempt needs the 4411 for
    // its document, and the list offers only processes whose phase 1 was sent.
    EXPECT_EQ(estadoLicitacao(1006), QStringLiteral("4411|L1|"));
    EXPECT_TRUE(ofertados().contains(QStringLiteral("1006")));
    EXPECT_FALSE(m_gravador.contem(QStringLiteral("Transmissão concluída com sucesso!")));
}

}  // namespace
