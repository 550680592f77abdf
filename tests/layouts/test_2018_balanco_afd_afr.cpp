// The financial-asset files of the 2018 balance run: bank and cash
// availability (AFD) and realisable credits (AFR), on data of test entities.

#include "basebalanco2018.h"
#include "generation/2018/catalogo_2018.h"

namespace {

using quarv::db::val;

// A null pointer becomes SQL NULL rather than an empty string, so the tests can pass nullptr for a
// column the register leaves blank.
quarv::db::Value txt(const char* s) {
    return s ? quarv::db::Value(QString::fromUtf8(s)) : quarv::db::Value(quarv::db::Null{});
}

// Test data for the AFD: one entity with two units, and helpers that build the chain the writer
// reads. An account belongs to a unit by codlo, its detail rows carry the fund sources, and each
// movement names both the account and the detail row it belongs to.
class BalancoDisponibilidades : public BaseBalanco2018 {
protected:
    // Organ code 55 follows the record type in each AFD line. The entity's unit code 7 and the
    // codes 3 and 4 of its two units are in no field of those lines.
    void SetUp() override {
        entidade(90, 55, 7);
        unidade("T90A", 3);
        unidade("T90B", 4);
    }
    // The organ is the last three characters of codlo, "90A" for "T90A", so the two units differ
    // although both are stored as unit '01'.
    void unidade(const char* codlo, int codigo) {
        executa(QStringLiteral("insert into tabunidade (poder, orgao, unidade, codlo, nome, codaudesp) values "
                               "('09', ?, '01', ?, 'Unidade Teste', ?)"),
                {val(QString::fromLatin1(codlo).right(3)), val(QString::fromLatin1(codlo)), val(codigo)});
    }
    // A bank account of entity 90 in unit `codlo` (its court bank data may be missing).
    void contaBancaria(int conta, const char* codlo, const char* banco, const char* agencia, const char* numero,
                       const char* digito, const char* encerramento = nullptr) {
        // The closing date travels as text and is cast in the statement; left out, it is stored as
        // null and the account counts as open.
        executa(QStringLiteral("insert into descon (conta, empresa, nome, banco, agencia_xml, conta_xml, "
                               "dv_conta_xml, codlocc, data_encerra) values (?, 90, 'Conta Teste', ?, ?, ?, ?, ?, "
                               "cast(? as date))"),
                {val(conta), txt(banco), txt(agencia), txt(numero), txt(digito), txt(codlo), txt(encerramento)});
    }
    // One row per fund source of the account. contad is the number the movements use to reach it,
    // and a null saldoInicial is expected in the file as 0,00.
    void detalhe(int conta, int contad, const char* balco, const char* fongrupo, const char* foncodigo,
                 const char* vingrupo, const char* saldoInicial) {
        executa(QStringLiteral("insert into descon_detalhe (conta, contad, balco_tce, fongrupo, foncodigo, vingrupo, "
                               "saldoinicial) values (?, ?, ?, ?, ?, ?, cast(? as numeric(15,2)))"),
                {val(conta), val(contad), txt(balco), txt(fongrupo), txt(foncodigo), txt(vingrupo),
                 txt(saldoInicial)});
    }
    // Takes the next free nlanc from the table itself, so movements can be added in any order
    // without clashing. A positive credit is an inflow and a positive debit an outflow.
    void movimento(int conta, int contad, const char* data, const char* debito, const char* credito,
                   const char* cheque = nullptr, const char* nome = nullptr) {
        executa(QStringLiteral("insert into ordcai (nlanc, conta, contad, dtlan, debit, credi, cheqn, nome) values "
                               "((select coalesce(max(nlanc), 0) + 1 from ordcai), ?, ?, cast(? as date), "
                               "cast(? as numeric(15,2)), cast(? as numeric(15,2)), ?, ?)"),
                {val(conta), val(contad), txt(data), txt(debito), txt(credito), txt(cheque), txt(nome)});
    }
};

// Joins the amounts in the order given, which must be the column order of the record. Each one
// fills 13 positions, so the four of an AFD line take 52 of its 112.
QString Vls(std::initializer_list<const char*> valores) {
    QString r;
    for (const char* v : valores)
        r += Vl(QString::fromLatin1(v));
    return r;
}

// Each account covers one rule of the selection or of the sums, and the whole file is then
// compared, so a row wrongly let in changes an amount, the order or the sequence numbers.
TEST_F(BalancoDisponibilidades, AfdWritesEachCodedAccountOfEachUnitWithTheFundSourcesOfItsOrgan) {
    // Unit A: a bank account with two fund sources.
    contaBancaria(9001, "T90A", "001", "1234", "56789", "X");
    // The source is written as group, code on two digits and vingrupo: "1", "0", "100" give
    // 100100, and "2", "1", "200" on the next row give 201200.
    detalhe(9001, 1, "111110200", "1", "0", "100", "1000");
    detalhe(9001, 2, "111110200", "2", "1", "200", nullptr);
    // The record's opening column comes from saldoInicial, and its closing column from the
    // movements alone. Counting this credit as an inflow too would give 1530,00 instead of 530,00.
    // For this source the closing is 1000 + 500 + 30 - 200 - 20 = 1310.
    movimento(9001, 1, "2018-01-01", "0", "1000");  // the opening: closing balance only
    movimento(9001, 1, "2018-03-05", "0", "500");
    movimento(9001, 1, "2018-04-10", "200", "0");
    movimento(9001, 1, "2018-05-02", "-30", "0");  // a negative debit is an inflow
    movimento(9001, 1, "2018-06-02", "0", "-20");  // a negative credit is an outflow
    // Discount entries are left out of both the inflows and the closing balance, whether the mark
    // stands in the cheque number, as here, or within the name, as in the next movement.
    movimento(9001, 1, "2018-07-01", "0", "999", "DESCONTO");
    movimento(9001, 1, "2018-07-02", "0", "888", nullptr, "Receita Desconto");
    movimento(9001, 1, "2019-01-02", "0", "777");  // after the exercise
    movimento(9001, 2, "2018-02-01", "0", "100");
    // Cash and an investment: the court's fixed codes.
    contaBancaria(9002, "T90A", nullptr, nullptr, nullptr, nullptr);
    // Account 111110101 is written with bank 999 and type 03, whatever the register holds. With no
    // saldoInicial the opening is 0,00, yet the closing is 70,00: the 20 of 1 January plus the
    // inflow of 50.
    detalhe(9002, 1, "111110101", "1", "0", "100", nullptr);
    movimento(9002, 1, "2018-01-01", "0", "20");
    movimento(9002, 1, "2018-03-01", "0", "50");
    // The bank data given here must not reach the file: account 114110901 is written with bank
    // 888, type 04 and its own code padded to twelve digits as the number. Its closing is 40,00,
    // not 340,00, because saldoInicial does not enter it.
    contaBancaria(9006, "T90A", "104", "55", "77", "1");
    detalhe(9006, 1, "114110901", "1", "0", "100", "300");
    movimento(9006, 1, "2018-08-01", "0", "40");
    // Closed on 31 December: nowhere. Closed in January after: written, with
    // the register's missing data as "0" and "-1".
    contaBancaria(9003, "T90A", "001", "9", "9", "9", "2018-12-31");
    detalhe(9003, 1, "111110200", "1", "0", "100", "5000");
    movimento(9003, 1, "2018-03-01", "0", "5000");
    // The check digit has a single position in the line, so only the "-" of "-1" is expected
    // there.
    contaBancaria(9004, "T90A", nullptr, nullptr, nullptr, nullptr, "2019-01-15");
    detalhe(9004, 1, "111110200", "1", "0", "100", nullptr);
    movimento(9004, 1, "2018-07-01", "0", "10");
    // Unit B shares the bank account of 9001.
    contaBancaria(9005, "T90B", "001", "1234", "56789", "X");
    // The same bank, agency, number and digit as 9001 under another internal account, so the two
    // can only be brought together by their bank data.
    detalhe(9005, 1, "111110200", "1", "0", "100", "400");
    movimento(9005, 1, "2018-03-01", "0", "70");

    quarv::gen::escreverAFD_BAL(gerador(QStringLiteral("90")));
    // Builds the 28 positions that open both record types. The expected lines of the account
    // without bank data pass an empty record type and put "10" or "11" in front themselves.
    const auto conta = [](const char* rec, const char* banco, const char* agencia, const char* numero,
                          const char* digito, const char* tipo) {
        return QString::fromLatin1(rec) + QStringLiteral("55") + QString::fromLatin1(banco) +
               QString::fromLatin1(agencia) + QString::fromLatin1(numero) + QString::fromLatin1(digito) +
               QString::fromLatin1(tipo);
    };
    const QString semDados = conta("", "000", "000000", "000000000000", "-", "01");
    const auto banco = [&](const char* rec) { return conta(rec, "001", "001234", "000000056789", "X", "01"); };
    // A "11" line has the source's six positions and 20 blanks where a "10" line has 26 blanks, so
    // both come to 112.
    const QString fonteA = banco("11") + QStringLiteral("100100") + Vls({"1000,00", "530,00", "220,00", "1310,00"}) + B(20);
    const QString fonteA2 = banco("11") + QStringLiteral("201200") + Vls({"0,00", "100,00", "0,00", "100,00"}) + B(20);
    const QString fonteB = banco("11") + QStringLiteral("100100") + Vls({"400,00", "70,00", "0,00", "70,00"}) + B(20);
    // The "11" lines need not add up to the "10" above them. Unit A's "10" opens with 1000,00
    // while its three sources open with 1000,00, 400,00 and 0,00, since they cover both units. The
    // sequence number runs on from one unit to the next and counts the trailer.
    const QStringList esperado{
        // Unit 3 (A), the accounts in their coded order; a missing bank first.
        QStringLiteral("10") + semDados + Vls({"0,00", "10,00", "0,00", "10,00"}) + B(26) + N(1, 6),
        QStringLiteral("11") + semDados + QStringLiteral("100100") + Vls({"0,00", "10,00", "0,00", "10,00"}) + B(20) +
            N(2, 6),
        // The account unit B shares: its "11" records are those of the organ,
        // by fund source, unit A's before unit B's.
        banco("10") + Vls({"1000,00", "630,00", "220,00", "1410,00"}) + B(26) + N(3, 6),
        fonteA + N(4, 6),
        fonteB + N(5, 6),
        fonteA2 + N(6, 6),
        conta("10", "888", "008888", "000114110901", "8", "04") + Vls({"300,00", "40,00", "0,00", "40,00"}) + B(26) +
            N(7, 6),
        conta("11", "888", "008888", "000114110901", "8", "04") + QStringLiteral("100100") +
            Vls({"300,00", "40,00", "0,00", "40,00"}) + B(20) + N(8, 6),
        conta("10", "999", "009999", "999999999999", "9", "03") + Vls({"0,00", "50,00", "0,00", "70,00"}) + B(26) +
            N(9, 6),
        conta("11", "999", "009999", "999999999999", "9", "03") + QStringLiteral("100100") +
            Vls({"0,00", "50,00", "0,00", "70,00"}) + B(20) + N(10, 6),
        // Unit 4 (B): the same account again, with its own amounts, followed by
        // the same "11" records.
        banco("10") + Vls({"400,00", "70,00", "0,00", "70,00"}) + B(26) + N(11, 6),
        fonteA + N(12, 6),
        fonteB + N(13, 6),
        fonteA2 + N(14, 6),
        trailer(104, 15)};
    const QStringList obtido = linhas(QStringLiteral("AFD2018.txt"));
    EXPECT_EQ(obtido, esperado);
    for (const QString& l : obtido)
        EXPECT_EQ(l.size(), 112) << l.toStdString();
    // The blank bank data of account 9004 is replaced without logging a problem.
    EXPECT_TRUE(codigos().isEmpty()) << codigos().join(QLatin1Char(' ')).toStdString();
}

// The two units of SetUp are there but hold no account; a unit alone gives no record, and the
// trailer takes number 1.
TEST_F(BalancoDisponibilidades, AfdWithoutAccountsHoldsOnlyTheTrailer) {
    quarv::gen::escreverAFD_BAL(gerador(QStringLiteral("90")));
    EXPECT_EQ(linhas(QStringLiteral("AFD2018.txt")), QStringList{trailer(104, 1)});
}

// Test data for the AFR. An entry counts only if its budget line leads to an extra-budgetary line
// of the entry's own account, so the helpers build both ends of that path.
class BalancoRealizavel : public BaseBalanco2018 {
protected:
    void SetUp() override {
        entidade(90, 55, 7);
        // Type 2 ('001') and no unit code.
        entidade(91, 56, 0, QStringLiteral("CAMARA TESTE"), 2);
        // A null unit code is expected in the file as "00", and the entity's records must still
        // appear.
        executa(QStringLiteral("update tabempresa set cod_unid = null where empresa = 91"));
    }
    // An extra-budgetary line of account `balco`, reached from a revenue or an expense budget line `ficha`.
    void linhaExtra(int empresa, int extra, const char* balco, int ficha, bool despesa) {
        // The budget line points to the extra-budgetary one through ficha_extra, with extra set to
        // 'S'. The account is stored in both balco and balco_tce; TipoAfr below fills only
        // balco_tce and its entry is still tied.
        executa(QStringLiteral("insert into extra (empresa, extra, nome, balco, balco_tce) values (?, ?, 'Extra Teste', "
                               "?, ?)"),
                {val(empresa), val(extra), txt(balco), txt(balco)});
        if (despesa)
            executa(QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, extra, "
                                   "ficha_extra) values (?, ?, '09', '001', '01', '0900101', 'S', ?)"),
                    {val(ficha), val(empresa), val(extra)});
        else
            executa(QStringLiteral("insert into recdis (ficha, empresa, balco, extra, ficha_extra) values (?, ?, ?, "
                                   "'S', ?)"),
                    {val(ficha), val(empresa), txt(balco), val(extra)});
    }
    // ie is the kind of entry, which together with the debit or credit side picks the column. A
    // row with isf null is expected to follow the chart: written for accounts marked F, left out
    // for the one marked P.
    void credito(int ug, const char* balco, int ie, const char* debito, const char* credito, const char* fongrupo,
                 const char* foncodigo, const char* vingrupo, std::optional<int> fichaRec,
                 std::optional<int> fichaDes = std::nullopt, const char* isf = nullptr) {
        // A missing budget line must be stored as null, not as 0, to test an entry that has none.
        const auto ficha = [](std::optional<int> f) {
            return f ? quarv::db::Value(std::int64_t(*f)) : quarv::db::Value(quarv::db::Null{});
        };
        executa(QStringLiteral("insert into condia_tce (ug, balco, ie, datae, debit, credi, isf, fongrupo, foncodigo, "
                               "vingrupo, ficha_rec, ficha_des) values (?, ?, ?, '2018-06-01', cast(? as "
                               "numeric(15,2)), cast(? as numeric(15,2)), ?, ?, ?, ?, ?, ?)"),
                {val(ug), txt(balco), val(ie), txt(debito), txt(credito), txt(isf), txt(fongrupo), txt(foncodigo),
                 txt(vingrupo), ficha(fichaRec), ficha(fichaDes)});
    }
};

TEST_F(BalancoRealizavel, AfrWritesEachCreditAccountWithItsFundSourcesMatchedByValue) {
    // Two accounts with one title (with an apostrophe): each keeps its own rows.
    const char* titulo = "Adiantamentos d'Viagem";
    // The records show the title but not the account code, so the two accounts have identical
    // keys, and joining them by title would mix their amounts. The apostrophe would end a quoted
    // literal if the title were pasted into SQL.
    conta(QStringLiteral("113110100"), QString::fromUtf8(titulo), QStringLiteral("F"));
    conta(QStringLiteral("113110200"), QString::fromUtf8(titulo), QStringLiteral("F"));
    conta(QStringLiteral("113990000"), QStringLiteral("Créditos Permanentes"), QStringLiteral("P"));
    linhaExtra(90, 9901, "113110100", 99001, false);
    linhaExtra(90, 9902, "113110200", 99002, false);
    linhaExtra(90, 9903, "218810199", 99003, false);  // another account: its revenue line does not tie
    linhaExtra(90, 9904, "113990000", 99004, false);
    linhaExtra(91, 9905, "113110100", 99005, true);

    credito(90, "113110100", 0, "1000", "0", "1", "0", "100", 99001);
    // In the "11" record this amount is missing from the opening, 1000,00, but is part of the
    // current balance: 1000 + 200 + 300 - 250 - 10 = 1240.
    credito(90, "113110100", 2, "200", "0", "1", "0", "100", 99001);  // kind 2: the account's opening only
    credito(90, "113110100", 4, "300", "0", "1", "0", "100", 99001);
    credito(90, "113110100", 4, "0", "250", "1", "0", "100", 99001);
    // Kind 5 fills two columns, the credit of 100 the fourth and the debit of 40 the fifth. It is
    // the only entry of its source, whose current balance is therefore negative: 40 - 100 = -60.
    credito(90, "113110100", 5, "40", "100", "2", "1", "200", 99001);
    credito(90, "113110100", 33, "0", "10", "1", "0", "100", 99001);  // the current balance only
    credito(90, "113110100", 4, "999", "0", "1", "0", "100", 99001, std::nullopt, "P");  // permanent row
    credito(90, "113110100", 4, "777", "0", "1", "0", "100", std::nullopt);              // no extra line
    credito(90, "113110100", 4, "666", "0", "1", "0", "100", 99003);                     // another account's line
    credito(90, "113110200", 4, "80", "0", "1", "0", "100", 99002);
    credito(90, "113990000", 4, "555", "0", "1", "0", "100", 99004);  // chart: permanent
    // Reached through the expense line alone, and with no fund source at all: the three nulls are
    // expected as 000000 and must still match, which a plain SQL equality between nulls would not
    // do.
    credito(91, "113110100", 0, "500", "0", nullptr, nullptr, nullptr, std::nullopt, 99005);

    quarv::gen::escreverAFR_BAL(gerador(QStringLiteral("90,91")));
    const auto chave = [&](const char* rec, const char* orgao, const char* unidade, const char* tipo) {
        return QString::fromLatin1(rec) + QString::fromLatin1(orgao) + QString::fromLatin1(unidade) +
               QStringLiteral("2018") + S(QString::fromUtf8(titulo), 200) + QString::fromLatin1(tipo);
    };
    const auto valores = [](const char* ant, const char* insc, const char* rec, const char* canc, const char* enc,
                            const char* atual) { return Vls({ant, insc, rec, canc, enc, atual}); };
    // The first "10" closes at 1200 + 300 - 250 - 100 + 40 - 10 = 1180, the sum of its two
    // sources, 1240 and -60. The openings do not agree in the same way, 1200 against 1000, because
    // of the kind 2 entry.
    const QStringList esperado{
        chave("10", "55", "07", "990") + valores("1200,00", "300,00", "250,00", "100,00", "40,00", "1180,00") + B(6) +
            N(1, 6),
        chave("11", "55", "07", "990") + QStringLiteral("100100") +
            valores("1000,00", "300,00", "250,00", "0,00", "0,00", "1240,00") + N(2, 6),
        chave("11", "55", "07", "990") + QStringLiteral("201200") +
            valores("0,00", "0,00", "0,00", "100,00", "40,00", "-60,00") + N(3, 6),
        chave("10", "55", "07", "990") + valores("0,00", "80,00", "0,00", "0,00", "0,00", "80,00") + B(6) + N(4, 6),
        chave("11", "55", "07", "990") + QStringLiteral("100100") +
            valores("0,00", "80,00", "0,00", "0,00", "0,00", "80,00") + N(5, 6),
        // No unit code and no fund source: still matched.
        chave("10", "56", "00", "001") + valores("500,00", "0,00", "0,00", "0,00", "0,00", "500,00") + B(6) + N(6, 6),
        chave("11", "56", "00", "001") + QStringLiteral("000000") +
            valores("500,00", "0,00", "0,00", "0,00", "0,00", "500,00") + N(7, 6),
        trailer(295, 8)};
    const QStringList obtido = linhas(QStringLiteral("AFR2018.txt"));
    EXPECT_EQ(obtido, esperado);
    for (const QString& l : obtido)
        EXPECT_EQ(l.size(), 303) << l.toStdString();
    EXPECT_TRUE(codigos().isEmpty()) << codigos().join(QLatin1Char(' ')).toStdString();
}

// nome becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct CasoTipo {
    const char* nome;
    int tipo;
    const char* entidade;
    const char* esperado;
};
// GoogleTest finds this by its signature and prints the case's name in failures instead of the
// bytes of the struct.
void PrintTo(const CasoTipo& c, std::ostream* os) { *os << c.nome; }

class TipoAfr : public BaseBalanco2018, public ::testing::WithParamInterface<CasoTipo> {};

// One entry is enough for the smallest file, a "10", a "11" and the trailer, and the type must be
// the same in both records.
TEST_P(TipoAfr, EntityKindGivesTheRecordsType) {
    const CasoTipo& c = GetParam();
    entidade(95, 55, 7, QString::fromLatin1(c.entidade), c.tipo);
    conta(QStringLiteral("113110100"), QStringLiteral("Adiantamentos"), QStringLiteral("F"));
    executa(QStringLiteral("insert into extra (empresa, extra, nome, balco_tce) values (95, 9901, 'X', '113110100')"));
    executa(QStringLiteral("insert into recdis (ficha, empresa, extra, ficha_extra) values (99001, 95, 'S', 9901)"));
    lancamento(95, QStringLiteral("113110100"), 4, QDate(2018, 3, 1), "10", "0");
    // The entry is inserted without a budget line, and an entry without one is left out of the
    // file, so it is tied here before the run.
    executa(QStringLiteral("update condia_tce set ficha_rec = 99001 where ug = 95"));
    quarv::gen::escreverAFR_BAL(gerador(QStringLiteral("95")));
    const QStringList l = linhas(QStringLiteral("AFR2018.txt"));
    ASSERT_EQ(l.size(), 3);
    // The type starts at 210, after record type (2), organ (2), unit (2), year (4) and title
    // (200).
    EXPECT_EQ(l[0].mid(210, 3), QString::fromLatin1(c.esperado));
    EXPECT_EQ(l[1].mid(210, 3), QString::fromLatin1(c.esperado));
}

// Kind 16 alone does not settle the type: the two cases with it differ only in the entity's name,
// and the one naming FUNDEB gives 002, the other 995.
INSTANTIATE_TEST_SUITE_P(Casos, TipoAfr,
                         ::testing::Values(CasoTipo{"camara", 2, "CAMARA TESTE", "001"},
                                           CasoTipo{"fundeb", 16, "FUNDO DO FUNDEB", "002"},
                                           CasoTipo{"fundo_sem_fundeb", 16, "FUNDO DE SAUDE", "995"},
                                           CasoTipo{"instituto", 12, "INSTITUTO TESTE", "003"},
                                           CasoTipo{"outra", 3, "FUNDO TESTE", "995"}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace

namespace {

// The demo of 2018 gives both files records of both types, without any problem logged.
class BalancoDisponibilidadesDemo : public BaseBalanco2018 {};

TEST_F(BalancoDisponibilidadesDemo, TheDemoGivesBothRecordTypesOfBothFiles) {
    // list() joins the codes of all the entities with commas, the form gerador takes. Both files
    // are then written by the same generator, one after the other.
    TDMArqs_2018& g = gerador(umValor(QStringLiteral("select list(empresa, ',') from tabempresa")));
    quarv::gen::escreverAFD_BAL(g);
    quarv::gen::escreverAFR_BAL(g);
    for (const auto& [arquivo, largura] : {std::pair{QStringLiteral("AFD2018.txt"), 112},
                                           std::pair{QStringLiteral("AFR2018.txt"), 303}}) {
        const QStringList l = linhas(arquivo);
        QSet<QString> tipos;
        for (const QString& x : l) {
            EXPECT_EQ(x.size(), largura) << arquivo.toStdString() << ": " << x.toStdString();
            tipos.insert(x.left(2));
        }
        // Comparing the whole set fails on a missing record type as well as on an unexpected one;
        // "99" is the trailer.
        EXPECT_EQ(tipos, (QSet<QString>{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("99")}))
            << arquivo.toStdString();
    }
    EXPECT_TRUE(codigos().isEmpty()) << codigos().join(QLatin1Char(' ')).toStdString();
}

}  // namespace
