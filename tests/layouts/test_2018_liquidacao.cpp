// The 2018 liquidation and payment layouts on a 2018 demo database: amounts
// payable classified by the commitment's previous-exercise nature CATEC_ANT
// alone, LQD's series rules of the other fiscal documents swapped between the
// liquidations of the exercise and the amounts payable, and OPS with the net
// amounts paid and its documents.

#include "dadospagamentos.h"
#include "generation/catalogo.h"

#include <gtest/gtest.h>

namespace {

using quarv::db::val;


// The legislative (organ 02, unit 01) with a commitment of material of the
// exercise (90001) and amounts payable of 2017 (90003) whose earlier
// classification CATEC_ANT2 differs from CATEC_ANT.
class Liquidacoes2018 : public ::testing::Test {
protected:
    // The tests compare whole generated files, so the demo's own liquidations and their documents
    // are deleted first; one row left over would add records and shift the sequence number of
    // those after it. Everything here runs again for each test, on the fixture's own database
    // object.
    void SetUp() override {
        b.executa(QStringLiteral("delete from nota"));
        b.executa(QStringLiteral("delete from desliq_docfiscal"));
        b.executa(QStringLiteral("delete from desliq"));
        d.preparaEntidade();
        // One statement serves both commitments. Category '3' and vingrupo '100' are fixed in the
        // text and the other 18 values are bound in column order, so a column added here needs its
        // value at the same place in both calls.
        const QString despes = QStringLiteral(
            "insert into despes (pkemp, ficha, nempg, datae, codif, vadem, categoria, grupo, modalidade, elemento, "
            "desdobro, vingrupo, catec, ano_resto, codlo_ant, cfpro_ant, catec_ant, catec_ant2, frg, frc) values "
            "(?, ?, ?, ?, ?, ?, '3', ?, ?, ?, ?, '100', ?, ?, ?, ?, ?, ?, ?, ?)");
        // The commitment of the exercise leaves ano_resto, the earlier classification and frg/frc
        // null. Its nature is then taken from catec, 3.3.90.30.01, and written as 33903001.
        b.executa(despes, {val(90001), val(9001), val(123), val(QDate(2018, 3, 1)), val(9001), dec("5000"), val("3"),
                           val("90"), val("30"), val("01"), val("3.3.90.30.01"), nulo(), nulo(), nulo(), nulo(), nulo(),
                           nulo(), nulo()});
        // Here ano_resto and the earlier classification are filled in, which sets this commitment
        // apart as amounts payable. frg 2 and frc 05 come out as the leading 205 of the source
        // 205100 in the records 11.
        b.executa(despes, {val(90003), val(9003), val(45), val(QDate(2017, 10, 10)), val(9003), dec("800"), val("3"),
                           val("90"), val("39"), val("00"), val("3.3.90.39.00"), val("2016"), val("9999999"),
                           val("04.122.0002.2005"), val("3.3.90.39.00"), val("3.3.90.30.00"), val("2"), val("05")});
        // Everyone of entity 2 loses the liquidation flag before person 90 is added and flagged,
        // so the demo's people cannot be chosen for record 10. The term of 90 runs to 31 March
        // 2018 and so still covers the month generated.
        b.executa(QStringLiteral("update responsaveis set resp_liq = 'N' where empresa = 2"));
        b.insereResponsavel(2, 90, QStringLiteral("1 - Gestor"), QStringLiteral("Marta Liquidante Sousa"),
                            QStringLiteral("111.222.333-44"), QDate(2017, 11, 1), QDate(2018, 3, 31));
        b.executa(QStringLiteral("update responsaveis set resp_liq = 'S' where empresa = 2 and codigo = 90"));
    }

    // numsuba stays null for an ordinary liquidation. A cancellation passes the number of the
    // liquidation it cancels there, along with a negative amount, as the ALQ test does with
    // liquidation 4 cancelling 1.
    void liquidacao(int pkemp, int numsub, const QDate& dia, const char* valor, const char* doc, const char* produ,
                    const quarv::db::Value& numsuba = quarv::db::Value(quarv::db::Null{})) {
        d.liquidacao(pkemp, numsub, dia, valor, doc, produ, numsuba);
    }
    // serie is a database value and not text, because an empty string and a null lead to different
    // output and a test must be able to store either one.
    void outroDocumento(int pkemp, int numsub, const char* tipo, const char* numero, const quarv::db::Value& serie,
                        const QDate& dia, const char* valor) {
        b.executa(QStringLiteral("insert into desliq_docfiscal (id, pkemp, numsub, tipodoc, numdoc, serie, datadoc, "
                                 "valordoc) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {val(++m_id), val(pkemp), val(numsub), val(tipo), val(numero), serie, val(dia), dec(valor)});
    }
    // ---- payments ----
    void ordem(int ordpg, int seq, const QDate& dia, const char* valor, int codif, const char* produ) {
        d.ordem(ordpg, seq, dia, valor, codif, produ);
    }
    // numsub is the instalment's own number (101 in the tests), while numliq names the liquidation
    // being paid. The OPS test's record 11 prints that liquidation's number and date, so the two
    // must not be swapped.
    void parcela(int ordpg, int pkemp, int numsub, const quarv::db::Value& numliq, const QDate& dia, const char* valor) {
        d.parcela(ordpg, pkemp, numsub, nulo(), numliq, dia, valor);
    }
    // valor is already the net amount and desco is only stored beside it: a row of 1000 with 165
    // withheld is expected in the file as 1000,00, not 835,00. cheque is free text, so it can also
    // hold the discount documents' wording.
    void rateio(int ordpg, int pkemp, int numsub, int nempg, int seq, const QDate& dia, const char* valor,
                const char* desco, const char* cheque, int tipoDoc) {
        d.rateio(ordpg, pkemp, numsub, nempg, seq, dia, valor, desco, cheque, tipoDoc);
    }
    // The test bank account and the person responsible for payments.
    void preparaPagamentos() { d.contaEPagador(); }

    // Runs one monthly layout for entity 2 alone. The tests then read the result by file name,
    // made of the layout code, the month and the year, such as LQD0318.txt for month 3. A run over
    // several entities has to build its generator itself.
    void gera(int mes, std::string_view codigo) {
        TDmArqs_2019& g = b.gerador(QStringLiteral("2"), mes);
        g.geraLeiaute(g.leiaute(quarv::gen::ExecucaoLeiaute::Mensal, codigo));
    }

    // Classification (record positions 3-48): amounts payable by CATEC_ANT
    // (2019 would write 33903000, from CATEC_ANT2).
    static QString classif(int pkemp) {
        // For 90003 the digits read 0002, 02, 00, 04, 122, 2005, 339039, 00: the programme,
        // function, subfunction and action come from cfpro_ant 04.122.0002.2005 and the nature
        // from catec_ant. With the 21 zeros the block is 46 characters wide.
        return pkemp == 90001 ? QStringLiteral("0001020101031200133903001") + N(0, 21)
                              : QStringLiteral("0002020004122200533903900") + N(0, 21);
    }
    // The creditor block of LQD and ALQ, 105 characters wide. The company 9001 has a 14-digit
    // number, kind 2 and its 1234 in the first of the two 15-digit fields; the person 9003 has an
    // 11-digit CPF padded to 14, kind 0 and 5566 in the second.
    static QString credor(int codif) {
        return codif == 9001 ? QStringLiteral("12345678000190") + QStringLiteral("2") + N(1234, 15) + N(0, 15) +
                                   QStringLiteral("75990000GO") + S(QStringLiteral("PAPELARIA CENTRAL LTDA"), 50)
                             : N(QStringLiteral("12345678909"), 14) + QStringLiteral("0") + N(0, 15) + N(5566, 15) +
                                   QStringLiteral("75990000GO") + S(QStringLiteral("JOSE DA SILVA"), 50);
    }

    // b must stay declared before d: members are built in declaration order and d is constructed
    // from b.
    BaseLeiautes b{2018};
    DadosPagamentos d{b};
    // Raised before each insert, so the documents of a test get the ids 1, 2, 3 and so on. They
    // cannot clash with demo rows because SetUp empties the table.
    int m_id = 0;
};

// The 61 characters that close record 10's data on the person responsible: the name padded to 50
// and the CPF stripped of its punctuation.
const QString kResp = S(QStringLiteral("Marta Liquidante Sousa"), 50) + QStringLiteral("11122233344");

}  // namespace

// Compares the complete file, so the order counts too: each liquidation gives its record 10, its
// record 11 and then one record 12 per other document, and the last six digits number the lines
// across both liquidations.
TEST_F(Liquidacoes2018, LqdClassifiesAmountsPayableByCatecAntAndSwapsTheSeriesRules) {
    // Other documents of empty series: blank for the exercise, "A" for amounts payable.
    liquidacao(90001, 1, QDate(2018, 3, 5), "1500", "NF", "Compra de material");
    outroDocumento(90001, 1, "5", "778", val(""), QDate(2018, 3, 5), "200");
    // A null series is not treated like the empty one of document 778: it becomes "A" even for a
    // commitment of the exercise. Only the empty string depends on the kind of commitment.
    outroDocumento(90001, 1, "5", "779", nulo(), QDate(2018, 3, 5), "100");
    liquidacao(90003, 3, QDate(2018, 3, 10), "300", "NF", "Restos marco");
    // Kinds of document are translated, not copied. The stored 6 is written as 06, but the 5 of
    // the documents above is written as 02.
    outroDocumento(90003, 3, "6", "31", val(""), QDate(2018, 3, 9), "300");

    gera(3, "LQD");
    // The key repeated in every record of the liquidation: 46 characters of classification, then
    // commitment number (6) and date (8), liquidation number (6) and date (8), 74 in all.
    const QString k1 = classif(90001) + QStringLiteral("000123") + QStringLiteral("01032018") + N(1, 6) +
                       QStringLiteral("05032018");
    const QString kr = classif(90003) + QStringLiteral("000045") + QStringLiteral("10102017") + N(3, 6) +
                       QStringLiteral("10032018");
    const QStringList linhas = b.linhas(QStringLiteral("LQD0318.txt"));
    // The digit after the key in record 10 tells the exercise (1) from amounts payable (2). Record
    // 12 carries the document's amount twice.
    EXPECT_EQ(linhas,
              (QStringList{
                  QStringLiteral("10") + k1 + QStringLiteral("1") + V("1500,00") + kResp +
                      S(QStringLiteral("Compra de material"), 200) + N(1, 6),
                  QStringLiteral("11") + k1 + QStringLiteral("100100") + V("1500,00") + B(256) + N(2, 6),
                  QStringLiteral("12") + k1 + QStringLiteral("02") + N(778, 10) + B(8) + QStringLiteral("05032018") +
                      N(0, 44) + V("200,00") + V("200,00") + credor(9001) + N(0, 72) + N(3, 6),
                  QStringLiteral("12") + k1 + QStringLiteral("02") + N(779, 10) + S(QStringLiteral("A"), 8) +
                      QStringLiteral("05032018") + N(0, 44) + V("100,00") + V("100,00") + credor(9001) + N(0, 72) +
                      N(4, 6),
                  QStringLiteral("10") + kr + QStringLiteral("2") + V("300,00") + kResp +
                      S(QStringLiteral("Restos marco"), 200) + N(5, 6),
                  QStringLiteral("11") + kr + QStringLiteral("205100") + V("300,00") + B(256) + N(6, 6),
                  QStringLiteral("12") + kr + QStringLiteral("06") + N(31, 10) + S(QStringLiteral("A"), 8) +
                      QStringLiteral("09032018") + N(0, 44) + V("300,00") + V("300,00") + credor(9003) + N(0, 72) +
                      N(7, 6),
                  trailer(349, 8)}));
    // Records of every kind share one width: 2 for the kind, 349 of content and 6 for the line
    // number make 357. The trailer's 349 has to follow any change to that width.
    for (const QString& l : linhas)
        EXPECT_EQ(l.size(), 357);
    EXPECT_TRUE(b.codigos().isEmpty());
}

TEST_F(Liquidacoes2018, LqdTakesPersonnelExpenseOfAmountsPayableFromCatecAnt) {
    // CATEC_ANT marks personnel expense, CATEC_ANT2 does not: the made-up
    // document alone in 2018.
    b.executa(QStringLiteral("update despes set catec_ant = '3.1.90.11.00', catec_ant2 = '3.3.90.39.00' where pkemp = "
                             "90003"));
    liquidacao(90003, 3, QDate(2018, 3, 10), "300", "NF", "Restos marco");
    // This document is stored so that it can be seen to be left out: the file must hold the
    // made-up one in its place.
    outroDocumento(90003, 3, "6", "31", val(""), QDate(2018, 3, 9), "300");
    gera(3, "LQD");
    const QString kr = QStringLiteral("0002020004122200531901100") + N(0, 21) + QStringLiteral("000045") +
                       QStringLiteral("10102017") + N(3, 6) + QStringLiteral("10032018");
    const QStringList linhas = b.linhas(QStringLiteral("LQD0318.txt"));
    // Records 10, 11 and 12 plus the trailer. A fifth line would mean that document 31 was written
    // as well, and fewer lines would make the index below invalid.
    ASSERT_EQ(linhas.size(), 4);
    // The made-up document is of kind 05 and its number joins commitment 45 and liquidation 3 into
    // 45003. It takes the liquidation's own date, the 10th, where document 31 has the 9th, and the
    // liquidation's whole amount.
    EXPECT_EQ(linhas[2], QStringLiteral("12") + kr + QStringLiteral("05") + N(45003, 10) + S(QStringLiteral("A"), 8) +
                             QStringLiteral("10032018") + N(0, 44) + V("300,00") + V("300,00") + credor(9003) +
                             N(0, 72) + N(3, 6));
}

TEST_F(Liquidacoes2018, AlqClassifiesAmountsPayableByCatecAnt) {
    liquidacao(90003, 1, QDate(2017, 11, 20), "400", "NF", "Restos 2017");
    // The cancellation falls in the month generated, while the liquidation it cancels dates from
    // 2017. The last argument links the two, and the records need both numbers and both dates.
    liquidacao(90003, 4, QDate(2018, 3, 15), "-150", "NF", "Anulacao restos", val(1));
    outroDocumento(90003, 4, "1", "77", nulo(), QDate(2018, 3, 15), "-150");

    gera(3, "ALQ");
    // The key is longer than LQD's: the cancelled liquidation (1, 20/11/2017) comes first and then
    // the cancellation (4, 15/03/2018), 88 characters in all.
    const QString kr = classif(90003) + QStringLiteral("000045") + QStringLiteral("10102017") + N(1, 6) +
                       QStringLiteral("20112017") + N(4, 6) + QStringLiteral("15032018");
    const QStringList linhas = b.linhas(QStringLiteral("ALQ0318.txt"));
    // Records 10 and 11 give the original 400,00 followed by the cancelled 150,00. Amounts stored
    // as -150 are written without the sign, for the liquidation and for the document alike.
    // Document kind 1 becomes 04 and the null series becomes "A".
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("10") + kr + QStringLiteral("2") + V("400,00") + V("150,00") + B(119) + N(1, 6),
                           QStringLiteral("11") + kr + QStringLiteral("205100") + V("400,00") + V("150,00") + B(114) +
                               N(2, 6),
                           QStringLiteral("13") + kr + QStringLiteral("04") + N(77, 10) + S(QStringLiteral("A"), 8) +
                               QStringLiteral("15032018") + V("150,00") + credor(9003) + N(3, 6),
                           trailer(234, 4)}));
    for (const QString& l : linhas)
        EXPECT_EQ(l.size(), 242);
    EXPECT_TRUE(b.codigos().isEmpty());
}

namespace {

// The bank block of the test account: unit 01, bank 001, agency 1234,
// account 56789, digit X, kind 01, then the document number.
QString conta(int documento) {
    // The block is 39 characters wide. The document is a number here although it is stored as
    // text: "descon 4600" is expected as 4600, zero-padded to 15 digits.
    return QStringLiteral("01") + QStringLiteral("001") + QStringLiteral("1234") + N(56789, 12) + QStringLiteral("X") +
           QStringLiteral("01") + N(documento, 15);
}
// OPS writes the creditor's name first, then the kind and the number, the reverse of the order in
// credor(), which therefore cannot be used here.
const QString kPapelaria = S(QStringLiteral("PAPELARIA CENTRAL LTDA"), 50) + QStringLiteral("2") +
                           QStringLiteral("12345678000190");

}  // namespace

TEST_F(Liquidacoes2018, OpsReportsTheNetAmountPaidAndLeavesOutOnlyUpperCaseDisconnectedDocuments) {
    preparaPagamentos();
    liquidacao(90001, 1, QDate(2018, 3, 5), "1500", "NF", "Compra de material");
    ordem(9501, 31, QDate(2018, 3, 6), "1600", 9001, "Pagamento material");
    parcela(9501, 90001, 101, val(1), QDate(2018, 3, 6), "1600");
    // A cheque with an amount withheld, paid again on the 8th; a transfer; a
    // discount document in upper case and one in lower case.
    rateio(9501, 90001, 101, 123, 31, QDate(2018, 3, 6), "1000", "165", "4512", 1);
    rateio(9501, 90001, 101, 123, 31, QDate(2018, 3, 6), "335", "0", "4513", 3);
    rateio(9501, 90001, 101, 123, 31, QDate(2018, 3, 6), "50", "0", "DESCON 4700", 1);
    // The upper-case DESCON row above gets no record 12 or 13, yet this one does, so the
    // comparison is case-sensitive. Both rows still count in the amounts paid.
    rateio(9501, 90001, 101, 123, 31, QDate(2018, 3, 6), "20", "0", "descon 4600", 1);
    // The same cheque number on a second date gives the order a second record 10 and makes the
    // document's total for the month, 1100, differ from the amount of either day.
    rateio(9501, 90001, 101, 123, 31, QDate(2018, 3, 8), "100", "0", "4512", 1);

    gera(3, "OPS");
    const QString ka = classif(90001) + QStringLiteral("000123000031");
    const QString fim = QStringLiteral("11122233344") + S(QStringLiteral("Marta Liquidante Sousa"), 50);
    // vlDocumento is the month's total for the document number and valor what was paid on dia
    // alone. For cheque 4512 they are 1100,00 and 1000,00 on the 6th, 1100,00 and 100,00 on the
    // 8th.
    const auto r12 = [&](int documento, const char* tipo, const char* vlDocumento, const char* dia,
                         const char* valor) {
        return QStringLiteral("12") + ka + conta(documento) + QString::fromLatin1(tipo) + V(vlDocumento) +
               QString::fromLatin1(dia) + V(valor) + B(287);
    };
    const auto r13 = [&](int documento, const char* valor) {
        return QStringLiteral("13") + ka + conta(documento) + QStringLiteral("100100") + V(valor) + B(304);
    };
    const auto r10 = [&](const char* dia, const char* valor) {
        return QStringLiteral("10") + ka + QStringLiteral("2") + QStringLiteral("01032018") + QString::fromLatin1(dia) +
               V(valor) + kPapelaria + S(QStringLiteral("Pagamento material"), 200) + fim + QStringLiteral("999999");
    };
    // Under each payment date's order line, everything of the order and
    // commitment: the liquidation with the net amounts of both dates (1000 +
    // 335 + 50 + 20 + 100); each document line followed by the sources of its
    // number and account on every date. One document number on two dates: the
    // month's total for the number on both. The lower-case discount document
    // is a document; the upper-case one is not.
    const QStringList detalhes{
        QStringLiteral("11") + ka + QStringLiteral("000001") + QStringLiteral("05032018") + V("1500,00") +
            V("1505,00") + B(322),
        r12(4512, "01", "1100,00", "06032018", "1000,00"), r13(4512, "1000,00"), r13(4512, "100,00"),
        r12(4512, "01", "1100,00", "08032018", "100,00"),  r13(4512, "1000,00"), r13(4512, "100,00"),
        r12(4513, "03", "335,00", "06032018", "335,00"),   r13(4513, "335,00"),
        r12(4600, "01", "20,00", "06032018", "20,00"),     r13(4600, "20,00")};
    // Paid on the 6th without the amount withheld, with both discount documents.
    QStringList esperado{r10("06032018", "1405,00")};
    // The 11 detail lines are the same under both dates, so they are built without line numbers
    // and appended twice. Numbering has to wait until the whole list is in place.
    esperado << detalhes << r10("08032018", "100,00") << detalhes;
    for (int i = 0; i < esperado.size(); ++i)
        esperado[i] += N(i + 1, 6);
    // Added after the loop because trailer() receives its own line number: two groups of 12 lines
    // make 24, and the trailer is 25.
    esperado << trailer(420, int(esperado.size()) + 1);
    const QStringList linhas = b.linhas(QStringLiteral("OPS0318.txt"));
    EXPECT_EQ(linhas, esperado);
    for (const QString& l : linhas)
        EXPECT_EQ(l.size(), 428);
    EXPECT_TRUE(b.codigos().isEmpty());
}

TEST_F(Liquidacoes2018, OpsTakesTheDocumentsAmountOverEveryEntityOfTheRun) {
    preparaPagamentos();
    liquidacao(90001, 1, QDate(2018, 3, 5), "1500", "NF", "Compra de material");
    ordem(9501, 31, QDate(2018, 3, 6), "1000", 9001, "Pagamento material");
    parcela(9501, 90001, 101, val(1), QDate(2018, 3, 6), "1000");
    rateio(9501, 90001, 101, 123, 31, QDate(2018, 3, 6), "1000", "0", "4512", 1);
    // The same document number paid by entity 3 in the month.
    b.executa(QStringLiteral("insert into rateio_pagamento (id, ordpg, empresa, pkemp, numsub, nempg, ordpgseq, dtlan, "
                             "valor, desco, cheqn, conta, contad, tipodocfinan) values (9999, 9501, 3, 90001, 101, 123, "
                             "31, '2018-03-07', 250, 0, '4512', 9101, 1, 1)"));
    // Generates OPS for the given entities and returns the document amount of the first record 12.
    // It starts at offset 101: 2 for the kind, 58 of key, 39 of bank block and 2 for the document
    // kind. With no record 12 the empty result fails the comparison.
    auto vlDocumento = [&](const QString& entidades) {
        TDmArqs_2019& g = b.gerador(entidades, 3);
        g.geraLeiaute(g.leiaute(quarv::gen::ExecucaoLeiaute::Mensal, "OPS"));
        for (const QString& l : b.linhas(QStringLiteral("OPS0318.txt")))
            if (l.startsWith(QStringLiteral("12")))
                return l.mid(101, 13);
        return QString();
    };
    EXPECT_EQ(vlDocumento(QStringLiteral("2")), V("1000,00"));
    // Entity 3's 250 on the same cheque number joins the 1000 of entity 2 once both are in the
    // run; with entity 2 alone it must stay out.
    EXPECT_EQ(vlDocumento(QStringLiteral("2,3")), V("1250,00"));
}

// Record 10 names the entity's first person (by code) responsible for
// liquidations and in office in the month; none leaves the fields empty.
TEST_F(Liquidacoes2018, LqdNamesTheFirstPersonResponsibleForLiquidationsInOfficeInTheMonth) {
    struct Caso {
        const char* nome;
        const char* ajuste;  // applied to the entity's people responsible
        QString esperado;    // name and CPF as written
    };
    // The cases run in turn on the same database, so each adjustment applies on top of those
    // before it. In the second, 90 leaves office on 28 February, before the month begins, and 95
    // takes over although his code is higher. In the last, the name is blank and the CPF all
    // zeros.
    const Caso casos[] = {
        {"o_primeiro_pelo_codigo", "update responsaveis set resp_liq = 'S' where empresa = 2 and codigo = 95",
         kResp},
        {"o_primeiro_fora_do_cargo",
         "update responsaveis set resp_liq = 'S', data_fim = case codigo when 90 then date '2018-02-28' else "
         "data_fim end where empresa = 2 and codigo in (90, 95)",
         S(QStringLiteral("Paulo Segundo"), 50) + QStringLiteral("55566677788")},
        {"nenhum", "update responsaveis set resp_liq = 'N' where empresa = 2", B(50) + N(0, 11)},
    };
    // Person 95 is in office for the whole of 2018, so in the first case both qualify and only the
    // lower code decides for 90.
    b.insereResponsavel(2, 95, QStringLiteral("1 - Gestor"), QStringLiteral("Paulo Segundo"),
                        QStringLiteral("555.666.777-88"), QDate(2018, 1, 1), QDate(2020, 12, 31));
    liquidacao(90001, 1, QDate(2018, 3, 5), "1500", "NF", "Compra de material");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.executa(QString::fromLatin1(c.ajuste));
        gera(3, "LQD");
        const QStringList linhas = b.linhas(QStringLiteral("LQD0318.txt"));
        ASSERT_FALSE(linhas.isEmpty());
        // After the record's kind, the key (74), the liquidation's kind and amount (1 + 13).
        EXPECT_EQ(linhas[0].mid(2 + 74 + 14, 61), c.esperado);
    }
}
