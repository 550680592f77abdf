// The 2018 extra-budgetary layouts on a 2018 demo database: EXT codes a
// transfer by the receiving entity's type alone, and EXT and AEX take a sheet
// as extra-budgetary only when its flag is an upper-case "S".

#include "baseleiautes.h"
#include "generation/catalogo.h"

#include <gtest/gtest.h>

namespace {

using quarv::db::val;

// The parse result is dereferenced at once, so the text must be a valid decimal with a point or
// none, such as "-40".
quarv::db::Value dinheiro(const char* v) { return val(*quarv::db::Decimal::parse(QString::fromLatin1(v))); }
const quarv::db::Value kNulo = quarv::db::Null{};

// Entity 9 (type 2, organ 09, unit 01) with an INSS account, a transfer
// account whose own court codes say otherwise, and a receiving entity 87 of
// type 5; a bank account 9401.
class Tesouraria2018 : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test and runs this first, which lets both tests
    // insert a receipt 990001.
    void SetUp() override {
        b.executa(QStringLiteral("insert into tabempresa (empresa, nome, tipo, codaudesp) values (9, 'ENTIDADE TESTE', 2, 9)"));
        b.executa(QStringLiteral("insert into tabempresa (empresa, nome, tipo, codaudesp) values (87, 'CONSORCIO', 5, 87)"));
        b.executa(QStringLiteral("insert into tabunidade (poder, orgao, unidade, codlo, nome, codaudesp) values "
                                 "('02', '090', '01', '0909001', 'UNIDADE UM', 1)"));
        // Receipt 990004 carries 901, and this row leads from it to entity 87, whose type 5 and
        // code 87 give the subtype 987.
        b.executa(QStringLiteral("insert into transfentidade (transfentidade, entidadeorigem, entidadedestino) values "
                                 "(901, 9, 87)"));
        b.executa(QStringLiteral("insert into extra (empresa, extra, nome, descricao, balco, codlo_ex, tipo_tce, "
                                 "subtipo_tce, seq_tce) values (9, 1, 'INSS', 'INSS', '218810102', '0909001', 1, 1, '1')"));
        // Subtype 5 and breakdown 6 are there to be ignored: the expected key has 987 and 000 in
        // their places.
        b.executa(QStringLiteral("insert into extra (empresa, extra, nome, descricao, balco, codlo_ex, tipo_tce, "
                                 "subtipo_tce, seq_tce) values (9, 3, 'REPASSE', 'REPASSE', '323700101', '0909001', 4, 5, "
                                 "'6')"));
        // Sheets flagged "S", the transfer sheet, and one flagged "s".
        for (const auto& [ficha, flag, extra, balco] :
             {std::tuple{9951, "S", 1, "218810102"}, std::tuple{9953, "S", 3, "323700101"},
              std::tuple{9954, "s", 1, "218810102"}})
            b.executa(QStringLiteral("insert into recdis (ficha, empresa, codlorec, extra, ficha_extra, balco) values "
                                     "(?, 9, '0909001', ?, ?, ?)"),
                      {val(ficha), val(flag), val(extra), val(balco)});
        // Bank 001, agency 0012 and account 3456 with digit 7 come back inside kBanco, so the two
        // must change together.
        b.executa(QStringLiteral("insert into descon (conta, empresa, nome, balco, banco, agencia_xml, conta_xml, "
                                 "dv_conta_xml, codlocc) values (9401, 9, 'CONTA', '111110602', '001', '0012', '3456', "
                                 "'7', '0909001')"));
        b.executa(QStringLiteral("insert into descon_detalhe (conta, contad, balco_tce, fongrupo, foncodigo, vingrupo, "
                                 "saldoinicial) values (9401, 1, '111110602', '1', '00', '0', 0)"));
    }
    // The launch number ends the record key: 990004 gives the last six digits of
    // "0901104987000990004". A negative amount stands for money given back or annulled.
    void recebe(int nlanc, int ficha, const QDate& d, const char* v, const quarv::db::Value& transf = kNulo) {
        b.executa(QStringLiteral("insert into receit (nlanc, ficha, dtlan, varec, conta, contad, transfentidade) values "
                                 "(?, ?, ?, ?, 9401, 1, ?)"),
                  {val(nlanc), val(ficha), val(d), dinheiro(v), transf});
    }
    // The month is fixed at 5, so a receipt has to be dated in May 2018 to count in either file.
    void gera(std::string_view codigo) {
        TDmArqs_2019& g = b.gerador(QStringLiteral("9"), 5);
        g.geraLeiaute(g.leiaute(quarv::gen::ExecucaoLeiaute::Mensal, codigo));
    }

    BaseLeiautes b{2018};
};

const QString kBanco = QStringLiteral("01") + QStringLiteral("0010012000000003456701");

}  // namespace

TEST_F(Tesouraria2018, ExtCodesATransferByTheReceivingEntitysTypeAndSkipsLowerCaseSheets) {
    recebe(990001, 9951, QDate(2018, 5, 2), "100");
    recebe(990002, 9954, QDate(2018, 5, 3), "70");  // flagged "s": not extra-budgetary in 2018
    recebe(990004, 9953, QDate(2018, 5, 5), "-40", val(901));  // a transfer given back

    gera("EXT");
    QStringList esperado;
    int seq = 0;
    // Each movement is a group of three lines, 10, 11 and 12, that repeat the key and the amount.
    // The numbering runs on across groups through the captured seq; C++17 evaluates chained <<
    // operands from left to right, so the increments follow the line order.
    auto movimento = [&](const char* cab, const QString& descricao, const char* v) {
        const QString c = QString::fromLatin1(cab);
        esperado << QStringLiteral("10") + c + S(descricao, 50) + V(v) + N(++seq, 6)
                 << QStringLiteral("11") + c + kBanco + V(v) + B(26) + N(++seq, 6)
                 << QStringLiteral("12") + c + kBanco + QStringLiteral("001000") + V(v) + B(20) + N(++seq, 6);
    };
    // Entity 87 of type 5: subtype "9" and its code's last two digits, breakdown 000,
    // whatever the account's own subtype 5 and breakdown 6.
    movimento("0901104987000990004", QStringLiteral("REPASSE"), "40,00");
    // The transfer's group comes before this one although its receipt is later, and the list
    // comparison is sensitive to that order. The 70 of receipt 990002 appears in no group.
    movimento("0901001001001990001", QStringLiteral("INSS"), "100,00");
    esperado << trailer(82, seq + 1);
    EXPECT_EQ(b.linhas(QStringLiteral("EXT0518.txt")), esperado);
    EXPECT_TRUE(b.codigos().isEmpty()) << b.codigos().join(' ').toStdString();
}

// Of the three receipts, the first is positive and so no annulment, the second is negative on the
// "s" sheet, and the third is negative on an "S" sheet. The third alone is expected.
TEST_F(Tesouraria2018, AexSkipsTheAnnulmentsOfLowerCaseSheets) {
    recebe(990001, 9951, QDate(2018, 5, 2), "100");
    recebe(990008, 9954, QDate(2018, 5, 21), "-15");
    recebe(990009, 9951, QDate(2018, 5, 22), "-5");

    gera("AEX");
    // The key is built as in EXT, here ending in receipt 990009, and is followed by the
    // annulment's date as day, month and year.
    const QString c = QStringLiteral("0901001001001990009") + QStringLiteral("22052018");
    // The receipt of -5 is written as 5,00 without its sign, on all three lines.
    EXPECT_EQ(b.linhas(QStringLiteral("AEX0518.txt")),
              (QStringList{QStringLiteral("10") + c + V("5,00") + B(30) + N(1, 6),
                           QStringLiteral("11") + c + kBanco + V("5,00") + B(6) + N(2, 6),
                           QStringLiteral("12") + c + kBanco + QStringLiteral("001000") + V("5,00") + N(3, 6),
                           trailer(70, 4)}));
    // The lower-case sheet is passed over silently: skipping it logs no validation code.
    EXPECT_TRUE(b.codigos().isEmpty());
}
