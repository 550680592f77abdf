// The revenue, transfer, extra-budgetary and bank-account files: REC, ARE,
// TRB, TFR, EXT, AEX and CTB, on an entity of the test's own (entity 9, organ
// 09, units 01 and 02) in the demo database.

#include "baseleiautes.h"
#include "generation/catalogo_2019.h"

#include <gtest/gtest.h>

namespace {

using quarv::db::val;

// Every test works in the same order: insert accounts and postings through b, run a writer on
// b.gerador(entity, month), then compare the complete file from b.linhas and the messages from
// b.codigos and b.campoLog. The writers read the database, so a row added after a writer has run
// takes no part in that result. Files are compared line by line with their sequence numbers, so an
// extra or reordered record also shifts the lines that follow.
class Tesouraria : public ::testing::Test {
protected:
    // Budget sheets and accounts refer to these units by codlo: 0909001 and 0909002. The expected
    // lines show them as 01 and 02 after organ 09. Two units are needed so that a test can put a
    // posting and its account in different ones.
    void SetUp() override {
        b.executa(QStringLiteral("insert into tabempresa (empresa, nome, tipo, codaudesp) values (9, 'ENTIDADE TESTE', 2, 9)"));
        b.executa(QStringLiteral("insert into tabunidade (poder, orgao, unidade, codlo, nome, codaudesp) values "
                                 "('02', '090', '01', '0909001', 'UNIDADE UM', 1)"));
        b.executa(QStringLiteral("insert into tabunidade (poder, orgao, unidade, codlo, nome, codaudesp) values "
                                 "('02', '090', '02', '0909002', 'UNIDADE DOIS', 2)"));
    }
    // A bank account of entity 9 with one detail (contad 1).
    void conta(int numero, const char* balcoTce, const char* banco, const char* agencia, const char* contaXml,
               const char* dv, const char* codlocc, const char* fonte = "100", const char* vingrupo = "0") {
        // A null pointer becomes SQL NULL, while "0" stays a real value. The tests rely on the
        // difference: 9202 has no agency at all, whereas 9301 has the agency "0".
        auto t = [](const char* s) { return s ? val(QString::fromUtf8(s)) : quarv::db::Value(quarv::db::Null{}); };
        // The account row carries balco 111110602 whatever kind of account is asked for; balcoTce
        // goes only to the detail row. The expected account types therefore depend on the detail:
        // 9103, with 114111401 there, ends in 02 and not in the 01 of an ordinary bank account.
        b.executa(QStringLiteral("insert into descon (conta, empresa, nome, balco, banco, agencia_xml, conta_xml, "
                                 "dv_conta_xml, codlocc) values (?, 9, 'CONTA', '111110602', ?, ?, ?, ?, ?)"),
                  {val(numero), t(banco), t(agencia), t(contaXml), t(dv), t(codlocc)});
        detalhe(numero, 1, balcoTce, fonte, vingrupo);
    }
    // Adds one more source to an account that already exists. The pair numero and contad is what
    // postings refer to, so contad has to differ from the 1 that conta has already used.
    void detalhe(int numero, int contad, const char* balcoTce, const char* fonte, const char* vingrupo,
                 const char* saldoInicial = "0") {
        // The source is given as three digits and stored in two columns: "102" becomes group 1 and
        // code 02. With vingrupo 0 the files show it as 001020, and "100" with vingrupo 500 as
        // 100500: the digits are joined and filled with zeros on the left to six.
        const QString f = QString::fromLatin1(fonte);
        b.executa(QStringLiteral("insert into descon_detalhe (conta, contad, balco_tce, fongrupo, foncodigo, vingrupo, "
                                 "saldoinicial) values (?, ?, ?, ?, ?, ?, ?)"),
                  {val(numero), val(contad), val(balcoTce), val(f.left(1)), val(f.mid(1)), val(vingrupo),
                   val(*quarv::db::Decimal::parse(QString::fromLatin1(saldoInicial)))});
    }
    // The year is fixed at 2019, which is also the year in the expected file names such as
    // REC0319.txt. A test for another exercise has to build its own dates.
    QDate dia(int mes, int d) const { return QDate(2019, mes, d); }
    // The parse result is dereferenced directly, so the text must be a valid decimal. Amounts go
    // in with a plain minus sign, as "-20", while the expected lines use the decimal comma, as
    // "20,00".
    static quarv::db::Value dinheiro(const char* v) { return val(*quarv::db::Decimal::parse(QString::fromLatin1(v))); }

    BaseLeiautes b;
};

}  // namespace

// REC and ARE read the same postings and divide them by sign. For ordinary revenue a positive
// amount is a collection and a negative one an annulment; for the "95" deductions and the "9"
// refunds it is the other way round. Collections go to REC's month column and its records 11 and
// 12, annulments to ARE, and REC's accumulated column nets the two.
TEST_F(Tesouraria, RecAndAreSplitTheMonthsPostingsBySignRubricAccountAndSource) {
    for (const char* r : {"('1990.99.1.1.00', 'Outras Receitas Teste', '1990.99.1.1.00')",
                          "('1990.98.1.1.00', 'Receita sem arrecadação no mês', '1990.98.1.1.00')",
                          "('9990.99.1.1.00', 'Restituição Teste', '9990.99.1.1.00')",
                          "('9599.00.0.0.00', 'Deduções Teste', '9599.00.0.0.00')"})
        b.executa(QStringLiteral("insert into rectab (codre, nomre, codre_origem) values ") + QString::fromUtf8(r));
    // The last column is the forecast. Sheet 9903 has 0 because the forecast of a "95" sheet comes
    // from its deductions below. Sheet 9904 has a forecast of 500 and a February posting but no
    // line in March, so neither is enough to produce a record 10.
    for (const auto& [ficha, codre, total] : {std::tuple{9901, "1990.99.1.1.00", 1000}, std::tuple{9902, "9990.99.1.1.00", 200},
                                              std::tuple{9903, "9599.00.0.0.00", 0}, std::tuple{9904, "1990.98.1.1.00", 500}})
        b.executa(QStringLiteral("insert into recdis (ficha, empresa, codlorec, extra, codre, totor) values "
                                 "(?, 9, '0909001', 'N', ?, ?)"),
                  {val(ficha), val(codre), val(total)});
    // Deductions held against the "95" sheet: one with a court name, one without.
    b.executa(QStringLiteral("insert into recorc_deducoes (ficha, codre, codre_ref, valor, cod_tce) values "
                             "(1, '9990.99.1.1.00', '9599.00.0.0.00', 300, '91121.01.1.0')"));
    b.executa(QStringLiteral("insert into recorc_deducoes (ficha, codre, codre_ref, valor, cod_tce) values "
                             "(2, '9990.99.1.1.00', '9599.00.0.0.00', 100, '91999.99.9.9')"));
    // Additions to the forecast: 1000 + 200 gives the 1200,00 expected for sheet 9901. The next
    // row names deduction 1, so 300 + 30 gives that deduction's -330,00, while deduction 2 keeps
    // its -100,00.
    b.executa(QStringLiteral("insert into recalp (ficha, dtlan, valor) values (9901, '2019-02-10', 200)"));
    b.executa(QStringLiteral("insert into recalp (ficha, dtlan, valor, ficha_deduz) values (9903, '2019-01-10', 30, 1)"));
    // An investment account with two sources, a bank account with check
    // digit X, an investment account of the other unit.
    conta(9101, "111115001", "001", "1234", "5678", "X", "0909001");
    // The second source of the same account. REC must write one record 11 for the account, with
    // 100 + 50 = 150,00, and below it one record 12 for each source.
    detalhe(9101, 2, "111115001", "102", "0");
    conta(9102, "111110602", "104", "0655", "998877", "X", "0909001");
    conta(9103, "114111401", "001", "1111", "2222", "3", "0909002");
    int nlanc = 990000;
    // Numbers the postings from 990001 in call order, so inserting a call earlier in the list
    // changes the 990006 that the log message is checked against. A deduz of 0 stands for no
    // deduction and is stored as NULL; other values name a row of recorc_deducoes.
    auto lanca = [&](int ficha, const QDate& d, const char* v, int c, int contad = 1, int deduz = 0) {
        b.executa(QStringLiteral("insert into receit (nlanc, ficha, dtlan, varec, conta, contad, fichadeduz) values "
                                 "(?, ?, ?, ?, ?, ?, ?)"),
                  {val(++nlanc), val(ficha), val(d), dinheiro(v), val(c), val(contad),
                   deduz ? val(deduz) : quarv::db::Value(quarv::db::Null{})});
    };
    lanca(9901, dia(2, 5), "1000", 9102);
    lanca(9901, dia(3, 5), "100", 9101);
    lanca(9901, dia(3, 6), "50", 9101, 2);
    lanca(9901, dia(3, 7), "30", 9102);
    lanca(9901, dia(3, 8), "-20", 9102);  // annulment
    lanca(9901, dia(3, 9), "10", 9103);   // 990006: the account of another unit
    lanca(9902, dia(3, 10), "-40", 9102);
    lanca(9902, dia(3, 11), "15", 9102);  // annulment of the refund
    // The three postings on sheet 9903 go to different rubrics through their deduction number.
    // Deduction 1 collects 60 and has 5 annulled, so REC shows 60,00 for the month and 55,00
    // accumulated. Deduction 2 collects 25 with no annulment and therefore does not appear in ARE.
    lanca(9903, dia(3, 12), "-60", 9101, 1, 1);
    lanca(9903, dia(3, 13), "-25", 9101, 1, 2);
    lanca(9903, dia(3, 14), "5", 9101, 1, 1);  // annulment of the deduction
    lanca(9904, dia(2, 14), "70", 9102);       // nothing in March

    quarv::gen::escreverREC(b.gerador(QStringLiteral("9"), 3));
    const QString org = QStringLiteral("0901");
    // The padding in these three helpers brings each kind of record to the same length. Record 10
    // has 2 + 4 + 9 + 100 + 39 = 154 characters before the sequence number; record 11 has 2 + 4 +
    // 9 + 22 + 13 and 104 blanks, also 154. A change to one field's width must be made up in the
    // blanks.
    auto r10 = [&](const char* rub, const QString& nome, const char* prev, const char* mes, const char* acum, int seq) {
        return QStringLiteral("10") + org + QString::fromLatin1(rub) + S(nome, 100) + V(prev) + V(mes) + V(acum) +
               N(seq, 6);
    };
    // An account code has 22 characters: bank 3, agency 4, number 12, check digit 1 and type 2.
    // 9102 gives 104, 0655, 000000998877, X and 01. The investment accounts do not show their own
    // bank data: 9103 has sevens for bank, agency and digit and 9101 has eights, with the detail's
    // balco_tce as the number.
    const QString c9102 = QStringLiteral("1040655000000998877X01"), c9103 = QStringLiteral("7777777000114111401702"),
                  c9101 = QStringLiteral("8888888000111115001804");
    auto r11 = [&](const char* rub, const QString& c, const char* v, int seq) {
        return QStringLiteral("11") + org + QString::fromLatin1(rub) + c + V(v) + B(104) + N(seq, 6);
    };
    auto r12 = [&](const char* rub, const QString& c, const char* fonte, const char* v, int seq) {
        return QStringLiteral("12") + org + QString::fromLatin1(rub) + c + QString::fromLatin1(fonte) + V(v) + B(98) +
               N(seq, 6);
    };
    // For the first rubric the month is 100 + 50 + 30 + 10 = 190,00 and the accumulated value 1000
    // + 190 - 20 = 1170,00. Accounts follow the order of their 22-character codes, so 9102
    // (104...) comes before 9103 (777...) and 9101 (888...). Rubrics follow the stored revenue
    // code, which puts the 9599 deductions before the 9990 refund although the refund is written
    // with a leading zero.
    EXPECT_EQ(b.linhas(QStringLiteral("REC0319.txt")),
              (QStringList{
                  // Positive postings of the month; the annulment counts only up to the month.
                  r10("019909911", QStringLiteral("Outras Receitas Teste"), "1200,00", "190,00", "1170,00", 1),
                  r11("019909911", c9102, "30,00", 2), r12("019909911", c9102, "001000", "30,00", 3),
                  r11("019909911", c9103, "10,00", 4), r12("019909911", c9103, "001000", "10,00", 5),
                  r11("019909911", c9101, "150,00", 6), r12("019909911", c9101, "001000", "100,00", 7),
                  r12("019909911", c9101, "001020", "50,00", 8),
                  // "95" deductions: negative postings written positive, named from the court's table.
                  r10("911210110", QStringLiteral("Dedução de Taxas de Inspeção, Controle e Fiscalização"),
                      "-330,00", "60,00", "55,00", 9),
                  r11("911210110", c9101, "60,00", 10), r12("911210110", c9101, "001000", "60,00", 11),
                  r10("919999999", QString(), "-100,00", "25,00", "25,00", 12),
                  r11("919999999", c9101, "25,00", 13), r12("919999999", c9101, "001000", "25,00", 14),
                  // A "9" refund: the same sign rule.
                  r10("099909911", QStringLiteral("Restituição Teste"), "-200,00", "40,00", "25,00", 15),
                  r11("099909911", c9102, "40,00", 16), r12("099909911", c9102, "001000", "40,00", 17),
                  trailer(152, 18)}));
    // The posting on the other unit's account is reported but not dropped: its 10,00 is still in
    // the month's 190,00 and has its own records 11 and 12 above.
    ASSERT_EQ(b.codigos(), QStringList{QStringLiteral("M.REC.0001")});
    EXPECT_EQ(b.campoLog(1, "problema"), QStringLiteral("Unidade da Receita diferente da Unidade da Conta Bancária para "
                                                        "o lançamento de Receita 990006"));

    // Takes the March postings that REC left out of its month column: -20 on the revenue, 5 on
    // deduction 1 and 15 on the refund. Each is written as a positive amount.
    quarv::gen::escreverARE(b.gerador(QStringLiteral("9"), 3));
    auto a10 = [&](const char* rub, const char* v, int seq) {
        return QStringLiteral("10") + org + QString::fromLatin1(rub) + V(v) + S(QStringLiteral("ANULAÇÃO DE RECEITA"), 255) +
               N(seq, 6);
    };
    auto a11 = [&](const char* rub, const QString& c, const char* v, int seq) {
        return QStringLiteral("11") + org + QString::fromLatin1(rub) + c + V(v) + B(233) + N(seq, 6);
    };
    // Record 12 writes the check digit as a number: X becomes 0.
    auto a12 = [&](const char* rub, const QString& c, const char* v, int seq) {
        return QStringLiteral("12") + org + QString::fromLatin1(rub) + c + QStringLiteral("001000") + V(v) + B(227) +
               N(seq, 6);
    };
    EXPECT_EQ(b.linhas(QStringLiteral("ARE0319.txt")),
              (QStringList{a10("019909911", "20,00", 1), a11("019909911", c9102, "20,00", 2),
                           a12("019909911", QStringLiteral("1040655000000998877001"), "20,00", 3),
                           // the deduction's rubric from 11 characters of its code (12 in REC)
                           a10("091121011", "5,00", 4), a11("091121011", c9101, "5,00", 5),
                           a12("091121011", c9101, "5,00", 6), a10("099909911", "15,00", 7),
                           a11("099909911", c9102, "15,00", 8),
                           a12("099909911", QStringLiteral("1040655000000998877001"), "15,00", 9), trailer(281, 10)}));
    // The REC message is no longer there, so codigos tells only of the latest run. Messages must
    // be checked before the next writer is called.
    EXPECT_TRUE(b.codigos().isEmpty());

    // April: nothing collected or annulled; a trailer each.
    quarv::gen::escreverREC(b.gerador(QStringLiteral("9"), 4));
    // The trailer is numbered 1 because no record precedes it. The earlier months have accumulated
    // values and forecasts, yet a month without postings writes none of them.
    EXPECT_EQ(b.linhas(QStringLiteral("REC0419.txt")), QStringList{trailer(152, 1)});
    quarv::gen::escreverARE(b.gerador(QStringLiteral("9"), 4));
    EXPECT_EQ(b.linhas(QStringLiteral("ARE0419.txt")), QStringList{trailer(281, 1)});
}

// A "95" deduction coded "91718.01.2.0": ARE writes the digits of its first
// 11 characters (091718012), REC those of its first 12 (917180120), in both
// exercises (the 2018 run calls the same writers).
TEST(TesourariaExercicios, AreAndRecTakeTheRubricOfA95DeductionAsEachLayoutSays) {
    // The fixture builds its base without a year, so this test creates its own for each exercise
    // and inserts the entity, unit and account again. The same expected lines serve both years;
    // only the posting dates and the file suffix change.
    for (const int ano : {2019, 2018}) {
        SCOPED_TRACE(ano);
        BaseLeiautes b(ano);
        b.executa(QStringLiteral("insert into tabempresa (empresa, nome, tipo, codaudesp) values (9, 'ENTIDADE TESTE', 2, 9)"));
        b.executa(QStringLiteral("insert into tabunidade (poder, orgao, unidade, codlo, nome, codaudesp) values "
                                 "('02', '090', '01', '0909001', 'UNIDADE UM', 1)"));
        b.executa(QStringLiteral("insert into rectab (codre, nomre, codre_origem) values ('9599.00.0.0.00', "
                                 "'Deduções Teste', '9599.00.0.0.00')"));
        b.executa(QStringLiteral("insert into recdis (ficha, empresa, codlorec, extra, codre, totor) values "
                                 "(9903, 9, '0909001', 'N', '9599.00.0.0.00', 0)"));
        b.executa(QStringLiteral("insert into recorc_deducoes (ficha, codre, codre_ref, valor, cod_tce) values "
                                 "(1, '1718.01.2.1.00', '9599.00.0.0.00', 300, '91718.01.2.0')"));
        b.executa(QStringLiteral("insert into descon (conta, empresa, nome, balco, banco, agencia_xml, conta_xml, "
                                 "dv_conta_xml, codlocc) values (9102, 9, 'CONTA', '111110602', '104', '0655', "
                                 "'998877', '7', '0909001')"));
        b.executa(QStringLiteral("insert into descon_detalhe (conta, contad, balco_tce, fongrupo, foncodigo, vingrupo, "
                                 "saldoinicial) values (9102, 1, '111110602', '1', '00', '0', 0)"));
        int nlanc = 990000;
        // For a deduction the negative postings are collections and the positive one an annulment.
        // ARE must therefore show 40,00 alone and REC 60 + 15 = 75,00, without netting the 40.
        for (const auto& [dia, valor] : {std::pair{12, "-60"}, std::pair{13, "40"}, std::pair{14, "-15"}})
            b.executa(QStringLiteral("insert into receit (nlanc, ficha, dtlan, varec, conta, contad, fichadeduz) values "
                                     "(?, 9903, ?, ?, 9102, 1, 1)"),
                      {val(++nlanc), val(QDate(ano, 3, dia)), dec(valor)});
        // Month and two-digit year, as "0319.txt" and "0318.txt". The month here must match the 3
        // passed to gerador.
        const QString sufixo = QStringLiteral("03") + QString::number(ano).right(2) + QStringLiteral(".txt");
        const QString conta = QStringLiteral("1040655000000998877701");

        quarv::gen::escreverARE(b.gerador(QStringLiteral("9"), 3));
        EXPECT_EQ(b.linhas(QStringLiteral("ARE") + sufixo),
                  (QStringList{QStringLiteral("10") + QStringLiteral("0901") + QStringLiteral("091718012") + V("40,00") +
                                   S(QStringLiteral("ANULAÇÃO DE RECEITA"), 255) + N(1, 6),
                               QStringLiteral("11") + QStringLiteral("0901") + QStringLiteral("091718012") + conta +
                                   V("40,00") + B(233) + N(2, 6),
                               QStringLiteral("12") + QStringLiteral("0901") + QStringLiteral("091718012") + conta +
                                   QStringLiteral("001000") + V("40,00") + B(227) + N(3, 6),
                               trailer(281, 4)}));

        // REC writes the same code from its first 12 characters: the collected
        // 75,00 (negative postings written positive) under 917180120.
        quarv::gen::escreverREC(b.gerador(QStringLiteral("9"), 3));
        const QStringList rec = b.linhas(QStringLiteral("REC") + sufixo);
        ASSERT_GE(rec.size(), 2);
        EXPECT_EQ(rec[0].left(15), QStringLiteral("10") + QStringLiteral("0901") + QStringLiteral("917180120"));
        // Compares record type, organ and unit, and rubric (15 characters), then the account (22)
        // and the amount (13). The blanks and the sequence number after them are left out, as the
        // full layout is covered by the test above.
        EXPECT_EQ(rec[1].left(15 + 22 + 13),
                  QStringLiteral("11") + QStringLiteral("0901") + QStringLiteral("917180120") + conta + V("75,00"));
    }
}

// A transfer between two accounts belongs to TRB and one between two details of the same account
// to TFR. Both files total the origin by account and source in a record 10 and list the
// destinations in records 11.
TEST_F(Tesouraria, TrbAndTfrSeparateTransfersBetweenAccountsFromTransfersBetweenSources) {
    // A cash account; a bank account without agency, number and check digit;
    // a bank account of another source group with an apostrophe in its
    // number; an account without unit.
    conta(9201, "111110101", nullptr, nullptr, nullptr, nullptr, "0909001");
    // A second source on the cash account, so that a transfer can stay within one account and
    // change only its source.
    detalhe(9201, 2, "111110101", "100", "500");
    conta(9202, "111110602", "104", nullptr, nullptr, nullptr, "0909002");
    conta(9203, "111110602", "001", "0012", "77'1", "5", "0909001", "200");
    conta(9204, "111110602", "001", "0034", "8888", "6", nullptr, "100", "7");
    int codigo = 0;
    // The arguments run from origin to destination, each as an account and its detail number. A
    // detail number that does not exist is accepted here, which the transfer to 9299 makes use of.
    auto transfere = [&](int origem, int contadOrigem, int destino, int contadDestino, const QDate& d, const char* v) {
        b.executa(QStringLiteral("insert into transferencia (codigo, dtlan, valor, contaorigem, contadorigem, "
                                 "contadestino, contaddestino) values (?, ?, ?, ?, ?, ?, ?)"),
                  {val(++codigo), val(d), dinheiro(v), val(origem), val(contadOrigem), val(destino),
                   val(contadDestino)});
    };
    transfere(9201, 1, 9202, 1, dia(6, 3), "100");  // cash to bank, same source: twice, summed
    transfere(9201, 1, 9202, 1, dia(6, 4), "50");
    transfere(9201, 1, 9203, 1, dia(6, 5), "70");   // another source group: M.TRB.0001
    transfere(9201, 1, 9204, 1, dia(6, 6), "30");   // same source, another detail code: no error
    transfere(9201, 1, 9299, 1, dia(6, 7), "5");    // a destination without detail: only in record 10
    transfere(9204, 1, 9202, 1, dia(6, 8), "9");    // an origin without unit
    transfere(9201, 1, 9201, 2, dia(6, 9), "40");   // within the cash account: TFR only
    transfere(9201, 1, 9202, 1, dia(7, 1), "999");  // July

    quarv::gen::escreverTRB(b.gerador(QStringLiteral("9"), 6));
    // Cash has no bank data to show, so all its positions before the type are nines, and the type
    // is 03. The literal is cut between number and check digit: the 9 of "903" is still the digit.
    const QString caixa = QStringLiteral("0901") + QStringLiteral("9999999999999999999") + QStringLiteral("903") +
                          QStringLiteral("001000");
    // The origin without a unit is written under unit 00 and not left out. Its source has vingrupo
    // 7, so 100 and 7 give 001007.
    const QString semUnidade = QStringLiteral("0900") + QStringLiteral("0010034000000008888") + QStringLiteral("601") +
                               QStringLiteral("001007");
    // Cash sends 100 + 50 + 70 + 30 + 5 = 255,00, but its records 11 add up to 250,00: the 5 to
    // account 9299, which has no detail, counts only in the origin's total. Destinations are in
    // order of unit and account, so 9204 without unit comes first and the two transfers to 9202
    // are joined as 150,00 at the end. The apostrophe of 77'1 is dropped before the number is
    // padded.
    EXPECT_EQ(b.linhas(QStringLiteral("TRB0619.txt")),
              (QStringList{
                  QStringLiteral("10") + semUnidade + V("9,00") + B(24) + N(1, 6),
                  // no agency, number or digit: zeros and "-"
                  QStringLiteral("11") + semUnidade + QStringLiteral("02") + QStringLiteral("1040000000000000000-01") +
                      V("9,00") + N(2, 6),
                  QStringLiteral("10") + caixa + V("255,00") + B(24) + N(3, 6),
                  QStringLiteral("11") + caixa + QStringLiteral("00") + QStringLiteral("0010034000000008888601") +
                      V("30,00") + N(4, 6),
                  QStringLiteral("11") + caixa + QStringLiteral("01") + QStringLiteral("0010012000000000771501") +
                      V("70,00") + N(5, 6),
                  QStringLiteral("11") + caixa + QStringLiteral("02") + QStringLiteral("1040000000000000000-01") +
                      V("150,00") + N(6, 6),
                  trailer(69, 7)}));
    // Only the transfer from group 1 to group 2 is reported. The one from source 1.00.0 to 1.00.7
    // passes, as does the one back from 9204, because the group is the same. The reported transfer
    // is still written in the file.
    ASSERT_EQ(b.codigos(), QStringList{QStringLiteral("M.TRB.0001")});
    // The message names the cash account by its twelve nines and not by 9201, and gives the other
    // number as stored, with the apostrophe that the file leaves out.
    EXPECT_EQ(b.campoLog(1, "problema"), QStringLiteral("A transferência da Conta Bancária 999999999999 para a Conta "
                                                        "Bancária 77'1 está em Fonte diferente "));

    // Only the 40 between the two details of the cash account is left for this file. The record 11
    // shows just the destination source, 100500, as the account is the same as in the record 10
    // above it.
    quarv::gen::escreverTFR(b.gerador(QStringLiteral("9"), 6));
    EXPECT_EQ(b.linhas(QStringLiteral("TFR0619.txt")),
              (QStringList{QStringLiteral("10") + caixa + V("40,00") + B(6) + N(1, 6),
                           QStringLiteral("11") + caixa + QStringLiteral("100500") + V("40,00") + N(2, 6),
                           trailer(51, 3)}));
    EXPECT_TRUE(b.codigos().isEmpty());
}

// Checks how CTB builds balances from the ledger: a debit takes money out, a credit brings it in,
// and a negative amount changes sides. Records 10 and 11 show each open account and its sources;
// records 90 and 91 give the unit's totals for cash, banks and investments, at the opening of the
// exercise and at the end of the month.
TEST_F(Tesouraria, CtbWritesOpenAccountsBySourceAndTheCashBankAndInvestmentTotals) {
    conta(9301, "111110101", nullptr, "0", "0", "0", "0909001");           // cash
    conta(9302, "111110602", "104", "0655", "12'34", nullptr, "0909001");  // no check digit
    // Neither this detail nor the next one has a posting. This one still gets a record 11 with
    // zeros in March, and its source a record 91; the agreement gets neither.
    detalhe(9302, 2, "111110602", "200", "0", "500");                      // earlier exercises, opening balance
    detalhe(9302, 3, "111110602", "100", "600");                           // an agreement that never moved
    conta(9303, "114110904", "001", "1", "2", "3", "0909001");             // an investment
    // An opening balance on a group 1 source, set to bring up M.CTB.0007 in January. It has no
    // part in the March figures, where the investment opens with 0,00 and ends with the 250
    // received.
    b.executa(QStringLiteral("update descon_detalhe set saldoinicial = 80 where conta = 9303"));
    conta(9304, "111110602", "001", "0099", "5555", "1", "0909001");       // closed in February
    b.executa(QStringLiteral("update descon set data_encerra = '2019-02-20' where conta = 9304"));
    conta(9306, "111110602", "001", "0001", "0001", "1", nullptr);         // no unit
    int nlanc = 990000;
    // Takes the debit first and the credit second. The optional last two arguments fill the check
    // number and the name, the two fields in which the word for a discount is looked for.
    auto mov = [&](int c, int contad, const QDate& d, const char* debito, const char* credito,
                   const char* cheque = nullptr, const char* nome = nullptr) {
        auto t = [](const char* s) { return s ? val(QString::fromUtf8(s)) : quarv::db::Value(quarv::db::Null{}); };
        b.executa(QStringLiteral("insert into ordcai (nlanc, conta, contad, dtlan, debit, credi, cheqn, nome) values "
                                 "(?, ?, ?, ?, ?, ?, ?, ?)"),
                  {val(++nlanc), val(c), val(contad), val(d), dinheiro(debito), dinheiro(credito), t(cheque), t(nome)});
    };
    mov(9301, 1, dia(1, 1), "0", "1000");  // the exercise's opening: never an inflow
    mov(9301, 1, dia(2, 10), "0", "200");
    // March on the cash account: 300 + 50 goes out and 20 comes in. From 1000 + 200 = 1200 before
    // March that leaves 1200 + 20 - 350 = 870.
    mov(9301, 1, dia(3, 5), "300", "0");
    mov(9301, 1, dia(3, 6), "0", "-50");   // a negative credit is an outflow
    mov(9301, 1, dia(3, 7), "-20", "0");   // a negative debit an inflow
    mov(9302, 1, dia(1, 1), "0", "5000");
    mov(9302, 1, dia(3, 10), "0", "700");
    // If these two counted, 9302 would show 140,00 going out and end at 5560,00. The expected line
    // has no outflow and 5700,00. One has the word in the check number and the other, with a
    // capital, in the name.
    mov(9302, 1, dia(3, 11), "100", "0", "descontado");  // discounts are no cash movement, in any case
    mov(9302, 1, dia(3, 12), "40", "0", nullptr, "Receita Descontada");
    mov(9303, 1, dia(3, 15), "0", "250");
    mov(9304, 1, dia(1, 1), "0", "100");
    mov(9304, 1, dia(2, 15), "100", "0");
    mov(9306, 1, dia(1, 1), "0", "10");
    mov(9302, 1, dia(4, 1), "0", "999");   // April

    quarv::gen::escreverCTB(b.gerador(QStringLiteral("9"), 3));
    // The missing check digit is written as a blank here, where TRB writes "-". The apostrophe of
    // 12'34 is dropped before padding, as in TRB.
    const QString banco = QStringLiteral("0901") + QStringLiteral("1040655000000001234 01");
    const QString aplicacao = QStringLiteral("0901") + QStringLiteral("7777777000114110904705");
    const QString caixa = QStringLiteral("0901") + QStringLiteral("9999999999999999999903");
    const QString zero = V("0,00");
    // In records 90 the first three amounts are the balances at the opening of the exercise, not
    // of the month: cash has 1000,00 there but 1200,00 in its record 10. Banks open with 5000 +
    // 100 = 5100,00, the 100 being from account 9304, and end with 5700,00 because 9304 was
    // emptied before it closed. The last amount of a record 11 is 17 characters wide instead of
    // 13.
    EXPECT_EQ(b.linhas(QStringLiteral("CTB0319.txt")),
              (QStringList{
                  QStringLiteral("10") + banco + V("5000,00") + V("700,00") + zero + V("5700,00") + B(10) + N(1, 6),
                  QStringLiteral("11") + banco + QStringLiteral("001000") + V("5000,00") + V("700,00") + zero +
                      V("5700,00", 17) + N(2, 6),
                  QStringLiteral("11") + banco + QStringLiteral("002000") + zero + zero + zero + V("0,00", 17) + N(3, 6),
                  QStringLiteral("10") + aplicacao + zero + V("250,00") + zero + V("250,00") + B(10) + N(4, 6),
                  QStringLiteral("11") + aplicacao + QStringLiteral("001000") + zero + V("250,00") + zero +
                      V("250,00", 17) + N(5, 6),
                  QStringLiteral("10") + caixa + V("1200,00") + V("20,00") + V("350,00") + V("870,00") + B(10) + N(6, 6),
                  QStringLiteral("11") + caixa + QStringLiteral("001000") + V("1200,00") + V("20,00") + V("350,00") +
                      V("870,00", 17) + N(7, 6),
                  // the account without unit, in unit 00
                  QStringLiteral("90") + QStringLiteral("0900") + zero + V("10,00") + zero + zero + V("10,00") + zero +
                      B(6) + N(8, 6),
                  QStringLiteral("91") + QStringLiteral("0900") + QStringLiteral("001000") + zero + V("10,00") + zero +
                      zero + V("10,00") + zero + N(9, 6),
                  // the closed account counts in the totals
                  QStringLiteral("90") + QStringLiteral("0901") + V("1000,00") + V("5100,00") + zero + V("870,00") +
                      V("5700,00") + V("250,00") + B(6) + N(10, 6),
                  QStringLiteral("91") + QStringLiteral("0901") + QStringLiteral("001000") + V("1000,00") +
                      V("5100,00") + zero + V("870,00") + V("5700,00") + V("250,00") + N(11, 6),
                  QStringLiteral("91") + QStringLiteral("0901") + QStringLiteral("002000") + zero + zero + zero + zero +
                      zero + zero + N(12, 6),
                  trailer(88, 13)}));
    // The missing check digit does not keep 9302 out of the file. The account without a unit has
    // no record 10 or 11 and is seen only in the totals of unit 00.
    ASSERT_EQ(b.codigos(), (QStringList{QStringLiteral("M.CTB.0003"), QStringLiteral("M.CTB.0004")}));
    EXPECT_EQ(b.campoLog(1, "problema"), QStringLiteral("Campo \"Digito da Conta Corrente\" do TCM não pode ser vazio "
                                                        "para a Conta Bancária 9302"));
    EXPECT_EQ(b.campoLog(2, "problema"),
              QStringLiteral("Campo \"Unidade Executora\" da Conta Bancária 9306 não pode ser vazio"));

    // January: the details' own opening balances (the account closed in
    // February still open, first); one of source group 1.
    quarv::gen::escreverCTB(b.gerador(QStringLiteral("9"), 1));
    const QStringList janeiro = b.linhas(QStringLiteral("CTB0119.txt"));
    ASSERT_GE(janeiro.size(), 3);
    EXPECT_EQ(janeiro[0], QStringLiteral("10") + QStringLiteral("0901") + QStringLiteral("0010099000000005555101") +
                              zero + zero + zero + V("100,00") + B(10) + N(1, 6));
    // In January the amounts need not add up: the account opens with the 500,00 held by its detail
    // and ends with the 5000,00 posted on 1 January, which is not shown as an inflow.
    EXPECT_EQ(janeiro[2], QStringLiteral("10") + banco + V("500,00") + zero + zero + V("5000,00") + B(10) + N(3, 6));
    EXPECT_EQ(b.codigos(), (QStringList{QStringLiteral("M.CTB.0003"), QStringLiteral("M.CTB.0004"),
                                        QStringLiteral("M.CTB.0007")}));
    // The 500 on 9302 brings no message because its source is of group 2; the 80 on 9303 is of
    // group 1. The investment is named by its balco_tce and digit 7, not by the stored number 2-3.
    EXPECT_EQ(b.campoLog(3, "problema"), QStringLiteral("Não pode haver Saldo Inicial para a fonte diferente de \"2\" - "
                                                        "Conta Bancária 114110904-7 fonte: 1.00.0"));
}

// An account closed before the end of the month has no record 10 and counts
// in no record 10; its sources still count, under an open account with the
// same codes (another cash account of its unit), and in the totals.
TEST_F(Tesouraria, CtbWritesTheSourcesOfAClosedAccountUnderAnOpenOneWithTheSameCodes) {
    // Both cash accounts are written with the same 22 characters, nines and type 03. This is what
    // lets the sources of 9312 appear under 9311; the closed bank account 9313 shares its code
    // with no open account.
    conta(9311, "111110101", nullptr, "0", "0", "0", "0909001");                // cash, open
    conta(9312, "111110101", nullptr, "0", "0", "0", "0909001");                // cash, closed in February
    detalhe(9312, 2, "111110101", "200", "0");                                  // ... with a second source
    conta(9313, "111110602", "001", "0099", "5555", "1", "0909001");            // a bank, closed in February
    b.executa(QStringLiteral("update descon set data_encerra = '2019-02-28' where conta in (9312, 9313)"));
    int nlanc = 991000;
    auto mov = [&](int c, int contad, const QDate& d, const char* debito, const char* credito) {
        b.executa(QStringLiteral("insert into ordcai (nlanc, conta, contad, dtlan, debit, credi) values (?, ?, ?, ?, ?, ?)"),
                  {val(++nlanc), val(c), val(contad), val(d), dinheiro(debito), dinheiro(credito)});
    };
    // Before March 9311 holds 1000; 9312 holds 200 - 50 = 150 on source 100 and 70 on source 200;
    // 9313 holds 400 - 100 = 300. Only 9311 moves in March.
    mov(9311, 1, dia(1, 1), "0", "1000");
    mov(9311, 1, dia(3, 5), "300", "0");
    mov(9312, 1, dia(1, 1), "0", "200");
    mov(9312, 1, dia(2, 10), "50", "0");
    mov(9312, 2, dia(2, 11), "0", "70");
    mov(9313, 1, dia(1, 1), "0", "400");
    mov(9313, 1, dia(2, 15), "100", "0");

    quarv::gen::escreverCTB(b.gerador(QStringLiteral("9"), 3));
    const QString caixa = QStringLiteral("0901") + QStringLiteral("9999999999999999999903");
    const QString zero = V("0,00");
    // The records 11 add up to 850 + 70 = 920,00 while the record 10 above them ends at 700,00,
    // because only they include the closed cash account. The total in record 90 agrees with the
    // sources: cash ends at 700 + 150 + 70 = 920,00.
    EXPECT_EQ(b.linhas(QStringLiteral("CTB0319.txt")),
              (QStringList{
                  // the open cash account alone: 1000 before March, 300 out in March
                  QStringLiteral("10") + caixa + V("1000,00") + zero + V("300,00") + V("700,00") + B(10) + N(1, 6),
                  // source 100 of both cash accounts: 1000 + (200 - 50) before March
                  QStringLiteral("11") + caixa + QStringLiteral("001000") + V("1150,00") + zero + V("300,00") +
                      V("850,00", 17) + N(2, 6),
                  // source 200 of the closed one
                  QStringLiteral("11") + caixa + QStringLiteral("002000") + V("70,00") + zero + zero +
                      V("70,00", 17) + N(3, 6),
                  // the closed bank has no line of its own; the totals count every account
                  QStringLiteral("90") + QStringLiteral("0901") + V("1200,00") + V("400,00") + zero + V("920,00") +
                      V("300,00") + zero + B(6) + N(4, 6),
                  QStringLiteral("91") + QStringLiteral("0901") + QStringLiteral("001000") + V("1200,00") +
                      V("400,00") + zero + V("850,00") + V("300,00") + zero + N(5, 6),
                  QStringLiteral("91") + QStringLiteral("0901") + QStringLiteral("002000") + zero + zero + zero +
                      V("70,00") + zero + zero + N(6, 6),
                  trailer(88, 7)}));
    EXPECT_TRUE(b.codigos().isEmpty()) << b.codigos().join(QLatin1Char(' ')).toStdString();
}

// EXT lists the month's receipts and payments of extra-budgetary sheets and AEX their reversals.
// The chain is extra, then recdis for receipts or desdis and despes for payments, then the
// postings in receit and rateio_pagamento. A transfer given back is the exception: it is a
// negative receipt but goes to EXT.
TEST_F(Tesouraria, ExtAndAexWriteTheMonthsExtraBudgetaryMovementsAndTheirAnnulments) {
    b.executa(QStringLiteral("insert into tabempresa (empresa, nome, tipo, codaudesp) values (88, 'FUNDO TESTE', 4, 88)"));
    b.executa(QStringLiteral("insert into transfentidade (transfentidade, entidadeorigem, entidadedestino) values (901, 9, 88)"));
    // Each row starts with a parenthesis that mid(1) removes, because the statement already opens
    // it with the entity's 9. Extras 2, 4 and 5 lack codes, a unit, or both. Extra 4 has no sheet
    // and no movement, and is still reported.
    for (const char* e : {"(1, 'INSS', 'INSS D''ÁGUA', '218810102', '0909001', 1, 1, '1')",
                          "(2, 'SEM CÓDIGOS', 'SEM CÓDIGOS', '218810199', '0909002', null, null, null)",
                          "(3, 'REPASSE', 'REPASSE', '323700101', '0909001', 4, null, null)",
                          "(4, 'SEM UNIDADE', 'SEM UNIDADE', '218810103', null, 1, 3, '1')",
                          "(5, 'RESTOS', 'RESTOS', '321100101', null, 1, 1, '1')"})
        b.executa(QStringLiteral("insert into extra (empresa, extra, nome, descricao, balco, codlo_ex, tipo_tce, "
                                 "subtipo_tce, seq_tce) values (9, ") +
                  QString::fromUtf8(e).mid(1));
    // All three sheets are of unit 0909001, but extra 2 belongs to 0909002. Its receipt is
    // expected under 0902, so the unit in the file is that of the extra and not of the sheet.
    for (const auto& [ficha, extra, balco] : {std::tuple{9951, 1, "218810102"}, std::tuple{9952, 2, "218810199"},
                                              std::tuple{9953, 3, "323700101"}})
        b.executa(QStringLiteral("insert into recdis (ficha, empresa, codlorec, extra, ficha_extra, balco) values "
                                 "(?, 9, '0909001', 'S', ?, ?)"),
                  {val(ficha), val(extra), val(balco)});
    for (const auto& [ficha, extra, balco] : {std::tuple{9961, 1, "218810102"}, std::tuple{9962, 3, "323700101"},
                                              std::tuple{9963, 5, "321100101"}}) {
        b.executa(QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, extra, ficha_extra, "
                                 "balco) values (?, 9, '02', '090', '01', '0909001', 'S', ?, ?)"),
                  {val(ficha), val(extra), val(balco)});
        // The commitment key comes from the sheet: 9961 gives 99611, the key used by the payments
        // below. Only 9962 carries the transfer link, which makes its payment a transfer to entity
        // 88.
        b.executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, transfentidade) values (?, ?, 1, ?)"),
                  {val(ficha * 10 + 1), val(ficha), ficha == 9962 ? val(901) : quarv::db::Value(quarv::db::Null{})});
    }
    conta(9401, "111110602", "001", "0012", "3456", "7", "0909001");
    conta(9402, "111110101", nullptr, nullptr, nullptr, nullptr, "0909002");
    auto nulo = quarv::db::Value(quarv::db::Null{});
    // The last three arguments decide where a receipt goes: pkemp marks one withheld from a
    // payment, anula names the posting it annuls, and transf links it to a transfer. The number is
    // given by hand because the files show it and annulments refer to it.
    auto recebe = [&](int nlanc, int ficha, const QDate& d, const char* v, int c, quarv::db::Value pkemp,
                      quarv::db::Value anula, quarv::db::Value transf) {
        b.executa(QStringLiteral("insert into receit (nlanc, ficha, dtlan, varec, conta, contad, pkemp, nlanc_anula, "
                                 "transfentidade) values (?, ?, ?, ?, ?, 1, ?, ?, ?)"),
                  {val(nlanc), val(ficha), val(d), dinheiro(v), val(c), pkemp, anula, transf});
    };
    recebe(990001, 9951, dia(5, 2), "100", 9401, nulo, nulo, nulo);
    recebe(990002, 9951, dia(5, 3), "20", 9401, val(99611), nulo, nulo);  // withheld from a payment
    recebe(990003, 9952, dia(5, 4), "30", 9402, nulo, nulo, nulo);        // an account without court codes
    recebe(990004, 9953, dia(5, 5), "-40", 9401, nulo, nulo, val(901));     // a transfer given back
    recebe(990005, 9951, dia(5, 21), "-15", 9401, nulo, val(990001), nulo);
    recebe(990006, 9951, dia(5, 22), "-5", 9401, nulo, nulo, nulo);
    recebe(990007, 9951, dia(6, 1), "999", 9401, nulo, nulo, nulo);       // June
    auto paga = [&](int pkemp, int numsub, const QDate& d, const char* v, int c, int ordpgseq) {
        b.executa(QStringLiteral("insert into rateio_pagamento (pkemp, numsub, dtlan, valor, conta, contad, ordpgseq) "
                                 "values (?, ?, ?, ?, ?, 1, ?)"),
                  {val(pkemp), val(numsub), val(d), dinheiro(v), val(c), val(ordpgseq)});
    };
    // The two parts on the bank account are joined as 60 + 40 = 100,00. The part on the cash gets
    // its own record 10 with 10,00 under the same order number.
    paga(99611, 1, dia(5, 10), "60", 9401, 7001);  // one order in two parts on one account ...
    paga(99611, 1, dia(5, 10), "40", 9401, 7001);
    paga(99611, 1, dia(5, 10), "10", 9402, 7001);  // ... and a part on the cash
    paga(99621, 1, dia(5, 20), "500", 9401, 7002);  // the transfer paid
    paga(99631, 1, dia(5, 20), "70", 9401, 7005);   // amounts payable: in no file
    paga(99611, 2, dia(5, 29), "-8", 9401, 7003);   // reversal of a sub-commitment with recorded order
    paga(99611, 1, dia(5, 30), "-2", 9401, 7004);   // reversal without
    // These rows lead from the reversal of 8 to the order it annuls: sub-commitment 3 refers to 2,
    // its order is 88001, and that order has the sequence 7001. AEX therefore shows 007001 and not
    // the reversal's own 7003. The reversal of 2 is on sub-commitment 1, which has no such link,
    // and keeps 7004.
    b.executa(QStringLiteral("insert into dessub (pkemp, numsub, numsuba) values (99611, 2, null)"));
    b.executa(QStringLiteral("insert into dessub (pkemp, numsub, numsuba) values (99611, 3, 2)"));
    b.executa(QStringLiteral("insert into subord (pkemp, numsub, ordpg) values (99611, 3, 88001)"));
    b.executa(QStringLiteral("insert into ordpag (ordpg, ordpgseq) values (88001, 7001)"));

    quarv::gen::escreverEXT(b.gerador(QStringLiteral("9"), 5));
    const QString banco = QStringLiteral("01") + QStringLiteral("0010012000000003456701");
    const QString caixa = QStringLiteral("02") + QStringLiteral("9999999999999999999903");
    QStringList esperado;
    int seq = 0;
    // Adds one movement to the expected lines, so the calls below must be in file order. An empty
    // account stops after record 10: the 20,00 withheld from a payment never passed through an
    // account. The padding keeps each record at 84 characters before its sequence number.
    auto movimento = [&](const char* cab, const QString& descricao, const char* v, const QString& c) {
        esperado << QStringLiteral("10") + QString::fromLatin1(cab) + S(descricao, 50) + V(v) + N(++seq, 6);
        if (c.isEmpty())
            return;
        esperado << QStringLiteral("11") + QString::fromLatin1(cab) + c + V(v) + B(26) + N(++seq, 6);
        esperado << QStringLiteral("12") + QString::fromLatin1(cab) + c + QStringLiteral("001000") + V(v) + B(20) +
                        N(++seq, 6);
    };
    // The transfers: entry kind 04, subtype and breakdown of the receiving entity of type 4.
    movimento("0901104002000007002", QStringLiteral("REPASSE"), "500,00", banco);
    movimento("0901104002000990004", QStringLiteral("REPASSE"), "40,00", banco);
    movimento("0901101001001007001", QStringLiteral("INSS D'ÁGUA"), "100,00", banco);
    movimento("0901101001001007001", QStringLiteral("INSS D'ÁGUA"), "10,00", caixa);
    // The receipt stays at its full 100,00 although 15 of it was annulled in the same month. The
    // annulment is shown only in AEX.
    movimento("0901001001001990001", QStringLiteral("INSS D'ÁGUA"), "100,00", banco);
    movimento("0901001001001990002", QStringLiteral("INSS D'ÁGUA"), "20,00", QString());
    movimento("0902000000000990003", QStringLiteral("SEM CÓDIGOS"), "30,00", caixa);
    esperado << trailer(82, seq + 1);
    EXPECT_EQ(b.linhas(QStringLiteral("EXT0519.txt")), esperado);
    EXPECT_EQ(b.codigos(), (QStringList{QStringLiteral("M.EXT.0001"), QStringLiteral("M.EXT.0002"),
                                        QStringLiteral("M.EXT.0003"), QStringLiteral("M.EXT.0004")}));
    EXPECT_EQ(b.campoLog(1, "solucao"), QStringLiteral("Entre no Módulo Rerivi > Menu Despesa > 5 - Fichas da Despesa > "
                                                       "3 - Ficha Extra e informe para a Ficha Extra 4"));

    quarv::gen::escreverAEX(b.gerador(QStringLiteral("9"), 5));
    // Lines and numbering start again for the second file; without this the EXT lines would still
    // be in the comparison.
    esperado.clear();
    seq = 0;
    // A reversal is identified by the header of what it annuls plus its own date. The bank account
    // is fixed in the helper because all four reversals were posted on 9401.
    auto anulacao = [&](const char* cab, const char* data, const char* v) {
        const QString c = QString::fromLatin1(cab) + QString::fromLatin1(data);
        esperado << QStringLiteral("10") + c + V(v) + B(30) + N(++seq, 6);
        esperado << QStringLiteral("11") + c + banco + V(v) + B(6) + N(++seq, 6);
        esperado << QStringLiteral("12") + c + banco + QStringLiteral("001000") + V(v) + N(++seq, 6);
    };
    anulacao("0901101001001007001", "29052019", "8,00");  // the order of the annulled sub-commitment
    anulacao("0901101001001007004", "30052019", "2,00");
    // The annulment of 15 names its posting, so the header ends in 990001 and not in its own
    // 990005. The one of 5 names none and is written under its own number, 990006.
    anulacao("0901001001001990001", "21052019", "15,00");  // the posting annulled
    anulacao("0901001001001990006", "22052019", "5,00");
    esperado << trailer(70, seq + 1);
    EXPECT_EQ(b.linhas(QStringLiteral("AEX0519.txt")), esperado);
    EXPECT_TRUE(b.codigos().isEmpty());
}
