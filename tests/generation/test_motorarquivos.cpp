// The file engine of the 2019 generator without a database: lines, trailer,
// line numbers, CR LF and Windows-1252 bytes, the file list's row, the
// validation log and its counters, fields that do not fit, cancellation.

#include "generation/cancelamentogeracao.h"
#include "generation/errogeracao.h"
#include "generation/catalogo_2019.h"
#include "generation/formatacampo.h"
#include "generation/motorarquivos.h"
#include "generation/2018/tdmarqs_2018.h"
#include "generation/tdmarqs_2019.h"
#include "observadorgravador.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads the bytes as they are on disk, with no text mode that could turn CR LF into LF. A file
// that cannot be opened gives empty bytes, the same result as an empty file.
QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Lines of a file split at CR LF (the last, empty piece after the final CR LF dropped).
QList<QByteArray> linhas(const QByteArray& bytes) {
    // The text "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece, so a trailing empty piece
    // means that the file ended with a line break.
    QList<QByteArray> l = bytes.split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    // The loop takes references because the CR is removed in place. A piece without its CR is
    // reported by EXPECT_TRUE, since the ASSERT macros return without a value and cannot be used
    // in a function that returns a list.
    for (QByteArray& x : l) {
        EXPECT_TRUE(x.endsWith('\r')) << x.constData();
        x.chop(1);
    }
    return l;
}

using quarv::gen::DefCampo;
using quarv::gen::OrigemCampo;

// A record of fields given as (name, kind as the layout writes it, width, value).
struct C {
    const char* nome;
    const char* tipo;
    int tamanho;
    QString valor;
};
// Turns the short field list into the two parallel sequences the engine takes: the definitions,
// and the argument values they point to by index.
void grava(quarv::gen::MotorArquivos& g, std::initializer_list<C> cs) {
    std::vector<DefCampo> defs;
    std::vector<quarv::db::Value> valores;
    for (const C& c : cs) {
        // The index is the size of valores before this field's value is added, so the first field
        // reads argument 0, the second argument 1. The kind must be one that lerTipoCampo knows,
        // because its result is dereferenced at once.
        defs.push_back(DefCampo{c.nome, *quarv::gen::lerTipoCampo(QString::fromLatin1(c.tipo)), c.tamanho,
                                OrigemCampo::Argumento, "", int(valores.size())});
        valores.push_back(c.valor);
    }
    // The record is built from a pointer into defs and a count, so it is made only after the last
    // push_back, which could still have moved the elements.
    g.grava(quarv::gen::Registro(defs.data(), defs.size()), valores);
}

// Gives each test a new engine that writes to its own temporary folder and reports to a recording
// observer. A test calls criar, writes its lines, calls fechar, and then compares the file's
// bytes, the observer's rows and the log.
class MotorArquivos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        g.setObservador(&obs);
        // The folder is passed with its final slash, as in the other calls that give the engine a
        // folder.
        g.iniciarExecucao(dir.path() + QLatin1Char('/'), false);
    }
    QString caminho(const QString& nome) const { return dir.path() + QLatin1Char('/') + nome; }
    // Moves the log's cursor to the record before reading it and leaves it there. Records count
    // from 1, so 1 is the first problem logged.
    QString campoLog(int registro, const char* campo) {
        g.log().setRecordNo(registro);
        return g.log()[QString::fromLatin1(campo)].asString();
    }

    // Members are destroyed in reverse order, so the engine goes first, while the observer it was
    // given and the folder it writes to still exist. Keep g declared last.
    QTemporaryDir dir;
    ObservadorGravador obs;
    quarv::gen::MotorArquivos g;
};

// The 10 given to criar is the width between the two-character record type and the six-digit line
// number: 2 + 10 + 6 = 18 characters a line. The trailer is "99", ten blanks and the next number,
// 000003 after two records.
TEST_F(MotorArquivos, TwoRecordsAreNumberedAndFollowedByTheTrailer) {
    g.criar(QStringLiteral("ABC0519.txt"), 10);
    EXPECT_EQ(obs.arquivos.size(), 1u);
    EXPECT_EQ(int(obs.arquivos[0].estado), int(EstadoArquivo::SendoPreenchido));
    EXPECT_EQ(obs.labArqAtu, QStringLiteral("Gerando o Arquivo \"ABC0519.txt\" "));
    EXPECT_EQ(obs.labRegAtu, QStringLiteral("Iniciando Registro... "));
    EXPECT_EQ(obs.mensagensProcessadas, 1);
    for (const char* valor : {"x", "y"})
        grava(g, {{"tipoRegistro", "N", 2, "10"}, {"texto", "S", 10, QString::fromLatin1(valor)}});
    // The trailer is written when the file is closed, so the file can be compared only after this
    // call.
    g.fechar();

    const auto l = linhas(lerArquivo(caminho(QStringLiteral("ABC0519.txt"))));
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0], QByteArray("10x         000001"));
    EXPECT_EQ(l[1], QByteArray("10y         000002"));
    EXPECT_EQ(l[2], QByteArray("99          000003"));
    EXPECT_EQ(g.log().recordCount(), 0);
}

// The second record covers a signed amount: "-1,5" in ten characters becomes the sign, six digits
// and two decimals, "-000001,50".
TEST_F(MotorArquivos, EveryLineHasTheLayoutLengthAndTheFileRowIsFilled) {
    g.criar(QStringLiteral("ABC0519.txt"), 10);
    grava(g, {{"tipoRegistro", "N", 2, "10"}, {"texto", "S", 10, QStringLiteral("Ação")}});
    grava(g, {{"tipoRegistro", "N", 2, "11"}, {"valor", "V", 10, QStringLiteral("-1,5")}});
    g.fechar();

    const QByteArray bytes = lerArquivo(caminho(QStringLiteral("ABC0519.txt")));
    const auto l = linhas(bytes);
    ASSERT_EQ(l.size(), 3);
    for (const QByteArray& x : l)
        EXPECT_EQ(x.size(), 18);
    // Windows-1252: ç = E7, ã = E3.
    EXPECT_EQ(l[0], QByteArray("10A\xE7\xE3o      000001"));
    EXPECT_EQ(l[1], QByteArray("11-000001,50000002"));
    // Equal counts of CR LF and of LF show that no line ends in a bare LF.
    EXPECT_EQ(bytes.count("\r\n"), 3);
    EXPECT_EQ(bytes.count('\n'), 3);

    ASSERT_EQ(obs.arquivos.size(), 1u);
    const LinhaArquivo& row = obs.arquivos[0];
    EXPECT_EQ(row.arquivo, QStringLiteral("ABC0519.txt"));
    // The count includes the trailer: two records and "99" make 3, and the partial progress below
    // advances by the same 3.
    EXPECT_EQ(row.linhas, QStringLiteral("3"));
    EXPECT_EQ(row.status, QString());
    EXPECT_EQ(int(row.estado), int(EstadoArquivo::ComSucesso));
    // Three lines of 18 characters plus CR LF are 60 bytes, and 60 / 1024 = 0.0586, shown with
    // three decimals.
    EXPECT_EQ(row.tamanho, QStringLiteral("0,059 Kb"));  // 60 bytes
    EXPECT_EQ(obs.progParcialFeito, 3);
    EXPECT_EQ(g.log().recordCount(), 0);
}

TEST_F(MotorArquivos, AFileWithoutRecordsHoldsOnlyItsTrailer) {
    g.criar(QStringLiteral("REC0519.txt"), 152);
    g.fechar();
    const auto l = linhas(lerArquivo(caminho(QStringLiteral("REC0519.txt"))));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0], QByteArray("99") + QByteArray(152, ' ') + QByteArray("000001"));
    EXPECT_EQ(obs.arquivos[0].linhas, QStringLiteral("1"));
    // A trailer counts as a line but not as information, so a file holding nothing else ends in
    // this state and not in ComSucesso.
    EXPECT_EQ(int(obs.arquivos[0].estado), int(EstadoArquivo::NenhumaInformacao));
}

TEST_F(MotorArquivos, ALayoutWithoutTrailerWritesNoTrailerLine) {
    // The third argument sets the whole line length when there is no trailer to derive it from: 2
    // for the type, 2 for the year and 6 for the line number make 10.
    g.criar(QStringLiteral("IDE.TXT"), 0, 10);
    grava(g, {{"tipoRegistro", "N", 2, "10"}, {"ano", "N", 2, "19"}});
    g.fechar();
    EXPECT_EQ(lerArquivo(caminho(QStringLiteral("IDE.TXT"))), QByteArray("1019000001\r\n"));
    // One record line is enough for success here, while a single trailer line is not.
    EXPECT_EQ(int(obs.arquivos[0].estado), int(EstadoArquivo::ComSucesso));

    // An empty document: no line, shown with 1 line.
    g.criar(QStringLiteral("PPA123419.doc"), 0, 0);
    g.fechar();
    EXPECT_EQ(lerArquivo(caminho(QStringLiteral("PPA123419.doc"))), QByteArray());
    EXPECT_EQ(obs.arquivos[1].linhas, QStringLiteral("1"));
    EXPECT_EQ(obs.arquivos[1].tamanho, QStringLiteral("0,000 Kb"));
}

TEST_F(MotorArquivos, AnExistingFileIsReplaced) {
    {
        // The block closes the file before the engine opens the same path. Its 5000 bytes are far
        // more than the 12 written later, so any old content left behind would show in the
        // comparison.
        QFile f(caminho(QStringLiteral("X.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(5000, 'z'));
    }
    g.criar(QStringLiteral("X.txt"), 2);
    g.fechar();
    EXPECT_EQ(lerArquivo(caminho(QStringLiteral("X.txt"))), QByteArray("99  000001\r\n"));
}

// The value loses its last digits, not its first: "123" in two characters is written as "12", and
// "abc" still starts at the fifth character.
TEST_F(MotorArquivos, AValueWiderThanItsFieldIsLoggedAndCutSoLaterFieldsKeepTheirPlace) {
    g.criar(QStringLiteral("COB0519.txt"), 8);
    grava(g, {{"tipoRegistro", "N", 2, "10"},
                     {"codOrgao", "N", 2, "123"},
                     {"nome", "S", 6, "abc"},
                     });
    g.fechar();
    const auto l = linhas(lerArquivo(caminho(QStringLiteral("COB0519.txt"))));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0], QByteArray("1012abc   000001"));

    ASSERT_EQ(g.log().recordCount(), 1);
    EXPECT_EQ(campoLog(1, "erro"), QStringLiteral("G.0002"));
    EXPECT_EQ(campoLog(1, "tipo"), QStringLiteral("E"));
    EXPECT_EQ(campoLog(1, "Arquivo"), QStringLiteral("COB0519.txt"));
    EXPECT_EQ(campoLog(1, "linha"), QStringLiteral("1"));
    EXPECT_TRUE(campoLog(1, "problema").contains(QStringLiteral("\"codOrgao\"")));
    EXPECT_TRUE(campoLog(1, "problema").contains(QStringLiteral("\"123\"")));
    // The row's status uses the plural even for one error, unlike the error label, which has a
    // singular form.
    EXPECT_EQ(obs.arquivos[0].status, QStringLiteral("1 ERROS!"));
    EXPECT_EQ(int(obs.arquivos[0].estado), int(EstadoArquivo::DadosIncorretos));
}

// A number field keeps only the digits of its text: zeros before them (N)
// or after them (ND). Digits that overflow the field are logged as before.
TEST_F(MotorArquivos, ANumberFieldKeepsOnlyTheDigitsOfItsText) {
    // These records have no type field, so their widths 6 + 6 + 4 must equal the 2 + 14 that the
    // layout reserves before the line number.
    g.criar(QStringLiteral("ABC0519.txt"), 14);
    grava(g, {{"conta", "N", 6, "1.2-3 "}, {"conta", "ND", 6, " 12.3"}, {"cnpj", "N", 4, "1a2b3c4"}});
    // Texts without a digit, and the empty text, become all zeros and log nothing.
    grava(g, {{"conta", "N", 6, "abc"}, {"conta", "ND", 6, "-"}, {"cnpj", "N", 4, ""}});
    grava(g, {{"conta", "N", 6, "1234567"}, {"conta", "ND", 6, "9.8.7.6.5.4"}, {"cnpj", "N", 4, "12.345"}});
    g.fechar();
    const auto l = linhas(lerArquivo(caminho(QStringLiteral("ABC0519.txt"))));
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0], QByteArray("0001231230001234000001"));
    EXPECT_EQ(l[1], QByteArray("0000000000000000000002"));
    // The fit is judged on the digits left, not on the text's length: "9.8.7.6.5.4" has eleven
    // characters but six digits, so it fills its field without an error.
    EXPECT_EQ(l[2], QByteArray("1234569876541234000003"));
    // 1234567 and 12345 do not fit: each is logged, cut to the field's width.
    ASSERT_EQ(g.log().recordCount(), 2);
    EXPECT_EQ(campoLog(1, "erro"), QStringLiteral("G.0002"));
    EXPECT_EQ(campoLog(1, "linha"), QStringLiteral("3"));
    EXPECT_TRUE(campoLog(1, "problema").contains(QStringLiteral("\"1234567\"")));
    // The log quotes the text as it was given, "12.345", so the value can be found in the source
    // data, and not the digits "12345" that were measured.
    EXPECT_TRUE(campoLog(2, "problema").contains(QStringLiteral("\"12.345\"")));
}

TEST_F(MotorArquivos, ALineOfTheWrongLengthIsLoggedAndFittedToTheLayout) {
    g.criar(QStringLiteral("ABC0519.txt"), 4);  // lines of 12
    // gravaLinha takes a finished line and adds no line number to it. These 15 characters are cut
    // to 12, which drops "KLM", and the 7 of the next line are filled with five blanks.
    g.gravaLinha(QStringLiteral("10abcdefghijKLM"));
    g.gravaLinha(QStringLiteral("11short"));
    g.fechar();
    const auto l = linhas(lerArquivo(caminho(QStringLiteral("ABC0519.txt"))));
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0], QByteArray("10abcdefghij"));
    EXPECT_EQ(l[1], QByteArray("11short     "));
    // Lines passed whole still advance the line counter, so the trailer is number 3.
    EXPECT_EQ(l[2], QByteArray("99    000003"));
    ASSERT_EQ(g.log().recordCount(), 2);
    EXPECT_EQ(campoLog(1, "erro"), QStringLiteral("G.0004"));
    EXPECT_EQ(campoLog(1, "linha"), QStringLiteral("1"));
    EXPECT_EQ(campoLog(2, "linha"), QStringLiteral("2"));
    EXPECT_EQ(g.erros(), 2);
}

// "-123,45" needs seven characters and the field has six. The digits fit exactly, so only the sign
// is dropped, and the problem has its own code, G.0003, apart from G.0002 for a value that is too
// wide.
TEST_F(MotorArquivos, ANegativeAmountWithoutRoomForItsSignIsAnError) {
    g.criar(QStringLiteral("ABC0519.txt"), 6);
    grava(g, {{"tipoRegistro", "N", 2, "10"}, {"vlSaldo", "V", 6, "-123,45"}});
    g.fechar();
    const auto l = linhas(lerArquivo(caminho(QStringLiteral("ABC0519.txt"))));
    EXPECT_EQ(l[0], QByteArray("10123,45000001"));
    ASSERT_EQ(g.log().recordCount(), 1);
    EXPECT_EQ(campoLog(1, "erro"), QStringLiteral("G.0003"));
    EXPECT_TRUE(campoLog(1, "problema").contains(QStringLiteral("\"vlSaldo\"")));
}

TEST_F(MotorArquivos, RetCalledAloneAlsoLogsAValueThatDoesNotFit) {
    g.criar(QStringLiteral("ABC0519.txt"), 6);
    // A number that is too wide is cut and logged, while a text that is too long is cut silently,
    // which is why the log holds one record after both calls.
    EXPECT_EQ(g.Ret(QStringLiteral("N"), QStringLiteral("999"), 2), QStringLiteral("99"));
    EXPECT_EQ(g.Ret(QStringLiteral("S"), QStringLiteral("long text"), 4), QStringLiteral("long"));  // text is cut
    EXPECT_EQ(g.log().recordCount(), 1);
    // An amount that holds other text stops the run with an exception. It is not logged and
    // replaced with zeros, as an amount of blanks is.
    EXPECT_THROW(g.Ret(QStringLiteral("V"), QStringLiteral("x1"), 8), ErroGeracao);
}

// Four files share one log: the label and erros() count over the whole run, while each row's
// status counts its own file's errors.
TEST_F(MotorArquivos, ErrorsAndWarningsSetTheCountersLabelAndStatus) {
    g.criar(QStringLiteral("A.txt"), 2);
    g.Log(QStringLiteral("M.X.0001"), QStringLiteral("d"), QStringLiteral("A"), g.arquivo(), QStringLiteral("p"),
          QStringLiteral("s"), g.linha());
    // A warning, type "A", does not touch the error label, which still shows its initial dots.
    EXPECT_EQ(obs.labContaErros, QStringLiteral("..."));
    g.fechar();
    EXPECT_EQ(obs.arquivos[0].status, QStringLiteral("COM ADVERTÊNCIA!"));
    EXPECT_EQ(int(obs.arquivos[0].estado), int(EstadoArquivo::NenhumaInformacao));  // trailer only wins

    g.criar(QStringLiteral("B.txt"), 2);
    // Ten characters match the layout, 2 + 2 + 6, so the line itself adds no error to the counts
    // checked below.
    g.gravaLinha(QStringLiteral("10  000001"));
    g.Log(QStringLiteral("M.X.0001"), QStringLiteral("d"), QStringLiteral("A"), g.arquivo(), {}, {}, g.linha());
    g.fechar();
    EXPECT_EQ(int(obs.arquivos[1].estado), int(EstadoArquivo::ComAdvertencia));

    g.criar(QStringLiteral("C.txt"), 2);
    g.Log(QStringLiteral("M.X.0002"), QStringLiteral("d"), QStringLiteral("E"), g.arquivo(), {}, {}, g.linha());
    EXPECT_EQ(obs.labContaErros, QStringLiteral("1 Erro Encontrado."));
    g.Log(QStringLiteral("M.X.0002"), QStringLiteral("d"), QStringLiteral("E"), g.arquivo(), {}, {}, g.linha());
    g.fechar();
    g.criar(QStringLiteral("D.txt"), 2);
    g.gravaLinha(QStringLiteral("10  000001"));
    g.Log(QStringLiteral("M.X.0003"), QString(250, QLatin1Char('x')), QStringLiteral("E"), g.arquivo(), {}, {}, g.linha());
    g.fechar();

    // Three errors in all, two in C.txt and one in D.txt; the two warnings are left out. Reading
    // the count does not change it.
    EXPECT_EQ(g.erros(), 3);
    EXPECT_EQ(g.erros(), 3);
    EXPECT_EQ(obs.labContaErros, QStringLiteral("3 Erros Encontrados."));
    EXPECT_EQ(obs.arquivos[2].status, QStringLiteral("2 ERROS!"));
    EXPECT_EQ(obs.arquivos[3].status, QStringLiteral("1 ERROS!"));
    EXPECT_EQ(int(obs.arquivos[3].estado), int(EstadoArquivo::DadosIncorretos));
    // Record 5 is the last one, after two warnings and two errors. Its description of 250
    // characters is kept to 200.
    EXPECT_EQ(campoLog(5, "descricao").size(), 200);
    EXPECT_EQ(g.log().recordCount(), 5);
}

TEST_F(MotorArquivos, CancellationStopsAtTheNextCheckAndLeavesTheFileWithoutTrailer) {
    g.criar(QStringLiteral("A.txt"), 4);
    // The line has the exact length, 2 + 4 + 6 = 12, so the only thing that can stop the next one
    // is the cancellation.
    g.gravaLinha(QStringLiteral("10ab00000001").left(12));
    g.cancelar();
    // The check comes before the write, so the second line never reaches the file. The exception
    // also leaves the file closed, with the first line on disk.
    EXPECT_THROW(g.gravaLinha(QStringLiteral("10cd000002xx").left(12)), CancelamentoGeracao);
    EXPECT_FALSE(g.arquivoAberto());
    EXPECT_EQ(lerArquivo(caminho(QStringLiteral("A.txt"))), QByteArray("10ab00000001\r\n"));
    // The row is not completed on cancellation: it keeps the state it had while the file was being
    // filled.
    EXPECT_EQ(int(obs.arquivos[0].estado), int(EstadoArquivo::SendoPreenchido));
    // The cancellation stays in force after it was thrown once, and criar checks it before it
    // creates the file.
    EXPECT_THROW(g.criar(QStringLiteral("B.txt"), 4), CancelamentoGeracao);
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("B.txt"))));
    TDmArqs_2019 gerador;
    gerador.Cancelar();
    // No database was connected here, so this exception shows that Abrir checks for the
    // cancellation before it tries to run the query.
    EXPECT_THROW(gerador.Abrir(quarv::gen::Consulta("select 1 from rdb$database")), CancelamentoGeracao);
}

TEST_F(MotorArquivos, AFileThatCannotBeCreatedEndsTheRun) {
    // Replaces the folder set in SetUp. The engine does not create missing folders: opening the
    // file fails, and criar throws.
    g.setPasta(dir.path() + QStringLiteral("/missing/folder/"));
    EXPECT_THROW(g.criar(QStringLiteral("A.txt"), 4), ErroGeracao);
}

TEST_F(MotorArquivos, APendingLayoutWritesItsTrailerAndAnErrorNamingIt) {
    // A layout this version does not generate makes the run an error run.
    TDMArqs_2018 gerador;
    gerador.setObserver(&obs);
    quarv::gen::ContextoExecucao ctx;
    ctx.mes = 5;
    ctx.exercicio = 2018;
    ctx.pasta = dir.path() + QLatin1Char('/');
    gerador.preparar(ctx, QStringLiteral("1234"), QStringLiteral("01062018"));
    // A layout of the court that this version has no writer for.
    const auto leiaute = quarv::gen::comTrailer(quarv::gen::ExecucaoLeiaute::Mensal, "XYZ",
                                                quarv::gen::RegraNome::Mensal, 100, nullptr);
    // The null writer passed to comTrailer is what makes the layout pending. The test stops here
    // if that changes, because the checks below would no longer concern a pending layout.
    ASSERT_EQ(leiaute.situacao, quarv::gen::SituacaoLeiaute::Pendente);
    const auto* pendente = &leiaute;
    // The code is read by pointer and length, so the conversion does not depend on a closing null
    // character.
    const QString codigo = QString::fromLatin1(pendente->codigo.data(), qsizetype(pendente->codigo.size()));
    gerador.geraLeiaute(*pendente);
    const auto l = linhas(lerArquivo(caminho(gerador.nomeArquivo(*pendente))));
    ASSERT_EQ(l.size(), 1);
    // The single line is the trailer, and the layout's line length leaves out the CR LF that
    // linhas removed.
    EXPECT_EQ(l[0].size(), pendente->tamanhoLinha);
    auto& log = gerador.GetDataSourceLog();
    ASSERT_EQ(log.recordCount(), 1);
    // The log is read through its cursor, which must be placed on the record first.
    log.first();
    EXPECT_EQ(log[u"erro"].asString(), QStringLiteral("G.0001"));
    EXPECT_EQ(log[u"tipo"].asString(), QStringLiteral("E"));
    EXPECT_TRUE(log[u"problema"].asString().contains(codigo));
    EXPECT_EQ(gerador.GetQuantidadeErros(), 1);
    EXPECT_EQ(obs.arquivos[0].status, QStringLiteral("1 ERROS!"));
}

// Blanks and NULL give the same zeros, "0000000,00", but only the blanks are logged, as G.0006: a
// missing amount is valid data, a blank text is not a number.
TEST_F(MotorArquivos, AnAmountOfBlanksIsLoggedAsNotANumberAndWrittenAsZeros) {
    g.criar(QStringLiteral("ABC0519.txt"), 10);
    grava(g, {{"tipoRegistro", "N", 2, "10"}, {"vlSaldo", "V", 10, QStringLiteral("   ")}});
    grava(g, {{"tipoRegistro", "N", 2, "10"}, {"vlSaldo", "V", 10, QString()}});
    g.fechar();
    const auto l = linhas(lerArquivo(caminho(QStringLiteral("ABC0519.txt"))));
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0], QByteArray("100000000,00000001"));
    EXPECT_EQ(l[1], QByteArray("100000000,00000002"));  // NULL is zero, without a problem
    ASSERT_EQ(g.log().recordCount(), 1);
    EXPECT_EQ(campoLog(1, "erro"), QStringLiteral("G.0006"));
    EXPECT_EQ(campoLog(1, "linha"), QStringLiteral("1"));
    EXPECT_TRUE(campoLog(1, "problema").contains(QStringLiteral("\"vlSaldo\"")));
}

TEST(RegistroDeclarado, ColumnsAreReadByPositionAndTypedValuesAreFormattedWithoutText) {
    using namespace quarv::gen;
    quarv::db::DataSet ds;
    ds.addField(QStringLiteral("CODIGO"), quarv::db::FieldType::Integer);
    ds.addField(QStringLiteral("VALOR"), quarv::db::FieldType::Decimal, 0, 2);
    ds.addField(QStringLiteral("DATA"), quarv::db::FieldType::Date);
    ds.createDataSet();
    ds.append();
    ds[u"CODIGO"].setValue(std::int64_t(7));
    // A Decimal is an unscaled integer and its scale, so this is -1234.56.
    ds[u"VALOR"].setValue(quarv::db::Decimal(-123456, 2));
    ds[u"DATA"].setValue(QDate(2019, 5, 31));
    ds.post();
    constexpr auto reg = campos(fixo("tipoRegistro", N, 2, "10"), col("codigo", N, 3, "CODIGO"),
                                col("valor", V, 10, "VALOR"), col("data", DSBarra, 8, "DATA"), arg("nome", S, 4, 0));
    // The widths 2 + 3 + 10 + 8 + 4 are added while compiling. The 33 given to criar below is this
    // 27 plus the six digits of the line number.
    static_assert(largura(reg) == 27);
    QTemporaryDir dir;
    quarv::gen::MotorArquivos m;
    m.iniciarExecucao(dir.path() + QLatin1Char('/'), false);
    m.criar(QStringLiteral("X.txt"), 0, 33);
    // Binding looks up the column names in the data set before any row is written; grava then
    // takes the row's values by position, and argument 0 from the list.
    const RegistroVinculado r(reg, ds);
    m.grava(r, ds.physicalRow(0), {QStringLiteral("ab")});
    m.fechar();
    // In pieces: "10", "007", "-001234,56", "31052019", "ab  " and the line number "000001".
    EXPECT_EQ(lerArquivo(dir.path() + QStringLiteral("/X.txt")), QByteArray("10007-001234,5631052019ab  000001\r\n"));
    EXPECT_EQ(m.erros(), 0);
    // A record that reads a column the query does not have is a fault of the writer.
    constexpr auto semColuna = campos(col("x", N, 2, "NAOEXISTE"));
    // The unknown column is found while binding, so it throws before a line could be written.
    EXPECT_THROW(RegistroVinculado(semColuna, ds), ErroGeracao);
}

TEST_F(MotorArquivos, TheLineNumberWidthIsALayoutSetting) {
    // A layout with ten-digit line numbers in its records and its trailer.
    g.criar(QStringLiteral("APB2018.txt"), 6, -1, 10);
    // Widths 2 + 6 and the ten-digit number make lines of 18 characters, and the trailer's number
    // has the same ten digits.
    grava(g, {{"tipoRegistro", "N", 2, "10"}, {"x", "S", 6, "a"}});
    g.fechar();
    const auto l = linhas(lerArquivo(caminho(QStringLiteral("APB2018.txt"))));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0], QByteArray("10a     0000000001"));
    EXPECT_EQ(l[1], QByteArray("99      0000000002"));
    EXPECT_EQ(g.log().recordCount(), 0);
}

TEST(Arredonda, ShortestTextOfTheRoundedValue) {
    // 2.499 rounds to 2.50 and the final zero is dropped. A whole number gets no comma, and the
    // half in -12.345 rounds away from zero, to -12,35.
    EXPECT_EQ(TDmArqs_2019::Arredonda_ret_String(quarv::db::Decimal(2499, 3), 2), QStringLiteral("2,5"));
    EXPECT_EQ(TDmArqs_2019::Arredonda_ret_String(quarv::db::Decimal(3, 0), 2), QStringLiteral("3"));
    EXPECT_EQ(TDmArqs_2019::Arredonda_ret_String(quarv::db::Decimal(-12345, 3), 2), QStringLiteral("-12,35"));
}

}  // namespace

namespace {

// The engine appends common values straight to the line; every such value must
// come out as the formatter writes it.
struct CasoDireto {
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* nome;
    quarv::gen::TipoCampo tipo;
    int tamanho;
    quarv::db::Value valor;
};
// GoogleTest finds this function through the argument's namespace and prints the case's name on a
// failure; without it, it would print the raw bytes of the struct.
void PrintTo(const CasoDireto& c, std::ostream* os) { *os << c.nome; }

class FormatoDireto : public ::testing::TestWithParam<CasoDireto> {};

// Compares two paths for the same value: monta, which builds the line through a bound record, and
// formatarCampo, which formats the field alone. A change to either must keep the two equal.
TEST_P(FormatoDireto, TheLineHoldsWhatTheFormatterWrites) {
    using namespace quarv::gen;
    const CasoDireto& c = GetParam();
    quarv::db::DataSet ds;
    // The data set stays without rows: it only gives the column "X" its position for the binding.
    // The value itself comes from the vector below, so a date or a number can be tested although
    // the column is declared as text.
    ds.addField(QStringLiteral("X"), quarv::db::FieldType::String, 100);
    ds.createDataSet();
    const DefCampo campo{"x", c.tipo, c.tamanho, OrigemCampo::Coluna, "X", 0};
    const Registro registro(&campo, 1);
    const RegistroVinculado r(registro, ds);
    quarv::gen::MotorArquivos m;
    const std::vector<quarv::db::Value> linha{c.valor};
    // monta needs no open file, and its result has no line number, so it can be compared directly
    // with the field's text.
    EXPECT_EQ(m.monta(r, linha), formatarCampo(c.tipo, c.valor, c.tamanho).texto);
}

// The cases sit at the edges of each kind: exactly full fields (42 in two characters, 1234,56 in
// seven), texts that are cut or hold a line break, NULL of several kinds, and a NULL amount in
// three characters, where even "0,00" does not fit.
INSTANTIATE_TEST_SUITE_P(
    Tipos, FormatoDireto,
    ::testing::Values(
        CasoDireto{"texto_curto", quarv::gen::TipoCampo::S, 6, QStringLiteral("abc")},
        CasoDireto{"texto_longo", quarv::gen::TipoCampo::S, 3, QStringLiteral("abcdef")},
        CasoDireto{"texto_nulo", quarv::gen::TipoCampo::S, 4, quarv::db::Null{}},
        CasoDireto{"texto_quebra", quarv::gen::TipoCampo::S, 6, QStringLiteral("a\r\nb")},
        CasoDireto{"numero_inteiro", quarv::gen::TipoCampo::N, 6, std::int64_t(42)},
        CasoDireto{"numero_inteiro_cheio", quarv::gen::TipoCampo::N, 2, std::int64_t(42)},
        CasoDireto{"numero_zero", quarv::gen::TipoCampo::N, 3, std::int64_t(0)},
        CasoDireto{"numero_texto", quarv::gen::TipoCampo::N, 5, QStringLiteral("0123")},
        CasoDireto{"numero_texto_vazio", quarv::gen::TipoCampo::N, 3, QString()},
        CasoDireto{"numero_texto_com_pontos", quarv::gen::TipoCampo::N, 8, QStringLiteral("1.2-3")},
        CasoDireto{"nd_texto", quarv::gen::TipoCampo::ND, 6, QStringLiteral("123")},
        CasoDireto{"nd_texto_cheio", quarv::gen::TipoCampo::ND, 3, QStringLiteral("123")},
        CasoDireto{"valor_positivo", quarv::gen::TipoCampo::V, 10, quarv::db::Decimal(123456, 2)},
        CasoDireto{"valor_arredondado", quarv::gen::TipoCampo::V, 10, quarv::db::Decimal(12345, 3)},
        CasoDireto{"valor_zero", quarv::gen::TipoCampo::V, 6, quarv::db::Decimal(0, 2)},
        CasoDireto{"valor_cheio", quarv::gen::TipoCampo::V, 7, quarv::db::Decimal(123456, 2)},
        CasoDireto{"valor_negativo", quarv::gen::TipoCampo::V, 10, quarv::db::Decimal(-5, 2)},
        CasoDireto{"numero_nulo", quarv::gen::TipoCampo::N, 4, quarv::db::Null{}},
        CasoDireto{"nd_nulo", quarv::gen::TipoCampo::ND, 4, quarv::db::Null{}},
        CasoDireto{"cpf_nulo", quarv::gen::TipoCampo::CPFSemPontos, 11, quarv::db::Null{}},
        CasoDireto{"valor_nulo", quarv::gen::TipoCampo::V, 13, quarv::db::Null{}},
        CasoDireto{"valor_nulo_estreito", quarv::gen::TipoCampo::V, 3, quarv::db::Null{}},
        CasoDireto{"data", quarv::gen::TipoCampo::DSBarra, 8, QDate(2019, 5, 31)},
        CasoDireto{"data_nula", quarv::gen::TipoCampo::DSBarra, 8, quarv::db::Null{}}),
    [](const ::testing::TestParamInfo<CasoDireto>& i) { return std::string(i.param.nome); });

}  // namespace
