// quarv-gerar as a person runs it in a terminal: the file counter of each
// printed line, and Ctrl+C while the run waits on a query that takes long.

#include "basedemoteste.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <gtest/gtest.h>

namespace {

class GerarTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        QString build = qEnvironmentVariable("QUARV_BUILD_DIR");
        if (build.isEmpty())
            build = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath() +
                    QStringLiteral("/..");
        programa = build + QStringLiteral("/tools/quarv-gerar/quarv-gerar");
        if (!QFile::exists(programa))
            GTEST_SKIP() << "quarv-gerar not built";
        base = std::make_unique<BaseDemoTeste>();
        entidade = base->umValor(QStringLiteral(
            "select first 1 e.empresa from tabempresa e where e.codaudesp is not null and e.tipo is not null and "
            "exists (select 1 from desdis d where d.empresa = e.empresa and d.extra = 'N') order by e.empresa"));
        ASSERT_FALSE(entidade.isEmpty());
    }
    // The program opens the database itself: this test's connection lets go first.
    void iniciar(QProcess& p, const QStringList& argumentos) {
        base->dm().Conexao.close();
        p.start(programa, argumentos + QStringList{QStringLiteral("--entidade"), entidade, QStringLiteral("--pasta"),
                                                   base->saida()});
        ASSERT_TRUE(p.waitForStarted());
    }

    QString programa;
    std::unique_ptr<BaseDemoTeste> base;
    QString entidade;
};

TEST_F(GerarTerminal, APlanningRunCountsItsFourteenFilesDocumentsIncluded) {
    QProcess p;
    iniciar(p, {QStringLiteral("--tipo"), QStringLiteral("LOA")});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    // The planning run writes eleven layouts and three documents: one line
    // each, numbered 1 to 14 of 14.
    QStringList contadores;
    for (const auto& m : QRegularExpression(QStringLiteral("^\\[ *(\\d+)/(\\d+)\\]"), QRegularExpression::MultilineOption)
                             .globalMatch(saida)) {
        contadores << m.captured(1) + QLatin1Char('/') + m.captured(2);
    }
    QStringList esperados;
    for (int i = 1; i <= 14; ++i)
        esperados << QStringLiteral("%1/14").arg(i);
    EXPECT_EQ(contadores, esperados) << saida.toStdString();
}

TEST_F(GerarTerminal, CtrlCStopsTheQueryTheRunWaitsOnAtOnce) {
    // In this test's own database: the liquidations' other fiscal documents
    // (read by the liquidation file, the twelfth of the monthly run) come from
    // a procedure that first waits 30 seconds.
    base->executaComoDono(QStringLiteral(
        "create or alter procedure teste_docfiscal returns (pkemp integer, numsub integer, tipodoc varchar(10), "
        "numdoc varchar(20), serie varchar(10), datadoc date, valordoc numeric(15,2)) as "
        "declare variable fim timestamp; declare variable n integer = 0; begin "
        "fim = dateadd(30 second to cast('NOW' as timestamp)); "
        "while (cast('NOW' as timestamp) < fim) do n = n + 1; "
        "for select pkemp, numsub, tipodoc, numdoc, serie, datadoc, valordoc from desliq_docfiscal "
        "into :pkemp, :numsub, :tipodoc, :numdoc, :serie, :datadoc, :valordoc do suspend; end"));
    base->executaComoDono(QStringLiteral(
        "create or alter view viewliq_docfiscal (pkemp, numsub, tipodoc, numdoc, serie, datadoc, valordoc) as "
        "select pkemp, numsub, tipodoc, numdoc, serie, datadoc, valordoc from teste_docfiscal"));
    base->executaComoDono(QStringLiteral("grant execute on procedure teste_docfiscal to public"));
    base->executaComoDono(QStringLiteral("grant all on viewliq_docfiscal to public"));

    QProcess p;
    iniciar(p, {QStringLiteral("--tipo"), QStringLiteral("MENSAL"), QStringLiteral("--mes"), QStringLiteral("05"),
                QStringLiteral("--zip")});
    // The file before the liquidations printed: the run is in the liquidation file.
    QString saida;
    QElapsedTimer espera;
    espera.start();
    while (!saida.contains(QStringLiteral("EOC0519.txt")) && espera.elapsed() < 60000) {
        p.waitForReadyRead(200);
        saida += QString::fromUtf8(p.readAllStandardOutput());
    }
    ASSERT_TRUE(saida.contains(QStringLiteral("EOC0519.txt"))) << saida.toStdString();
    QThread::msleep(1500);
    ASSERT_EQ(p.state(), QProcess::Running) << "the run did not wait on the query";

    QElapsedTimer t;
    t.start();
    ::kill(pid_t(p.processId()), SIGINT);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_LE(t.elapsed(), 1000);
    saida += QString::fromUtf8(p.readAllStandardOutput());
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 128 + SIGINT) << erros.toStdString();
    EXPECT_TRUE(erros.contains(QStringLiteral("Operação Cancelada pelo Usuário!!!"))) << erros.toStdString();
    EXPECT_FALSE(saida.contains(QStringLiteral("Arquivos gerados com Sucesso!!!")));
    EXPECT_FALSE(saida.contains(QStringLiteral("LQD0519.txt")));
    EXPECT_TRUE(base->arquivosSaida().filter(QStringLiteral(".zip")).isEmpty());
}

}  // namespace
