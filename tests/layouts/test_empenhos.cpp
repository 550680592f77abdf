// The commitment layouts: the table of legal bases and the procurement codes,
// EMP with its four record types and checks, ANL with its numbering and EOC.

#include "dadosempenhos.h"
#include "generation/catalogo_2019.h"
#include "generation/licitacao.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the name of the case, the five arguments of FundamentoLegalLicitacao in
// their order, and the code it must return. The rows are filled by position, so a field moved or
// inserted here changes the meaning of every row.
struct CasoFundamento {
    const char* nome;
    const char* licitacao;
    const char* proprio;  // nullptr: NULL
    const char* licitacaoProcesso;
    const char* artigoInciso;
    bool ignorarCaixa;
    const char* codigo;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of CasoFundamento. Without it a failing case would be printed as the raw bytes of the struct
// instead of its name.
void PrintTo(const CasoFundamento& c, std::ostream* os) { *os << c.nome; }

class Fundamentos : public testing::TestWithParam<CasoFundamento> {};

}  // namespace

TEST_P(Fundamentos, TheLegalBasisCodeFollowsTheCommitmentOrItsProcurementRecord) {
    const CasoFundamento& c = GetParam();
    // A null pointer becomes an empty optional, which is not the same as a code that is present
    // but empty. The conditional names the optional type because QString and std::nullopt have no
    // common type.
    const std::optional<QString> proprio =
        c.proprio ? std::optional<QString>(QString::fromUtf8(c.proprio)) : std::nullopt;
    EXPECT_EQ(quarv::gen::FundamentoLegalLicitacao(QString::fromUtf8(c.licitacao), proprio,
                                                   QString::fromUtf8(c.licitacaoProcesso),
                                                   QString::fromUtf8(c.artigoInciso), c.ignorarCaixa),
              QString::fromLatin1(c.codigo));
}

// The first row shows the precedence: the own code "4" wins over the "inciso II" beside it, which
// alone gives "2". Under "PREGÃO" the same "4" is dropped and the result is "0". Without an own
// code the Roman numeral is read as a whole, so "XXIV" gives "24", while "VI" gives "0". The last
// flag alone turns "dispensa" from "0" into "4".
INSTANTIATE_TEST_SUITE_P(
    Licitacao, Fundamentos,
    testing::Values(
        CasoFundamento{"own code of a dispensation", "DISPENSA", "4", "DISPENSA", "Art. 24, inciso II", false, "4"},
        CasoFundamento{"own code of an inexigibility", "INEXIGIBILIDADE", "79", "", "", false, "79"},
        CasoFundamento{"own code ignored for another modality", "PREGÃO", "4", "", "", false, "0"},
        CasoFundamento{"dispensation's inciso XXIV", "DISPENSA", nullptr, "DISPENSA", "Art. 24, inciso XXIV", false, "24"},
        CasoFundamento{"dispensation's inciso II followed by text", "DISPENSA", nullptr, "DISPENSA",
                       "Art. 24, inciso II da Lei 8.666/93", false, "2"},
        CasoFundamento{"dispensation's inciso without a code", "DISPENSA", nullptr, "DISPENSA", "inciso VI", false, "0"},
        CasoFundamento{"inexigibility's inciso I", "INEXIG", nullptr, "INEXIGIBILIDADE", "Art. 25, inciso I", false, "71"},
        CasoFundamento{"inexigibility's inciso II", "INEXIG", nullptr, "INEXIGIBILIDADE", "Art. 25, inciso II", false, "72"},
        CasoFundamento{"inexigibility's inciso III", "INEXIG", nullptr, "INEXIGIBILIDADE", "Art. 25, inciso III", false, "73"},
        CasoFundamento{"inexigibility's caput", "INEXIG", nullptr, "INEXIGIBILIDADE", "Art. 25, caput", false, "79"},
        CasoFundamento{"lower case compared as written", "dispensa", nullptr, "dispensa", "inciso IV", false, "0"},
        CasoFundamento{"lower case compared upper-cased", "dispensa", nullptr, "dispensa", "inciso IV", true, "4"},
        CasoFundamento{"no procurement record", "CONVITE", nullptr, "", "", false, "0"}),
    [](const testing::TestParamInfo<CasoFundamento>& i) {
        // GoogleTest takes only letters, digits and underscores in a generated name, so
        // "inexigibility's inciso I" becomes "inexigibility_s_inciso_I". The results must also be
        // unique: two cases whose names differ in punctuation alone would clash.
        std::string n = i.param.nome;
        // The cast to unsigned char is needed because std::isalnum is undefined for negative
        // values, which a signed char holds for bytes outside ASCII.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(Licitacao, TheTableOfLegalBasesIsLookedUpWithTwoDigitCodes) {
    using quarv::gen::CodigoFundamentoLegal;
    using quarv::gen::Retorna_fundamento_legal;
    // This entry is compared in full, accents included; the next two are compared by their
    // beginnings.
    EXPECT_EQ(Retorna_fundamento_legal(QStringLiteral("03")), QStringLiteral("III - nos casos de guerra ou grave perturbação da ordem"));
    EXPECT_TRUE(Retorna_fundamento_legal(QStringLiteral("79")).startsWith(QStringLiteral("Caput - Quando houver inviabilidade")));
    // The numeral is followed here by an en dash, not by the hyphen of "III - ", and the
    // comparison tells the two apart.
    EXPECT_TRUE(Retorna_fundamento_legal(QStringLiteral("26")).startsWith(QStringLiteral("XXVI – na celebração")));
    // Codes outside the table, and one-digit codes as such, have no text.
    for (const char* c : {"06", "1", "4", "", "00", "99"})
        EXPECT_TRUE(Retorna_fundamento_legal(QString::fromLatin1(c)).isEmpty()) << c;
    // One-digit codes of the procurement record gain their leading zero.
    EXPECT_EQ(CodigoFundamentoLegal(QStringLiteral("4")), QStringLiteral("04"));
    // Blanks are removed before the length is judged: " 2 " becomes "2" and then "02".
    EXPECT_EQ(CodigoFundamentoLegal(QStringLiteral(" 2 ")), QStringLiteral("02"));
    EXPECT_EQ(CodigoFundamentoLegal(QStringLiteral("24")), QStringLiteral("24"));
    // No code stays no code and is not padded to zeros. QString compares null and empty as equal,
    // so either result passes.
    EXPECT_EQ(CodigoFundamentoLegal(QString()), QString());
    // The two functions chained as a caller needs them: "2" has no text of its own, but "02" has.
    EXPECT_TRUE(Retorna_fundamento_legal(CodigoFundamentoLegal(QStringLiteral("2"))).startsWith(QStringLiteral("II - para outros")));
}

TEST(Empenhos, EmpWritesEachCommitmentWithItsSourceWorkAndContract) {
    BaseLeiautes base;
    preparaEntidade(base);
    // A dispensation whose legal basis was kept with one digit, of works.
    empenho(base, 990001, 15, QDate(2019, 3, 12), "1234.56", "51", QStringLiteral("DISPENSA DE LICITAÇÃO"), val("4"),
            val("000045/19"), kNulo, val(7001));
    // Under a contract: the procurement is the contract's.
    empenho(base, 990002, 16, QDate(2019, 3, 13), "500", "39", QStringLiteral("PREGÃO PRESENCIAL"), kNulo,
            val("000046/19"), val("C9/2019"), kNulo);
    // April: not in March's file.
    empenho(base, 990003, 17, QDate(2019, 4, 1), "10", "39", QStringLiteral("OUTROS"), kNulo, kNulo, kNulo, kNulo);

    quarv::gen::escreverEMP(base.gerador(QStringLiteral("2"), 3));
    // The commitment holds "4", which finds no text as it stands, so an equal text in the file
    // proves that the code was padded before the lookup. The expectation uses the same table as
    // the writer; the table's own content is checked in the Licitacao test.
    const QString texto04 = quarv::gen::Retorna_fundamento_legal(QStringLiteral("04"));
    // The 381 columns that both records 10 share before their line number: the creditor's name,
    // kind and CNPJ, the description in 255 columns, then the CPF and name of the person
    // responsible.
    const QString credor = S(QStringLiteral("CONSTRUTORA TESTE LTDA"), 50) + QStringLiteral("2") + QStringLiteral("12345678000190") +
                           S(QStringLiteral("Reforma do plenário"), 255) + QStringLiteral("11122233344") +
                           S(QStringLiteral("Ana Empenhadora"), 50);
    // The process "000045/19" appears twice: split into "00000045" and "2019", and joined without
    // its leading zeros as 452019 in 20 positions. The second record 10 has zeros and blanks in
    // all these columns, although its commitment has a modality and a process, because it falls
    // under a contract.
    EXPECT_EQ(base.linhas(QStringLiteral("EMP0319.txt")),
              (QStringList{
                  QStringLiteral("10") + classificacao("51", 15) + QStringLiteral("10") + QStringLiteral("04") +
                      S(texto04, 213) + S(texto04, 282) + QStringLiteral("00000045") + QStringLiteral("2019") +
                      N(QStringLiteral("452019"), 20) + QStringLiteral("000") + QStringLiteral("99") + QStringLiteral("01") +
                      QStringLiteral("12032019") + V("1234,56", 13) + credor + N(1, 6),
                  QStringLiteral("11") + classificacao("51", 15) + QStringLiteral("001000") + V("1234,56", 13) + B(921) +
                      N(2, 6),
                  QStringLiteral("12") + classificacao("51", 15) + QStringLiteral("01") + QStringLiteral("7001") +
                      QStringLiteral("2019") + V("1234,56", 13) + B(917) + N(3, 6),
                  QStringLiteral("10") + classificacao("39", 16) + QStringLiteral("00") + QStringLiteral("00") + B(213) +
                      B(282) + QStringLiteral("00000000") + QStringLiteral("0000") + B(20) + QStringLiteral("000") +
                      QStringLiteral("99") + QStringLiteral("01") + QStringLiteral("13032019") + V("500,00", 13) + credor +
                      N(4, 6),
                  QStringLiteral("11") + classificacao("39", 16) + QStringLiteral("001000") + V("500,00", 13) + B(921) +
                      N(5, 6),
                  QStringLiteral("13") + classificacao("39", 16) + QStringLiteral("01") + N(77, 20) + QStringLiteral("2019") +
                      QStringLiteral("1") + V("500,00", 13) + B(900) + N(6, 6),
                  trailer(971, 7)}));
    // Leaving out the procurement of a commitment under a contract is not an error, so nothing may
    // be logged.
    EXPECT_TRUE(base.codigos().isEmpty()) << base.codigos().join(' ').toStdString();
}

// The person must be flagged in resp_emp and have a term that reaches the month; among those left
// the lowest code wins. Each step below takes the current winner out and expects the next.
TEST(Empenhos, EmpNamesTheEntitysFirstResponsibleByCodeInOfficeInTheMonth) {
    BaseLeiautes base;
    preparaEntidade(base);
    // Besides Ana (code 901, in office from November 2018): code 890, whose
    // term ended in February, and code 950, in office.
    base.insereResponsavel(2, 890, QStringLiteral("1"), QStringLiteral("Mandato Encerrado"),
                           QStringLiteral("444.333.222-11"), QDate(2017, 1, 1), QDate(2019, 2, 28));
    base.insereResponsavel(2, 950, QStringLiteral("1"), QStringLiteral("Bruno Segundo Ordenador"),
                           QStringLiteral("555.666.777-88"), QDate(2019, 1, 1), QDate());  // an open term
    // Code 890 is flagged too, so that its ended term is the one reason to pass over it; being
    // lower than 901, it would otherwise come first.
    base.executa(QStringLiteral("update responsaveis set resp_emp = 'S' where empresa = 2 and codigo in (890, 950)"));
    empenho(base, 990001, 15, QDate(2019, 3, 12), "100", "39", QStringLiteral("OUTROS"), kNulo, kNulo, kNulo, kNulo);
    // The person's CPF and name, before the line number of record 10.
    auto responsavel = [&base]() {
        // The file is written again on each call, so that every check sees the update made just
        // before it.
        quarv::gen::escreverEMP(base.gerador(QStringLiteral("2"), 3));
        const QStringList linhas = base.linhas(QStringLiteral("EMP0319.txt"));
        // The last 67 columns are the CPF (11), the name (50) and the line number (6); dropping
        // the number leaves 61. An empty file gives an empty string, which fails the comparison,
        // where first() would not be allowed.
        return linhas.isEmpty() ? QString() : linhas.first().right(67).left(61);
    };
    EXPECT_EQ(responsavel(), QStringLiteral("11122233344") + S(QStringLiteral("Ana Empenhadora"), 50));
    base.executa(QStringLiteral("update responsaveis set resp_emp = 'N' where empresa = 2 and codigo = 901"));
    // With Ana's flag off the choice falls on 950 and not on 890, whose flag is still 'S'.
    EXPECT_EQ(responsavel(), QStringLiteral("55566677788") + S(QStringLiteral("Bruno Segundo Ordenador"), 50));
    // Nobody: zeros and blanks.
    base.executa(QStringLiteral("update responsaveis set resp_emp = null where empresa = 2"));
    EXPECT_EQ(responsavel(), N(0, 11) + B(50));
}

// A failed check must not drop a record or stop the file: all four commitments keep their records
// 10 and 11, and the missing values are written as zeros.
TEST(Empenhos, EmpChecksAreLoggedAndTheRecordsStillWritten) {
    BaseLeiautes base;
    preparaEntidade(base);
    // The unit is removed from the contract and not from the commitment; the fourth commitment
    // below, the one under this contract, reports it.
    base.executa(QStringLiteral("update contratos set codloco = null where codigo = 'C9/2019'"));
    // No modality; an inexigibility without process nor legal basis; works
    // without a work; a blank and an invalid detail code; a contract without unit.
    empenho(base, 990001, 1, QDate(2019, 3, 2), "10", "39", QString(), kNulo, kNulo, kNulo, kNulo);
    empenho(base, 990002, 2, QDate(2019, 3, 2), "10", "39", QStringLiteral("INEXIGIBILIDADE"), kNulo, kNulo, kNulo, kNulo);
    // Two faults in one commitment: element "51" asks for a work and none is given, and the detail
    // code is a blank.
    empenho(base, 990003, 3, QDate(2019, 3, 2), "10", "51", QStringLiteral("PREGÃO"), kNulo, kNulo, kNulo, kNulo, " ");
    empenho(base, 990004, 4, QDate(2019, 3, 2), "10", "39", QStringLiteral("PREGÃO"), kNulo, kNulo, val("C9/2019"), kNulo,
            "18");
    base.executa(QStringLiteral("update despes set proc = null where pkemp = 990002"));
    quarv::gen::escreverEMP(base.gerador(QStringLiteral("2"), 3));
    // The codes follow the commitments: 0001 for the first; 0002 (process) and 0003 (legal basis)
    // for the second; 0004 (blank detail code) and 0005 (work) for the third; 0004 again (code
    // "18") and 0006 (contract's unit) for the fourth.
    EXPECT_EQ(base.codigos(), (QStringList{QStringLiteral("M.EMP.0001"), QStringLiteral("M.EMP.0002"),
                                           QStringLiteral("M.EMP.0003"), QStringLiteral("M.EMP.0004"),
                                           QStringLiteral("M.EMP.0005"), QStringLiteral("M.EMP.0004"),
                                           QStringLiteral("M.EMP.0006")}));
    // The blank code is named with the file, the line and the field.
    EXPECT_EQ(base.campoLog(4, "problema"),
              QStringLiteral("Arquivo \"EMP0319.txt\", linha 6, campo \"Vingrupo\": o valor \" \" não é um número inteiro."));
    // Log entries count from 1, so this is M.EMP.0002. The message names the commitment by its
    // number, 2, and not by its key 990002.
    EXPECT_EQ(base.campoLog(2, "solucao"),
              QStringLiteral("Entre no Módulo Rerivi > Despesa > 1 - Empenho e informe o Processo Licitatório para o Empenho 2"));
    const QStringList l = base.linhas(QStringLiteral("EMP0319.txt"));
    // Three commitments with two lines, the fourth with three because of its contract, and the
    // trailer make ten. The assertion stops the test before the indexes below could run past the
    // end.
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(l[0].mid(33, 4), QStringLiteral("0000"));  // no modality, no legal basis
    // The modality is recognised as "11" even though the legal basis beside it is "00"; columns 33
    // to 36 hold the two codes.
    EXPECT_EQ(l[2].mid(33, 4), QStringLiteral("1100"));
    EXPECT_EQ(l[8].left(2) + l[8].mid(33, 2), QStringLiteral("1300"));  // contract without unit
}

// The number restarts for each pair of commitment and date: the two annulments of 15 on the 20th
// get 001 and 002, while that of 16 on the same day and that of 15 on the 21st get 001 again.
TEST(Empenhos, AnlNumbersTheAnnulmentsOfACommitmentOnADate) {
    BaseLeiautes base;
    preparaEntidade(base);
    // This commitment is of February, yet its date and amount must appear in March's file, because
    // what selects a record is the date of the annulment.
    empenho(base, 990001, 15, QDate(2019, 2, 12), "1000", "51", QStringLiteral("PREGÃO"), kNulo, kNulo, kNulo, val(7001));
    empenho(base, 990002, 16, QDate(2019, 3, 13), "500", "39", QStringLiteral("PREGÃO"), kNulo, kNulo, val("C9/2019"), kNulo);
    // Annulments with numbers of their own: two of 15 and one of 16 on the
    // 20th, another of 15 on the 21st.
    empenho(base, 990011, 115, QDate(2019, 3, 20), "-100", "51", QStringLiteral("PREGÃO"), kNulo, kNulo, kNulo, val(7001),
            "0", val(990001));
    // Second annulment of 15 on that day. It has no work of its own, so no record 12 follows it,
    // although the annulled commitment has one.
    empenho(base, 990012, 116, QDate(2019, 3, 20), "-50", "51", QStringLiteral("PREGÃO"), kNulo, kNulo, kNulo, kNulo, "0",
            val(990001));
    empenho(base, 990013, 117, QDate(2019, 3, 20), "-20", "39", QStringLiteral("PREGÃO"), kNulo, kNulo, val("C9/2019"),
            kNulo, "0", val(990002));
    empenho(base, 990014, 118, QDate(2019, 3, 21), "-30", "51", QStringLiteral("PREGÃO"), kNulo, kNulo, kNulo, kNulo, "0",
            val(990001));
    quarv::gen::escreverANL(base.gerador(QStringLiteral("2"), 3));
    // Here the description takes 200 columns, against 255 in EMP, and no responsible person
    // follows.
    const QString credor = S(QStringLiteral("CONSTRUTORA TESTE LTDA"), 50) + QStringLiteral("2") +
                           QStringLiteral("12345678000190") + S(QStringLiteral("Reforma do plenário"), 200);
    // The annulment's element and the annulled commitment's number, dates and amount.
    auto r10 = [&](const char* elemento, int nempg, const char* dia, const char* numero, const char* dataEmp,
                   const char* original, const char* anulado, int seq) {
        // The annulled amount is passed as a positive text: the "-100" of the database is written
        // as 100,00.
        return QStringLiteral("10") + classificacao(elemento, nempg) + QString::fromLatin1(dia) +
               QString::fromLatin1(numero) + QString::fromLatin1(dataEmp) + V(original, 13) + V(anulado, 13) + credor +
               N(seq, 6);
    };
    auto r11 = [&](const char* elemento, int nempg, const char* dia, const char* numero, const char* original,
                   const char* anulado, int seq) {
        // Same key as record 10, with the source code in place of the commitment's date; 267
        // blanks bring the line to the width of the trailer.
        return QStringLiteral("11") + classificacao(elemento, nempg) + QString::fromLatin1(dia) +
               QString::fromLatin1(numero) + QStringLiteral("001000") + V(original, 13) + V(anulado, 13) + B(267) +
               N(seq, 6);
    };
    // Unlike the record 12, the record 13 of the contract keeps the annulled commitment's number,
    // 16, and not the annulment's 117.
    EXPECT_EQ(base.linhas(QStringLiteral("ANL0319.txt")),
              (QStringList{
                  r10("51", 15, "20032019", "001", "12022019", "1000,00", "100,00", 1),
                  r11("51", 15, "20032019", "001", "1000,00", "100,00", 2),
                  // The work's record carries the annulment's own number.
                  QStringLiteral("12") + classificacao("51", 115) + QStringLiteral("20032019") + QStringLiteral("001") +
                      QStringLiteral("01") + QStringLiteral("7001") + QStringLiteral("2019") + V("100,00", 13) + B(276) +
                      N(3, 6),
                  r10("51", 15, "20032019", "002", "12022019", "1000,00", "50,00", 4),
                  r11("51", 15, "20032019", "002", "1000,00", "50,00", 5),
                  r10("39", 16, "20032019", "001", "13032019", "500,00", "20,00", 6),
                  r11("39", 16, "20032019", "001", "500,00", "20,00", 7),
                  QStringLiteral("13") + classificacao("39", 16) + QStringLiteral("20032019") + QStringLiteral("001") +
                      QStringLiteral("01") + N(77, 20) + QStringLiteral("2019") + QStringLiteral("1") + V("20,00", 13) +
                      B(259) + N(8, 6),
                  r10("51", 15, "21032019", "001", "12022019", "1000,00", "30,00", 9),
                  r11("51", 15, "21032019", "001", "1000,00", "30,00", 10),
                  trailer(341, 11)}));
}

// Two dates decide: the contract's signature selects the month of the file, and the commitment's
// own date must come before that month.
TEST(Empenhos, EocWritesEarlierCommitmentsWhoseContractWasSignedInTheMonth) {
    BaseLeiautes base;
    preparaEntidade(base);
    // Contract signed on 2 April: commitments of March count, April's do not,
    // nor a reinforcement.
    empenho(base, 990001, 15, QDate(2019, 3, 12), "12345678.9", "51", QStringLiteral("PREGÃO"), kNulo, kNulo,
            val("C9/2019"), val(7001));
    empenho(base, 990002, 16, QDate(2019, 4, 3), "500", "39", QStringLiteral("PREGÃO"), kNulo, kNulo, val("C9/2019"), kNulo);
    empenho(base, 990003, 17, QDate(2019, 3, 3), "500", "39", QStringLiteral("PREGÃO"), kNulo, kNulo, val("C9/2019"), kNulo);
    // The reinforcement is also of March and under the same contract, so this flag alone keeps it
    // out.
    base.executa(QStringLiteral("update despes set reforco = 'S' where pkemp = 990003"));
    base.executa(QStringLiteral("update despes set catec_ant2 = '4.4.90.51.99' where pkemp = 990001"));
    quarv::gen::escreverEOC(base.gerador(QStringLiteral("2"), 4));
    // The key is written out instead of built by classificacao: its last eight digits, 44905199,
    // are the catec_ant2 set above without its dots.
    const QString c = QStringLiteral("0001020101031200144905199") + N(15, 6);
    // The record types are one lower than in EMP: the work is 11 and the contract 12. The work's
    // amount has 13 positions and is padded on the left, the contract's has 11 and is exactly
    // filled.
    EXPECT_EQ(base.linhas(QStringLiteral("EOC0419.txt")),
              (QStringList{QStringLiteral("10") + c + B(38) + N(1, 6),
                           QStringLiteral("11") + c + QStringLiteral("01") + QStringLiteral("7001") +
                               QStringLiteral("2019") + V("12345678,90", 13) + B(15) + N(2, 6),
                           // Eight integer digits fill the 11 positions of this amount.
                           QStringLiteral("12") + c + QStringLiteral("01") + N(77, 20) + QStringLiteral("2019") +
                               QStringLiteral("1") + QStringLiteral("12345678,90") + N(3, 6),
                           trailer(69, 4)}));
    // Two of the commitments are of March, but the contract is signed in April, so March's file
    // has its trailer alone.
    quarv::gen::escreverEOC(base.gerador(QStringLiteral("2"), 3));
    EXPECT_EQ(base.linhas(QStringLiteral("EOC0319.txt")), QStringList{trailer(69, 1)});
}
