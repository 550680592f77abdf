// The file engine of the 2019 generator without a database: lines, trailer,
// line numbers, CR LF and Windows-1252 bytes, the file list's row, the
// validation log and its counters, fields that do not fit, cancellation.

#include "generation/cancelamentogeracao.h"
#include "generation/errogeracao.h"
#include "generation/tdmarqs_2019.h"
#include "observadorgravador.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Lines of a file split at CR LF (the last, empty piece after the final CR LF dropped).
QList<QByteArray> linhas(const QByteArray& bytes) {
    QList<QByteArray> l = bytes.split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    for (QByteArray& x : l) {
        EXPECT_TRUE(x.endsWith('\r')) << x.constData();
        x.chop(1);
    }
    return l;
}

class MotorArquivos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        g.setObserver(&obs);
        g.PathTXT = dir.path() + QLatin1Char('/');
        g.Exerc = QStringLiteral("2019");
    }
    QString caminho(const QString& nome) const { return dir.path() + QLatin1Char('/') + nome; }
    QString campoLog(int registro, const char* campo) {
        g.CdsLog.setRecordNo(registro);
        return g.CdsLog[QString::fromLatin1(campo)].asString();
    }

    QTemporaryDir dir;
    ObservadorGravador obs;
    TDmArqs_2019 g;
};

TEST_F(MotorArquivos, TwoRecordsAreNumberedAndFollowedByTheTrailer) {
    g.Criar_Arquivo(QStringLiteral("ABC0519.txt"), 10);
    EXPECT_EQ(obs.arquivos.size(), 1u);
    EXPECT_EQ(int(obs.arquivos[0].estado), int(EstadoArquivo::SendoPreenchido));
    EXPECT_EQ(obs.labArqAtu, QStringLiteral("Gerando o Arquivo \"ABC0519.txt\" "));
    EXPECT_EQ(obs.labRegAtu, QStringLiteral("Iniciando Registro... "));
    EXPECT_EQ(obs.mensagensProcessadas, 1);
    for (const char* valor : {"x", "y"})
        g.GravaRegistro({{"tipoRegistro", "N", 2, "10"}, {"texto", "S", 10, QString::fromLatin1(valor)}, g.Sequencial()});
    g.Fechar_Arquivo();

    const auto l = linhas(lerArquivo(caminho(QStringLiteral("ABC0519.txt"))));
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0], QByteArray("10x         000001"));
    EXPECT_EQ(l[1], QByteArray("10y         000002"));
    EXPECT_EQ(l[2], QByteArray("99          000003"));
    EXPECT_EQ(g.CdsLog.recordCount(), 0);
}

TEST_F(MotorArquivos, EveryLineHasTheLayoutLengthAndTheFileRowIsFilled) {
    g.Criar_Arquivo(QStringLiteral("ABC0519.txt"), 10);
    g.GravaRegistro({{"tipoRegistro", "N", 2, "10"}, {"texto", "S", 10, QStringLiteral("Ação")}, g.Sequencial()});
    g.GravaRegistro({{"tipoRegistro", "N", 2, "11"}, {"valor", "V", 10, QStringLiteral("-1,5")}, g.Sequencial()});
    g.Fechar_Arquivo();

    const QByteArray bytes = lerArquivo(caminho(QStringLiteral("ABC0519.txt")));
    const auto l = linhas(bytes);
    ASSERT_EQ(l.size(), 3);
    for (const QByteArray& x : l)
        EXPECT_EQ(x.size(), 18);
    // Windows-1252: ç = E7, ã = E3.
    EXPECT_EQ(l[0], QByteArray("10A\xE7\xE3o      000001"));
    EXPECT_EQ(l[1], QByteArray("11-000001,50000002"));
    EXPECT_EQ(bytes.count("\r\n"), 3);
    EXPECT_EQ(bytes.count('\n'), 3);

    ASSERT_EQ(obs.arquivos.size(), 1u);
    const LinhaArquivo& row = obs.arquivos[0];
    EXPECT_EQ(row.arquivo, QStringLiteral("ABC0519.txt"));
    EXPECT_EQ(row.linhas, QStringLiteral("3"));
    EXPECT_EQ(row.status, QString());
    EXPECT_EQ(int(row.estado), int(EstadoArquivo::ComSucesso));
    EXPECT_EQ(row.tamanho, QStringLiteral("0,059 Kb"));  // 60 bytes
    EXPECT_EQ(obs.progParcialFeito, 3);
    EXPECT_EQ(g.CdsLog.recordCount(), 0);
}

TEST_F(MotorArquivos, AFileWithoutRecordsHoldsOnlyItsTrailer) {
    g.Criar_Arquivo(QStringLiteral("REC0519.txt"), 152);
    g.Fechar_Arquivo();
    const auto l = linhas(lerArquivo(caminho(QStringLiteral("REC0519.txt"))));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0], QByteArray("99") + QByteArray(152, ' ') + QByteArray("000001"));
    EXPECT_EQ(obs.arquivos[0].linhas, QStringLiteral("1"));
    EXPECT_EQ(int(obs.arquivos[0].estado), int(EstadoArquivo::NenhumaInformacao));
}

TEST_F(MotorArquivos, ALayoutWithoutTrailerWritesNoTrailerLine) {
    g.Criar_Arquivo(QStringLiteral("IDE.TXT"), 0, 10);
    g.GravaRegistro({{"tipoRegistro", "N", 2, "10"}, {"ano", "N", 2, "19"}, g.Sequencial()});
    g.Fechar_Arquivo();
    EXPECT_EQ(lerArquivo(caminho(QStringLiteral("IDE.TXT"))), QByteArray("1019000001\r\n"));
    EXPECT_EQ(int(obs.arquivos[0].estado), int(EstadoArquivo::ComSucesso));

    // An empty document: no line, shown with 1 line.
    g.Criar_Arquivo(QStringLiteral("PPA123419.doc"), 0, 0);
    g.Fechar_Arquivo();
    EXPECT_EQ(lerArquivo(caminho(QStringLiteral("PPA123419.doc"))), QByteArray());
    EXPECT_EQ(obs.arquivos[1].linhas, QStringLiteral("1"));
    EXPECT_EQ(obs.arquivos[1].tamanho, QStringLiteral("0,000 Kb"));
}

TEST_F(MotorArquivos, AnExistingFileIsReplaced) {
    {
        QFile f(caminho(QStringLiteral("X.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(5000, 'z'));
    }
    g.Criar_Arquivo(QStringLiteral("X.txt"), 2);
    g.Fechar_Arquivo();
    EXPECT_EQ(lerArquivo(caminho(QStringLiteral("X.txt"))), QByteArray("99  000001\r\n"));
}

TEST_F(MotorArquivos, AValueWiderThanItsFieldIsLoggedAndCutSoLaterFieldsKeepTheirPlace) {
    g.Criar_Arquivo(QStringLiteral("COB0519.txt"), 8);
    g.GravaRegistro({{"tipoRegistro", "N", 2, "10"},
                     {"codOrgao", "N", 2, "123"},
                     {"nome", "S", 6, "abc"},
                     g.Sequencial()});
    g.Fechar_Arquivo();
    const auto l = linhas(lerArquivo(caminho(QStringLiteral("COB0519.txt"))));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0], QByteArray("1012abc   000001"));

    ASSERT_EQ(g.CdsLog.recordCount(), 1);
    EXPECT_EQ(campoLog(1, "erro"), QStringLiteral("G.0002"));
    EXPECT_EQ(campoLog(1, "tipo"), QStringLiteral("E"));
    EXPECT_EQ(campoLog(1, "Arquivo"), QStringLiteral("COB0519.txt"));
    EXPECT_EQ(campoLog(1, "linha"), QStringLiteral("1"));
    EXPECT_TRUE(campoLog(1, "problema").contains(QStringLiteral("\"codOrgao\"")));
    EXPECT_TRUE(campoLog(1, "problema").contains(QStringLiteral("\"123\"")));
    EXPECT_EQ(obs.arquivos[0].status, QStringLiteral("1 ERROS!"));
    EXPECT_EQ(int(obs.arquivos[0].estado), int(EstadoArquivo::DadosIncorretos));
}

TEST_F(MotorArquivos, ALineOfTheWrongLengthIsLoggedAndFittedToTheLayout) {
    g.Criar_Arquivo(QStringLiteral("ABC0519.txt"), 4);  // lines of 12
    g.GravaLinha(QStringLiteral("10abcdefghijKLM"));
    g.GravaLinha(QStringLiteral("11short"));
    g.Fechar_Arquivo();
    const auto l = linhas(lerArquivo(caminho(QStringLiteral("ABC0519.txt"))));
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0], QByteArray("10abcdefghij"));
    EXPECT_EQ(l[1], QByteArray("11short     "));
    EXPECT_EQ(l[2], QByteArray("99    000003"));
    ASSERT_EQ(g.CdsLog.recordCount(), 2);
    EXPECT_EQ(campoLog(1, "erro"), QStringLiteral("G.0004"));
    EXPECT_EQ(campoLog(1, "linha"), QStringLiteral("1"));
    EXPECT_EQ(campoLog(2, "linha"), QStringLiteral("2"));
    EXPECT_EQ(g.ErrosGeral, 2);
}

TEST_F(MotorArquivos, ANegativeAmountWithoutRoomForItsSignIsAnError) {
    g.Criar_Arquivo(QStringLiteral("ABC0519.txt"), 6);
    g.GravaRegistro({{"tipoRegistro", "N", 2, "10"}, {"vlSaldo", "V", 6, "-123,45"}, g.Sequencial()});
    g.Fechar_Arquivo();
    const auto l = linhas(lerArquivo(caminho(QStringLiteral("ABC0519.txt"))));
    EXPECT_EQ(l[0], QByteArray("10123,45000001"));
    ASSERT_EQ(g.CdsLog.recordCount(), 1);
    EXPECT_EQ(campoLog(1, "erro"), QStringLiteral("G.0003"));
    EXPECT_TRUE(campoLog(1, "problema").contains(QStringLiteral("\"vlSaldo\"")));
}

TEST_F(MotorArquivos, RetCalledAloneAlsoLogsAValueThatDoesNotFit) {
    g.Criar_Arquivo(QStringLiteral("ABC0519.txt"), 6);
    EXPECT_EQ(g.Ret(QStringLiteral("N"), QStringLiteral("999"), 2), QStringLiteral("99"));
    EXPECT_EQ(g.Ret(QStringLiteral("S"), QStringLiteral("long text"), 4), QStringLiteral("long"));  // text is cut
    EXPECT_EQ(g.CdsLog.recordCount(), 1);
    EXPECT_THROW(g.Ret(QStringLiteral("V"), QStringLiteral("x1"), 8), ErroGeracao);
}

TEST_F(MotorArquivos, ErrorsAndWarningsSetTheCountersLabelAndStatus) {
    g.Criar_Arquivo(QStringLiteral("A.txt"), 2);
    g.Log(QStringLiteral("M.X.0001"), QStringLiteral("d"), QStringLiteral("A"), g.Arq, QStringLiteral("p"),
          QStringLiteral("s"), g.Seq);
    EXPECT_EQ(obs.labContaErros, QStringLiteral("..."));
    g.Fechar_Arquivo();
    EXPECT_EQ(obs.arquivos[0].status, QStringLiteral("COM ADVERTÊNCIA!"));
    EXPECT_EQ(int(obs.arquivos[0].estado), int(EstadoArquivo::NenhumaInformacao));  // trailer only wins

    g.Criar_Arquivo(QStringLiteral("B.txt"), 2);
    g.GravaLinha(QStringLiteral("10  000001"));
    g.Log(QStringLiteral("M.X.0001"), QStringLiteral("d"), QStringLiteral("A"), g.Arq, {}, {}, g.Seq);
    g.Fechar_Arquivo();
    EXPECT_EQ(int(obs.arquivos[1].estado), int(EstadoArquivo::ComAdvertencia));

    g.Criar_Arquivo(QStringLiteral("C.txt"), 2);
    g.Log(QStringLiteral("M.X.0002"), QStringLiteral("d"), QStringLiteral("E"), g.Arq, {}, {}, g.Seq);
    EXPECT_EQ(obs.labContaErros, QStringLiteral("1 Erro Encontrado."));
    g.Log(QStringLiteral("M.X.0002"), QStringLiteral("d"), QStringLiteral("E"), g.Arq, {}, {}, g.Seq);
    g.Fechar_Arquivo();
    g.Criar_Arquivo(QStringLiteral("D.txt"), 2);
    g.GravaLinha(QStringLiteral("10  000001"));
    g.Log(QStringLiteral("M.X.0003"), QString(250, QLatin1Char('x')), QStringLiteral("E"), g.Arq, {}, {}, g.Seq);
    g.Fechar_Arquivo();

    EXPECT_EQ(g.ErrosGeral, 3);
    EXPECT_EQ(g.GetQuantidadeErros(), 3);
    EXPECT_EQ(obs.labContaErros, QStringLiteral("3 Erros Encontrados."));
    EXPECT_EQ(obs.arquivos[2].status, QStringLiteral("2 ERROS!"));
    EXPECT_EQ(obs.arquivos[3].status, QStringLiteral("1 ERROS!"));
    EXPECT_EQ(int(obs.arquivos[3].estado), int(EstadoArquivo::DadosIncorretos));
    EXPECT_EQ(campoLog(5, "descricao").size(), 200);
    EXPECT_EQ(g.CdsLog.recordCount(), 5);
}

TEST_F(MotorArquivos, CancellationStopsAtTheNextCheckAndLeavesTheFileWithoutTrailer) {
    g.Criar_Arquivo(QStringLiteral("A.txt"), 4);
    g.GravaLinha(QStringLiteral("10ab00000001").left(12));
    g.Cancelar();
    EXPECT_THROW(g.GravaLinha(QStringLiteral("10cd000002xx").left(12)), CancelamentoGeracao);
    EXPECT_FALSE(g.Arquivo.aberto());
    EXPECT_EQ(lerArquivo(caminho(QStringLiteral("A.txt"))), QByteArray("10ab00000001\r\n"));
    EXPECT_EQ(int(obs.arquivos[0].estado), int(EstadoArquivo::SendoPreenchido));
    EXPECT_THROW(g.Criar_Arquivo(QStringLiteral("B.txt"), 4), CancelamentoGeracao);
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("B.txt"))));
    EXPECT_THROW(g.SQL(QStringLiteral("select 1 from rdb$database")), CancelamentoGeracao);
}

TEST_F(MotorArquivos, AFileThatCannotBeCreatedEndsTheRun) {
    g.PathTXT = dir.path() + QStringLiteral("/missing/folder/");
    EXPECT_THROW(g.Criar_Arquivo(QStringLiteral("A.txt"), 4), ErroGeracao);
}

TEST_F(MotorArquivos, APendingLayoutWritesItsTrailerAndAWarningNamingIt) {
    g.REC(QStringLiteral("05"));
    const auto l = linhas(lerArquivo(caminho(QStringLiteral("REC0519.txt"))));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].size(), 160);
    ASSERT_EQ(g.CdsLog.recordCount(), 1);
    EXPECT_EQ(campoLog(1, "tipo"), QStringLiteral("A"));
    EXPECT_TRUE(campoLog(1, "problema").contains(QStringLiteral("REC")));
    EXPECT_EQ(g.ErrosGeral, 0);
    EXPECT_EQ(obs.arquivos[0].status, QStringLiteral("COM ADVERTÊNCIA!"));
}

TEST_F(MotorArquivos, TheLineNumberWidthIsALayoutSetting) {
    // A layout with ten-digit line numbers in its records and its trailer.
    g.Criar_Arquivo(QStringLiteral("APB2018.txt"), 6, -1, 10);
    g.GravaRegistro({{"tipoRegistro", "N", 2, "10"}, {"x", "S", 6, "a"}, g.Sequencial()});
    g.Fechar_Arquivo();
    const auto l = linhas(lerArquivo(caminho(QStringLiteral("APB2018.txt"))));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0], QByteArray("10a     0000000001"));
    EXPECT_EQ(l[1], QByteArray("99      0000000002"));
    EXPECT_EQ(g.CdsLog.recordCount(), 0);
}

TEST(Arredonda, ShortestTextOfTheRoundedValue) {
    EXPECT_EQ(TDmArqs_2019::Arredonda_ret_String(2.499, 2), QStringLiteral("2,5"));
    EXPECT_EQ(TDmArqs_2019::Arredonda_ret_String(3.0, 2), QStringLiteral("3"));
    EXPECT_EQ(TDmArqs_2019::Arredonda_ret_String(quarv::db::Decimal(-12345, 3), 2), QStringLiteral("-12,35"));
    EXPECT_EQ(TDmArqs_2019::IifStr(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
}

}  // namespace
