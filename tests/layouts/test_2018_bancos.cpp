// The 2018 bank-account and transfer files CTB, TRB and TFR on a 2018 demo
// database, written through the 2018 catalogue: the 2019 layouts, except that
// a negative account balance is logged as "vazio" and TRB leaves out a
// transfer whose destination detail is missing (entity 9, organ 09, units 01
// and 02 of the test's own).

#include "baseleiautes.h"
#include "generation/catalogo.h"

#include <gtest/gtest.h>

namespace {

using quarv::db::val;

// A null pointer becomes a database null, which is how the tests leave a field missing; "0" stays
// a real text value.
quarv::db::Value texto(const char* s) {
    return s ? val(QString::fromUtf8(s)) : quarv::db::Value(quarv::db::Null{});
}
// The parse result is dereferenced without a check, so pass valid decimal text with a point, not
// the comma used in the expected files.
quarv::db::Value dinheiro(const char* v) { return val(*quarv::db::Decimal::parse(QString::fromLatin1(v))); }
QDate dia(int mes, int d) { return QDate(2018, mes, d); }

// GoogleTest builds a new fixture for every test, so the database helper and both key counters
// start afresh. A test creates accounts with conta() and detalhe(), then posts movements or
// transfers that refer to them by number, and last calls gera(), which writes the file that is
// compared.
class Bancos2018 : public ::testing::Test {
protected:
    void SetUp() override {
        b.executa(QStringLiteral("insert into tabempresa (empresa, nome, tipo, codaudesp) values (9, 'ENTIDADE TESTE', 2, 9)"));
        // The codlo value is what conta() stores as codlocc to tie an account to its unit. Entity
        // code 9 and unit code 1 give the prefix "0901" of the expected records.
        b.executa(QStringLiteral("insert into tabunidade (poder, orgao, unidade, codlo, nome, codaudesp) values "
                                 "('02', '090', '01', '0909001', 'UNIDADE UM', 1)"));
        b.executa(QStringLiteral("insert into tabunidade (poder, orgao, unidade, codlo, nome, codaudesp) values "
                                 "('02', '090', '02', '0909002', 'UNIDADE DOIS', 2)"));
    }
    // A bank account of entity 9 with one detail (contad 1).
    void conta(int numero, const char* balcoTce, const char* banco, const char* agencia, const char* contaXml,
               const char* dv, const char* codlocc, const char* fonte = "100", const char* vingrupo = "0") {
        // The header's balco is the same for every account. Tests vary the accounting code through
        // balco_tce in the detail, as for the cash and investment accounts.
        b.executa(QStringLiteral("insert into descon (conta, empresa, nome, balco, banco, agencia_xml, conta_xml, "
                                 "dv_conta_xml, codlocc) values (?, 9, 'CONTA', '111110602', ?, ?, ?, ?, ?)"),
                  {val(numero), texto(banco), texto(agencia), texto(contaXml), texto(dv), texto(codlocc)});
        detalhe(numero, 1, balcoTce, fonte, vingrupo);
    }
    void detalhe(int numero, int contad, const char* balcoTce, const char* fonte, const char* vingrupo) {
        const QString f = QString::fromLatin1(fonte);
        // The source is split after its first character: "200" is stored as group "2" and code
        // "00". The expected six-digit codes agree with group, code and vingrupo run together and
        // padded with zeros: 1, 00, 0 gives "001000", and 1, 00, 500 gives "100500".
        b.executa(QStringLiteral("insert into descon_detalhe (conta, contad, balco_tce, fongrupo, foncodigo, vingrupo, "
                                 "saldoinicial) values (?, ?, ?, ?, ?, ?, 0)"),
                  {val(numero), val(contad), val(balcoTce), val(f.left(1)), val(f.mid(1)), val(vingrupo)});
    }
    void mov(int c, const QDate& d, const char* debito, const char* credito) {
        // Movements go to detail 1 without exception, so a second detail of an account has no
        // movement. A credit raises the balance and a debit lowers it.
        b.executa(QStringLiteral("insert into ordcai (nlanc, conta, contad, dtlan, debit, credi) values "
                                 "(?, ?, 1, ?, ?, ?)"),
                  {val(++m_nlanc), val(c), val(d), dinheiro(debito), dinheiro(credito)});
    }
    void transfere(int origem, int contadOrigem, int destino, int contadDestino, const QDate& d, const char* v) {
        b.executa(QStringLiteral("insert into transferencia (codigo, dtlan, valor, contaorigem, contadorigem, "
                                 "contadestino, contaddestino) values (?, ?, ?, ?, ?, ?, ?)"),
                  {val(++m_transferencia), val(d), dinheiro(v), val(origem), val(contadOrigem), val(destino),
                   val(contadDestino)});
    }
    // Through the 2018 catalogue, as the monthly run calls it.
    void gera(std::string_view codigo, int mes) {
        // Only the month is passed; the year comes from the helper built with 2018. Month 2
        // therefore ends up in CTB0218.txt.
        TDmArqs_2019& g = b.gerador(QStringLiteral("9"), mes);
        g.geraLeiaute(g.leiaute(quarv::gen::ExecucaoLeiaute::Mensal, codigo));
    }

    BaseLeiautes b{2018};
    int m_nlanc = 990000;
    int m_transferencia = 0;
};

// Unit prefix, twenty nines in place of bank, agency, number and digit, then "03". Both tests
// expect it for balco_tce 111110101, whether the bank fields hold "0" or null.
const QString kCaixa = QStringLiteral("0901") + QStringLiteral("9999999999999999999903");

}  // namespace

TEST_F(Bancos2018, CtbCodesTheCourtsAccountsAndLogsANegativeBalanceAsEmpty) {
    conta(9301, "111110101", nullptr, "0", "0", "0", "0909001");         // cash
    conta(9302, "111110602", "104", "0655", "1234", nullptr, "0909001");  // no check digit
    detalhe(9302, 2, "111110602", "200", "0");                            // a second source, one account
    conta(9303, "114110901", "001", "1", "2", "3", "0909001");            // one of the listed investments
    conta(9304, "111110602", "001", "0099", "5555", "1", "0909001");      // closed in January
    // The closing date lies before the month generated, so account 9304 gets no record 10 or 11 in
    // February, although its 100,00 is still there to be totalled.
    b.executa(QStringLiteral("update descon set data_encerra = '2018-01-31' where conta = 9304"));
    mov(9301, dia(1, 1), "0", "1000");  // the exercise's opening
    // 1000 - 1300 leaves -300,00 at the end of January, the initial balance for February; the 100
    // received on 5 February makes the final balance -200,00.
    mov(9301, dia(1, 20), "1300", "0"); // the cash account goes below zero
    mov(9301, dia(2, 5), "0", "100");
    mov(9302, dia(2, 12), "0", "700");
    mov(9303, dia(2, 10), "0", "250");
    mov(9304, dia(1, 1), "0", "100");

    gera("CTB", 2);
    // Bank 104, agency 0655, the number padded to twelve digits, a blank for the missing digit,
    // then "01".
    const QString banco = QStringLiteral("0901") + QStringLiteral("1040655000000001234 01");
    // An investment hides its own bank data: seven eights, the accounting code 114110901 padded to
    // twelve digits, another eight as the digit, then "04".
    const QString aplicacao = QStringLiteral("0901") + QStringLiteral("8888888000114110901804");
    const QString zero = V("0,00");
    // Records follow the coded account, not the number in the database, so 9302 (104...) comes
    // first, then 9303 (888...) and the cash account 9301 (999...) last. The detail of 9302
    // without movement still gets its record 11 with zeros. In the totals, 800,00 is the 700,00 of
    // 9302 plus the 100,00 of the closed 9304.
    EXPECT_EQ(b.linhas(QStringLiteral("CTB0218.txt")),
              (QStringList{
                  // two sources of one account: one record 10, two records 11; no digit: a blank
                  QStringLiteral("10") + banco + zero + V("700,00") + zero + V("700,00") + B(10) + N(1, 6),
                  QStringLiteral("11") + banco + QStringLiteral("001000") + zero + V("700,00") + zero +
                      V("700,00", 17) + N(2, 6),
                  QStringLiteral("11") + banco + QStringLiteral("002000") + zero + zero + zero + V("0,00", 17) + N(3, 6),
                  QStringLiteral("10") + aplicacao + zero + V("250,00") + zero + V("250,00") + B(10) + N(4, 6),
                  QStringLiteral("11") + aplicacao + QStringLiteral("001000") + zero + V("250,00") + zero +
                      V("250,00", 17) + N(5, 6),
                  // the opening movement counts in the balances, never as an inflow
                  QStringLiteral("10") + kCaixa + V("-300,00") + V("100,00") + zero + V("-200,00") + B(10) + N(6, 6),
                  QStringLiteral("11") + kCaixa + QStringLiteral("001000") + V("-300,00") + V("100,00") + zero +
                      V("-200,00", 17) + N(7, 6),
                  // the closed account counts in the totals only
                  QStringLiteral("90") + QStringLiteral("0901") + V("1000,00") + V("100,00") + zero + V("-200,00") +
                      V("800,00") + V("250,00") + B(6) + N(8, 6),
                  QStringLiteral("91") + QStringLiteral("0901") + QStringLiteral("001000") + V("1000,00") +
                      V("100,00") + zero + V("-200,00") + V("800,00") + V("250,00") + N(9, 6),
                  QStringLiteral("91") + QStringLiteral("0901") + QStringLiteral("002000") + zero + zero + zero + zero +
                      zero + zero + N(10, 6),
                  trailer(88, 11)}));
    // The negative cash account is reported at two levels: 0005 and 0006 for the account's initial
    // and final balance, then 0008 and 0009 for those of its source. The assertion stops the test
    // on a mismatch, so the entries below are not read from a log of another shape.
    ASSERT_EQ(b.codigos(), (QStringList{QStringLiteral("M.CTB.0003"), QStringLiteral("M.CTB.0005"),
                                        QStringLiteral("M.CTB.0006"), QStringLiteral("M.CTB.0008"),
                                        QStringLiteral("M.CTB.0009")}));
    // This message names the account by its database number, while the balance messages use the
    // coded number and digit.
    EXPECT_EQ(b.campoLog(1, "problema"), QStringLiteral("Campo \"Digito da Conta Corrente\" do TCM não pode ser vazio "
                                                        "para a Conta Bancária 9302"));
    // 2019 says "negativo/vazio" here.
    EXPECT_EQ(b.campoLog(2, "problema"),
              QStringLiteral("Campo \"Saldo Inicial\" não pode ser vazio para a Conta Bancária 999999999999-9"));
    EXPECT_EQ(b.campoLog(3, "problema"),
              QStringLiteral("Campo \"Saldo Final\" não pode ser vazio para a Conta Bancária 999999999999-9"));
    EXPECT_EQ(b.campoLog(4, "problema"),
              QStringLiteral("Saldo Inicial não pode ser negativo - Conta Bancária 999999999999-9 fonte: 1.00.0"));
}

TEST_F(Bancos2018, TrbLeavesOutATransferWithoutDestinationDetailAndTfrKeepsTransfersWithinAnAccount) {
    conta(9201, "111110101", nullptr, nullptr, nullptr, nullptr, "0909001");  // cash
    // The second detail differs from the first in vingrupo alone, which gives the later transfer
    // inside this account a destination of its own.
    detalhe(9201, 2, "111110101", "100", "500");
    conta(9202, "111110602", "104", nullptr, nullptr, nullptr, "0909002");  // no agency, number or digit
    conta(9203, "111110602", "001", "0012", "771", "5", "0909001", "200");  // another source group
    conta(9204, "111110602", "001", "0034", "8888", "6", nullptr, "100", "7");  // no unit, another VINGRUPO
    transfere(9201, 1, 9202, 1, dia(6, 3), "100");  // twice between the same accounts: summed
    transfere(9201, 1, 9202, 1, dia(6, 4), "50");
    transfere(9201, 1, 9203, 1, dia(6, 5), "70");   // M.TRB.0001
    transfere(9201, 1, 9204, 1, dia(6, 6), "30");   // differs in VINGRUPO only: no error
    // Account 9299 is never created. Were this transfer counted, the total in record 10 would be
    // 255,00 instead of 250,00.
    transfere(9201, 1, 9299, 1, dia(6, 7), "5");    // no destination detail: nowhere in 2018
    transfere(9201, 1, 9201, 2, dia(6, 9), "40");   // within the cash account: TFR only
    transfere(9201, 1, 9202, 1, dia(7, 1), "999");  // July

    gera("TRB", 6);
    const QString caixa = kCaixa + QStringLiteral("001000");
    // Record 10 sums what left the cash account for other accounts in June: 100 + 50 + 70 + 30 =
    // 250,00. In each record 11 the two digits after the source are the destination's unit, "00"
    // for 9204, which has none, and the lines follow that unit, not the order of posting. Account
    // 9202 gets zeros for its missing agency and number.
    EXPECT_EQ(b.linhas(QStringLiteral("TRB0618.txt")),
              (QStringList{QStringLiteral("10") + caixa + V("250,00") + B(24) + N(1, 6),
                           QStringLiteral("11") + caixa + QStringLiteral("00") +
                               QStringLiteral("0010034000000008888601") + V("30,00") + N(2, 6),
                           QStringLiteral("11") + caixa + QStringLiteral("01") +
                               QStringLiteral("0010012000000000771501") + V("70,00") + N(3, 6),
                           // a missing digit is written "-"
                           QStringLiteral("11") + caixa + QStringLiteral("02") +
                               QStringLiteral("1040000000000000000-01") + V("150,00") + N(4, 6),
                           trailer(69, 5)}));
    // The transfer to another source group is logged and still written with its 70,00. The missing
    // unit, agency, number and digit of the other accounts add no entry.
    ASSERT_EQ(b.codigos(), QStringList{QStringLiteral("M.TRB.0001")});
    // The text is compared exactly, including the space at its end, and names both accounts
    // without their digits.
    EXPECT_EQ(b.campoLog(1, "problema"), QStringLiteral("A transferência da Conta Bancária 999999999999 para a Conta "
                                                        "Bancária 771 está em Fonte diferente "));

    // TFR runs on the same data and picks up just the 40,00 that TRB left out, from source 001000
    // to 100500 of one account.
    gera("TFR", 6);
    EXPECT_EQ(b.linhas(QStringLiteral("TFR0618.txt")),
              (QStringList{QStringLiteral("10") + caixa + V("40,00") + B(6) + N(1, 6),
                           QStringLiteral("11") + caixa + QStringLiteral("100500") + V("40,00") + N(2, 6),
                           trailer(51, 3)}));
    // TRB logged an error just before, so the empty list also shows that the codes read here are
    // those of the latest run.
    EXPECT_TRUE(b.codigos().isEmpty());
}
