// The court's identifiers of uploaded PDFs are texts of its own making: each
// kind of document with PDFs sent to the project's stand-in (which answers
// uploads with text identifiers and documents with numbers) is accepted and
// keeps exactly the identifiers the stand-in issued; an identifier that
// cannot be kept (empty, longer than its column, with control characters)
// is refused and nothing is stored.

#include "ambienteconstrutores.h"
#include "colare/construtores/dmcolareadesaoregpreco.h"
#include "colare/construtores/dmcolarecontratoaditivo.h"
#include "colare/construtores/dmcolarecontratoinicial.h"
#include "colare/construtores/dmcolarecontratorescisao.h"
#include "colare/construtores/dmcolaredispensa.h"
#include "colare/construtores/dmcolarelicitacao1.h"
#include "colare/construtores/dmcolarelicitacao2.h"
#include "colare/construtores/gravacaocolare.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <mutex>

using namespace quarv;
using namespace quarv::colare;
using namespace quarv::test;

namespace {

// ---- The rule, case by case.

struct CasoIdArquivo {
    const char* nome;
    QJsonValue valor;
    // Width of the column in characters. The cases show both sides of the limit: with 100, a text
    // of 100 letters is kept and one of 101 refused, while 0 means no limit.
    int tamanho;
    const char* esperado;  // empty: refused
};
// GoogleTest finds this overload by argument type and prints the case's name on a failure instead
// of the raw bytes of the struct.
void PrintTo(const CasoIdArquivo& c, std::ostream* os) { *os << c.nome; }

class RegraIdentificadorArquivo : public ::testing::TestWithParam<CasoIdArquivo> {};

TEST_P(RegraIdentificadorArquivo, TextoGuardadoComoVeioOuRecusadoComOMotivo)
{
    QString motivo;
    // A refusal comes back as an empty string, so an accepted identifier can never be empty. Texts
    // must return untouched: "0077" keeps its leading zeros, and quotes and accents stay as they
    // came.
    EXPECT_EQ(identificadorArquivoValido(GetParam().valor, GetParam().tamanho, &motivo),
              QString::fromUtf8(GetParam().esperado));
    // The reason must be filled in exactly when the value is refused. For "0077" the first
    // expected character is '0', so motivo has to stay empty; for an expected "" it is the
    // terminator, so motivo has to hold some text.
    EXPECT_EQ(motivo.isEmpty(), *GetParam().esperado != '\0') << motivo.toStdString();
}

// Whole and fractional numbers are turned into text ("77", "1.5"), but 9007199254740994 is
// refused: it lies above 2^53, where a double no longer tells neighbouring integers apart, so the
// digits could differ from those sent. Control characters are refused wherever they stand, at the
// start, in the middle or at the end, and the C1 range (0x85) counts as well.
INSTANTIATE_TEST_SUITE_P(
    Casos, RegraIdentificadorArquivo,
    ::testing::Values(
        CasoIdArquivo{"textoDoTribunal", QJsonValue(QStringLiteral("GED/ARQ-000001-1eef")), 100, "GED/ARQ-000001-1eef"},
        CasoIdArquivo{"soDigitosEmTexto", QJsonValue(QStringLiteral("0077")), 100, "0077"},
        CasoIdArquivo{"comAspasEAcento", QJsonValue(QStringLiteral("arq \"ação\" 1")), 100, "arq \"ação\" 1"},
        CasoIdArquivo{"numeroInteiro", QJsonValue(77.0), 100, "77"},
        CasoIdArquivo{"numeroComFracao", QJsonValue(1.5), 100, "1.5"},
        CasoIdArquivo{"numeroAlemDoExato", QJsonValue(9007199254740994.0), 100, ""},
        CasoIdArquivo{"vazio", QJsonValue(QString()), 100, ""},
        CasoIdArquivo{"soBrancos", QJsonValue(QStringLiteral("   ")), 100, ""},
        CasoIdArquivo{"nulo", QJsonValue(QJsonValue::Null), 100, ""},
        CasoIdArquivo{"ausente", QJsonValue(QJsonValue::Undefined), 100, ""},
        CasoIdArquivo{"objeto", QJsonValue(QJsonObject{{QStringLiteral("id"), 1}}), 100, ""},
        CasoIdArquivo{"quebraDeLinha", QJsonValue(QStringLiteral("GED\nARQ")), 100, ""},
        CasoIdArquivo{"caractereNulo", QJsonValue(QString(QChar(0)) + QStringLiteral("GED")), 100, ""},
        CasoIdArquivo{"controleC1", QJsonValue(QStringLiteral("GED") + QChar(0x85)), 100, ""},
        CasoIdArquivo{"cabeJusto", QJsonValue(QString(100, QLatin1Char('a'))), 100,
                      "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
        CasoIdArquivo{"naoCabeNaColuna", QJsonValue(QString(101, QLatin1Char('a'))), 100, ""},
        CasoIdArquivo{"semLimite", QJsonValue(QStringLiteral("x")), 0, "x"}),
    [](const auto& i) { return std::string(i.param.nome); });

// ---- Every kind with PDFs against the stand-in's own answers.

class IdentificadoresDoSubstituto : public ConstrutorTeste {
protected:
    // The base set-up runs first, so the responder assigned here is the one in force during the
    // test.
    void SetUp() override
    {
        ConstrutorTeste::SetUp();
        // The stand-in as it is, with what it issued noted down.
        servidor().responder = [this](const PedidoRecebido& p) {
            // The answer is computed once, noted and returned unchanged. Calling respostaPadrao a
            // second time for the notes could issue a different identifier from the one the sender
            // receives.
            const RespostaRoteiro r = substituto::respostaPadrao(p);
            if (p.metodo == "POST" && p.caminho.startsWith("/recepcao/")) {
                const QJsonObject o = QJsonDocument::fromJson(r.corpo).object();
                // Held while either list grows, so that two answers given at the same time cannot
                // corrupt them.
                std::lock_guard<std::mutex> g(m_mutex);
                // The two answers have different shapes: an upload gives {"arquivo":"text"}, a
                // document gives {"arquivo":{"id":number}}. Reading one as the other would note an
                // empty text or a zero.
                if (p.caminho == "/recepcao/arquivo/upload")
                    m_idsPdf << o.value(QLatin1String("arquivo")).toString();
                else
                    m_idsDocumento << o.value(QLatin1String("arquivo")).toObject().value(QLatin1String("id")).toInteger();
            }
            return r;
        };
    }

    // Ownership goes to the caller, which has to keep the builder alive until the send and its
    // checks are over, even where the test sends through m_dm and does not mention the builder
    // again.
    template <class C>
    std::unique_ptr<C> construtorDe()
    {
        auto c = std::make_unique<C>(transporte(), conexao());
        preparar(*c, QString::fromLatin1(C::Leiaute));
        return c;
    }

    // Every string member named idDocumentoPDF of a document.
    static void idsDoDocumento(const QJsonValue& v, QStringList& ids)
    {
        if (v.isObject()) {
            const QJsonObject o = v.toObject();
            for (auto it = o.begin(); it != o.end(); ++it) {
                // Only a text under this name is collected. With any other type the walk goes on
                // into the value, where numbers and nulls end it without adding anything. Repeated
                // identifiers are kept.
                if (it.key() == QLatin1String("idDocumentoPDF") && it.value().isString())
                    ids << it.value().toString();
                else
                    idsDoDocumento(it.value(), ids);
            }
        } else if (v.isArray()) {
            for (const QJsonValue& i : v.toArray())
                idsDoDocumento(i, ids);
        }
    }

    // The document was accepted with the number the stand-in gave it, every
    // PDF identifier the stand-in issued is stored once, as issued, and the
    // document names only identifiers the stand-in issued.
    void conferir(const QString& sqlIdentificador, const db::Params& chave)
    {
        // Only log lines of type "E" count as errors; their texts are gathered so that a failed
        // check shows why the send went wrong.
        QStringList erros;
        for (const auto& l : m_dm->cdsLog)
            if (l.TIPO == QLatin1String("E"))
                erros << l.MSG_ERRO;
        EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
        const auto docs = documentosPostados();
        // These two assertions leave the helper at once when they fail, which protects the reads
        // of m_idsDocumento[0] and docs[0] below.
        ASSERT_EQ(docs.size(), 1u);
        ASSERT_EQ(m_idsDocumento.size(), 1);
        EXPECT_EQ(db::valueToText(valor(sqlIdentificador, chave)).trimmed(), QString::number(m_idsDocumento[0]));

        // Without this check, a send that uploaded nothing would pass the loop below without
        // testing anything.
        ASSERT_FALSE(m_idsPdf.isEmpty());
        EXPECT_EQ(int(uploads().size()), int(m_idsPdf.size()));
        for (const QString& id : m_idsPdf) {
            EXPECT_TRUE(id.startsWith(QStringLiteral("GED/ARQ-"))) << id.toStdString();
            // A PDF's identifier may be kept in either table, so both counts are added;
            // RDB$DATABASE is Firebird's one-row system table and serves only to return the sum. 0
            // means the identifier was lost or altered, 2 that it was stored twice or in both
            // tables.
            const db::Value guardados = valor(
                QStringLiteral("SELECT (SELECT COUNT(*) FROM DOCUMENTOS_RTF WHERE NOME_ARQDIGITAL_TCE = ?) + "
                               "(SELECT COUNT(*) FROM DESPES WHERE CHAVE_DOCUMENTO_PDF = ?) FROM RDB$DATABASE"),
                {db::val(id), db::val(id)});
            EXPECT_EQ(guardados, db::Value(std::int64_t(1))) << id.toStdString();
        }
        // The check goes one way: each identifier in the document must have been issued, but an
        // issued one missing from the document is not reported here.
        QStringList noDocumento;
        idsDoDocumento(QJsonDocument::fromJson(docs[0].corpo).object(), noDocumento);
        EXPECT_FALSE(noDocumento.isEmpty());
        for (const QString& id : noDocumento)
            EXPECT_TRUE(m_idsPdf.contains(id)) << id.toStdString();
    }

    std::mutex m_mutex;
    QStringList m_idsPdf;
    QList<qint64> m_idsDocumento;
};

// Shared by both bid phases, the adhesion and the dispensation, which all keep the document's
// number in the same column of CADLIC.
const QString kSqlCadlic = QStringLiteral("SELECT CODTCE FROM CADLIC WHERE NUMLIC = ?");

TEST_F(IdentificadoresDoSubstituto, LicitacaoFase1)
{
    auto c = construtorDe<TDmColare_Licitacao1>();
    c->MontaJson(QStringLiteral("1001"));
    conferir(kSqlCadlic, {db::val(1001)});
}

TEST_F(IdentificadoresDoSubstituto, LicitacaoFase2)
{
    auto c = construtorDe<TDmColare_Licitacao2>();
    c->MontaJson(QStringLiteral("1006"));
    conferir(kSqlCadlic, {db::val(1006)});
}

TEST_F(IdentificadoresDoSubstituto, Adesao)
{
    auto c = construtorDe<TDmColare_AdesaoRegPreco>();
    c->MontaJson(QStringLiteral("1011"));
    conferir(kSqlCadlic, {db::val(1011)});
}

TEST_F(IdentificadoresDoSubstituto, Dispensa)
{
    auto c = construtorDe<TdmColare_Dispensa>();
    c->MontaJson(QStringLiteral("1004"));
    conferir(kSqlCadlic, {db::val(1004)});
}

TEST_F(IdentificadoresDoSubstituto, ContratoInicial)
{
    auto c = construtorDe<TDmColare_ContratoInicial>();
    // The filter has to be set before Transmitir: the call itself names only process 1009, while
    // the number is looked up on contract 0001/2019.
    m_dm->FiltrosContratoInicial = QStringList{QStringLiteral("0001/2019")};
    m_dm->Transmitir(QStringLiteral("CONTRATO_INI"), QStringLiteral("1"), QStringLiteral("2019"),
                     {QStringLiteral("1009")}, {}, QStringLiteral("LIC"));
    conferir(QStringLiteral("SELECT SEQTCE FROM CONTRATOS WHERE CODIGO = ?"), {db::val(QStringLiteral("0001/2019"))});
}

TEST_F(IdentificadoresDoSubstituto, ContratoAditivo)
{
    auto c = construtorDe<TDmColare_ContratoAditivo>();
    // One entry joins contract, term and date with semicolons, including a final one. The first
    // two parts are also the key by which the stored number is read back below.
    m_dm->FiltrosAditivosContratos = QStringList{QStringLiteral("0001/2019;00001/19;27/02/2019;")};
    m_dm->Transmitir(QStringLiteral("CONTRATO_ADT"), QStringLiteral("1"), QStringLiteral("2019"),
                     {QStringLiteral("1009")}, {}, QStringLiteral("LIC"));
    conferir(QStringLiteral("SELECT CODTCE FROM CONTRATOSADITAMENTO WHERE CONTRATO = ? AND TERMO = ?"),
             {db::val(QStringLiteral("0001/2019")), db::val(QStringLiteral("00001/19"))});
}

TEST_F(IdentificadoresDoSubstituto, ContratoRescisao)
{
    auto c = construtorDe<TDmColare_ContratoRescisao>();
    // The list is held by reference, so the builder must outlive its use in Transmitir.
    db::ClientDataSet& l = c->AbrirVisualizaRescisao(2019);
    for (l.first(); !l.eof(); l.next())
        if (l["CONTRATO"].asString().trimmed() == QLatin1String("0004/2019")) {
            // Only the row of 0004/2019 is marked for sending, which is why conferir can expect
            // exactly one posted document.
            l.edit();
            l["GERAR"].setString(QStringLiteral("S"));
            l.post();
        }
    m_dm->Transmitir(QStringLiteral("CONTRATO_RESC"), QStringLiteral("1"), QStringLiteral("2019"), l, {},
                     QStringLiteral("LIC"));
    // The number of a rescission is read from the amendments table, in the contract's row with the
    // term 00000/00.
    conferir(QStringLiteral("SELECT CODTCE FROM CONTRATOSADITAMENTO WHERE CONTRATO = ? AND TERMO = '00000/00'"),
             {db::val(QStringLiteral("0004/2019"))});
}

// ---- Identifiers that cannot be kept.

struct CasoRecusado {
    const char* nome;
    QByteArray resposta;  // the upload's answer
    const char* motivo;   // part of the message
};
void PrintTo(const CasoRecusado& c, std::ostream* os) { *os << c.nome; }

class IdArquivoRecusado : public TesteConstrutor<TDmColare_Licitacao1>,
                              public ::testing::WithParamInterface<CasoRecusado> {};

TEST_P(IdArquivoRecusado, NadaGuardadoNadaEnviadoEOMotivoNaMensagem)
{
    const QByteArray resposta = GetParam().resposta;
    servidor().responder = [resposta](const PedidoRecebido& p) {
        // Only uploads get the unusable answer. The other requests are answered as usual, so the
        // send gets as far as the first PDF and fails there for this reason alone.
        if (p.caminho == "/recepcao/arquivo/upload")
            return RespostaRoteiro{200, "OK", resposta};
        return substituto::respostaPadrao(p);
    };
    // If nothing is thrown, the message stays empty and the check for the reason fails, so a
    // silently accepted identifier does not go unnoticed.
    QString mensagem;
    try {
        construtor().MontaJson(QStringLiteral("1001"));
    } catch (const AppError& e) {
        mensagem = e.message();
    }
    EXPECT_TRUE(mensagem.contains(QString::fromUtf8(GetParam().motivo))) << mensagem.toStdString();
    // The first refusal ends the whole send: no further PDF is uploaded and no document is posted.
    EXPECT_EQ(uploads().size(), 1u);
    EXPECT_TRUE(documentosPostados().empty());
    // Testing for NOT NULL also catches an empty, blank or shortened identifier written by
    // mistake.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTOS_RTF WHERE NUMLIC = 1001 AND "
                                   "NOME_ARQDIGITAL_TCE IS NOT NULL")),
              db::Value(std::int64_t(0)));
    // The state joins identifier, layout and date with bars, so "||" means that none of the three
    // was written.
    EXPECT_EQ(estadoLicitacao(1001), QStringLiteral("||"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, IdArquivoRecusado,
    ::testing::Values(
        CasoRecusado{"vazio", R"({"arquivo":""})", "o identificador veio vazio"},
        CasoRecusado{"soBrancos", R"({"arquivo":"   "})", "o identificador veio vazio"},
        CasoRecusado{"maiorQueAColuna", R"({"arquivo":")" + QByteArray(101, 'G') + R"("})",
                     "tem 101 caracteres e não cabe no cadastro (no máximo 100)"},
        CasoRecusado{"comQuebraDeLinha", R"({"arquivo":"GED\nARQ-1"})", "contém caracteres de controle"},
        CasoRecusado{"comTabulacao", R"({"arquivo":"GED\tARQ-1"})", "contém caracteres de controle"},
        CasoRecusado{"comNulo", R"({"arquivo":"GED\u0000ARQ-1"})", "contém caracteres de controle"}),
    [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
