// The fleet files: vehicles with their odometers and consumption (CVC) and
// the fuel stock walked month by month (ECL), both with the month's fuel
// commitments.

#include "dadosfrota.h"
#include "generation/catalogo_2019.h"

#include <gtest/gtest.h>

namespace {

using quarv::db::val;

// Entity 1 as organ 01 and entity 91 without organ code; the budget unit 07
// (and 08 of entity 91) with their cost centres; three vehicles; one fuel
// commitment in March.
class Frota {
public:
    // Builds the common scene in a fixed order: old fleet data out, then organs, units and cost
    // centres, then vehicles and the commitment. Stock and consumption are left to each test
    // through item().
    explicit Frota(BaseLeiautes& base) : m_dados(base) {
        // The expected files list every line, so leftover demo rows would add records and shift
        // the line numbers.
        m_dados.limpa();
        for (const char* sql : {
                 "update tabempresa set codaudesp = 1 where empresa = 1",
                 "insert into tabempresa (empresa, nome, tipo) values (91, 'CONSORCIO SEM CODIGO', 2)",
                 "insert into tabunidade (poder, orgao, unidade, codlo, nome, codaudesp) values ('01', '099', '01', "
                 "'9990101', 'GARAGEM', 7)",
                 "insert into tabunidade (poder, orgao, unidade, codlo, nome, codaudesp) values ('01', '099', '02', "
                 "'9990102', 'OFICINA', 8)",
                 "insert into centrocusto (codccusto, empresa, poder, orgao, unidade, placa) values (1, 1, '01', "
                 "'099', '01', 'AAA0001')",
                 "insert into centrocusto (codccusto, empresa, poder, orgao, unidade) values (2, 91, '01', '099', "
                 "'02')",
             })
            base.executa(QString::fromUtf8(sql));
        m_dados.cadastros();
        // The 2000 in this row is the odometer with which CVC opens vehicle 2 in March, as no
        // earlier requisition gives another.
        m_dados.veiculos("(2, 'PA MINI', 2018, 'BBB0002', '9BWCH2', 'LOCADO ', 'N', 2000, 3000, 2, 2)");
        // CVC and ECL write this commitment as their record 20 in March; the files of January and
        // December have none.
        m_dados.empenhoCombustivel("2019-03-15");
    }

    // A requisition paid on `dia` (entry to the stock, exit from it) with one item.
    void item(const QDate& dia, bool entrada, bool saida, int empresa, const char* produto, const char* quantidade,
              const char* placa = nullptr, int km = 0, int centro = 1) {
        // Quantities travel as text so that fractions such as "20.4" arrive exactly. A plain entry
        // to the stock needs no plate, and an item of entity 91 must name cost centre 2, since the
        // default belongs to entity 1.
        m_dados.item(dia, entrada, saida, empresa, produto, quantidade, placa, km, centro);
    }

private:
    DadosFrota m_dados;
};

// The expected record 10 of CVC, 262 columns wide like the trailer. The model fills two fields, of
// 100 and 50 columns, and the chassis two, of 30 and 20. Both odometers come as text so that a cut
// value can be written as expected.
QString linhaVeiculo(const char* orgao, const char* unidade, int codigo, const char* modelo, const char* tipo,
                     int ano, const char* placa, const char* chassi, const char* situacao, const char* deslocamento,
                     const char* kmIni, const char* kmFim, int seq) {
    return QStringLiteral("10") + QString::fromLatin1(orgao) + QString::fromLatin1(unidade) + N(codigo, 10) +
           S(QString::fromLatin1(modelo), 100) + QString::fromLatin1(tipo) + S(QString::fromLatin1(modelo), 50) +
           N(ano, 4) + S(QString::fromLatin1(placa), 8) + S(QString::fromLatin1(chassi), 30) +
           S(QString::fromLatin1(chassi), 20) + QString::fromLatin1(situacao) + QString::fromLatin1(deslocamento) +
           QString::fromLatin1(kmIni) + QString::fromLatin1(kmFim) + QStringLiteral("0000000") + QStringLiteral("0") +
           N(seq, 6);
}

// The key joins unit, vehicle number, fuel code and one digit for the origin: 1 for fuel taken
// from the stock, 2 for an item that enters and leaves in the same requisition.
QString linhaConsumo(const char* chave, const char* quantidade, int seq) {
    return QStringLiteral("11") + QString::fromLatin1(chave) + QString::fromLatin1(quantidade) + B(226) + N(seq, 6);
}

}  // namespace

// Fuel from the stock and fuel used on entry are kept apart even for one product: vehicle 1 has 20
// and 5 of G1 on separate lines. Quantities are rounded to whole units, 20.4 to 20 and 1.5 to 2.
TEST(Frota, CvcWritesEachVehicleWithItsOdometersAndConsumption) {
    BaseLeiautes base;
    Frota f(base);
    f.item(QDate(2019, 2, 15), false, true, 1, "G1", "10", "AAA0001", 300);
    f.item(QDate(2019, 3, 5), false, true, 1, "G1", "20.4", "AAA0001", 350);
    f.item(QDate(2019, 3, 20), true, true, 1, "G1", "5", "AAA0001", 420);
    f.item(QDate(2019, 3, 20), true, true, 1, "L1", "1.5", "AAA0001", 420);
    // Seven digits on purpose: 1234567 does not fit the six columns, is logged as L.CVC.0015 and
    // is written as 123456.
    f.item(QDate(2019, 3, 10), false, true, 1, "D1", "30", "BBB0002", 1234567);
    f.item(QDate(2019, 3, 12), false, true, 91, "E1", "8", "CCC0003", 15, 2);
    quarv::gen::escreverCVC(base.gerador(QStringLiteral("1,91"), 3));

    // Everything but the line number, which is appended below because it depends on how many
    // vehicle and consumption lines come first.
    const QString empenho = QStringLiteral("20") + QStringLiteral("0012") + QStringLiteral("01") +
                            QStringLiteral("07") + QStringLiteral("04") + QStringLiteral("122") +
                            QStringLiteral("2") + QStringLiteral("001") + QStringLiteral("339030") +
                            QStringLiteral("01") + QStringLiteral("000321") + QStringLiteral("15032019") + B(215);
    EXPECT_EQ(base.linhas(QStringLiteral("CVC0319.txt")),
              (QStringList{
                  // February's highest odometer opens March; "Compactador de mão" is 99/06.
                  linhaVeiculo("01", "07", 1, "COMPACTADOR CM10", "9906", 2015, "AAA0001", "9BWCH1", "03", "02",
                               "000300", "000420", 1),
                  linhaConsumo("0107000000000101021" "0107", "00020", 2),
                  linhaConsumo("0107000000000101022" "0107", "00005", 3),
                  linhaConsumo("0107000000000102012" "0107", "00002", 4),
                  // The asset's account title says "VEÍCULOS": 03/01; its odometer
                  // is wider than six digits: logged and cut.
                  linhaVeiculo("01", "07", 2, "PA MINI", "0301", 2018, "BBB0002", "9BWCH2", "02", "01", "002000",
                               "123456", 5),
                  linhaConsumo("0107000000000201041" "0107", "00030", 6),
                  // Without organ code: looked for under organ "00", its
                  // consumption (without organ too) is not found.
                  linhaVeiculo("00", "08", 3, "MINI CARREGADEIRA", "0406", 2017, "CCC0003", "9BWCH3", "01", "01",
                               "000010", "000015", 7),
                  empenho + N(8, 6),
                  trailer(254, 9),
              }));
    ASSERT_EQ(base.codigos(), QStringList{QStringLiteral("L.CVC.0015")});
    EXPECT_EQ(base.campoLog(1, "linha"), QStringLiteral("5"));
    EXPECT_EQ(base.campoLog(1, "problema"), QStringLiteral("Campo \"KM Final\" excedeu o limite maximo de \"999.999 km\""));
}

TEST(Frota, CvcInJanuaryStartsFromTheRegisteredOdometer) {
    BaseLeiautes base;
    Frota f(base);
    f.item(QDate(2019, 1, 5), false, true, 1, "G1", "10", "AAA0001", 300);
    quarv::gen::escreverCVC(base.gerador(QStringLiteral("1"), 1));
    const QStringList linhas = base.linhas(QStringLiteral("CVC0119.txt"));
    // Vehicle 1, its consumption and the trailer. Vehicle 2 has no requisition in January and is
    // not written.
    ASSERT_EQ(linhas.size(), 3);
    // Columns 236 to 247 hold the two odometers: the registered 100 and the 300 of 5 January.
    EXPECT_EQ(linhas.at(0).mid(236, 12), QStringLiteral("000100000300"));
}

// The stock of 31 December opens the walk. For G1, January gives 100 + 30 - 20 = 110 and February
// 110 + 10 - 25 = 95, which opens March; 95 + 40 - 15 = 120 closes it. D1 does not move and is
// still written, with 50 at both ends.
TEST(Frota, EclWalksTheStockFromJanuaryToTheMonth) {
    BaseLeiautes base;
    Frota f(base);
    // A cost centre without a unit, there just to raise L.ECL.0001; the records of the other
    // centre must come out unchanged.
    base.executa(QStringLiteral("insert into centrocusto (codccusto, empresa, poder, orgao) values (3, 1, '01', '099')"));
    f.item(QDate(2018, 12, 31), true, false, 1, "G1", "100");
    f.item(QDate(2018, 12, 31), true, false, 1, "D1", "50");
    f.item(QDate(2019, 1, 10), true, false, 1, "G1", "30");
    f.item(QDate(2019, 1, 20), false, true, 1, "G1", "20", "AAA0001", 100);
    f.item(QDate(2019, 2, 10), true, false, 1, "G1", "10");
    f.item(QDate(2019, 2, 20), false, true, 1, "G1", "25", "AAA0001", 200);
    f.item(QDate(2019, 3, 10), true, false, 1, "G1", "40");
    f.item(QDate(2019, 3, 20), false, true, 1, "G1", "15", "AAA0001", 300);
    quarv::gen::escreverECL(base.gerador(QStringLiteral("1"), 3));
    // Six quantities of 10 digits each; the third and the fifth are zero in these tests.
    auto estoque = [](const char* tipo, long long ini, long long compra, long long consumo, long long fim, int seq) {
        return QStringLiteral("10") + QStringLiteral("0107") + QString::fromLatin1(tipo) + N(ini, 10) +
               N(compra, 10) + N(0, 10) + N(consumo, 10) + N(0, 10) + N(fim, 10) + N(seq, 6);
    };
    EXPECT_EQ(base.linhas(QStringLiteral("ECL0319.txt")),
              (QStringList{estoque("0102", 95, 40, 15, 120, 1), estoque("0104", 50, 0, 0, 50, 2),
                           QStringLiteral("20") + QStringLiteral("0012") + QStringLiteral("0107") +
                               QStringLiteral("04") + QStringLiteral("122") + QStringLiteral("2") +
                               QStringLiteral("001") + QStringLiteral("33903001") + QStringLiteral("000321") +
                               QStringLiteral("15032019") + B(29) + N(3, 6),
                           trailer(68, 4)}));
    // The cost centre without unit.
    EXPECT_EQ(base.codigos(), QStringList{QStringLiteral("L.ECL.0001")});
}

TEST(Frota, EclInDecemberClosesOnTheLedgersBalance) {
    BaseLeiautes base;
    Frota f(base);
    // Fractions that each month rounds away: the walk keeps 10 and 20, the
    // ledger closes on 14.8 and 15.2.
    f.item(QDate(2018, 12, 31), true, false, 1, "E1", "10");
    f.item(QDate(2018, 12, 31), true, false, 1, "G1", "20");
    // Twelve movements of 0.4 add up to 4.8, though each alone rounds to 0: E1 ends on 10 + 4.8 =
    // 14.8 and G1 on 20 - 4.8 = 15.2.
    for (int mes = 1; mes <= 12; ++mes) {
        f.item(QDate(2019, mes, 10), true, false, 1, "E1", "0.4");
        f.item(QDate(2019, mes, 10), false, true, 1, "G1", "0.4", "AAA0001", 100 * mes);
    }
    quarv::gen::escreverECL(base.gerador(QStringLiteral("1"), 12));
    auto estoque = [](const char* tipo, long long ini, long long compra, long long consumo, long long fim, int seq) {
        return QStringLiteral("10") + QStringLiteral("0107") + QString::fromLatin1(tipo) + N(ini, 10) +
               N(compra, 10) + N(0, 10) + N(consumo, 10) + N(0, 10) + N(fim, 10) + N(seq, 6);
    };
    // Both balances round to 15. The difference from the walk is put in December's movement, so
    // that each line still adds up: 10 + 5 bought for E1, 20 - 5 consumed for G1.
    EXPECT_EQ(base.linhas(QStringLiteral("ECL1219.txt")),
              (QStringList{estoque("0101", 10, 5, 0, 15, 1), estoque("0102", 20, 0, 5, 15, 2), trailer(68, 3)}));
}

// The fuel commitment of March exists here too, but without any fuel in the stock ledger not even
// its record 20 is written.
TEST(Frota, EclWithoutKindsInTheLedgerHoldsTheTrailerAlone) {
    BaseLeiautes base;
    Frota f(base);
    quarv::gen::escreverECL(base.gerador(QStringLiteral("1"), 3));
    EXPECT_EQ(base.linhas(QStringLiteral("ECL0319.txt")), QStringList{trailer(68, 1)});
}
