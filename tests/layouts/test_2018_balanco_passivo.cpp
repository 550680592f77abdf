// The deposit and debt files of the 2018 balance run (PFD, PPD), on data of
// test entities.

#include "basebalanco2018.h"
#include "generation/2018/catalogo_2018.h"

namespace {

// Each test fills the accounting or debt tables for entity 90, runs one writer and compares the
// complete file, trailer included. Small lambdas build the expected records from the fields that
// vary and keep the constant ones in one place. The amounts are chosen so that each movement lands
// in its own column, which lets the closing balance be checked by hand as opening plus additions
// less reductions. Rows that must not count are inserted beside the others, so a filter that lets
// them through changes a total or adds a line.
class BalancoPassivo : public BaseBalanco2018 {
protected:
    // Organ 55 and unit 7 come back as "55" and "07" in each detail record of both files.
    void SetUp() override { entidade(90, 55, 7); }
    // Inserts one ledger row of entity 90. The date is the same for each row, so it is ie that
    // separates an opening balance from a movement: ie 0 ends up in the opening column although it
    // is dated in May. Amounts travel as text and are cast in SQL, which avoids binary rounding.
    void lancamentoFonte(const char* balco, int ie, const char* debito, const char* credito, const char* isf,
                         const char* fongrupo, const char* foncodigo, const char* vingrupo) {
        using quarv::db::val;
        // A null pointer becomes an SQL NULL, which lets a test leave out isf or the fund-source
        // columns.
        const auto txt = [](const char* s) {
            return s ? quarv::db::Value(QString::fromLatin1(s)) : quarv::db::Value(quarv::db::Null{});
        };
        executa(QStringLiteral("insert into condia_tce (ug, balco, ie, datae, debit, credi, isf, fongrupo, foncodigo, "
                               "vingrupo) values (90, ?, ?, '2018-05-02', cast(? as numeric(15,2)), "
                               "cast(? as numeric(15,2)), ?, ?, ?, ?)"),
                {val(QString::fromLatin1(balco)), val(ie), val(QString::fromLatin1(debito)),
                 val(QString::fromLatin1(credito)), txt(isf), txt(fongrupo), txt(foncodigo), txt(vingrupo)});
    }
};

TEST_F(BalancoPassivo, PfdWritesDepositsPerAccountAndFundSourceMatchedByValue) {
    // A title with an apostrophe still finds its fund-source rows.
    conta(QStringLiteral("218810199"), QStringLiteral("Depósitos d'Outros"), QStringLiteral("F"));
    conta(QStringLiteral("113510800"), QStringLiteral("Depósitos Restituíveis"), QStringLiteral("F"));
    // Fund source and detail are joined from the three columns: "1", "00" and "000" give "100000",
    // and the next row's "1", "02" and "100" give "102100".
    lancamentoFonte("218810199", 0, "0", "300", "F", "1", "00", "000");
    lancamentoFonte("218810199", 5, "0", "100", nullptr, "1", "02", "100");
    lancamentoFonte("218810199", 4, "40", "0", "F", "1", "00", "000");
    lancamentoFonte("218810199", 5, "0", "999", "P", "1", "00", "000");  // permanent: counts nowhere
    // Without fund-source columns the amount is still reported, under "100000".
    lancamentoFonte("113510800", 5, "0", "70", "F", nullptr, nullptr, nullptr);

    quarv::gen::escreverPFD_BAL(gerador(QStringLiteral("90")));
    const auto chave = [](const char* rec, const char* titulo, const char* tipo, const char* desdobra) {
        return QString::fromLatin1(rec) + QStringLiteral("55") + QStringLiteral("07") + QStringLiteral("2018") +
               S(QString::fromUtf8(titulo), 200) + QString::fromLatin1(tipo) + QString::fromLatin1(desdobra);
    };
    // The fifth of the six amounts is zero in each record. The last is the balance, for example
    // 300 + 100 - 40 = 360.
    const auto valores = [](const char* ant, const char* insc, const char* pago, const char* canc,
                            const char* atual) {
        return Vl(QString::fromLatin1(ant)) + Vl(QString::fromLatin1(insc)) + Vl(QString::fromLatin1(pago)) +
               Vl(QString::fromLatin1(canc)) + Vl(QStringLiteral("0,00")) + Vl(QString::fromLatin1(atual));
    };
    // Each account has a "10" record followed by its "11" records, whose amounts add up to it: for
    // 218810199 the balances 260 and 100 make 360. The 999 of the permanent row would show in both
    // levels if it were counted.
    EXPECT_EQ(linhas(QStringLiteral("PFD2018.txt")),
              (QStringList{
                  // 113510800 (group 1, debit side): 70 credited in the year.
                  chave("10", "Depósitos Restituíveis", "03", "000") +
                      valores("0,00", "0,00", "70,00", "0,00", "-70,00") + B(6) + N(1, 6),
                  chave("11", "Depósitos Restituíveis", "03", "000") + QStringLiteral("100000") +
                      valores("0,00", "0,00", "70,00", "0,00", "-70,00") + N(2, 6),
                  // 218810199 (credit side): its characters 7 to 9 as the breakdown.
                  chave("10", "Depósitos d'Outros", "01", "199") +
                      valores("300,00", "100,00", "40,00", "0,00", "360,00") + B(6) + N(3, 6),
                  chave("11", "Depósitos d'Outros", "01", "199") + QStringLiteral("100000") +
                      valores("300,00", "0,00", "40,00", "0,00", "260,00") + N(4, 6),
                  chave("11", "Depósitos d'Outros", "01", "199") + QStringLiteral("102100") +
                      valores("0,00", "100,00", "0,00", "0,00", "100,00") + N(5, 6),
                  trailer(297, 6)}));
    EXPECT_EQ(codigos(), QStringList{QStringLiteral("B.PFD.00001")});
    EXPECT_EQ(campoLog(1, "linha"), QStringLiteral("1"));
    EXPECT_TRUE(campoLog(1, "problema").endsWith(QStringLiteral("Conta contábil: 113510800")));
}

TEST_F(BalancoPassivo, PpdWritesEachDebtWithItsMovementsAndCurrentBalance) {
    using quarv::db::val;
    // Law number and date are the same for each debt, so they are constants in the expected record
    // too: 1234 padded to ten digits and 2015-03-20 as "20032015".
    const auto divida = [&](int cod, const char* descricao, const char* tipo, const char* saldo) {
        executa(QStringLiteral("insert into quarv_dic (coddic, descricao, empresa, poder, orgao, unidade, "
                               "tplancamento, lei, dtlei, vlsaldoant) values (?, ?, 90, '01', '001', '01', ?, 1234, "
                               "'2015-03-20', cast(? as numeric(18,2)))"),
                {val(cod), val(QString::fromUtf8(descricao)), val(QString::fromLatin1(tipo)),
                 val(QString::fromLatin1(saldo))});
    };
    // The detail type picks the column: "05" is added to the debt and "01" is taken off it.
    const auto detalhe = [&](int cod, const char* mes, const char* tipo, const char* valor) {
        executa(QStringLiteral("insert into quarv_dic_detalhe (coddic, mesref, tpdetalhe, vlrdetalhe) values (?, ?, "
                               "?, cast(? as numeric(18,2)))"),
                {val(cod), val(QString::fromLatin1(mes)), val(QString::fromLatin1(tipo)),
                 val(QString::fromLatin1(valor))});
    };
    // Works out as 1000 + 500 - 200 = 1300, with the two movements in different months.
    divida(9001, "Parcelamento INSS", "01", "1000");
    detalhe(9001, "03", "05", "500");
    detalhe(9001, "04", "01", "200");
    // The debt type is translated on the way out: "04" is written as "02", while "01" stays "01".
    divida(9002, "Precatórios", "04", "250");  // no movement: still owed
    divida(9003, "Quitada", "01", "0");         // neither movement nor balance

    quarv::gen::escreverPPD_BAL(gerador(QStringLiteral("90")));
    // Amounts take 16 characters here, so the width is passed explicitly. The three zero amounts
    // are columns that these debts never fill.
    const auto registro = [](const char* descricao, const char* tipo, const char* ant, const char* contr,
                             const char* amort, const char* atual, int seq) {
        return QStringLiteral("10") + QStringLiteral("55") + QStringLiteral("07") + QStringLiteral("2018") +
               S(QString::fromUtf8(descricao), 200) + QString::fromLatin1(tipo) + N(1234, 10) +
               QStringLiteral("20032015") + Vl(QString::fromLatin1(ant), 16) + Vl(QString::fromLatin1(contr), 16) +
               Vl(QString::fromLatin1(amort), 16) + Vl(QStringLiteral("0,00"), 16) + Vl(QStringLiteral("0,00"), 16) +
               Vl(QStringLiteral("0,00"), 16) + Vl(QString::fromLatin1(atual), 16) + N(seq, 6);
    };
    // Sequence 3 on the trailer proves that the settled debt 9003 left neither a record nor a gap
    // in the numbering.
    EXPECT_EQ(linhas(QStringLiteral("PPD2018.txt")),
              (QStringList{registro("Parcelamento INSS", "01", "1000,00", "500,00", "200,00", "1300,00", 1),
                           registro("Precatórios", "02", "250,00", "0,00", "0,00", "250,00", 2), trailer(340, 3)}));
}

}  // namespace
