// The commitment, contract, works and budget-alteration files in whole monthly
// runs on the demo database: filled, clean where the demo's data is complete,
// and with the demo's validation cases of the health fund in June.

#include "tests/support/contextoteste.h"
#include "baseleiautes.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Arquivo {
    const char* codigo;
    int trailer;
};
const Arquivo kArquivos[] = {{"AOC", 78}, {"COB", 316}, {"EMP", 971}, {"ANL", 341},
                             {"EOC", 69}, {"CON", 931}, {"RSP", 149}};

// The files of the run with their lines' lengths and numbers checked; the
// number of lines of each.
std::map<std::string, int> verificaArquivos(const BaseLeiautes& base, const QString& mesAno) {
    std::map<std::string, int> r;
    for (const Arquivo& a : kArquivos) {
        const QString nome = QString::fromLatin1(a.codigo) + mesAno + QStringLiteral(".txt");
        SCOPED_TRACE(nome.toStdString());
        const QStringList l = base.linhas(nome);
        for (int i = 0; i < l.size(); ++i) {
            EXPECT_EQ(l[i].size(), a.trailer + 8) << "linha " << i + 1;
            EXPECT_EQ(l[i].right(6), N(i + 1, 6)) << "linha " << i + 1;
        }
        EXPECT_EQ(l.value(l.size() - 1).left(2), QStringLiteral("99"));
        r[a.codigo] = int(l.size());
    }
    return r;
}

QStringList codigosDestes(BaseLeiautes& base) {
    return base.codigos().filter(QRegularExpression(QStringLiteral("^M\\.(AOC|COB|EMP|ANL|EOC|CON|RSP)\\.")));
}

}  // namespace

TEST(ExecucaoEmpenhos, TheExecutivesMonthlyFilesAreFilledAndClean) {
    BaseLeiautes base;
    TDmArqs_2019& g = base.gerador();
    g.Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Mensal, {1}, 2, base.saida()));
    const auto linhas = verificaArquivos(base, QStringLiteral("0219"));
    for (const char* c : {"COB", "EMP", "ANL", "EOC", "CON", "RSP"})
        EXPECT_GT(linhas.at(c), 1) << c << ": sem registros";
    // The executive is not of type 1: no alterations.
    EXPECT_EQ(linhas.at("AOC"), 1);
    EXPECT_TRUE(codigosDestes(base).isEmpty()) << codigosDestes(base).join(' ').toStdString();
}

TEST(ExecucaoEmpenhos, TheLegislativeReportsTheMonthsBudgetAlterations) {
    BaseLeiautes base;
    TDmArqs_2019& g = base.gerador(QStringLiteral("2"));
    g.Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Mensal, {2}, 4, base.saida()));
    const auto linhas = verificaArquivos(base, QStringLiteral("0419"));
    EXPECT_GT(linhas.at("AOC"), 10);
    const QStringList aoc = base.linhas(QStringLiteral("AOC0419.txt"));
    QSet<QString> tipos;
    for (const QString& l : aoc)
        tipos.insert(l.left(2) == u"11" ? l.mid(36, 2) : l.left(2));
    // A special credit opened in April, a new line of ordinary credit, and the
    // summaries of its decree, law and reallocation law.
    for (const char* t : {"10", "12", "06", "16", "03", "09", "13", "14", "90", "91", "92", "93", "94"})
        EXPECT_TRUE(tipos.contains(QString::fromLatin1(t))) << t;
    EXPECT_TRUE(codigosDestes(base).isEmpty()) << codigosDestes(base).join(' ').toStdString();
}

TEST(ExecucaoEmpenhos, TheDemoCarriesTheValidationCasesOfTheHealthFundInJune) {
    BaseLeiautes base;
    TDmArqs_2019& g = base.gerador(QStringLiteral("3"));
    EXPECT_FALSE(g.Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Mensal, {3}, 6, base.saida())));
    verificaArquivos(base, QStringLiteral("0619"));
    const QStringList codigos = codigosDestes(base);
    for (const char* c : {"M.EMP.0001", "M.EMP.0002", "M.EMP.0003", "M.EMP.0004", "M.EMP.0005", "M.EMP.0006",
                          "M.COB.0001", "M.COB.0002", "M.COB.0003", "M.COB.0005", "M.COB.0006", "M.COB.0007",
                          "M.COB.0008", "M.COB.0009", "M.COB.0010", "M.CON.0001", "M.CON.0002", "M.CON.0003",
                          "M.CON.0004", "M.CON.0006", "M.CON.0007", "M.RSP.0001"})
        EXPECT_TRUE(codigos.contains(QString::fromLatin1(c))) << c;
    // The June contract without unit (306) has a work without sub-subject,
    // but a contract's details are found by its unit: its record 10 carries
    // "00" and no record 11 follows, so the work is not checked either.
    const QStringList con = base.linhas(QStringLiteral("CON0619.txt"));
    QString chave;
    for (const QString& l : con)
        if (l.startsWith(QStringLiteral("10")) && l.mid(4, 22) == QStringLiteral("00") + N(306, 20))
            chave = l.mid(2, 29);
    ASSERT_FALSE(chave.isEmpty());
    for (const QString& l : con)
        EXPECT_FALSE(l.startsWith(QStringLiteral("11") + chave)) << l.toStdString();
    EXPECT_FALSE(codigos.contains(QStringLiteral("M.CON.0008")));
}
