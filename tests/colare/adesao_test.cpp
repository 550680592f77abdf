// The price-register adhesion builder against the stand-in server and a demo
// database: the list, the fields of a demo adhesion, its checks, the
// write-back, the two dates the court demands and its code table of opinions.

#include "ambienteconstrutores.h"
#include "colare/construtores/dmcolareadesaoregpreco.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace quarv;
using namespace quarv::colare;
using namespace quarv::test;

namespace {

class Adesao : public TesteConstrutor<TDmColare_AdesaoRegPreco> {};

// The reception's checks of an adhesion as the court makes them: both dates
// present as dates, every opinion code in the court's table (1, 2 or 3).
RespostaRoteiro conferirAdesao(const PedidoRecebido& p, int id)
{
    // A body that is not JSON gives an empty object, so it ends in the error answer through the
    // same checks.
    const QJsonObject j = QJsonDocument::fromJson(p.corpo).object();
    QStringList erros;
    // Adds one error, in the court's form, for a value that is not an ISO date. A missing field
    // reads as an empty text and therefore fails as well.
    const auto data = [&](const QString& ponteiro, const QJsonValue& v) {
        if (!QDate::fromString(v.toString(), Qt::ISODate).isValid())
            erros << QStringLiteral(R"({"schema":{"pointer":"%1"},"message":"data inválida"})").arg(ponteiro);
    };
    data(QStringLiteral("/dataPublicacaoAvisoIntencao"), j.value("dataPublicacaoAvisoIntencao"));
    data(QStringLiteral("/orgaoGerenciadorAdesao/dataValidade"),
         j.value("orgaoGerenciadorAdesao").toObject().value("dataValidade"));
    const QJsonArray pareceres = j.value("parecer").toArray();
    for (int i = 0; i < pareceres.size(); ++i) {
        // toInt gives 0 for a missing code or one sent as text, which the range test then refuses.
        // A code 9 in the first opinion is reported at /parecer/0/codTipoParecer.
        const int c = pareceres[i].toObject().value("codTipoParecer").toInt();
        if (c < 1 || c > 3)
            erros << QStringLiteral(R"({"schema":{"pointer":"/parecer/%1/codTipoParecer"},"message":"fora da tabela"})")
                         .arg(i);
    }
    // The errors are gathered first and sent together as one JSON array, so a single answer names
    // everything that is wrong with the document.
    if (!erros.isEmpty())
        return RespostaRoteiro{412, "Precondition Failed", "[" + erros.join(QLatin1Char(',')).toUtf8() + "]"};
    // The id goes out as text and not as a number: 77 becomes {"arquivo":{"id":"77"}}.
    return RespostaRoteiro{200, "OK", R"({"arquivo":{"id":")" + QByteArray::number(id) + R"("}})"};
}

TEST_F(Adesao, ListaSoAsAdesoesNaoEnviadas)
{
    // Both demo adhesions start out unsent; the order of the list is part of the check.
    EXPECT_EQ(ofertados(), (QStringList{"1011", "1012"}));
    // An item removed in the final screen takes the process off the list.
    conexao().execute(QStringLiteral("UPDATE CADPRO_STATUS SET TELAFINAL = 'A_ITEM' WHERE NUMLIC = 1012"));
    EXPECT_EQ(ofertados(), (QStringList{"1011"}));
}

TEST_F(Adesao, EnviaODocumentoGravaAdEDeixaDeOferecer)
{
    // Replaces the fixture's answer with one that inspects the document. The counter moves on with
    // every post, so two documents never share an id.
    respostaDocumento = [this](const PedidoRecebido& p) { return conferirAdesao(p, m_proximoDocumento++); };
    // Must be set before MontaJson runs, since it is what makes the copy ADESAO.json, looked for
    // below, appear in the copies folder.
    transporte().SalvarJson = true;
    construtor().MontaJson(QStringLiteral("1011"));
    // An empty log is the sign that every check of the builder passed; if it is not empty, its
    // messages are printed with the failure.
    EXPECT_TRUE(m_dm->cdsLog.empty()) << mensagensDoLog().join(QLatin1Char('\n')).toStdString();
    const auto docs = documentosPostados();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].caminho, "/recepcao/LIC/ADESAO_REG_PREC/5/2019");
    EXPECT_EQ(uploads().size(), 3u);
    EXPECT_TRUE(QFile::exists(QDir(pastaCopias()).filePath(QStringLiteral("ADESAO.json"))));

    const QJsonObject j = QJsonDocument::fromJson(docs[0].corpo).object();
    EXPECT_EQ(j.value("exercicioAdesao").toInt(), 2019);
    EXPECT_EQ(j.value("numeroProcessoAdministrativo").toString(), QStringLiteral("211/2019"));
    EXPECT_EQ(j.value("codTipoAdesao").toInt(), 2);
    EXPECT_EQ(j.value("codTipoEnvio").toInt(), 1);
    EXPECT_EQ(j.value("codUnidadeMedidaPrazoExecucao").toInt(), 2);
    EXPECT_EQ(j.value("prazoExecucao").toInt(), 12);
    // toString gives an empty text for an absent field too, so this holds whether the description
    // is sent empty or left out.
    EXPECT_EQ(j.value("descricaoNaturezaObjetoOutros").toString(), QString());
    // The demo's notice of intent: its first publication by code (20 April),
    // entered after the term's publication of 14 May.
    EXPECT_EQ(j.value("dataPublicacaoAvisoIntencao").toString(), QStringLiteral("2019-04-20"));
    const QJsonArray docsAnexos = j.value("documentos").toArray();
    ASSERT_EQ(docsAnexos.size(), 2);
    EXPECT_EQ(docsAnexos[0].toObject().value("codTipoDocumentoAnexadoAdesao").toInt(), 1);
    EXPECT_EQ(docsAnexos[1].toObject().value("codTipoDocumentoAnexadoAdesao").toInt(), 2);
    EXPECT_EQ(docsAnexos[1].toObject().value("idDocumentoPDF").toString(), QStringLiteral("501"));

    const QJsonObject o = j.value("orgaoGerenciadorAdesao").toObject();
    EXPECT_EQ(o.value("codEsferaOrgaoGerenciador").toInt(), 9999);
    EXPECT_EQ(o.value("numeroDocumento").toString(), QStringLiteral("01067479000146"));
    EXPECT_EQ(o.value("codIBGEEnteGerenciador").toString(), QStringLiteral("5201108"));
    // The managing body's year and process number are those of its own tender, 2018 and 045/2018,
    // and must not be mixed up with the adhesion's 2019 and 211/2019 above.
    EXPECT_EQ(o.value("exercicioLicitacao").toInt(), 2018);
    EXPECT_EQ(o.value("numeroProcessoAdministrativo").toString(), QStringLiteral("045/2018"));
    EXPECT_EQ(o.value("codModalidadeLicitacao").toInt(), 5);
    EXPECT_EQ(o.value("numeroModalidade").toInt(), 11);
    EXPECT_EQ(o.value("codTipoLicitacaoCriterioJulgamento").toInt(), 3);
    EXPECT_EQ(o.value("dataAtaRegistroPreco").toString(), QStringLiteral("2018-11-20"));
    // Minutes of 20 November 2018 valid for a year: DISCR10 "20/11/2019".
    EXPECT_EQ(o.value("dataValidade").toString(), QStringLiteral("2019-11-20"));
    const QJsonArray lotes = o.value("lote").toArray();
    ASSERT_EQ(lotes.size(), 1);
    EXPECT_EQ(lotes[0].toObject().value("numeroLote").toInt(), 0);
    const QJsonArray itens = lotes[0].toObject().value("item").toArray();
    ASSERT_EQ(itens.size(), 2);
    const QJsonObject i1 = itens[0].toObject();
    // The price of the latest register update.
    EXPECT_DOUBLE_EQ(i1.value("valorUnitario").toDouble(), 2.35);
    // The two quantities are easy to swap: 50 is what the managing body tendered, 20 what this
    // adhesion takes of it.
    EXPECT_DOUBLE_EQ(i1.value("quantidadeLicitada").toDouble(), 50);
    EXPECT_DOUBLE_EQ(i1.value("quantidadeAderida").toDouble(), 20);
    EXPECT_EQ(i1.value("numeroDocumento").toString(), QStringLiteral("12345678000195"));
    EXPECT_EQ(i1.value("codTipoDocumento").toInt(), 2);
    const QJsonArray cot = i1.value("cotacaoPropria").toArray();
    ASSERT_EQ(cot.size(), 2);
    EXPECT_DOUBLE_EQ(cot[0].toObject().value("valorCotado").toDouble(), 2.55);
    EXPECT_EQ(cot[0].toObject().value("dataCotacao").toString(), QStringLiteral("2019-04-20"));
    EXPECT_EQ(cot[0].toObject().value("codOrigemValorReferencia").toInt(), 7);
    // An item without own quotations has an empty list.
    EXPECT_TRUE(itens[1].toObject().value("cotacaoPropria").toArray().isEmpty());
    EXPECT_EQ(itens[1].toObject().value("numeroItem").toInt(), 2);

    // Both publications, in the order they were entered.
    const QJsonArray pub = j.value("pubicacao").toArray();
    ASSERT_EQ(pub.size(), 2);
    // The ids of the uploaded PDFs are carried into the document: 501 for the second attachment
    // above, 502 for this publication. The uploads therefore have to be finished before the
    // document is posted.
    EXPECT_EQ(pub[0].toObject().value("idDocumentoPDF").toString(), QStringLiteral("502"));
    EXPECT_EQ(pub[0].toObject().value("dataPublicacao").toString(), QStringLiteral("2019-05-14"));
    // The same publication that supplies the notice date stands second here: the list goes by
    // entry, the notice date by the lowest code.
    EXPECT_EQ(pub[1].toObject().value("dataPublicacao").toString(), QStringLiteral("2019-04-20"));
    // "05- Publicação" is in, the phase-1 responsible person is not.
    const QJsonArray resp = j.value("responsavel").toArray();
    ASSERT_EQ(resp.size(), 2);
    EXPECT_EQ(resp[0].toObject().value("codTipoResponsabilidade").toInt(), 3);
    EXPECT_EQ(resp[1].toObject().value("codTipoResponsabilidade").toInt(), 5);
    // The legal opinion (J) is code 1 of the court's table; the kind "X" has
    // no code there and is left out.
    const QJsonArray par = j.value("parecer").toArray();
    ASSERT_EQ(par.size(), 1);
    EXPECT_EQ(par[0].toObject().value("codTipoParecer").toInt(), 1);
    // Leaving out the opinion of kind "X" is silent: it raises no error window and, as the empty
    // log above shows, no log entry.
    EXPECT_TRUE(m_errosMostrados.empty());
    const QJsonArray rec = j.value("recursoOrcamentario").toArray();
    ASSERT_EQ(rec.size(), 1);
    EXPECT_EQ(rec[0].toObject().value("dotacao").toArray().size(), 1);

    // The three parts are what the write-back stored, joined by bars: the id from the reception's
    // answer, the kind AD and the date.
    EXPECT_EQ(estadoLicitacao(1011), QStringLiteral("77|AD|2019-07-15"));
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("Transmissão concluída com sucesso!")));
    // The write-back is what takes the process off the list; the other adhesion is untouched and
    // stays on it.
    EXPECT_EQ(ofertados(), (QStringList{"1012"}));
}

TEST_F(Adesao, SemOrgaoGerenciadorPublicacaoResponsavelNemParecerNaoEnvia)
{
    construtor().MontaJson(QStringLiteral("1012"));
    // The builder does not stop at the first gap but logs each one, so the user can mend them all
    // before the next attempt. The whole list is compared, which also fixes the order in which the
    // parts are checked.
    EXPECT_EQ(mensagensDoLog(),
              (QStringList{QStringLiteral("Não foi informada a data de publicação do aviso de intenção de adesão."),
                           QStringLiteral("Orgão gerenciador não foi informado"),
                           QStringLiteral("O código do PDF do comprovante de publicação está vazio."),
                           QStringLiteral("Não foi informada publicação de edital para este processo."),
                           QStringLiteral("Nenhum responsável encontrado para o processo licitatório."),
                           QStringLiteral("Não foi informado nenhum parecer para este processo.")}));
    // Entries of the log match the messages above by position, so index 1 is the one about the
    // managing body.
    EXPECT_EQ(m_dm->cdsLog[1].DETALHE_ERRO, QStringLiteral("Processo licitatório: 012/2019"));
    EXPECT_EQ(m_dm->cdsLog[0].ARQUIVO, QStringLiteral("AdesaoRegistroPreco"));
    // One logged error is enough to hold the document back.
    EXPECT_TRUE(documentosPostados().empty());
    EXPECT_TRUE(m_gravador.contem(QStringLiteral("Licitação 012/2019 não foi enviada.")));
    // Nothing was written back: the id, the kind and the date are all blank, which leaves only the
    // two bars.
    EXPECT_EQ(estadoLicitacao(1012), QStringLiteral("||"));
}

TEST_F(Adesao, SemAsDatasDoAvisoEDaValidadeNadaEEnviado)
{
    // The first publication (lowest code) without its date, no validity.
    conexao().execute(QStringLiteral("UPDATE PUBLICLIC SET DTPUB = NULL WHERE NUMLIC = 1011 AND CODPUBL = 1"));
    // The other publication still has its date of 14 May, but it does not step in for the first
    // one: the notice date comes from the lowest code or is reported as missing.
    conexao().execute(QStringLiteral("UPDATE CADLIC SET DISCR10 = NULL WHERE NUMLIC = 1011"));
    construtor().MontaJson(QStringLiteral("1011"));
    EXPECT_EQ(mensagensDoLog(),
              (QStringList{QStringLiteral("Não foi informada a data de publicação do aviso de intenção de adesão."),
                           QStringLiteral("Não foi informada a data de validade da ata de registro de preços do órgão "
                                          "gerenciador.")}));
    // Each says where the suite keeps it: the process's publications, its
    // registration screen in the purchases module.
    ASSERT_EQ(m_dm->cdsLog.size(), 2u);
    // The instruction names the process by its printed number, 011/2019, and not by the key 1011
    // passed to MontaJson, because the printed number is what the user can search for on the
    // screen.
    EXPECT_EQ(m_dm->cdsLog[0].SOLUCAO,
              QStringLiteral("Entre no Módulo COMPRAS, no menu clique em Licitação > Fase da Licitação > Cadastro da "
                             "Licitação e localize a licitação de nº 011/2019; depois de localizada, clique no botão "
                             "Fases > Publicações e cadastre, como primeira publicação, o aviso de intenção de adesão "
                             "com a sua \"Data da Publicação\". Transmita novamente."));
    EXPECT_EQ(m_dm->cdsLog[1].SOLUCAO,
              QStringLiteral("Entre no Módulo COMPRAS, no menu clique em Licitação > Fase da Licitação > Cadastro da "
                             "Licitação e localize a licitação de nº 011/2019 e informe a data de validade da ata de "
                             "registro de preços do órgão gerenciador (dd/mm/aaaa). Transmita novamente."));
    EXPECT_FALSE(m_dm->cdsLog[0].SOLUCAO.contains(QStringLiteral("Carona")));
    EXPECT_TRUE(documentosPostados().empty());
    // The refused process keeps its three blank fields, as if it had not been transmitted.
    EXPECT_EQ(estadoLicitacao(1011), QStringLiteral("||"));
}

// The suite's database as the suite has it: CADLIC without columns of ours
// for the two dates; the adhesion takes them from the suite's own columns.
TEST_F(Adesao, BaseDaSuiteSemColunasAcrescentadasEnviaComAsDatasDelas)
{
    // Asks Firebird's own catalogue, where unquoted names are kept in capitals. Should the demo
    // database ever gain these columns, this fails and shows that the test no longer stands for
    // the suite's database. The expected count is a 64-bit integer so that its type matches too.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADLIC' AND "
                                   "RDB$FIELD_NAME IN ('DT_AVISO_INTENCAO_CARONA', 'DT_VALIDADE_ATA_CARONA')")),
              db::Value(std::int64_t(0)));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADLIC' AND "
                                   "RDB$FIELD_NAME = 'DISCR10'")),
              db::Value(std::int64_t(1)));
    // The first publication is the lowest code, not the first entered nor
    // the earliest date; the validity as a clerk may type it.
    conexao().execute(QStringLiteral("UPDATE PUBLICLIC SET CODPUBL = 7, DTPUB = ? WHERE NUMLIC = 1011 AND SEQ = 1"),
                      {db::val(QDate(2019, 4, 2))});
    // The row with SEQ 1 now has code 7 and 2 April, this one code 5 and 25 April. Entry order and
    // earliest date would both pick 2 April; only the lowest code picks 25 April, the date
    // expected below.
    conexao().execute(QStringLiteral("UPDATE PUBLICLIC SET CODPUBL = 5, DTPUB = ? WHERE NUMLIC = 1011 AND SEQ = 2"),
                      {db::val(QDate(2019, 4, 25))});
    // Day first, blanks dropped, two-digit year in this century: " 5/3/20 " is 5 March 2020, sent
    // as 2020-03-05.
    conexao().execute(QStringLiteral("UPDATE CADLIC SET DISCR10 = ' 5/3/20 ' WHERE NUMLIC = 1011"));
    construtor().MontaJson(QStringLiteral("1011"));
    EXPECT_TRUE(m_dm->cdsLog.empty()) << mensagensDoLog().join(QLatin1Char('\n')).toStdString();
    const auto docs = documentosPostados();
    ASSERT_EQ(docs.size(), 1u);
    const QJsonObject j = QJsonDocument::fromJson(docs[0].corpo).object();
    EXPECT_EQ(j.value("dataPublicacaoAvisoIntencao").toString(), QStringLiteral("2019-04-25"));
    EXPECT_EQ(j.value("orgaoGerenciadorAdesao").toObject().value("dataValidade").toString(),
              QStringLiteral("2020-03-05"));
    EXPECT_EQ(estadoLicitacao(1011), QStringLiteral("77|AD|2019-07-15"));
}

// The forms the register's validity takes in the suite's text column.
struct CasoValidade {
    // Also becomes the end of the test's name, so it may hold only letters and digits and must
    // differ from case to case.
    const char* nome;
    const char* discr10;
    const char* esperado;  // empty: logged as no date
};
// GoogleTest finds this through the namespace of its argument, so it must stay beside the struct.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const CasoValidade& c, std::ostream* os) { *os << c.nome; }

// The builder fixture is already a test class, so only the parameter interface is added; deriving
// from TestWithParam as well would bring in a second Test base.
class ValidadeDaAta : public TesteConstrutor<TDmColare_AdesaoRegPreco>,
                      public ::testing::WithParamInterface<CasoValidade> {};

TEST_P(ValidadeDaAta, LidaComoDataOuRegistradaSemEnviar)
{
    // Bound as a parameter, so that the blanks and separators under test reach the column exactly
    // as written in the case.
    conexao().execute(QStringLiteral("UPDATE CADLIC SET DISCR10 = ? WHERE NUMLIC = 1011"),
                      {db::val(QString::fromUtf8(GetParam().discr10))});
    // Builds the document without posting it. It comes back even when the validity cannot be read;
    // the fault shows in the log and in the empty field.
    const auto d = construtor().MontarDocumento(QStringLiteral("1011"));
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->orgaoGerenciadorAdesao);
    const QString esperado = QString::fromUtf8(GetParam().esperado);
    // A text that is no date leaves the field empty; the raw text is not passed on to the court.
    EXPECT_EQ(d->orgaoGerenciadorAdesao->dataValidade, esperado);
    if (esperado.isEmpty()) {
        // The message differs from the one for a missing validity, so the user learns that
        // something was typed but could not be read.
        EXPECT_EQ(mensagensDoLog(), (QStringList{QStringLiteral("A data de validade da ata de registro de preços do "
                                                                "órgão gerenciador não é uma data.")}));
        ASSERT_FALSE(m_dm->cdsLog.empty());
        // The detail quotes what the column holds, such as "31/02/2020", so that the user can find
        // and correct it.
        EXPECT_TRUE(m_dm->cdsLog[0].DETALHE_ERRO.contains(QString::fromUtf8(GetParam().discr10).trimmed()));
    } else {
        EXPECT_TRUE(m_dm->cdsLog.empty()) << mensagensDoLog().join(QLatin1Char('\n')).toStdString();
    }
}

// The accepted forms differ in separator, leading zeros, length of the year and an added time, and
// all but one give 20 November 2019. The refused ones mark the limits: 31/02/2020 has the right
// shape but is no day of the calendar, 20/11-2019 mixes two separators, and 20/13/2019 has no
// month 13 and is not reread with day and month swapped.
INSTANTIATE_TEST_SUITE_P(
    Formas, ValidadeDaAta,
    ::testing::Values(CasoValidade{"diaMesAno", "20/11/2019", "2019-11-20"},
                      CasoValidade{"semZeros", "5/3/2020", "2020-03-05"},
                      CasoValidade{"anoComDoisDigitos", "20/11/19", "2019-11-20"},
                      CasoValidade{"comHora", "20/11/2019 00:00:00", "2019-11-20"},
                      CasoValidade{"comPontos", "20.11.2019", "2019-11-20"},
                      CasoValidade{"comHifens", "20-11-2019", "2019-11-20"},
                      CasoValidade{"iso", "2019-11-20", "2019-11-20"},
                      CasoValidade{"isoComHora", "2019-11-20T10:30:00", "2019-11-20"},
                      CasoValidade{"oitoDigitos", "20112019", "2019-11-20"},
                      CasoValidade{"comBrancos", "  20/11/2019  ", "2019-11-20"},
                      CasoValidade{"diaInexistente", "31/02/2020", ""},
                      CasoValidade{"texto", "12 meses", ""},
                      CasoValidade{"separadoresMisturados", "20/11-2019", ""},
                      CasoValidade{"mesTreze", "20/13/2019", ""}),
    [](const auto& i) { return std::string(i.param.nome); });

// Guards against the adhesion being tied to the developer's mode: without that argument it must
// still be available to ordinary users.
TEST_F(Adesao, OferecidaForaDoModoDesenvolvedor)
{
    // No "design" argument in the tests' command line.
    EXPECT_TRUE(construtor().Disponivel());
}

}  // namespace
