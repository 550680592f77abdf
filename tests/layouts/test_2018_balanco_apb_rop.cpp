// The fixed-asset and works files of the 2018 balance run (APB, ROP), on
// goods and works of a test entity.

#include "basebalanco2018.h"
#include "generation/2018/catalogo_2018.h"

namespace {

using quarv::db::val;
using quarv::db::Value;

// Fills the database with goods, movements, commitments and works for entity 90, runs the APB or
// ROP writer and compares the whole text file with records rebuilt from literal values. The
// fixture inserts the input rows, while apb, rop and the trailer helpers build the expected lines.
// Rows have to be in place before the writer is called, because it reads them from the tables. The
// problem log is checked afterwards, as its entries refer to file lines by number.
class BalancoBens : public BaseBalanco2018 {
protected:
    // Builds the chain that places a good in a budget unit: codigo_set_pat 90 leads to pt_cadpats
    // 90, its codigo_des_set to pt_cadpatd 90, and that row's poder, orgao and unidade to
    // tabunidade. A good whose chain breaks stays out of APB, as 70010 shows, so all three inserts
    // are needed.
    void SetUp() override {
        entidade(90, 55, 7);
        executa(QStringLiteral("insert into tabunidade (poder, orgao, unidade, codlo, nome) values "
                               "('09', '990', '01', '0999001', 'UNIDADE TESTE')"));
        executa(QStringLiteral("insert into pt_cadpatd (codigo_des, poder_des, orgao_des, unidade_des) values "
                               "(90, '09', '990', '01')"));
        executa(QStringLiteral("insert into pt_cadpats (codigo_set, codigo_des_set, empresa_set) values (90, 90, 90)"));
    }

    // A good of the test entity's sector (amounts as text).
    void bem(int codigo, const char* conta, const QString& descricao, const QDate& data, const char* valor,
             const char* origem = "C", const char* atual = nullptr, int setor = 90) {
        // Without atual, the current value equals the acquisition value. Amounts travel as text
        // and are cast to numeric(15,2) in SQL, so no binary floating point touches them. A null
        // QString stores SQL NULL, whereas a blank one is stored as given.
        executa(QStringLiteral("insert into pt_cadpat (codigo_pat, empresa_pat, codigo_cpl_pat, discr_pat, datae_pat, "
                               "valaqu_pat, valatu_pat, orig_pat, codigo_set_pat) values (?, 90, ?, ?, ?, "
                               "cast(? as numeric(15,2)), cast(? as numeric(15,2)), ?, ?)"),
                {val(codigo), val(conta), descricao.isNull() ? Value(quarv::db::Null{}) : val(descricao), val(data),
                 val(valor), val(atual ? atual : valor), val(origem), val(setor)});
    }
    // The two optional arguments decide how APB classes a write-off ("B") of the year: with a sale
    // value it is a disposal, with only a CNPJ a donation given, with neither depreciation.
    // Write-offs are passed as negative amounts.
    void movimento(int bem, const char* tipo, const QDate& data, const char* valor, const char* venda = nullptr,
                   const char* cnpj = nullptr) {
        executa(QStringLiteral("insert into pt_movbem (codigo_mov, codigo_pat_mov, tipo_mov, data_mov, valor_mov, "
                               "valor_venda_mov, recebedor_cnpj_mov) values ((select coalesce(max(codigo_mov), 0) + 1 "
                               "from pt_movbem), ?, ?, ?, cast(? as numeric(15,2)), cast(? as numeric(15,2)), ?)"),
                {val(bem), val(tipo), val(data), val(valor),
                 venda ? val(venda) : Value(quarv::db::Null{}), cnpj ? val(cnpj) : Value(quarv::db::Null{})});
    }
    void empenho(int bem, int numero, int ano, const Value& pkemp = Value(quarv::db::Null{})) {
        executa(QStringLiteral("insert into pt_cadpat_empen (codigo_pte, codigo_pat_pte, nempg_pte, anoemp_pte, "
                               "pkemp_pte) values ((select coalesce(max(codigo_pte), 0) + 1 from pt_cadpat_empen), "
                               "?, ?, ?, ?)"),
                {val(bem), val(numero), val(ano), pkemp});
    }
    void veiculo(int sequencia, int bem, const char* combustivel) {
        executa(QStringLiteral("insert into veiculo (sequencia, codigo_bem_par, combustivel) values (?, ?, ?)"),
                {val(sequencia), val(bem), val(combustivel)});
    }
    // ROP writes numero, not sequencial: work 8001 with number 12 comes out as 0012. codbem ties
    // the work to a good, whose values then take precedence unless its acquisition value is zero.
    void obra(int sequencial, int numero, int ano, const QString& descricao, const char* valorObra,
              const Value& codbem = Value(quarv::db::Null{}), const char* codlo = "0999001") {
        executa(QStringLiteral("insert into cadobra (sequencial, numero, ano, empresa, codlo, descricao, valor, codbem) "
                               "values (?, ?, ?, 90, ?, ?, cast(? as numeric(15,2)), ?)"),
                {val(sequencial), val(numero), val(ano), val(codlo), val(descricao), val(valorObra), codbem});
    }

    static QStringList comprimentos(const QStringList& linhas) {
        QStringList r;
        for (const QString& l : linhas)
            r.append(QString::number(l.size()));
        return r;
    }
};

// Expected values of one APB record, in the order they are written, because the tests fill the
// struct by position. Amounts are text with a decimal comma; swapping two of them still compiles
// and merely changes the expected line.
struct Apb {
    const char* exercicio;
    const char* tipos;  // kind, movable-good kind, fuel kind
    QString descricao;
    const char* tombamento;
    const char* anterior;
    // Commitment number, or the work's when the commitment leads to one; the good's own code
    // stands in when neither gives a number.
    const char* numero;
    const char* ano;
    const char* aquisicao;
    const char* doacao;
    const char* reavaliacao;
    const char* alienacao;
    const char* baixaDoacao;
    const char* depreciacao;
    const char* atual;
};

// Fixed widths add up to 358: 234 characters up to and including the literal 00000001, eight
// amounts of 13, then 6 for the number, 4 for the year and 10 for the sequence. exercicio, tipos
// and ano are not padded, so they must already hold 4, 6 and 4 characters.
QString apb(const Apb& r, int seq) {
    const auto v = [](const char* x) { return Vl(QString::fromLatin1(x)); };
    return QStringLiteral("105507") + QString::fromLatin1(r.exercicio) + QString::fromLatin1(r.tipos) +
           S(r.descricao, 200) + S(QString::fromLatin1(r.tombamento), 10) + QStringLiteral("00000001") +
           v(r.anterior) + N(QString::fromLatin1(r.numero), 6) + QString::fromLatin1(r.ano) + v(r.aquisicao) +
           v(r.doacao) + v(r.reavaliacao) + v(r.alienacao) + v(r.baixaDoacao) + v(r.depreciacao) + v(r.atual) +
           N(seq, 10);
}
// The filler makes the trailer as wide as a record: 2 + 346 + 10 = 358. The sequence takes ten
// digits here, against six in ROP.
QString trailerApb(int seq) { return QStringLiteral("99") + B(346) + N(seq, 10); }

// codigo and ano must already be four characters long, since neither is padded. The third amount
// is fixed at 0,00; with five amounts of 13 the record is 6 + 200 + 4 + 4 + 65 + 6 = 285
// characters.
QString rop(const QString& descricao, const char* codigo, const char* ano, const char* aquisicao,
            const char* reavaliacao, const char* depreciacao, const char* atual, int seq) {
    const auto v = [](const char* x) { return Vl(QString::fromLatin1(x)); };
    return QStringLiteral("105507") + S(descricao, 200) + QString::fromLatin1(codigo) + QString::fromLatin1(ano) +
           v(aquisicao) + v(reavaliacao) + v("0,00") + v(depreciacao) + v(atual) + N(seq, 6);
}

TEST_F(BalancoBens, ApbWritesEachGoodWithItsKindsCommitmentOrWorkAndTheYearsMovements) {
    // A vehicle of 2016 (petrol), depreciated in the year.
    bem(70001, "123110505", QStringLiteral("CAMINHONETE 4X4"), QDate(2016, 3, 10), "85000");
    veiculo(70001, 70001, "G");
    empenho(70001, 123, 2016);
    movimento(70001, "A", QDate(2016, 3, 10), "85000");
    // Neither sale value nor CNPJ, so the 8500 is depreciation, written without its sign: 85000 -
    // 8500 = 76500,00.
    movimento(70001, "B", QDate(2018, 12, 31), "-8500");
    // A movable good outside the vehicle accounts with a diesel engine, bought in the year.
    bem(70002, "123110101", QStringLiteral("ROÇADEIRA"), QDate(2018, 5, 2), "4200");
    // The vehicle row must not matter: outside the 1231105 accounts the fuel pair stays 00, so the
    // kinds are 010500 despite the D.
    veiculo(70002, 70002, "D");
    empenho(70002, 45, 2018);
    movimento(70002, "A", QDate(2018, 5, 2), "4200");
    // A building: the work of its commitment wins over the work registered for it.
    const QString ficha = umValor(QStringLiteral("select first 1 ficha from desdis order by ficha"));
    // The good reaches work 7001 through pkemp 990001, so the file shows 7001 rather than
    // commitment 9 or work 7002, which names the good in codbem. The ficha is one that already
    // exists in desdis.
    executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, codobra) values (990001, ?, 1, 7001)"),
            {val(ficha.toInt())});
    obra(7001, 7001, 2017, QStringLiteral("ESCOLA"), "1");
    obra(7002, 7002, 2017, QStringLiteral("OUTRA"), "1", val(70003));
    bem(70003, "123210201", QStringLiteral("PRÉDIO DA ESCOLA"), QDate(2017, 1, 15), "350000");
    empenho(70003, 9, 2017, val(990001));
    movimento(70003, "A", QDate(2017, 1, 15), "350000");
    movimento(70003, "R", QDate(2018, 6, 30), "50000");
    // Land donated in the year: no commitment, no work.
    bem(70004, "123210101", QStringLiteral("TERRENO DOADO"), QDate(2018, 8, 20), "120000", "D");
    // Origin D sends the 120000 to the donation column instead of the acquisition one; with no
    // commitment, the number written is the good's code, 70004.
    movimento(70004, "A", QDate(2018, 8, 20), "120000");
    // Sold at auction (a sale value), without a vehicle.
    bem(70005, "123110506", QStringLiteral("ÔNIBUS LEILOADO"), QDate(2015, 2, 1), "30000");
    empenho(70005, 31, 2015);
    movimento(70005, "A", QDate(2015, 2, 1), "30000");
    // Both a sale value and a CNPJ are given, and the sale decides. The disposal column takes the
    // written-off 30000,00, not the 18000 received.
    movimento(70005, "B", QDate(2018, 10, 5), "-30000", "18000", "11222333000181");
    // Given to an association (a receiving CNPJ).
    bem(70006, "123110301", QStringLiteral("CARTEIRAS"), QDate(2014, 4, 4), "2500");
    empenho(70006, 18, 2014);
    movimento(70006, "A", QDate(2014, 4, 4), "2500");
    movimento(70006, "B", QDate(2018, 11, 11), "-2500", nullptr, "11222333000181");
    // A donation of an earlier year is no increase of this one; its earlier
    // write-off and a movement of another kind count before the year.
    bem(70007, "123110201", QStringLiteral("MESA DOADA"), QDate(2010, 1, 5), "1000", "D");
    // Commitment number 0 counts as none, so the good's code 70007 is written instead.
    empenho(70007, 0, 2010);
    movimento(70007, "A", QDate(2010, 1, 5), "1000");
    movimento(70007, "B", QDate(2012, 1, 5), "-100");
    // Kind T counts in the previous value only: 1000 - 100 + 7 = 907,00, against a current value
    // of 1000 - 100 = 900,00.
    movimento(70007, "T", QDate(2013, 1, 5), "7");
    // Outside the file: account 1232105, an account of another group, a
    // destination that is not a budget unit.
    bem(70008, "123210501", QStringLiteral("FORA"), QDate(2018, 1, 1), "1");
    bem(70009, "113110101", QStringLiteral("FORA"), QDate(2018, 1, 1), "1");
    executa(QStringLiteral("insert into pt_cadpatd (codigo_des, poder_des, orgao_des, unidade_des) values "
                           "(91, '09', '991', '01')"));
    executa(QStringLiteral("insert into pt_cadpats (codigo_set, codigo_des_set, empresa_set) values (91, 91, 90)"));
    bem(70010, "123110201", QStringLiteral("FORA"), QDate(2018, 1, 1), "1", "C", nullptr, 91);

    quarv::gen::escreverAPB_BAL(gerador(QStringLiteral("90")));
    const QStringList l = linhas(QStringLiteral("APB2018.txt"));
    const QStringList esperadas{
        apb({"2016", "010102", QStringLiteral("CAMINHONETE 4X4"), "70001", "85000,00", "123", "2016", "0,00", "0,00",
             "0,00", "0,00", "0,00", "8500,00", "76500,00"},
            1),
        apb({"2018", "010500", QStringLiteral("ROÇADEIRA"), "70002", "0,00", "45", "2018", "4200,00", "0,00", "0,00",
             "0,00", "0,00", "0,00", "4200,00"},
            2),
        apb({"2017", "020000", QStringLiteral("PRÉDIO DA ESCOLA"), "70003", "350000,00", "7001", "2017", "0,00",
             "0,00", "50000,00", "0,00", "0,00", "0,00", "400000,00"},
            3),
        apb({"2018", "030000", QStringLiteral("TERRENO DOADO"), "70004", "0,00", "70004", "2018", "0,00",
             "120000,00", "0,00", "0,00", "0,00", "0,00", "120000,00"},
            4),
        apb({"2015", "010204", QStringLiteral("ÔNIBUS LEILOADO"), "70005", "30000,00", "31", "2015", "0,00", "0,00",
             "0,00", "30000,00", "0,00", "0,00", "0,00"},
            5),
        apb({"2014", "010500", QStringLiteral("CARTEIRAS"), "70006", "2500,00", "18", "2014", "0,00", "0,00", "0,00",
             "0,00", "2500,00", "0,00", "0,00"},
            6),
        apb({"2010", "010500", QStringLiteral("MESA DOADA"), "70007", "907,00", "70007", "2010", "0,00", "0,00",
             "0,00", "0,00", "0,00", "0,00", "900,00"},
            7),
        trailerApb(8)};
    EXPECT_EQ(l, esperadas);
    EXPECT_EQ(comprimentos(l), QStringList(esperadas.size(), QStringLiteral("358")));
    // Goods 70004 and 70007 lack a usable commitment, yet the code written in its place is not
    // zero, so no problem is logged.
    EXPECT_TRUE(codigos().isEmpty()) << codigos().join(QLatin1Char(' ')).toStdString();
}

TEST_F(BalancoBens, ApbReportsGoodsWithoutDescriptionOrCommitmentAndNumbersItsTrailerWithTenDigits) {
    // No goods: the trailer alone.
    quarv::gen::escreverAPB_BAL(gerador(QStringLiteral("90")));
    EXPECT_EQ(linhas(QStringLiteral("APB2018.txt")), QStringList{trailerApb(1)});

    // The demo's good coded 0 belongs to another entity: this one's takes its code.
    executa(QStringLiteral("delete from pt_cadpat where codigo_pat = 0"));
    bem(70011, "123110201", QStringLiteral("   "), QDate(2018, 2, 1), "10");
    empenho(70011, 5, 2018);
    // With no commitment and a code of 0, the fallback number is 0 as well, and that is reported.
    // The good is inserted second but expected first, since the file follows the codes.
    bem(0, "123110201", QStringLiteral("ARMÁRIO"), QDate(2018, 2, 1), "20");
    bem(70012, "123110201", QStringLiteral("CADEIRA"), QDate(2018, 2, 1), "30");
    empenho(70012, 6, 2018);
    quarv::gen::escreverAPB_BAL(gerador(QStringLiteral("90")));
    const QStringList l = linhas(QStringLiteral("APB2018.txt"));
    // These goods have no movements, so the acquisition column comes from valaqu_pat (20, 10, 30)
    // while the current value stays 0,00 whatever valatu_pat holds.
    EXPECT_EQ(l, (QStringList{
                     apb({"2018", "010500", QStringLiteral("ARMÁRIO"), "0", "0,00", "0", "2018", "20,00", "0,00",
                          "0,00", "0,00", "0,00", "0,00", "0,00"},
                         1),
                     apb({"2018", "010500", QString(), "70011", "0,00", "5", "2018", "10,00", "0,00", "0,00", "0,00",
                          "0,00", "0,00", "0,00"},
                         2),
                     apb({"2018", "010500", QStringLiteral("CADEIRA"), "70012", "0,00", "6", "2018", "30,00", "0,00",
                          "0,00", "0,00", "0,00", "0,00", "0,00"},
                         3),
                     trailerApb(4)}));
    ASSERT_EQ(l.last().right(10), QStringLiteral("0000000004"));
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("B.APB.00004"), QStringLiteral("B.APB.00001")}));
    EXPECT_EQ(campoLog(1, "linha"), QStringLiteral("1"));
    EXPECT_EQ(campoLog(1, "Arquivo"), QStringLiteral("APB2018.txt"));
    EXPECT_EQ(campoLog(1, "problema"),
              QStringLiteral("De acordo com o Layout do TCM - GO é obrigatório informar o número do empenho no "
                             "cadastro do bem.\rVerifique: \rCódigo do Bem: 0"));
    EXPECT_EQ(campoLog(2, "linha"), QStringLiteral("2"));
    EXPECT_EQ(campoLog(2, "descricao"), QStringLiteral("Existem bens patrimoniais sem descrição!"));
    EXPECT_EQ(campoLog(2, "problema"),
              QStringLiteral("Bens patrimoniais sem descrição causarão erro na validação do TCM. \rVerifique: "
                             "\rCódigo do Bem: 70011"));
}

TEST_F(BalancoBens, RopWritesTheYearsWorksWithTheirGoodsValuesOrTheirOwnAndReportsLongCodes) {
    // A work without a good: its own value.
    obra(8001, 12, 2018, QStringLiteral("PAVIMENTAÇÃO DA RUA 3"), "250000");
    // A work with a good and its write-offs (any date).
    bem(70020, "123210201", QStringLiteral("CRECHE"), QDate(2018, 3, 1), "100000", "C", "90000");
    // Both write-offs count, whatever their year: -4000 - 6000 = -10000,00. The sign is kept,
    // unlike in APB, and the 999 of kind R appears nowhere in the record.
    movimento(70020, "B", QDate(2018, 7, 1), "-4000");
    movimento(70020, "B", QDate(2017, 7, 1), "-6000");
    movimento(70020, "R", QDate(2018, 7, 1), "999");
    obra(8002, 13, 2018, QStringLiteral("CRECHE MUNICIPAL"), "120000", val(70020));
    // A five-digit code and a good without acquisition value: the work's value.
    bem(70021, "123210201", QStringLiteral("QUADRA"), QDate(2018, 3, 1), "0", "C", "0");
    // The number is cut to its first four digits, 1234, and logged. Since the good's acquisition
    // value is 0, both the acquisition and the current value take the work's 5000.
    obra(8003, 12345, 2018, QStringLiteral("QUADRA POLIESPORTIVA"), "5000", val(70021));
    // Outside the file: a work of another year, a work of an unknown place.
    obra(8004, 14, 2017, QStringLiteral("ANTIGA"), "1");
    obra(8005, 15, 2018, QStringLiteral("SEM LOCAL"), "1", Value(quarv::db::Null{}), "0000000");

    quarv::gen::escreverROP_BAL(gerador(QStringLiteral("90")));
    const QStringList l = linhas(QStringLiteral("ROP2018.txt"));
    const QStringList esperadas{
        rop(QStringLiteral("PAVIMENTAÇÃO DA RUA 3"), "0012", "2018", "250000,00", "0,00", "0,00", "250000,00", 1),
        rop(QStringLiteral("CRECHE MUNICIPAL"), "0013", "2018", "100000,00", "10000,00", "-10000,00", "90000,00", 2),
        rop(QStringLiteral("QUADRA POLIESPORTIVA"), "1234", "2018", "5000,00", "0,00", "0,00", "5000,00", 3),
        trailer(277, 4)};
    EXPECT_EQ(l, esperadas);
    EXPECT_EQ(comprimentos(l), QStringList(esperadas.size(), QStringLiteral("285")));
    // Reported once, on the record's line; the database keeps its values.
    EXPECT_EQ(codigos(), QStringList{QStringLiteral("B.ROP.00001")});
    EXPECT_EQ(campoLog(1, "linha"), QStringLiteral("3"));
    EXPECT_EQ(campoLog(1, "problema"),
              QStringLiteral("No layout do TCM - GO o código da obra possui somente 4 caracteres.\rVerifique: Obra nº "
                             "12345"));
    // The 5000,00 goes to the file only. Casting zero to numeric(15,2) gives the expected text the
    // same format as the stored column.
    EXPECT_EQ(umValor(QStringLiteral("select valaqu_pat from pt_cadpat where codigo_pat = 70021")),
              umValor(QStringLiteral("select cast(0 as numeric(15,2)) from rdb$database")));
}

TEST_F(BalancoBens, RopOfAnEntityWithoutWorksHoldsTheTrailerOnly) {
    quarv::gen::escreverROP_BAL(gerador(QStringLiteral("90")));
    EXPECT_EQ(linhas(QStringLiteral("ROP2018.txt")), QStringList{trailer(277, 1)});
}

}  // namespace
