// The 2018 procurement files (ABL, RPL, PRL, DMR, DSI, HBL, JGL, HML, ARP) on
// the 2018 demo's processes of March, of the principal entity and of the
// health fund (which holds the processes whose files stop the run), generated
// together: exact lines per file and record type,
// the selection rules as a table of cases, and the trailer-only files of a
// month without processes.

#include "baseleiautes.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2018/licitacoes_2018.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <string>
#include <tuple>
#include <vector>

namespace {

class Licitacoes2018 : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        base = new BaseLeiautes(2018);
        geraMes(3);
        codigosMarco = new QStringList(base->codigos());
    }
    static void TearDownTestSuite() {
        delete codigosMarco;
        delete base;
        base = nullptr;
    }
    static void geraMes(int mes) {
        auto& g = static_cast<TDMArqs_2018&>(base->gerador(QStringLiteral("1,3"), mes));
        quarv::gen::escreverABL(g);
        quarv::gen::escreverRPL(g);
        quarv::gen::escreverHBL(g);
        quarv::gen::escreverJGL(g);
        quarv::gen::escreverHML(g);
        quarv::gen::escreverPRL(g);
        quarv::gen::escreverARP(g);
        quarv::gen::escreverDSI(g);
        quarv::gen::escreverDMR(g);
    }
    static QStringList linhas(const char* arquivo) { return base->linhas(QString::fromLatin1(arquivo)); }

    static BaseLeiautes* base;
    static QStringList* codigosMarco;
};
BaseLeiautes* Licitacoes2018::base = nullptr;
QStringList* Licitacoes2018::codigosMarco = nullptr;

}  // namespace

// Helpers of the expected lines.
namespace {

QString D(int dia, int mes) { return N(dia, 2) + N(mes, 2) + QStringLiteral("2018"); }
QString Vl(const char* valor) { return QString::fromLatin1(valor).rightJustified(13, QLatin1Char('0')); }
QString seq(int n) { return N(n, 6); }

}  // namespace

class Licitacoes2018Linhas : public Licitacoes2018 {
protected:
    void SetUp() override {
        orgao = N(base->umValor(QStringLiteral("select codaudesp from tabempresa where empresa = 1")), 2);
        unidade = N(base->umValor(QStringLiteral(
                        "select first 1 u.codaudesp from centrocusto cc inner join tabunidade u on u.poder = cc.poder "
                        "and u.orgao = cc.orgao and u.unidade = cc.unidade where cc.codccusto = 9801")),
                    2);
    }
    // The court's organ code of the entity of process `numero` of 2018.
    static QString orgaoDo(int numero) {
        return N(base->umValor(QStringLiteral("select t.codaudesp from cadlic c inner join tabempresa t on t.empresa = "
                                              "c.empresa where c.ano = 2018 and c.numero = ") +
                               QString::number(numero)),
                 2);
    }
    // organ, unit, year and number of a process (the unit "00" when it has none).
    QString chave(int numero, bool semUnidade = false) const {
        return orgaoDo(numero) + (semUnidade ? QStringLiteral("00") : unidade) + QStringLiteral("2018") + N(numero, 12);
    }
    // The line of a file that starts with `inicio`.
    static QStringList comecandoPor(const char* arquivo, const QString& inicio) {
        QStringList r;
        for (const QString& l : linhas(arquivo))
            if (l.startsWith(inicio))
                r << l;
        return r;
    }
    QString orgao, unidade;
};

TEST_F(Licitacoes2018, EveryLineOfEveryFileHasItsLayoutsLength) {
    const std::pair<const char*, int> arquivos[] = {{"ABL0318.txt", 1034}, {"RPL0318.txt", 397}, {"PRL0318.txt", 338},
                                                    {"DMR0318.txt", 35},   {"DSI0318.txt", 1046}, {"HBL0318.txt", 929},
                                                    {"JGL0318.txt", 329},  {"HML0318.txt", 329},  {"ARP0318.txt", 678}};
    for (const auto& [arquivo, largura] : arquivos) {
        const QStringList l = linhas(arquivo);
        EXPECT_GT(l.size(), arquivo == std::string("DMR0318.txt") ? 0 : 1) << arquivo;
        for (const QString& x : l)
            EXPECT_EQ(x.size(), largura) << arquivo << ": " << x.toStdString();
    }
    // A month without processes: every file is its trailer alone.
    geraMes(1);
    for (const auto& [arquivo, largura] : arquivos) {
        const QString nome = QString::fromLatin1(arquivo).replace(QStringLiteral("0318"), QStringLiteral("0118"));
        EXPECT_EQ(base->linhas(nome), QStringList{trailer(largura - 8, 1)}) << arquivo;
    }
}

TEST_F(Licitacoes2018Linhas, AblWritesTheProcessItsEstimatesWithTheirValuesAndItsAllocations) {
    const QStringList l = linhas("ABL0318.txt");
    ASSERT_GE(l.size(), 6);
    const QString k = chave(21);
    EXPECT_EQ(l[0], QStringLiteral("10") + k + QStringLiteral("5") + N(121, 10) + QStringLiteral("1") + D(2, 3) +
                        D(20, 2) + D(15, 2) + D(2, 3) + QStringLiteral("12") +
                        S(QStringLiteral("AQUISICAO DE MATERIAIS - PROCESSO 21"), 500) + QStringLiteral("0000") +
                        S(QStringLiteral("Nao"), 250) + QStringLiteral("1") + QStringLiteral("0090") +
                        S(QStringLiteral("30 DIAS APOS A ENTREGA"), 100) +
                        S(QStringLiteral("Menor Preco Unitario"), 100) + QStringLiteral("1") + seq(1));
    // Judged by item, latest session: the item's estimate, then its value.
    const QString papel = S(QStringLiteral("PAPEL SULFITE A4 RESMA"), 250);
    const QString cimento = S(QStringLiteral("CIMENTO PORTLAND SACO"), 250);
    EXPECT_EQ(l[1], QStringLiteral("11") + k + QStringLiteral("0001") + QStringLiteral("0001") + D(20, 1) + papel +
                        Vl("25,50") + Vl("10,00") + QStringLiteral("12") + Vl("0,00") + B(699) + seq(2));
    EXPECT_EQ(l[2], QStringLiteral("12") + k + QStringLiteral("00010001") + papel + Vl("25,50") + B(735) + seq(3));
    EXPECT_EQ(l[3], QStringLiteral("11") + k + QStringLiteral("00020002") + D(25, 1) + cimento + Vl("38,90") +
                        Vl("5,00") + QStringLiteral("01") + Vl("0,00") + B(699) + seq(4));
    EXPECT_EQ(l[4], QStringLiteral("12") + k + QStringLiteral("00020002") + cimento + Vl("38,90") + B(735) + seq(5));
    // The two allocations of item 1 (same request, same budget line) are one record 13.
    // The two allocations of item 1 (two request items of the same budget
    // line, element and source) are one record 13; item 2's element is another.
    const QString dotacao = QStringLiteral("0412200022001");
    EXPECT_EQ(l[5], QStringLiteral("13") + k + dotacao + QStringLiteral("31903016001000") + Vl("255,00") + B(966) +
                        seq(6));
    EXPECT_EQ(l[6], QStringLiteral("13") + k + dotacao + QStringLiteral("31903916001000") + Vl("500,00") + B(966) +
                        seq(7));
}

TEST_F(Licitacoes2018Linhas, AblWritesLoteRowsOfAGloballyJudgedProcessAndLogsAMissingEdital) {
    const QString k = chave(22, true);  // its items' cost centre has no unit
    const QStringList r10 = comecandoPor("ABL0318.txt", QStringLiteral("10") + k);
    ASSERT_EQ(r10.size(), 1);
    EXPECT_EQ(r10[0].left(1028), QStringLiteral("10") + k + QStringLiteral("1") + N(122, 10) + QStringLiteral("1") +
                                     D(4, 3) + D(22, 2) + QStringLiteral("00000000") + D(4, 3) + QStringLiteral("11") +
                                     S(QStringLiteral("PAVIMENTACAO E DRENAGEM DE VIAS URBANAS"), 500) +
                                     QStringLiteral("1002") + S(QStringLiteral("Nao"), 250) + QStringLiteral("20006") +
                                     S(QStringLiteral("30 DIAS APOS A ENTREGA"), 100) +
                                     S(QStringLiteral("Menor Preco Global"), 100) + QStringLiteral("1"));
    const QString lote1 = S(QStringLiteral("MATERIAIS DE CONSTRUCAO"), 250);
    const QString lote2 = S(QStringLiteral("MATERIAL DE EXPEDIENTE"), 250);
    EXPECT_EQ(comecandoPor("ABL0318.txt", QStringLiteral("11") + k).replaceInStrings(QRegularExpression("\\d{6}$"), ""),
              (QStringList{QStringLiteral("11") + k + QStringLiteral("00010001") + D(25, 1) + lote1 + Vl("77,00") +
                               Vl("1,00") + QStringLiteral("01") + Vl("0,00") + B(699),
                           QStringLiteral("11") + k + QStringLiteral("00020002") + QStringLiteral("00000000") + lote2 +
                               Vl("25,00") + Vl("1,00") + QStringLiteral("01") + Vl("0,00") + B(699)}));
    EXPECT_EQ(comecandoPor("ABL0318.txt", QStringLiteral("12") + k).size(), 2);
    // A globally judged process with a global status row: one GLOBAL row, its
    // five-digit lote logged and sent with its last four digits.
    const QStringList global = comecandoPor("ABL0318.txt", QStringLiteral("11") + chave(23));
    ASSERT_EQ(global.size(), 1);
    EXPECT_EQ(global[0].mid(22, 266), QStringLiteral("23450001") + QStringLiteral("00000000") +
                                          S(QStringLiteral("Proposta para todos os itens"), 250));
    EXPECT_EQ(global[0].mid(288, 13), Vl("51,00"));
    EXPECT_EQ(codigosMarco->count(QStringLiteral("M.ABL.0010")), 1);
    EXPECT_GE(codigosMarco->count(QStringLiteral("G.0002")), 2);
}

TEST_F(Licitacoes2018Linhas, RplWritesNaturalPersonsAndEveryCommitteeAfterTheFirst) {
    const QString k = chave(21);
    const QString pessoa = S(QStringLiteral("RUA DAS ACACIAS, 100"), 50) + S(QStringLiteral("CENTRO"), 20) +
                           S(QStringLiteral("CIDADE DEMO"), 20) + QStringLiteral("GO") + QStringLiteral("75900000");
    const QStringList l = linhas("RPL0318.txt");
    ASSERT_GE(l.size(), 5);
    EXPECT_EQ(l[0], QStringLiteral("10") + k + QStringLiteral("1") + QStringLiteral("12345678909") +
                        S(QStringLiteral("MARIA DAS GRACAS SOUZA"), 100) + S(QStringLiteral("DIRETOR DE COMPRAS"), 50) +
                        pessoa + QStringLiteral("0012345678") + S(QStringLiteral("contato98010@demo.go.gov.br"), 80) +
                        QStringLiteral("04") + B(15) + seq(1));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("20") + k + QStringLiteral("2") + QStringLiteral("6") +
                                QStringLiteral("22233344405") + QStringLiteral("1") + QStringLiteral("01232018") +
                                D(2, 1) + D(2, 1) + D(31, 12) + S(QStringLiteral("CARLOS PREGOEIRO"), 80) +
                                S(QStringLiteral("AGENTE ADMINISTRATIVO"), 50) + QStringLiteral("1")))
        << l[1].toStdString();
    // Equipe de Apoio: 2; Cargo Comissão: 3.
    EXPECT_EQ(l[2].mid(22, 2), QStringLiteral("22"));
    EXPECT_EQ(l[2].mid(198, 1), QStringLiteral("3"));
    // Every committee of the month follows the first record 10: also the one
    // of process 23, which has no responsible person.
    EXPECT_EQ(l[3].left(24), QStringLiteral("20") + chave(23) + QStringLiteral("13"));
    // The second responsible person of the phase "03"; the company is not
    // reported; a phase without a number; two persons of the adhesion; no
    // record 20 after any of them.
    EXPECT_EQ(l[4].left(34), QStringLiteral("10") + k + QStringLiteral("3") + QStringLiteral("98765432100"));
    EXPECT_EQ(l[5].left(23), QStringLiteral("10") + chave(22, true) + QStringLiteral("0"));
    EXPECT_EQ(l[6].left(23), QStringLiteral("10") + chave(24) + QStringLiteral("1"));
    EXPECT_EQ(l[7].left(23), QStringLiteral("10") + chave(24) + QStringLiteral("1"));
    EXPECT_EQ(l.size(), 9);
}

TEST_F(Licitacoes2018Linhas, PrlWritesTheLatestSessionsOpinionsOfKindC) {
    const QStringList l = linhas("PRL0318.txt");
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].left(22 + 8 + 1 + 11 + 100), QStringLiteral("10") + chave(21) + D(2, 3) + QStringLiteral("3") +
                                                    QStringLiteral("55566677708") +
                                                    S(QStringLiteral("PROCURADORIA JURIDICA"), 100));
    // Process 23's only session: an unknown kind is 1.
    EXPECT_EQ(l[1].mid(0, 31), QStringLiteral("10") + chave(23) + D(2, 3) + QStringLiteral("1"));
    EXPECT_EQ(l[2], trailer(330, 3));
}

TEST_F(Licitacoes2018Linhas, DsiWritesTheDispensationWithItsDetailsAndLogsMissingFields) {
    const QString k26 = orgao + unidade + N(26, 12) + QStringLiteral("2018") + QStringLiteral("4");
    const QStringList r = comecandoPor("DSI0318.txt", QString()).filter(QRegularExpression(QStringLiteral("^1\\d") + k26));
    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(r[0], QStringLiteral("10") + k26 + D(12, 3) + QStringLiteral("2") +
                        S(QStringLiteral("AQUISIÇÃO DE MATERIAIS - PROCESSO 26"), 250) +
                        S(QStringLiteral("ART. 24, INCISO II"), 250) + S(QStringLiteral("ART. 24, INCISO II"), 250) +
                        D(25, 2) + S(QStringLiteral("DIARIO OFICIAL DO MUNICIPIO"), 250) + r[0].right(6));
    EXPECT_EQ(r[1].left(35), QStringLiteral("11") + k26 + QStringLiteral("2") + QStringLiteral("12345678909"));
    EXPECT_EQ(r[1].mid(35 + 100 + 50 + 20 + 20 + 2, 18), QStringLiteral("759000000012345678"));
    EXPECT_EQ(r[2].left(31 + 250 + 13), QStringLiteral("12") + k26 + QStringLiteral("00010001") +
                                            S(QStringLiteral("PAPEL SULFITE A4 RESMA"), 250) + Vl("25,00"));
    EXPECT_TRUE(r[3].startsWith(QStringLiteral("13") + k26));
    // The winner (FGTS certificate only) and both accredited suppliers.
    const QString fgtsSo = B(20) + QStringLiteral("00000000") + QStringLiteral("00000000") +
                           S(QStringLiteral("FGTS-0002"), 30) + D(1, 2) + D(1, 8) + B(15) +
                           QStringLiteral("0000000000000000");
    EXPECT_EQ(r[4].left(23 + 1 + 14 + 8 + 100 + 15 + 2 + 113 + 26),
              QStringLiteral("14") + k26 + QStringLiteral("2") + QStringLiteral("22333444000190") +
                  QStringLiteral("00010001") + S(QStringLiteral("PAPELARIA CENTRAL LTDA"), 100) +
                  QStringLiteral("000000104567890") + QStringLiteral("GO") + fgtsSo + Vl("10,00") + Vl("24,00"));
    EXPECT_EQ(r[5].left(24), QStringLiteral("15") + k26 + QStringLiteral("2"));
    EXPECT_EQ(r[6].left(24), QStringLiteral("15") + k26 + QStringLiteral("2"));
    EXPECT_EQ(r[5].mid(38, 8), D(12, 3));
    // Process 27: inexigibility without the flag (kind 2), no article, no publication.
    const QStringList r27 = comecandoPor("DSI0318.txt", QStringLiteral("10") + orgaoDo(27) + unidade + N(27, 12) +
                                                            QStringLiteral("20182"));
    EXPECT_EQ(r27.size(), 1);
    QStringList dsi;
    for (const QString& c : *codigosMarco)
        if (c.startsWith(QStringLiteral("L.DSI")))
            dsi << c;
    EXPECT_EQ(dsi, (QStringList{QStringLiteral("L.DSI.0010"), QStringLiteral("L.DSI.0011"), QStringLiteral("L.DSI.0012"),
                                QStringLiteral("L.DSI.0013")}));
    // Process 28 (DI02 without a public call): kind 1, no record 15.
    EXPECT_EQ(comecandoPor("DSI0318.txt", QStringLiteral("15") + orgao + unidade + N(28, 12)).size(), 0);
    EXPECT_EQ(comecandoPor("DSI0318.txt", QStringLiteral("10") + orgao + unidade + N(28, 12) + QStringLiteral("20181"))
                  .size(),
              1);
}

TEST_F(Licitacoes2018Linhas, HblWritesQualifiedBiddersWithPartnersAndAccreditations) {
    const QString k = chave(21);
    const QStringList r10 = comecandoPor("HBL0318.txt", QStringLiteral("10") + k);
    // Both bidders of the latest session have a certificate.
    ASSERT_EQ(r10.size(), 2);
    EXPECT_EQ(r10[0].left(37 + 100), QStringLiteral("10") + k + QStringLiteral("2") + QStringLiteral("11222333000181") +
                                         S(QStringLiteral("CONSTRUTORA HORIZONTE LTDA"), 100));
    const QString certidoes = N(QStringLiteral("0001"), 20) + D(1, 2) + D(1, 8) + N(QStringLiteral("0001"), 30) +
                              D(1, 2) + D(1, 8) + N(QStringLiteral("0001"), 15) + D(1, 2) + D(1, 8);
    EXPECT_EQ(r10[0].mid(637), S(QStringLiteral("0"), 100) + QStringLiteral("00000000") + N(0, 15) +
                                   QStringLiteral("00000000") + N(0, 15) + QStringLiteral("000000104567890") +
                                   QStringLiteral("GO") + certidoes + D(2, 3) + QStringLiteral("11") + seq(1));
    const QStringList linhasHbl = linhas("HBL0318.txt");
    EXPECT_EQ(linhasHbl[1], QStringLiteral("11") + k + QStringLiteral("11222333000181") + QStringLiteral("1") +
                                QStringLiteral("00011122233396") + QStringLiteral("1") +
                                S(QStringLiteral("ANA PAULA SOCIA"), 100) + B(771) + seq(2));
    EXPECT_TRUE(linhasHbl[2].startsWith(QStringLiteral("20") + k + QStringLiteral("211222333000181") + D(2, 3) +
                                        QStringLiteral("00010001")));
    // The bidder with the FGTS certificate only: zeros where it has none; no appeals: 2 and 2.
    EXPECT_TRUE(r10[1].endsWith(N(0, 20) + QStringLiteral("0000000000000000") + N(QStringLiteral("0002"), 30) +
                                D(1, 2) + D(1, 8) + N(0, 15) + QStringLiteral("0000000000000000") + D(2, 3) +
                                QStringLiteral("22") + r10[1].right(6)));
    // The foreign bidder of process 22 has no certificate: not qualified.
    EXPECT_EQ(comecandoPor("HBL0318.txt", QStringLiteral("10") + chave(22, true) + QStringLiteral("3")).size(), 0);
}

TEST_F(Licitacoes2018Linhas, JglAndHmlWriteTheFinalPricesThenTheClosingRecords) {
    const QString k = chave(21);
    const QStringList jgl = linhas("JGL0318.txt");
    const QString papel = S(QStringLiteral("PAPEL SULFITE A4"), 250);
    EXPECT_EQ(jgl[0], QStringLiteral("10") + k + QStringLiteral("211222333000181") + QStringLiteral("00010001") + papel +
                          Vl("24,00") + Vl("10,00") + QStringLiteral("12") + seq(1));
    EXPECT_EQ(jgl[1], QStringLiteral("20") + k + QStringLiteral("211222333000181") + QStringLiteral("00010001") +
                          Vl("13,00") + B(265) + seq(2));
    // A negative discount loses its sign.
    EXPECT_EQ(jgl[3].mid(45, 13), Vl("5,00"));
    // Records 30 after all the others, one per process.
    const QStringList j30 = comecandoPor("JGL0318.txt", QStringLiteral("30"));
    ASSERT_EQ(j30.size(), 5);
    EXPECT_EQ(j30[0], QStringLiteral("30") + k + D(7, 3) + QStringLiteral("12") + B(291) + j30[0].right(6));
    EXPECT_TRUE(jgl[jgl.size() - 7].startsWith(QStringLiteral("2")));

    const QStringList hml = linhas("HML0318.txt");
    EXPECT_EQ(hml[0], QStringLiteral("10") + k + QStringLiteral("211222333000181") + QStringLiteral("00010001") + papel +
                          Vl("10,00") + QStringLiteral("12") + Vl("24,00") + seq(1));
    const QStringList h30 = comecandoPor("HML0318.txt", QStringLiteral("30") + k);
    EXPECT_EQ(h30, (QStringList{QStringLiteral("30") + k + QStringLiteral("211222333000181") + D(10, 3) + D(8, 3) +
                                    B(270) + h30.value(0).right(6),
                                QStringLiteral("30") + k + QStringLiteral("222333444000190") + D(10, 3) + D(8, 3) +
                                    B(270) + h30.value(1).right(6)}));
    // A global process: lote 1, "Proposta para todos os itens", quantity 1, unit 01;
    // a price registration has no adjudication date.
    const QStringList g = comecandoPor("HML0318.txt", QStringLiteral("10") + chave(25));
    ASSERT_EQ(g.size(), 1);
    EXPECT_EQ(g[0].mid(37, 8 + 250 + 15), QStringLiteral("00010001") + S(QStringLiteral("Proposta para todos os itens"), 250) +
                                              Vl("1,00") + QStringLiteral("01"));
    EXPECT_EQ(comecandoPor("HML0318.txt", QStringLiteral("30") + chave(25)).value(0).mid(37, 16),
              D(18, 3) + QStringLiteral("00000000"));
}

TEST_F(Licitacoes2018Linhas, ArpWritesARecordPerResponsiblePersonEachWithTheWinnersAndLogsAnUnreadableDate) {
    const QStringList l = linhas("ARP0318.txt");
    ASSERT_EQ(l.size(), 13);
    const QString c24 = orgaoDo(24) + unidade + QStringLiteral("0045") + D(26, 2);
    // The adhesion has two responsible persons of phase "01": a record 10
    // for each, each followed by the same records 11, 12 and 20. The
    // telephone's first ten characters, "(00) 1234-", give its digits.
    auto r10 = [&](const char* cpf, const char* nome, const char* telefone, const char* email, int linha) {
        return QStringLiteral("10") + c24 + S(QStringLiteral("CONSORCIO INTERMUNICIPAL DE SAUDE"), 100) +
               QStringLiteral("2018") + N(24, 12) + QStringLiteral("2") + N(124, 10) + D(15, 1) +
               QStringLiteral("00000000") + QStringLiteral("1") + D(21, 2) +
               S(QStringLiteral("AQUISIÇÃO DE MATERIAIS - PROCESSO 24"), 250) + QString::fromLatin1(cpf) +
               S(QString::fromLatin1(nome), 50) + S(QStringLiteral("RUA DAS ACACIAS, 100"), 50) +
               S(QStringLiteral("CENTRO"), 20) + S(QStringLiteral("CIDADE DEMO"), 20) + QStringLiteral("GO") +
               QStringLiteral("75900000") + QString::fromLatin1(telefone) + S(QString::fromLatin1(email), 80) +
               QStringLiteral("1") + seq(linha);
    };
    EXPECT_EQ(l[0], r10("12345678909", "MARIA DAS GRACAS SOUZA", "0000001234", "contato98010@demo.go.gov.br", 1));
    EXPECT_EQ(l[4], r10("98765432100", "JOAO PEREIRA LIMA", "0000643621", "contato98011@demo.go.gov.br", 5));
    for (const int i : {1, 5}) {
        EXPECT_EQ(l[i].left(18 + 8 + 8 + 250 + 13 + 13 + 2),
                  QStringLiteral("11") + c24 + QStringLiteral("00010001") + D(20, 1) +
                      S(QStringLiteral("PAPEL SULFITE A4 RESMA"), 250) + Vl("26,00") + Vl("20,00") + QStringLiteral("12"));
        EXPECT_EQ(l[i + 1].left(18 + 8 + 250 + 39 + 2 + 100 + 15),
                  QStringLiteral("12") + c24 + QStringLiteral("00010001") + S(QStringLiteral("PAPEL SULFITE A4"), 250) +
                      Vl("25,50") + Vl("20,00") + Vl("20,00") + QStringLiteral("12") +
                      S(QStringLiteral("PAPELARIA CENTRAL LTDA"), 100) + QStringLiteral("222333444000190"));
        EXPECT_EQ(l[i + 2].left(18 + 8 + 250 + 13), QStringLiteral("20") + c24 + QStringLiteral("00010001") +
                                                        S(QStringLiteral("PAPEL SULFITE A4"), 250) + Vl("2,00"));
        EXPECT_EQ(l[i + 2].right(6), seq(i + 3));
    }
    // The unreadable validity date, under each record 10 of the adhesion.
    EXPECT_EQ(codigosMarco->count(QStringLiteral("M.ARP.0010")), 2);
    // The global adhesion whose items are of lote 2: the estimate keeps lote 2;
    // its winner (read with lote 1) follows it with the record 11's lote, since
    // the court matches a record 12 to its record 11 by lote and item. The
    // discount (record 20) keeps the winner's own lote.
    const QString c25 = orgao + unidade + QStringLiteral("0046") + D(28, 2);
    EXPECT_TRUE(l[8].startsWith(QStringLiteral("10") + c25 + S(QStringLiteral("CONSORCIO INTERMUNICIPAL DE SAUDE"), 100)));
    EXPECT_EQ(l[8].mid(18 + 100 + 4 + 12 + 1 + 10 + 8, 8), D(30, 6).replace(QStringLiteral("2018"), QStringLiteral("2019")));
    EXPECT_EQ(l[9].left(22), QStringLiteral("11") + c25 + QStringLiteral("0002"));
    EXPECT_EQ(l[10].left(22), QStringLiteral("12") + c25 + QStringLiteral("0002"));
    EXPECT_EQ(l[10].mid(22, 4), l[9].mid(22, 4));  // the same item as its record 11
    EXPECT_EQ(l[11].left(22), QStringLiteral("20") + c25 + QStringLiteral("0001"));
    EXPECT_EQ(l[12], trailer(670, 13));
}

// ---- the codes of the records, as a table of cases ----

namespace {

struct CasoCodigo {
    const char* nome;
    int (*funcao)(const QString&);
    const char* texto;
    int esperado;
};
void PrintTo(const CasoCodigo& c, std::ostream* os) { *os << c.nome << "(\"" << c.texto << "\")"; }

class CodigosLicitacao2018 : public ::testing::TestWithParam<CasoCodigo> {};

const CasoCodigo kCasosCodigo[] = {
    {"modalidade", &quarv::gen::ModalidadeAbertura, "CCO2", 1},
    {"modalidade", &quarv::gen::ModalidadeAbertura, "CCO5", 1},
    {"modalidade", &quarv::gen::ModalidadeAbertura, "TOM6", 2},
    {"modalidade", &quarv::gen::ModalidadeAbertura, "CON7", 3},
    {"modalidade", &quarv::gen::ModalidadeAbertura, "CS01", 4},
    {"modalidade", &quarv::gen::ModalidadeAbertura, "PP01", 5},
    {"modalidade", &quarv::gen::ModalidadeAbertura, "PE01", 6},
    {"modalidade", &quarv::gen::ModalidadeAbertura, "LEIL", 7},
    {"modalidade", &quarv::gen::ModalidadeAbertura, "DI01", 0},
    {"julgamento", &quarv::gen::TipoLicitacao, "Menor Preco Global", 1},
    {"julgamento", &quarv::gen::TipoLicitacao, "Melhor Tecnica Global", 2},
    {"julgamento", &quarv::gen::TipoLicitacao, "Tecnica e Preco", 3},
    {"julgamento", &quarv::gen::TipoLicitacao, "Menor Acrescimo Global", 4},
    {"julgamento", &quarv::gen::TipoLicitacao, "Maior Preco Unitario", 4},
    {"julgamento", &quarv::gen::TipoLicitacao, "menor preco global", 0},
    {"regime", &quarv::gen::RegimeExecucao, "Empreitada por Preço Unitário", 2},
    {"regime", &quarv::gen::RegimeExecucao, "Empreitada Integral", 3},
    {"regime", &quarv::gen::RegimeExecucao, "Tarefa", 4},
    {"regime", &quarv::gen::RegimeExecucao, "Execução Direta", 5},
    {"regime", &quarv::gen::RegimeExecucao, "Contratação Integrada(RDC)", 0},
    {"atribuicao", &quarv::gen::AtribuicaoMembro, "Leiloeiro", 1},
    {"atribuicao", &quarv::gen::AtribuicaoMembro, " Secretario ", 4},
    {"atribuicao", &quarv::gen::AtribuicaoMembro, "Servidor Designado", 5},
    {"atribuicao", &quarv::gen::AtribuicaoMembro, "Suplente", 2},
    {"natureza", &quarv::gen::NaturezaCargoMembro, "Emprego Temporário", 2},
    {"natureza", &quarv::gen::NaturezaCargoMembro, "Agente Político", 5},
    {"natureza", &quarv::gen::NaturezaCargoMembro, "Outra", 6},
    {"parecer", &quarv::gen::TipoParecer, "O", 4},
    {"parecer", &quarv::gen::TipoParecer, "", 1},
};

}  // namespace

TEST_P(CodigosLicitacao2018, GiveTheCourtsCode) {
    EXPECT_EQ(GetParam().funcao(QString::fromUtf8(GetParam().texto)), GetParam().esperado);
}
INSTANTIATE_TEST_SUITE_P(Tabela, CodigosLicitacao2018, ::testing::ValuesIn(kCasosCodigo));

// RPL reads the member list only after a record 10: a month whose processes
// have committees but no phase responsible person has no record 20; a
// committee whose process has no responsible person follows every record 10
// of a month that has some. Each case on a database of its own, the phase
// responsible persons of the named processes (process keys) removed.
namespace {

struct CasoRpl {
    const char* nome;
    const char* semResponsaveis;  // NUMLIC list whose RESPFASELIC rows are removed
    // The expected lines: their beginnings (record type, process number as
    // the demo numbers it, the kinds after the key), the trailer whole.
    std::vector<std::tuple<const char*, int, const char*>> inicios;
};

void PrintTo(const CasoRpl& c, std::ostream* os) { *os << c.nome; }

const CasoRpl kCasosRpl[] = {
    {"NoResponsiblePersonInTheMonthGivesNoRecord20", "8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008", {}},
    // Process 21 (8001) loses its persons: its committee and 23's follow the
    // first record 10, 22's; the records 10 of 24 come after them.
    {"EveryCommitteeFollowsTheFirstRecord10",
     "8001",
     {{"10", 22, "0"}, {"20", 21, "26"}, {"20", 21, "22"}, {"20", 23, "13"}, {"10", 24, "1"}, {"10", 24, "1"}}},
};

class RplSemResponsavel : public ::testing::TestWithParam<CasoRpl> {};

// organ, unit, year and number of a 2018 process of the demo in database `b`
// (process 22 has no unit: "00").
QString chaveProcesso(BaseLeiautes& b, int numero) {
    const QString unidade = N(b.umValor(QStringLiteral(
                                  "select first 1 u.codaudesp from centrocusto cc inner join tabunidade u on u.poder = "
                                  "cc.poder and u.orgao = cc.orgao and u.unidade = cc.unidade where cc.codccusto = 9801")),
                              2);
    const QString orgao = N(b.umValor(QStringLiteral("select t.codaudesp from cadlic c inner join tabempresa t on "
                                                     "t.empresa = c.empresa where c.ano = 2018 and c.numero = ") +
                                      QString::number(numero)),
                            2);
    return orgao + (numero == 22 ? QStringLiteral("00") : unidade) + QStringLiteral("2018") + N(numero, 12);
}

}  // namespace

TEST_P(RplSemResponsavel, WritesTheMembersAfterARecord10Only) {
    const CasoRpl& c = GetParam();
    BaseLeiautes b(2018);
    b.executa(QStringLiteral("delete from respfaselic where numlic in (%1)").arg(QString::fromLatin1(c.semResponsaveis)));
    quarv::gen::escreverRPL(b.gerador2018(QStringLiteral("1,3"), 3));
    const QStringList l = b.linhas(QStringLiteral("RPL0318.txt"));
    ASSERT_EQ(l.size(), int(c.inicios.size()) + 1) << l.join(u'\n').toStdString();
    for (std::size_t i = 0; i < c.inicios.size(); ++i) {
        const auto& [tipo, numero, resto] = c.inicios[i];
        const QString esperado = QString::fromLatin1(tipo) + chaveProcesso(b, numero) + QString::fromLatin1(resto);
        EXPECT_EQ(l[int(i)].left(esperado.size()), esperado) << "line " << i + 1;
    }
    EXPECT_EQ(l.last(), trailer(389, int(c.inicios.size()) + 1));
}

INSTANTIATE_TEST_SUITE_P(Casos, RplSemResponsavel, ::testing::ValuesIn(kCasosRpl),
                         [](const ::testing::TestParamInfo<CasoRpl>& i) { return std::string(i.param.nome); });

// A bidder whose tax number is NULL (the suite leaves it NULL or empty): HBL
// still writes its partners and accreditations under it, JGL its discount
// under its price, the document written as zeros.
TEST(Licitacoes2018SemDocumento, HblAndJglKeepTheDetailsOfABidderWithoutATaxNumber) {
    BaseLeiautes b(2018);
    b.executa(QStringLiteral("update desfor set insmf = null where codif = 98001"));
    const QString k = chaveProcesso(b, 21);
    auto& g = b.gerador2018(QStringLiteral("1,3"), 3);
    quarv::gen::escreverHBL(g);
    quarv::gen::escreverJGL(g);
    const QStringList hbl = b.linhas(QStringLiteral("HBL0318.txt"));
    ASSERT_GE(hbl.size(), 3);
    EXPECT_EQ(hbl[0].left(37 + 100), QStringLiteral("10") + k + QStringLiteral("2") + N(0, 14) +
                                         S(QStringLiteral("CONSTRUTORA HORIZONTE LTDA"), 100));
    EXPECT_EQ(hbl[1], QStringLiteral("11") + k + N(0, 14) + QStringLiteral("1") + QStringLiteral("00011122233396") +
                          QStringLiteral("1") + S(QStringLiteral("ANA PAULA SOCIA"), 100) + B(771) + N(2, 6));
    EXPECT_TRUE(hbl[2].startsWith(QStringLiteral("20") + k + QStringLiteral("2") + N(0, 14) + D(2, 3) +
                                  QStringLiteral("00010001")))
        << hbl[2].toStdString();

    const QStringList jgl = b.linhas(QStringLiteral("JGL0318.txt"));
    ASSERT_GE(jgl.size(), 2);
    EXPECT_EQ(jgl[0], QStringLiteral("10") + k + QStringLiteral("2") + N(0, 14) + QStringLiteral("00010001") +
                          S(QStringLiteral("PAPEL SULFITE A4"), 250) + Vl("24,00") + Vl("10,00") + QStringLiteral("12") +
                          N(1, 6));
    EXPECT_EQ(jgl[1], QStringLiteral("20") + k + QStringLiteral("2") + N(0, 14) + QStringLiteral("00010001") +
                          Vl("13,00") + B(265) + N(2, 6));
}
