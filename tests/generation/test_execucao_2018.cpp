// Whole runs of the 2018 generator on a 2018 database: the run orders of its
// catalogue, the file names of the exercise, a clean monthly run with its
// archive, the balance run's closing-entry check and wait window, the
// archive names (the consolidated balance) and the archive of an error run in
// developer mode.

#include "basedemoteste.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2018/tdmarqs_2018.h"
#include "generation/registro.h"
#include "observadorgravador.h"
#include "tests/support/contextoteste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace quarv::gen;

class Execucao2018 : public ::testing::Test {
protected:
    void SetUp() override {
        base = std::make_unique<BaseDemoTeste>(2018);
        entidade = base->umValor(QStringLiteral(
            "select first 1 e.empresa from tabempresa e where e.codaudesp is not null and e.tipo is not null and "
            "exists (select 1 from desdis d where d.empresa = e.empresa and d.extra = 'N') order by e.empresa"));
        ASSERT_FALSE(entidade.isEmpty());
        ASSERT_EQ(base->umValor(QStringLiteral("select mexer from cadcli")), QStringLiteral("2018"));
        g = std::make_unique<TDMArqs_2018>();
        g->setObserver(&obs);
    }
    void TearDown() override {
        g.reset();
        base.reset();
    }
    // `origem` Janela: a balance run with the window's month box as it stands (none chosen).
    bool roda(TipoExecucao tipo, int mes, bool zip = true, std::vector<int> ent = {},
              OrigemExecucao origem = OrigemExecucao::LinhaDeComando) {
        return g->Gera_arquivos(contextoTeste(tipo, ent.empty() ? std::vector<int>{entidade.toInt()} : std::move(ent),
                                              mes, base->saida(), zip, origem));
    }
    // The files the catalogue gives a run of 2018, in order.
    QStringList esperados(ExecucaoLeiaute execucao) const {
        QStringList r;
        for (const auto& l : kLeiautes2018)
            if (l.execucao == execucao)
                r.append(g->nomeArquivo(l));
        return r;
    }
    QStringList arquivosDaLista() const {
        QStringList r;
        for (const auto& a : obs.arquivos)
            r.append(a.arquivo);
        return r;
    }
    int pendentes(ExecucaoLeiaute execucao) const {
        int n = 0;
        for (const auto& l : kLeiautes2018)
            n += l.execucao == execucao && l.situacao == SituacaoLeiaute::Pendente;
        return n;
    }
    int errosPendentes() {
        int n = 0;
        auto& log = g->GetDataSourceLog();
        for (log.first(); !log.eof(); log.next())
            n += log[u"erro"].asString() == QStringLiteral("G.0001");
        return n;
    }

    std::unique_ptr<BaseDemoTeste> base;
    std::unique_ptr<TDMArqs_2018> g;
    ObservadorGravador obs;
    QString entidade;
};

TEST(Catalogo2018, RunsHaveTheCourtsFileCountsAndNames) {
    int loa = 0, mensal = 0, folha = 0, balanco = 0;
    for (const auto& l : kLeiautes2018) {
        loa += l.execucao == ExecucaoLeiaute::Loa;
        mensal += l.execucao == ExecucaoLeiaute::Mensal;
        folha += l.execucao == ExecucaoLeiaute::Folha;
        balanco += l.execucao == ExecucaoLeiaute::Balanco;
        // Every line is as long as the trailer: "99", the blanks, the line number.
        if (l.trailer > 0) {
            EXPECT_EQ(l.tamanhoLinha, l.trailer + 2 + l.tamSequencia) << l.codigo;
        }
    }
    EXPECT_EQ(loa, 11);  // the 2018 planning run sends no law documents
    EXPECT_EQ(mensal, 40);
    EXPECT_EQ(folha, 1);
    EXPECT_EQ(balanco, 18);
    EXPECT_EQ(leiaute2018(ExecucaoLeiaute::Balanco, "APB").tamSequencia, 10);
    EXPECT_EQ(linhaBalanco2018("APB"), 358);

    TDMArqs_2018 g;
    ContextoExecucao ctx;
    ctx.mes = 3;
    ctx.exercicio = 2018;
    g.preparar(ctx, QStringLiteral("1234"), QStringLiteral("01042018"));
    EXPECT_EQ(g.nomeArquivo(leiaute2018(ExecucaoLeiaute::Mensal, "RSP")), QStringLiteral("RSP0318.txt"));
    EXPECT_EQ(g.nomeArquivo(leiaute2018(ExecucaoLeiaute::Loa, "UOC")), QStringLiteral("UOC18.txt"));
    EXPECT_EQ(g.nomeArquivo(leiaute2018(ExecucaoLeiaute::Balanco, "REC")), QStringLiteral("REC2018.txt"));
    EXPECT_EQ(g.nomeArquivo(leiaute2018(ExecucaoLeiaute::Balanco, "IDE")), QStringLiteral("IDE.txt"));
}

// Every layout of the monthly run is written: the legislative's May of the
// demo, which has no validation problem, is a clean run with every file of the
// catalogue and its archive.
TEST_F(Execucao2018, AMonthlyRunOfTheDemoWritesEveryFileAndItsArchive) {
    EXPECT_EQ(pendentes(ExecucaoLeiaute::Mensal), 0);
    const bool ok = roda(TipoExecucao::Mensal, 5, true, {2});
    EXPECT_EQ(arquivosDaLista(), esperados(ExecucaoLeiaute::Mensal));
    EXPECT_EQ(arquivosDaLista().value(0), QStringLiteral("IDE.TXT"));
    EXPECT_EQ(arquivosDaLista().value(4), QStringLiteral("REC0518.txt"));
    EXPECT_EQ(errosPendentes(), 0);
    EXPECT_EQ(g->GetQuantidadeErros(), 0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(obs.ultimaMensagem(), QStringLiteral("Arquivos gerados com Sucesso!!!"));
    for (const QString& arquivo : esperados(ExecucaoLeiaute::Mensal))
        EXPECT_TRUE(QFile::exists(base->saida() + arquivo)) << arquivo.toStdString();
    EXPECT_TRUE(QFile::exists(base->saida() + QStringLiteral("QUARV_MENSAL_2_05.zip")))
        << base->arquivosSaida().join(' ').toStdString();
    // The month's return of a payment is in the annulments file.
    QFile aop(base->saida() + QStringLiteral("AOP0518.txt"));
    ASSERT_TRUE(aop.open(QIODevice::ReadOnly));
    EXPECT_TRUE(aop.readAll().startsWith("10"));
}

TEST_F(Execucao2018, APlanningRunWritesItsElevenFilesCleanAndPacksThemUnderMonth00) {
    EXPECT_TRUE(roda(TipoExecucao::Loa, 0));
    EXPECT_EQ(arquivosDaLista(), esperados(ExecucaoLeiaute::Loa));
    EXPECT_EQ(arquivosDaLista().value(2), QStringLiteral("UOC18.txt"));
    EXPECT_EQ(g->GetQuantidadeErros(), 0);
    EXPECT_EQ(obs.ultimaMensagem(), QStringLiteral("Arquivos gerados com Sucesso!!!"));
    EXPECT_TRUE(QFile::exists(base->saida() + QStringLiteral("QUARV_LOA_") + entidade + QStringLiteral("_00.zip")))
        << base->arquivosSaida().join(' ').toStdString();
}

TEST_F(Execucao2018, ABalanceRunNeedsTheClosingEntriesAndShowsTheWaitWindowAroundItsLayouts) {
    base->executa(QStringLiteral("delete from condia_tce where ie in (33, 34)"));
    EXPECT_FALSE(roda(TipoExecucao::Balanco, 0, true, {}, OrigemExecucao::Janela));
    EXPECT_TRUE(obs.ultimaMensagem().startsWith(
        QStringLiteral("O sistema não encontrou os lançamentos de finalização no Diário/Razão.")));
    EXPECT_TRUE(base->arquivosSaida().isEmpty());
    EXPECT_TRUE(obs.arquivos.empty());

    base->executa(QStringLiteral("insert into condia_tce (codigo, ug, datae, ie, debit, credi) values (999999, ") +
                  entidade + QStringLiteral(", '2018-12-31', 33, 0, 0)"));
    const int faltam = pendentes(ExecucaoLeiaute::Balanco);
    const bool ok = roda(TipoExecucao::Balanco, 0, true, {}, OrigemExecucao::Janela);
    EXPECT_EQ(arquivosDaLista(), esperados(ExecucaoLeiaute::Balanco));
    ASSERT_GE(obs.aguarde.size(), 2);
    EXPECT_EQ(obs.aguarde.at(0),
              QStringLiteral("mostrar:Aguarde...\nEstamos gerando os arquivos e isso pode demorar um pouco."));
    EXPECT_EQ(obs.aguarde.at(1), QStringLiteral("fechar"));
    EXPECT_EQ(errosPendentes(), faltam);
    EXPECT_EQ(ok, faltam == 0 && g->GetQuantidadeErros() == 0);
    // The fixed-asset file numbers its lines with ten digits, its trailer too.
    QFile apb(base->saida() + QStringLiteral("APB2018.txt"));
    ASSERT_TRUE(apb.open(QIODevice::ReadOnly));
    QList<QByteArray> linhas = apb.readAll().split('\n');
    ASSERT_GE(linhas.size(), 2);
    const QByteArray trailer = linhas.at(linhas.size() - 2).chopped(1);
    EXPECT_EQ(trailer.size(), 358);
    EXPECT_EQ(trailer.left(2), QByteArray("99"));
    EXPECT_EQ(trailer.right(10), QByteArray::number(linhas.size() - 1).rightJustified(10, '0'));
}

// The balance run of the demo: its eighteen files, each with its records and
// every line as long as the catalogue says, no validation problem, success
// and the archive; the balance sheet's opening rows are added by the first
// run only.
TEST_F(Execucao2018, ABalanceRunOfTheDemoWritesItsEighteenFilesCleanAndArchivesThem) {
    EXPECT_EQ(pendentes(ExecucaoLeiaute::Balanco), 0);
    const QString diario = QStringLiteral("select count(*) from condia_tce");
    const bool ok = roda(TipoExecucao::Balanco, 12);
    const QString depoisPrimeira = base->umValor(diario);
    QStringList problemas;
    auto& log = g->GetDataSourceLog();
    for (log.first(); !log.eof(); log.next())
        problemas.append(log[u"erro"].asString() + QLatin1Char(' ') + log[u"problema"].asString());
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ok);
    EXPECT_EQ(obs.ultimaMensagem(), QStringLiteral("Arquivos gerados com Sucesso!!!"));
    EXPECT_EQ(arquivosDaLista(), esperados(ExecucaoLeiaute::Balanco));
    EXPECT_EQ(arquivosDaLista().size(), 18);
    for (const auto& l : kLeiautes2018) {
        if (l.execucao != ExecucaoLeiaute::Balanco)
            continue;
        QFile f(base->saida() + g->nomeArquivo(l));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << l.codigo;
        const QList<QByteArray> linhas = f.readAll().split('\n');
        // Records and, but for IDE, the trailer.
        EXPECT_GE(linhas.size() - 1, l.trailer > 0 ? 2 : 1) << l.codigo;
        for (int i = 0; i + 1 < linhas.size(); ++i)
            EXPECT_EQ(linhas.at(i).size(), l.tamanhoLinha + 1) << l.codigo << " linha " << i + 1;
    }
    EXPECT_TRUE(QFile::exists(base->saida() + QStringLiteral("QUARV_BALANÇO_") + entidade + QStringLiteral("_12.zip")))
        << base->arquivosSaida().join(' ').toStdString();
    roda(TipoExecucao::Balanco, 12);
    EXPECT_EQ(base->umValor(diario), depoisPrimeira);
}

// Closing entries of an entity outside the run do not let it through.
TEST_F(Execucao2018, ABalanceRunNeedsTheClosingEntriesOfItsOwnEntities) {
    const QString outra = base->umValor(QStringLiteral("select first 1 empresa from tabempresa where empresa <> ") +
                                        entidade + QStringLiteral(" order by empresa"));
    ASSERT_FALSE(outra.isEmpty());
    base->executa(QStringLiteral("delete from condia_tce where ie in (33, 34) and ug = ") + entidade);
    base->executa(QStringLiteral("insert into condia_tce (codigo, ug, datae, ie, debit, credi) values (999998, ") +
                  outra + QStringLiteral(", '2018-12-31', 33, 0, 0)"));
    EXPECT_FALSE(roda(TipoExecucao::Balanco, 0, true, {}, OrigemExecucao::Janela));
    EXPECT_TRUE(obs.ultimaMensagem().startsWith(
        QStringLiteral("O sistema não encontrou os lançamentos de finalização no Diário/Razão.")));
    EXPECT_TRUE(obs.arquivos.empty());
}

TEST(Catalogo2018, ArchiveNamesCarryTheRunTheEntityOrConsolidatedAndTheMonth) {
    TDMArqs_2018 g;
    auto nome = [&g](TipoExecucao tipo, std::vector<int> ug, int mes,
                     OrigemExecucao origem = OrigemExecucao::LinhaDeComando) {
        ContextoExecucao c = contextoTeste(tipo, std::move(ug), mes, QDir::tempPath() + QLatin1Char('/'), true, origem);
        EXPECT_EQ(validar(c), ProblemaContexto::Nenhum);
        c.exercicio = 2018;
        g.preparar(c, QStringLiteral("1234"), QStringLiteral("01042018"));
        return g.nomeZip();
    };
    EXPECT_EQ(nome(TipoExecucao::Mensal, {1}, 3, OrigemExecucao::Janela), QStringLiteral("QUARV_MENSAL_1_03.zip"));
    EXPECT_EQ(nome(TipoExecucao::Folha, {12}, 11), QStringLiteral("QUARV_FOLHA_12_11.zip"));
    // The planning-law run always names month 00.
    EXPECT_EQ(nome(TipoExecucao::Loa, {1}, 5, OrigemExecucao::Janela), QStringLiteral("QUARV_LOA_1_00.zip"));
    // The balance keeps the month as it was given: the window's item.
    EXPECT_EQ(nome(TipoExecucao::Balanco, {1, 2, 3}, 12, OrigemExecucao::Janela),
              QStringLiteral("QUARV_BALANÇO_CONSOLIDADO_12 - DEZEMBRO.zip"));
    EXPECT_EQ(nome(TipoExecucao::Balanco, {2}, 0, OrigemExecucao::Janela), QStringLiteral("QUARV_BALANÇO_2_.zip"));
    EXPECT_EQ(nome(TipoExecucao::Balanco, {2}, 12), QStringLiteral("QUARV_BALANÇO_2_12.zip"));
}

// The 2018 engine keeps the widths of the 2019 engine: a number, a number
// filled on the right or a document wider than its field is logged and cut,
// so the line keeps its length; a text is trimmed on both sides.
TEST(Motor2018, AValueWiderThanItsFieldIsLoggedAndCutAndTextIsTrimmed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ObservadorGravador obs;
    MotorArquivos m(RegrasMotor::exercicio2018());
    m.setObservador(&obs);
    m.iniciarExecucao(dir.path() + QLatin1Char('/'), false);
    m.criar(QStringLiteral("XYZ0318.txt"), 21);
    static constexpr DefCampo kCampos[] = {
        {"tipoRegistro", TipoCampo::N, 2, OrigemCampo::Argumento, "", 0},
        {"numero", TipoCampo::N, 3, OrigemCampo::Argumento, "", 1},
        {"direita", TipoCampo::ND, 3, OrigemCampo::Argumento, "", 2},
        {"documento", TipoCampo::CPFSemPontos, 11, OrigemCampo::Argumento, "", 3},
        {"nome", TipoCampo::S, 4, OrigemCampo::Argumento, "", 4},
    };
    m.grava(Registro(kCampos, std::size(kCampos)),
            std::vector<quarv::db::Value>{QStringLiteral("10"), QStringLiteral("1234"), QStringLiteral("98765"),
                                          QStringLiteral("12.345.678/0001-90"), QStringLiteral("  ab  ")});
    m.fechar();
    QFile f(dir.path() + QStringLiteral("/XYZ0318.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> l = f.readAll().split('\n');
    ASSERT_GE(l.size(), 2);
    EXPECT_EQ(l[0].size(), 2 + 3 + 3 + 11 + 4 + 6 + 1);  // CR
    EXPECT_EQ(l[0].mid(19, 4), QByteArray("ab  "));
    QStringList codigos, campos;
    auto& log = m.log();
    for (log.first(); !log.eof(); log.next()) {
        codigos << log[u"erro"].asString();
        campos << log[u"problema"].asString().section(QLatin1Char('"'), 3, 3);
    }
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("G.0002"), QStringLiteral("G.0002"), QStringLiteral("G.0002")}));
    EXPECT_EQ(campos, (QStringList{QStringLiteral("numero"), QStringLiteral("direita"), QStringLiteral("documento")}));
}

// The headless driver beside the tests in the build tree.
QString programaGerar() {
    QString build = qEnvironmentVariable("QUARV_BUILD_DIR");
    if (build.isEmpty())
        build = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath() + QStringLiteral("/..");
    return build + QStringLiteral("/tools/quarv-gerar/quarv-gerar");
}

TEST_F(Execucao2018, AnErrorRunIsArchivedOnlyInDeveloperModeAndTheConsolidatedBalanceNamesItsArchive) {
    const QString programa = programaGerar();
    if (!QFile::exists(programa))
        GTEST_SKIP() << "quarv-gerar not built";
    // A contract of May without unit, object, process nor subject: an error run.
    base->executa(QStringLiteral("insert into contratos (codigo, contratonum, ano, empresa, codif, vigeni, vigenf) "
                                 "values ('CX/2018', '991', 2018, ") +
                  entidade + QStringLiteral(", (select min(codif) from desfor), '2018-05-10', '2018-12-31')"));
    base->executa(QStringLiteral("insert into condia_tce (codigo, ug, datae, ie, debit, credi) values (999999, ") +
                  entidade + QStringLiteral(", '2018-12-31', 33, 0, 0)"));
    g.reset();
    base->dm().Conexao.close();
    auto gerar = [&](QStringList args) {
        QProcess p;
        p.start(programa, args << QStringLiteral("--pasta") << base->saida() << QStringLiteral("--zip"));
        EXPECT_TRUE(p.waitForFinished(180000));
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
    };
    const QStringList mensal = {QStringLiteral("--tipo"), QStringLiteral("MENSAL"), QStringLiteral("--mes"),
                                QStringLiteral("05"), QStringLiteral("--entidade"), entidade};
    const QString zipMensal = QStringLiteral("QUARV_MENSAL_") + entidade + QStringLiteral("_05.zip");
    auto [codigo, saida] = gerar(mensal);
    EXPECT_NE(codigo, 0);
    EXPECT_TRUE(saida.contains(QStringLiteral("M.CON.0002"))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Arquivos gerados com Erro!!!"))) << saida.toStdString();
    EXPECT_FALSE(QFile::exists(base->saida() + zipMensal));

    // Developer mode: the program's first argument holds "design".
    std::tie(codigo, saida) = gerar(QStringList{QStringLiteral("design")} + mensal);
    EXPECT_NE(codigo, 0);
    EXPECT_TRUE(QFile::exists(base->saida() + zipMensal)) << saida.toStdString();

    // The consolidated balance of every entity that is not incorporated.
    std::tie(codigo, saida) = gerar({QStringLiteral("design"), QStringLiteral("--tipo"), QStringLiteral("BALANCO"),
                                     QStringLiteral("--mes"), QStringLiteral("12"), QStringLiteral("--entidade"),
                                     QStringLiteral("CONSOLIDADO")});
    TDMArqs_2018 nomes;
    ContextoExecucao ctx;
    ctx.exercicio = 2018;
    nomes.preparar(ctx, QStringLiteral("1234"), QStringLiteral("01042019"));
    for (const auto& l : kLeiautes2018)
        if (l.execucao == ExecucaoLeiaute::Balanco)
            EXPECT_TRUE(saida.contains(nomes.nomeArquivo(l))) << l.codigo << saida.toStdString();
    EXPECT_TRUE(QFile::exists(base->saida() + QStringLiteral("QUARV_BALANÇO_CONSOLIDADO_12.zip"))) << saida.toStdString();

    // Consolidated is for the balance only.
    std::tie(codigo, saida) = gerar({QStringLiteral("--tipo"), QStringLiteral("MENSAL"), QStringLiteral("--mes"),
                                     QStringLiteral("05"), QStringLiteral("--entidade"), QStringLiteral("CONSOLIDADO")});
    EXPECT_EQ(codigo, 2);
    EXPECT_TRUE(saida.contains(QStringLiteral("somente para o BALANÇO"))) << saida.toStdString();
}

}  // namespace
