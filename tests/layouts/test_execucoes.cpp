// Whole runs on the demo database: the planning-law run, the monthly run
// (identification and complementary files with their records, the layouts not
// built yet with their trailer alone) and the payroll run; every line of every
// file has its layout's length.

#include "generation/catalogo_2019.h"
#include "tests/support/contextoteste.h"
#include "baseleiautes.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Every line of the file: its length, CR LF and its number at the end.
void verificaLinhas(const BaseLeiautes& base, const QString& arquivo, int tamanho) {
    SCOPED_TRACE(arquivo.toStdString());
    const QStringList l = base.linhas(arquivo);
    ASSERT_FALSE(l.isEmpty());
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), tamanho) << "linha " << i + 1 << ": " << l[i].toStdString();
        EXPECT_EQ(l[i].right(6), N(i + 1, 6)) << "linha " << i + 1;
    }
}

struct Leiaute {
    const char* codigo;
    int trailer;
};

}  // namespace

TEST(Execucoes, ThePlanningRunWritesRecordsInEveryLayout) {
    BaseLeiautes base;
    TDmArqs_2019& g = base.gerador();
    ASSERT_TRUE(g.Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Loa, {1}, 0, base.saida())))
        << base.codigos().join(' ').toStdString();
    verificaLinhas(base, QStringLiteral("IDE.TXT"), 32);
    EXPECT_EQ(base.linhas(QStringLiteral("IDE.TXT")).size(), 1);
    verificaLinhas(base, QStringLiteral("ORGAO.TXT"), 23);
    for (const Leiaute& l : {Leiaute{"UOC", 56}, {"ISI", 526}, {"LPP", 310}, {"PRO", 598}, {"AMP", 600},
                             {"LDO", 310}, {"LOC", 310}, {"REC", 128}, {"DSP", 41}}) {
        const QString arquivo = QString::fromLatin1(l.codigo) + QStringLiteral("2019.txt");
        verificaLinhas(base, arquivo, l.trailer + 8);
        EXPECT_GT(base.linhas(arquivo).size(), 1) << l.codigo << ": sem registros";
    }
    // Only warnings: the demo's planning data is complete.
    for (const QString& c : base.codigos())
        EXPECT_TRUE(c == QLatin1String("L.0030") || c == QLatin1String("L.0034")) << c.toStdString();
}

TEST(Execucoes, TheMonthlyRunWritesTheIdentificationAndComplementaryFiles) {
    BaseLeiautes base;
    TDmArqs_2019& g = base.gerador();
    // Every layout is written and the demo's principal entity is clean.
    EXPECT_TRUE(g.Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Mensal, {1}, 2, base.saida())))
        << base.codigos().join(' ').toStdString();
    EXPECT_TRUE(base.codigos().isEmpty()) << base.codigos().join(' ').toStdString();
    verificaLinhas(base, QStringLiteral("IDE.TXT"), 28);
    verificaLinhas(base, QStringLiteral("ORGAO.TXT"), 413);
    const std::vector<Leiaute> comRegistros = {
        {"ISI", 630}, {"UOC", 382}, {"DCL", 82},  {"DIC", 208}, {"DFR", 205}, {"LQD", 349},  {"ALQ", 234},
        {"OPS", 420}, {"AOP", 383}, {"LNC", 1034}, {"CVC", 254}, {"ECL", 68}, {"REC", 152}, {"ARE", 281},
        {"TRB", 69},  {"TFR", 51},  {"CTB", 88},  {"EXT", 82}};
    for (const Leiaute& l : comRegistros) {
        const QString arquivo = QString::fromLatin1(l.codigo) + QStringLiteral("0219.txt");
        verificaLinhas(base, arquivo, l.trailer + 8);
        EXPECT_GT(base.linhas(arquivo).size(), 1) << l.codigo << ": sem registros";
    }
    // The executive is not a pension institute: PAR has no records; AAL never
    // has; the chart of accounts goes in January only.
    for (const Leiaute& l : {Leiaute{"PAR", 54}, {"AAL", 279}, {"PCT", 177}}) {
        const QString arquivo = QString::fromLatin1(l.codigo) + QStringLiteral("0219.txt");
        verificaLinhas(base, arquivo, l.trailer + 8);
        EXPECT_EQ(base.linhas(arquivo).size(), 1) << l.codigo;
    }
    EXPECT_EQ(g.GetQuantidadeErros(), base.codigos().size());
}

TEST(Execucoes, ThePayrollRunWritesThePersonnelCommitmentsOfTheMonth) {
    BaseLeiautes base;
    TDmArqs_2019& g = base.gerador();
    ASSERT_TRUE(g.Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Folha, {1}, 3, base.saida())))
        << base.codigos().join(' ').toStdString();
    verificaLinhas(base, QStringLiteral("EFP0319.txt"), 60);
    EXPECT_GT(base.linhas(QStringLiteral("EFP0319.txt")).size(), 1);
}

TEST(Execucoes, TheDemoCarriesTheIdentificationAndTreasuryValidationCasesOfTheErrorEntityInMay) {
    BaseLeiautes base;
    TDmArqs_2019& g = base.gerador(QStringLiteral("3"));
    EXPECT_FALSE(g.Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Mensal, {3}, 5, base.saida())));
    EXPECT_EQ(base.obs.ultimaMensagem(), QStringLiteral("Arquivos gerados com Erro!!!"));
    // The codes of the identification, revenue, extra-budgetary and bank
    // files, in the run's order (the fund's commitment, works and
    // carried-over cases are other tests').
    EXPECT_EQ(base.codigos().filter(QRegularExpression(QStringLiteral("^(M\\.(ORGAO|ISI|REC|EXT|CTB|TRB)\\.|Adv)"))),
              (QStringList{// no manager in May, between the former term and the new one
                           QStringLiteral("M.ORGAO.0001"),
                           // no transparency portal
                           QStringLiteral("M.ISI.0001"),
                           // the legal officer's OAB "0"
                           QStringLiteral("Advertência"),
                           // a revenue of the fund's unit on the account of its second unit
                           QStringLiteral("M.REC.0001"),
                           // its extra-budget account without unit and court codes, received in May
                           QStringLiteral("M.EXT.0001"), QStringLiteral("M.EXT.0002"), QStringLiteral("M.EXT.0003"),
                           QStringLiteral("M.EXT.0004"),
                           // the account without agency and check digit, the account without unit and number
                           QStringLiteral("M.CTB.0001"), QStringLiteral("M.CTB.0003"), QStringLiteral("M.CTB.0002"),
                           QStringLiteral("M.CTB.0004"),
                           // the second unit's account, below zero since February, and its source
                           QStringLiteral("M.CTB.0005"), QStringLiteral("M.CTB.0006"), QStringLiteral("M.CTB.0008"),
                           QStringLiteral("M.CTB.0009"),
                           // transfers to accounts of other sources: the account without agency, the
                           // account without unit (every month)
                           QStringLiteral("M.TRB.0001"), QStringLiteral("M.TRB.0001")}));

    // In February the former manager's term, across the change of year, covers the month.
    TDmArqs_2019& g2 = base.gerador(QStringLiteral("3"), 2);
    quarv::gen::escreverORGAO(g2);
    EXPECT_TRUE(base.codigos().isEmpty());
    EXPECT_NE(base.linhas(QStringLiteral("ORGAO.TXT")).value(0).mid(4, 11), QStringLiteral("00000000000"));
}

TEST(Execucoes, AValueThatIsNotANumberIsLoggedAndTheRunGoesOn) {
    BaseLeiautes base;
    base.executa(QStringLiteral("update ppa_cadastro set lei = '12/2017' where modulo = 'PPA'"));
    base.executa(QStringLiteral("update recorc set fongrupo = 'A' where ficha = (select min(ficha) from recorc)"));
    base.executa(QStringLiteral("update desorc set foncodigo = 'X' where ficha = (select min(ficha) from desorc)"));
    TDmArqs_2019& g = base.gerador();
    EXPECT_FALSE(g.Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Loa, {1}, 0, base.saida(), true)));
    EXPECT_EQ(base.obs.ultimaMensagem(), QStringLiteral("Arquivos gerados com Erro!!!"));
    const QStringList codigos = base.codigos();
    EXPECT_TRUE(codigos.contains(QStringLiteral("L.9001")));
    EXPECT_TRUE(codigos.contains(QStringLiteral("L.9004")));
    EXPECT_TRUE(codigos.contains(QStringLiteral("L.9005")));
    // Every file of the run was written, in full; no archive of a run with errors.
    EXPECT_EQ(base.obs.arquivos.size(), 14u);
    for (const Leiaute& l : {Leiaute{"LPP", 310}, {"REC", 128}, {"DSP", 41}}) {
        const QString arquivo = QString::fromLatin1(l.codigo) + QStringLiteral("2019.txt");
        verificaLinhas(base, arquivo, l.trailer + 8);
        EXPECT_TRUE(base.linhas(arquivo).last().startsWith(QStringLiteral("99")));
    }
    EXPECT_TRUE(QDir(base.saida()).entryList({QStringLiteral("*.zip")}).isEmpty());
}
