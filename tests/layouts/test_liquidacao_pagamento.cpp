// The liquidation and payment layouts: LQD (liquidations with their sources
// and fiscal documents), ALQ (annulments of liquidations), OPS (payment
// orders) and AOP (their annulments, with the annulment numbers stored on the
// parcels), on a small fixture of the legislative (organ 02, unit 01): a
// commitment of the exercise, a payroll, amounts payable of 2018 whose
// previous-exercise unit no longer exists and an extra-budgetary commitment.

#include "dadospagamentos.h"

#include "generation/cancelamentogeracao.h"
#include "generation/catalogo_2019.h"
#include "platform/db/dberror.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using quarv::db::val;



class Liquidacoes : public ::testing::Test {
protected:
    void SetUp() override {
        b.executa(QStringLiteral("delete from nota"));
        b.executa(QStringLiteral("delete from desliq_docfiscal"));
        b.executa(QStringLiteral("delete from desliq"));
        d.codigos();
        // Sheets: material (9001), personnel (9002), amounts payable (9003).
        for (const char* v : {DadosPagamentos::kFichaMaterial, "9002, '3', '1', '90', '11', '522110101', 'N'",
                              DadosPagamentos::kFichaRestos})
            d.ficha(v);
        d.fornecedor(DadosPagamentos::kPapelaria);
        d.fornecedor("9002, 'SOFTWARE INTERNATIONAL INC', '01', null, 'S', 'US-4471-2290', null, null, null, 'EX'");
        d.fornecedor(DadosPagamentos::kJoseDaSilva);
        const QString despes = QStringLiteral(
            "insert into despes (pkemp, ficha, nempg, datae, codif, vadem, categoria, grupo, modalidade, elemento, "
            "desdobro, vingrupo, catec, ano_resto, codlo_ant, cfpro_ant, catec_ant, frg, frc) values "
            "(?, ?, ?, ?, ?, ?, '3', ?, ?, ?, ?, '100', ?, ?, ?, ?, ?, ?, ?)");
        b.executa(despes, {val(90001), val(9001), val(123), val(QDate(2019, 3, 1)), val(9001), dec("5000"), val("3"),
                           val("90"), val("30"), val("01"), val("3.3.90.30.01"), nulo(), nulo(), nulo(), nulo(), nulo(),
                           nulo()});
        b.executa(despes, {val(90002), val(9002), val(7), val(QDate(2019, 3, 1)), val(9002), dec("1000"), val("1"),
                           val("90"), val("11"), val("01"), val("3.1.90.11.01"), nulo(), nulo(), nulo(), nulo(), nulo(),
                           nulo()});
        b.executa(despes, {val(90003), val(9003), val(45), val(QDate(2018, 10, 10)), val(9003), dec("800"), val("3"),
                           val("90"), val("39"), val("00"), val("3.3.90.39.00"), val("2017"), val("9999999"),
                           val("04.122.0002.2005"), val("3.3.90.39.00"), val("2"), val("05")});
        // The person responsible for liquidations from November 2018 to March 2019.
        b.executa(QStringLiteral("update responsaveis set resp_liq = 'N' where empresa = 2"));
        b.insereResponsavel(2, 90, QStringLiteral("1 - Gestor"), QStringLiteral("Marta Liquidante Sousa"),
                            QStringLiteral("111.222.333-44"), QDate(2018, 11, 1), QDate(2019, 3, 31));
        b.executa(QStringLiteral("update responsaveis set resp_liq = 'S' where empresa = 2 and codigo = 90"));
    }

    void liquidacao(int pkemp, int numsub, const QDate& dia, const char* valor, const char* doc, const char* produ,
                    const quarv::db::Value& numsuba = quarv::db::Value(quarv::db::Null{})) {
        d.liquidacao(pkemp, numsub, dia, valor, doc, produ, numsuba);
    }
    void nota(int pkemp, int numsub, const char* tipo, const char* numero, const quarv::db::Value& serie,
              const QDate& dia, const quarv::db::Value& chave, const quarv::db::Value& bruto, const char* valor) {
        b.executa(QStringLiteral("insert into nota (id, pkemp, numsub, tipo_pb, nota, serie, dtlan, nfe_chave_acesso, "
                                 "vlr_bruto, valor) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {val(++m_id), val(pkemp), val(numsub), val(tipo), val(numero), serie, val(dia), chave, bruto,
                   dec(valor)});
    }
    void outroDocumento(int pkemp, int numsub, const char* tipo, const char* numero, const quarv::db::Value& serie,
                        const QDate& dia, const char* valor) {
        b.executa(QStringLiteral("insert into desliq_docfiscal (id, pkemp, numsub, tipodoc, numdoc, serie, datadoc, "
                                 "valordoc) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {val(++m_id), val(pkemp), val(numsub), val(tipo), val(numero), serie, val(dia), dec(valor)});
    }

    // Classification of each commitment (record positions 3-48).
    // Commitment 90005 (number 46) of a budget sheet on a 3211 account, of
    // both kinds, and its liquidation 1 of 200,00 of 18 March.
    void empenhoDeDoisTipos() {
        d.ficha("9005, '3', '3', '90', '39', '321110100', 'N'");
        b.executa(QStringLiteral(
            "insert into despes (pkemp, ficha, nempg, datae, codif, vadem, categoria, grupo, modalidade, elemento, "
            "desdobro, vingrupo, catec, ano_resto, codlo_ant, cfpro_ant, catec_ant) values (90005, 9005, 46, "
            "'2018-10-10', 9003, 200, '3', '3', '90', '39', '00', '100', '3.3.90.39.00', '2017', '9999999', "
            "'04.122.0002.2005', '3.3.90.39.00')"));
        liquidacao(90005, 1, QDate(2019, 3, 18), "200", "NF", "Servico misto");
    }
    static QString classif(int pkemp) {
        switch (pkemp) {
        case 90001: return QStringLiteral("0001020101031200133903001") + N(0, 21);
        case 90002: return QStringLiteral("0001020101031200131901101") + N(0, 21);
        default: return QStringLiteral("0002020004122200533903900") + N(0, 21);
        }
    }
    // Creditor of the fiscal documents (LQD: postcode as text).
    static QString credorLqd(int codif) {
        switch (codif) {
        case 9001:
            return QStringLiteral("12345678000190") + QStringLiteral("2") + N(1234, 15) + N(0, 15) +
                   QStringLiteral("75990000GO") + S(QStringLiteral("PAPELARIA CENTRAL LTDA"), 50);
        case 9002:
            return N(44712290, 14) + QStringLiteral("3") + N(0, 15) + N(0, 15) + B(8) + QStringLiteral("EX") +
                   S(QStringLiteral("SOFTWARE INTERNATIONAL INC"), 50);
        default:
            return N(QStringLiteral("12345678909"), 14) + QStringLiteral("0") + N(0, 15) + N(5566, 15) +
                   QStringLiteral("75990000GO") + S(QStringLiteral("JOSE DA SILVA"), 50);
        }
    }

    // ---- payments ----
    void ordem(int ordpg, int seq, const QDate& dia, const char* valor, int codif, const char* produ,
               const char* bordero = "N") {
        d.ordem(ordpg, seq, dia, valor, codif, produ, bordero);
    }
    // A parcel of a commitment paid (or annulled) by an order.
    void parcela(int ordpg, int pkemp, int numsub, const quarv::db::Value& numsuba, const quarv::db::Value& numliq,
                 const QDate& dia, const char* valor) {
        d.parcela(ordpg, pkemp, numsub, numsuba, numliq, dia, valor);
    }
    void rateio(int ordpg, int pkemp, int numsub, int nempg, int seq, const QDate& dia, const char* valor,
                const char* desco, const char* cheque, int tipoDoc) {
        d.rateio(ordpg, pkemp, numsub, nempg, seq, dia, valor, desco, cheque, tipoDoc);
    }
    void retencao(int nlanc, const QDate& dia, const char* valor, int pkemp, int numsub) {
        d.retencao(nlanc, dia, valor, pkemp, numsub);
    }

    // March: the material commitment paid by order 31 on the 6th (a cheque with
    // the INSS withheld, a transfer and a discount row) and on the 8th (the
    // same cheque); the amounts payable by order 33 (bank list); the
    // extra-budgetary commitment by order 34.
    void pagamentosDeMarco() {
        d.contaEPagador();
        d.contaInss();
        b.executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, datae, codif, vadem) values "
                                 "(90004, 9004, 1, '2019-03-15', 9001, 165)"));
        liquidacao(90001, 1, QDate(2019, 3, 5), "1500", "NF", "Compra de material");
        liquidacao(90003, 3, QDate(2019, 3, 10), "300", "NF", "Restos marco");

        ordem(9501, 31, QDate(2019, 3, 6), "1600", 9001, "Pagamento material");
        parcela(9501, 90001, 101, nulo(), val(1), QDate(2019, 3, 6), "1600");
        rateio(9501, 90001, 101, 123, 31, QDate(2019, 3, 6), "1000", "165", "4512", 1);
        rateio(9501, 90001, 101, 123, 31, QDate(2019, 3, 6), "335", "0", "4513", 3);
        rateio(9501, 90001, 101, 123, 31, QDate(2019, 3, 6), "50", "0", "Descontos INSS", 1);
        rateio(9501, 90001, 101, 123, 31, QDate(2019, 3, 8), "100", "0", "4512", 1);
        retencao(8001, QDate(2019, 3, 6), "165", 90001, 101);

        ordem(9503, 33, QDate(2019, 3, 12), "300", 9003, "Pagamento restos", "S");
        parcela(9503, 90003, 103, nulo(), val(3), QDate(2019, 3, 12), "300");
        rateio(9503, 90003, 103, 45, 33, QDate(2019, 3, 12), "300", "0", "777", 2);

        ordem(9504, 34, QDate(2019, 3, 15), "165", 9001, "Recolhimento INSS");
        parcela(9504, 90004, 1, nulo(), nulo(), QDate(2019, 3, 15), "165");
        rateio(9504, 90004, 1, 1, 34, QDate(2019, 3, 15), "165", "0", "9001", 3);
    }

    // April: order 31 annulled by orders 41 and 42 on the 2nd (the retention
    // reversed with the first) and by 43 on the 10th; order 33 by 44 (a
    // creditor without type); the extra-budgetary order 34 by 45.
    void anulacoesDeAbril() {
        ordem(9601, 41, QDate(2019, 4, 2), "-600", 9001, "Anulacao material");
        parcela(9601, 90001, 201, val(101), val(1), QDate(2019, 4, 2), "-600");
        rateio(9601, 90001, 201, 123, 41, QDate(2019, 4, 2), "-435", "-165", "4512", 1);
        retencao(8002, QDate(2019, 4, 2), "-165", 90001, 201);
        ordem(9602, 42, QDate(2019, 4, 2), "-200", 9001, "Anulacao 2");
        parcela(9602, 90001, 202, val(101), val(1), QDate(2019, 4, 2), "-200");
        rateio(9602, 90001, 202, 123, 42, QDate(2019, 4, 2), "-200", "0", "4513", 3);
        ordem(9603, 43, QDate(2019, 4, 10), "-100", 9001, "Anulacao 3");
        parcela(9603, 90001, 203, val(101), val(1), QDate(2019, 4, 10), "-100");
        rateio(9603, 90001, 203, 123, 43, QDate(2019, 4, 10), "-100", "0", "4512", 1);
        ordem(9604, 44, QDate(2019, 4, 5), "-300", 9003, "Anulacao restos");
        parcela(9604, 90003, 204, val(103), val(3), QDate(2019, 4, 5), "-300");
        rateio(9604, 90003, 204, 45, 44, QDate(2019, 4, 5), "-300", "0", "777", 2);
        ordem(9605, 45, QDate(2019, 4, 8), "-165", 9001, "Anulacao INSS");
        parcela(9605, 90004, 2, val(1), nulo(), QDate(2019, 4, 8), "-165");
        rateio(9605, 90004, 2, 1, 45, QDate(2019, 4, 8), "-165", "0", "9001", 3);
    }
    // The annulment numbers stored on the parcels, by order.
    QStringList numerosGravados() {
        QStringList r;
        for (int ordpg : {9501, 9503, 9504, 9601, 9602, 9603, 9604, 9605})
            r.append(b.umValor(QStringLiteral("select coalesce(ordpgtce, '-') from subord where ordpg = %1").arg(ordpg)));
        return r;
    }

    BaseLeiautes b;
    DadosPagamentos d{b};
    int m_id = 0;
};

const QString kResp = S(QStringLiteral("Marta Liquidante Sousa"), 50) + QStringLiteral("11122233344");

TEST_F(Liquidacoes, LqdWritesEachLiquidationWithItsDocumentsByTheDocumentRules) {
    // Two invoices and another document.
    liquidacao(90001, 1, QDate(2019, 3, 5), "1500", "NF", "Compra de material");
    nota(90001, 1, "3 - NF-e", "NF0001234", nulo(), QDate(2019, 3, 5),
         val("52190312345678000190550010000012341000012345"), dec("1000"), "1000");
    nota(90001, 1, "1 - Nota Fiscal", "NF55", val(""), QDate(2019, 3, 4), nulo(), nulo(), "300");
    outroDocumento(90001, 1, "5", "778", val("B"), QDate(2019, 3, 5), "200");
    // "OUTRO": the invoice and the made-up document.
    liquidacao(90001, 2, QDate(2019, 3, 20), "200", "OUTRO RECIBO", "Servico de entrega");
    nota(90001, 2, "1 - Nota Fiscal", "NF900", val("1"), QDate(2019, 3, 20), nulo(), dec("200"), "200");
    // No document at all.
    liquidacao(90001, 3, QDate(2019, 3, 25), "50", "NF", "Sem nota");
    // A payroll: the made-up document alone, its invoice left out.
    liquidacao(90002, 1, QDate(2019, 3, 25), "1000", "FOLHA MARCO", "Folha de marco");
    nota(90002, 1, "1 - Nota Fiscal", "NF1", nulo(), QDate(2019, 3, 25), nulo(), dec("1000"), "1000");
    // Amounts payable: last year's liquidation, one of February and one of
    // March with another document of empty series.
    liquidacao(90003, 1, QDate(2018, 11, 20), "400", "NF", "Restos 2018");
    liquidacao(90003, 2, QDate(2019, 2, 10), "100", "NF", "Restos fevereiro");
    liquidacao(90003, 3, QDate(2019, 3, 10), "300", "NF", "Restos marco");
    outroDocumento(90003, 3, "6", "31", val(""), QDate(2019, 3, 9), "300");
    // An annulment is not a liquidation.
    liquidacao(90001, 4, QDate(2019, 3, 28), "-100", "NF", "Anulacao", val(1));

    quarv::gen::escreverLQD(b.gerador(QStringLiteral("2"), 3));

    auto chave = [](int pkemp, const char* empenho, const char* dtEmp, int numsub, const char* dtLiq) {
        return classif(pkemp) + QString::fromLatin1(empenho) + QString::fromLatin1(dtEmp) + N(numsub, 6) +
               QString::fromLatin1(dtLiq);
    };
    const QString k1 = chave(90001, "000123", "01032019", 1, "05032019");
    const QString k2 = chave(90001, "000123", "01032019", 2, "20032019");
    const QString k3 = chave(90001, "000123", "01032019", 3, "25032019");
    const QString kf = chave(90002, "000007", "01032019", 1, "25032019");
    const QString kr = chave(90003, "000045", "10102018", 3, "10032019");
    const QStringList esperado{
        QStringLiteral("10") + k1 + QStringLiteral("1") + V("1500,00") + kResp + S(QStringLiteral("Compra de material"), 200) + N(1, 6),
        QStringLiteral("11") + k1 + QStringLiteral("100100") + V("1500,00") + B(256) + N(2, 6),
        QStringLiteral("12") + k1 + QStringLiteral("03") + N(1234, 10) + S(QStringLiteral("A"), 8) + QStringLiteral("05032019") +
            QStringLiteral("52190312345678000190550010000012341000012345") + V("1000,00") + V("1000,00") + credorLqd(9001) +
            N(0, 72) + N(3, 6),
        QStringLiteral("12") + k1 + QStringLiteral("01") + N(55, 10) + B(8) + QStringLiteral("04032019") + N(0, 44) +
            V("0,00") + V("300,00") + credorLqd(9001) + N(0, 72) + N(4, 6),
        QStringLiteral("12") + k1 + QStringLiteral("02") + N(778, 10) + S(QStringLiteral("B"), 8) + QStringLiteral("05032019") +
            N(0, 44) + V("200,00") + V("200,00") + credorLqd(9001) + N(0, 72) + N(5, 6),
        QStringLiteral("10") + k2 + QStringLiteral("1") + V("200,00") + kResp + S(QStringLiteral("Servico de entrega"), 200) + N(6, 6),
        QStringLiteral("11") + k2 + QStringLiteral("100100") + V("200,00") + B(256) + N(7, 6),
        QStringLiteral("12") + k2 + QStringLiteral("01") + N(900, 10) + S(QStringLiteral("1"), 8) + QStringLiteral("20032019") +
            N(0, 44) + V("200,00") + V("200,00") + credorLqd(9001) + N(0, 72) + N(8, 6),
        QStringLiteral("12") + k2 + QStringLiteral("05") + N(123002, 10) + S(QStringLiteral("A"), 8) + QStringLiteral("20032019") +
            N(0, 44) + V("200,00") + V("200,00") + credorLqd(9001) + N(0, 72) + N(9, 6),
        QStringLiteral("10") + k3 + QStringLiteral("1") + V("50,00") + kResp + S(QStringLiteral("Sem nota"), 200) + N(10, 6),
        QStringLiteral("11") + k3 + QStringLiteral("100100") + V("50,00") + B(256) + N(11, 6),
        QStringLiteral("10") + kf + QStringLiteral("1") + V("1000,00") + kResp + S(QStringLiteral("Folha de marco"), 200) + N(12, 6),
        QStringLiteral("11") + kf + QStringLiteral("100100") + V("1000,00") + B(256) + N(13, 6),
        QStringLiteral("12") + kf + QStringLiteral("05") + N(7001, 10) + S(QStringLiteral("A"), 8) + QStringLiteral("25032019") +
            N(0, 44) + V("1000,00") + V("1000,00") + credorLqd(9002) + N(0, 72) + N(14, 6),
        QStringLiteral("10") + kr + QStringLiteral("2") + V("300,00") + kResp + S(QStringLiteral("Restos marco"), 200) + N(15, 6),
        QStringLiteral("11") + kr + QStringLiteral("205100") + V("300,00") + B(256) + N(16, 6),
        QStringLiteral("12") + kr + QStringLiteral("06") + N(31, 10) + B(8) + QStringLiteral("09032019") + N(0, 44) +
            V("300,00") + V("300,00") + credorLqd(9003) + N(0, 72) + N(17, 6),
        trailer(349, 18)};
    const QStringList linhas = b.linhas(QStringLiteral("LQD0319.txt"));
    EXPECT_EQ(linhas, esperado);
    for (const QString& l : linhas)
        EXPECT_EQ(l.size(), 357);

    // The liquidation without any document, at the line its first document would have taken.
    ASSERT_EQ(b.codigos(), QStringList{QStringLiteral("M.LQD.0001")});
    EXPECT_EQ(b.campoLog(1, "linha"), QStringLiteral("12"));
    EXPECT_EQ(b.campoLog(1, "descricao"), QStringLiteral("Documento Fiscal Inválido"));
    EXPECT_EQ(b.campoLog(1, "solucao"), QStringLiteral("Altere a Liquidação 123/3 e informe o documento fiscal"));

    // February: the same person, whose term began in November of the year before.
    quarv::gen::escreverLQD(b.gerador(QStringLiteral("2"), 2));
    const QStringList fevereiro = b.linhas(QStringLiteral("LQD0219.txt"));
    ASSERT_EQ(fevereiro.size(), 3);
    EXPECT_EQ(fevereiro[0].mid(90, 61), kResp);
    EXPECT_EQ(fevereiro[0].mid(76, 1), QStringLiteral("2"));
    EXPECT_EQ(b.codigos(), QStringList{QStringLiteral("M.LQD.0001")});  // no document either

    // April: nobody responsible, so blanks and zeros; January: no liquidation.
    liquidacao(90001, 5, QDate(2019, 4, 2), "10", "FOLHA", "Abril");
    quarv::gen::escreverLQD(b.gerador(QStringLiteral("2"), 4));
    const QStringList abril = b.linhas(QStringLiteral("LQD0419.txt"));
    ASSERT_EQ(abril.size(), 4);
    EXPECT_EQ(abril[0].mid(90, 61), B(50) + N(0, 11));
    quarv::gen::escreverLQD(b.gerador(QStringLiteral("2"), 1));
    EXPECT_EQ(b.linhas(QStringLiteral("LQD0119.txt")), QStringList{trailer(349, 1)});
}

TEST_F(Liquidacoes, LqdNamesTheFirstResponsibleByCodeWhoseTermOverlapsTheMonth) {
    // Besides Marta (code 90, November 2018 to March 2019): code 80 is not
    // responsible for liquidations, code 85's term ended in October 2018,
    // code 95 begins in March 2019.
    b.insereResponsavel(2, 80, QStringLiteral("1 - Gestor"), QStringLiteral("Nao Liquida"),
                        QStringLiteral("999.888.777-66"), QDate(2018, 1, 1), QDate(2019, 12, 31));
    b.insereResponsavel(2, 85, QStringLiteral("1 - Gestor"), QStringLiteral("Mandato Encerrado"),
                        QStringLiteral("444.333.222-11"), QDate(2018, 1, 1), QDate(2018, 10, 31));
    b.insereResponsavel(2, 95, QStringLiteral("1 - Gestor"), QStringLiteral("Paulo Sucessor Lima"),
                        QStringLiteral("555.666.777-88"), QDate(2019, 3, 1), QDate(2019, 12, 31));
    b.executa(QStringLiteral("update responsaveis set resp_liq = 'N' where empresa = 2 and codigo = 80"));
    b.executa(QStringLiteral("update responsaveis set resp_liq = 'S' where empresa = 2 and codigo in (85, 95)"));
    liquidacao(90001, 1, QDate(2019, 3, 5), "1500", "NF", "Compra de material");
    liquidacao(90003, 3, QDate(2019, 3, 10), "300", "NF", "Restos marco");
    liquidacao(90001, 5, QDate(2019, 4, 2), "10", "FOLHA", "Abril");

    // March: Marta and Paulo both; Marta has the lower code, for both kinds.
    quarv::gen::escreverLQD(b.gerador(QStringLiteral("2"), 3));
    const QStringList marco = b.linhas(QStringLiteral("LQD0319.txt"));
    ASSERT_EQ(marco.size(), 5);
    EXPECT_EQ(marco[0].left(2), QStringLiteral("10"));
    EXPECT_EQ(marco[0].mid(90, 61), kResp);
    EXPECT_EQ(marco[2].left(2), QStringLiteral("10"));
    EXPECT_EQ(marco[2].mid(90, 61), kResp);
    // April: Marta's term is over, Paulo's goes on.
    quarv::gen::escreverLQD(b.gerador(QStringLiteral("2"), 4));
    const QStringList abril = b.linhas(QStringLiteral("LQD0419.txt"));
    ASSERT_EQ(abril.size(), 4);
    EXPECT_EQ(abril[0].mid(90, 61), S(QStringLiteral("Paulo Sucessor Lima"), 50) + QStringLiteral("55566677788"));
}

TEST_F(Liquidacoes, AlqSplitsTheDocumentsByTheYearOfTheAnnulledLiquidation) {
    liquidacao(90001, 1, QDate(2019, 3, 5), "1500", "NF", "Compra de material");
    // Annulled in part, with the invoice returned.
    liquidacao(90001, 4, QDate(2019, 3, 28), "-100", "NF", "Anulacao", val(1));
    nota(90001, 4, "1 - Nota Fiscal", "NF0001234", nulo(), QDate(2019, 3, 28), nulo(), dec("-100"), "-100");
    // An annulment of a liquidation that does not exist.
    liquidacao(90001, 5, QDate(2019, 3, 29), "-10", "NF", "Anulacao perdida", val(99));
    nota(90001, 5, "1 - Nota Fiscal", "NF1", nulo(), QDate(2019, 3, 29), nulo(), dec("-10"), "-10");
    // A payroll annulment: the made-up document, with the annulled liquidation's date.
    liquidacao(90002, 1, QDate(2019, 3, 25), "1000", "FOLHA", "Folha");
    liquidacao(90002, 2, QDate(2019, 3, 27), "-250", "FOLHA", "Anulacao folha", val(1));
    // Amounts payable: last year's liquidation annulled in March (record 13).
    liquidacao(90003, 1, QDate(2018, 11, 20), "400", "NF", "Restos 2018");
    liquidacao(90003, 4, QDate(2019, 3, 15), "-150", "NF", "Anulacao restos", val(1));
    outroDocumento(90003, 4, "1", "77", nulo(), QDate(2019, 3, 15), "-150");
    // A liquidation is not an annulment.
    liquidacao(90001, 6, QDate(2019, 3, 6), "10", "NF", "Liquidacao");

    quarv::gen::escreverALQ(b.gerador(QStringLiteral("2"), 3));

    auto chave = [](int pkemp, const char* empenho, const char* dtEmp, int liq, const char* dtLiq, int anl,
                    const char* dtAnl) {
        return classif(pkemp) + QString::fromLatin1(empenho) + QString::fromLatin1(dtEmp) + N(liq, 6) +
               QString::fromLatin1(dtLiq) + N(anl, 6) + QString::fromLatin1(dtAnl);
    };
    const QString k1 = chave(90001, "000123", "01032019", 1, "05032019", 4, "28032019");
    const QString k2 = chave(90001, "000123", "01032019", 99, "00000000", 5, "29032019");
    const QString kf = chave(90002, "000007", "01032019", 1, "25032019", 2, "27032019");
    const QString kr = chave(90003, "000045", "10102018", 1, "20112018", 4, "15032019");
    auto credor = [](int codif) {
        switch (codif) {
        case 9001:
            return QStringLiteral("12345678000190") + QStringLiteral("2") + N(1234, 15) + N(0, 15) +
                   QStringLiteral("75990000GO") + S(QStringLiteral("PAPELARIA CENTRAL LTDA"), 50);
        case 9002:
            return N(44712290, 14) + QStringLiteral("3") + N(0, 15) + N(0, 15) + N(0, 8) + QStringLiteral("EX") +
                   S(QStringLiteral("SOFTWARE INTERNATIONAL INC"), 50);
        default:
            return N(QStringLiteral("12345678909"), 14) + QStringLiteral("0") + N(0, 15) + N(5566, 15) +
                   QStringLiteral("75990000GO") + S(QStringLiteral("JOSE DA SILVA"), 50);
        }
    };
    const QStringList esperado{
        QStringLiteral("10") + k1 + QStringLiteral("1") + V("1500,00") + V("100,00") + B(119) + N(1, 6),
        QStringLiteral("11") + k1 + QStringLiteral("100100") + V("1500,00") + V("100,00") + B(114) + N(2, 6),
        QStringLiteral("12") + k1 + QStringLiteral("01") + N(1234, 10) + S(QStringLiteral("A"), 8) +
            QStringLiteral("28032019") + V("100,00") + credor(9001) + N(3, 6),
        QStringLiteral("10") + k2 + QStringLiteral("1") + V("0,00") + V("10,00") + B(119) + N(4, 6),
        QStringLiteral("11") + k2 + QStringLiteral("100100") + V("0,00") + V("10,00") + B(114) + N(5, 6),
        QStringLiteral("10") + kf + QStringLiteral("1") + V("1000,00") + V("250,00") + B(119) + N(6, 6),
        QStringLiteral("11") + kf + QStringLiteral("100100") + V("1000,00") + V("250,00") + B(114) + N(7, 6),
        QStringLiteral("12") + kf + QStringLiteral("05") + N(7001, 10) + S(QStringLiteral("A"), 8) +
            QStringLiteral("25032019") + V("250,00") + credor(9002) + N(8, 6),
        QStringLiteral("10") + kr + QStringLiteral("2") + V("400,00") + V("150,00") + B(119) + N(9, 6),
        QStringLiteral("11") + kr + QStringLiteral("205100") + V("400,00") + V("150,00") + B(114) + N(10, 6),
        QStringLiteral("13") + kr + QStringLiteral("04") + N(77, 10) + S(QStringLiteral("A"), 8) +
            QStringLiteral("15032019") + V("150,00") + credor(9003) + N(11, 6),
        trailer(234, 12)};
    const QStringList linhas = b.linhas(QStringLiteral("ALQ0319.txt"));
    EXPECT_EQ(linhas, esperado);
    for (const QString& l : linhas)
        EXPECT_EQ(l.size(), 242);
    EXPECT_TRUE(b.codigos().isEmpty());

    quarv::gen::escreverALQ(b.gerador(QStringLiteral("2"), 1));
    EXPECT_EQ(b.linhas(QStringLiteral("ALQ0119.txt")), QStringList{trailer(234, 1)});
}

QString conta(int documento) { return contaTeste(documento); }
const QString kPapelaria = papelaria();

// An OPS file (trailer checked and left out) as its blocks: each order line
// with the lines under it, line numbers and widths checked and left out. The
// order of the blocks and of the lines within a block is free where the
// court's order (by commitment number) leaves it free: each block's record
// types in their order, then its lines sorted; the blocks sorted.
QList<QStringList> blocosDeOrdens(const QStringList& linhas) {
    QList<QStringList> blocos;
    if (linhas.isEmpty()) {
        ADD_FAILURE() << "file without trailer";
        return blocos;
    }
    EXPECT_EQ(linhas.last(), trailer(420, int(linhas.size())));
    for (int i = 0; i + 1 < linhas.size(); ++i) {
        EXPECT_EQ(linhas[i].size(), 428);
        EXPECT_EQ(linhas[i].right(6), N(i + 1, 6));
        if (linhas[i].startsWith(QStringLiteral("10")) || blocos.isEmpty())
            blocos.append(QStringList{});
        blocos.last().append(linhas[i].left(422));
    }
    for (QStringList& bloco : blocos) {
        QString tipos;
        for (const QString& l : bloco)
            tipos += l.left(2) + QLatin1Char(' ');
        bloco.sort();
        bloco.prepend(tipos.trimmed());
    }
    std::sort(blocos.begin(), blocos.end(), [](const QStringList& a, const QStringList& b) { return a.join('|') < b.join('|'); });
    return blocos;
}
// A block as blocosDeOrdens() gives it: the record types in their order, then the lines sorted.
QStringList bloco(const char* tipos, QStringList linhas) {
    linhas.sort();
    linhas.prepend(QString::fromLatin1(tipos));
    return linhas;
}

TEST_F(Liquidacoes, OpsWritesTheDetailsOfAnOrderAndCommitmentUnderEachOfItsPaymentDates) {
    pagamentosDeMarco();
    quarv::gen::escreverOPS(b.gerador(QStringLiteral("2"), 3));

    const QString kx = QStringLiteral("0000" "02" "01" "00" "000" "0000" "00000000") + N(0, 21) + QStringLiteral("000000" "000034");
    const QString kr = classif(90003) + QStringLiteral("000045000033");
    const QString ka = classif(90001) + QStringLiteral("000123000031");
    const QString fim = QStringLiteral("11122233344") + S(QStringLiteral("Marta Liquidante Sousa"), 50);
    QStringList esperado{
        QStringLiteral("10") + kx + QStringLiteral("9") + QStringLiteral("00000000") + QStringLiteral("15032019") +
            V("165,00") + kPapelaria + S(QStringLiteral("Recolhimento INSS"), 200) + fim + QStringLiteral("000034"),
        QStringLiteral("12") + kx + conta(9001) + QStringLiteral("03") + V("165,00") + QStringLiteral("15032019") +
            V("165,00") + B(287),
        QStringLiteral("13") + kx + conta(9001) + QStringLiteral("100100") + V("165,00") + B(304),
        QStringLiteral("10") + kr + QStringLiteral("3") + QStringLiteral("10102018") + QStringLiteral("12032019") +
            V("300,00") + S(QStringLiteral("JOSE DA SILVA"), 50) + QStringLiteral("0") + N(QStringLiteral("12345678909"), 14) +
            S(QStringLiteral("Pagamento restos"), 200) + fim + QStringLiteral("999999"),
        QStringLiteral("11") + kr + QStringLiteral("000003") + QStringLiteral("10032019") + V("300,00") + V("300,00") +
            B(322),
        QStringLiteral("12") + kr + conta(777) + QStringLiteral("04") + V("300,00") + QStringLiteral("12032019") +
            V("300,00") + B(287),
        QStringLiteral("13") + kr + conta(777) + QStringLiteral("100100") + V("300,00") + B(304)};
    // Order 31 of commitment 123, paid on the 6th (1000 + 165 withheld on
    // cheque 4512, 335 by transfer 4513; the discount row left out) and on the
    // 8th (100 on cheque 4512): each payment date has its order line, and each
    // is followed by everything of the order and commitment. The liquidation
    // takes the amounts of both dates (1165 + 335 + 100); every document line
    // of cheque 4512 (1100 in the month) is followed by the sources of both
    // of its dates.
    const QStringList detalhes{
        QStringLiteral("11") + ka + QStringLiteral("000001") + QStringLiteral("05032019") + V("1500,00") + V("1600,00") +
            B(322),
        QStringLiteral("12") + ka + conta(4512) + QStringLiteral("01") + V("1100,00") + QStringLiteral("06032019") +
            V("1000,00") + B(287),
        QStringLiteral("13") + ka + conta(4512) + QStringLiteral("100100") + V("1000,00") + B(304),
        QStringLiteral("13") + ka + conta(4512) + QStringLiteral("100100") + V("100,00") + B(304),
        QStringLiteral("12") + ka + conta(4512) + QStringLiteral("01") + V("1100,00") + QStringLiteral("08032019") +
            V("100,00") + B(287),
        QStringLiteral("13") + ka + conta(4512) + QStringLiteral("100100") + V("1000,00") + B(304),
        QStringLiteral("13") + ka + conta(4512) + QStringLiteral("100100") + V("100,00") + B(304),
        QStringLiteral("12") + ka + conta(4513) + QStringLiteral("03") + V("335,00") + QStringLiteral("06032019") +
            V("335,00") + B(287),
        QStringLiteral("13") + ka + conta(4513) + QStringLiteral("100100") + V("335,00") + B(304),
        QStringLiteral("14") + ka + QStringLiteral("04") + QStringLiteral("008001") + S(QStringLiteral("INSS RETIDO"), 50) +
            V("165,00") + B(291)};
    const auto ordem31 = [&](const char* dia, const char* valor) {
        return QStringLiteral("10") + ka + QStringLiteral("2") + QStringLiteral("01032019") + QString::fromLatin1(dia) +
               V(valor) + kPapelaria + S(QStringLiteral("Pagamento material"), 200) + fim + QStringLiteral("999999");
    };
    esperado << ordem31("06032019", "1500,00") << detalhes << ordem31("08032019", "100,00") << detalhes;
    for (int i = 0; i < esperado.size(); ++i)
        esperado[i] += N(i + 1, 6);
    esperado << trailer(420, int(esperado.size()) + 1);
    const QStringList linhas = b.linhas(QStringLiteral("OPS0319.txt"));
    EXPECT_EQ(linhas, esperado);
    for (const QString& l : linhas)
        EXPECT_EQ(l.size(), 428);
    EXPECT_TRUE(b.codigos().isEmpty());

    quarv::gen::escreverOPS(b.gerador(QStringLiteral("2"), 1));
    EXPECT_EQ(b.linhas(QStringLiteral("OPS0119.txt")), QStringList{trailer(420, 1)});
}

TEST_F(Liquidacoes, OpsKeepsAnExtraBudgetaryOrderWhoseSheetHasNoExtraBudgetaryRecord) {
    // The extra-budgetary sheet 9006 points to the extra-budgetary record 92,
    // which does not exist: its order is still reported, without a unit.
    d.contaEPagador();
    b.executa(QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, balco, extra, "
                             "ficha_extra) select 9006, 2, poder, orgao, unidade, codlo, '218810102', 'S', 92 "
                             "from tabunidade where codlo = '0100101'"));
    b.executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, datae, codif, vadem) values "
                             "(90006, 9006, 1, '2019-03-15', 9001, 70)"));
    ordem(9507, 36, QDate(2019, 3, 15), "70", 9001, "Recolhimento sem registro");
    parcela(9507, 90006, 1, nulo(), nulo(), QDate(2019, 3, 15), "70");
    rateio(9507, 90006, 1, 1, 36, QDate(2019, 3, 15), "70", "0", "9006", 3);
    quarv::gen::escreverOPS(b.gerador(QStringLiteral("2"), 3));

    // Organ 02, unit 00, the extra-budgetary classification, commitment 0, order 36.
    const QString k = QStringLiteral("0000" "02" "00" "00" "000" "0000" "00000000") + N(0, 21) +
                      QStringLiteral("000000" "000036");
    const QStringList esperado{
        QStringLiteral("10") + k + QStringLiteral("9") + QStringLiteral("00000000") + QStringLiteral("15032019") +
            V("70,00") + kPapelaria + S(QStringLiteral("Recolhimento sem registro"), 200) +
            QStringLiteral("11122233344") + S(QStringLiteral("Marta Liquidante Sousa"), 50) +
            QStringLiteral("000036") + N(1, 6),
        QStringLiteral("12") + k + conta(9006) + QStringLiteral("03") + V("70,00") + QStringLiteral("15032019") +
            V("70,00") + B(287) + N(2, 6),
        QStringLiteral("13") + k + conta(9006) + QStringLiteral("100100") + V("70,00") + B(304) + N(3, 6),
        trailer(420, 4)};
    EXPECT_EQ(b.linhas(QStringLiteral("OPS0319.txt")), esperado);
}

TEST_F(Liquidacoes, LqdWritesALiquidationOfABudgetSheetOnACarriedOverAccountUnderBothKinds) {
    // A budget sheet (flag N) whose balance account begins 3211 is of both
    // kinds: its liquidation is written as the exercise's (the sheet's
    // classification and sources) and then as amounts payable (the
    // commitment's previous-exercise classification; no source of funds of
    // its own).
    empenhoDeDoisTipos();
    quarv::gen::escreverLQD(b.gerador(QStringLiteral("2"), 3));

    const QString resto = QStringLiteral("000046" "10102018") + N(1, 6) + QStringLiteral("18032019");
    const QString orcamentaria = QStringLiteral("0001" "02" "01" "01" "031" "2001" "33903900") + N(0, 21) + resto;
    const QString restos = QStringLiteral("0002" "02" "00" "04" "122" "2005" "33903900") + N(0, 21) + resto;
    const auto r10 = [](const QString& k, const char* tipo, int linha) {
        return QStringLiteral("10") + k + QString::fromLatin1(tipo) + V("200,00") + kResp +
               S(QStringLiteral("Servico misto"), 200) + N(linha, 6);
    };
    EXPECT_EQ(b.linhas(QStringLiteral("LQD0319.txt")),
              (QStringList{r10(orcamentaria, "1", 1),
                           QStringLiteral("11") + orcamentaria + QStringLiteral("100100") + V("200,00") + B(256) +
                               N(2, 6),
                           r10(restos, "2", 3),
                           QStringLiteral("11") + restos + QStringLiteral("000000") + V("200,00") + B(256) + N(4, 6),
                           trailer(349, 5)}));
}

TEST_F(Liquidacoes, OpsReportsABudgetSheetOnACarriedOverAccountUnderBothKinds) {
    // A budget sheet (flag N) whose balance account begins 3211 is of both
    // kinds: its payments are budget payments (type 2, the sheet's
    // classification) and payments of amounts payable (type 3, the
    // commitment's previous-exercise classification).
    d.contaEPagador();
    empenhoDeDoisTipos();
    ordem(9506, 35, QDate(2019, 3, 20), "200", 9003, "Pagamento misto");
    parcela(9506, 90005, 105, nulo(), val(1), QDate(2019, 3, 20), "200");
    rateio(9506, 90005, 105, 46, 35, QDate(2019, 3, 20), "200", "0", "4600", 1);
    quarv::gen::escreverOPS(b.gerador(QStringLiteral("2"), 3));

    const QString orcamentaria = QStringLiteral("0001" "02" "01" "01" "031" "2001" "33903900") + N(0, 21) +
                                 QStringLiteral("000046" "000035");
    const QString restos = classif(90003) + QStringLiteral("000046" "000035");
    const QString resp = QStringLiteral("11122233344") + S(QStringLiteral("Marta Liquidante Sousa"), 50);
    const auto ordem10 = [&](const QString& k, const char* tipo) {
        return QStringLiteral("10") + k + QString::fromLatin1(tipo) + QStringLiteral("10102018" "20032019") +
               V("200,00") + S(QStringLiteral("JOSE DA SILVA"), 50) + QStringLiteral("0") +
               N(QStringLiteral("12345678909"), 14) + S(QStringLiteral("Pagamento misto"), 200) + resp +
               QStringLiteral("999999");
    };
    const auto liquidacao11 = [](const QString& k) {
        return QStringLiteral("11") + k + QStringLiteral("000001" "18032019") + V("200,00") + V("200,00") + B(322);
    };
    const auto documento12 = [](const QString& k) {
        return QStringLiteral("12") + k + conta(4600) + QStringLiteral("01") + V("200,00") +
               QStringLiteral("20032019") + V("200,00") + B(287);
    };
    const auto fonte13 = [](const QString& k) {
        return QStringLiteral("13") + k + conta(4600) + QStringLiteral("100100") + V("200,00") + B(304);
    };
    // Each kind's order line, each followed by the order and commitment's
    // liquidations and documents of both kinds, each document by every
    // source of its number and account (of both kinds).
    const QStringList detalhes{liquidacao11(orcamentaria), liquidacao11(restos), documento12(orcamentaria),
                               documento12(restos),        fonte13(orcamentaria),   fonte13(orcamentaria),
                               fonte13(restos),            fonte13(restos)};
    const char* tipos = "10 11 11 12 13 13 12 13 13";
    QList<QStringList> esperado{bloco(tipos, QStringList{ordem10(orcamentaria, "2")} + detalhes),
                                bloco(tipos, QStringList{ordem10(restos, "3")} + detalhes)};
    std::sort(esperado.begin(), esperado.end(),
              [](const QStringList& a, const QStringList& b) { return a.join('|') < b.join('|'); });
    EXPECT_EQ(blocosDeOrdens(b.linhas(QStringLiteral("OPS0319.txt"))), esperado);
}

TEST_F(Liquidacoes, OpsWritesTheDetailsUnderTheOrderLinesWithAndWithoutTheOrdersSequence) {
    // Order 31 of commitment 123 paid on the 6th: 1000 on cheque 4512 with
    // the order's sequence, 200 by transfer 4514 without it. Two order lines
    // (order numbers 31 and none), each followed by everything of the order
    // and commitment: the liquidation once per order number, each document
    // with its source.
    d.contaEPagador();
    liquidacao(90001, 1, QDate(2019, 3, 5), "1500", "NF", "Compra de material");
    ordem(9501, 31, QDate(2019, 3, 6), "1200", 9001, "Pagamento material");
    parcela(9501, 90001, 101, nulo(), val(1), QDate(2019, 3, 6), "1200");
    rateio(9501, 90001, 101, 123, 31, QDate(2019, 3, 6), "1000", "0", "4512", 1);
    b.executa(QStringLiteral("insert into rateio_pagamento (id, ordpg, empresa, pkemp, numsub, nempg, ordpgseq, dtlan, "
                             "valor, desco, cheqn, conta, contad, tipodocfinan) values (9990, 9501, 2, 90001, 101, 123, "
                             "null, '2019-03-06', 200, 0, '4514', 9101, 1, 3)"));
    quarv::gen::escreverOPS(b.gerador(QStringLiteral("2"), 3));

    const QString k31 = classif(90001) + QStringLiteral("000123" "000031");
    const QString k0 = classif(90001) + QStringLiteral("000123" "000000");
    const QString fim = QStringLiteral("11122233344") + S(QStringLiteral("Marta Liquidante Sousa"), 50);
    const auto ordem10 = [&](const QString& k, const char* valor) {
        return QStringLiteral("10") + k + QStringLiteral("2" "01032019" "06032019") + V(valor) + kPapelaria +
               S(QStringLiteral("Pagamento material"), 200) + fim + QStringLiteral("999999");
    };
    const QStringList detalhes{
        QStringLiteral("11") + k31 + QStringLiteral("000001" "05032019") + V("1500,00") + V("1000,00") + B(322),
        QStringLiteral("11") + k0 + QStringLiteral("000001" "05032019") + V("1500,00") + V("200,00") + B(322),
        QStringLiteral("12") + k31 + conta(4512) + QStringLiteral("01") + V("1000,00") + QStringLiteral("06032019") +
            V("1000,00") + B(287),
        QStringLiteral("13") + k31 + conta(4512) + QStringLiteral("100100") + V("1000,00") + B(304),
        QStringLiteral("12") + k0 + conta(4514) + QStringLiteral("03") + V("200,00") + QStringLiteral("06032019") +
            V("200,00") + B(287),
        QStringLiteral("13") + k0 + conta(4514) + QStringLiteral("100100") + V("200,00") + B(304)};
    const char* tipos = "10 11 11 12 13 12 13";
    QList<QStringList> esperado{bloco(tipos, QStringList{ordem10(k31, "1000,00")} + detalhes),
                                bloco(tipos, QStringList{ordem10(k0, "200,00")} + detalhes)};
    std::sort(esperado.begin(), esperado.end(),
              [](const QStringList& a, const QStringList& b) { return a.join('|') < b.join('|'); });
    EXPECT_EQ(blocosDeOrdens(b.linhas(QStringLiteral("OPS0319.txt"))), esperado);
}

class AnulacoesDePagamento : public Liquidacoes {
protected:
    void SetUp() override {
        Liquidacoes::SetUp();
        pagamentosDeMarco();
        anulacoesDeAbril();
    }
};

// April: the creditor of the material commitment gives part of the March
// payment back through commitments of kind DA: 120 on the 15th with the
// document typed "devolve", 30 on the 20th typed "DEVOLVE X".
class DevolucoesDePagamento : public Liquidacoes {
protected:
    // Keys of the returns' payment rows, apart from those of the March payments.
    static constexpr int kIdDevolucao = 9700;
    void SetUp() override {
        Liquidacoes::SetUp();
        pagamentosDeMarco();
        b.executa(QStringLiteral("update dessub set produ = 'Parcela de marco' where pkemp = 90001 and numsub = 101"));
        b.executa(QStringLiteral("insert into ordcre (ordcre, empresa, conta, contad, dtlan, valor) values "
                                 "(9071, 2, 9101, 1, '2019-04-15', 150)"));
        devolucao(90011, 9611, 51, QDate(2019, 4, 15), "-120", "devolve");
        devolucao(90012, 9612, 52, QDate(2019, 4, 20), "-30", "DEVOLVE X");
    }
    // A return (a negative value): the commitment of kind DA under 90001, its
    // liquidation, parcel, order and row.
    void devolucao(int pkemp, int ordpg, int seq, const QDate& dia, const char* valor, const char* texto) {
        b.executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, datae, codif, vadem, categoria, grupo, "
                                 "modalidade, elemento, desdobro, vingrupo, catec, tpem, pkempa, ordcre) select ?, "
                                 "ficha, nempg, ?, codif, ?, categoria, grupo, modalidade, elemento, desdobro, "
                                 "vingrupo, catec, 'DA', pkemp, 9071 from despes where pkemp = 90001"),
                  {val(pkemp), val(dia), dec(valor)});
        liquidacao(pkemp, 1, dia, valor, "NF", "Devolucao");
        ordem(ordpg, seq, dia, valor, 9001, "Devolucao");
        parcela(ordpg, pkemp, 1, nulo(), val(1), dia, valor);
        b.executa(QStringLiteral("insert into rateio_pagamento (id, ordpg, empresa, pkemp, numsub, nempg, ordpgseq, "
                                 "dtlan, valor, desco, cheqn, conta, contad, tipodocfinan) values "
                                 "(?, ?, 2, ?, 1, 123, ?, ?, ?, 0, ?, 9101, 1, 1)"),
                  {val(kIdDevolucao + ++m_id), val(ordpg), val(pkemp), val(seq), val(dia), dec(valor), val(texto)});
    }
};

TEST_F(DevolucoesDePagamento, AopReportsAReturnAsAnAnnulmentOfTheOrderThatPaidTheParentCommitment) {
    quarv::gen::escreverAOP(b.gerador(QStringLiteral("2"), 4));

    // The return of the 15th, typed in lower case, on order 31 of the parent
    // commitment 123: the return commitment's date, the paid parcel's text,
    // the order's value to the commitment (1600), the return's own
    // liquidation, and the order's first document into the credit order's
    // account. The document's value is that of every
    // return of the month (150); the one typed "DEVOLVE X" is no return of its own.
    const QString k = classif(90001) + QStringLiteral("000123000031") + QStringLiteral("15042019") + N(1, 3);
    const QStringList esperado{
        QStringLiteral("10") + k + QStringLiteral("2") + QStringLiteral("15042019") + QStringLiteral("06032019") +
            V("1600,00") + V("120,00") + kPapelaria + S(QStringLiteral("Parcela de marco"), 200) +
            QStringLiteral("999999") + N(1, 6),
        QStringLiteral("11") + k + QStringLiteral("000001") + QStringLiteral("15042019") + V("120,00") + B(287) + N(2, 6),
        QStringLiteral("12") + k + conta(4512) + QStringLiteral("01") + V("150,00") + QStringLiteral("06032019") +
            V("120,00") + B(239) + N(3, 6),
        QStringLiteral("13") + k + conta(4512) + QStringLiteral("100100") + V("120,00") + B(256) + N(4, 6),
        trailer(383, 5)};
    EXPECT_EQ(b.linhas(QStringLiteral("AOP0419.txt")), esperado);
    EXPECT_TRUE(b.codigos().isEmpty());
    // The parent commitment is an ordinary one: the number goes on the paid parcel.
    EXPECT_EQ(b.umValor(QStringLiteral("select coalesce(ordpgtce, '-') from subord where ordpg = 9501")),
              QStringLiteral("1"));
    for (int ordpg : {9611, 9612})
        EXPECT_EQ(b.umValor(QStringLiteral("select coalesce(ordpgtce, '-') from subord where ordpg = %1").arg(ordpg)),
                  QStringLiteral("-"));

    // Typed in capitals it is a return too; a return of an advance (kind AD) is
    // written but stores no number.
    b.executa(QStringLiteral("update rateio_pagamento set cheqn = 'DEVOLVE' where pkemp = 90011"));
    b.executa(QStringLiteral("update subord set ordpgtce = null"));
    b.executa(QStringLiteral("update despes set tpem = 'AD' where pkemp = 90001"));
    quarv::gen::escreverAOP(b.gerador(QStringLiteral("2"), 4));
    EXPECT_EQ(b.linhas(QStringLiteral("AOP0419.txt")), esperado);
    EXPECT_EQ(b.umValor(QStringLiteral("select coalesce(ordpgtce, '-') from subord where ordpg = 9501")),
              QStringLiteral("-"));
}

// The demo's returns of February in the executive (entity 1): each is an
// annulment of its own in AOP, with its liquidation, document and source
// lines, the document reversing what the return gave back.
TEST(DevolucoesDaDemonstracao, AopReportsEveryReturnOfTheMonthWithItsDetails) {
    BaseLeiautes b;
    const int devolucoes = b.umValor(QStringLiteral("select count(*) from rateio_pagamento r where upper(r.cheqn) = "
                                                    "'DEVOLVE' and r.empresa = 1 and r.dtlan between '2019-02-01' and "
                                                    "'2019-02-28'"))
                               .toInt();
    ASSERT_GT(devolucoes, 0);
    quarv::gen::escreverAOP(b.gerador(QStringLiteral("1"), 2));
    const QStringList l = b.linhas(QStringLiteral("AOP0219.txt"));
    int escritas = 0;
    for (int i = 0; i < l.size(); ++i) {
        // A return carries the text of the parcel it gives back (an annulment, its order's).
        if (!l[i].startsWith(QLatin1String("10")) ||
            !l[i].mid(179, 200).startsWith(QStringLiteral("Pagamento da liquidação")))
            continue;
        ++escritas;
        ASSERT_LT(i + 3, l.size());
        EXPECT_TRUE(l[i + 1].startsWith(QLatin1String("11"))) << l[i + 1].toStdString();
        EXPECT_TRUE(l[i + 2].startsWith(QLatin1String("12"))) << l[i + 2].toStdString();
        EXPECT_TRUE(l[i + 3].startsWith(QLatin1String("13"))) << l[i + 3].toStdString();
        EXPECT_EQ(l[i + 2].mid(133, 13), l[i].mid(101, 13));
    }
    EXPECT_EQ(escritas, devolucoes);
    EXPECT_TRUE(b.codigos().isEmpty());
}

TEST_F(AnulacoesDePagamento, AopNumbersTheAnnulmentsAndStoresTheNumbersOnceTheFileIsComplete) {
    quarv::gen::escreverAOP(b.gerador(QStringLiteral("2"), 4));

    auto chave = [](const QString& base, const char* dia, int nran) {
        return base + QString::fromLatin1(dia) + N(nran, 3);
    };
    const QString ka = classif(90001) + QStringLiteral("000123000031");
    const QString kr = classif(90003) + QStringLiteral("000045000033");
    const QString kx = QStringLiteral("0000" "02" "01" "00" "000" "0000" "00000000") + N(0, 21) + QStringLiteral("000000" "000034");
    auto r10 = [](const QString& k, const char* tipo, const char* inscricao, const char* emissao, const char* vlOp,
                  const char* anulado, const QString& credor, const char* produ, const char* extra, int seq) {
        return QStringLiteral("10") + k + QString::fromLatin1(tipo) + QString::fromLatin1(inscricao) +
               QString::fromLatin1(emissao) + V(vlOp) + V(anulado) + credor + S(QString::fromLatin1(produ), 200) +
               QString::fromLatin1(extra) + N(seq, 6);
    };
    const QString jose = S(QStringLiteral("JOSE DA SILVA"), 50) + QStringLiteral("0") + N(QStringLiteral("12345678909"), 14);
    const QString a1 = chave(ka, "02042019", 1), a2 = chave(ka, "02042019", 2), a3 = chave(ka, "10042019", 1);
    const QString r1 = chave(kr, "05042019", 1), x1 = chave(kx, "08042019", 1);
    const QStringList esperado{
        r10(a1, "2", "01032019", "06032019", "1600,00", "600,00", kPapelaria, "Anulacao material", "999999", 1),
        QStringLiteral("11") + a1 + QStringLiteral("000001") + QStringLiteral("05032019") + V("600,00") + B(287) + N(2, 6),
        QStringLiteral("12") + a1 + conta(4512) + QStringLiteral("01") + V("535,00") + QStringLiteral("06032019") +
            V("435,00") + B(239) + N(3, 6),
        QStringLiteral("13") + a1 + conta(4512) + QStringLiteral("100100") + V("435,00") + B(256) + N(4, 6),
        QStringLiteral("14") + a1 + QStringLiteral("04") + V("165,00") + QStringLiteral("008001") + B(293) + N(5, 6),
        r10(a2, "2", "01032019", "06032019", "1600,00", "200,00", kPapelaria, "Anulacao 2", "999999", 6),
        QStringLiteral("11") + a2 + QStringLiteral("000001") + QStringLiteral("05032019") + V("200,00") + B(287) + N(7, 6),
        QStringLiteral("12") + a2 + conta(4513) + QStringLiteral("03") + V("200,00") + QStringLiteral("06032019") +
            V("200,00") + B(239) + N(8, 6),
        QStringLiteral("13") + a2 + conta(4513) + QStringLiteral("100100") + V("200,00") + B(256) + N(9, 6),
        r10(a3, "2", "01032019", "06032019", "1600,00", "100,00", kPapelaria, "Anulacao 3", "999999", 10),
        QStringLiteral("11") + a3 + QStringLiteral("000001") + QStringLiteral("05032019") + V("100,00") + B(287) + N(11, 6),
        QStringLiteral("12") + a3 + conta(4512) + QStringLiteral("01") + V("535,00") + QStringLiteral("06032019") +
            V("100,00") + B(239) + N(12, 6),
        QStringLiteral("13") + a3 + conta(4512) + QStringLiteral("100100") + V("100,00") + B(256) + N(13, 6),
        r10(r1, "2", "10102018", "12032019", "300,00", "300,00", jose, "Anulacao restos", "999999", 14),
        QStringLiteral("11") + r1 + QStringLiteral("000003") + QStringLiteral("10032019") + V("300,00") + B(287) + N(15, 6),
        QStringLiteral("12") + r1 + conta(777) + QStringLiteral("04") + V("300,00") + QStringLiteral("12032019") +
            V("300,00") + B(239) + N(16, 6),
        QStringLiteral("13") + r1 + conta(777) + QStringLiteral("100100") + V("300,00") + B(256) + N(17, 6),
        r10(x1, "9", "00000000", "15032019", "165,00", "165,00", kPapelaria, "Anulacao INSS", "000045", 18),
        QStringLiteral("12") + x1 + conta(9001) + QStringLiteral("03") + V("165,00") + QStringLiteral("15032019") +
            V("165,00") + B(239) + N(19, 6),
        QStringLiteral("13") + x1 + conta(9001) + QStringLiteral("100100") + V("165,00") + B(256) + N(20, 6),
        trailer(383, 21)};
    const QStringList linhas = b.linhas(QStringLiteral("AOP0419.txt"));
    EXPECT_EQ(linhas, esperado);
    for (const QString& l : linhas)
        EXPECT_EQ(l.size(), 391);

    // The creditor without type is reported and written as 0; the run goes on.
    ASSERT_EQ(b.codigos(), QStringList{QStringLiteral("M.AOP.0001")});
    EXPECT_EQ(b.campoLog(1, "linha"), QStringLiteral("14"));

    // Annulments 1 and 2 of the 2nd, 1 of the 10th; each annulment order's parcel.
    EXPECT_EQ(numerosGravados(), (QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                                              QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"),
                                              QStringLiteral("1"), QStringLiteral("1")}));

    quarv::gen::escreverAOP(b.gerador(QStringLiteral("2"), 1));
    EXPECT_EQ(b.linhas(QStringLiteral("AOP0119.txt")), QStringList{trailer(383, 1)});
}

TEST_F(AnulacoesDePagamento, AopCancelledHalfWayStoresNothing) {
    TDmArqs_2019& g = b.gerador(QStringLiteral("2"), 4);
    CancelaNaLinha cancela(g, 7);
    g.setObserver(&cancela);
    EXPECT_THROW(quarv::gen::escreverAOP(g), CancelamentoGeracao);
    EXPECT_EQ(numerosGravados(), QStringList(8, QStringLiteral("-")));
}

TEST_F(AnulacoesDePagamento, AopWhoseStoringFailsStoresNothing) {
    // The parcel of the fifth annulment refuses the number (as the database owner).
    quarv::db::Connection dono(b.demo().parametros());
    dono.execute(QStringLiteral("create exception e_teste_subord 'Parcela bloqueada'"));
    dono.execute(QStringLiteral("create trigger t_teste_subord for subord before update as begin "
                                "if (new.ordpg = 9604) then exception e_teste_subord; end"));
    EXPECT_THROW(quarv::gen::escreverAOP(b.gerador(QStringLiteral("2"), 4)), quarv::db::DbError);
    EXPECT_EQ(numerosGravados(), QStringList(8, QStringLiteral("-")));

    dono.execute(QStringLiteral("drop trigger t_teste_subord"));
    quarv::gen::escreverAOP(b.gerador(QStringLiteral("2"), 4));
    EXPECT_EQ(numerosGravados()[6], QStringLiteral("1"));
}

// One bank document of an annulment reversed through two details of the same
// bank account, each with its own source of funds (300 under 1.00.100 and 100
// under 2.15.100, the latter as -150 and +50): record 12 is the document once,
// with what was reversed under both (400); record 13 each source with its
// own amount, in the order of the sources.
TEST_F(Liquidacoes, AopWritesADocumentOnceAndEachOfItsSourcesOfFunds) {
    pagamentosDeMarco();
    b.executa(QStringLiteral("insert into descon_detalhe (conta, contad, balco_tce, fongrupo, foncodigo, vingrupo) "
                             "values (9101, 2, '111110602', '2', '15', '100')"));
    ordem(9611, 46, QDate(2019, 4, 12), "-400", 9001, "Anulacao dividida");
    parcela(9611, 90001, 211, val(101), val(1), QDate(2019, 4, 12), "-400");
    const QString rateio = QStringLiteral(
        "insert into rateio_pagamento (id, ordpg, empresa, pkemp, numsub, nempg, ordpgseq, dtlan, valor, desco, "
        "cheqn, conta, contad, tipodocfinan) values (?, 9611, 2, 90001, 211, 123, 46, '2019-04-12', ?, 0, '4520', "
        "9101, ?, 1)");
    b.executa(rateio, {val(9801), dec("-150"), val(2)});
    b.executa(rateio, {val(9802), dec("-300"), val(1)});
    b.executa(rateio, {val(9803), dec("50"), val(2)});
    quarv::gen::escreverAOP(b.gerador(QStringLiteral("2"), 4));

    const QString k = classif(90001) + QStringLiteral("000123000031") + QStringLiteral("12042019") + N(1, 3);
    const QStringList esperado{
        QStringLiteral("10") + k + QStringLiteral("2") + QStringLiteral("01032019") + QStringLiteral("06032019") +
            V("1600,00") + V("400,00") + kPapelaria + S(QStringLiteral("Anulacao dividida"), 200) +
            QStringLiteral("999999") + N(1, 6),
        QStringLiteral("11") + k + QStringLiteral("000001") + QStringLiteral("05032019") + V("400,00") + B(287) + N(2, 6),
        // The document's value: the month's negative rows with it (150 + 300).
        QStringLiteral("12") + k + conta(4520) + QStringLiteral("01") + V("450,00") + QStringLiteral("06032019") +
            V("400,00") + B(239) + N(3, 6),
        QStringLiteral("13") + k + conta(4520) + QStringLiteral("100100") + V("300,00") + B(256) + N(4, 6),
        QStringLiteral("13") + k + conta(4520) + QStringLiteral("215100") + V("100,00") + B(256) + N(5, 6),
        trailer(383, 6)};
    EXPECT_EQ(b.linhas(QStringLiteral("AOP0419.txt")), esperado);
}

}  // namespace
