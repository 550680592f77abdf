// The works, contracts, carried-over commitments and budget alterations:
// COB with its inspector, CON with its details and corrections, RSP with its
// payments and cancellations, AOC with its kinds of alteration and summaries.

#include "dadosempenhos.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2018/tdmarqs_2018.h"
#include "generation/catalogo_2019.h"
#include "generation/licitacao.h"

#include <gtest/gtest.h>

namespace {

// The creditor's name as the base holds it; the expected records pad it to 50 places.
const QString kCredor = QStringLiteral("CONSTRUTORA TESTE LTDA");

// Inserts a work whose internal key and number are equal, so one value serves as link and as
// expected output. The unit is passed as text because the layout reads its digits: "02 - Unidade"
// is accepted, while "1" is written but logged.
void obra(BaseLeiautes& base, int numero, const char* unidade) {
    base.executa(QStringLiteral("insert into cadobra (sequencial, numero, ano, empresa, codlo, descricao, lat_inicial, "
                                "long_inicial, unidade, quant, localizacao, bairro) values (?, ?, 2019, 2, '0100101', "
                                "'Reforma do plenário', '-16.6869', '-49.2648', ?, 1200, 'Rua 1, Centro', 'Centro')"),
                 {val(numero), val(numero), val(unidade)});
}

// Assigns an inspector to a work from 1 January 2019 until the given date. The "update or insert"
// lets the same inspector be given to several works without a duplicate row; the assignment itself
// is a plain insert.
void fiscal(BaseLeiautes& base, int obra, int codigo, const char* nome, const char* cpf, const QDate& fim) {
    base.executa(QStringLiteral("update or insert into cadfiscal (codigo, nome, cpf) values (?, ?, ?) matching (codigo)"),
                 {val(codigo), val(nome), val(cpf)});
    base.executa(QStringLiteral("insert into cadobrafiscal (numobra, numfiscal, dtinicio, dtfim) values (?, ?, "
                                "'2019-01-01', ?)"),
                 {val(obra), val(codigo), val(fim)});
}

}  // namespace

// February and March are written from the same data, so the difference in inspector comes from the
// month alone.
TEST(Contratos, CobChoosesTheInspectorInOfficeOnTheMonthsLastDay) {
    BaseLeiautes base;
    preparaEntidade(base);
    // Removes a work that may already have this number, since two rows numbered 7001 would make
    // the expected single line uncertain.
    base.executa(QStringLiteral("delete from cadobra where numero = 7001"));
    obra(base, 7001, "02 - Unidade");
    obra(base, 7002, "1");
    fiscal(base, 7001, 802, "Maria Fiscal", "987.654.321-00", QDate(2019, 12, 31));
    // In office up to 28 February, the last day of that month, so the end date itself counts. The
    // other inspector of the work is in office then too, but was entered earlier with the higher
    // code 802, and isn't the one written.
    fiscal(base, 7001, 801, "João Fiscal", "123.456.789-09", QDate(2019, 2, 28));
    // The same person as on work 7001, but here the assignment ends on 31 January, so in February
    // the name and number of this work are blank.
    fiscal(base, 7002, 801, "João Fiscal", "123.456.789-09", QDate(2019, 1, 31));
    // Work 7001 has a commitment and a contract in February, 7002 a contract.
    empenho(base, 990001, 15, QDate(2019, 2, 12), "100", "51", QStringLiteral("PREGÃO"), kNulo, kNulo, kNulo, val(7001));
    // Moves the contract into February, which brings in the works linked to it below. In March it
    // no longer does, and 7002 drops out.
    base.executa(QStringLiteral("update contratos set dtassi = '2019-02-20' where codigo = 'C9/2019'"));
    base.executa(QStringLiteral("insert into contratos_obra (contrato, codobra) values ('C9/2019', 7001)"));
    base.executa(QStringLiteral("insert into contratos_obra (contrato, codobra) values ('C9/2019', 7002)"));

    // Expected record 10 of a work. The coordinates lose sign and point: -16.6869 becomes
    // 00166869. The quantity 1200 becomes 01200. The widths add up to 324, so the trailer uses
    // 316.
    auto linha = [](int numero, const char* unidade, const QString& nome, const char* cpf, int seq) {
        return QStringLiteral("10") + QStringLiteral("02") + QStringLiteral("01") + N(numero, 4) + QStringLiteral("2019") +
               S(QStringLiteral("Reforma do plenário"), 100) + QStringLiteral("00166869") + QStringLiteral("00492648") +
               N(QString::fromLatin1(unidade), 2) + QStringLiteral("01200") + S(QStringLiteral("Rua 1, Centro"), 100) +
               S(QStringLiteral("Centro"), 20) + S(nome, 50) + N(QString::fromLatin1(cpf), 11) + N(seq, 6);
    };
    quarv::gen::escreverCOB(base.gerador(QStringLiteral("2"), 2));
    // Work 7001 is reached both by a commitment and by a contract of the month, yet it has one
    // line. Unit "1" is written as 01, and the inspector's number loses its punctuation.
    EXPECT_EQ(base.linhas(QStringLiteral("COB0219.txt")),
              (QStringList{linha(7001, "02", QStringLiteral("João Fiscal"), "12345678909", 1),
                           linha(7002, "1", QString(), "", 2), trailer(316, 3)}));
    // The unit "1" and the inspector whose assignment ended in January.
    EXPECT_EQ(base.codigos(),
              (QStringList{QStringLiteral("M.COB.0005"), QStringLiteral("M.COB.0009"), QStringLiteral("M.COB.0010")}));
    // The first log row belongs to the unit of work 7002, which the message names with number and
    // year.
    EXPECT_EQ(base.campoLog(1, "solucao"),
              QStringLiteral("Entre no Módulo Rerivi > Menu Cadastros Auxiliares > 15 - Cadastro de Obras e informe "
                             "(CodObra: 7002/2019)"));

    // March: a new commitment of 7001, whose first inspector's assignment has ended.
    empenho(base, 990002, 16, QDate(2019, 3, 12), "100", "51", QStringLiteral("PREGÃO"), kNulo, kNulo, kNulo, val(7001));
    quarv::gen::escreverCOB(base.gerador(QStringLiteral("2"), 3));
    // One work is left: 7001 through its new commitment, now with the second inspector, whose
    // assignment runs to 31 December.
    EXPECT_EQ(base.linhas(QStringLiteral("COB0319.txt")),
              (QStringList{linha(7001, "02", QStringLiteral("Maria Fiscal"), "98765432100", 1), trailer(316, 2)}));
}

// Three contracts and two amendments of one of them. C7 and C8 show missing data, C9 the complete
// case, which is compared in full.
TEST(Contratos, ConRepeatsTheContractsDetailsUnderTheContractAndEachOfItsAmendments) {
    BaseLeiautes base;
    preparaEntidade(base);
    base.executa(QStringLiteral(
        "update contratos set objeto = 'Reforma do plenário', objeti = 'Detalhe', valcon = 50000, modali = 'DISPENSA DE "
        "LICITAÇÃO', inciso = '2', proclic = '000000/18', nproli = '45/2018', tipoco = '01', balco_debito = "
        "'712310100', tipocoobra = '01', numanu = '0001', dtanula = '2019-04-25' where codigo = 'C9/2019'"));
    base.executa(QStringLiteral("insert into contratos_publicacoes (codigo, contrato, dtpub) values (9001, 'C9/2019', "
                                "'2019-04-09')"));
    // Inserted second but dated earlier than the publication of 9 April, so 5 April is written and
    // neither key nor insertion decides.
    base.executa(QStringLiteral("insert into contratos_publicacoes (codigo, contrato, dtpub) values (9002, 'C9/2019', "
                                "'2019-04-05')"));
    base.executa(QStringLiteral("insert into contratos_obra (contrato, codobra) values ('C9/2019', 7001)"));
    // Two amendments of the contract opened in April: a prorogation and a
    // cancellation.
    base.executa(QStringLiteral("insert into contratosaditamento (codigo, contrato, termo, dtlan, dataabertura, "
                                "dataencerramento, valor, justif, tipohist) values (9001, 'C9/2019', '00001/19', "
                                "'2019-04-20', '2019-04-20', '2020-07-01', 0, 'Prorrogação', 'PRORROGAÇÃO')"));
    base.executa(QStringLiteral("insert into contratosaditamento (codigo, contrato, termo, dtlan, dataabertura, valor) "
                                "values (9002, 'C9/2019', '00000/00', '2019-04-25', '2019-04-25', -1000)"));
    // A contract without unit, object nor subject, with a work.
    base.executa(QStringLiteral(
        "insert into contratos (codigo, contratonum, ano, empresa, codif, dtassi, vigeni, vigenf, valcon, modali, "
        "proclic, nproli, tipoco, balco_debito) values ('C8/2019', '76', 2019, 2, 9001, '2019-04-10', '2019-04-10', "
        "'2019-12-31', 100, 'PREGÃO PRESENCIAL', '000012/19', '12/2019', '01', '712310100')"));
    base.executa(QStringLiteral("insert into cadobra (sequencial, numero, ano, empresa, codlo) values (7003, 7003, 2019, "
                                "2, '0100101')"));
    // The work is linked so that its absence below means something: the contract has a work, and
    // still no record 11 is written.
    base.executa(QStringLiteral("insert into contratos_obra (contrato, codobra) values ('C8/2019', 7003)"));
    // A contract with a work and no sub-subject.
    base.executa(QStringLiteral(
        "insert into contratos (codigo, contratonum, ano, empresa, codloco, codif, dtassi, vigeni, vigenf, valcon, "
        "objeto, modali, proclic, nproli, tipoco, balco_debito, assunto) values ('C7/2019', '75', 2019, 2, '0100101', "
        "9001, '2019-04-11', '2019-04-11', '2019-12-31', 200, 'Pintura', 'PREGÃO PRESENCIAL', '000013/19', '13/2019', "
        "'01', '712310100', '05')"));
    base.executa(QStringLiteral("insert into contratos_obra (contrato, codobra) values ('C7/2019', 7003)"));

    quarv::gen::escreverCON(base.gerador(QStringLiteral("2"), 4));
    const QStringList l = base.linhas(QStringLiteral("CON0419.txt"));
    // C7 has 2 lines, C8 has 1, C9 has 4, its two amendments have 4 each, and the trailer makes
    // 16. The indexing below needs this size.
    ASSERT_EQ(l.size(), 16);
    // The part shared by records 10, 11, 21 and 23 of a contract, 29 characters long. With the
    // record type it makes the 31 characters compared by left(31).
    const QString c7 = QStringLiteral("02") + QStringLiteral("01") + N(75, 20) + QStringLiteral("2019") + QStringLiteral("1");
    // Differs from the others in the second field, 00 in place of unit 01, because this contract
    // has no unit.
    const QString c8 = QStringLiteral("02") + QStringLiteral("00") + N(76, 20) + QStringLiteral("2019") + QStringLiteral("1");
    const QString c9 = QStringLiteral("02") + QStringLiteral("01") + N(77, 20) + QStringLiteral("2019") + QStringLiteral("1");
    // The contracts first, then the amendments.
    EXPECT_EQ(l[0].left(31) + l[0].mid(77, 1) + l[0].mid(896, 12),
              QStringLiteral("10") + c7 + QStringLiteral("1") + QStringLiteral("00000013") + QStringLiteral("2019"));
    // The place that holds 01 for C9 is 00 here, as this contract has no sub-subject; that is also
    // the first logged code. The sequence 2 shows that C7 comes before the other contracts
    // although its date is the latest of the three.
    EXPECT_EQ(l[1], QStringLiteral("11") + c7 + QStringLiteral("00") + QStringLiteral("7003") + QStringLiteral("2019") +
                        B(200) + B(692) + N(2, 6));
    // The contract without unit: "00" in its unit, and no work under it.
    EXPECT_EQ(l[2].left(31), QStringLiteral("10") + c8);
    EXPECT_EQ(l[2].mid(397, 4), QStringLiteral("1300"));
    // The number comes from proclic, "000012/19", split into eight digits and the year written in
    // full.
    EXPECT_EQ(l[2].mid(896, 12), QStringLiteral("00000012") + QStringLiteral("2019"));

    // The contract, a dispensation whose process number comes from the
    // administrative process without its year, the legal basis of its
    // one-digit inciso, the earliest publication; then its amendments, each
    // followed by the same work, prorogation and cancellation.
    const QString texto02 = quarv::gen::Retorna_fundamento_legal(QStringLiteral("02"));
    // An empty text would make the two fields below blank, and the comparison would pass even with
    // the legal basis missing.
    ASSERT_FALSE(texto02.isEmpty());
    // The end of record 10, which the contract and its amendments share. The legal basis fills two
    // fields, of 250 and 245 places. proclic is zero, so nproli "45/2018" is used: without its
    // year it gives 00000045, followed by the contract's 2019, while the 20-place field keeps all
    // its digits, 452018.
    const QString fim = S(kCredor, 50) + QStringLiteral("2") + QStringLiteral("10") + QStringLiteral("02") +
                        S(texto02, 250) + S(texto02, 245) + QStringLiteral("00000045") + QStringLiteral("2019") +
                        N(452018, 20) + QStringLiteral("000") + QStringLiteral("05");
    // Record 10 of the contract (type 1) or of an amendment (type 2). The signing date appears
    // twice, before and after the publication date, which stays 5 April for the amendments too.
    // The field widths add up to 939, hence the 931 of the trailer.
    auto r10 = [&](const char* firmatura, const char* fimVigencia, const char* tipo, const QString& objeto,
                   const char* valor, int seq) {
        return QStringLiteral("10") + c9 + QStringLiteral("12345678000190") + QString::fromLatin1(firmatura) +
               QStringLiteral("05042019") + QString::fromLatin1(firmatura) + QString::fromLatin1(fimVigencia) +
               QString::fromLatin1(tipo) + S(objeto, 255) + V(valor, 13) + fim + N(seq, 6);
    };
    // The three lines repeated under each record 10, with their sequence starting at seq. The 0091
    // is the prorogation in days, from the contract's end on 1 April 2020 to the new end on 1
    // July: 30 + 31 + 30. The cancellation takes its number and date from the contract and its
    // 1000,00 from the amendment of -1000, without the sign.
    auto detalhes = [&](int seq) {
        return QStringList{QStringLiteral("11") + c9 + QStringLiteral("01") + QStringLiteral("7001") +
                               QStringLiteral("2019") + B(200) + B(692) + N(seq, 6),
                           QStringLiteral("21") + c9 + QStringLiteral("0001") + QStringLiteral("20042019") +
                               QStringLiteral("0091") + B(886) + N(seq + 1, 6),
                           QStringLiteral("23") + c9 + QStringLiteral("0001") + QStringLiteral("25042019") +
                               QStringLiteral("00000000") + V("0,00", 13) + V("1000,00", 13) + B(856) + N(seq + 2, 6)};
    };
    QStringList esperado{r10("02042019", "01042020", "1", QStringLiteral("Reforma do plenário"), "50000,00", 4)};
    esperado << detalhes(5);
    // The amendment has its own dates, text and value: the justification takes the place of the
    // object, and the new end replaces the old one.
    esperado << r10("20042019", "01072020", "2", QStringLiteral("Prorrogação"), "0,00", 8) << detalhes(9);
    // This amendment has neither justification nor end date: the object falls back on the
    // contract's, but the end is written as zeros and isn't taken from the contract. Its value
    // keeps the sign, unlike in record 23.
    esperado << r10("25042019", "00000000", "2", QStringLiteral("Reforma do plenário"), "-1000,00", 12)
             << detalhes(13);
    esperado << trailer(931, 16);
    // The first three lines are those of C7 and C8, checked above by parts.
    EXPECT_EQ(l.mid(3), esperado);

    // The order follows the file: the first code is from C7, and the next one, for the missing
    // unit, from C8, as the messages below show.
    EXPECT_EQ(base.codigos(), (QStringList{QStringLiteral("M.CON.0008"), QStringLiteral("M.CON.0001"),
                                           QStringLiteral("M.CON.0002"), QStringLiteral("M.CON.0003"),
                                           QStringLiteral("M.CON.0007")}));
    EXPECT_EQ(base.campoLog(1, "problema"), QStringLiteral("Campo SubAssunto não informado para o Contrato 75/2019"));
    EXPECT_EQ(base.campoLog(2, "problema"), QStringLiteral("Unidade Orçamentária não informada para o Contrato 76/2019"));
    EXPECT_EQ(base.campoLog(2, "solucao"),
              QStringLiteral("Entre no Módulo Rerivi > Menu Cadastros Auxiliares > 11 - Contratos e informe"));
}

// The process number of a dispensation, in both exercises: the year of an
// earlier exercise written before or after the number is taken off (2018,
// else 2017, else 2016), a year inside the digits stays.
TEST(Contratos, ConProcessNumberWithoutTheYearWrittenWithIt) {
    // One way of writing the process number and the two fields it must produce.
    struct Caso {
        const char* nome;
        const char* proclic;  // nullptr: none
        // Null when the dispensation has no number of its own; the number then comes from proclic.
        const char* nproli;
        // Eight digits of number and four of year. "(ano)" is replaced by the exercise under test,
        // so one table serves both; a year written out must come from the data itself.
        const char* processo;  // fields 21 and 22 of record 10, the year as (ano)
        // The same source with its punctuation removed and its year kept, padded to 20 places.
        const char* processoAdm;
    };
    // "00122017" ends in 2017, which leaves 0012 and so 12; "2016/7" begins with 2016, which
    // leaves 7. "120185" has 2018 in the middle and stays whole. "00002018" is nothing but a year
    // after zeros, so the number becomes 0. In the last case "000012/17" gives 12 with its own
    // year 2017.
    const Caso casos[] = {
        {"year_after_slash", nullptr, "45/2018", "00000045(ano)", "00000000000000452018"},
        {"year_before_slash", nullptr, "2018/45", "00000045(ano)", "00000000000000201845"},
        {"year_joined", nullptr, "452018", "00000045(ano)", "00000000000000452018"},
        {"year_inside", nullptr, "120185", "00120185(ano)", "00000000000000120185"},
        {"year_2017_after_zeros", nullptr, "00122017", "00000012(ano)", "00000000000000122017"},
        {"year_alone", nullptr, "00002018", "00000000(ano)", "00000000000000002018"},
        {"year_2016_before", nullptr, "2016/7", "00000007(ano)", "00000000000000020167"},
        // No process number: the administrative process's, and the contract's year.
        {"from_administrative_process", "000000/17", "0152018", "00000015(ano)", "00000000000000152018"},
        {"from_procurement_process", "000012/17", nullptr, "000000122017", "00000000000000001217"},
    };
    for (const int exercicio : {2019, 2018}) {
        SCOPED_TRACE(exercicio);
        BaseLeiautes base(exercicio);
        preparaEntidade(base);
        // The contracts of the base are removed so that line i of the file belongs to case i.
        base.executa(QStringLiteral("delete from contratos where empresa = 2"));
        // The contracts are numbered 81 to 89 and coded P81 to P89. With the same number of
        // digits, their order as text is also that of the table.
        int numero = 80;
        for (const Caso& c : casos)
            base.executa(QStringLiteral("insert into contratos (codigo, contratonum, ano, empresa, codloco, codif, dtassi, "
                                        "vigeni, vigenf, valcon, objeto, modali, inciso, proclic, nproli, tipoco, assunto) "
                                        "values (?, ?, ?, 2, '0100101', 9001, ?, ?, ?, 10, 'Objeto', 'DISPENSA DE "
                                        "LICITAÇÃO', '02', ?, ?, '01', '05')"),
                         {val(QStringLiteral("P%1").arg(++numero)), val(QString::number(numero)), val(exercicio),
                          val(QDate(exercicio, 4, 2)), val(QDate(exercicio, 4, 2)), val(QDate(exercicio, 12, 31)),
                          c.proclic ? val(c.proclic) : nulo(), c.nproli ? val(c.nproli) : nulo()});
        // The layout has a separate writer for 2018, which takes that exercise's own generator
        // type; the expected fields are the same.
        if (exercicio == 2019)
            quarv::gen::escreverCON(base.gerador(QStringLiteral("2"), 4));
        else
            quarv::gen::escreverCON_2018(base.gerador<TDMArqs_2018>(QStringLiteral("2"), 4));
        const QStringList l = base.linhas(QStringLiteral("CON04") + QString::number(exercicio).right(2) +
                                          QStringLiteral(".txt"));
        // Nine contracts and the trailer. Without this size the indexing in the loop could go out
        // of range.
        ASSERT_EQ(l.size(), int(std::size(casos)) + 1);
        for (std::size_t i = 0; i < std::size(casos); ++i) {
            const Caso& c = casos[i];
            SCOPED_TRACE(c.nome);
            // The contract number starts at position 6, after type, organ and unit of two places
            // each. It confirms that the line belongs to this case before its process is compared.
            EXPECT_EQ(l[int(i)].mid(6, 20), N(81 + int(i), 20));
            // Positions 896 to 927: eight of number, four of year and twenty of the complete
            // number, which follow the two fields of the legal basis.
            EXPECT_EQ(l[int(i)].mid(896, 32), QString::fromLatin1(c.processo)
                                                   .replace(QStringLiteral("(ano)"), QString::number(exercicio)) +
                                                   QString::fromLatin1(c.processoAdm));
        }
    }
}

// Two commitments of 2018 seen in March and then in April of 2019, so that the payments can be
// shown to be those of the month alone.
TEST(Contratos, RspListsCarriedOverCommitmentsWithTheMonthsPaymentsAndCancellations) {
    BaseLeiautes base;
    preparaEntidade(base);
    // The budget line that the carried-over entries hang on. Their classification in the file
    // comes instead from the former one stored in the entries.
    base.executa(QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, programa, funcao, "
                                "subfuncao, projativ, categoria, grupo, modalidade, elemento, balco, extra, dotac) values "
                                "(99201, 2, '01', '001', '01', '0100101', '0001', '01', '031', '2001', '3', '3', '90', "
                                "'39', '321110000', 'S', 0)"));
    // Inserts a commitment or, when pkempa is given, a cancellation of the one with that key.
    // Cancellations have a negative amount and no original amount, and carry the number of the
    // commitment they cancel.
    auto resto = [&](int pkemp, int nempg, const QDate& data, const char* valor, const quarv::db::Value& codloAnt,
                     const quarv::db::Value& original, const quarv::db::Value& pkempa) {
        base.executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, datae, codif, vadem, ano_resto, codlo_ant, "
                                    "cfpro_ant, catec_ant, vaoriginal, pkempa) values (?, 99201, ?, ?, 9001, ?, '2018', ?, "
                                    "'01.031.0001.2001', '3.3.90.39.00', ?, ?)"),
                     {val(pkemp), val(nempg), val(data), val(*quarv::db::Decimal::parse(QString::fromLatin1(valor))),
                      codloAnt, original, pkempa});
    };
    resto(990101, 40, QDate(2018, 10, 5), "1000", val("0100101"), val(*quarv::db::Decimal::parse(QStringLiteral("1200"))),
          kNulo);
    // Without the unit of its former classification nor its original amount.
    resto(990102, 41, QDate(2018, 11, 5), "300", kNulo, kNulo, kNulo);
    // Cancellations of 40 in March, entered in its unit: two on the 10th, one
    // on the 20th.
    resto(990111, 40, QDate(2019, 3, 10), "-10", val("0100101"), kNulo, val(990101));
    // On the same day as the one above, so the two need the numbers 1 and 2.
    resto(990112, 40, QDate(2019, 3, 10), "-20", val("0100101"), kNulo, val(990101));
    resto(990113, 40, QDate(2019, 3, 20), "-5", val("0100101"), kNulo, val(990101));
    int ordem = 0;
    // In March 990101 has 100 + 50 = 150 and 990102 has 30. The 999 of April is large and separate
    // so that it would stand out if it slipped into March.
    for (const auto& [pkemp, dia, valor] : {std::tuple{990101, QDate(2019, 3, 4), "100"},
                                            std::tuple{990101, QDate(2019, 3, 9), "50"},
                                            std::tuple{990102, QDate(2019, 3, 9), "30"},
                                            std::tuple{990101, QDate(2019, 4, 9), "999"}})
        base.executa(QStringLiteral("insert into rateio_pagamento (ordpg, ordpgseq, empresa, pkemp, dtlan, valor) values "
                                    "(?, 1, 2, ?, ?, ?)"),
                     {val(++ordem + 990000), val(pkemp), val(dia), val(*quarv::db::Decimal::parse(QString::fromLatin1(valor)))});

    quarv::gen::escreverRSP(base.gerador(QStringLiteral("2"), 3));
    // The 23 digits are programme 0001, unit 01, function 01, subfunction 031, project 2001 and
    // nature 33903900. They are read from the entry's former classification, with the dots
    // removed, and preceded by 21 zeros.
    const QString r40 = QStringLiteral("02") + N(0, 21) + QStringLiteral("00010101031200133903900") + N(40, 6) +
                        QStringLiteral("05102018") + S(kCredor, 50);
    // As above, but with 00 in the place of the unit, which this entry doesn't have.
    const QString r41 = QStringLiteral("02") + N(0, 21) + QStringLiteral("00010001031200133903900") + N(41, 6) +
                        QStringLiteral("05112018") + S(kCredor, 50);
    // Record 11 repeats the line of the cancelled commitment, followed by the date, the number
    // within that date and the amount without sign.
    auto cancelamento = [&](const char* dia, int numero, const char* valor, int seq) {
        return QStringLiteral("11") + r40 + QString::fromLatin1(dia) + N(numero, 3) + V(valor, 13) + B(15) + N(seq, 6);
    };
    // Record 10 gives the original amount, the commitment's amount and what was paid in the month:
    // 1200, 1000 and 150. The cancellations are numbered within each date, so the one of 20 March
    // begins at 1 again. A missing original amount is written as 0,00 and logged.
    EXPECT_EQ(base.linhas(QStringLiteral("RSP0319.txt")),
              (QStringList{QStringLiteral("10") + r40 + V("1200,00", 13) + V("1000,00", 13) + V("150,00", 13) + N(1, 6),
                           cancelamento("10032019", 1, "10,00", 2), cancelamento("10032019", 2, "20,00", 3),
                           cancelamento("20032019", 1, "5,00", 4),
                           // Paid in the month, although it has no unit of its former classification.
                           QStringLiteral("10") + r41 + V("0,00", 13) + V("300,00", 13) + V("30,00", 13) + N(5, 6),
                           trailer(149, 6)}));
    // An ASSERT, because the log fields below are read from this row. The missing unit of
    // commitment 41 causes no code, just the missing original amount.
    ASSERT_EQ(base.codigos(), QStringList{QStringLiteral("M.RSP.0001")});
    EXPECT_EQ(base.campoLog(1, "problema"), QStringLiteral("Valor Original do Empenho de Resto 41 de 05/11/2018 não informado"));
    EXPECT_EQ(base.campoLog(1, "linha"), QStringLiteral("5"));

    // April: the same commitments, with April's payment and no cancellation.
    quarv::gen::escreverRSP(base.gerador(QStringLiteral("2"), 4));
    const QStringList abril = base.linhas(QStringLiteral("RSP0419.txt"));
    // Two commitments and the trailer: those of March reappear though one has no payment, while
    // the cancellations of March don't.
    ASSERT_EQ(abril.size(), 3);
    // Position 138 is the third amount: 112 characters of type and key, then two amounts of 13.
    EXPECT_EQ(abril[0].mid(138, 13), V("999,00", 13));
    EXPECT_EQ(abril[1].mid(138, 13), V("0,00", 13));
}

// A carried-over commitment without a former classification: its CFPRO_ANT
// NULL (the suite's other form of "none" is an empty text) or its nature
// NULL. The NULL line is written as 23 zeros and still finds the month's
// payments and cancellations; the empty-text form gives the unit and the
// nature alone, with its own.
TEST(Contratos, RspFindsThePaymentsAndCancellationsOfACommitmentWithoutAFormerProgramme) {
    // The three commitments cover one form of missing data each, and each has a payment and at
    // least one cancellation, so a key that fails to match would show as 0,00 paid or as a missing
    // record 11.
    for (const int exercicio : {2019, 2018}) {
        SCOPED_TRACE(exercicio);
        BaseLeiautes base(exercicio);
        preparaEntidade(base);
        base.executa(QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, programa, funcao, "
                                    "subfuncao, projativ, categoria, grupo, modalidade, elemento, balco, extra, dotac) "
                                    "values (99201, 2, '01', '001', '01', '0100101', '0001', '01', '031', '2001', '3', "
                                    "'3', '90', '39', '321110000', 'S', 0)"));
        const int ano = exercicio, anterior = exercicio - 1;
        auto resto = [&](int pkemp, int nempg, const QDate& data, const char* valor, const quarv::db::Value& cfpro,
                         const quarv::db::Value& catec, const quarv::db::Value& pkempa) {
            // An entry without a cancelled key is a commitment itself and gets its amount as
            // original amount as well, so nothing is logged for it; a cancellation gets NULL.
            const bool original = pkempa == nulo();
            base.executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, datae, codif, vadem, ano_resto, "
                                        "codlo_ant, cfpro_ant, catec_ant, vaoriginal, pkempa) values (?, 99201, ?, ?, "
                                        "9001, ?, ?, '0100101', ?, ?, ?, ?)"),
                         {val(pkemp), val(nempg), val(data), dec(valor), val(QString::number(anterior)), cfpro, catec,
                          original ? dec(valor) : nulo(), pkempa});
        };
        const quarv::db::Value natureza = val("3.3.90.39.00"), funcional = val("01.031.0001.2001");
        // The number tells the form: 50 has no CFPRO_ANT, 51 has it as text without content, 52
        // has no nature.
        resto(990201, 50, QDate(anterior, 10, 5), "800", nulo(), natureza, nulo());
        resto(990202, 51, QDate(anterior, 11, 5), "600", val(""), natureza, nulo());
        resto(990203, 52, QDate(anterior, 12, 5), "90", funcional, nulo(), nulo());
        // The March cancellations (two of 50 on one day).
        resto(990211, 50, QDate(ano, 3, 12), "-200", nulo(), natureza, val(990201));
        resto(990212, 50, QDate(ano, 3, 12), "-20", nulo(), natureza, val(990201));
        resto(990213, 51, QDate(ano, 3, 12), "-50", val(""), natureza, val(990202));
        resto(990214, 52, QDate(ano, 3, 20), "-5", funcional, nulo(), val(990203));
        int ordem = 0;
        // The days are in March of the exercise under test. Keys and order numbers don't need to
        // change between the two exercises, since each pass of the loop has a base of its own.
        for (const auto& [pkemp, dia, valor] : {std::tuple{990201, 4, "100"}, std::tuple{990202, 9, "30"},
                                                std::tuple{990203, 9, "7"}})
            base.executa(QStringLiteral("insert into rateio_pagamento (ordpg, ordpgseq, empresa, pkemp, dtlan, valor) "
                                        "values (?, 1, 2, ?, ?, ?)"),
                         {val(++ordem + 990000), val(pkemp), val(QDate(ano, 3, dia)), dec(valor)});

        quarv::gen::escreverRSP(base.gerador(QStringLiteral("2"), 3));
        // Organ 02, the old-form line (21 zeros), the origin line, number, date, creditor.
        auto chave = [&](const QString& dotacao, int nempg, const char* data) {
            return QStringLiteral("02") + N(0, 21) + dotacao + N(nempg, 6) + QString::fromLatin1(data) +
                   QString::number(anterior) + S(kCredor, 50);
        };
        // For 51 the unit 01 stands directly before the nature 33903900: the two are joined and
        // the ten digits padded with zeros on the left to 23, so the unit isn't in its usual
        // place. A NULL part, as in 50 and 52, makes the whole of the 23 digits zero.
        const QString r50 = chave(N(0, 23), 50, "0510"), r51 = chave(QStringLiteral("00000000000000133903900"), 51, "0511"),
                      r52 = chave(N(0, 23), 52, "0512");
        const QString mes = QStringLiteral("03") + QString::number(ano);
        // Original and current amount are equal here, because the insert used the same value for
        // both; the cancellations don't reduce the second one.
        auto resto10 = [](const QString& r, const char* valor, const char* pago, int seq) {
            return QStringLiteral("10") + r + V(valor) + V(valor) + V(pago) + N(seq, 6);
        };
        auto cancelamento = [&](const QString& r, const char* dia, int numero, const char* valor, int seq) {
            return QStringLiteral("11") + r + QString::fromLatin1(dia) + mes + N(numero, 3) + V(valor) + B(15) + N(seq, 6);
        };
        // The lines of 50 and 52 differ just in number and date, as both have zeros for their
        // classification. Each cancellation still stands under its own commitment, and numbering
        // restarts with the commitment.
        EXPECT_EQ(base.linhas(QStringLiteral("RSP03") + QString::number(ano).right(2) + QStringLiteral(".txt")),
                  (QStringList{resto10(r50, "800,00", "100,00", 1), cancelamento(r50, "12", 1, "200,00", 2),
                               cancelamento(r50, "12", 2, "20,00", 3), resto10(r51, "600,00", "30,00", 4),
                               cancelamento(r51, "12", 1, "50,00", 5), resto10(r52, "90,00", "7,00", 6),
                               cancelamento(r52, "20", 1, "5,00", 7), trailer(149, 8)}));
        EXPECT_TRUE(base.codigos().isEmpty());
    }
}

// A cancellation's origin line takes the unit of the cancelling entry: an
// entry made in another unit is written with that unit's line, which is not
// the cancelled commitment's, so it is not listed under it.
TEST(Contratos, RspCancellationLineTakesTheUnitOfTheCancellingEntry) {
    // Both exercises run with their own writer, because the rule has to hold in each of them.
    for (const int exercicio : {2019, 2018}) {
        SCOPED_TRACE(exercicio);
        BaseLeiautes base(exercicio);
        preparaEntidade(base);
        // The second unit must exist besides 01, so that the cancellation made in it has a real
        // unit and isn't left out for lack of one.
        base.executa(QStringLiteral("insert into tabunidade (poder, orgao, unidade, codlo, nome, codaudesp) values ('01', "
                                    "'001', '97', '0100197', 'Outra Unidade', 97)"));
        base.executa(QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, programa, funcao, "
                                    "subfuncao, projativ, categoria, grupo, modalidade, elemento, balco, extra, dotac) "
                                    "values (99201, 2, '01', '001', '01', '0100101', '0001', '01', '031', '2001', '3', "
                                    "'3', '90', '39', '321110000', 'S', 0)"));
        const int ano = exercicio, anterior = exercicio - 1;
        // Number 40, programme and nature are fixed, so the unit is the one part of the origin
        // line that can differ between the entries.
        auto resto = [&](int pkemp, const QDate& data, const char* valor, const char* codloAnt,
                         const quarv::db::Value& pkempa) {
            base.executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, datae, codif, vadem, ano_resto, "
                                        "codlo_ant, cfpro_ant, catec_ant, vaoriginal, pkempa) values (?, 99201, 40, ?, "
                                        "9001, ?, ?, ?, '01.031.0001.2001', '3.3.90.39.00', ?, ?)"),
                         {val(pkemp), val(data), dec(valor), val(QString::number(anterior)), val(codloAnt),
                          pkempa == nulo() ? dec(valor) : nulo(), pkempa});
        };
        resto(990101, QDate(anterior, 10, 5), "1000", "0100101", nulo());
        resto(990111, QDate(ano, 3, 10), "-100", "0100101", val(990101));
        // Points to the same commitment by key, on the same day as the cancellation above. Its
        // line would have 97 where the commitment has 01, and that alone keeps it out.
        resto(990112, QDate(ano, 3, 10), "-30", "0100197", val(990101));

        if (exercicio == 2019)
            quarv::gen::escreverRSP(base.gerador(QStringLiteral("2"), 3));
        else
            quarv::gen::escreverRSP_2018(base.gerador<TDMArqs_2018>(QStringLiteral("2"), 3));
        const QString r40 = QStringLiteral("02") + N(0, 21) + QStringLiteral("00010101031200133903900") + N(40, 6) +
                            QStringLiteral("0510") + QString::number(anterior) + S(kCredor, 50);
        // The cancellation of 100 is number 1 and the trailer comes at once: the one of 30 has
        // neither a line nor a gap in the numbers. The commitment had no payment, so its third
        // amount is 0,00.
        EXPECT_EQ(base.linhas(QStringLiteral("RSP03") + QString::number(ano).right(2) + QStringLiteral(".txt")),
                  (QStringList{QStringLiteral("10") + r40 + V("1000,00") + V("1000,00") + V("0,00") + N(1, 6),
                               QStringLiteral("11") + r40 + QStringLiteral("1003") + QString::number(ano) + N(1, 3) +
                                   V("100,00") + B(15) + N(2, 6),
                               trailer(149, 3)}));
    }
}

// One March with most kinds of alteration, compared as a complete file: records 10 to 12 for the
// action, then 90 to 94 for the laws and decrees.
TEST(Contratos, AocWritesEachKindOfAlterationAndTheLawsBehindThem) {
    BaseLeiautes base;
    preparaEntidade(base);
    // Budget, alterations, decrees and authorising laws of the base are removed, as they would add
    // to the totals and to the summary records.
    for (const char* t : {"desald", "caddecreto", "autorcam", "desorc"})
        base.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    // The total of 200000 is the basis of the authorised limits: 10% for law 1100 gives the
    // 20000,00 of record 90, and 5% for law 1150 the 10000,00 of record 92.
    base.executa(QStringLiteral("insert into desorc (ficha, empresa, poder, orgao, unidade, dotac) values (1, 2, '01', "
                                "'001', '01', 200000)"));
    // Lines of one action: two with appropriation (same nature up to the
    // modality), a special, an extraordinary and a new line of ordinary credit.
    const std::tuple<int, const char*, const char*, const char*, const char*> linhas[] = {
        {99301, "90", "39", "10000", "OR"}, {99302, "90", "30", "5000", "OR"}, {99303, "91", "39", "0", "ES"},
        {99304, "92", "39", "0", "EX"}, {99305, "93", "39", "0", "OR"}};
    for (const auto& [ficha, modalidade, elemento, dotac, credito] : linhas)
        base.executa(QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, programa, funcao, "
                                    "subfuncao, projativ, categoria, grupo, modalidade, elemento, fongrupo, foncodigo, "
                                    "vingrupo, extra, dotac, credito) values (?, 2, '01', '001', '01', '0100101', '0001', "
                                    "'01', '031', '2001', '3', '3', ?, ?, '1', '00', '0', 'N', ?, ?)"),
                     {val(ficha), val(modalidade), val(elemento), val(*quarv::db::Decimal::parse(QString::fromLatin1(dotac))),
                      val(credito)});
    // Key, budget line, date, amount, kind of entry and decree. The comments at the ends of the
    // lines give the kind each should have in the file. Several share a day, so the daily
    // numbering is tested as well.
    const std::tuple<int, int, QDate, const char*, int, int> alteracoes[] = {
        {1, 99301, QDate(2019, 2, 10), "1000", 1, 1},   // February
        {2, 99301, QDate(2019, 3, 5), "500", 3, 2},     // 1
        {3, 99302, QDate(2019, 3, 5), "-500", 1, 2},    // 9
        {4, 99303, QDate(2019, 3, 6), "800", 2, 2},     // 6: a special credit opened in the month
        {5, 99304, QDate(2019, 3, 6), "300", 4, 2},     // 11
        {6, 99305, QDate(2019, 3, 7), "200", 1, 2},     // 3, after its new-line entry
        {7, 99301, QDate(2019, 3, 7), "50", 8, 3},      // 13
        {8, 99302, QDate(2019, 3, 7), "-50", 9, 3}};    // 14
    for (const auto& [nlanc, ficha, dia, valor, ie, decreto] : alteracoes)
        base.executa(QStringLiteral("insert into desald (nlanc, ficha, dtlan, valor, ie, decreto) values (?, ?, ?, ?, ?, ?)"),
                     {val(nlanc), val(ficha), val(dia), val(*quarv::db::Decimal::parse(QString::fromLatin1(valor))),
                      val(ie), val(decreto)});
    base.executa(QStringLiteral("insert into caddecreto (decreto, decretonum, dtlan, lei, dtlei) values (1, '11', "
                                "'2019-02-10', '1100', '2018-12-20')"));
    base.executa(QStringLiteral("insert into caddecreto (decreto, decretonum, dtlan, lei, dtlei) values (2, '12', "
                                "'2019-03-05', '1100', '2018-12-20')"));
    base.executa(QStringLiteral("insert into caddecreto (decreto, decretonum, dtlan, lei, dtlei) values (3, '13', "
                                "'2019-03-07', '1150', '2018-12-22')"));
    // The last column separates the two laws: the one with 'N' is summed up in record 90 and the
    // one with 'S' in record 92.
    base.executa(QStringLiteral("insert into autorcam (codigo, lei, dtlei, autperc, lei_remanejamento) values (1, '1100', "
                                "'2018-12-20', 10, 'N')"));
    base.executa(QStringLiteral("insert into autorcam (codigo, lei, dtlei, autperc, lei_remanejamento) values (2, '1150', "
                                "'2018-12-22', 5, 'S')"));
    // Only the row of module ALT gets decree 2; the CASE has no ELSE, so the others become NULL.
    // That decree is the one in record 94.
    base.executa(QStringLiteral("update ppa_cadastro set decreto = case when modulo = 'ALT' then 2 end, exercdecreto = "
                                "'2019'"));

    quarv::gen::escreverAOC(base.gerador(QStringLiteral("2"), 3));
    // Programme, organ, unit, function, subfunction and project, 17 digits in total, common to
    // records 10, 11 and 12.
    const QString acao = QStringLiteral("0001") + QStringLiteral("02") + QStringLiteral("01") + QStringLiteral("01") +
                         QStringLiteral("031") + QStringLiteral("2001");
    // Record 11 describes an alteration by nature: date, number within the day, kind, amount
    // without sign, and the balance before and after it.
    auto r11 = [&](const char* natureza, const char* dia, int seq, const char* tipo, const char* valor, const char* antes,
                   const char* depois, int linha) {
        return QStringLiteral("11") + acao + QString::fromLatin1(natureza) + QString::fromLatin1(dia) + N(seq, 3) +
               QString::fromLatin1(tipo) + V(valor, 13) + V(antes, 13) + V(depois, 13) + B(3) + N(linha, 6);
    };
    // Record 12 repeats the values of record 11 with the source of funds 100 in front of the
    // amounts, in place of the three blanks at the end, so both have 86 characters.
    auto r12 = [&](const char* natureza, const char* dia, int seq, const char* tipo, const char* valor, const char* antes,
                   const char* depois, int linha) {
        return QStringLiteral("12") + acao + QString::fromLatin1(natureza) + QString::fromLatin1(dia) + N(seq, 3) +
               QString::fromLatin1(tipo) + QStringLiteral("100") + V(valor, 13) + V(antes, 13) + V(depois, 13) +
               N(linha, 6);
    };
    // Record 10 starts at 200000 + 15000 + 1000 of February = 216000, and the March alterations
    // add 1300. The balance of nature 3390 runs through elements 39 and 30 together: 15000, 15500,
    // 15000, 15050, 15000. The new budget line has a 16 with zeros that shares number 1 with its
    // 03. The 1800,00 of record 94 equals the positive alterations under decree 2: 500 + 800 + 300
    // + 200.
    EXPECT_EQ(base.linhas(QStringLiteral("AOC0319.txt")),
              (QStringList{
                  // The action's lines also hold the two lines of 100000 of the fixture.
                  QStringLiteral("10") + acao + V("216000,00", 13) + V("217300,00", 13) + B(35) + N(1, 6),
                  r11("339039", "05032019", 1, "01", "500,00", "15000,00", "15500,00", 2),
                  r12("339039", "05032019", 1, "01", "500,00", "15000,00", "15500,00", 3),
                  r11("339030", "05032019", 2, "09", "500,00", "15500,00", "15000,00", 4),
                  r12("339030", "05032019", 2, "09", "500,00", "15500,00", "15000,00", 5),
                  r11("339139", "06032019", 1, "06", "800,00", "0,00", "800,00", 6),
                  r12("339139", "06032019", 1, "06", "800,00", "0,00", "800,00", 7),
                  r11("339239", "06032019", 2, "11", "300,00", "0,00", "300,00", 8),
                  r12("339239", "06032019", 2, "11", "300,00", "0,00", "300,00", 9),
                  r11("339339", "07032019", 1, "16", "0,00", "0,00", "0,00", 10),
                  r12("339339", "07032019", 1, "16", "0,00", "0,00", "0,00", 11),
                  r11("339339", "07032019", 1, "03", "200,00", "0,00", "200,00", 12),
                  r12("339339", "07032019", 1, "03", "200,00", "0,00", "200,00", 13),
                  r11("339039", "07032019", 2, "13", "50,00", "15000,00", "15050,00", 14),
                  r12("339039", "07032019", 2, "13", "50,00", "15000,00", "15050,00", 15),
                  r11("339030", "07032019", 3, "14", "50,00", "15050,00", "15000,00", 16),
                  r12("339030", "07032019", 3, "14", "50,00", "15050,00", "15000,00", 17),
                  QStringLiteral("90") + N(1100, 6) + QStringLiteral("20122018") + V("20000,00", 13) + B(51) + N(18, 6),
                  // Record 91's filler is made of zeros.
                  QStringLiteral("91") + N(1100, 6) + QStringLiteral("20122018") + V("800,00", 13) + N(0, 51) + N(19, 6),
                  QStringLiteral("92") + N(1150, 6) + QStringLiteral("22122018") + V("10000,00", 13) + B(51) + N(20, 6),
                  QStringLiteral("93") + N(1021, 6) + QStringLiteral("10062018") + B(64) + N(21, 6),
                  QStringLiteral("94") + N(1219, 6) + QStringLiteral("05032019") + V("1800,00", 13) + QStringLiteral("1") +
                      B(50) + N(22, 6),
                  trailer(78, 23)}));

    // An entity of another type: the trailer alone.
    quarv::gen::escreverAOC(base.gerador(QStringLiteral("1"), 3));
    // The file has the same name as the one before, so this also shows that a new run replaces its
    // content.
    EXPECT_EQ(base.linhas(QStringLiteral("AOC0319.txt")), QStringList{trailer(78, 1)});
}

// The kind depends on three things: the state of the budget line, the sign of the amount and the
// code ie. The cases go through them with one alteration each.
TEST(Contratos, AocKindOfAlterationFollowsTheLineItsSignAndItsCode) {
    BaseLeiautes base;
    preparaEntidade(base);
    base.executa(QStringLiteral("delete from desald"));
    // One line of each kind, each of its own nature: with budget, special
    // with an earlier alteration, special opened in the month, extraordinary.
    const std::tuple<int, const char*, const char*, const char*> linhas[] = {
        {99401, "71", "1000", "OR"}, {99402, "72", "0", "ES"}, {99403, "73", "0", "ES"}, {99404, "74", "0", "EX"}};
    for (const auto& [ficha, modalidade, dotac, credito] : linhas)
        base.executa(QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, programa, funcao, "
                                    "subfuncao, projativ, categoria, grupo, modalidade, elemento, fongrupo, foncodigo, "
                                    "vingrupo, extra, dotac, credito) values (?, 2, '01', '001', '01', '0100101', '0001', "
                                    "'01', '031', '2001', '3', '3', ?, '39', '1', '00', '0', 'N', ?, ?)"),
                     {val(ficha), val(modalidade), val(*quarv::db::Decimal::parse(QString::fromLatin1(dotac))), val(credito)});
    struct Caso {
        int ficha;
        int ie;
        const char* valor;
        const char* tipo;  // expected kind
    };
    const Caso casos[] = {{99401, 2, "10", "02"}, {99401, 4, "10", "04"}, {99401, 3, "-10", "09"},
                          {99401, 8, "10", "13"}, {99401, 9, "-10", "14"}, {99401, 5, "10", "00"},
                          {99402, 3, "10", "01"}, {99402, 1, "10", "03"}, {99403, 3, "10", "05"},
                          {99403, 2, "10", "06"}, {99403, 1, "10", "07"}, {99403, 4, "10", "08"},
                          {99404, 8, "-10", "11"}, {99404, 1, "10", "11"}};
    // The alteration in March is what makes 99402 a special credit already open when April is
    // written; without it its two cases would be treated like those of 99403.
    base.executa(QStringLiteral("insert into desald (nlanc, ficha, dtlan, valor, ie, decreto) values (1, 99402, "
                                "'2019-03-10', 5, 2, 1)"));
    // Key 1 is taken by the March row, so the cases get 2 to 15. They share one date, and the
    // records must follow this order for the comparison of the lists to hold.
    int nlanc = 1;
    for (const Caso& c : casos)
        base.executa(QStringLiteral("insert into desald (nlanc, ficha, dtlan, valor, ie, decreto) values (?, ?, "
                                    "'2019-04-10', ?, ?, 2)"),
                     {val(++nlanc), val(c.ficha), val(*quarv::db::Decimal::parse(QString::fromLatin1(c.valor))), val(c.ie)});
    quarv::gen::escreverAOC(base.gerador(QStringLiteral("2"), 4));
    QStringList tipos;
    // Record 12 repeats the kind and would double the list, so just record 11 is read. The kind is
    // at position 36, after type, action, nature, date and daily number: 2 + 17 + 6 + 8 + 3.
    for (const QString& l : base.linhas(QStringLiteral("AOC0419.txt")))
        if (l.startsWith(QStringLiteral("11")))
            tipos.append(l.mid(36, 2));
    QStringList esperados;
    for (const Caso& c : casos)
        esperados.append(QString::fromLatin1(c.tipo));
    // The lists are compared whole, so an alteration that wrote no record, or wrote two, fails the
    // test as well as a wrong kind.
    EXPECT_EQ(tipos, esperados);
}
