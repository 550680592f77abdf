// Whole document texts against expected files written by hand, the
// adjustments of each document, and a read-back through a JSON parser.

#include "colare/documentos/ajustesdocumentos.h"
#include "documentos_exemplos.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <functional>

using namespace quarv::colare;

namespace {

// The environment variable wins over the path compiled into the test, so the same binary can read
// another source tree. A variable that is set but empty counts as unset. The result ends in a
// slash because lerEsperado() appends the bare file name.
QString pastaEsperados()
{
    const QByteArray env = qgetenv("QUARV_SOURCE_DIR");
    const QString raiz = env.isEmpty() ? QStringLiteral(QUARV_TEST_SOURCE_DIR) : QString::fromLocal8Bit(env);
    return raiz + QStringLiteral("/tests/colare/esperado/");
}

// Gives the expected text of one case. A file that cannot be opened does not stop the test here:
// the marker text carries the full path, matches no document, and so shows up in the failed
// comparison.
QString lerEsperado(const QString& arquivo)
{
    QFile f(pastaEsperados() + arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<sem arquivo ") + f.fileName() + QLatin1Char('>');
    QByteArray b = f.readAll();
    // Line breaks at the end of the file are dropped, in either style, because the document text
    // has none there. Breaks inside the file stay and count in the comparison.
    while (b.endsWith('\n') || b.endsWith('\r'))
        b.chop(1);
    return QString::fromLatin1(b);
}

// Holds functions instead of finished texts, so a record is built inside the running test and an
// exception there is reported against that case. Each call builds a new record, so an example
// function has to give the same record every time for envio and arvore to be comparable.
struct CasoDocumento {
    const char* nome;
    const char* arquivo;
    std::function<QString()> envio;      // the text sent to the court
    std::function<QString()> semAjuste;  // the developer copy
    std::function<JsonValor()> arvore;   // the adjusted tree
};

// GoogleTest finds this overload through the argument's namespace and prints the case name;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const CasoDocumento& c, std::ostream* os) { *os << c.nome; }

// Hides the record type T behind three functions without parameters, so records of unrelated types
// fit in one list. Which textoEnvio(), textoSemAjuste() and documentoEnvio() apply is settled here
// at compile time; the lambdas keep just the function pointer.
template <class T>
CasoDocumento caso(const char* nome, const char* arquivo, T (*fazer)())
{
    return CasoDocumento{nome, arquivo, [fazer] { return textoEnvio(fazer()); },
                         [fazer] { return textoSemAjuste(fazer()); }, [fazer] { return documentoEnvio(fazer()); }};
}

const std::vector<CasoDocumento>& casos()
{
    using namespace exemplos;
    // Built on the first call, so it is ready whenever GoogleTest asks for the parameters. The
    // first string becomes part of the test name, so it must be unique and use letters, digits and
    // underscores.
    static const std::vector<CasoDocumento> c = {
        caso("fase1_concurso_sem_natureza_criterio_regime", "licitacaofase1_concurso.json", &licitacaoFase1Concurso),
        caso("fase1_natureza_fora_de_obras_sem_regime", "licitacaofase1_semregime.json", &licitacaoFase1SemRegime),
        caso("fase2_habilitacao_e_julgamento_nulos", "licitacaofase2.json", &licitacaoFase2),
        caso("dispensa_tipo1_mantem_pdf", "dispensa_tipo1.json", &dispensaTipo1),
        caso("dispensa_tipo2_unidade16", "dispensa_tipo2.json", &dispensaTipo2),
        caso("dispensa_tipo9_fase2_deserta", "dispensa_tipo9.json", &dispensaTipo9),
        caso("adesao_como_serializada", "adesao.json", &adesao),
        caso("contrato_inicial_contratado_por_ultimo", "contratoinicial_sempdf.json", &contratoInicialSemPdf),
        caso("aditivo_item_marcador", "contratoaditivo_marcador.json", &contratoAditivoMarcador),
        caso("aditivo_decrescimo_negativo", "contratoaditivo_decrescimo.json", &contratoAditivoDecrescimo),
        caso("rescisao_como_serializada", "contratorescisao.json", &contratoRescisao),
    };
    return c;
}

class TextoDocumento : public ::testing::TestWithParam<CasoDocumento> {};

TEST_P(TextoDocumento, MatchesTheExpectedFileByteForByte)
{
    EXPECT_EQ(GetParam().envio(), lerEsperado(QString::fromLatin1(GetParam().arquivo)));
}

// Compares a parsed value with the tree the text came from.
void compararLido(const QJsonValue& lido, const JsonValor& original, const QString& caminho)
{
    // Puts the path, such as $.item[1], on each failure below it. Traces of the enclosing calls
    // are still active during the recursion, so a deep failure lists the whole way down.
    SCOPED_TRACE(caminho.toStdString());
    switch (original.tipo()) {
    case JsonValor::Tipo::Nulo: EXPECT_TRUE(lido.isNull()); break;
    case JsonValor::Tipo::Booleano:
        // An ASSERT leaves just this call, which is why the function must return void. The
        // caller's loop goes on, so one value of the wrong kind does not hide differences in its
        // siblings.
        ASSERT_TRUE(lido.isBool());
        EXPECT_EQ(lido.toBool(), original.comoBooleano());
        break;
    case JsonValor::Tipo::Inteiro:
        ASSERT_TRUE(lido.isDouble());
        EXPECT_EQ(lido.toInteger(), original.comoInteiro());
        break;
    case JsonValor::Tipo::Real:
        ASSERT_TRUE(lido.isDouble());
        // Allows for the last binary digits, since the writer keeps 15 significant digits: 0.1 +
        // 0.2 is written as 0.3, which is one step away from the sum.
        EXPECT_DOUBLE_EQ(lido.toDouble(), original.comoReal());
        break;
    case JsonValor::Tipo::Texto:
        ASSERT_TRUE(lido.isString());
        EXPECT_EQ(lido.toString(), original.comoTexto());
        break;
    case JsonValor::Tipo::Lista: {
        ASSERT_TRUE(lido.isArray());
        const QJsonArray a = lido.toArray();
        // Must come before the loop, as the index runs over the parsed list and is used on the
        // original one.
        ASSERT_EQ(a.size(), qsizetype(original.itens().size()));
        for (qsizetype i = 0; i < a.size(); ++i)
            compararLido(a.at(i), original.itens()[std::size_t(i)], caminho + QStringLiteral("[%1]").arg(i));
        break;
    }
    case JsonValor::Tipo::Objeto: {
        ASSERT_TRUE(lido.isObject());
        const QJsonObject o = lido.toObject();
        // Equal counts plus every key found mean equal key sets. QJsonObject keeps one value per
        // key, so a key repeated in the tree would also show here. Order is left to the file
        // comparison, because QJsonObject does not keep it.
        ASSERT_EQ(o.size(), qsizetype(original.membros().size()));
        for (const JsonMembro& m : original.membros()) {
            ASSERT_TRUE(o.contains(m.chave)) << m.chave.toStdString();
            compararLido(o.value(m.chave), m.valor, caminho + QLatin1Char('.') + m.chave);
        }
        break;
    }
    }
}

TEST_P(TextoDocumento, ParsesBackToTheSameCharactersAndNumbers)
{
    const QString texto = GetParam().envio();
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toLatin1(), &erro);
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << erro.errorString().toStdString();
    compararLido(doc.object(), GetParam().arvore(), QStringLiteral("$"));
}

TEST_P(TextoDocumento, DeveloperCopyHasEveryFieldOfTheRecord)
{
    const QString bruto = GetParam().semAjuste();
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(bruto.toLatin1(), &erro);
    ASSERT_EQ(erro.error, QJsonParseError::NoError);
    // The adjusted text only ever removes members of the generic form.
    const QJsonObject ajustado = QJsonDocument::fromJson(GetParam().envio().toLatin1()).object();
    // Compares names at the top level only, and in one direction: members that the adjustment
    // dropped are not listed.
    for (const QString& k : ajustado.keys())
        EXPECT_TRUE(doc.object().contains(k)) << k.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Documentos, TextoDocumento, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<CasoDocumento>& i) { return std::string(i.param.nome); });

TEST(DocumentosIniciais, HoldTheInitialValuesOfTheirTables)
{
    // Left at its defaults on purpose: -1 stands for "not set" in the criterion and the regime,
    // and the adjustment below acts on it.
    const TLicitacao l;
    EXPECT_EQ(l.codTipoLicitacaoCriterioJulgamento, -1);
    EXPECT_EQ(l.codRegimeExecucao, -1);
    EXPECT_EQ(TDispensaColare{}.codTipoProcesso, -1);
    EXPECT_EQ(uDispensaColare::TItem{}.quantidadeDesdobraUnidade, quarv::db::Decimal(-1, 0));
    // A phase-1 record whose criterion and regime were never set sends neither.
    const QString t = textoEnvio(l);
    EXPECT_FALSE(t.contains(QStringLiteral("codTipoLicitacaoCriterioJulgamento")));
    EXPECT_FALSE(t.contains(QStringLiteral("codRegimeExecucao")));
    // Zero is a value like any other here, so the initial nature is sent while the two -1 fields
    // are not.
    EXPECT_TRUE(t.contains(QStringLiteral("\"codNaturezaObjeto\":0")));
    // The developer copy keeps them.
    EXPECT_TRUE(textoSemAjuste(l).contains(QStringLiteral("\"codTipoLicitacaoCriterioJulgamento\":-1")));
    EXPECT_TRUE(textoSemAjuste(l).contains(QStringLiteral("\"codRegimeExecucao\":-1")));
}

TEST(DocumentosIniciais, KeyOrderFollowsTheTables)
{
    EXPECT_EQ(chavesDe<TPublicacao>(),
              QStringList({"idDocumentoPDF", "dataPublicacao", "codVeiculoPublicacao", "descricao"}));
    // Positions count from zero, so this is the fifteenth key, and it is matched letter by letter
    // as spelled.
    EXPECT_EQ(chavesDe<TAdesaoRegistro>().at(14), QStringLiteral("pubicacao"));
    EXPECT_EQ(chavesDe<TDispensaColare>().at(13), QStringLiteral("item"));
    EXPECT_EQ(chavesDe<TContratoInicial>().at(18), QStringLiteral("contratado"));
    // The counts catch a field added to or dropped from a table that the single positions above
    // would miss.
    EXPECT_EQ(chavesDe<TLicitacao>().size(), 29);
    EXPECT_EQ(chavesDe<TLicitacao2>().size(), 8);
    EXPECT_EQ(chavesDe<TContratoAditivo>().size(), 13);
    EXPECT_EQ(chavesDe<TContratoRescisaoColare>().size(), 10);
}

TEST(AjusteContratoInicial, PartyWithPdfKeepsItsPlaceAndMember)
{
    TContratoInicial d = exemplos::contratoInicialSemPdf();
    d.contratado->idDocumentoPDF = QStringLiteral("PDF-CONTRATADO");
    const JsonValor j = documentoEnvio(d);
    EXPECT_EQ(j.chaves(), chavesDe<TContratoInicial>());
    EXPECT_TRUE(j.membro(QStringLiteral("contratado"))->contem(QStringLiteral("idDocumentoPDF")));
    // chaves() sees the top level alone; comparing the two texts also proves that nothing changed
    // inside the nested objects.
    EXPECT_EQ(textoEnvio(d), textoSemAjuste(d));
}

TEST(AjusteContratoInicial, EmptyPartyPdfIsRemovedAndPartyMovedLast)
{
    TContratoInicial d = exemplos::contratoInicialSemPdf();
    // An empty string counts as no PDF. The member is then removed, and that removal goes together
    // with moving the party to the end.
    d.contratado->idDocumentoPDF.clear();
    const JsonValor j = documentoEnvio(d);
    EXPECT_EQ(j.chaves().last(), QStringLiteral("contratado"));
    EXPECT_FALSE(j.membro(QStringLiteral("contratado"))->contem(QStringLiteral("idDocumentoPDF")));
}

TEST(AjusteContratoInicial, AbsentPartyIsWrittenNullInPlace)
{
    TContratoInicial d;
    d.contratado.reset();
    const JsonValor j = documentoEnvio(d);
    EXPECT_TRUE(j.membro(QStringLiteral("contratado"))->ehNulo());
    // With no party object there is no PDF to remove, so the null stays at its place in the table
    // order instead of moving last.
    EXPECT_EQ(j.chaves(), chavesDe<TContratoInicial>());
}

TEST(AjusteDispensa, KindThreeKeepsPdfAndNullItemSlotsStay)
{
    TDispensaColare d = exemplos::dispensaTipo2();
    // Starts from the kind 2 example and changes the code alone, so the PDF being kept follows
    // from the kind.
    d.codTipoProcesso = 3;
    d.idDocumentoPDF = QStringLiteral("EDT-3");
    // The example has two items, so the empty slot gets index 2. It must come out as null and not
    // be skipped, or later items would change position.
    d.item.push_back(std::nullopt);
    const JsonValor j = documentoEnvio(d);
    EXPECT_TRUE(j.contem(QStringLiteral("idDocumentoPDF")));
    EXPECT_FALSE(j.contem(QStringLiteral("idFase2DesertaFracassada")));
    const JsonValor* itens = j.membro(QStringLiteral("item"));
    ASSERT_NE(itens, nullptr);
    ASSERT_EQ(itens->itens().size(), 3u);
    EXPECT_TRUE(itens->itens()[2].ehNulo());
    EXPECT_EQ(j.chaves().last(), QStringLiteral("item"));
}

TEST(AjusteDispensa, GivenBrokenDownQuantityStays)
{
    TDispensaColare d = exemplos::dispensaTipo2();
    // The initial value is -1, so 12 counts as given and the member must survive the adjustment.
    d.item[1]->quantidadeDesdobraUnidade = quarv::db::Decimal(12, 0);
    // Zero is also a given value here and must not be taken for a missing code.
    d.item[1]->codigoUnicoMercadoriaOuServico = 0;
    // Kept in a local because membro() hands out a pointer, and piso below is read through it.
    const JsonValor j = documentoEnvio(d);
    const JsonValor& piso = j.membro(QStringLiteral("item"))->itens()[1];
    EXPECT_TRUE(piso.contem(QStringLiteral("quantidadeDesdobraUnidade")));
    EXPECT_TRUE(piso.contem(QStringLiteral("codigoUnicoMercadoriaOuServico")));
}

}  // namespace
