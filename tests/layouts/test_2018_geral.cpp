// The 2018 writers of the contracts, remainders, units, complementary and
// payroll files: what differs from their 2019 twins (instrument number, works
// of kind 03, legal basis, origin budget line, units of the remainders, the
// trim of text values) and that the twins the exercises share are wired into
// the 2018 catalogue with the 2018 file names.

#include "dadosempenhos.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2018/tdmarqs_2018.h"
#include "generation/licitacao.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using quarv::gen::ExecucaoLeiaute;
using quarv::gen::leiaute2018;

// The name of creditor 9001, to whom the contracts and the remainder below belong.
const QString kCredor = QStringLiteral("CONSTRUTORA TESTE LTDA");

// The 2018 database with entity 2 prepared as the 2019 tests prepare it.
struct Base2018 : BaseLeiautes {
    Base2018() : BaseLeiautes(2018) {
        // Checks that the base really is of exercise 2018, since the tests rest on it. It is an
        // EXPECT because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_EQ(umValor(QStringLiteral("select mexer from cadcli")), QStringLiteral("2018"));
        preparaEntidade(*this);
    }
    // Gives the generator of the 2018 class for entity 2. The inherited gerador without a template
    // argument gives the 2019 one on the same data, and the tests use the pair to show where the
    // two writers part.
    TDMArqs_2018& g2018(int mes) { return gerador<TDMArqs_2018>(QStringLiteral("2"), mes); }
};

}  // namespace

TEST(Leiautes2018, ConSendsTheInstrumentNumberTheWorksOfKind03AndThe2018LegalBasis) {
    Base2018 base;
    // A dispensation (modality as stored) without its own inciso, of kind 03
    // in account 712310900, with a work and a prorogation.
    base.executa(QStringLiteral(
        "insert into contratos (codigo, contratonum, ano, empresa, codloco, codif, dtassi, vigeni, vigenf, valcon, "
        "objeto, objeti, modali, nproli, tipoco, tipocoobra, balco_debito, assunto, seqtce) values ('C1/2018', '31', "
        "2018, 2, '0100101', 9001, '2018-04-03', '2018-04-03', '2019-04-02', 1000, 'Obra da praça', 'Praça central', "
        "'DISPENSA DE LICITAÇÃO', '0152018', '03', '99', '712310900', '05', '7')"));
    base.executa(QStringLiteral("insert into contratos_obra (contrato, codobra) values ('C1/2018', 7001)"));
    // The contract ended on 2 April 2019 and the amendment runs to 1 July 2019, which is 90 days:
    // record 21 is expected with "0090". The term '00001/18' is sent as "0001".
    base.executa(QStringLiteral("insert into contratosaditamento (codigo, contrato, termo, dtlan, dataabertura, "
                                "dataencerramento, valor, justif, tipohist) values (9101, 'C1/2018', '00001/18', "
                                "'2018-04-20', '2018-04-20', '2019-07-01', 0, 'Prorrogação', 'PRORROGAÇÃO')"));
    // A dispensation written in lower case: the procurement record's inciso
    // XVI decides, sent as 15.
    base.executa(QStringLiteral("insert into cadlic (numlic, licit, artigo_inciso) values (9001, 'DISPENSA DE "
                                "LICITAÇÃO', 'Art. 24, inciso XVI da Lei 8.666/93')"));
    // Ties the procurement record to the number that contract C2/2018 holds in numlic; through it
    // the writer reaches the inciso.
    base.executa(QStringLiteral("insert into cadlicitacao (nlicitacao, numlic, obra) values (9001, 9001, 'N')"));
    // The process '000012/17' is sent as number 12 of 2017, and as 1217 in the field of 20 digits.
    // The contract has no seqtce, so its instrument number is "000".
    base.executa(QStringLiteral(
        "insert into contratos (codigo, contratonum, ano, empresa, codloco, codif, dtassi, vigeni, vigenf, valcon, "
        "objeto, modali, proclic, numlic, tipoco, assunto) values ('C2/2018', '32', 2018, 2, '0100101', 9001, "
        "'2018-04-10', '2018-04-10', '2018-12-31', 500, 'Serviço de manutenção', 'Dispensa de licitação', "
        "'000012/17', 9001, '01', '05')"));

    quarv::gen::escreverCON_2018(base.g2018(4));
    const QStringList l = base.linhas(QStringLiteral("CON0418.txt"));
    // Three records for the first contract, one for the second, three for the amendment and the
    // trailer.
    ASSERT_EQ(l.size(), 8);
    // Every record of a contract begins with this key after its type: the contract number in 20
    // digits, its year and a closing "1".
    const QString c1 = QStringLiteral("02") + QStringLiteral("01") + N(31, 20) + QStringLiteral("2018") + QStringLiteral("1");
    const QString c2 = QStringLiteral("02") + QStringLiteral("01") + N(32, 20) + QStringLiteral("2018") + QStringLiteral("1");
    const QString credor = S(kCredor, 50) + QStringLiteral("2");
    // Process number 0152018 without its year; instrument number 7; no legal basis.
    const QString fimC1 = QStringLiteral("10") + QStringLiteral("00") + B(250) + B(245) + QStringLiteral("00000015") +
                          QStringLiteral("2018") + N(152018, 20) + QStringLiteral("007") + QStringLiteral("05");
    // The work appears twice, under the contract and under its amendment, and the two records
    // differ in the line number alone. The description is taken from objeti ('Praça central') and
    // not from objeto. The widths add up to 939, as in the other records of this file.
    auto obraC1 = [&](int seq) {
        return QStringLiteral("11") + c1 + QStringLiteral("99") + QStringLiteral("7001") + QStringLiteral("2019") +
               S(QStringLiteral("Praça central"), 200) + B(692) + N(seq, 6);
    };
    // Record 21 also appears twice, already under the contract itself and again under the
    // amendment. Its date is the amendment's.
    auto prorrogacaoC1 = [&](int seq) {
        return QStringLiteral("21") + c1 + QStringLiteral("0001") + QStringLiteral("20042018") + QStringLiteral("0090") +
               B(886) + N(seq, 6);
    };
    // The contracts first, each with its details; then the amendment, a
    // record 10 of kind 2 followed by the same details of its contract.
    EXPECT_EQ(l[0], QStringLiteral("10") + c1 + QStringLiteral("12345678000190") + QStringLiteral("03042018") +
                        QStringLiteral("00000000") + QStringLiteral("03042018") + QStringLiteral("02042019") +
                        QStringLiteral("1") + S(QStringLiteral("Obra da praça"), 255) + V("1000,00", 13) + credor +
                        fimC1 + N(1, 6));
    EXPECT_EQ(l[1], obraC1(2));
    EXPECT_EQ(l[2], prorrogacaoC1(3));
    const QString texto15 = quarv::gen::Retorna_fundamento_legal(QStringLiteral("15"));
    // An empty text would turn the expected fields into blanks, and a writer that sent no legal
    // text at all would pass.
    ASSERT_FALSE(texto15.isEmpty());
    // Inciso XVI is sent as 15 together with the text of 15, which fills two fields of 250 and 245
    // characters.
    EXPECT_EQ(l[3], QStringLiteral("10") + c2 + QStringLiteral("12345678000190") + QStringLiteral("10042018") +
                        QStringLiteral("00000000") + QStringLiteral("10042018") + QStringLiteral("31122018") +
                        QStringLiteral("1") + S(QStringLiteral("Serviço de manutenção"), 255) + V("500,00", 13) +
                        credor + QStringLiteral("10") + QStringLiteral("15") + S(texto15, 250) + S(texto15, 245) +
                        QStringLiteral("00000012") + QStringLiteral("2017") + N(1217, 20) + QStringLiteral("000") +
                        QStringLiteral("05") + N(4, 6));
    // The dates, the object and the value are the amendment's own: it starts on 20 April, ends on
    // 1 July 2019, takes its justification as object and is worth 0,00. The creditor and the
    // closing fields are repeated from the contract.
    EXPECT_EQ(l[4], QStringLiteral("10") + c1 + QStringLiteral("12345678000190") + QStringLiteral("20042018") +
                        QStringLiteral("00000000") + QStringLiteral("20042018") + QStringLiteral("01072019") +
                        QStringLiteral("2") + S(QStringLiteral("Prorrogação"), 255) + V("0,00", 13) + credor + fimC1 +
                        N(5, 6));
    EXPECT_EQ(l[5], obraC1(6));
    EXPECT_EQ(l[6], prorrogacaoC1(7));
    EXPECT_EQ(l[7], trailer(931, 8));
    // The dispensation without inciso, for the contract and for its amendment.
    EXPECT_EQ(base.codigos(), (QStringList{QStringLiteral("M.CON.0004"), QStringLiteral("M.CON.0004")}));
    EXPECT_EQ(base.campoLog(1, "problema"), QStringLiteral("Campo Inciso não informado para o Contrato 31/2018"));

    // The 2019 writer on the same data: no work of kind 03, no prorogation in
    // account 712310900, instrument number 0, the inciso of the procurement.
    quarv::gen::escreverCON(base.gerador(QStringLiteral("2"), 4));
    const QStringList l19 = base.linhas(QStringLiteral("CON0418.txt"));
    // Three records 10 (two contracts and the amendment) and the trailer: the records 11 and 21
    // are gone.
    ASSERT_EQ(l19.size(), 4);
    // Counted from the end of the 939 characters: 6 of line number, 2 of subject and 3 of
    // instrument number put the latter at position 928.
    EXPECT_EQ(l19[0].mid(928, 3), QStringLiteral("000"));
    EXPECT_EQ(l19[1].mid(399, 2), QStringLiteral("16"));
}

TEST(Leiautes2018, RspBuildsTheOriginBudgetLineFromTheEarlierNatureAlone) {
    Base2018 base;
    base.executa(QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, programa, funcao, "
                                "subfuncao, projativ, categoria, grupo, modalidade, elemento, balco, extra, dotac) values "
                                "(99201, 2, '01', '001', '01', '0100101', '0001', '01', '031', '2001', '3', '3', '90', "
                                "'39', '321110000', 'S', 0)"));
    // Inserts commitment 40 of the 2017 remainders or a change to it. The rows share both earlier
    // natures, 3.3.90.39.00 and 4.4.90.51.00, so the result shows which of the two a writer reads.
    // A pkempa marks a row as a cancellation of the commitment it points to.
    auto resto = [&](int pkemp, const QDate& data, const char* valor, const quarv::db::Value& original,
                     const quarv::db::Value& pkempa) {
        // The values are bound as parameters, and the amount is parsed into a decimal, so no
        // rounding of a floating-point number can enter the sums.
        base.executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, datae, codif, vadem, ano_resto, codlo_ant, "
                                    "cfpro_ant, catec_ant, catec_ant2, vaoriginal, pkempa) values (?, 99201, 40, ?, 9001, "
                                    "?, '2017', '0100101', '01.031.0001.2001', '3.3.90.39.00', '4.4.90.51.00', ?, ?)"),
                     {val(pkemp), val(data), val(*quarv::db::Decimal::parse(QString::fromLatin1(valor))), original,
                      pkempa});
    };
    // The original value is left null. The record is still written, with 1000,00 taken from the
    // commitment, and the gap is logged once.
    resto(990101, QDate(2017, 10, 5), "1000", kNulo, kNulo);
    // Cancellations are stored as negative amounts and sent as positive ones. They are numbered
    // within their day: the two of 10 March get 1 and 2, the one of 20 March starts again at 1.
    resto(990111, QDate(2018, 3, 10), "-10", kNulo, val(990101));
    resto(990112, QDate(2018, 3, 10), "-20", kNulo, val(990101));
    resto(990113, QDate(2018, 3, 20), "-5", kNulo, val(990101));
    // The payment of March fills the third amount of record 10; the cancellations do not change
    // the 1000,00 next to it.
    base.executa(QStringLiteral("insert into rateio_pagamento (ordpg, ordpgseq, empresa, pkemp, dtlan, valor) values "
                                "(990001, 1, 2, 990101, '2018-03-04', 100)"));

    quarv::gen::escreverRSP_2018(base.g2018(3));
    // The origin line is put together from the earlier columns and not from the present budget
    // line. '01.031.0001.2001' is rearranged so that programme 0001 comes first, then unit,
    // function 01, subfunction 031 and action 2001, followed by the eight digits of the nature.
    const QString r40 = QStringLiteral("02") + N(0, 21) + QStringLiteral("00010101031200133903900") + N(40, 6) +
                        QStringLiteral("05102017") + S(kCredor, 50);
    // Repeats the key of the commitment, so that each cancellation can be matched to its record
    // 10.
    auto cancelamento = [&](const char* dia, int numero, const char* valor, int seq) {
        return QStringLiteral("11") + r40 + QString::fromLatin1(dia) + N(numero, 3) + V(valor, 13) + B(15) + N(seq, 6);
    };
    EXPECT_EQ(base.linhas(QStringLiteral("RSP0318.txt")),
              (QStringList{QStringLiteral("10") + r40 + V("0,00", 13) + V("1000,00", 13) + V("100,00", 13) + N(1, 6),
                           cancelamento("10032018", 1, "10,00", 2), cancelamento("10032018", 2, "20,00", 3),
                           cancelamento("20032018", 1, "5,00", 4), trailer(149, 5)}));
    EXPECT_EQ(base.codigos(), QStringList{QStringLiteral("M.RSP.0001")});
    EXPECT_EQ(base.campoLog(1, "problema"), QStringLiteral("Valor Original do Empenho de Resto 40 de 05/10/2017 não informado"));

    // The 2019 writer takes the second earlier nature when it is filled.
    quarv::gen::escreverRSP(base.gerador(QStringLiteral("2"), 3));
    // The origin line starts at position 25, after the record type, the organ and 21 zeros, and
    // takes 23 digits. Its last eight are now 44905100. If the file had no lines, value(0) would
    // give an empty string and the comparison would fail.
    EXPECT_EQ(base.linhas(QStringLiteral("RSP0318.txt")).value(0).mid(25, 23),
              QStringLiteral("00010101031200144905100"));
}

TEST(Leiautes2018, UocAddsTheEarlierUnitsOfTheRemaindersWithoutTheNamesLeadingBlank) {
    Base2018 base;
    // The old unit has code 98 and a name with a leading blank.
    base.executa(QStringLiteral("insert into tabunidade (poder, orgao, unidade, codlo, nome, codaudesp) values ('01', "
                                "'001', '99', '0100199', ' Unidade Antiga', 98)"));
    // The budget line itself points to the present unit 0100101, so the old unit cannot come in
    // through it.
    base.executa(QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, programa, funcao, "
                                "subfuncao, projativ, categoria, grupo, modalidade, elemento, balco, extra, dotac) values "
                                "(99201, 2, '01', '001', '01', '0100101', '0001', '01', '031', '2001', '3', '3', '90', "
                                "'39', '321110000', 'S', 0)"));
    // The earlier location in codlo_ant is the link that brings unit 98 into the 2018 file.
    base.executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, datae, codif, vadem, codlo_ant) values "
                                "(990101, 99201, 40, '2017-10-05', 9001, 1000, '0100199')"));
    const QString antiga = QStringLiteral("10") + QStringLiteral("02") + QStringLiteral("98");

    quarv::gen::escreverUOC_2018(base.g2018(3));
    const QStringList l18 = base.linhas(QStringLiteral("UOC0318.txt"));
    // The file holds other units as well, so the record is picked out by its beginning: type 10,
    // organ 02, unit 98. The pattern must agree with antiga above.
    const QStringList registro = l18.filter(QRegularExpression(QStringLiteral("^100298")));
    ASSERT_EQ(registro.size(), 1);
    // Six digits of key, 50 of name and two more make the 58 characters compared. The name has to
    // start in the first position of its field.
    EXPECT_EQ(registro[0].left(58), antiga + S(QStringLiteral("Unidade Antiga"), 50) + QStringLiteral("00"));
    EXPECT_EQ(registro[0].size(), 390);
    EXPECT_EQ(l18.last().left(2), QStringLiteral("99"));

    quarv::gen::escreverUOC(base.gerador(QStringLiteral("2"), 3));
    // The 2019 writer, run on the same data, does not send the old unit.
    EXPECT_TRUE(base.linhas(QStringLiteral("UOC0318.txt")).filter(QRegularExpression(QStringLiteral("^100298"))).isEmpty());
}

TEST(Leiautes2018, TheComplementaryAndPayrollFilesAreThe2019WritersUnderThe2018Names) {
    Base2018 base;
    // The details refer to the debts by coddic, so they are removed before them. With the tables
    // emptied, the debt inserted below is the only one DIC can report.
    base.executa(QStringLiteral("delete from quarv_dic_detalhe"));
    base.executa(QStringLiteral("delete from quarv_dic"));
    base.executa(QStringLiteral("delete from quarv_dcl"));
    // A debt whose creditor's name has a leading blank.
    base.executa(QStringLiteral("insert into desfor (codif, nome, codtip, insmf, estrangeiro) values (9002, ' BANCO "
                                "TESTE', '01', '00.000.000/0001-91', 'N')"));
    base.executa(QStringLiteral("insert into quarv_dic (coddic, empresa, poder, orgao, unidade, tplancamento, lei, "
                                "codif, vlsaldoant, vlcontrato) values (9001, 2, '01', '001', '01', '03', 12, 9002, "
                                "1000, 5000)"));
    // A detail of kind '01' lowers the debt: the balance of 1000 less these 100 of February opens
    // March at 900.
    base.executa(QStringLiteral("insert into quarv_dic_detalhe (coddic, mesref, tpdetalhe, vlrdetalhe) values (9001, "
                                "'02', '01', 100)"));
    // A detail of kind '04' raises it: 900 plus 30 closes March at 930. Being of the month of the
    // run, the 30 also appears in a field of its own, which the February detail does not.
    base.executa(QStringLiteral("insert into quarv_dic_detalhe (coddic, mesref, tpdetalhe, vlrdetalhe) values (9001, "
                                "'03', '04', 30)"));
    base.executa(QStringLiteral("update tabempresa set tipo = '02' where empresa = (select empresa from cadcli)"));
    // A personnel commitment of March and one of another group.
    base.executa(QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, programa, funcao, "
                                "subfuncao, projativ, categoria, grupo, modalidade, elemento, extra, dotac) values "
                                "(99301, 2, '01', '001', '01', '0100101', '0001', '01', '031', '2001', '3', '1', '90', "
                                "'11', 'N', 0)"));
    // Group 1 makes this a personnel commitment, the one EFP is expected to send. Its nature is
    // written as 319011, followed by the sub-element 01.
    base.executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, datae, codif, vadem, categoria, grupo, "
                                "modalidade, elemento, desdobro) values (990301, 99301, 77, '2018-03-05', 9001, 2500, "
                                "'3', '1', '90', '11', '01')"));
    // Commitment 78 is of the same day and creditor but of group 4, and must be missing from EFP.
    base.executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, datae, codif, vadem, categoria, grupo, "
                                "modalidade, elemento, desdobro) values (990302, 99101, 78, '2018-03-05', 9001, 100, "
                                "'4', '4', '90', '51', '01')"));

    // A single generator writes the six files one after the other, so this also shows that a
    // layout does not disturb the next.
    TDMArqs_2018& g = base.g2018(3);
    // The writers are reached through the 2018 catalogue, so a row tied to the wrong writer or
    // file name would show in the lines read below.
    for (const char* codigo : {"DCL", "DIC", "PAR", "DFR", "AAL"})
        g.geraLeiaute(leiaute2018(ExecucaoLeiaute::Mensal, codigo));
    // EFP belongs to the payroll run and is looked up there, not among the monthly layouts.
    g.geraLeiaute(leiaute2018(ExecucaoLeiaute::Folha, "EFP"));

    EXPECT_EQ(base.linhas(QStringLiteral("DCL0318.txt")), QStringList{trailer(82, 1)});
    EXPECT_EQ(base.linhas(QStringLiteral("PAR0318.txt")), QStringList{trailer(54, 1)});
    EXPECT_EQ(base.linhas(QStringLiteral("AAL0318.txt")), QStringList{trailer(279, 1)});
    // DFR is checked by its last line alone: the trailer's number must equal the count of lines,
    // whatever stands before it.
    EXPECT_EQ(base.linhas(QStringLiteral("DFR0318.txt")).last(), trailer(205, base.linhas(QStringLiteral("DFR0318.txt")).size()));
    // Balance before March 900, restatement 30, balance after 930; the law
    // without a date is its number alone.
    EXPECT_EQ(base.linhas(QStringLiteral("DIC0318.txt")),
              (QStringList{QStringLiteral("10") + QStringLiteral("02") + QStringLiteral("01") + QStringLiteral("03") +
                               N(12, 8) + QStringLiteral("00000000") + S(QStringLiteral("BANCO TESTE"), 80) +
                               QStringLiteral("2") + QStringLiteral("00000000000191") + V("900,00", 13) +
                               V("5000,00", 13) + V("0,00", 13) + V("0,00", 13) + V("0,00", 13) + V("30,00", 13) +
                               V("930,00", 13) + N(1, 6),
                           trailer(208, 2)}));
    // Action 2001 is split into "2" and "001" here, unlike in AOC, where its four digits stay
    // together.
    EXPECT_EQ(base.linhas(QStringLiteral("EFP0318.txt")),
              (QStringList{QStringLiteral("10") + QStringLiteral("0001") + QStringLiteral("02") + QStringLiteral("01") +
                               QStringLiteral("01") + QStringLiteral("031") + QStringLiteral("2") + QStringLiteral("001") +
                               QStringLiteral("319011") + QStringLiteral("01") + N(77, 6) + QStringLiteral("05032018") +
                               V("2500,00", 13) + N(1, 6),
                           trailer(52, 2)}));
    // None of the six layouts may log anything on this data.
    EXPECT_TRUE(base.codigos().isEmpty());
}
