// AOP of 2018 on a 2018 demo database: the annulments of payment orders with
// the lines of their liquidations, the values paid without the amounts
// withheld, additions reported on the parent commitment's earlier order and
// never numbered, extra-budgetary annulments without record 11 and 14, the
// documents of orders annulled in withholdings with the number and value of
// their earlier cheque orders, and the annulment numbers stored once, in one
// transaction, only for a complete file.

#include "dadospagamentos.h"

#include "generation/2018/catalogo_2018.h"
#include "generation/cancelamentogeracao.h"
#include "platform/db/dberror.h"

#include <gtest/gtest.h>

namespace {

using quarv::db::val;


// March: the material commitment 90001 paid by order 31 (two documents, a
// discount document and the INSS withheld) and, in withholdings only, by order
// 37 with the cheque "CH-7701"; the amounts payable 90003 by order 33 (a bank
// list); the extra-budgetary commitment 90004 by order 34.
// April: order 31 annulled by orders 41 (two documents and the retention
// given back) and 42 on the 2nd, 43 on the 10th and, in withholdings, 47 on
// the 20th; the addition 90005 of 90001 annulled by order 46; order 33 by 44
// (a creditor without type); order 34 by 45.
class Anulacoes2018 : public ::testing::Test {
protected:
    void SetUp() override {
        d.preparaEntidade();
        d.preparaPagamentos();
        const QString despes = QStringLiteral(
            "insert into despes (pkemp, ficha, nempg, datae, codif, vadem, categoria, grupo, modalidade, elemento, "
            "desdobro, vingrupo, catec, tpem, pkempa, codlo_ant, cfpro_ant, catec_ant, catec_ant2) values "
            "(?, ?, ?, ?, ?, ?, '3', ?, '90', ?, ?, '100', ?, ?, ?, ?, ?, ?, ?)");
        const auto nulo = ::nulo();
        b.executa(despes, {val(90001), val(9001), val(123), val(QDate(2018, 3, 1)), val(9001), dec("5000"), val("3"),
                           val("30"), val("01"), val("3.3.90.30.01"), val("OR"), nulo, nulo, nulo, nulo, nulo});
        b.executa(despes, {val(90003), val(9003), val(45), val(QDate(2017, 10, 10)), val(9003), dec("800"), val("3"),
                           val("39"), val("00"), val("3.3.90.39.00"), val("OR"), nulo, val("9999999"),
                           val("04.122.0002.2005"), val("3.3.90.39.00"), val("3.3.90.30.00")});
        b.executa(despes, {val(90005), val(9001), val(124), val(QDate(2018, 4, 12)), val(9001), dec("-50"), val("3"),
                           val("30"), val("01"), val("3.3.90.30.01"), val("AD"), val(90001), nulo, nulo, nulo, nulo});
        b.executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, datae, codif, vadem) values "
                                 "(90004, 9004, 1, '2018-03-15', 9001, 165)"));
        d.liquidacao(90001, 1, QDate(2018, 3, 5), "1500", "NF", "Compra de material");
        d.liquidacao(90003, 3, QDate(2018, 3, 10), "300", "NF", "Restos marco");
        d.liquidacao(90004, 1, QDate(2018, 3, 15), "165", "NF", "INSS");

        const QDate m6(2018, 3, 6);
        d.ordem(9501, 31, m6, "1600", 9001, "Pagamento material");
        d.parcela(9501, 90001, 101, nulo, val(1), m6, "1600");
        b.executa(QStringLiteral("update dessub set produ = 'Parcela de marco' where pkemp = 90001 and numsub = 101"));
        d.rateio(9501, 90001, 101, 123, 31, m6, "1000", "165", "4512", 1);
        d.rateio(9501, 90001, 101, 123, 31, m6, "335", "0", "4513", 3);
        d.rateio(9501, 90001, 101, 123, 31, m6, "50", "0", "Descontos INSS", 1);
        d.rateio(9501, 90001, 101, 123, 31, QDate(2018, 3, 8), "100", "0", "4512", 1);
        d.retencao(8001, m6, "165", 90001, 101);
        const QDate m20(2018, 3, 20);
        d.ordem(9507, 37, m20, "0", 9001, "Retido", "N", val("S"), dec("30"));
        d.parcela(9507, 90001, 107, nulo, val(1), m20, "30");
        d.cheque(9507, "CH-7701", m20, "0", 1);
        const QDate m12(2018, 3, 12);
        d.ordem(9503, 33, m12, "300", 9003, "Pagamento restos", "S");
        d.parcela(9503, 90003, 103, nulo, val(3), m12, "300");
        d.rateio(9503, 90003, 103, 45, 33, m12, "300", "0", "777", 2);
        const QDate m15(2018, 3, 15);
        d.ordem(9504, 34, m15, "165", 9001, "Recolhimento INSS");
        d.parcela(9504, 90004, 1, nulo, val(1), m15, "165");
        d.rateio(9504, 90004, 1, 1, 34, m15, "165", "0", "9001", 3);

        const QDate a2(2018, 4, 2);
        d.ordem(9601, 41, a2, "-600", 9001, "Anulacao material");
        d.parcela(9601, 90001, 201, val(101), val(1), a2, "-600");
        d.rateio(9601, 90001, 201, 123, 41, a2, "-400", "-165", "4512", 1);
        d.rateio(9601, 90001, 201, 123, 41, a2, "-200", "0", "4513", 3);
        d.retencao(8002, a2, "-165", 90001, 201);
        d.ordem(9602, 42, a2, "-200", 9001, "Anulacao 2");
        d.parcela(9602, 90001, 202, val(101), val(1), a2, "-200");
        d.rateio(9602, 90001, 202, 123, 42, a2, "-200", "0", "4513", 3);
        const QDate a10(2018, 4, 10);
        d.ordem(9603, 43, a10, "-100", 9001, "Anulacao 3");
        d.parcela(9603, 90001, 203, val(101), val(1), a10, "-100");
        d.rateio(9603, 90001, 203, 123, 43, a10, "-100", "0", "4512", 1);
        const QDate a20(2018, 4, 20);
        d.ordem(9607, 47, a20, "0", 9001, "Anulacao retida", "N", val("S"), dec("-30"));
        d.parcela(9607, 90001, 207, val(101), val(1), a20, "-30");
        d.rateio(9607, 90001, 207, 123, 47, a20, "-30", "0", "4512", 1);
        d.cheque(9607, "CH-7701", a20, "0", 1);
        const QDate a12(2018, 4, 12);
        d.ordem(9606, 46, a12, "-50", 9001, "Anulacao aditivo");
        d.parcela(9606, 90005, 1, nulo, nulo, a12, "-50");
        d.rateio(9606, 90005, 1, 124, 46, a12, "-50", "0", "4512", 1);
        const QDate a5(2018, 4, 5);
        d.ordem(9604, 44, a5, "-300", 9003, "Anulacao restos");
        d.parcela(9604, 90003, 204, val(103), val(3), a5, "-300");
        d.rateio(9604, 90003, 204, 45, 44, a5, "-300", "0", "777", 2);
        const QDate a8(2018, 4, 8);
        d.ordem(9605, 45, a8, "-165", 9001, "Anulacao INSS");
        d.parcela(9605, 90004, 2, val(1), val(1), a8, "-165");
        d.rateio(9605, 90004, 2, 1, 45, a8, "-165", "0", "9001", 3);
        d.retencao(8003, a8, "-10", 90004, 2);
    }

    // The annulment numbers stored on the parcels, by order.
    QStringList numerosGravados() {
        QStringList r;
        for (int ordpg : {9501, 9601, 9602, 9603, 9607, 9606, 9604, 9605})
            r.append(b.umValor(QStringLiteral("select coalesce(max(ordpgtce), '-') from subord where ordpg = %1")
                                   .arg(ordpg)));
        return r;
    }
    static QStringList numerosDoArquivo() {
        return {QStringLiteral("-"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"),
                QStringLiteral("1"), QStringLiteral("-"), QStringLiteral("1"), QStringLiteral("1")};
    }

    BaseLeiautes b{2018};
    DadosPagamentos d{b};
};

// The classification of each commitment (positions 3-48): amounts payable
// by the slices of CATEC_ANT, without the unit that no longer exists.
const QString kMaterial = QStringLiteral("0001020101031200133903001") + N(0, 21);
const QString kRestos = QStringLiteral("0002020004122200533903900") + N(0, 21);
const QString kExtra = QStringLiteral("0000020100000000000000000") + N(0, 21);

QString r10(const QString& k, const char* tipo, const char* inscricao, const char* emissao, const char* vlOp,
            const char* anulado, const QString& credor, const char* produ, const char* extra, int seq) {
    return QStringLiteral("10") + k + QString::fromLatin1(tipo) + QString::fromLatin1(inscricao) +
           QString::fromLatin1(emissao) + V(vlOp) + V(anulado) + credor + S(QString::fromLatin1(produ), 200) +
           QString::fromLatin1(extra) + N(seq, 6);
}
QString r11(const QString& k, int liquidacao, const char* dia, const char* valor, int seq) {
    return QStringLiteral("11") + k + N(liquidacao, 6) + QString::fromLatin1(dia) + V(valor) + B(287) + N(seq, 6);
}
QString r12(const QString& k, long long doc, const char* tipo, const char* vlDoc, const char* emissao,
            const char* anulado, int seq) {
    return QStringLiteral("12") + k + contaTeste(doc) + QString::fromLatin1(tipo) + V(vlDoc) +
           QString::fromLatin1(emissao) + V(anulado) + B(239) + N(seq, 6);
}
QString r13(const QString& k, long long doc, const char* anulado, int seq) {
    return QStringLiteral("13") + k + contaTeste(doc) + QStringLiteral("100100") + V(anulado) + B(256) + N(seq, 6);
}

TEST_F(Anulacoes2018, AopFollowsTheLiquidationsOfEachAnnulment) {
    std::vector<QString> consultas;
    TDMArqs_2018& g = b.gerador2018(QStringLiteral("2"), 4);
    g.setObservadorConsultas([&](const quarv::gen::Consulta& c) { consultas.push_back(c.sql()); });
    quarv::gen::escreverAOP_2018(g);

    auto chave = [](const QString& base, const char* empenho, const char* op, const char* dia, int nran) {
        return base + QString::fromLatin1(empenho) + QString::fromLatin1(op) + QString::fromLatin1(dia) + N(nran, 3);
    };
    const QString a1 = chave(kMaterial, "000123", "000031", "02042018", 1);
    const QString a2 = chave(kMaterial, "000123", "000031", "02042018", 2);
    const QString a3 = chave(kMaterial, "000123", "000031", "10042018", 1);
    const QString a4 = chave(kMaterial, "000123", "000031", "20042018", 1);
    const QString ad = chave(kMaterial, "000124", "000031", "12042018", 1);
    const QString rp = chave(kRestos, "000045", "000033", "05042018", 1);
    const QString ex = chave(kExtra, "000000", "000034", "08042018", 1);
    const QString jose = S(QStringLiteral("JOSE DA SILVA"), 50) + QStringLiteral("0") + N(QStringLiteral("12345678909"), 14);
    const QString pap = papelaria();
    // What order 31 paid to the commitment: its rows without the amount withheld, the discount document included.
    const char* pago = "1485,00";
    const QStringList esperado{
        r10(a1, "2", "01032018", "06032018", pago, "600,00", pap, "Anulacao material", "999999", 1),
        r11(a1, 1, "05032018", "600,00", 2),
        // Two documents of one liquidation: 12, 13, 12, 13; each document's
        // value is what the month's annulments of the commitment gave back with it.
        r12(a1, 4512, "01", "530,00", "06032018", "400,00", 3),
        r13(a1, 4512, "400,00", 4),
        r12(a1, 4513, "03", "400,00", "06032018", "200,00", 5),
        r13(a1, 4513, "200,00", 6),
        QStringLiteral("14") + a1 + QStringLiteral("04") + V("165,00") + QStringLiteral("008001") + B(293) + N(7, 6),
        r10(a2, "2", "01032018", "06032018", pago, "200,00", pap, "Anulacao 2", "999999", 8),
        r11(a2, 1, "05032018", "200,00", 9),
        r12(a2, 4513, "03", "400,00", "06032018", "200,00", 10),
        r13(a2, 4513, "200,00", 11),
        r10(a3, "2", "01032018", "06032018", pago, "100,00", pap, "Anulacao 3", "999999", 12),
        r11(a3, 1, "05032018", "100,00", 13),
        r12(a3, 4512, "01", "530,00", "06032018", "100,00", 14),
        r13(a3, 4512, "100,00", 15),
        // Annulled in withholdings: its own row, then its cheque, whose number
        // and value are those of the cheque order of March.
        r10(a4, "2", "01032018", "06032018", pago, "30,00", pap, "Anulacao retida", "999999", 16),
        r11(a4, 1, "05032018", "30,00", 17),
        r12(a4, 4512, "01", "530,00", "06032018", "30,00", 18),
        r13(a4, 4512, "30,00", 19),
        r12(a4, 7701, "01", "0,00", "20042018", "0,00", 20),
        r13(a4, 7701, "0,00", 21),
        // The addition: on the parent commitment's earlier order, with its
        // parcel's text, and no line below (its liquidation rows carry the
        // addition itself).
        r10(ad, "2", "12042018", "06032018", pago, "50,00", pap, "Parcela de marco", "999999", 22),
        r10(rp, "2", "10102017", "12032018", "300,00", "300,00", jose, "Anulacao restos", "999999", 23),
        r11(rp, 3, "10032018", "300,00", 24),
        r12(rp, 777, "04", "300,00", "12032018", "300,00", 25),
        r13(rp, 777, "300,00", 26),
        // Extra-budgetary: no record 11 (commitment number 0) nor 14 (its
        // retention given back is not reported), the documents of its liquidation.
        r10(ex, "9", "00000000", "15032018", "165,00", "165,00", pap, "Anulacao INSS", "000045", 27),
        r12(ex, 9001, "03", "165,00", "15032018", "165,00", 28),
        r13(ex, 9001, "165,00", 29),
        trailer(383, 30)};
    const QStringList linhas = b.linhas(QStringLiteral("AOP0418.txt"));
    EXPECT_EQ(linhas, esperado);
    for (const QString& l : linhas)
        EXPECT_EQ(l.size(), 391);

    // The creditor without type is reported and written as 0.
    ASSERT_EQ(b.codigos(), QStringList{QStringLiteral("M.AOP.0001")});
    EXPECT_EQ(b.campoLog(1, "linha"), QStringLiteral("23"));

    // Numbers on each annulment order's parcels, none on the addition's; one
    // command per numbered annulment, and the month read by a fixed number of
    // queries whatever the number of annulments.
    EXPECT_EQ(numerosGravados(), numerosDoArquivo());
    int selects = 0, updates = 0;
    for (const QString& c : consultas) {
        selects += c.startsWith(QLatin1String("SELECT")) ? 1 : 0;
        updates += c.startsWith(QLatin1String("UPDATE SUBORD")) ? 1 : 0;
        EXPECT_FALSE(c.contains(QLatin1String("9601"))) << c.toStdString();
    }
    // Each part read alone: the master and the liquidations four parts
    // each, the documents five (the budget part, the orders annulled in
    // withholdings, the other three), then the retentions, the earlier
    // orders' values, the month's documents and the earlier cheque orders.
    EXPECT_EQ(selects, 4 + 4 + 5 + 4);
    EXPECT_EQ(updates, 6);

    quarv::gen::escreverAOP_2018(b.gerador2018(QStringLiteral("2"), 1));
    EXPECT_EQ(b.linhas(QStringLiteral("AOP0118.txt")), QStringList{trailer(383, 1)});
}

// A document of the month that no annulment of the month carries and no
// earlier cheque order names is written with zeros.
TEST_F(Anulacoes2018, AopWritesZerosForADocumentFoundNowhere) {
    b.executa(QStringLiteral("update cheqord set cheqn = 'CH-9999' where ordpg = 9507"));
    quarv::gen::escreverAOP_2018(b.gerador2018(QStringLiteral("2"), 4));
    const QStringList l = b.linhas(QStringLiteral("AOP0418.txt"));
    ASSERT_GT(l.size(), 20);
    const QString a4 = kMaterial + QStringLiteral("000123" "000031" "20042018") + N(1, 3);
    EXPECT_EQ(l[19], r12(a4, 0, "01", "0,00", "20042018", "0,00", 20));
    EXPECT_EQ(l[20], r13(a4, 7701, "0,00", 21));
}

TEST_F(Anulacoes2018, AopCancelledHalfWayStoresNothing) {
    TDMArqs_2018& g = b.gerador2018(QStringLiteral("2"), 4);
    CancelaNaLinha cancela(g, 9);
    g.setObserver(&cancela);
    EXPECT_THROW(quarv::gen::escreverAOP_2018(g), CancelamentoGeracao);
    EXPECT_EQ(numerosGravados(), QStringList(8, QStringLiteral("-")));
}

TEST_F(Anulacoes2018, AopWhoseLastNumberFailsStoresNone) {
    // The extra-budgetary parcel, numbered last, refuses its number (as the database owner).
    quarv::db::Connection dono(b.demo().parametros());
    dono.execute(QStringLiteral("create exception e_teste_subord 'Parcela bloqueada'"));
    dono.execute(QStringLiteral("create trigger t_teste_subord for subord before update as begin "
                                "if (new.ordpg = 9605) then exception e_teste_subord; end"));
    EXPECT_THROW(quarv::gen::escreverAOP_2018(b.gerador2018(QStringLiteral("2"), 4)), quarv::db::DbError);
    EXPECT_EQ(numerosGravados(), QStringList(8, QStringLiteral("-")));

    dono.execute(QStringLiteral("drop trigger t_teste_subord"));
    quarv::gen::escreverAOP_2018(b.gerador2018(QStringLiteral("2"), 4));
    EXPECT_EQ(numerosGravados(), numerosDoArquivo());
}

}  // namespace

namespace {

// The demo's May of the first entity: its annulments, the extra-budgetary one
// with its documents and no record 11, the annulment in withholdings with the
// cheque of its cheque orders, and the numbers stored on the annulment orders'
// parcels (none on the returns of additions).
TEST(DemonstracaoAop2018, TheDemoOfMayHasItsAnnulmentsTheirDocumentsAndNumbers) {
    BaseLeiautes b(2018);
    const QString ordemRetida = b.umValor(QStringLiteral(
        "select max(o.ordpg) from ordpag o where o.comp = 'S' and o.desco < 0 and o.dtpag between '2018-05-01' and "
        "'2018-05-31'"));
    ASSERT_FALSE(ordemRetida.isEmpty());
    const QString empresa = b.umValor(QStringLiteral("select empresa from ordpag where ordpg = ") + ordemRetida);
    const QString cheque =
        b.umValor(QStringLiteral("select cheqn from cheqord where ordpg = ") + ordemRetida).remove(QStringLiteral("CO-"));
    quarv::gen::escreverAOP_2018(b.gerador2018(empresa, 5));
    const QStringList l = b.linhas(QStringLiteral("AOP0518.txt"));
    ASSERT_GT(l.size(), 1);
    int extras = 0, cheques = 0, orcamentarias = 0;
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), 391) << i;
        if (l[i].startsWith(QLatin1String("10"))) {
            orcamentarias += l[i].mid(71, 1) == QLatin1String("2");
            if (l[i].mid(71, 1) == QLatin1String("9")) {
                ++extras;
                ASSERT_LT(i + 2, l.size());
                EXPECT_TRUE(l[i + 1].startsWith(QLatin1String("12"))) << l[i + 1].toStdString();
                EXPECT_TRUE(l[i + 2].startsWith(QLatin1String("13"))) << l[i + 2].toStdString();
            }
        }
        if (l[i].startsWith(QLatin1String("12")) && l[i].mid(95, 15) == N(cheque, 15)) {
            ++cheques;
            ASSERT_LT(i + 1, l.size());
            EXPECT_EQ(l[i + 1].left(2) + l[i + 1].mid(95, 15), QStringLiteral("13") + N(cheque, 15));
        }
    }
    EXPECT_GE(orcamentarias, 2);
    EXPECT_EQ(extras, 1);
    // (below each liquidation row of the annulment)
    EXPECT_GE(cheques, 1) << l.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(b.umValor(QStringLiteral("select ordpgtce from subord where ordpg = ") + ordemRetida),
              QStringLiteral("1"));
    // Every annulment order of a parcel is numbered; the returns of additions are not.
    EXPECT_EQ(b.umValor(QStringLiteral(
                  "select count(*) from subord s inner join dessub d on d.pkemp = s.pkemp and d.numsub = s.numsub "
                  "inner join ordpag o on o.ordpg = s.ordpg where o.empresa = ") +
                  empresa +
                  QStringLiteral(" and o.dtpag between '2018-05-01' and '2018-05-31' and d.vadem < 0 and "
                                 "d.numsuba is not null and s.ordpgtce is null")),
              QStringLiteral("0"));
    EXPECT_EQ(b.umValor(QStringLiteral(
                  "select count(*) from subord s inner join despes e on e.pkemp = s.pkemp inner join ordpag o on "
                  "o.ordpg = s.ordpg where e.tpem in ('AD', 'DA') and s.ordpgtce is not null")),
              QStringLiteral("0"));
}

}  // namespace
