// The 2018 fleet files on a 2018 database: CVC and ECL are the layouts of
// 2019, written by the same writers under the 2018 engine (file names with
// "18", texts trimmed on both sides), with the 2019 mends kept (an over-wide
// odometer logged and cut, the stock walked month by month and closed in
// December on the ledger's balance).

#include "dadosfrota.h"
#include "generation/catalogo_2019.h"

#include <gtest/gtest.h>

namespace {

using quarv::db::val;

// Entity 1 as organ 01 with the budget unit 07 and its cost centre holding
// the plate AAA0001; three vehicles (the second's model with blanks around
// it and a registered start odometer of seven digits); one fuel commitment
// in March 2018.
class Frota2018 : public ::testing::Test {
protected:
    void SetUp() override {
        d.limpa();
        for (const char* sql : {
                 "update tabempresa set codaudesp = 1 where empresa = 1",
                 "insert into tabunidade (poder, orgao, unidade, codlo, nome, codaudesp) values ('01', '099', '01', "
                 "'9990101', 'GARAGEM', 7)",
                 "insert into centrocusto (codccusto, empresa, poder, orgao, unidade, placa) values (1, 1, '01', "
                 "'099', '01', 'AAA0001')",
             })
            b.executa(QString::fromUtf8(sql));
        d.cadastros();
        d.veiculos("(2, '  PA MINI ', 2017, 'BBB0002', ' 9BWCH2', 'LOCADO ', 'N', 1234567, 3000, 2, 2)");
        d.empenhoCombustivel("2018-03-15");
    }

    // A requisition paid on `dia` (entry to the stock, exit from it) with one item.
    void item(const QDate& dia, bool entrada, bool saida, const char* produto, const char* quantidade,
              const char* placa = nullptr, int km = 0) {
        d.item(dia, entrada, saida, 1, produto, quantidade, placa, km, 1);
    }

    BaseLeiautes b{2018};
    DadosFrota d{b};
};

QString veiculo(int codigo, const char* modelo, const char* tipo, int ano, const char* placa, const char* chassi,
                const char* situacao, const char* deslocamento, const char* kmIni, const char* kmFim, int seq) {
    return QStringLiteral("10") + QStringLiteral("0107") + N(codigo, 10) + S(QString::fromLatin1(modelo), 100) +
           QString::fromLatin1(tipo) + S(QString::fromLatin1(modelo), 50) + N(ano, 4) +
           S(QString::fromLatin1(placa), 8) + S(QString::fromLatin1(chassi), 30) + S(QString::fromLatin1(chassi), 20) +
           QString::fromLatin1(situacao) + QString::fromLatin1(deslocamento) + QString::fromLatin1(kmIni) +
           QString::fromLatin1(kmFim) + QStringLiteral("0000000") + QStringLiteral("0") + N(seq, 6);
}

QString consumo(const char* chave, const char* quantidade, int seq) {
    return QStringLiteral("11") + QString::fromLatin1(chave) + QString::fromLatin1(quantidade) + B(226) + N(seq, 6);
}

// The March commitment: CVC with element and sub-element apart, ECL with the
// eight digits of its nature.
QString empenhoCvc(int seq) {
    return QStringLiteral("20") + QStringLiteral("0012") + QStringLiteral("0107") + QStringLiteral("04") +
           QStringLiteral("122") + QStringLiteral("2") + QStringLiteral("001") + QStringLiteral("339030") +
           QStringLiteral("01") + QStringLiteral("000321") + QStringLiteral("15032018") + B(215) + N(seq, 6);
}
QString empenhoEcl(int seq) {
    return QStringLiteral("20") + QStringLiteral("0012") + QStringLiteral("0107") + QStringLiteral("04") +
           QStringLiteral("122") + QStringLiteral("2") + QStringLiteral("001") + QStringLiteral("33903001") +
           QStringLiteral("000321") + QStringLiteral("15032018") + B(29) + N(seq, 6);
}

QString estoque(const char* orgaoUnidade, const char* tipo, long long ini, long long compra, long long saida,
                long long fim, int seq) {
    return QStringLiteral("10") + QString::fromLatin1(orgaoUnidade) + QString::fromLatin1(tipo) + N(ini, 10) +
           N(compra, 10) + N(0, 10) + N(saida, 10) + N(0, 10) + N(fim, 10) + N(seq, 6);
}

}  // namespace

TEST_F(Frota2018, CvcWritesEachVehicleWithItsOdometersConsumptionAndTheMonthsCommitments) {
    item(QDate(2018, 2, 15), false, true, "G1", "10", "AAA0001", 300);
    item(QDate(2018, 3, 5), false, true, "G1", "20.4", "AAA0001", 350);
    item(QDate(2018, 3, 20), true, true, "G1", "5", "AAA0001", 420);
    item(QDate(2018, 3, 20), true, true, "L1", "1.5", "AAA0001", 420);
    item(QDate(2018, 3, 10), false, true, "D1", "30", "BBB0002", 2500);
    item(QDate(2018, 3, 12), false, true, "E1", "8", "CCC0003", 15);
    quarv::gen::escreverCVC(b.gerador(QStringLiteral("1"), 3));

    EXPECT_EQ(b.linhas(QStringLiteral("CVC0318.txt")),
              (QStringList{
                  // February's highest odometer opens March; "Compactador de mão" is 99/06.
                  veiculo(1, "COMPACTADOR CM10", "9906", 2015, "AAA0001", "9BWCH1", "03", "02", "000300", "000420", 1),
                  consumo("0107000000000101021" "0107", "00020", 2),
                  // Entry and exit at once: origin 2; the lubricant is kind 02.
                  consumo("0107000000000101022" "0107", "00005", 3),
                  consumo("0107000000000102012" "0107", "00002", 4),
                  // The asset's title says "VEÍCULOS": 03/01. Its model and
                  // chassis lose the blanks around them; without a February
                  // item it opens on the register's odometer, seven digits:
                  // logged and cut to six.
                  veiculo(2, "PA MINI", "0301", 2017, "BBB0002", "9BWCH2", "02", "01", "123456", "002500", 5),
                  consumo("0107000000000201041" "0107", "00030", 6),
                  veiculo(3, "MINI CARREGADEIRA", "0406", 2017, "CCC0003", "9BWCH3", "01", "01", "000010", "000015", 7),
                  consumo("0107000000000301011" "0107", "00008", 8),
                  empenhoCvc(9),
                  trailer(254, 10),
              }));
    ASSERT_EQ(b.codigos(), QStringList{QStringLiteral("L.CVC.0014")});
    EXPECT_EQ(b.campoLog(1, "linha"), QStringLiteral("5"));
    EXPECT_EQ(b.campoLog(1, "problema"),
              QStringLiteral("Campo \"KM Inicial\" excedeu o limite maximo de \"999.999 km\""));
    EXPECT_TRUE(b.campoLog(1, "solucao").startsWith(
        QStringLiteral("Entre no Módulo Compras, Clique no menu Frota > Cadastro de Veiculos > Localize a placa: "
                       "BBB0002 e adeque o campo \"KM Inicial\"")))
        << b.campoLog(1, "solucao").toStdString();
}

TEST_F(Frota2018, CvcInJanuaryStartsFromTheRegisteredOdometer) {
    item(QDate(2017, 12, 20), false, true, "G1", "10", "AAA0001", 250);
    item(QDate(2018, 1, 5), false, true, "G1", "10", "AAA0001", 300);
    quarv::gen::escreverCVC(b.gerador(QStringLiteral("1"), 1));
    EXPECT_EQ(b.linhas(QStringLiteral("CVC0118.txt")),
              (QStringList{
                  veiculo(1, "COMPACTADOR CM10", "9906", 2015, "AAA0001", "9BWCH1", "03", "02", "000100", "000300", 1),
                  consumo("0107000000000101021" "0107", "00010", 2),
                  trailer(254, 3),
              }));
}

// Without vehicles CVC still sends the month's commitments; ECL, whose ledger
// holds no fuel, sends neither stock nor commitments.
TEST_F(Frota2018, WithoutFuelCvcKeepsTheCommitmentsAndEclHoldsTheTrailerAlone) {
    quarv::gen::escreverCVC(b.gerador(QStringLiteral("1"), 3));
    EXPECT_EQ(b.linhas(QStringLiteral("CVC0318.txt")), (QStringList{empenhoCvc(1), trailer(254, 2)}));
    quarv::gen::escreverECL(b.gerador(QStringLiteral("1"), 3));
    EXPECT_EQ(b.linhas(QStringLiteral("ECL0318.txt")), QStringList{trailer(68, 1)});
}

TEST_F(Frota2018, EclWalksTheStockFromJanuaryToTheMonth) {
    b.executa(QStringLiteral("insert into centrocusto (codccusto, empresa, poder, orgao) values (3, 1, '01', '099')"));
    item(QDate(2017, 12, 31), true, false, "G1", "100");
    item(QDate(2017, 12, 31), true, false, "D1", "50");
    item(QDate(2018, 1, 10), true, false, "G1", "30");
    item(QDate(2018, 1, 20), false, true, "G1", "20", "AAA0001", 100);
    item(QDate(2018, 2, 10), true, false, "G1", "10");
    item(QDate(2018, 2, 20), false, true, "G1", "25", "AAA0001", 200);
    item(QDate(2018, 3, 10), true, false, "G1", "40");
    item(QDate(2018, 3, 20), false, true, "G1", "15", "AAA0001", 300);
    quarv::gen::escreverECL(b.gerador(QStringLiteral("1"), 3));
    // Petrol opens March on 100 + 30 - 20 + 10 - 25; diesel, without
    // movement, carries its opening unchanged.
    EXPECT_EQ(b.linhas(QStringLiteral("ECL0318.txt")),
              (QStringList{estoque("0107", "0102", 95, 40, 15, 120, 1), estoque("0107", "0104", 50, 0, 0, 50, 2),
                           empenhoEcl(3), trailer(68, 4)}));
    // The cost centre without unit.
    ASSERT_EQ(b.codigos(), QStringList{QStringLiteral("L.ECL.0001")});
    EXPECT_EQ(b.campoLog(1, "problema"), QStringLiteral("Poder/Orgão/Unidade no Centro de Custo do Compras é Inválido"));
}

TEST_F(Frota2018, EclInDecemberClosesOnTheLedgersBalance) {
    // Fractions that each month rounds away: the walk keeps 10 and 20, the
    // ledger closes on 14.8 and 15.2.
    item(QDate(2017, 12, 31), true, false, "E1", "10");
    item(QDate(2017, 12, 31), true, false, "G1", "20");
    for (int mes = 1; mes <= 12; ++mes) {
        item(QDate(2018, mes, 10), true, false, "E1", "0.4");
        item(QDate(2018, mes, 10), false, true, "G1", "0.4", "AAA0001", 100 * mes);
    }
    quarv::gen::escreverECL(b.gerador(QStringLiteral("1"), 12));
    EXPECT_EQ(b.linhas(QStringLiteral("ECL1218.txt")),
              (QStringList{estoque("0107", "0101", 10, 5, 0, 15, 1), estoque("0107", "0102", 20, 0, 5, 15, 2),
                           trailer(68, 3)}));
}

TEST_F(Frota2018, EclWithoutACostCentreHoldingAPlateSendsZeroQuantities) {
    b.executa(QStringLiteral("update centrocusto set placa = null"));
    item(QDate(2017, 12, 31), true, false, "G1", "100");
    item(QDate(2018, 3, 10), true, false, "G1", "40");
    quarv::gen::escreverECL(b.gerador(QStringLiteral("1"), 3));
    EXPECT_EQ(b.linhas(QStringLiteral("ECL0318.txt")),
              (QStringList{estoque("0100", "0102", 0, 0, 0, 0, 1), empenhoEcl(2), trailer(68, 3)}));
}
