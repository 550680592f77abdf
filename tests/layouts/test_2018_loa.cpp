// The 2018 planning-law run's own writers, on a 2018 database: what each
// does differently from its 2019 twin (the entities and CPF of ORGAO, the
// plan's law of LPP, the planned schedule of LDO, the names and FUNDEB
// deductions of REC, the grouping of DSP and AMP).

#include "baseleiautes.h"
#include "dadosloa.h"
#include "generation/2018/catalogo_2018.h"

#include <gtest/gtest.h>

using namespace dadosloa;

namespace {

// Pads an amount with zeros to 15 characters, decimal comma included: "1,00" becomes
// 000000000001,00.
QString v15(const char* x) { return N(QString::fromLatin1(x), 15); }

TEST(Loa2018, OrgaoListsEntitiesWithAllocationsAndTheCpfKeptWithTheEntity) {
    BaseLeiautes base(2018);
    // Budget rows of DESORC play no part in 2018: the allocations do.
    base.executa(QStringLiteral("delete from desorc"));
    // Leaves exactly two entities with allocations by moving the rows of all others to entity 1.
    // The check that follows stops the test if the demo data no longer gives entity 2 any.
    base.executa(QStringLiteral("update desdis set empresa = 1 where empresa not in (1, 2)"));
    ASSERT_EQ(base.umValor(QStringLiteral("select count(distinct empresa) from desdis")), QStringLiteral("2"));
    base.executa(QStringLiteral("update tabempresa set codaudesp = 1, tipo = 2, cpf_autorid = '111.222.333-44' "
                                "where empresa = 1"));
    // A CPF of blanks only counts as missing: the record gets eleven zeros and the problem L.0002
    // is logged.
    base.executa(QStringLiteral("update tabempresa set codaudesp = 2, tipo = 1, cpf_autorid = '  ' where empresa = 2"));
    // A manager in office does not replace the CPF kept with the entity.
    base.insereResponsavel(1, 90, QStringLiteral("1 - Gestor"), QStringLiteral("Ana Maria Prado"),
                           QStringLiteral("999.888.777-66"), QDate(2018, 1, 1), QDate());
    quarv::gen::escreverORGAO_LOA_2018(base.gerador2018());
    // Each record holds the entity's codaudesp, CPF, tipo and line number. Entity 1's CPF loses
    // its punctuation, and person 90's number appears nowhere.
    EXPECT_EQ(base.linhas(QStringLiteral("ORGAO.TXT")),
              (QStringList{QStringLiteral("10") + QStringLiteral("01") + QStringLiteral("11122233344") +
                               QStringLiteral("02") + QStringLiteral("000001"),
                           QStringLiteral("10") + QStringLiteral("02") + QStringLiteral("00000000000") +
                               QStringLiteral("01") + QStringLiteral("000002"),
                           trailer(15, 3)}));
    ASSERT_EQ(base.codigos(), QStringList{QStringLiteral("L.0002")});
    EXPECT_EQ(base.campoLog(1, "linha"), QStringLiteral("2"));
}

TEST(Loa2018, LppTakesOnlyThePlansOwnLawAsThePlansLaw) {
    BaseLeiautes base(2018);
    // With the table emptied and only laws of kind ALT added below, the plan has no law of its
    // own, which is the situation under test.
    base.executa(QStringLiteral("delete from ppa_cadastro"));
    // An amendment that starts with the exercise is not the plan's law in
    // 2018 (nor one of the amending laws in force before it); one in force
    // before the exercise is an amending law.
    insereLei(base, 1, "ALT", "AL", val("45"), data(2017, 11, 10), val("1"), val("Placar"), data(2017, 11, 12),
              data(2018, 1, 1));
    // In force from July 2017, before the exercise, so it fills the records 20 and 21. Its number
    // and year are joined as 003117, and its means of publication 2 is written as 02.
    insereLei(base, 2, "ALT", "AL", val("31"), data(2017, 6, 10), val("2"), val("Diário"), data(2017, 6, 12),
              data(2017, 7, 1));
    quarv::gen::escreverLPP_LOA_2018(base.gerador2018());
    // Records 10 and 11 are written even without a plan's law, with zeros for number and dates,
    // and L.0003 is logged for it. Law 45 shows up in neither pair of records.
    EXPECT_EQ(base.linhas(QStringLiteral("LPP18.txt")),
              (QStringList{registroLei("10", QStringLiteral("000000"), QStringLiteral("00000000"), 1),
                           registroPublicacao("11", QStringLiteral("00"), QString(), QStringLiteral("00000000"), 2),
                           registroLei("20", QStringLiteral("003117"), QStringLiteral("10062017"), 3),
                           registroPublicacao("21", QStringLiteral("02"), QStringLiteral("Diário"),
                                              QStringLiteral("12062017"), 4),
                           trailer(310, 5)}));
    EXPECT_EQ(base.codigos(), QStringList{QStringLiteral("L.0003")});
}

TEST(Loa2018, LdoSchedulesThePlannedRevenueOfEveryForecast) {
    BaseLeiautes base(2018);
    base.executa(QStringLiteral("delete from ppa_cadastro where modulo = 'LDO'"));
    // The single law for budget guidelines, number 77 of 2017, which record 10 writes as 007717
    // with the date of 12 July.
    insereLei(base, 9, "LDO", "NV", val("77"), data(2017, 7, 12), val("3"), val("Jornal"), data(2017, 7, 15));
    base.executa(QStringLiteral("update ldo_meta set vcrra = cod * 1000 + 0.5"));
    base.executa(QStringLiteral("delete from prerec"));
    // The planned columns are read, not the values; the codes 9999 count.
    base.executa(QStringLiteral("insert into prerec (ficha, empresa, codre, pjaneiro, pfevereiro, pmarco, pabril, "
                                "pmaio, pjunho, pjulho, pagosto, psetembro, poutubro, pnovembro, pdezembro, vjaneiro) "
                                "values (1, 1, '1112.50.0.1.00', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, null, 999)"));
    // A second forecast whose code begins with 9999. Its 5000 in January and again in February
    // must reach the first two-month total.
    base.executa(QStringLiteral("insert into prerec (ficha, empresa, codre, pjaneiro, pfevereiro) values (3, 1, "
                                "'9999.01.2.1.00', 5000, 5000)"));
    quarv::gen::escreverLDO_LOA_2018(base.gerador2018());
    const QStringList l = base.linhas(QStringLiteral("LDO18.txt"));
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[0], registroLei("10", QStringLiteral("007717"), QStringLiteral("12072017"), 1));
    // Months are added in pairs over both forecasts. January and February give 1 + 2 + 5000 + 5000
    // = 10003, and the next pairs 7, 11, 15 and 19. December is null and counts as zero, so the
    // last pair is 11. The 999 in vjaneiro would show up in the first amount if it were read.
    EXPECT_EQ(l[3], QStringLiteral("21") + v15("10003,00") + v15("7,00") + v15("11,00") + v15("15,00") +
                        v15("19,00") + v15("11,00") + B(220) + QStringLiteral("000004"));
    EXPECT_TRUE(base.codigos().isEmpty());

    // One empty month is no problem, as the run above logs nothing. Only with all twelve planned
    // columns null in every forecast is L.0032 expected.
    base.executa(QStringLiteral("update prerec set pjaneiro = null, pfevereiro = null, pmarco = null, pabril = null, "
                                "pmaio = null, pjunho = null, pjulho = null, pagosto = null, psetembro = null, "
                                "poutubro = null, pnovembro = null, pdezembro = null"));
    quarv::gen::escreverLDO_LOA_2018(base.gerador2018());
    EXPECT_EQ(base.codigos(), QStringList{QStringLiteral("L.0032")});
}

TEST(Loa2018, RecNamesByTheOriginCodeAndWritesEachFundebDeductionOnce) {
    BaseLeiautes base(2018);
    codigosConhecidos(base);
    receitasDeTeste(base);
    // Two forecast rows carry the quota's code; its deduction belongs to one.
    const char* const receitas[] = {"(5, 1, '1799.90.0.1.01', '02', '003', '01', '0200301', '1', '20', 300)"};
    // The added row has source 20 where the quota's own row has another, so the two give separate
    // records 11 but a single record 10 of 2000 + 300 = 2300.
    insereReceitas(base, receitas);
    deducaoDaCota(base, "91758.01.1.1");
    quarv::gen::escreverREC_LOA_2018(base.gerador2018());

    const auto r10 = registroReceita10;
    const auto r11 = registroReceita11;
    // Codes lose their dots and are nine digits long, and revenue codes start with 0:
    // 1799.90.0.1.01 gives 017999001. Deductions are negative, with the sign in the first of the
    // 15 positions. The 400 of FUNDEB would appear twice, or under source 120, if both forecast
    // rows carried it.
    EXPECT_EQ(base.linhas(QStringLiteral("REC18.txt")),
              (QStringList{r10("011199001", QStringLiteral("Imposto de teste"), "000000001500,50", 1),
                           r11("011199001", "100", "000000001000,00", 2),
                           r11("011199001", "120", "000000000500,50", 3),
                           r10("017999001", QStringLiteral("Cota de teste"), "000000002300,00", 4),
                           r11("017999001", "100", "000000002000,00", 5),
                           r11("017999001", "120", "000000000300,00", 6),
                           r10("911199001", QStringLiteral("Imposto de teste"), "-00000000100,00", 7),
                           r11("911199001", "100", "-00000000100,00", 8),
                           // Once, with the source of its own forecast row.
                           r10("917580111", QStringLiteral("DEDUÇÃO FUNDEB - Cota de teste"), "-00000000400,00", 9),
                           r11("917580111", "100", "-00000000400,00", 10),
                           trailer(128, 11)}));
    EXPECT_TRUE(base.codigos().isEmpty());
}

TEST(Loa2018, DspGroupsByTheElementItWrites) {
    BaseLeiautes base(2018);
    codigosConhecidos(base);
    base.executa(QStringLiteral("delete from desorc"));
    // Two expense elements under one modality: one record 10 with their sum,
    // each source of funds once.
    const char* const dotacoes[] = {
        "(1, 1, '02', '003', '01', '0002', '04', '123', '2901', '3', '3', '90', '39', '1', '00', 1000)",
        "(2, 1, '02', '003', '01', '0002', '04', '123', '2901', '3', '3', '90', '30', '1', '00', 200)",
        "(3, 1, '02', '003', '01', '0002', '04', '123', '2901', '3', '3', '90', '39', '1', '20', 250.75)",
    };
    // Rows 1 and 2 differ only in element (39 and 30) and share source 100; row 3 has element 39
    // and source 20.
    insereDotacoes(base, dotacoes);
    quarv::gen::escreverDSP_LOA_2018(base.gerador2018());
    // The key ends at the modality, 3390, and the element after it is left as two blanks. Grouping
    // by the stored element would give two records 10 with the same key.
    const QString c = QStringLiteral("0002") + QStringLiteral("01") + QStringLiteral("07") + QStringLiteral("04") +
                      QStringLiteral("123") + QStringLiteral("2901") + QStringLiteral("3390");
    // Source 100 adds up across elements, 1000 + 200 = 1200, and source 120 keeps its 250,75.
    // Record 10 holds the total of both, 1450,75.
    EXPECT_EQ(base.linhas(QStringLiteral("DSP18.txt")),
              (QStringList{QStringLiteral("10") + c + B(2) + QStringLiteral("000000001450,75") + B(3) +
                               QStringLiteral("000001"),
                           QStringLiteral("11") + c + B(2) + QStringLiteral("100") + QStringLiteral("000000001200,00") +
                               QStringLiteral("000002"),
                           QStringLiteral("11") + c + B(2) + QStringLiteral("120") + QStringLiteral("000000000250,75") +
                               QStringLiteral("000003"),
                           trailer(41, 4)}));
    EXPECT_TRUE(base.codigos().isEmpty());
}

TEST(Loa2018, AmpWritesOneRecordPerActionGroupWithItsChecks) {
    BaseLeiautes base(2018);
    codigosConhecidos(base);
    // Rows that differ in the action's name are two groups in 2018. The
    // sphere's first digit; no target public, product or unit of measure.
    acoesDeTeste(base);
    quarv::gen::escreverAMP_LOA_2018(base.gerador2018());

    const QString z = QStringLiteral("000000000000,00");
    // Both groups of the first action share this prefix, so only the name keeps them apart. The
    // action 2901 is split into its first digit and the number 901, and the closing 1 is the
    // sphere.
    const QString gestao = QStringLiteral("10") + QStringLiteral("0002") + QStringLiteral("01") + QStringLiteral("07") +
                           QStringLiteral("04") + QStringLiteral("123") + QStringLiteral("2") + QStringLiteral("901") +
                           QStringLiteral("1");
    // Eight figures close each record, four quantities and then four amounts, and a negative one
    // keeps its sign in the first position. Missing texts are written as blanks and a missing unit
    // of measure as 00, as in the record of programme 0003.
    EXPECT_EQ(base.linhas(QStringLiteral("AMP18.txt")),
              (QStringList{gestao + S(QStringLiteral("Gestão fiscal"), 200) + S(QStringLiteral("Servidores"), 100) +
                               S(QStringLiteral("Relatórios publicados"), 100) + S(QStringLiteral("Gestão fiscal"), 60) +
                               QStringLiteral("03") + v15("1,00") + v15("2,00") + v15("3,00") + v15("4,00") +
                               v15("100,10") + v15("200,00") + v15("300,00") + v15("400,00") + QStringLiteral("000001"),
                           gestao + S(QStringLiteral("Gestão fiscal (revisão)"), 200) +
                               S(QStringLiteral("Servidores"), 100) + S(QStringLiteral("Relatórios publicados"), 100) +
                               S(QStringLiteral("Gestão fiscal (revisão)"), 60) + QStringLiteral("03") + v15("1,00") +
                               v15("1,00") + v15("1,00") + v15("1,00") + v15("0,05") + z + z +
                               QStringLiteral("-00000000000,50") + QStringLiteral("000002"),
                           QStringLiteral("10") + QStringLiteral("0003") + QStringLiteral("01") + QStringLiteral("07") +
                               QStringLiteral("12") + QStringLiteral("361") + QStringLiteral("1") + QStringLiteral("902") +
                               QStringLiteral("2") + S(QStringLiteral("Escolas"), 200) + B(100) + B(100) +
                               S(QStringLiteral("Escolas"), 60) + QStringLiteral("00") + v15("5,00") + z + z + z +
                               v15("1000,00") + z + z + z + QStringLiteral("000003"),
                           trailer(600, 4)}));
    // Logged with the line of the record they concern.
    ASSERT_EQ(base.codigos(), (QStringList{QStringLiteral("L.0018"), QStringLiteral("L.0019"), QStringLiteral("L.0041"),
                                           QStringLiteral("L.0042")}));
    // All four problems belong to the third record, the one with its texts missing. The first two
    // are complete and log nothing.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(base.campoLog(i, "linha"), QStringLiteral("3"));
    // The message joins the action's digits again as 1902, although the record writes them as 1
    // and 902.
    EXPECT_EQ(base.campoLog(2, "problema"),
              QStringLiteral("O campo \"Indicador da Ação (Produto)\" do Programa 0003 nroProjativ 1902 não pode ser vazio"));
}

}  // namespace
