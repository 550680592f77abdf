// The liquidation layouts: LQD (liquidations with their sources and fiscal
// documents) and ALQ (annulments of liquidations), on a small fixture of the
// legislative (organ 02, unit 01): a commitment of the exercise, a payroll and
// amounts payable of 2018 whose previous-exercise unit no longer exists.

#include "baseleiautes.h"

#include <gtest/gtest.h>

namespace {

using quarv::db::val;

// Amount field of the LQD and ALQ records: 13 positions, decimal comma, zeros on the left, so
// V("1500,00") is "0000001500,00".
QString V(const char* valor) { return N(QString::fromLatin1(valor), 13); }

// The database side of an amount, with plain digits and sign, where V() builds the text expected
// in the file. The literal has to be a valid number, because the parse result is dereferenced
// directly.
quarv::db::Value dec(const char* v) { return val(*quarv::db::Decimal::parse(QString::fromLatin1(v))); }
// Null and empty are separate cases for a document's series: a null series comes out as "A", an
// empty string as blanks.
quarv::db::Value nulo() { return quarv::db::Value(quarv::db::Null{}); }

// Googletest builds a new fixture for each test, so both tests start from the same rows. SetUp
// lays down three commitments with their creditors; a test then adds liquidations and documents,
// runs one layout for a month and compares the whole file with text built from classif() and the
// creditor strings.
class Liquidacoes : public ::testing::Test {
protected:
    void SetUp() override {
        // The demo's own liquidations and both kinds of document go first. The tests compare
        // complete files, so one leftover row in the month would shift every sequence number after
        // it.
        b.executa(QStringLiteral("delete from nota"));
        b.executa(QStringLiteral("delete from desliq_docfiscal"));
        b.executa(QStringLiteral("delete from desliq"));
        // These two codes supply the organ "02" and the unit "01" that follow the program in the
        // classification of commitments 90001 and 90002.
        b.executa(QStringLiteral("update tabempresa set codaudesp = 2 where empresa = 2"));
        b.executa(QStringLiteral("update tabunidade set codaudesp = 1 where codlo = '0100101'"));
        // Sheets: material (9001), personnel (9002), amounts payable (9003).
        for (const char* v :
             {"9001, '3', '3', '90', '30', '522110101', 'N'", "9002, '3', '1', '90', '11', '522110101', 'N'",
              "9003, '3', '3', '90', '39', '321110100', 'S'"})
            b.executa(QStringLiteral("insert into desdis (ficha, categoria, grupo, modalidade, elemento, balco, extra, "
                                     "empresa, poder, orgao, unidade, codlo, programa, funcao, subfuncao, projativ, "
                                     "fongrupo, foncodigo, vingrupo) select %1, 2, poder, orgao, unidade, codlo, "
                                     "'0001', '01', '031', '2001', '1', '00', '100' from tabunidade "
                                     "where codlo = '0100101'")
                          .arg(QString::fromLatin1(v)));
        // The company: a 14-digit number, kind "2" in the record. Its number 1234 is in inest and
        // lands in the first registration field; the postcode loses its dot and hyphen and becomes
        // 75990000.
        b.executa(QStringLiteral(
            "insert into desfor (codif, nome, codtip, insmf, estrangeiro, estrangeiro_doc, inest, inscim, cep, uf) values "
            "(9001, 'PAPELARIA CENTRAL LTDA', '01', '12.345.678/0001-90', 'N', null, '1234', null, '75.990-000', 'GO')"));
        // The foreign supplier has no insmf, so the digits of estrangeiro_doc are written instead,
        // 44712290, with kind "3". Its null postcode is the value on which the two layouts differ:
        // blanks in LQD, zeros in ALQ.
        b.executa(QStringLiteral(
            "insert into desfor (codif, nome, codtip, insmf, estrangeiro, estrangeiro_doc, inest, inscim, cep, uf) values "
            "(9002, 'SOFTWARE INTERNATIONAL INC', '01', null, 'S', 'US-4471-2290', null, null, null, 'EX')"));
        // The person: 11 digits padded to 14, kind "0". Here the number 5566 is in inscim, so it
        // lands in the second registration field and the first stays zero.
        b.executa(QStringLiteral(
            "insert into desfor (codif, nome, codtip, insmf, estrangeiro, estrangeiro_doc, inest, inscim, cep, uf) values "
            "(9003, 'JOSE DA SILVA', '03', '123.456.789-09', 'N', null, null, '5566', '75990000', 'GO')"));
        // Category '3' and vingrupo '100' are fixed in the statement, which leaves 17 values per
        // commitment. The last six, from ano_resto to frc, are null for the two commitments of
        // 2019 and filled for the one of 2018.
        const QString despes = QStringLiteral(
            "insert into despes (pkemp, ficha, nempg, datae, codif, vadem, categoria, grupo, modalidade, elemento, "
            "desdobro, vingrupo, catec, ano_resto, codlo_ant, cfpro_ant, catec_ant, frg, frc) values "
            "(?, ?, ?, ?, ?, ?, '3', ?, ?, ?, ?, '100', ?, ?, ?, ?, ?, ?, ?)");
        // Commitment 123. With frg and frc null, the source of funds comes from sheet 9001, group
        // 1 and code 00, followed by vingrupo: "100" and "100" make the "100100" of record 11.
        b.executa(despes, {val(90001), val(9001), val(123), val(QDate(2019, 3, 1)), val(9001), dec("5000"), val("3"),
                           val("90"), val("30"), val("01"), val("3.3.90.30.01"), nulo(), nulo(), nulo(), nulo(), nulo(),
                           nulo()});
        // Commitment 7, the payroll. Its creditor is the foreign supplier, so the payroll's
        // records 12 also test the foreign document and the missing postcode.
        b.executa(despes, {val(90002), val(9002), val(7), val(QDate(2019, 3, 1)), val(9002), dec("1000"), val("1"),
                           val("90"), val("11"), val("01"), val("3.1.90.11.01"), nulo(), nulo(), nulo(), nulo(), nulo(),
                           nulo()});
        // Commitment 45 takes its classification from its own columns, not from sheet 9003:
        // "04.122.0002.2005" gives function 04, subfunction 122, program 0002 and action 2005. The
        // unit code 9999999 matches nothing, so the unit is written "00". Group 2 and code 05 give
        // the source "205".
        b.executa(despes, {val(90003), val(9003), val(45), val(QDate(2018, 10, 10)), val(9003), dec("800"), val("3"),
                           val("90"), val("39"), val("00"), val("3.3.90.39.00"), val("2017"), val("9999999"),
                           val("04.122.0002.2005"), val("3.3.90.39.00"), val("2"), val("05")});
        // The person responsible for liquidations from November 2018 to March 2019.
        b.executa(QStringLiteral("update responsaveis set resp_liq = 'N' where empresa = 2"));
        // The helper is given no resp_liq, so the flag is set by a separate update afterwards.
        // With the flag cleared for the whole entity just before, this row is its only match. The
        // term covers the February and March runs and ends before the April one.
        b.insereResponsavel(2, 90, QStringLiteral("1 - Gestor"), QStringLiteral("Marta Liquidante Sousa"),
                            QStringLiteral("111.222.333-44"), QDate(2018, 11, 1), QDate(2019, 3, 31));
        b.executa(QStringLiteral("update responsaveis set resp_liq = 'S' where empresa = 2 and codigo = 90"));
    }

    // A null numsuba makes the row a liquidation; a number makes it an annulment of that numsub,
    // entered with a negative amount. The text in doc steers the documents: "NF" uses the recorded
    // ones, "OUTRO..." adds a made-up one, "FOLHA..." uses the made-up one alone.
    void liquidacao(int pkemp, int numsub, const QDate& dia, const char* valor, const char* doc, const char* produ,
                    const quarv::db::Value& numsuba = quarv::db::Value(quarv::db::Null{})) {
        b.executa(QStringLiteral("insert into desliq (pkemp, numsub, numsuba, datae, vadem, produ, doc) values "
                                 "(?, ?, ?, ?, ?, ?, ?)"),
                  {val(pkemp), val(numsub), numsuba, val(dia), dec(valor), val(produ), val(doc)});
    }
    // Adds an invoice. The digit that opens tipo becomes the kind in the record, "3 - NF-e" giving
    // "03", and the number loses its letters and leading zeros, "NF0001234" counting as 1234. A
    // null bruto is written as a gross amount of zero.
    void nota(int pkemp, int numsub, const char* tipo, const char* numero, const quarv::db::Value& serie,
              const QDate& dia, const quarv::db::Value& chave, const quarv::db::Value& bruto, const char* valor) {
        b.executa(QStringLiteral("insert into nota (id, pkemp, numsub, tipo_pb, nota, serie, dtlan, nfe_chave_acesso, "
                                 "vlr_bruto, valor) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {val(++m_id), val(pkemp), val(numsub), val(tipo), val(numero), serie, val(dia), chave, bruto,
                   dec(valor)});
    }
    // Adds a document that is not an invoice. Its kind is recoded on the way out: 5 becomes "02",
    // 6 stays "06" and 1 becomes "04". It has a single amount, which LQD repeats in both amount
    // fields.
    void outroDocumento(int pkemp, int numsub, const char* tipo, const char* numero, const quarv::db::Value& serie,
                        const QDate& dia, const char* valor) {
        b.executa(QStringLiteral("insert into desliq_docfiscal (id, pkemp, numsub, tipodoc, numdoc, serie, datadoc, "
                                 "valordoc) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {val(++m_id), val(pkemp), val(numsub), val(tipo), val(numero), serie, val(dia), dec(valor)});
    }

    // Classification of each commitment (record positions 3-48).
    static QString classif(int pkemp) {
        switch (pkemp) {
        // Read as 0001 02 01 01 031 2001 339030 01: program, organ, unit, function, subfunction,
        // action, nature of expense and its subdivision. These 25 digits and 21 zeros fill the 46
        // positions.
        case 90001: return QStringLiteral("0001020101031200133903001") + N(0, 21);
        case 90002: return QStringLiteral("0001020101031200131901101") + N(0, 21);
        // The amounts payable: program 0002, organ 02, unit 00, function 04, subfunction 122 and
        // action 2005, as kept on the commitment itself.
        default: return QStringLiteral("0002020004122200533903900") + N(0, 21);
        }
    }
    // Creditor of the fiscal documents (LQD: postcode as text).
    static QString credorLqd(int codif) {
        // The creditor takes 105 positions: document 14, kind 1, two registrations of 15, postcode
        // 8, state 2 and name 50. A change of width here breaks the 357 positions of record 12.
        switch (codif) {
        case 9001:
            return QStringLiteral("12345678000190") + QStringLiteral("2") + N(1234, 15) + N(0, 15) +
                   QStringLiteral("75990000GO") + S(QStringLiteral("PAPELARIA CENTRAL LTDA"), 50);
        case 9002:
            return N(44712290, 14) + QStringLiteral("3") + N(0, 15) + N(0, 15) + B(8) + QStringLiteral("EX") +
                   S(QStringLiteral("SOFTWARE INTERNATIONAL INC"), 50);
        default:
            return N(QStringLiteral("12345678909"), 14) + QStringLiteral("0") + N(0, 15) + N(5566, 15) +
                   QStringLiteral("75990000GO") + S(QStringLiteral("JOSE DA SILVA"), 50);
        }
    }

    BaseLeiautes b;
    // One counter numbers the rows of both nota and desliq_docfiscal, so an id is not repeated
    // within a test.
    int m_id = 0;
};

// Name in 50 positions and CPF digits in 11: the 61 positions that record 10 has from offset 90.
const QString kResp = S(QStringLiteral("Marta Liquidante Sousa"), 50) + QStringLiteral("11122233344");

// The March file is compared line by line, then the runs of February, April and January check the
// edges of the responsible person's term and a month with nothing to write.
TEST_F(Liquidacoes, LqdWritesEachLiquidationWithItsDocumentsByTheDocumentRules) {
    // Two invoices and another document.
    liquidacao(90001, 1, QDate(2019, 3, 5), "1500", "NF", "Compra de material");
    // The null series becomes "A", and the 44 digits of the access key fill their field
    // completely.
    nota(90001, 1, "3 - NF-e", "NF0001234", nulo(), QDate(2019, 3, 5),
         val("52190312345678000190550010000012341000012345"), dec("1000"), "1000");
    // The empty series stays blank, the missing key becomes 44 zeros, and the null gross amount
    // gives "0,00" ahead of the "300,00".
    nota(90001, 1, "1 - Nota Fiscal", "NF55", val(""), QDate(2019, 3, 4), nulo(), nulo(), "300");
    outroDocumento(90001, 1, "5", "778", val("B"), QDate(2019, 3, 5), "200");
    // "OUTRO": the invoice and the made-up document.
    liquidacao(90001, 2, QDate(2019, 3, 20), "200", "OUTRO RECIBO", "Servico de entrega");
    // This invoice keeps its own series "1" and comes before the made-up document, which carries
    // the whole 200 of the liquidation again.
    nota(90001, 2, "1 - Nota Fiscal", "NF900", val("1"), QDate(2019, 3, 20), nulo(), dec("200"), "200");
    // No document at all.
    liquidacao(90001, 3, QDate(2019, 3, 25), "50", "NF", "Sem nota");
    // A payroll: the made-up document alone, its invoice left out.
    liquidacao(90002, 1, QDate(2019, 3, 25), "1000", "FOLHA MARCO", "Folha de marco");
    nota(90002, 1, "1 - Nota Fiscal", "NF1", nulo(), QDate(2019, 3, 25), nulo(), dec("1000"), "1000");
    // Amounts payable: last year's liquidation, one of February and one of
    // March with another document of empty series.
    liquidacao(90003, 1, QDate(2018, 11, 20), "400", "NF", "Restos 2018");
    // Outside March, so absent from the main file, but it is the one liquidation that the February
    // run below has to find.
    liquidacao(90003, 2, QDate(2019, 2, 10), "100", "NF", "Restos fevereiro");
    liquidacao(90003, 3, QDate(2019, 3, 10), "300", "NF", "Restos marco");
    outroDocumento(90003, 3, "6", "31", val(""), QDate(2019, 3, 9), "300");
    // An annulment is not a liquidation.
    liquidacao(90001, 4, QDate(2019, 3, 28), "-100", "NF", "Anulacao", val(1));

    // Entity 2, month 3. The file name is built from the month and the last two digits of the
    // year: LQD0319.txt.
    b.gerador(QStringLiteral("2"), 3).LQD();

    // The 74 positions after the record type, repeated in records 10, 11 and 12 of one
    // liquidation: classification 46, commitment number 6 and date 8, liquidation number 6 and
    // date 8.
    auto chave = [](int pkemp, const char* empenho, const char* dtEmp, int numsub, const char* dtLiq) {
        return classif(pkemp) + QString::fromLatin1(empenho) + QString::fromLatin1(dtEmp) + N(numsub, 6) +
               QString::fromLatin1(dtLiq);
    };
    const QString k1 = chave(90001, "000123", "01032019", 1, "05032019");
    const QString k2 = chave(90001, "000123", "01032019", 2, "20032019");
    const QString k3 = chave(90001, "000123", "01032019", 3, "25032019");
    const QString kf = chave(90002, "000007", "01032019", 1, "25032019");
    const QString kr = chave(90003, "000045", "10102018", 3, "10032019");
    // Each liquidation gives a record 10, a record 11 with its source and a record 12 per
    // document. Liquidations are grouped by commitment, not by date: the one of 10 March closes
    // the file after those of 25 March. A made-up document is of kind "05", series "A", and its
    // number joins the commitment and the liquidation in three digits: 123 and 2 give 123002, 7
    // and 1 give 7001.
    const QStringList esperado{
        QStringLiteral("10") + k1 + QStringLiteral("1") + V("1500,00") + kResp + S(QStringLiteral("Compra de material"), 200) + N(1, 6),
        QStringLiteral("11") + k1 + QStringLiteral("100100") + V("1500,00") + B(256) + N(2, 6),
        QStringLiteral("12") + k1 + QStringLiteral("03") + N(1234, 10) + S(QStringLiteral("A"), 8) + QStringLiteral("05032019") +
            QStringLiteral("52190312345678000190550010000012341000012345") + V("1000,00") + V("1000,00") + credorLqd(9001) +
            N(0, 72) + N(3, 6),
        QStringLiteral("12") + k1 + QStringLiteral("01") + N(55, 10) + B(8) + QStringLiteral("04032019") + N(0, 44) +
            V("0,00") + V("300,00") + credorLqd(9001) + N(0, 72) + N(4, 6),
        QStringLiteral("12") + k1 + QStringLiteral("02") + N(778, 10) + S(QStringLiteral("B"), 8) + QStringLiteral("05032019") +
            N(0, 44) + V("200,00") + V("200,00") + credorLqd(9001) + N(0, 72) + N(5, 6),
        QStringLiteral("10") + k2 + QStringLiteral("1") + V("200,00") + kResp + S(QStringLiteral("Servico de entrega"), 200) + N(6, 6),
        QStringLiteral("11") + k2 + QStringLiteral("100100") + V("200,00") + B(256) + N(7, 6),
        QStringLiteral("12") + k2 + QStringLiteral("01") + N(900, 10) + S(QStringLiteral("1"), 8) + QStringLiteral("20032019") +
            N(0, 44) + V("200,00") + V("200,00") + credorLqd(9001) + N(0, 72) + N(8, 6),
        QStringLiteral("12") + k2 + QStringLiteral("05") + N(123002, 10) + S(QStringLiteral("A"), 8) + QStringLiteral("20032019") +
            N(0, 44) + V("200,00") + V("200,00") + credorLqd(9001) + N(0, 72) + N(9, 6),
        QStringLiteral("10") + k3 + QStringLiteral("1") + V("50,00") + kResp + S(QStringLiteral("Sem nota"), 200) + N(10, 6),
        QStringLiteral("11") + k3 + QStringLiteral("100100") + V("50,00") + B(256) + N(11, 6),
        QStringLiteral("10") + kf + QStringLiteral("1") + V("1000,00") + kResp + S(QStringLiteral("Folha de marco"), 200) + N(12, 6),
        QStringLiteral("11") + kf + QStringLiteral("100100") + V("1000,00") + B(256) + N(13, 6),
        QStringLiteral("12") + kf + QStringLiteral("05") + N(7001, 10) + S(QStringLiteral("A"), 8) + QStringLiteral("25032019") +
            N(0, 44) + V("1000,00") + V("1000,00") + credorLqd(9002) + N(0, 72) + N(14, 6),
        QStringLiteral("10") + kr + QStringLiteral("2") + V("300,00") + kResp + S(QStringLiteral("Restos marco"), 200) + N(15, 6),
        QStringLiteral("11") + kr + QStringLiteral("205100") + V("300,00") + B(256) + N(16, 6),
        QStringLiteral("12") + kr + QStringLiteral("06") + N(31, 10) + B(8) + QStringLiteral("09032019") + N(0, 44) +
            V("300,00") + V("300,00") + credorLqd(9003) + N(0, 72) + N(17, 6),
        trailer(349, 18)};
    const QStringList linhas = b.linhas(QStringLiteral("LQD0319.txt"));
    EXPECT_EQ(linhas, esperado);
    // 357 is the 349 given to the trailer plus 8 positions for the record type and the sequence
    // number.
    for (const QString& l : linhas)
        EXPECT_EQ(l.size(), 357);

    // The liquidation without any document, at the line its first document would have taken.
    ASSERT_EQ(b.codigos(), QStringList{QStringLiteral("M.LQD.0001")});
    EXPECT_EQ(b.campoLog(1, "linha"), QStringLiteral("12"));
    EXPECT_EQ(b.campoLog(1, "descricao"), QStringLiteral("Documento Fiscal Inválido"));
    EXPECT_EQ(b.campoLog(1, "solucao"), QStringLiteral("Altere a Liquidação 123/3 e informe o documento fiscal"));

    // February: the same person, whose term began in November of the year before.
    b.gerador(QStringLiteral("2"), 2).LQD();
    const QStringList fevereiro = b.linhas(QStringLiteral("LQD0219.txt"));
    // Records 10 and 11 of the February liquidation and the trailer; without a document there is
    // no record 12.
    ASSERT_EQ(fevereiro.size(), 3);
    EXPECT_EQ(fevereiro[0].mid(90, 61), kResp);
    // Offset 76 is the digit after the key: "2" for amounts payable, "1" for a commitment of the
    // exercise.
    EXPECT_EQ(fevereiro[0].mid(76, 1), QStringLiteral("2"));
    EXPECT_EQ(b.codigos(), QStringList{QStringLiteral("M.LQD.0001")});  // no document either

    // April: nobody responsible, so blanks and zeros; January: no liquidation.
    liquidacao(90001, 5, QDate(2019, 4, 2), "10", "FOLHA", "Abril");
    b.gerador(QStringLiteral("2"), 4).LQD();
    const QStringList abril = b.linhas(QStringLiteral("LQD0419.txt"));
    // The text "FOLHA" brings the made-up document, so a record 12 joins records 10 and 11 and the
    // trailer.
    ASSERT_EQ(abril.size(), 4);
    EXPECT_EQ(abril[0].mid(90, 61), B(50) + N(0, 11));
    b.gerador(QStringLiteral("2"), 1).LQD();
    EXPECT_EQ(b.linhas(QStringLiteral("LQD0119.txt")), QStringList{trailer(349, 1)});
}

// An annulment is listed in the month of its own date, while the year of the liquidation it annuls
// decides the document's record: 12 for the exercise, 13 for an earlier year.
TEST_F(Liquidacoes, AlqSplitsTheDocumentsByTheYearOfTheAnnulledLiquidation) {
    liquidacao(90001, 1, QDate(2019, 3, 5), "1500", "NF", "Compra de material");
    // Annulled in part, with the invoice returned.
    liquidacao(90001, 4, QDate(2019, 3, 28), "-100", "NF", "Anulacao", val(1));
    // Entered as -100 and expected as "100,00": the file carries annulled amounts without the
    // sign.
    nota(90001, 4, "1 - Nota Fiscal", "NF0001234", nulo(), QDate(2019, 3, 28), nulo(), dec("-100"), "-100");
    // An annulment of a liquidation that does not exist.
    liquidacao(90001, 5, QDate(2019, 3, 29), "-10", "NF", "Anulacao perdida", val(99));
    // This invoice must not appear: with no liquidation 99 to refer to, the annulment gets its
    // records 10 and 11 but no document, and nothing is logged.
    nota(90001, 5, "1 - Nota Fiscal", "NF1", nulo(), QDate(2019, 3, 29), nulo(), dec("-10"), "-10");
    // A payroll annulment: the made-up document, with the annulled liquidation's date.
    liquidacao(90002, 1, QDate(2019, 3, 25), "1000", "FOLHA", "Folha");
    // There is no document row here. The made-up one is numbered 7001, from the annulled
    // liquidation 1 and not from annulment 2, and its amount is the 250 annulled.
    liquidacao(90002, 2, QDate(2019, 3, 27), "-250", "FOLHA", "Anulacao folha", val(1));
    // Amounts payable: last year's liquidation annulled in March (record 13).
    liquidacao(90003, 1, QDate(2018, 11, 20), "400", "NF", "Restos 2018");
    liquidacao(90003, 4, QDate(2019, 3, 15), "-150", "NF", "Anulacao restos", val(1));
    // Kind 1 of this table is written "04", and the null series becomes "A" as for an invoice.
    outroDocumento(90003, 4, "1", "77", nulo(), QDate(2019, 3, 15), "-150");
    // A liquidation is not an annulment.
    liquidacao(90001, 6, QDate(2019, 3, 6), "10", "NF", "Liquidacao");

    b.gerador(QStringLiteral("2"), 3).ALQ();

    // The 88 positions after the record type: the same 74 as in LQD, for the annulled liquidation,
    // followed by the annulment's own number and date.
    auto chave = [](int pkemp, const char* empenho, const char* dtEmp, int liq, const char* dtLiq, int anl,
                    const char* dtAnl) {
        return classif(pkemp) + QString::fromLatin1(empenho) + QString::fromLatin1(dtEmp) + N(liq, 6) +
               QString::fromLatin1(dtLiq) + N(anl, 6) + QString::fromLatin1(dtAnl);
    };
    const QString k1 = chave(90001, "000123", "01032019", 1, "05032019", 4, "28032019");
    // Liquidation 99 does not exist, so its date is expected as zeros and the liquidated amount in
    // the records as "0,00".
    const QString k2 = chave(90001, "000123", "01032019", 99, "00000000", 5, "29032019");
    const QString kf = chave(90002, "000007", "01032019", 1, "25032019", 2, "27032019");
    const QString kr = chave(90003, "000045", "10102018", 1, "20112018", 4, "15032019");
    // The same 105 positions as credorLqd(), except that the foreign supplier's missing postcode
    // is eight zeros here and blanks there. That difference is why the two are kept apart.
    auto credor = [](int codif) {
        switch (codif) {
        case 9001:
            return QStringLiteral("12345678000190") + QStringLiteral("2") + N(1234, 15) + N(0, 15) +
                   QStringLiteral("75990000GO") + S(QStringLiteral("PAPELARIA CENTRAL LTDA"), 50);
        case 9002:
            return N(44712290, 14) + QStringLiteral("3") + N(0, 15) + N(0, 15) + N(0, 8) + QStringLiteral("EX") +
                   S(QStringLiteral("SOFTWARE INTERNATIONAL INC"), 50);
        default:
            return N(QStringLiteral("12345678909"), 14) + QStringLiteral("0") + N(0, 15) + N(5566, 15) +
                   QStringLiteral("75990000GO") + S(QStringLiteral("JOSE DA SILVA"), 50);
        }
    };
    // Records 10 and 11 show the amount of the annulled liquidation and then the annulled part,
    // 1500 and 100 for the first. Liquidation 6 of commitment 90001 is left out.
    const QStringList esperado{
        QStringLiteral("10") + k1 + QStringLiteral("1") + V("1500,00") + V("100,00") + B(119) + N(1, 6),
        QStringLiteral("11") + k1 + QStringLiteral("100100") + V("1500,00") + V("100,00") + B(114) + N(2, 6),
        QStringLiteral("12") + k1 + QStringLiteral("01") + N(1234, 10) + S(QStringLiteral("A"), 8) +
            QStringLiteral("28032019") + V("100,00") + credor(9001) + N(3, 6),
        QStringLiteral("10") + k2 + QStringLiteral("1") + V("0,00") + V("10,00") + B(119) + N(4, 6),
        QStringLiteral("11") + k2 + QStringLiteral("100100") + V("0,00") + V("10,00") + B(114) + N(5, 6),
        QStringLiteral("10") + kf + QStringLiteral("1") + V("1000,00") + V("250,00") + B(119) + N(6, 6),
        QStringLiteral("11") + kf + QStringLiteral("100100") + V("1000,00") + V("250,00") + B(114) + N(7, 6),
        QStringLiteral("12") + kf + QStringLiteral("05") + N(7001, 10) + S(QStringLiteral("A"), 8) +
            QStringLiteral("25032019") + V("250,00") + credor(9002) + N(8, 6),
        QStringLiteral("10") + kr + QStringLiteral("2") + V("400,00") + V("150,00") + B(119) + N(9, 6),
        QStringLiteral("11") + kr + QStringLiteral("205100") + V("400,00") + V("150,00") + B(114) + N(10, 6),
        QStringLiteral("13") + kr + QStringLiteral("04") + N(77, 10) + S(QStringLiteral("A"), 8) +
            QStringLiteral("15032019") + V("150,00") + credor(9003) + N(11, 6),
        trailer(234, 12)};
    const QStringList linhas = b.linhas(QStringLiteral("ALQ0319.txt"));
    EXPECT_EQ(linhas, esperado);
    // 242 is the trailer's 234 plus the 8 positions of record type and sequence number.
    for (const QString& l : linhas)
        EXPECT_EQ(l.size(), 242);
    EXPECT_TRUE(b.codigos().isEmpty());

    b.gerador(QStringLiteral("2"), 1).ALQ();
    EXPECT_EQ(b.linhas(QStringLiteral("ALQ0119.txt")), QStringList{trailer(234, 1)});
}

}  // namespace
