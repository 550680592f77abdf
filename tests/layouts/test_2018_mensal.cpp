// The 2018 monthly twins of the revenue, commitment, liquidation and payment
// files on the 2018 demo database: each file filled, its lines as long as the
// layout and numbered in order, and the demo's validation cases logged.

#include "baseleiautes.h"
#include "generation/catalogo.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using quarv::gen::ExecucaoLeiaute;

const char* const kCodigos[] = {"REC", "ARE", "AOC", "COB", "EMP", "ANL", "EOC", "LQD", "ALQ", "EXT", "AEX", "OPS"};

// Writes the layouts for an entity and month; the number of lines of each
// file, after checking its lines' lengths and numbers.
std::map<std::string, int> gera(BaseLeiautes& base, const char* entidade, int mes) {
    TDmArqs_2019& g = base.gerador(QString::fromLatin1(entidade), mes);
    std::map<std::string, int> r;
    for (const char* c : kCodigos) {
        const auto& leiaute = g.leiaute(ExecucaoLeiaute::Mensal, c);
        g.geraLeiaute(leiaute);
        const QString nome = g.nomeArquivo(leiaute);
        SCOPED_TRACE(nome.toStdString());
        const QStringList l = base.linhas(nome);
        for (int i = 0; i < l.size(); ++i) {
            EXPECT_EQ(l[i].size(), leiaute.tamanhoLinha) << "linha " << i + 1;
            EXPECT_EQ(l[i].right(6), N(i + 1, 6)) << "linha " << i + 1;
        }
        EXPECT_EQ(l.value(l.size() - 1).left(2), QStringLiteral("99"));
        r[c] = int(l.size());
    }
    return r;
}

}  // namespace

TEST(Mensal2018, TheDemosFilesAreFilled) {
    BaseLeiautes base(2018);
    const auto executivo = gera(base, "1", 2);
    for (const char* c : {"REC", "COB", "EMP", "EOC", "LQD", "EXT", "OPS"})
        EXPECT_GT(executivo.at(c), 1) << c << ": sem registros";
    const auto legislativo = gera(base, "2", 4);
    EXPECT_GT(legislativo.at("AOC"), 10);
    // Annulments of the year's later months.
    std::map<std::string, int> anulacoes;
    for (int mes = 2; mes <= 12; ++mes)
        for (const auto& [c, n] : gera(base, "1", mes))
            anulacoes[c] = std::max(anulacoes[c], n);
    for (const char* c : {"ARE", "ANL", "ALQ", "AEX"})
        EXPECT_GT(anulacoes.at(c), 1) << c << ": sem registros";
}

TEST(Mensal2018, TheDemoCarriesTheValidationCasesOfTheHealthFundInJune) {
    BaseLeiautes base(2018);
    gera(base, "3", 6);
    const QStringList codigos = base.codigos();
    for (const char* c : {"M.EMP.0001", "M.EMP.0002", "M.EMP.0003", "M.EMP.0004", "M.EMP.0005", "M.COB.0001",
                          "M.COB.0002", "M.COB.0003", "M.COB.0005", "M.COB.0006", "M.COB.0007", "M.COB.0008",
                          "M.COB.0009", "M.COB.0010"})
        EXPECT_TRUE(codigos.contains(QString::fromLatin1(c))) << c;
    // The 2018 layout has no contract record, hence no check of its unit.
    EXPECT_FALSE(codigos.contains(QStringLiteral("M.EMP.0006")));
}
