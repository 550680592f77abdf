// The 2018 budget alteration and commitment layouts on a 2018 demo database:
// AOC with its element "00" and its balances over every earlier alteration,
// EMP with the contract's sequence and no contract record, EOC of the month's
// commitments with a work or a contract.

#include "dadosempenhos.h"
#include "generation/catalogo.h"
#include "generation/licitacao.h"

#include <gtest/gtest.h>

using quarv::gen::ExecucaoLeiaute;

namespace {

// Writes a layout of the 2018 monthly run through its catalogue row.
void gera(TDmArqs_2019& g, std::string_view codigo) {
    // Finding the writer by its code makes these tests cover the catalogue row as well: a code
    // tied to the wrong writer would fail them.
    g.geraLeiaute(g.leiaute(ExecucaoLeiaute::Mensal, codigo));
}

}  // namespace

TEST(Empenhos2018, AocReportsTheElementUpToTheModalityAndBalancesOverEveryEarlierAlteration) {
    BaseLeiautes base(2018);
    preparaEntidade(base);
    // With desald emptied, the two alterations inserted below are the only ones that can enter the
    // balances.
    for (const char* t : {"desald", "caddecreto", "autorcam"})
        base.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    // The budget line starts at 10000 and has element 39. The file is expected to show 339000:
    // category 3, group 3 and modality 90 stay, the element gives way to "00". Funding group 1 and
    // code 00 come out joined as "100" in record 12.
    base.executa(QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, programa, funcao, "
                                "subfuncao, projativ, categoria, grupo, modalidade, elemento, fongrupo, foncodigo, "
                                "vingrupo, extra, dotac, credito) values (99301, 2, '01', '001', '01', '0100101', "
                                "'0001', '01', '031', '2001', '3', '3', '90', '39', '1', '00', '0', 'N', 10000, 'OR')"));
    // Altered in February and again in March.
    base.executa(QStringLiteral("insert into desald (nlanc, ficha, dtlan, valor, ie, decreto) values (1, 99301, "
                                "'2018-02-10', 1000, 1, 1)"));
    // February took the 10000 to 11000, which is the balance before this alteration; its 500 makes
    // 11500 after it. Counting March alone would give 10000 and 10500.
    base.executa(QStringLiteral("insert into desald (nlanc, ficha, dtlan, valor, ie, decreto) values (2, 99301, "
                                "'2018-03-05', 500, 3, 2)"));

    TDmArqs_2019& g = base.gerador(QStringLiteral("2"), 3);
    gera(g, "AOC");
    // The key of the action puts the programme first, although the budget line is classified by
    // function and subfunction too. Records 10, 11 and 12 all begin with it after their type.
    const QString acao = QStringLiteral("0001") + QStringLiteral("02") + QStringLiteral("01") + QStringLiteral("01") +
                         QStringLiteral("031") + QStringLiteral("2001");
    const QString alteracao = acao + QStringLiteral("339000") + QStringLiteral("05032018") + N(1, 3) +
                              QStringLiteral("01");
    const QStringList linhas = base.linhas(QStringLiteral("AOC0318.txt"));
    // Records 10, 11 and 12 and the trailer; the February alteration gets no record of its own in
    // the March file. The assertion also guards the indexing below.
    ASSERT_EQ(linhas.size(), 4) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("10") + acao));
    // The February alteration is in the balances before and after March's.
    EXPECT_EQ(linhas.mid(1, 2),
              (QStringList{QStringLiteral("11") + alteracao + V("500,00", 13) + V("11000,00", 13) +
                               V("11500,00", 13) + B(3) + N(2, 6),
                           QStringLiteral("12") + alteracao + QStringLiteral("100") + V("500,00", 13) +
                               V("11000,00", 13) + V("11500,00", 13) + N(3, 6)}));
    EXPECT_EQ(linhas[3], trailer(78, 4));
    EXPECT_TRUE(base.codigos().isEmpty());
}

namespace {

// The legislative's commitments of 2018 with the person responsible in office.
void prepara2018(BaseLeiautes& base) {
    preparaEntidade(base);
    // The start date is moved to January so that person 901 is in office in March 2018, the month
    // of the EMP runs below. It has to follow preparaEntidade, which provides the row.
    base.executa(QStringLiteral("update responsaveis set data_inicio = '2018-01-01' where empresa = 2 and codigo = 901"));
}

}  // namespace

TEST(Empenhos2018, EmpWritesACommitmentWithAContractWithItsOwnProcurementAndTheContractsSequence) {
    BaseLeiautes base(2018);
    prepara2018(base);
    // The sequence is stored as text and sent with three digits: '5' is expected as "005".
    base.executa(QStringLiteral("update contratos set seqtce = '5' where codigo = 'C9/2019'"));
    // This commitment has a work and no contract, the next one a contract and no work, so each
    // shows what the other must lack. The process "000045/18" is sent as number 45 in eight digits
    // followed by the full year 2018.
    empenho(base, 990001, 15, QDate(2018, 3, 12), "1234.56", "51", QStringLiteral("DISPENSA DE LICITAÇÃO"), val("4"),
            val("000045/18"), kNulo, val(7001));
    empenho(base, 990002, 16, QDate(2018, 3, 13), "500", "39", QStringLiteral("DISPENSA DE LICITAÇÃO"), val("4"),
            val("000046/18"), val("C9/2019"), kNulo);

    gera(base.gerador(QStringLiteral("2"), 3), "EMP");
    // The expected text comes from the lookup itself, so the test pins the place and the two
    // widths of the text (213 and 282) but not its wording.
    const QString texto04 = quarv::gen::Retorna_fundamento_legal(QStringLiteral("04"));
    // Creditor, history and person responsible are the same for both commitments and stand
    // together at the end of record 10, just before the line number.
    const QString credor = S(QStringLiteral("CONSTRUTORA TESTE LTDA"), 50) + QStringLiteral("2") +
                           QStringLiteral("12345678000190") + S(QStringLiteral("Reforma do plenário"), 255) +
                           QStringLiteral("11122233344") + S(QStringLiteral("Ana Empenhadora"), 50);
    // The parameters are what differs between the two records 10. Without a contract the sequence
    // is "000" and the subject "99"; with one they are the contract's "005" and "05".
    auto r10 = [&](const char* elemento, int nempg, const char* processo, const char* seq, const char* assunto,
                   const char* dia, const char* valor, int linha) {
        return QStringLiteral("10") + classificacao(elemento, nempg) + QStringLiteral("10") + QStringLiteral("04") +
               S(texto04, 213) + S(texto04, 282) + N(QString::fromLatin1(processo), 8) + QStringLiteral("2018") +
               N(QStringLiteral("452019"), 20) + QString::fromLatin1(seq) + QString::fromLatin1(assunto) +
               QStringLiteral("01") + QString::fromLatin1(dia) + V(valor, 13) + credor + N(linha, 6);
    };
    EXPECT_EQ(base.linhas(QStringLiteral("EMP0318.txt")),
              (QStringList{
                  r10("51", 15, "45", "000", "99", "12032018", "1234,56", 1),
                  QStringLiteral("11") + classificacao("51", 15) + QStringLiteral("001000") + V("1234,56", 13) +
                      B(921) + N(2, 6),
                  QStringLiteral("12") + classificacao("51", 15) + QStringLiteral("01") + QStringLiteral("7001") +
                      QStringLiteral("2019") + V("1234,56", 13) + B(917) + N(3, 6),
                  // Its own modality and legal basis, the contract's sequence and subject; no record 13.
                  r10("39", 16, "46", "005", "05", "13032018", "500,00", 4),
                  QStringLiteral("11") + classificacao("39", 16) + QStringLiteral("001000") + V("500,00", 13) +
                      B(921) + N(5, 6),
                  trailer(971, 6)}));
    EXPECT_TRUE(base.codigos().isEmpty()) << base.codigos().join(' ').toStdString();
}

TEST(Empenhos2018, EmpLogsAContractSequenceWiderThanItsField) {
    BaseLeiautes base(2018);
    prepara2018(base);
    // Five digits for a field of three.
    base.executa(QStringLiteral("update contratos set seqtce = '12345' where codigo = 'C9/2019'"));
    empenho(base, 990002, 16, QDate(2018, 3, 13), "500", "39", QStringLiteral("DISPENSA DE LICITAÇÃO"), val("4"),
            val("000046/18"), val("C9/2019"), kNulo);
    gera(base.gerador(QStringLiteral("2"), 3), "EMP");
    const QStringList linhas = base.linhas(QStringLiteral("EMP0318.txt"));
    ASSERT_EQ(linhas.size(), 3);
    // The line keeps its width.
    EXPECT_EQ(linhas[0].size(), 979);
    // One log row is required for the one bad contract; the test does not pin which code it has.
    EXPECT_EQ(base.codigos().size(), 1) << base.codigos().join(' ').toStdString();
}

TEST(Empenhos2018, EocReportsTheMonthsCommitmentsWithAWorkOrAContract) {
    BaseLeiautes base(2018);
    prepara2018(base);
    // The contract is signed in the month of the run, so a choice by signature date would bring in
    // the February commitment 17 as well. It must stay out: the commitment's own date decides.
    base.executa(QStringLiteral("update contratos set dtassi = '2018-03-20' where codigo = 'C9/2019'"));
    // March, with a work and a contract.
    empenho(base, 990001, 15, QDate(2018, 3, 12), "1234.56", "51", QStringLiteral("PREGÃO"), kNulo, kNulo,
            val("C9/2019"), val(7001));
    // March, with neither.
    empenho(base, 990002, 16, QDate(2018, 3, 13), "500", "39", QStringLiteral("PREGÃO"), kNulo, kNulo, kNulo, kNulo);
    // February, whose contract was signed in March.
    empenho(base, 990003, 17, QDate(2018, 2, 13), "700", "39", QStringLiteral("PREGÃO"), kNulo, kNulo,
            val("C9/2019"), kNulo);
    // March, with a contract only.
    empenho(base, 990004, 18, QDate(2018, 3, 14), "800", "39", QStringLiteral("PREGÃO"), kNulo, kNulo,
            val("C9/2019"), kNulo);

    gera(base.gerador(QStringLiteral("2"), 3), "EOC");
    // Commitments 16 and 17 get no key here because neither is expected. The key fills 31
    // characters and the records are 77 wide. The amount takes 13 positions in record 11 but 11 in
    // record 12.
    const QString c15 = classificacao("51", 15), c18 = classificacao("39", 18);
    EXPECT_EQ(base.linhas(QStringLiteral("EOC0318.txt")),
              (QStringList{QStringLiteral("10") + c15 + B(38) + N(1, 6),
                           QStringLiteral("11") + c15 + QStringLiteral("01") + QStringLiteral("7001") +
                               QStringLiteral("2019") + V("1234,56", 13) + B(15) + N(2, 6),
                           QStringLiteral("12") + c15 + QStringLiteral("01") + N(77, 20) + QStringLiteral("2019") +
                               QStringLiteral("1") + V("1234,56", 11) + N(3, 6),
                           QStringLiteral("10") + c18 + B(38) + N(4, 6),
                           QStringLiteral("12") + c18 + QStringLiteral("01") + N(77, 20) + QStringLiteral("2019") +
                               QStringLiteral("1") + V("800,00", 11) + N(5, 6),
                           trailer(69, 6)}));
}

// The person responsible of record 10 is the entity's first one (by code)
// responsible for commitments and in office in the month; none leaves the
// fields empty.
TEST(Empenhos2018, EmpWritesTheFirstPersonResponsibleForCommitmentsInOfficeInTheMonth) {
    // Each case changes who may answer for commitments and then runs the whole EMP layout.
    struct Caso {
        const char* nome;
        const char* ajuste;  // applied to the legislative's people responsible
        // The CPF is written without punctuation: "555.666.777-88" becomes eleven digits.
        QString esperado;    // CPF and name as written
    };
    // With both people eligible, 901 comes before 902. When 901 leaves on 28 February, 902 takes
    // over for March. With nobody eligible, the CPF is eleven zeros and the name fifty blanks, so
    // the record keeps its width.
    const Caso casos[] = {
        {"o_primeiro_pelo_codigo", "update responsaveis set resp_emp = 'S' where empresa = 2 and codigo = 902",
         QStringLiteral("11122233344") + S(QStringLiteral("Ana Empenhadora"), 50)},
        {"o_primeiro_fora_do_cargo",
         "update responsaveis set resp_emp = 'S', data_fim = case codigo when 901 then date '2018-02-28' else "
         "data_fim end where empresa = 2 and codigo in (901, 902)",
         QStringLiteral("55566677788") + S(QStringLiteral("Bruno Segundo"), 50)},
        {"nenhum", "update responsaveis set resp_emp = null where empresa = 2",
         QStringLiteral("00000000000") + B(50)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case builds its own base, so the update of one case does not reach the next and the
        // key 990002 can be inserted again.
        BaseLeiautes base(2018);
        prepara2018(base);
        base.insereResponsavel(2, 902, QStringLiteral("1"), QStringLiteral("Bruno Segundo"),
                               QStringLiteral("555.666.777-88"), QDate(2018, 1, 1), QDate(2020, 12, 31));
        // The update must come after the insertion above, since in the first two cases it changes
        // the row of person 902.
        base.executa(QString::fromLatin1(c.ajuste));
        empenho(base, 990002, 16, QDate(2018, 3, 13), "500", "39", QStringLiteral("DISPENSA DE LICITAÇÃO"),
                val("4"), val("000046/18"), kNulo, kNulo);
        gera(base.gerador(QStringLiteral("2"), 3), "EMP");
        const QStringList linhas = base.linhas(QStringLiteral("EMP0318.txt"));
        ASSERT_EQ(linhas.size(), 3) << linhas.join('\n').toStdString();
        // Dropping the six digits of the line number leaves the person responsible at the end of
        // the record: 11 digits of CPF and 50 characters of name make 61.
        EXPECT_EQ(linhas[0].chopped(6).right(61), c.esperado);
    }
}
