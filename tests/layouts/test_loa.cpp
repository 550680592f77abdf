// The planning-law run's layouts, each on a small fixture of its own over the
// demo database: the records of every entity, the laws with their checks, the
// programs and actions with their sums, the budget law, the estimated revenue
// and the appropriations with their sources of funds.

#include "baseleiautes.h"
#include "dadosloa.h"

#include "app/funcoes.h"
#include "app/inifile.h"
#include "generation/catalogo_2019.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace dadosloa;

// The same record is written twice, with and without the plan's law in ppa_cadastro. The plan
// covers four years, 2018 to 2021, around the exercise of 2019.
TEST(Loa, IdeWritesTheExerciseAndTheYearsOfThePlan) {
    BaseLeiautes base;
    TDmArqs_2019& g = base.gerador();
    quarv::gen::escreverIDE_LOA(g);
    // The generation date is read from the generator that wrote the file, so the expected line
    // does not depend on the day of the test.
    EXPECT_EQ(base.linhas(QStringLiteral("IDE.TXT")),
              QStringList{QStringLiteral("40") + QStringLiteral("0247") + QStringLiteral("2019") + QStringLiteral("2018") +
                          QStringLiteral("2021") + g.DtGeracao() + QStringLiteral("000001")});
    EXPECT_TRUE(base.codigos().isEmpty());

    // Without the plan's law: zeros and "L.0001".
    base.executa(QStringLiteral("delete from ppa_cadastro where modulo = 'PPA'"));
    // The generator is asked for again after the delete, and the expected line takes its date from
    // this second one.
    TDmArqs_2019& g2 = base.gerador();
    quarv::gen::escreverIDE_LOA(g2);
    EXPECT_EQ(base.linhas(QStringLiteral("IDE.TXT")),
              QStringList{QStringLiteral("40") + QStringLiteral("0247") + QStringLiteral("2019") + QStringLiteral("0000") +
                          QStringLiteral("0000") + g2.DtGeracao() + QStringLiteral("000001")});
    // A missing law does not stop the file: the record is still written, with both years as zeros,
    // and the log holds this single entry.
    ASSERT_EQ(base.codigos(), QStringList{QStringLiteral("L.0001")});
    EXPECT_EQ(base.campoLog(1, "descricao"), QStringLiteral("Ano Inicial do PPA não informado"));
    EXPECT_EQ(base.campoLog(1, "problema"), QStringLiteral("Lei do PPA não Cadastrada"));
    EXPECT_EQ(base.campoLog(1, "Arquivo"), QStringLiteral("IDE.TXT"));
}

// Three entities take the three paths to the CPF: a manager in office, the authority stored in
// tabempresa, and neither of them.
TEST(Loa, OrgaoListsEveryEntityWithAppropriationsAndTheCpfOfItsAuthority) {
    BaseLeiautes base;
    // Entities are picked from the appropriations in desorc, so deleting the others there limits
    // the file to three records.
    base.executa(QStringLiteral("delete from desorc where empresa not in (1, 2, 3)"));
    base.executa(QStringLiteral("delete from responsaveis where empresa in (1, 2, 3)"));
    base.executa(QStringLiteral("update tabempresa set cpf_autorid = '222.333.444-55' where empresa = 2"));
    base.executa(QStringLiteral("update tabempresa set cpf_autorid = null where empresa = 3"));
    // A manager whose term has no end is in office; one whose term ended
    // before the exercise is not.
    base.insereResponsavel(1, 1, QStringLiteral("1 - Gestor"), QStringLiteral("Ana Maria Prado"),
                           QStringLiteral("111.222.333-44"), QDate(2018, 1, 1), QDate());
    // Out of office twice over for the exercise: the term ends on 31 December 2018, the day before
    // 2019 begins.
    base.insereResponsavel(1, 2, QStringLiteral("2 - Vice"), QStringLiteral("Bruno Antigo"),
                           QStringLiteral("999.888.777-66"), QDate(2015, 1, 1), QDate(2018, 12, 31));
    quarv::gen::escreverORGAO_LOA(base.gerador());
    // The extra parentheses keep the commas of the braced list from being read as separate
    // arguments of the macro.
    EXPECT_EQ(base.linhas(QStringLiteral("ORGAO.TXT")),
              (QStringList{QStringLiteral("10") + QStringLiteral("01") + QStringLiteral("11122233344") +
                               QStringLiteral("02") + QStringLiteral("000001"),
                           // No manager: the authority kept with the entity.
                           QStringLiteral("10") + QStringLiteral("02") + QStringLiteral("22233344455") +
                               QStringLiteral("01") + QStringLiteral("000002"),
                           QStringLiteral("10") + QStringLiteral("03") + QStringLiteral("00000000000") +
                               QStringLiteral("04") + QStringLiteral("000003"),
                           trailer(15, 4)}));
    ASSERT_EQ(base.codigos(), QStringList{QStringLiteral("L.0002")});
    EXPECT_EQ(base.campoLog(1, "linha"), QStringLiteral("3"));
    EXPECT_EQ(base.campoLog(1, "descricao"), QStringLiteral("CPF do Gestor Inválido"));
}

// Units reach the file by two ways: from an appropriation in desdis without an action, and from an
// action of the plan. The test gives one unit to each way.
TEST(Loa, UocListsTheUnitsOfTheAppropriationsWithoutActionsAndTheUnitsOfTheActions) {
    BaseLeiautes base;
    limpaAcoes(base);
    // Marking the demo's rows as extra takes them out of the selection; the row inserted below
    // with extra 'N' is then the one appropriation left.
    base.executa(QStringLiteral("update desdis set extra = 'S'"));
    // The codes 1 and 2 set here come out as the two-digit unit numbers "01" and "02" after the
    // organ.
    base.executa(QStringLiteral("update tabunidade set codaudesp = 1 where codlo = '0100101'"));
    base.executa(QStringLiteral("update tabunidade set codaudesp = 2 where codlo = '0201102'"));
    // A dotation of the legislative's unit, which has no action: its court kind.
    base.executa(QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, extra, dotac) "
                                "values (99001, 2, '01', '001', '01', '0100101', 'N', 1)"));
    // An action of the FUNDEB's unit: the organ type of its entity.
    insereAcao(base, 1, 4, "0201102", "0008", "12", "365", "2901", 10, QStringLiteral("Creches"), {}, {});
    quarv::gen::escreverUOC_LOA(base.gerador());
    // The sheet's unit comes first and the action's second. The name takes 50 positions and the
    // two digits after it are the organ type, 01 for the legislative and 03 for the FUNDEB.
    EXPECT_EQ(base.linhas(QStringLiteral("UOC2019.txt")),
              (QStringList{QStringLiteral("10") + QStringLiteral("02") + QStringLiteral("01") +
                               S(QStringLiteral("CÂMARA MUNICIPAL"), 50) + QStringLiteral("01") + QStringLiteral("000001"),
                           QStringLiteral("10") + QStringLiteral("04") + QStringLiteral("02") +
                               S(QStringLiteral("FUNDEB - EDUCAÇÃO INFANTIL"), 50) + QStringLiteral("03") +
                               QStringLiteral("000002"),
                           trailer(56, 3)}));
}

TEST(Loa, IsiWritesTheSupplierIdentityWithoutThePortal) {
    BaseLeiautes base;
    {
        // The inner block ends the life of this IniFile before the generator runs, and save() has
        // to succeed first, since the settings must be in the file by then.
        quarv::IniFile ini(base.demo().caminhos().arquivoIni);
        ini.writeString(QStringLiteral("FORNECEDOR"), QStringLiteral("CNPJ"), QStringLiteral("12345678000190"));
        ini.writeString(QStringLiteral("FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Fornecedor Ltda"));
        ini.writeString(QStringLiteral("FORNECEDOR"), QStringLiteral("SISTEMA"), QStringLiteral("Sistema X"));
        // The remaining keys are emptied so that values already in the demo's file cannot show up
        // in the record.
        for (const char* chave : {"ENDERECO", "BAIRRO", "CIDADE", "UF", "CEP", "FONE", "EMAIL", "CPF_RESPONSAVEL",
                                  "NOME_RESPONSAVEL", "EMAIL_RESPONSAVEL"})
            ini.writeString(QStringLiteral("FORNECEDOR"), QString::fromLatin1(chave), QString());
        ASSERT_TRUE(ini.save());
    }
    quarv::gen::escreverISI_LOA(base.gerador());
    // The sum of widths follows the emptied keys in order, from the address in 50 to the
    // responsible person's e-mail in 100, 351 blanks in total; even the postcode and the CPF are
    // blank and not zeros. The version is computed from the running build, so the test needs no
    // edit when it changes.
    EXPECT_EQ(base.linhas(QStringLiteral("ISI2019.txt")),
              (QStringList{QStringLiteral("10") + QStringLiteral("12345678000190") + QStringLiteral("2") +
                               S(QStringLiteral("Fornecedor Ltda"), 100) + B(50 + 20 + 20 + 2 + 8 + 10 + 80 + 11 + 50 + 100) +
                               S(QStringLiteral("Sistema X"), 50) + S(Peganumero(GetBuildInfo()), 10) +
                               QStringLiteral("000001"),
                           trailer(526, 2)}));
}

// The plan's law gives records 10 and 11, and each amending law in force before the exercise gives
// a pair 20 and 21.
TEST(Loa, LppWritesThePlansLawAndTheAmendingLawsInForce) {
    BaseLeiautes base;
    base.executa(QStringLiteral("delete from ppa_cadastro"));
    // Law 123 of 2017 is expected as "012317": the number in four digits, then the last two digits
    // of the year of its date.
    insereLei(base, 1, "PPA", "NV", val("123"), data(2017, 12, 15), val("2"), val("Diário Oficial"),
              data(2017, 12, 18));
    insereLei(base, 2, "ALT", "AL", val("45"), data(2018, 6, 10), val("1"), val("Placar"), data(2018, 6, 12),
              data(2018, 7, 1));
    // In force from the exercise on: not an amending law of the plan as rendered.
    insereLei(base, 3, "ALT", "AL", val("77"), data(2019, 2, 10), val("1"), val("Placar"), data(2019, 2, 12),
              data(2019, 3, 1));
    quarv::gen::escreverLPP_LOA(base.gerador());
    EXPECT_EQ(base.linhas(QStringLiteral("LPP2019.txt")),
              (QStringList{registroLei("10", QStringLiteral("012317"), QStringLiteral("15122017"), 1),
                           registroPublicacao("11", QStringLiteral("02"), QStringLiteral("Diário Oficial"),
                                              QStringLiteral("18122017"), 2),
                           registroLei("20", QStringLiteral("004518"), QStringLiteral("10062018"), 3),
                           registroPublicacao("21", QStringLiteral("01"), QStringLiteral("Placar"),
                                              QStringLiteral("12062018"), 4),
                           trailer(310, 5)}));
    EXPECT_TRUE(base.codigos().isEmpty());
}

// One table of cases, each run on a freshly filled ppa_cadastro. Even the worst input must leave a
// file of three lines at full width.
TEST(Loa, LppChecksThePlansLaw) {
    struct Caso {
        const char* nome;
        bool semLei;
        Value lei, dtlei, tipopub, veicpubl, dtpubl;
        QStringList codigos;
        // Four digits of law number and two of year, at offset 2. The year comes from dtlei, so a
        // law with a date but no usable number still ends in "17".
        QString numero;  // the law field of record 10
    };
    // In "cinco digitos" the number and year make "1234517", which is cut to "123451" and logged
    // both for the digits and for the width. In "nao numerico" the number falls to 0000 and the
    // year stays. That case must remain last, because the checks after the loop read the log it
    // leaves.
    const Caso casos[] = {
        {"sem lei", true, {}, {}, {}, {}, {}, {QStringLiteral("L.0003")}, QStringLiteral("000000")},
        {"campos vazios", false, nulo(), nulo(), nulo(), nulo(), nulo(),
         {QStringLiteral("L.0004"), QStringLiteral("L.0005"), QStringLiteral("L.0006"), QStringLiteral("L.0007"),
          QStringLiteral("L.0008")},
         QStringLiteral("000000")},
        // A value of blanks is not empty.
        {"brancos", false, val("  "), data(2017, 12, 15), val(" "), val(" "), data(2017, 12, 18), {},
         QStringLiteral("000017")},
        // Over four digits: logged, and the field keeps its width.
        {"cinco digitos", false, val("12345"), data(2017, 12, 15), val("2"), val("DO"), data(2017, 12, 18),
         {QStringLiteral("L.0009"), QStringLiteral("G.0002")}, QStringLiteral("123451")},
        // Not a whole number: logged with the field, the run goes on.
        {"nao numerico", false, val("12/A"), data(2017, 12, 15), val("2"), val("DO"), data(2017, 12, 18),
         {QStringLiteral("L.9001")}, QStringLiteral("000017")},
    };
    BaseLeiautes base;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        base.executa(QStringLiteral("delete from ppa_cadastro"));
        // Without a law the table stays empty, and the generator has to write records 10 and 11
        // from nothing.
        if (!c.semLei)
            insereLei(base, 1, "PPA", "NV", c.lei, c.dtlei, c.tipopub, c.veicpubl, c.dtpubl);
        quarv::gen::escreverLPP_LOA(base.gerador());
        const QStringList l = base.linhas(QStringLiteral("LPP2019.txt"));
        // Record 10, record 11 and the trailer, also when there is no law at all.
        ASSERT_EQ(l.size(), 3);
        EXPECT_EQ(l[0].mid(2, 6), c.numero);
        EXPECT_EQ(l[0].size(), 318);
        EXPECT_EQ(l[1].size(), 318);
        EXPECT_EQ(base.codigos(), c.codigos);
        for (int i = 1; i <= base.codigos().size(); ++i)
            EXPECT_EQ(base.campoLog(i, "linha"), QStringLiteral("1"));
    }
    // The texts of a check, and of a number that is not one.
    EXPECT_EQ(base.campoLog(1, "problema"),
              QStringLiteral("Arquivo \"LPP2019.txt\", linha 1, campo \"LEI\": o valor \"12/A\" não é um número inteiro."));
    EXPECT_EQ(base.campoLog(1, "tipo"), QStringLiteral("E"));
}

TEST(Loa, LppChecksEachAmendingLaw) {
    BaseLeiautes base;
    base.executa(QStringLiteral("delete from ppa_cadastro"));
    insereLei(base, 1, "PPA", "NV", val("123"), data(2017, 12, 15), val("2"), val("DO"), data(2017, 12, 18));
    // Its five fields are null, but the last date puts it in force in 2018, so it is still
    // selected and gives the five entries L.0010 to L.0014.
    insereLei(base, 2, "ALT", "AL", nulo(), nulo(), nulo(), nulo(), nulo(), data(2018, 7, 1));
    // Five digits in the number: one entry for the digits, L.0015, and one for the width of the
    // field, G.0002.
    insereLei(base, 3, "ALT", "AL", val("98765"), data(2018, 3, 1), val("1"), val("DO"), data(2018, 3, 2),
              data(2018, 4, 1));
    quarv::gen::escreverLPP_LOA(base.gerador());
    const QStringList l = base.linhas(QStringLiteral("LPP2019.txt"));
    // Three laws with two records each, and the trailer.
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(base.codigos(),
              (QStringList{QStringLiteral("L.0010"), QStringLiteral("L.0011"), QStringLiteral("L.0012"),
                           QStringLiteral("L.0013"), QStringLiteral("L.0014"), QStringLiteral("L.0015"),
                           QStringLiteral("G.0002")}));
    EXPECT_EQ(base.campoLog(1, "linha"), QStringLiteral("3"));
    EXPECT_EQ(base.campoLog(6, "linha"), QStringLiteral("5"));
    EXPECT_EQ(base.campoLog(6, "problema"),
              QStringLiteral("O número da Lei de Alteração do PPA deve possuir apenas 4 digitos"));
    EXPECT_EQ(base.campoLog(1, "solucao"),
              QStringLiteral("Entre no \"Módulo PPA e clique no menu Alterações > 01 - \"Alterações\" clique no botão "
                             "\"Cad.Lei\" e informe"));
}

// One record per program with the four yearly sums of its actions, the objective and one
// indicator. Program 0003 is complete; program 0002 lacks the objective and the indicator.
TEST(Loa, ProSumsThePlansYearsPerProgram) {
    BaseLeiautes base;
    limpaAcoes(base);
    base.executa(QStringLiteral("delete from ppa_metas"));
    base.executa(QStringLiteral("update tabprograma set nome = 'Educação', objetivo = 'Ensinar', tipo = 'P' where "
                                "programa = '0003'"));
    // An objective of three blanks counts as empty here and is logged, unlike the blank fields of
    // the plan's law in LPP. The type 'A' is written "2", and 'P' is written "1".
    base.executa(QStringLiteral("update tabprograma set nome = 'Gestão', objetivo = '   ', tipo = 'A' where "
                                "programa = '0002'"));
    // Inserted first but with the higher codmeta, 10 against 5, so the test tells the order of
    // codes from the order of insertion: the indicator with code 5 is expected.
    base.executa(QStringLiteral("insert into ppa_metas (codmeta, codprog, descricao) select 10, codprog, 'Segundo "
                                "indicador' from ppa_programa where programa = '0003'"));
    base.executa(QStringLiteral("insert into ppa_metas (codmeta, codprog, descricao) select 5, codprog, 'Primeiro "
                                "indicador' from ppa_programa where programa = '0003'"));
    // The two actions of program 0003 add 1000,25 and 0,25 to make 1000,50. The empty text for the
    // fourth year counts as zero.
    insereAcao(base, 1, 1, "0200401", "0003", "12", "361", "2041", 10, QStringLiteral("Ensino"), {},
               {QStringLiteral("1000,25"), QStringLiteral("0"), QStringLiteral("0"), QString()});
    insereAcao(base, 2, 1, "0200401", "0003", "12", "361", "1041", 10, QStringLiteral("Escolas"), {},
               {QStringLiteral("0,25"), QStringLiteral("0"), QStringLiteral("0"), QString()});
    insereAcao(base, 3, 1, "0200201", "0002", "04", "122", "2021", 10, QStringLiteral("Gestão"), {},
               {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40")});
    quarv::gen::escreverPRO_LOA(base.gerador());
    const QString zero = QStringLiteral("000000000000,00");
    // Program 0002 comes first although its action was inserted last. Its objective and indicator
    // are left blank in the record, besides being logged.
    EXPECT_EQ(base.linhas(QStringLiteral("PRO2019.txt")),
              (QStringList{QStringLiteral("10") + QStringLiteral("0002") + QStringLiteral("2") + S(QStringLiteral("Gestão"), 50) +
                               B(300) + QStringLiteral("000000000010,00") + QStringLiteral("000000000020,00") +
                               QStringLiteral("000000000030,00") + QStringLiteral("000000000040,00") + B(50) + B(133) +
                               QStringLiteral("000001"),
                           QStringLiteral("10") + QStringLiteral("0003") + QStringLiteral("1") + S(QStringLiteral("Educação"), 50) +
                               S(QStringLiteral("Ensinar"), 300) + QStringLiteral("000000001000,50") + zero + zero + zero +
                               S(QStringLiteral("Primeiro indicador"), 50) + B(133) + QStringLiteral("000002"),
                           trailer(598, 3)}));
    // Both entries are about program 0002; the indicators added above keep program 0003 out of the
    // log.
    ASSERT_EQ(base.codigos(), (QStringList{QStringLiteral("L.0016"), QStringLiteral("L.0040")}));
    EXPECT_EQ(base.campoLog(1, "problema"), QStringLiteral("O campo \"Objetivo\" do Programa 0002 não pode ser vazio"));
    EXPECT_EQ(base.campoLog(2, "problema"), QStringLiteral("O campo \"Indicador\" do Programa 0002 não pode ser vazio"));
}

// Rows of the same program, unit and action number are joined in one record. The second action, of
// program 0003, shows what is written and logged when descriptions are missing.
TEST(Loa, AmpSumsTheActionsOfOneProgramUnitAndActionNumber) {
    BaseLeiautes base;
    codigosConhecidos(base);
    // Two rows that differ only in the action's name: one record with the sums
    // and the first row's descriptions. Sphere 20 is written 2; no target
    // public, product or unit of measure.
    acoesDeTeste(base);
    quarv::gen::escreverAMP_LOA(base.gerador());

    const QString z = QStringLiteral("000000000000,00");
    // The action number is split: 2901 is nature "2" and number "901", 1902 is "1" and "902". Then
    // come the descriptions and two groups of four yearly figures, 15 positions each. The missing
    // unit of measure is "00", while the missing public and product are blanks.
    EXPECT_EQ(base.linhas(QStringLiteral("AMP2019.txt")),
              (QStringList{QStringLiteral("10") + QStringLiteral("0002") + QStringLiteral("01") + QStringLiteral("07") +
                               QStringLiteral("04") + QStringLiteral("123") + QStringLiteral("2") + QStringLiteral("901") +
                               QStringLiteral("1") + S(QStringLiteral("Gestão fiscal"), 200) +
                               S(QStringLiteral("Servidores"), 100) + S(QStringLiteral("Relatórios publicados"), 100) +
                               S(QStringLiteral("Gestão fiscal"), 60) + QStringLiteral("03") +
                               QStringLiteral("000000000002,00") + QStringLiteral("000000000003,00") +
                               QStringLiteral("000000000004,00") + QStringLiteral("000000000005,00") +
                               QStringLiteral("000000000100,15") + QStringLiteral("000000000200,00") +
                               QStringLiteral("000000000300,00") + QStringLiteral("000000000399,50") +
                               QStringLiteral("000001"),
                           QStringLiteral("10") + QStringLiteral("0003") + QStringLiteral("01") + QStringLiteral("07") +
                               QStringLiteral("12") + QStringLiteral("361") + QStringLiteral("1") + QStringLiteral("902") +
                               QStringLiteral("2") + S(QStringLiteral("Escolas"), 200) + B(100) + B(100) +
                               S(QStringLiteral("Escolas"), 60) + QStringLiteral("00") +
                               QStringLiteral("000000000005,00") + z + z + z + QStringLiteral("000000001000,00") + z + z + z +
                               QStringLiteral("000002"),
                           trailer(600, 3)}));
    // Logged before any line is written: line 1.
    ASSERT_EQ(base.codigos(), (QStringList{QStringLiteral("L.0018"), QStringLiteral("L.0019"), QStringLiteral("L.0041"),
                                           QStringLiteral("L.0042")}));
    EXPECT_EQ(base.campoLog(1, "problema"), QStringLiteral("O campo \"Público Alvo\" do Programa 0003 não pode ser vazio"));
    EXPECT_EQ(base.campoLog(2, "problema"),
              QStringLiteral("O campo \"Indicador da Ação (Produto)\" do Programa 0003 nroProjativ 1902 não pode ser vazio"));
    EXPECT_EQ(base.campoLog(4, "solucao"),
              QStringLiteral("Entre no \"Módulo PPA e clique no menu PPA > 03 - Programas\" e informe"));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(base.campoLog(i, "linha"), QStringLiteral("1"));
}

// The first character of the action number is read as its nature, so a letter there has to be
// logged without losing the record.
TEST(Loa, AmpLogsANatureOfActionThatIsNotANumber) {
    BaseLeiautes base;
    codigosConhecidos(base);
    limpaAcoes(base);
    // The product and the unit of measure are filled in so that the log holds the entry about the
    // nature and no other.
    base.executa(QStringLiteral("insert into tabprojativ (projativ, nome, indicador, codcadunimedida) values "
                                "('X901', 'Ação', 'Produto', 1)"));
    insereAcao(base, 1, 1, "0200301", "0002", "04", "123", "X901", 10, QStringLiteral("Ação"), {}, {});
    quarv::gen::escreverAMP_LOA(base.gerador());
    const QStringList l = base.linhas(QStringLiteral("AMP2019.txt"));
    ASSERT_EQ(l.size(), 2);
    // Offset 15 is where nature and number start, after the type, program, organ, unit, function
    // and subfunction (2+4+2+2+2+3). The "X" becomes 0 and "901" is kept.
    EXPECT_EQ(l[0].mid(15, 4), QStringLiteral("0901"));
    ASSERT_EQ(base.codigos(), QStringList{QStringLiteral("L.9003")});
    EXPECT_TRUE(base.campoLog(1, "problema").contains(QStringLiteral("campo \"naturezaAcao\"")));
}

// Four records are expected: the law, its publication, the fiscal goals and the revenue by
// two-month periods.
TEST(Loa, LdoWritesTheLawTheFiscalGoalsAndTheRevenueSchedule) {
    BaseLeiautes base;
    base.executa(QStringLiteral("delete from ppa_cadastro where modulo = 'LDO'"));
    insereLei(base, 9, "LDO", "NV", val("77"), data(2018, 7, 12), val("3"), val("Jornal"), data(2018, 7, 15));
    // Making each goal depend on its cod shows which rows record 20 uses: the expected amounts are
    // those of cods 1, 3, 5, 6 and 8.
    base.executa(QStringLiteral("update ldo_meta set vcrra = cod * 1000 + 0.5"));
    // A negative goal keeps the 15 positions with the sign in the first: "-00000000250,00". Not
    // being zero, it also raises no warning.
    base.executa(QStringLiteral("update ldo_meta set vcrra = -250 where cod = 6"));
    base.executa(QStringLiteral("delete from prerec"));
    // The amounts 1 to 11 make a swapped month visible in the sums. December is null and must
    // count as zero.
    base.executa(QStringLiteral("insert into prerec (ficha, empresa, codre, vjaneiro, vfevereiro, vmarco, vabril, vmaio, "
                                "vjunho, vjulho, vagosto, vsetembro, voutubro, vnovembro, vdezembro) values (1, 1, "
                                "'1112.50.0.1.00', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, null)"));
    // A second revenue, so that the schedule has to add across rows as well as months: the first
    // period is 1 + 2 + 100 + 0 = 103, the last 11 + 0 + 0 + 0,5 = 11,50.
    base.executa(QStringLiteral("insert into prerec (ficha, empresa, codre, vjaneiro, vfevereiro, vmarco, vabril, vmaio, "
                                "vjunho, vjulho, vagosto, vsetembro, voutubro, vnovembro, vdezembro) values (2, 1, "
                                "'1718.01.2.1.00', 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5)"));
    // Deductions coded 9999 stay out of the schedule.
    base.executa(QStringLiteral("insert into prerec (ficha, empresa, codre, vjaneiro, vfevereiro) values (3, 1, "
                                "'9999.01.2.1.00', 5000, 5000)"));
    quarv::gen::escreverLDO_LOA(base.gerador());
    auto v = [](const char* x) { return N(QString::fromLatin1(x), 15); };
    EXPECT_EQ(base.linhas(QStringLiteral("LDO2019.txt")),
              (QStringList{registroLei("10", QStringLiteral("007718"), QStringLiteral("12072018"), 1),
                           registroPublicacao("11", QStringLiteral("03"), QStringLiteral("Jornal"),
                                              QStringLiteral("15072018"), 2),
                           QStringLiteral("20") + v("1000,50") + v("3000,50") + v("5000,50") +
                               QStringLiteral("-00000000250,00") + v("8000,50") + B(235) + QStringLiteral("000003"),
                           QStringLiteral("21") + v("103,00") + v("7,00") + v("11,00") + v("15,00") + v("19,00") +
                               v("11,50") + B(220) + QStringLiteral("000004"),
                           trailer(310, 5)}));
    EXPECT_TRUE(base.codigos().isEmpty());
}

// The law's checks run case by case first; then the goals and the schedule are emptied to reach
// the remaining codes, L.0027 to L.0032.
TEST(Loa, LdoChecksTheLawTheGoalsAndTheSchedule) {
    struct Caso {
        const char* nome;
        bool semLei;
        Value lei;
        // One value serves both dates and, below, one serves both texts. A null case thus empties
        // the pair, which together with the number gives the five entries L.0021 to L.0025.
        Value datas;  // law and publication dates
        Value texto;  // kind and medium of publication
        QStringList codigos;
    };
    // "1O35" has a letter O in place of the zero. It stays last because the text of its error is
    // read after the loop.
    const Caso casos[] = {
        {"sem lei", true, {}, {}, {}, {QStringLiteral("L.0020")}},
        {"campos vazios", false, nulo(), nulo(), nulo(),
         {QStringLiteral("L.0021"), QStringLiteral("L.0022"), QStringLiteral("L.0023"), QStringLiteral("L.0024"),
          QStringLiteral("L.0025")}},
        {"cinco digitos", false, val("10350"), data(2018, 7, 12), val("2"),
         {QStringLiteral("L.0026"), QStringLiteral("G.0002")}},
        {"nao numerico", false, val("1O35"), data(2018, 7, 12), val("2"), {QStringLiteral("L.9002")}},
    };
    BaseLeiautes base;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        base.executa(QStringLiteral("delete from ppa_cadastro where modulo = 'LDO'"));
        if (!c.semLei)
            insereLei(base, 9, "LDO", "NV", c.lei, c.datas, c.texto, c.texto, c.datas);
        quarv::gen::escreverLDO_LOA(base.gerador());
        const QStringList l = base.linhas(QStringLiteral("LDO2019.txt"));
        // Law, publication, goals, schedule and trailer: the file keeps its five lines whatever is
        // wrong with the law.
        ASSERT_EQ(l.size(), 5);
        if (c.semLei) {
            // With no law the number, the dates and the kind of publication are zeros, and the
            // medium is blank.
            EXPECT_EQ(l[0], registroLei("10", QStringLiteral("000000"), QStringLiteral("00000000"), 1));
            EXPECT_EQ(l[1], registroPublicacao("11", QStringLiteral("00"), QString(), QStringLiteral("00000000"), 2));
        }
        // The demo's nominal-result goal is zero: its warning follows.
        EXPECT_EQ(base.codigos(), c.codigos + QStringList{QStringLiteral("L.0030")});
    }
    EXPECT_EQ(base.campoLog(1, "problema"),
              QStringLiteral("Arquivo \"LDO2019.txt\", linha 1, campo \"LEI\": o valor \"1O35\" não é um número inteiro."));

    // Goals all zero: five warnings after record 20; a schedule of codes 9999
    // only: an error before record 21.
    base.executa(QStringLiteral("update ldo_meta set vcrra = 0"));
    base.executa(QStringLiteral("delete from prerec where codre not like '9999%'"));
    base.executa(QStringLiteral("insert into prerec (ficha, empresa, codre, vjaneiro) values (99999, 1, "
                                "'9999.00.0.0.00', 10)"));
    // A valid law replaces the one numbered "1O35", code 9, so the log below holds the goals and
    // the schedule alone.
    insereLei(base, 10, "LDO", "NV", val("77"), data(2018, 7, 12), val("3"), val("Jornal"), data(2018, 7, 15));
    base.executa(QStringLiteral("delete from ppa_cadastro where codigo = 9"));
    quarv::gen::escreverLDO_LOA(base.gerador());
    const QStringList l = base.linhas(QStringLiteral("LDO2019.txt"));
    ASSERT_EQ(l.size(), 5);
    // Zero goals are written as they are. The five warnings do not change the record.
    EXPECT_EQ(l[2], QStringLiteral("20") + QString(QStringLiteral("000000000000,00")).repeated(5) + B(235) +
                        QStringLiteral("000003"));
    // The revenue of 10 coded 9999 is in the table, yet the six periods are zero: deductions do
    // not count as a calculated schedule.
    EXPECT_EQ(l[3], QStringLiteral("21") + QString(QStringLiteral("000000000000,00")).repeated(6) + B(220) +
                        QStringLiteral("000004"));
    ASSERT_EQ(base.codigos(), (QStringList{QStringLiteral("L.0027"), QStringLiteral("L.0028"), QStringLiteral("L.0029"),
                                           QStringLiteral("L.0030"), QStringLiteral("L.0031"), QStringLiteral("L.0032")}));
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(base.campoLog(i, "tipo"), QStringLiteral("A"));
        EXPECT_EQ(base.campoLog(i, "linha"), QStringLiteral("4"));
    }
    EXPECT_EQ(base.campoLog(6, "tipo"), QStringLiteral("E"));
    EXPECT_EQ(base.campoLog(6, "linha"), QStringLiteral("4"));
    EXPECT_EQ(base.campoLog(6, "problema"), QStringLiteral("O cronograma de Arrecadação não foi calculado"));
}

// The budget law comes from the single set of parameters in paramorc and not from ppa_cadastro.
// The first run has every parameter, the second keeps only the law's number and date.
TEST(Loa, LocWritesTheBudgetLawAndWarnsOfMissingParameters) {
    BaseLeiautes base;
    base.executa(QStringLiteral("update paramorc set lei = '45', dtlei = '2018-12-14', perce = 20, percopcredaro = "
                                "5.5, percopcredint = 10, tipopub_loa = '2', local_publicacao = 'Placar', "
                                "dtpublicacao = '2018-12-17'"));
    quarv::gen::escreverLOC_LOA(base.gerador());
    // The percentages take six positions with two decimals: 20 is "020,00" and 5.5 is "005,50".
    EXPECT_EQ(base.linhas(QStringLiteral("LOC2019.txt")),
              (QStringList{QStringLiteral("10") + QStringLiteral("004518") + QStringLiteral("14122018") +
                               QStringLiteral("020,00") + QStringLiteral("005,50") + QStringLiteral("010,00") + B(278) +
                               QStringLiteral("000001"),
                           QStringLiteral("11") + QStringLiteral("02") + S(QStringLiteral("Placar"), 300) +
                               QStringLiteral("17122018") + QStringLiteral("000002"),
                           trailer(310, 3)}));
    EXPECT_TRUE(base.codigos().isEmpty());

    // Six parameters are taken away and six warnings follow. The place of publication has two
    // blanks instead of null and counts as missing all the same.
    base.executa(QStringLiteral("update paramorc set perce = null, percopcredaro = null, percopcredint = null, "
                                "tipopub_loa = null, local_publicacao = '  ', dtpublicacao = null"));
    quarv::gen::escreverLOC_LOA(base.gerador());
    const QStringList l = base.linhas(QStringLiteral("LOC2019.txt"));
    ASSERT_EQ(l.size(), 3);
    // Offset 16 follows the type, the law and its date (2+6+8); the three percentages of six
    // positions run together from there.
    EXPECT_EQ(l[0].mid(16, 18), QStringLiteral("000,00000,00000,00"));
    EXPECT_EQ(l[1], QStringLiteral("11") + QStringLiteral("00") + B(300) + QStringLiteral("00000000") +
                        QStringLiteral("000002"));
    ASSERT_EQ(base.codigos(), (QStringList{QStringLiteral("L.0033"), QStringLiteral("L.0034"), QStringLiteral("L.0035"),
                                           QStringLiteral("L.0036"), QStringLiteral("L.0037"), QStringLiteral("L.0038")}));
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(base.campoLog(i, "tipo"), QStringLiteral("A"));
    EXPECT_EQ(base.campoLog(6, "problema"), QStringLiteral("Data de Publicação da Lei Orçamentária não informado"));
}

// The same revenues are run four times with one change each. A change is undone by deleting its
// recorc row before the next run, since the expected sequence numbers rely on the original set.
TEST(Loa, RecWritesEachRevenueCodeAndItsSourcesOfFunds) {
    BaseLeiautes base;
    codigosConhecidos(base);
    receitasDeTeste(base);
    // The ICMS deduction of the transfer, with the court's code.
    deducaoDaCota(base, "91728.01.1.1");
    quarv::gen::escreverREC_LOA(base.gerador());

    // Short names for the two builders: record 10 with the total of a revenue code, record 11 with
    // one source of funds.
    const auto r10 = registroReceita10;
    const auto r11 = registroReceita11;
    // The first revenue's sources, 1000,00 and 500,50, add up to its record 10 of 1500,50. For the
    // deduction of the transfer, origin 1728.01.1.1 loses its first digit and gains "91":
    // 917280111.
    EXPECT_EQ(base.linhas(QStringLiteral("REC2019.txt")),
              (QStringList{r10("011199001", QStringLiteral("Imposto de teste"), "000000001500,50", 1),
                           r11("011199001", "100", "000000001000,00", 2),
                           r11("011199001", "120", "000000000500,50", 3),
                           r10("017999001", QStringLiteral("Cota de teste"), "000000002000,00", 4),
                           r11("017999001", "100", "000000002000,00", 5),
                           // Deductions coded 9: "91" and the origin code from its second digit, negative.
                           r10("911199001", QStringLiteral("Imposto de teste"), "-00000000100,00", 6),
                           r11("911199001", "100", "-00000000100,00", 7),
                           r10("917280111", QStringLiteral("Dedução da Cota-Parte do ICMS"), "-00000000400,00", 8),
                           r11("917280111", "100", "-00000000400,00", 9),
                           trailer(128, 10)}));
    EXPECT_TRUE(base.codigos().isEmpty());

    // The name is the first name of the revenue's 11-character code, not the
    // name of its whole origin code.
    base.executa(QStringLiteral("insert into rectab (codre, nomre, codre_origem) values "
                                "('1321.00.1.1', 'Remuneração de teste', null)"));
    // This longer code has a name of its own, ending in "principal", which must not be the one
    // written.
    base.executa(QStringLiteral("insert into rectab (codre, nomre, codre_origem) values "
                                "('1321.00.1.1.01', 'Remuneração de teste - principal', '1321.00.1.1.01')"));
    base.executa(QStringLiteral("insert into recorc (ficha, empresa, codre, poderrec, orgaorec, unidaderec, codlorec, "
                                "fongrupo, foncodigo, totor) values (6, 1, '1321.00.1.1.01', '02', '003', '01', "
                                "'0200301', '1', '00', 10)"));
    quarv::gen::escreverREC_LOA(base.gerador());
    // The pattern is the type 10, the organ 01, the unit 07 and the code 013210011. Sequence 4
    // places the new record right after the three lines of 011199001.
    EXPECT_EQ(base.linhas(QStringLiteral("REC2019.txt")).filter(QRegularExpression(QStringLiteral("^100107013210011"))),
              (QStringList{r10("013210011", QStringLiteral("Remuneração de teste"), "000000000010,00", 4)}));
    base.executa(QStringLiteral("delete from recorc where ficha = 6"));

    // A revenue coded 9 whose court code is the one of a FUNDEB or transfer
    // deduction: one record 10 with their sum, its records 11 once.
    base.executa(QStringLiteral("insert into rectab (codre, nomre, codre_origem) values "
                                "('9728.01.1.1.01', 'Dedução de ICMS de teste', '1728.01.1.1.01')"));
    // Its origin 1728.01.1.1.01 leads to 917280111, the code already used by the deduction of the
    // transfer, so 50 joins the 400.
    base.executa(QStringLiteral("insert into recorc (ficha, empresa, codre, poderrec, orgaorec, unidaderec, codlorec, "
                                "fongrupo, foncodigo, totor) values (5, 1, '9728.01.1.1.01', '02', '003', '01', "
                                "'0200301', '1', '20', 50)"));
    quarv::gen::escreverREC_LOA(base.gerador());
    const QStringList comDeducao = base.linhas(QStringLiteral("REC2019.txt"));
    // One record 10 with -450, not two with the same key.
    EXPECT_EQ(comDeducao.filter(QRegularExpression(QStringLiteral("^100107917280111"))),
              (QStringList{r10("917280111", QStringLiteral("Dedução da Cota-Parte do ICMS"), "-00000000450,00", 8)}));
    EXPECT_EQ(comDeducao.mid(8, 3), (QStringList{r11("917280111", "120", "-00000000050,00", 9),
                                                 r11("917280111", "100", "-00000000400,00", 10),
                                                 trailer(128, 11)}));
    base.executa(QStringLiteral("delete from recorc where ficha = 5"));

    // A source group that is not a number: logged with the field, the file goes on.
    base.executa(QStringLiteral("update recorc set fongrupo = 'A' where ficha = 2"));
    quarv::gen::escreverREC_LOA(base.gerador());
    const QStringList l = base.linhas(QStringLiteral("REC2019.txt"));
    // The same ten lines as in the first run: the bad group costs no record.
    ASSERT_EQ(l.size(), 10);
    // The group that is not a number sorts before the others.
    EXPECT_EQ(l[1], r11("011199001", "020", "000000000500,50", 2));
    ASSERT_EQ(base.codigos(), QStringList{QStringLiteral("L.9004")});
    EXPECT_EQ(base.campoLog(1, "problema"),
              QStringLiteral("Arquivo \"REC2019.txt\", linha 2, campo \"FONGRUPO\": o valor \"A\" não é um número inteiro."));
}

// Appropriations with the same classification share a record 10 with their total, and each source
// of funds has a record 11 below it.
TEST(Loa, DspWritesEachAppropriationAndItsSourcesOfFunds) {
    BaseLeiautes base;
    codigosConhecidos(base);
    base.executa(QStringLiteral("delete from desorc"));
    // The first two rows differ in source and amount alone, so they test the sum: 1000 + 250.75 =
    // 1250.75. The third has another action and nature, 449052.
    const char* const dotacoes[] = {
        "(1, 1, '02', '003', '01', '0002', '04', '123', '2901', '3', '3', '90', '39', '1', '00', 1000)",
        "(2, 1, '02', '003', '01', '0002', '04', '123', '2901', '3', '3', '90', '39', '1', '20', 250.75)",
        "(3, 1, '02', '003', '01', '0002', '04', '123', '1902', '4', '4', '90', '52', '1', '00', 5000)",
    };
    insereDotacoes(base, dotacoes);
    quarv::gen::escreverDSP_LOA(base.gerador());
    // The action number stands whole here, "1902", followed by the nature of expense joined from
    // category, group, modality and element: 4, 4, 90 and 52.
    const QString projeto = QStringLiteral("0002") + QStringLiteral("01") + QStringLiteral("07") + QStringLiteral("04") +
                            QStringLiteral("123") + QStringLiteral("1902") + QStringLiteral("449052");
    const QString atividade = QStringLiteral("0002") + QStringLiteral("01") + QStringLiteral("07") +
                              QStringLiteral("04") + QStringLiteral("123") + QStringLiteral("2901") +
                              QStringLiteral("339039");
    // Action 1902 comes before 2901 although its row was inserted last.
    EXPECT_EQ(base.linhas(QStringLiteral("DSP2019.txt")),
              (QStringList{QStringLiteral("10") + projeto + QStringLiteral("000000005000,00") + B(3) + QStringLiteral("000001"),
                           QStringLiteral("11") + projeto + QStringLiteral("100") + QStringLiteral("000000005000,00") +
                               QStringLiteral("000002"),
                           QStringLiteral("10") + atividade + QStringLiteral("000000001250,75") + B(3) +
                               QStringLiteral("000003"),
                           QStringLiteral("11") + atividade + QStringLiteral("100") + QStringLiteral("000000001000,00") +
                               QStringLiteral("000004"),
                           QStringLiteral("11") + atividade + QStringLiteral("120") + QStringLiteral("000000000250,75") +
                               QStringLiteral("000005"),
                           trailer(41, 6)}));
    EXPECT_TRUE(base.codigos().isEmpty());

    // The bad code is on the row of 250.75, which is one of two sources under the same record 10.
    base.executa(QStringLiteral("update desorc set foncodigo = 'X' where ficha = 2"));
    quarv::gen::escreverDSP_LOA(base.gerador());
    const QStringList l = base.linhas(QStringLiteral("DSP2019.txt"));
    // Still six lines: the unreadable source is logged and its record 11 is written all the same.
    ASSERT_EQ(l.size(), 6);
    ASSERT_EQ(base.codigos(), QStringList{QStringLiteral("L.9005")});
    EXPECT_TRUE(base.campoLog(1, "problema").contains(QStringLiteral("campo \"FONCODIGO\": o valor \"X\"")));
}
