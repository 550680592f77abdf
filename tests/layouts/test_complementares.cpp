// The complementary monthly files and the payroll file: DFR with the first
// use of a source detail, DIC with the debt balances, DCL, PAR, AAL and EFP.

#include "baseleiautes.h"
#include "generation/catalogo_2019.h"

#include <gtest/gtest.h>

namespace {

// An amount as kind "V" writes it ("1234,5" -> "0000001234,50" for 13).

// The legislative with known court codes: organ 02, its unit 01.
void codigosDoLegislativo(BaseLeiautes& base) {
    // Both updates change rows the demo must already hold. The codes they set are the "02" and
    // "01" that the expected lines below carry for organ and unit.
    base.executa(QStringLiteral("update tabempresa set codaudesp = 2 where empresa = 2"));
    base.executa(QStringLiteral("update tabunidade set codaudesp = 1 where codlo = '0100101'"));
}

}  // namespace

// Three months are written in turn over the same movements, so each detail shows when it enters
// the file and when it drops out. Details 600 and 601 differ in whether their February movement
// has an amount.
TEST(Complementares, DfrReportsASourceDetailInTheFirstMonthItMoves) {
    BaseLeiautes base;
    codigosDoLegislativo(base);
    // The names have accents, so the text is read as UTF-8; Latin-1 would split each accented
    // letter in two and the names would not match the expected lines.
    for (const char* v : {"('600', 'Convênio 600')", "('601', 'Convênio 601')", "('450', 'Recurso 450')",
                          "('A12', 'Código inválido')"})
        base.executa(QStringLiteral("insert into vingrupo (vingrupo, vingruponome) values ") + QString::fromUtf8(v));
    base.executa(QStringLiteral("insert into descon (conta, empresa, nome) values (9001, 2, 'CONTA DE TESTE')"));
    // Details are numbered in the order of the list: 600 is 1, 601 is 2, 450 is 3 and A12 is 4.
    // The calls to movimento refer to them by these numbers.
    int contad = 0;
    for (const char* v : {"600", "601", "450", "A12"})
        base.executa(QStringLiteral("insert into descon_detalhe (conta, contad, vingrupo) values (9001, ?, ?)"),
                     {quarv::db::val(++contad), quarv::db::val(v)});
    int nlanc = 900000;
    auto movimento = [&](int detalhe, const QDate& dia, const char* debito, const char* credito) {
        base.executa(QStringLiteral("insert into ordcai (nlanc, conta, contad, dtlan, debit, credi) values (?, 9001, ?, ?, "
                                    "?, ?)"),
                     {quarv::db::val(++nlanc), quarv::db::val(detalhe), quarv::db::val(dia),
                      quarv::db::val(*quarv::db::Decimal::parse(QString::fromLatin1(debito))),
                      quarv::db::val(*quarv::db::Decimal::parse(QString::fromLatin1(credito)))});
    };
    // A movement of zero still puts 600 in February's file, but it does not count as an earlier
    // use, so March reports 600 again.
    movimento(1, QDate(2019, 2, 10), "0", "0");  // 600: a movement of nothing in February
    movimento(1, QDate(2019, 3, 5), "100", "0");
    // This one is not reported in April, because the 100 of March already counts as the first use.
    movimento(1, QDate(2019, 4, 5), "0", "50");
    movimento(2, QDate(2019, 2, 11), "100", "0");  // 601: February and March
    // February's 100 was a real use, so this movement leaves 601 out of March.
    movimento(2, QDate(2019, 3, 11), "0", "100");
    movimento(3, QDate(2019, 3, 5), "10", "0");  // 450: below 500
    movimento(4, QDate(2019, 3, 7), "5", "0");   // A12: not a number

    // The parts add up to 2 + 2 + 3 + 200 + 6 = 213 characters. That is eight more than the 205
    // given to trailer, the room taken by the record type and the six-digit line number.
    auto linha = [](const char* codigo, const QString& nome, int seq) {
        return QStringLiteral("10") + QStringLiteral("02") + QString::fromLatin1(codigo) + S(nome, 200) + N(seq, 6);
    };
    quarv::gen::escreverDFR(base.gerador(QStringLiteral("2"), 2));
    EXPECT_EQ(base.linhas(QStringLiteral("DFR0219.txt")),
              (QStringList{linha("600", QStringLiteral("Convênio 600"), 1), linha("601", QStringLiteral("Convênio 601"), 2),
                           trailer(205, 3)}));
    // A12 has no movement in February, so its bad code is not reported yet.
    EXPECT_TRUE(base.codigos().isEmpty());

    // March: 600 again (its February movement was of nothing), not 601; the
    // code that is not a number is reported and logged.
    quarv::gen::escreverDFR(base.gerador(QStringLiteral("2"), 3));
    EXPECT_EQ(base.linhas(QStringLiteral("DFR0319.txt")),
              (QStringList{linha("600", QStringLiteral("Convênio 600"), 1),
                           linha("012", QStringLiteral("Código inválido"), 2), trailer(205, 3)}));
    // An assertion that ends the test on failure, since the checks after it read the first log
    // row.
    ASSERT_EQ(base.codigos(), QStringList{QStringLiteral("M.DFR.9001")});
    EXPECT_EQ(base.campoLog(1, "tipo"), QStringLiteral("E"));
    EXPECT_EQ(base.campoLog(1, "problema"),
              QStringLiteral("Arquivo \"DFR0319.txt\", linha 2, campo \"Detalhamento\": o valor \"A12\" não é um "
                             "número inteiro."));

    quarv::gen::escreverDFR(base.gerador(QStringLiteral("2"), 4));
    EXPECT_EQ(base.linhas(QStringLiteral("DFR0419.txt")), QStringList{trailer(205, 1)});
}

TEST(Complementares, DicWritesEachDebtWithItsMovementsAndBalances) {
    BaseLeiautes base;
    codigosDoLegislativo(base);
    // Detail rows go before their debts, an order that works whether or not the database enforces
    // the link between the tables.
    base.executa(QStringLiteral("delete from quarv_dic_detalhe"));
    base.executa(QStringLiteral("delete from quarv_dic"));
    base.executa(QStringLiteral("insert into desfor (codif, nome, codtip, insmf, estrangeiro, estrangeiro_doc) values "
                                "(9001, 'BANCO TESTE S.A.', '01', '12.345.678/0001-90', 'N', null)"));
    // Type '02' makes this creditor a person: the CPF loses its punctuation and its 11 digits are
    // filled with zeros to 14.
    base.executa(QStringLiteral("insert into desfor (codif, nome, codtip, insmf, estrangeiro, estrangeiro_doc) values "
                                "(9002, 'JOÃO CREDOR', '02', '123.456.789-09', 'N', null)"));
    // The foreign flag 'S' wins over type '01' and the CNPJ, which would otherwise give kind 2.
    // The document X9988776 loses its letter and is filled with zeros to 14 digits.
    base.executa(QStringLiteral("insert into desfor (codif, nome, codtip, insmf, estrangeiro, estrangeiro_doc) values "
                                "(9003, 'FOREIGN BANK', '01', '12.345.678/0001-90', 'S', 'X9988776')"));
    // The law number and the year of its date share one field: law 12 of 2015 gives "00122015".
    // The last two values are the balance brought from the previous exercise and the contract's
    // value.
    const char* const dividas[] = {
        "(101, 'Financiamento', 2, '01', '001', '01', '03', 12, '2015-06-01', 9001, 1000, 1500)",
        "(102, 'Parcelamento', 2, '01', '001', '01', '10', 7, null, 9002, 500, 500)",
        "(103, 'Empréstimo externo', 2, '01', '001', '01', '04', 3, '2018-01-10', 9003, 0, 200)",
    };
    for (const char* d : dividas)
        base.executa(QStringLiteral("insert into quarv_dic (coddic, descricao, empresa, poder, orgao, unidade, "
                                    "tplancamento, lei, dtlei, codif, vlsaldoant, vlcontrato) values ") +
                     QString::fromUtf8(d));
    // The third value is the kind of movement. Kinds 01 and 02 lower the balance, 03 and 04 raise
    // it: debt 102 goes from 500 to 480 with January's 20 of kind 02, then to 510 with March's 30
    // of kind 03. The 999 of April must not reach the March file.
    for (const char* m : {"(101, '01', '01', 100)", "(101, '02', '04', 10)", "(101, '03', '01', 50)",
                          "(102, '01', '02', 20)", "(102, '03', '03', 30)", "(102, '04', '01', 999)"})
        base.executa(QStringLiteral("insert into quarv_dic_detalhe (coddic, mesref, tpdetalhe, vlrdetalhe) values ") +
                     QString::fromLatin1(m));

    quarv::gen::escreverDIC(base.gerador(QStringLiteral("2"), 3));
    const QString zero = V("0,00", 13);
    // Each line ends with seven amounts before its number: balance before the month, contract
    // value, the month's movements of kinds 01 to 04, and balance after. Debt 103 has no
    // movements, so its balance stays at zero although its contract is worth 200.
    EXPECT_EQ(base.linhas(QStringLiteral("DIC0319.txt")),
              (QStringList{
                  // 1000 - 100 (January) + 10 (February) = 910 before March; 860 after its 50.
                  QStringLiteral("10") + QStringLiteral("0201") + QStringLiteral("03") + QStringLiteral("00122015") +
                      QStringLiteral("01062015") + S(QStringLiteral("BANCO TESTE S.A."), 80) + QStringLiteral("2") +
                      QStringLiteral("12345678000190") + V("910,00", 13) + V("1500,00", 13) + V("50,00", 13) + zero +
                      zero + zero + V("860,00", 13) + QStringLiteral("000001"),
                  // No law date: the number alone; a person: kind 1 and the CPF.
                  QStringLiteral("10") + QStringLiteral("0201") + QStringLiteral("10") + QStringLiteral("00000007") +
                      QStringLiteral("00000000") + S(QStringLiteral("JOÃO CREDOR"), 80) + QStringLiteral("1") +
                      QStringLiteral("00012345678909") + V("480,00", 13) + V("500,00", 13) + zero + zero +
                      V("30,00", 13) + zero + V("510,00", 13) + QStringLiteral("000002"),
                  // A foreign creditor: kind 3 and the foreign document.
                  QStringLiteral("10") + QStringLiteral("0201") + QStringLiteral("04") + QStringLiteral("00032018") +
                      QStringLiteral("10012018") + S(QStringLiteral("FOREIGN BANK"), 80) + QStringLiteral("3") +
                      QStringLiteral("00000009988776") + zero + V("200,00", 13) + zero + zero + zero + zero + zero +
                      QStringLiteral("000003"),
                  trailer(208, 4)}));

    // January: the balance before is the previous exercise's, whatever moved in January.
    quarv::gen::escreverDIC(base.gerador(QStringLiteral("2"), 1));
    const QStringList l = base.linhas(QStringLiteral("DIC0119.txt"));
    // Three debts and the trailer; the test stops here if lines are missing, because l[0] is read
    // next.
    ASSERT_EQ(l.size(), 4);
    // The seven amounts start at 2 + 4 + 2 + 8 + 8 + 80 + 1 + 14 = 119. The January payment of 100
    // shows as a movement and in the balance after, 1000 - 100 = 900, not in the balance before.
    EXPECT_EQ(l[0].mid(119, 13 * 7), V("1000,00", 13) + V("1500,00", 13) + V("100,00", 13) + zero + zero + zero +
                                         V("900,00", 13));
    EXPECT_TRUE(base.codigos().isEmpty());
}

TEST(Complementares, DclWritesTheComplementsOfTheMonth) {
    BaseLeiautes base;
    codigosDoLegislativo(base);
    // The demo must hold a row for month 05, or this update changes nothing. The six amounts are
    // set in the order the line writes them, with a zero and a null side by side in the data: both
    // come out as 0,00.
    base.executa(QStringLiteral("update quarv_dcl set vlconcgarantia = 1234.56, vlrecprivat = 0, vlinccontrib = 10, "
                                "vlincconcinst = null, vlinscrpninccontr = 2.5, vlinscrpnincinst = 99999999.99 where "
                                "empresa = 2 and mesref = '05'"));
    // Without a row for June the file is still written, with its trailer alone, and nothing is
    // logged.
    base.executa(QStringLiteral("delete from quarv_dcl where empresa = 2 and mesref = '06'"));
    quarv::gen::escreverDCL(base.gerador(QStringLiteral("2"), 5));
    EXPECT_EQ(base.linhas(QStringLiteral("DCL0519.txt")),
              (QStringList{QStringLiteral("10") + QStringLiteral("0201") + V("1234,56", 13) + V("0,00", 13) +
                               V("10,00", 13) + V("0,00", 13) + V("2,50", 13) + V("99999999,99", 13) +
                               QStringLiteral("000001"),
                           trailer(82, 2)}));
    quarv::gen::escreverDCL(base.gerador(QStringLiteral("2"), 6));
    EXPECT_EQ(base.linhas(QStringLiteral("DCL0619.txt")), QStringList{trailer(82, 1)});
    EXPECT_TRUE(base.codigos().isEmpty());
}

TEST(Complementares, ParWritesTheProjectionWhenTheClientsEntityIsOfType08) {
    BaseLeiautes base;
    base.executa(QStringLiteral("delete from ldo_projecao"));
    base.executa(QStringLiteral("insert into ldo_projecao (exer, repre, depre, rspre) values (2019, 1000.5, 400, 600.5)"));
    // The negative result tests how a sign fits the fixed width: it takes the place of one leading
    // zero, so the field stays at 16 characters.
    base.executa(QStringLiteral("insert into ldo_projecao (exer, repre, depre, rspre) values (2020, 1100, 1500, -400)"));
    // The client's entity is the pension institute (type 8, organ 05).
    base.executa(QStringLiteral("update tabempresa set codaudesp = 5, tipo = 8 where empresa = 5"));
    // PAR goes by the entity named in cadcli, not by the one given to gerador: the generator below
    // is for entity 1, yet the lines carry organ 05.
    base.executa(QStringLiteral("update cadcli set empresa = 5"));
    quarv::gen::escreverPAR(base.gerador(QStringLiteral("1"), 5));
    EXPECT_EQ(base.linhas(QStringLiteral("PAR0519.txt")),
              (QStringList{QStringLiteral("10") + QStringLiteral("05") + QStringLiteral("2019") + V("1000,50", 16) +
                               V("400,00", 16) + V("600,50", 16) + QStringLiteral("000001"),
                           QStringLiteral("10") + QStringLiteral("05") + QStringLiteral("2020") + V("1100,00", 16) +
                               V("1500,00", 16) + QStringLiteral("-000000000400,00") + QStringLiteral("000002"),
                           trailer(54, 3)}));

    // Any other type: the trailer alone, whatever the projection holds.
    base.executa(QStringLiteral("update cadcli set empresa = 1"));
    // The same file name is written a second time, so the two lines of the first run must be gone
    // from it.
    quarv::gen::escreverPAR(base.gerador(QStringLiteral("1"), 5));
    EXPECT_EQ(base.linhas(QStringLiteral("PAR0519.txt")), QStringList{trailer(54, 1)});
}

TEST(Complementares, AalHoldsOnlyItsTrailer) {
    BaseLeiautes base;
    quarv::gen::escreverAAL(base.gerador(QStringLiteral("1"), 5));
    // Even an empty layout gives a file, whose one line is the trailer, numbered 1.
    EXPECT_EQ(base.linhas(QStringLiteral("AAL0519.txt")), QStringList{trailer(279, 1)});
}

TEST(Complementares, EfpWritesThePositivePersonnelCommitmentsOfTheMonthByNumber) {
    BaseLeiautes base;
    codigosDoLegislativo(base);
    // The demo's own commitments of this entity would add lines to the file, so they are removed
    // first. They are found through their dotations, which stay.
    base.executa(QStringLiteral("delete from despes where ficha in (select ficha from desdis where empresa = 2)"));
    // Dotations of personnel (group 1), of other current expense (3) and one
    // whose group is not a number.
    const std::pair<int, const char*> dotacoes[] = {{99101, "1"}, {99102, "3"}, {99103, "X"}};
    // The dotations are alike except for number and group, so the group alone decides which
    // commitments are written.
    for (const auto& [ficha, grupo] : dotacoes)
        base.executa(QStringLiteral("insert into desdis (ficha, grupo, empresa, poder, orgao, unidade, codlo, programa, "
                                    "funcao, subfuncao, projativ, categoria, modalidade, elemento, extra) values (?, ?, 2, "
                                    "'01', '001', '01', '0100101', '0001', '01', '031', '2061', '3', '90', '11', 'N')"),
                     {quarv::db::val(ficha), quarv::db::val(grupo)});
    int pkemp = 990000;
    // Every commitment is stored with group '1' of its own, whatever its dotation says. Number 5
    // is left out all the same, which shows that the filter reads the dotation's group.
    auto empenho = [&](int ficha, int nempg, const QDate& dia, const char* valor, const char* elemento,
                       const char* desdobro) {
        base.executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, datae, vadem, categoria, grupo, modalidade, "
                                    "elemento, desdobro) values (?, ?, ?, ?, ?, '3', '1', '90', ?, ?)"),
                     {quarv::db::val(++pkemp), quarv::db::val(ficha), quarv::db::val(nempg), quarv::db::val(dia),
                      quarv::db::val(*quarv::db::Decimal::parse(QString::fromLatin1(valor))),
                      quarv::db::val(elemento), quarv::db::val(desdobro)});
    };
    // Number 7 is inserted before number 3, so the order of insertion would give the wrong line
    // order.
    empenho(99101, 7, QDate(2019, 3, 20), "1500", "11", "01");
    // Element 13 differs from the dotation's 11, and the line shows 319013: category 3, group 1,
    // modality 90 and element come from the commitment.
    empenho(99101, 3, QDate(2019, 3, 5), "200.5", "13", "02");
    empenho(99102, 5, QDate(2019, 3, 6), "80", "11", "01");    // group 3
    empenho(99101, 9, QDate(2019, 3, 7), "0", "11", "01");     // nothing committed
    empenho(99101, 4, QDate(2019, 4, 2), "300", "11", "01");   // April
    empenho(99103, 8, QDate(2019, 3, 8), "90", "11", "01");    // group not a number

    TDmArqs_2019& g = base.gerador(QStringLiteral("2"), 3);
    quarv::gen::escreverEFP(g);
    // Programme 0001, organ 02, unit 01, function 01 and subfunction 031, then the project or
    // activity 2061 split into its first digit and the other three. Organ and unit are the court
    // codes set at the start, not the dotation's '001' and '01'.
    const QString classificacao = QStringLiteral("0001") + QStringLiteral("02") + QStringLiteral("01") +
                                  QStringLiteral("01") + QStringLiteral("031") + QStringLiteral("2") +
                                  QStringLiteral("061");
    // Two of the six commitments remain, numbers 3 and 7. The others fall out by group, by a zero
    // amount or by month.
    EXPECT_EQ(base.linhas(QStringLiteral("EFP0319.txt")),
              (QStringList{QStringLiteral("10") + classificacao + QStringLiteral("319013") + QStringLiteral("02") +
                               QStringLiteral("000003") + QStringLiteral("05032019") + V("200,50", 13) +
                               QStringLiteral("000001"),
                           QStringLiteral("10") + classificacao + QStringLiteral("319011") + QStringLiteral("01") +
                               QStringLiteral("000007") + QStringLiteral("20032019") + V("1500,00", 13) +
                               QStringLiteral("000002"),
                           trailer(52, 3)}));
    // A group that is not a number is passed over without a log entry, unlike the code A12 in DFR.
    EXPECT_TRUE(base.codigos().isEmpty());
}
