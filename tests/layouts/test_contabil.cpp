// The accounting files: the chart of accounts (PCT) and the accounting
// entries with their detail kinds (LNC).

#include "dadosdiario.h"
#include "generation/catalogo_2019.h"
#include "generation/errogeracao.h"
#include "generation/leituraporpartes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using quarv::db::val;

// ---------------------------------------------------------------- PCT

struct ContaPlano {
    // Nine digits without separators; ancestral() cuts them by position.
    const char* balco;
    const char* titulo;
    // 'S' for a synthetic account, 'A' for one that takes entries; written unchanged into record
    // 12.
    const char* tipo;
    // Stored as given, and the expected nature agrees with it for these six accounts.
    const char* dc;
    const char* supFinan;  // nullptr: NULL
    // Depth of the account, 1 to 7; planoDeTeste() leaves the level columns beyond it NULL.
    int nivel;
};

// Levels 1..5 of one digit and 6, 7 of two: the account's ancestor at a level.
QString ancestral(const QString& balco, int nivel) {
    // Digits kept at each level. For "111110601", level 5 keeps 11111 and gives "111110000", level
    // 6 keeps 1111106 and gives "111110600", level 7 keeps the whole code. The level must be from
    // 1 to 7, as it indexes the array without a check.
    static const int fim[7] = {1, 2, 3, 4, 5, 7, 9};
    // leftJustified() pads on the right, so an ancestor has nine digits again and can be compared
    // with an account code.
    return balco.left(fim[nivel - 1]).leftJustified(9, QLatin1Char('0'));
}

// Replaces the whole chart, since the PCT test compares the complete file: an account left over
// from the base would add a record 12 and shift the sequence numbers after it.
void planoDeTeste(BaseLeiautes& base) {
    base.executa(QStringLiteral("delete from conpla_tce"));
    // The set covers the branches of the indicator: no value on the two roots, F and P on accounts
    // of classes 1 and 2, X on 123110101, which gives two records, and F on 331110101, which is
    // still written as 0 because it is outside those classes. The first analytical title holds a
    // line break and accents for the title clean-up.
    const ContaPlano contas[] = {
        {"100000000", "ATIVO", "S", "D", nullptr, 1},
        {"200000000", "PASSIVO", "S", "C", nullptr, 1},
        {"111110601", "BANCOS CONTA MOVIMENTO\r\nRECURSOS PRÓPRIOS", "A", "D", "F", 7},
        {"123110101", "BENS MÓVEIS", "A", "D", "X", 7},
        {"218810102", "INSS RETIDO", "A", "C", "P", 7},
        {"331110101", "VENCIMENTOS", "A", "D", "F", 7},
    };
    for (const ContaPlano& c : contas) {
        // The first five values of the insert, in the order of its columns. The title goes through
        // fromUtf8() because it has accented letters.
        quarv::db::Params p{val(c.balco), val(QString::fromUtf8(c.titulo)), val(c.tipo), val(c.dc),
                            c.supFinan ? val(c.supFinan) : quarv::db::Value(quarv::db::Null{})};
        // Fills n1 to n7. A root of level 1 gets n1 = "100000000" and six NULLs; an account of
        // level 7 gets seven codes, the last being itself. Exactly seven values must be added, to
        // make up the twelve placeholders below.
        for (int n = 1; n <= 7; ++n)
            p.push_back(n <= c.nivel ? val(ancestral(QString::fromLatin1(c.balco), n))
                                     : quarv::db::Value(quarv::db::Null{}));
        base.executa(QStringLiteral("insert into conpla_tce (balco, titco, tipo, d_c, identificador_sup_finan, n1, n2, "
                                    "n3, n4, n5, n6, n7) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     p);
    }
}

// Expected record 12. The account stands twice: padded to 30 places at the start and with its bare
// nine digits near the end. The widths add up to 185, the length of records 10 and 11 too. The
// title is passed already cleaned, as plain Latin-1 text, so the test and not this helper states
// what the clean-up should give.
QString linhaConta(const QString& tipoUnidade, const char* balco, char ind, const QString& pai, int nivel,
                   const char* titulo, char natureza, char tipo, char indPcasp, int seq) {
    return QStringLiteral("12") + tipoUnidade + ND(QString::fromLatin1(balco), 30) + QLatin1Char(ind) + ND(pai, 30) +
           N(nivel, 2) + S(QString::fromLatin1(titulo), 100) + QLatin1Char(natureza) + QLatin1Char(tipo) +
           QString::fromLatin1(balco) + QLatin1Char(indPcasp) + N(seq, 6);
}

}  // namespace

// In 2019 every unit type is followed by the levels and the accounts; in
// 2018 the first one only, and a later unit type is a record 10 alone.
class PlanoContasExercicio : public ::testing::TestWithParam<int> {};

// Builds the complete expected file for one exercise and compares it line by line, so order,
// numbering and fillers are all checked at once.
TEST_P(PlanoContasExercicio, JanuaryWritesEveryUnitTypeWithTheLevelsAndAccounts) {
    BaseLeiautes base(GetParam());
    planoDeTeste(base);
    // Two unit types among the units of the executive's budget lines.
    base.executa(QStringLiteral("update tabunidade set codtce = '02'"));
    // Must follow the update above, which gives every unit the type 02; in the reverse order it
    // would erase the 05. The unit is taken from the first budget line of entity 1, so that the
    // type 05 is sure to be among the units used there.
    base.executa(QStringLiteral("update tabunidade set codtce = '05' where codlo = (select first 1 d.codlo from "
                                "desdis d where d.empresa = 1 and d.extra = 'N' order by d.ficha)"));
    TDmArqs_2019& g = base.gerador(QStringLiteral("1"), 1);
    // The layout is looked up by its acronym among the monthly ones, whereas the next test calls
    // escreverPCT() directly. This also checks that the exercise in use offers the layout.
    g.geraLeiaute(g.leiaute(quarv::gen::ExecucaoLeiaute::Mensal, "PCT"));

    QStringList esperado;
    // One sequence runs through the whole file and isn't restarted at the second unit type. The
    // chained << below rely on C++17, where the left operand is evaluated first, so the ++seq take
    // effect in the written order.
    int seq = 0;
    for (const QString tu : {QStringLiteral("02"), QStringLiteral("05")}) {
        esperado << QStringLiteral("10") + tu + QStringLiteral("0") + B(174) + N(++seq, 6);
        // In 2018 the second type stops after its record 10: 1 + 7 + 7 lines for type 02, one for
        // 05, and the trailer is number 17. In 2019 both types have 15 lines and the trailer is
        // number 31.
        if (GetParam() == 2018 && tu == u"05")
            break;
        // Seven records 11, giving the level and its number of digits: 1 up to level 5 and 2 for
        // levels 6 and 7, the same cut as in ancestral().
        for (int n = 1; n <= 7; ++n)
            esperado << QStringLiteral("11") + tu + N(n, 2) + N(n <= 5 ? 1 : 2, 2) + B(171) + N(++seq, 6);
        // A root's parent is nine zeros; a synthetic account's nature follows
        // its class; titles lose line breaks and accents; 'X' is written twice.
        esperado << linhaConta(tu, "100000000", '0', QStringLiteral("000000000"), 1, "ATIVO", 'D', 'S', '0', ++seq)
                 << linhaConta(tu, "111110601", '1', QStringLiteral("111110600"), 7,
                               "BANCOS CONTA MOVIMENTO RECURSOS PROPRIOS", 'D', 'A', '1', ++seq)
                 << linhaConta(tu, "123110101", '1', QStringLiteral("123110100"), 7, "BENS MOVEIS", 'D', 'A', '1', ++seq)
                 << linhaConta(tu, "123110101", '2', QStringLiteral("123110100"), 7, "BENS MOVEIS", 'D', 'A', '2', ++seq)
                 << linhaConta(tu, "200000000", '0', QStringLiteral("000000000"), 1, "PASSIVO", 'C', 'S', '0', ++seq)
                 << linhaConta(tu, "218810102", '2', QStringLiteral("218810100"), 7, "INSS RETIDO", 'C', 'A', '2', ++seq)
                 << linhaConta(tu, "331110101", '0', QStringLiteral("331110100"), 7, "VENCIMENTOS", 'D', 'A', '0', ++seq);
    }
    // The 177 is the record length of 185 less two places for the type and six for the sequence.
    esperado << trailer(177, ++seq);
    // The name carries the month and the last two digits of the exercise: PCT0119.txt or
    // PCT0118.txt.
    EXPECT_EQ(base.linhas(QStringLiteral("PCT01") + QString::number(GetParam() % 100) + QStringLiteral(".txt")), esperado);
    // The chart is complete, so a logged code here would mean that a valid account was reported as
    // faulty.
    EXPECT_TRUE(base.codigos().isEmpty());
}

// Names the instances Exercicio2019 and Exercicio2018 instead of by index, so a failure shows its
// exercise.
INSTANTIATE_TEST_SUITE_P(Exercicios, PlanoContasExercicio, ::testing::Values(2019, 2018),
                         [](const ::testing::TestParamInfo<int>& i) { return "Exercicio" + std::to_string(i.param); });

// February stands for the months after January: no unit type or account is written, and the
// trailer takes sequence 1.
TEST(PlanoContas, AnyOtherMonthHoldsTheTrailerAlone) {
    BaseLeiautes base;
    quarv::gen::escreverPCT(base.gerador(QStringLiteral("1"), 2));
    EXPECT_EQ(base.linhas(QStringLiteral("PCT0219.txt")), QStringList{trailer(177, 1)});
}

// ---------------------------------------------------------------- LNC

namespace {

// The executive as organ 01 of type 02; its own extra-budgetary accounts,
// bank accounts, a creditor, a transfer of funds and a receiving entity.
class Diario : public LinhasDiario {
public:
    // The pairs are default columns for the entry lines; a test overrides some of them through the
    // last argument of linha() or lancamento(). The three dates differ on purpose, so a detail
    // area shows which column it came from: 10 May is datae, 8 May dtref and 9 May data_xml. The
    // keys conta, contad and chave point to rows inserted in the body.
    explicit Diario(BaseLeiautes& base)
        : LinhasDiario(base, {{QStringLiteral("datae"), val(QDate(2019, 5, 10))},
                              {QStringLiteral("dtref"), val(QDate(2019, 5, 8))},
                              {QStringLiteral("numliqa"), val(3)},
                              {QStringLiteral("data_xml"), val(QDate(2019, 5, 9))},
                              {QStringLiteral("ordpgseq"), val(77)},
                              {QStringLiteral("contrato"), val("0012/2019")},
                              {QStringLiteral("ano_contrato"), val("2019")},
                              {QStringLiteral("conta"), val(9501)},
                              {QStringLiteral("contad"), val(1)},
                              {QStringLiteral("chave"), val("9601")}}) {
        // The rows form chains that the detail kinds follow. Receipt 9201 leads to transfer 9301
        // and from there to entity 90 of type 12. Transfer 9601 goes from account 9501, in unit
        // 9990101, to 9502, in unit 9990102. Account 9501 has two details: 1 is the bank account
        // and 2 the one used by the cash case.
        for (const char* sql : {
                 "insert into tabempresa (empresa, nome, tipo, codaudesp) values (90, 'FUNDO DE TESTE', 12, 9)",
                 "insert into tabunidade (poder, orgao, unidade, codlo, nome, codaudesp) values ('01', '099', '01', "
                 "'9990101', 'UNIDADE A', 7)",
                 "insert into tabunidade (poder, orgao, unidade, codlo, nome, codaudesp) values ('01', '099', '02', "
                 "'9990102', 'UNIDADE B', 8)",
                 "insert into extra (empresa, extra, nome, balco, tipo_tce) values (1, 91, 'REPASSE', '323700101', 4)",
                 "insert into extra (empresa, extra, nome, balco, tipo_tce, subtipo_tce, seq_tce) values (1, 92, "
                 "'INSS', '218810102', 1, 2, '3')",
                 "insert into recdis (ficha, empresa, extra, ficha_extra) values (9101, 1, 'S', 91)",
                 "insert into recdis (ficha, empresa, extra, ficha_extra) values (9102, 1, 'S', 92)",
                 "insert into transfentidade (transfentidade, entidadedestino) values (9301, 90)",
                 "insert into receit (nlanc, transfentidade) values (9201, 9301)",
                 "insert into desfor (codif, nome) values (9401, 'POSTO 2 IRMAOS LTDA')",
                 "insert into descon (conta, empresa, banco, agencia_xml, conta_xml, dv_conta_xml, codlocc) values "
                 "(9501, 1, '001', '1234', '55555', 'X', '9990101')",
                 "insert into descon (conta, empresa, banco, agencia_xml, conta_xml, dv_conta_xml, codlocc, fongrupo, "
                 "foncodigo, vingrupo) values (9502, 1, '104', '4321', '777', '5', '9990102', '1', '02', '500')",
                 "insert into descon_detalhe (conta, contad, balco_tce) values (9501, 1, '111110601')",
                 "insert into descon_detalhe (conta, contad, balco_tce) values (9501, 2, '111110101')",
                 "insert into descon_detalhe (conta, contad, balco_tce) values (9502, 1, '111110602')",
                 "insert into transferencia (ntransf, contaorigem, contadorigem, contadestino, contaddestino) values "
                 "(9601, 9501, 1, 9502, 1)",
             })
            base.executa(QString::fromLatin1(sql));
    }
};

// Expected record 10 of an entry with the default text "Lançamento n". The month isn't taken from
// the date, so a caller with another month must pass both, as the December test does. The date is
// written twice, on either side of the type. The widths add up to 1042, which is why the trailers
// of this layout use 1034.
QString registro10(int seq, const QString& data = QStringLiteral("10052019"), char tipo = '1', int linha = 0,
                   const QString& mes = QStringLiteral("05")) {
    return QStringLiteral("10") + QStringLiteral("02") + N(seq, 13) + mes + data + QLatin1Char(tipo) + data +
           S(QStringLiteral("Lançamento %1").arg(seq), 1000) + N(linha, 6);
}

// One detail kind with the columns it needs beyond the defaults. The position in the table becomes
// the control number of the entry.
struct CasoTipo {
    const char* nome;
    // A null pointer means an entry line without kind, which the file shows as "00".
    const char* tipo;
    // Columns that replace or complete the defaults of Diario for this entry.
    Colunas outras;
    QString detalhe;  // the digits of the detail area
};
// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const CasoTipo& c, std::ostream* os) { *os << c.nome; }

// A field of 21 zeros that stands inside the detail areas of kinds 10, 11 and 12.
const QString z21(21, QLatin1Char('0'));

// The table is built on the first call, from inside a running test, when namespace-scope strings
// such as z21 already have their values.
const std::vector<CasoTipo>& casosTipos() {
    // The longer areas repeat the shorter ones and add to them. Kind 06 is k03, then 33903001 and
    // 000015, then 08052019, 000004 and 09052019; kind 07 is the same with 000003 and 10052019
    // added, the number from numliqa and the date from datae. Kinds 05 and 11 likewise add a date
    // and 001 to kinds 04 and 10.
    static const std::vector<CasoTipo> c = {
        {"sem_tipo", nullptr, {}, QString()},
        {"t01_receita", "01", {}, QStringLiteral("0103011120111")},
        {"t02_deducao", "02", {}, QStringLiteral("0103011120111")},
        {"t03_dotacao", "03", {}, k03},
        {"t04_empenho", "04", {}, k03 + QStringLiteral("33903001000015")},
        {"t05_anulacao_empenho", "05", {}, k03 + QStringLiteral("33903001000015") + QStringLiteral("10052019001")},
        {"t06_liquidacao", "06", {}, k03 + QStringLiteral("33903001000015080520190000040905" "2019")},
        {"t07_anulacao_liquidacao",
         "07",
         {},
         k03 + QStringLiteral("33903001000015080520190000040905" "2019") + QStringLiteral("00000310052019")},
        // A transfer to an entity of type 12 on an account 3237 without court
        // codes of its own: entry kind 04, subtype 003, unfolding 002.
        {"t08_repasse",
         "08",
         {{QStringLiteral("ficha_rec"), val(9101)}, {QStringLiteral("receit"), val(9201)},
          {QStringLiteral("ndoc_tipo"), val("1")}},
         QStringLiteral("0103") + QStringLiteral("1") + QStringLiteral("04") + QStringLiteral("003") +
             QStringLiteral("002") + QStringLiteral("009201")},
        // The account's own codes, and the payment order as number.
        {"t09_extra",
         "09",
         {{QStringLiteral("ficha_rec"), val(9102)}, {QStringLiteral("ndoc_tipo"), val("2")}},
         QStringLiteral("0103") + QStringLiteral("2") + QStringLiteral("01") + QStringLiteral("002") +
             QStringLiteral("003") + QStringLiteral("000077") + QStringLiteral("10052019")},
        {"t10_pagamento", "10", {}, k03 + QStringLiteral("33903001") + z21 + QStringLiteral("000015000077")},
        {"t11_anulacao_pagamento",
         "11",
         {},
         k03 + QStringLiteral("33903001") + z21 + QStringLiteral("000015000077") + QStringLiteral("10052019001")},
        // The creditor's name leaves only its digit.
        {"t12_credor",
         "12",
         {},
         QStringLiteral("01") + z21 + QStringLiteral("0012030412220013390300100001509052019") + QStringLiteral("2")},
        {"t13_contrato", "13", {}, QStringLiteral("0103") + N(QStringLiteral("0012"), 20) + QStringLiteral("20191")},
        // A bank account: its check digit "X" leaves nothing.
        {"t14_banco", "14", {}, QStringLiteral("0103") + QStringLiteral("001") + QStringLiteral("1234") +
                                    QStringLiteral("000000055555") + QStringLiteral("01")},
        {"t14_caixa",
         "14",
         {{QStringLiteral("contad"), val(2)}},
         QStringLiteral("0103") + QStringLiteral("999") + QStringLiteral("9999") + QStringLiteral("999999999999") +
             QStringLiteral("9") + QStringLiteral("03")},
        // Between accounts of two units: each account's unit, the
        // destination's source of funds.
        {"t15_transferencia",
         "15",
         {},
         QStringLiteral("03") + QStringLiteral("07") + QStringLiteral("001") + QStringLiteral("1234") +
             QStringLiteral("000000055555") + QStringLiteral("01") + QStringLiteral("102500") + QStringLiteral("08") +
             QStringLiteral("104") + QStringLiteral("4321") + QStringLiteral("000000000777") + QStringLiteral("5") +
             QStringLiteral("01")},
    };
    return c;
}

}  // namespace

// One entry for each case, written into a single file, so the cases also check that one kind
// doesn't disturb the next.
TEST(Lancamentos, EachDetailKindWritesItsDetailArea) {
    BaseLeiautes base;
    Diario diario(base);
    int seq = 0;
    // Control numbers follow the order of the table, which the second loop needs to pair the lines
    // with their cases.
    for (const CasoTipo& c : casosTipos())
        diario.lancamento(++seq, c.tipo, c.outras);
    quarv::gen::escreverLNC(base.gerador(QStringLiteral("1"), 5));

    const QStringList linhas = base.linhas(QStringLiteral("LNC0519.txt"));
    // 17 cases give 51 lines, and the trailer makes 52. It is an ASSERT because the at() calls
    // below would go out of range in a shorter file.
    ASSERT_EQ(linhas.size(), 3 * int(casosTipos().size()) + 1);
    seq = 0;
    int n = 0;
    for (const CasoTipo& c : casosTipos()) {
        SCOPED_TRACE(c.nome);
        ++seq;
        // The null kind of the first case is expected as "00".
        const char* tipo = c.tipo ? c.tipo : "00";
        EXPECT_EQ(linhas.at(n), registro10(seq, QStringLiteral("10052019"), '1', n + 1));
        // The debit line comes first, on an account of class 1 with indicator 1. The credit line
        // after it is of class 6 and so has indicator 0, but both carry the same kind and detail
        // area. Here n counts from 0 and the written sequence from 1, hence n + 2 for this line.
        EXPECT_EQ(linhas.at(n + 1), registro11(seq, "111110601", '1', 'D', "100,00", tipo, c.detalhe, n + 2));
        EXPECT_EQ(linhas.at(n + 2), registro11(seq, "621200101", '0', 'C', "100,00", tipo, c.detalhe, n + 3));
        n += 3;
    }
    // After the loop n is 51, the number of lines before the trailer.
    EXPECT_EQ(linhas.last(), trailer(1034, n + 1));
    // If a code was logged, the message lists the codes, which tells the kind that failed.
    EXPECT_TRUE(base.codigos().isEmpty()) << base.codigos().join(u' ').toStdString();
}

// Five diary lines of entry 7 become one record 10 and four records 11.
TEST(Lancamentos, OneControlNumberGivesOneRecord10AndEachAccountLineOnce) {
    BaseLeiautes base;
    Diario diario(base);
    // Lines of one entry that differ in date, entry kind, history and key of
    // history: one record 10 (dated by its first line), each account once with
    // its totals; an account both debited and credited gives D and C.
    diario.linha(7, "01", "111110601", "60", "0",
                 {{QStringLiteral("histo"), val("A")}, {QStringLiteral("histotce"), val("01")}});
    // Adds 40 to the 60 above, giving the single debit of 100,00. Its date of 11 May and its entry
    // kind 2 must not reach record 10, which keeps 10 May and type 1.
    diario.linha(7, "01", "111110601", "40", "0",
                 {{QStringLiteral("histo"), val("B")}, {QStringLiteral("histotce"), val("02")},
                  {QStringLiteral("datae"), val(QDate(2019, 5, 11))}, {QStringLiteral("ie"), val(2)}});
    diario.linha(7, "01", "621200101", "0", "100", {{QStringLiteral("histo"), val("B")}});
    diario.linha(7, "03", "218810102", "30", "0", {{QStringLiteral("grupo"), val(2)}});
    // The two movements of 30 on this account aren't netted to zero: both sides are written, D
    // before C.
    diario.linha(7, "03", "218810102", "0", "30", {{QStringLiteral("grupo"), val(2)}});
    quarv::gen::escreverLNC(base.gerador(QStringLiteral("1"), 5));
    const QString d01 = QStringLiteral("0103011120111");
    EXPECT_EQ(base.linhas(QStringLiteral("LNC0519.txt")),
              (QStringList{registro10(7, QStringLiteral("10052019"), '1', 1),
                           registro11(7, "111110601", '1', 'D', "100,00", "01", d01, 2),
                           registro11(7, "621200101", '0', 'C', "100,00", "01", d01, 3),
                           registro11(7, "218810102", '1', 'D', "30,00", "03", k03, 4),
                           registro11(7, "218810102", '1', 'C', "30,00", "03", k03, 5), trailer(1034, 6)}));
}

// Both entries have the entry kind 33, one in November and one in December, and differ otherwise
// in having a detail kind or none.
TEST(Lancamentos, ClosingEntriesCountInDecemberOnly) {
    BaseLeiautes base;
    Diario diario(base);
    diario.lancamento(1, "01", {{QStringLiteral("datae"), val(QDate(2019, 11, 30))}, {QStringLiteral("ie"), val(33)}});
    diario.lancamento(2, nullptr, {{QStringLiteral("datae"), val(QDate(2019, 12, 31))}, {QStringLiteral("ie"), val(33)}});
    quarv::gen::escreverLNC(base.gerador(QStringLiteral("1"), 11));
    // The November entry is left out altogether: it has no record 10 either, so the trailer takes
    // sequence 1.
    EXPECT_EQ(base.linhas(QStringLiteral("LNC1119.txt")), QStringList{trailer(1034, 1)});
    // The same base is used again, and the December file holds entry 2 alone: the November closing
    // entry isn't carried forward. Its record 10 has type 3, where ordinary entries of these tests
    // have 1.
    quarv::gen::escreverLNC(base.gerador(QStringLiteral("1"), 12));
    const QString zeros;
    EXPECT_EQ(base.linhas(QStringLiteral("LNC1219.txt")),
              (QStringList{registro10(2, QStringLiteral("31122019"), '3', 1, QStringLiteral("12")),
                           registro11(2, "111110601", '1', 'D', "100,00", "00", zeros, 2),
                           registro11(2, "621200101", '0', 'C', "100,00", "00", zeros, 3), trailer(1034, 4)}));
}

// Three entries, each lacking something different: a column of the line, the key of the bank
// account, and a transfer key that isn't a number. The lines must still be written, with zeros in
// the places of the missing values.
TEST(Lancamentos, ABlankRequiredFieldIsLoggedPerAccountLineAndTheLineIsWritten) {
    BaseLeiautes base;
    Diario diario(base);
    diario.lancamento(1, "02", {{QStringLiteral("codre"), quarv::db::Value(quarv::db::Null{})}});
    diario.lancamento(2, "14", {{QStringLiteral("conta"), quarv::db::Value(quarv::db::Null{})}});
    diario.lancamento(3, "15", {{QStringLiteral("chave"), val("TRF-1")}});
    quarv::gen::escreverLNC(base.gerador(QStringLiteral("1"), 5));
    const QStringList linhas = base.linhas(QStringLiteral("LNC0519.txt"));
    // Three entries of three lines and the trailer: nothing was dropped because of the missing
    // data. The at() calls below depend on this size.
    ASSERT_EQ(linhas.size(), 10);
    // The area keeps its length of 13: "0103" stays and the nine digits that come from the revenue
    // code become zeros.
    EXPECT_EQ(linhas.at(1), registro11(1, "111110601", '1', 'D', "100,00", "02", QStringLiteral("0103") + N(QStringLiteral("0"), 9), 2));
    // No bank account: the register's columns are missing, the digit's default "-1" leaves nothing.
    EXPECT_EQ(linhas.at(4), registro11(2, "111110601", '1', 'D', "100,00", "14",
                                       QStringLiteral("0103") + N(QStringLiteral("0"), 3 + 4 + 12) + QStringLiteral("01"), 5));
    // Two codes for each entry, one from its debit line and one from its credit line, in file
    // order. The last four digits are the detail kind.
    EXPECT_EQ(base.codigos(), (QStringList{QStringLiteral("M.LNC.0002"), QStringLiteral("M.LNC.0002"),
                                           QStringLiteral("M.LNC.0014"), QStringLiteral("M.LNC.0014"),
                                           QStringLiteral("M.LNC.0015"), QStringLiteral("M.LNC.0015")}));
    EXPECT_EQ(base.campoLog(1, "problema"), QStringLiteral("Detalhamento Contábil (02) Incompleto"));
    EXPECT_EQ(base.campoLog(1, "solucao"), QStringLiteral("Verifique os eventos contábeis para o lançamento 1"));
    // The log gives the place of the account line in the file, 2, and not that of the record 10
    // above it.
    EXPECT_EQ(base.campoLog(1, "linha"), QStringLiteral("2"));
}

// 70 + 30 on either account must come out as one line of 100,00, not as two lines, nor as the full
// total repeated for each history.
TEST(Lancamentos, AKindWithTwoHistoriesWritesItsAccountLinesOnce) {
    BaseLeiautes base;
    Diario diario(base);
    // Kind 01 of one entry with lines of histories A and B on both accounts.
    diario.linha(4, "01", "111110601", "70", "0", {{QStringLiteral("histo"), val("A")}});
    diario.linha(4, "01", "621200101", "0", "70", {{QStringLiteral("histo"), val("A")}});
    diario.linha(4, "01", "111110601", "30", "0", {{QStringLiteral("histo"), val("B")}});
    diario.linha(4, "01", "621200101", "0", "30", {{QStringLiteral("histo"), val("B")}});
    quarv::gen::escreverLNC(base.gerador(QStringLiteral("1"), 5));
    const QString d01 = QStringLiteral("0103011120111");
    EXPECT_EQ(base.linhas(QStringLiteral("LNC0519.txt")),
              (QStringList{registro10(4, QStringLiteral("10052019"), '1', 1),
                           registro11(4, "111110601", '1', 'D', "100,00", "01", d01, 2),
                           registro11(4, "621200101", '0', 'C', "100,00", "01", d01, 3), trailer(1034, 4)}));
}

// The entries are inserted in the order 9, 6, 3 and expected as 3, 6, 9, so the file follows the
// control number and not the insertion.
TEST(Lancamentos, TheEntryIsDescribedByItsFirstLineAndWritesOnlyTheChartsAccounts) {
    BaseLeiautes base;
    Diario diario(base);
    // Entry 9 (written after entry 3): its first line is on an account
    // outside the chart, with its own date, entry kind and text; entry 6 has
    // no line on an account of the chart.
    diario.linha(9, "01", "999999999", "5", "0",
                 {{QStringLiteral("datae"), val(QDate(2019, 5, 9))},
                  {QStringLiteral("ie"), val(5)},
                  {QStringLiteral("discri"), val("Primeira linha")}});
    // Must come after the line on 999999999: the entry is described by its first line, and with
    // these inserted before it record 10 would show 10 May and the default text.
    diario.lancamento(9, "01");
    diario.linha(6, "01", "999999998", "5", "0");
    diario.lancamento(3, "01");
    quarv::gen::escreverLNC(base.gerador(QStringLiteral("1"), 5));
    const QString d01 = QStringLiteral("0103011120111");
    // Built by hand because registro10() has the default text fixed. Date, type and text come from
    // the line on the account outside the chart, which itself has no record 11; its 5,00 isn't
    // added to the other accounts.
    const QString r10do9 = QStringLiteral("10") + QStringLiteral("02") + N(9, 13) + QStringLiteral("05") +
                           QStringLiteral("09052019") + QLatin1Char('2') + QStringLiteral("09052019") +
                           S(QStringLiteral("Primeira linha"), 1000) + N(5, 6);
    EXPECT_EQ(base.linhas(QStringLiteral("LNC0519.txt")),
              (QStringList{registro10(3, QStringLiteral("10052019"), '1', 1),
                           registro11(3, "111110601", '1', 'D', "100,00", "01", d01, 2),
                           registro11(3, "621200101", '0', 'C', "100,00", "01", d01, 3),
                           registro10(6, QStringLiteral("10052019"), '1', 4), r10do9,
                           registro11(9, "111110601", '1', 'D', "100,00", "01", d01, 6),
                           registro11(9, "621200101", '0', 'C', "100,00", "01", d01, 7), trailer(1034, 8)}));
}

// The override turns the number 0 into NULL in the diary. Record 10 shows it as 13 zeros, and
// although the two lines are on accounts of the chart, no record 11 follows.
TEST(Lancamentos, LinesWithoutControlNumberWriteTheirRecord10Alone) {
    BaseLeiautes base;
    Diario diario(base);
    diario.lancamento(0, "01", {{QStringLiteral("seq_sagres"), quarv::db::Value(quarv::db::Null{})},
                                {QStringLiteral("discri"), val("Sem número")}});
    quarv::gen::escreverLNC(base.gerador(QStringLiteral("1"), 5));
    const QString r10 = QStringLiteral("10") + QStringLiteral("02") + N(0, 13) + QStringLiteral("05") +
                        QStringLiteral("10052019") + QLatin1Char('1') + QStringLiteral("10052019") +
                        S(QStringLiteral("Sem número"), 1000) + N(1, 6);
    EXPECT_EQ(base.linhas(QStringLiteral("LNC0519.txt")), (QStringList{r10, trailer(1034, 2)}));
}

// The indicator of each account line: the line's own ISF whatever its case,
// else its chart account's; 0 outside classes 1 and 2; none (written 0) when
// neither says F or P. A diary account with trailing blanks is still the
// chart's. A line of an entity missing from the entities' table is left out.
TEST(Lancamentos, TheIndicatorComesFromTheLineOrElseFromItsChartAccount) {
    BaseLeiautes base;
    Diario diario(base);
    // Without a MATCHING clause Firebird compares by primary key, so the statement works whether
    // or not the chart already has the account.
    base.executa(QStringLiteral("update or insert into conpla_tce (balco, titco, identificador_sup_finan) values "
                                "('218810102', 'INSS A RECOLHER', 'P')"));
    base.executa(QStringLiteral("update or insert into conpla_tce (balco, titco, identificador_sup_finan) values "
                                "('111110601', 'BANCO', 'F')"));
    struct Caso {
        const char* balco;
        quarv::db::Value isf;  // the line's own
        // The indicator expected in the record 11 of the debit line.
        char escrito;
    };
    const Caso casos[] = {
        {"111110601", quarv::db::Null{}, '1'},  // the chart's F
        {"111110601", val("p"), '2'},           // the line's, in lower case
        {"218810102", quarv::db::Null{}, '2'},  // the chart's P
        {"218810102", val("f"), '1'},
        {"111110601", val("X"), '0'},           // neither F nor P: none
        {"621200101", val("F"), '0'},           // outside classes 1 and 2
        {"111110601 ", quarv::db::Null{}, '1'}, // trailing blank
    };
    int seq = 0;
    for (const Caso& c : casos) {
        ++seq;
        // The tested account gets the debit and 621200101 the credit, so each case makes an entry
        // of three lines. The isf override is put on the debit line alone.
        diario.linha(seq, "01", c.balco, "100", "0", {{QStringLiteral("isf"), c.isf}});
        diario.linha(seq, "01", "621200101", "0", "100");
    }
    // Entry 8 belongs to entity 77. The generator is asked for entities 1 and 77, so the line
    // isn't excluded by the request; it is missing from the file because the entity has no row in
    // its table.
    diario.linha(++seq, "01", "111110601", "100", "0", {{QStringLiteral("ug"), val(77)}});
    quarv::gen::escreverLNC(base.gerador(QStringLiteral("1,77"), 5));

    const QString d01 = QStringLiteral("0103011120111");
    QStringList esperadas;
    int n = 0;
    seq = 0;
    for (const Caso& c : casos) {
        ++seq;
        esperadas << registro10(seq, QStringLiteral("10052019"), '1', ++n);
        // The trailing blank of the last case is searched with but not written, so the expected
        // account is trimmed. The temporary QByteArray lives until the end of the statement, which
        // keeps the pointer valid during the call.
        esperadas << registro11(seq, QByteArray(c.balco).trimmed().constData(), c.escrito, 'D', "100,00", "01", d01,
                                ++n);
        esperadas << registro11(seq, "621200101", '0', 'C', "100,00", "01", d01, ++n);
    }
    // Seven cases of three lines put the trailer at 22. A record of entry 8 would move it.
    esperadas << trailer(1034, n + 1);
    EXPECT_EQ(base.linhas(QStringLiteral("LNC0519.txt")), esperadas);
}

// A list of keys read in parts: every part's rows, in the order of the parts;
// parts of different texts are refused.
TEST(LeituraPorPartes, ThePartsRowsComeInTheirOrderAndOneTextIsRequired) {
    BaseLeiautes base;
    Diario diario(base);
    diario.lancamento(1, "01");
    diario.lancamento(2, "03");
    diario.lancamento(3, "04");
    TDmArqs_2019& g = base.gerador(QStringLiteral("1"), 5);
    using quarv::gen::Consulta;
    // Builds one part of the query. The list takes two keys in each call, so the parts have the
    // same text and differ in their values alone.
    const auto parte = [](int a, int b) {
        Consulta q("select a.seq_sagres from condia_tce a where a.seq_sagres ");
        q << quarv::gen::emLista({a, b}) << " order by a.codigo";
        return q;
    };
    // The part with entry 3 comes first though its key is the highest: the order within a part is
    // by codigo, but the parts aren't sorted among themselves. The repeated key (3, 3) keeps the
    // text equal and doesn't double the rows.
    const quarv::db::DataSet ds = quarv::gen::abrirPorPartes(g, {parte(3, 3), parte(1, 2)});
    QStringList numeros;
    for (int i = 0; i < ds.physicalRowCount(); ++i)
        numeros << quarv::db::valueToText(ds.physicalRow(i)[0]);
    // Each entry of the fixture has two lines.
    EXPECT_EQ(numeros, (QStringList{"3", "3", "1", "1", "2", "2"}));
    // The second part is valid SQL by itself; it is refused because its text differs from that of
    // the first.
    EXPECT_THROW(quarv::gen::abrirPorPartes(g, {parte(1, 2), Consulta("select 1 from rdb$database")}),
                 ErroGeracao);
    // An empty list of parts is an error and not an empty result, as there is no text to take the
    // columns from.
    EXPECT_THROW(quarv::gen::abrirPorPartes(g, {}), ErroGeracao);
}
