// The revenue and expense files of the 2018 balance run (REC, DES), on the
// budget of a test entity (organ 55, unit 07).

#include "basebalanco2018.h"
#include "generation/2018/catalogo_2018.h"

namespace {

using quarv::db::val;

// The helpers insert revenue and expense rows for entity 90, and each test runs one writer and
// compares the resulting file with records built by small format functions. Both files are
// hierarchical: a "10" record is followed by its more detailed "11", "12" and, for expenses, "13"
// records, all numbered in one sequence up to the trailer. Parents must exist before children, as
// a commitment copies its classification from its budget line, and liquidations and payments refer
// to a commitment by its key. BalancoDespesa adds a shared expense budget on top of this setup.
class BalancoReceitaDespesa : public BaseBalanco2018 {
protected:
    void SetUp() override { entidade(90, 55, 7); }

    // Updates the rubric if the code is already in the table, so the test's name and origin hold
    // whatever the database contained. The origin code decides under which rubric the amounts are
    // reported.
    void receita(const char* codre, const char* nome, const char* origem) {
        executa(QStringLiteral("update or insert into rectab (codre, nomre, codre_origem) values (?, ?, ?) "
                               "matching (codre)"),
                {val(QString::fromLatin1(codre)), val(QString::fromUtf8(nome)), val(QString::fromLatin1(origem))});
    }
    // Adds a budgeted revenue sheet (extra 'N') with its estimate in totor. The fund source is
    // reported as fongrupo followed by foncodigo, so "1" and "02" become "102".
    void fichaReceita(int ficha, const char* codre, const char* fongrupo, const char* foncodigo, const char* vingrupo,
                      const char* total) {
        executa(QStringLiteral("insert into recdis (ficha, empresa, codre, fongrupo, foncodigo, vingrupo, extra, totor) "
                               "values (?, 90, ?, ?, ?, ?, 'N', cast(? as numeric(15,2)))"),
                {val(ficha), val(QString::fromLatin1(codre)), val(QString::fromLatin1(fongrupo)),
                 val(QString::fromLatin1(foncodigo)), val(QString::fromLatin1(vingrupo)),
                 val(QString::fromLatin1(total))});
    }
    // The entry number is the highest one plus 1, or 1 in an empty table. With deducao left out
    // the column is NULL; a value ties the entry to a row of recorc_deducoes.
    void arrecadacao(int ficha, const QDate& dia, const char* valor, const quarv::db::Value& deducao = {}) {
        executa(QStringLiteral("insert into receit (nlanc, ficha, dtlan, varec, fichadeduz) values "
                               "((select coalesce(max(nlanc), 0) + 1 from receit), ?, ?, cast(? as numeric(15,2)), ?)"),
                {val(ficha), val(dia), val(QString::fromLatin1(valor)), deducao});
    }
    // Changes the estimate, not the collection. The optional deduction link works as in
    // arrecadacao, though the column has a different name here.
    void alteracaoReceita(int ficha, const QDate& dia, const char* valor, const quarv::db::Value& deducao = {}) {
        executa(QStringLiteral("insert into recalp (ficha, dtlan, valor, ficha_deduz) values (?, ?, "
                               "cast(? as numeric(15,2)), ?)"),
                {val(ficha), val(dia), val(QString::fromLatin1(valor)), deducao});
    }

    // Budget lines of program 0099, function 04, subfunction 122.
    void unidade(const char* codlo, const char* unidade) {
        // Each unit gets the same codaudesp, 7, so units that differ in codlo still look alike in
        // the records. Note that unidade is bound before codlo, the reverse of the parameter
        // order.
        executa(QStringLiteral("insert into tabunidade (poder, orgao, unidade, codlo, nome, codaudesp) values "
                               "('01', '090', ?, ?, 'UNIDADE TESTE', 7)"),
                {val(QString::fromLatin1(unidade)), val(QString::fromLatin1(codlo))});
    }
    // Updates an existing action of the same number, so that the name expected in the "10" record
    // is the test's own.
    void acao(const char* projativ, const char* nome) {
        executa(QStringLiteral("update or insert into tabprojativ (projativ, nome) values (?, ?) matching (projativ)"),
                {val(QString::fromLatin1(projativ)), val(QString::fromUtf8(nome))});
    }
    // Adds a budgeted line. The columns orgao and unidade are constant, so codlo is what puts a
    // line in one unit or the other. The credit kind matters to the changes: on an "ES" line a
    // supplement is reported as special credit.
    void fichaDespesa(int ficha, const char* codlo, const char* projativ, const char* elemento, const char* fongrupo,
                      const char* foncodigo, const char* dotacao, const char* credito) {
        // The element is bound twice, once as the end of catec and once for its own column; the
        // order of the values has to follow the question marks.
        executa(QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, programa, funcao, "
                               "subfuncao, projativ, catec, categoria, grupo, modalidade, elemento, fongrupo, foncodigo, "
                               "extra, dotac, credito) values (?, 90, '01', '090', '01', ?, '0099', '04', '122', ?, "
                               "'3.3.90.' || ?, '3', '3', '90', ?, ?, ?, 'N', cast(? as numeric(15,2)), ?)"),
                {val(ficha), val(QString::fromLatin1(codlo)), val(QString::fromLatin1(projativ)),
                 val(QString::fromLatin1(elemento)), val(QString::fromLatin1(elemento)),
                 val(QString::fromLatin1(fongrupo)), val(QString::fromLatin1(foncodigo)),
                 val(QString::fromLatin1(dotacao)), val(QString::fromLatin1(credito))});
    }
    // The column is chosen by ie: 1 supplements, 2 reduces, and 8 and 9 are netted as
    // transpositions. Reductions are inserted as negative amounts but reported as positive ones.
    void alteracaoDespesa(int ficha, int ie, const char* valor) {
        executa(QStringLiteral("insert into desald (nlanc, ficha, dtlan, valor, ie) values "
                               "((select coalesce(max(nlanc), 0) + 1 from desald), ?, '2018-06-01', "
                               "cast(? as numeric(15,2)), ?)"),
                {val(ficha), val(QString::fromLatin1(valor)), val(ie)});
    }
    // Classification is copied from the budget line by the select. If that line does not exist,
    // the select returns no row and nothing is inserted, without an error, so fichaDespesa has to
    // come first. The key doubles as the commitment number.
    void empenho(int pkemp, int ficha, const char* vingrupo, const char* valor) {
        executa(QStringLiteral("insert into despes (pkemp, ficha, nempg, datae, vadem, categoria, grupo, modalidade, "
                               "elemento, vingrupo) select ?, ficha, ?, '2018-03-01', cast(? as numeric(15,2)), "
                               "categoria, grupo, modalidade, elemento, ? from desdis where ficha = ?"),
                {val(pkemp), val(pkemp), val(QString::fromLatin1(valor)), val(QString::fromLatin1(vingrupo)),
                 val(ficha)});
    }
    // One number serves as both numsub and numliq, so a second liquidation of the same commitment
    // needs a different one.
    void liquidacao(int pkemp, int numero, const char* valor) {
        executa(QStringLiteral("insert into desliq (pkemp, numsub, numliq, datae, vadem) values (?, ?, ?, "
                               "'2018-04-01', cast(? as numeric(15,2)))"),
                {val(pkemp), val(numero), val(numero), val(QString::fromLatin1(valor))});
    }
    // Using the number of a liquidation gives the payment the same pkemp and numsub as that
    // liquidation.
    void pagamento(int pkemp, int numero, const char* valor) {
        executa(QStringLiteral("insert into rateio_pagamento (pkemp, numsub, empresa, dtlan, valor) values (?, ?, 90, "
                               "'2018-05-01', cast(? as numeric(15,2)))"),
                {val(pkemp), val(numero), val(QString::fromLatin1(valor))});
    }
};

// Three amounts in a row take 39 characters. REC uses them for estimate, updated estimate and
// collection, DES for committed, liquidated and paid.
QString V3(const char* a, const char* b, const char* c) {
    return Vl(QString::fromLatin1(a)) + Vl(QString::fromLatin1(b)) + Vl(QString::fromLatin1(c));
}

TEST_F(BalancoReceitaDespesa, RecWritesCollectedRubricsPerFundSourceAndDetail) {
    const QDate dia(2018, 3, 15);
    receita("1112.99.1.1.00", "IPTU de Teste", "1112.99.1.1.00");
    // Its origin is the rubric above, so its 500 estimate and 80 collected are added there and it
    // gets no record of its own.
    receita("1112.99.1.1.01", "IPTU de Teste - Principal", "1112.99.1.1.00");
    receita("1113.99.0.0.00", "Receita sem arrecadação", "1113.99.0.0.00");
    receita("9913.99.1.0.00", "Restituição de Teste", "9913.99.1.0.00");
    receita("9510.00.0.0.00", "Deduções de Teste", "9510.00.0.0.00");
    // This name must not appear in the file, because the deduction is named by its court code.
    receita("9917.99.1.0.00", "Dedução de Taxa de Teste", "9917.99.1.0.00");
    fichaReceita(9901, "1112.99.1.1.00", "1", "00", "0", "1000");
    fichaReceita(9902, "1112.99.1.1.01", "1", "02", "100", "500");
    // Still counts in the rubric's estimate, 1000 + 500 + 100 = 1600, but fund source 200 gets no
    // "11" record because nothing was collected under it.
    fichaReceita(9906, "1112.99.1.1.00", "2", "00", "0", "100");  // estimate, nothing collected
    fichaReceita(9903, "1113.99.0.0.00", "1", "00", "0", "300");  // estimate, nothing collected
    fichaReceita(9904, "9913.99.1.0.00", "1", "00", "0", "50");
    // The sheet carries no estimate itself; the 200 comes from the deduction row below. It does
    // supply the fund source, 100.
    fichaReceita(9905, "9510.00.0.0.00", "1", "00", "0", "0");
    // Key 9951 is what the change and the collection further down refer to. The court code without
    // its dots, 911210110, already has nine digits and becomes the rubric.
    executa(QStringLiteral("insert into recorc_deducoes (ficha, codre, codre_ref, valor, cod_tce, modulo) values "
                           "(9951, '9917.99.1.0.00', '9510.00.0.0.00', 200, '91121.01.1.0', 'O')"));
    alteracaoReceita(9901, dia, "100");
    alteracaoReceita(9901, QDate(2017, 12, 20), "999");  // another year
    // The deduction's change keeps the estimate's sign: -200 and a change of 40 give -240.
    alteracaoReceita(9905, dia, "40", val(9951));
    arrecadacao(9901, dia, "600");
    // Both collections of 2018 are added: 600 + 150 = 750 for fund source 100, and 830 for the
    // rubric with the 80 of fund source 102.
    arrecadacao(9901, QDate(2018, 11, 3), "150");
    arrecadacao(9901, QDate(2019, 1, 2), "999");  // another year
    arrecadacao(9902, dia, "80");
    // Collections of refunds and deductions are stored as negative amounts and come out positive,
    // here as 30 and below as 70.
    arrecadacao(9904, dia, "-30");
    arrecadacao(9905, dia, "-70", val(9951));

    quarv::gen::escreverREC_BAL(gerador(QStringLiteral("90")));
    // "1055" is record type 10 followed by organ 55. Nine digits of rubric, 100 of name, 39 of
    // amounts and 6 of sequence bring it to 158 characters.
    const auto r10 = [](const char* rubrica, const char* nome, const char* prev, const char* atu, const char* arr,
                        int seq) {
        return QStringLiteral("1055") + QString::fromLatin1(rubrica) + S(QString::fromUtf8(nome), 100) +
               V3(prev, atu, arr) + N(seq, 6);
    };
    // Has no name, so 97 blanks fill it up to the same 158 characters.
    const auto r11 = [](const char* rubrica, const char* fonte, const char* prev, const char* atu, const char* arr,
                        int seq) {
        return QStringLiteral("1155") + QString::fromLatin1(rubrica) + QString::fromLatin1(fonte) +
               V3(prev, atu, arr) + B(97) + N(seq, 6);
    };
    // The detail level carries the collected amount only, with no estimate.
    const auto r12 = [](const char* rubrica, const char* fonte, const char* det, const char* arr, int seq) {
        return QStringLiteral("1255") + QString::fromLatin1(rubrica) + QString::fromLatin1(fonte) +
               QString::fromLatin1(det) + Vl(QString::fromLatin1(arr)) + B(120) + N(seq, 6);
    };
    const QStringList linhasRec = linhas(QStringLiteral("REC2018.txt"));
    // The records do not follow the text of the written rubric: 911210110 comes before 099139910.
    // A new expected record has to be placed where the writer puts it, with the later sequence
    // numbers moved on.
    EXPECT_EQ(linhasRec,
              (QStringList{
                  // The rubric is the origin code's first 11 characters: both sheets and
                  // the year's change, not the other year's rows.
                  r10("011129911", "IPTU de Teste", "1600,00", "1700,00", "830,00", 1),
                  r11("011129911", "100", "1000,00", "1100,00", "750,00", 2),
                  r12("011129911", "100", "000", "750,00", 3),
                  r11("011129911", "102", "500,00", "500,00", "80,00", 4),
                  r12("011129911", "102", "100", "80,00", 5),
                  // A deduction held against a "95" sheet: named by its court code, the
                  // estimate and its change on the same (negative) side.
                  r10("911210110", "Dedução de Taxas de Inspeção, Controle e Fiscalização", "-200,00", "-240,00",
                      "70,00", 6),
                  r11("911210110", "100", "-200,00", "-240,00", "70,00", 7),
                  r12("911210110", "100", "000", "70,00", 8),
                  // A refund coded "9": every amount negated.
                  r10("099139910", "Restituição de Teste", "-50,00", "-50,00", "30,00", 9),
                  r11("099139910", "100", "-50,00", "-50,00", "30,00", 10),
                  r12("099139910", "100", "000", "30,00", 11),
                  trailer(150, 12)}));
    // The trailer is checked as well: its 150 plus the two characters of the type and six of the
    // sequence make 158.
    for (const QString& l : linhasRec)
        EXPECT_EQ(l.size(), 158) << l.toStdString();
    EXPECT_TRUE(codigos().isEmpty());
}

TEST_F(BalancoReceitaDespesa, RecWithoutCollectionHoldsOnlyTheTrailer) {
    receita("1113.99.0.0.00", "Receita sem arrecadação", "1113.99.0.0.00");
    // An estimate alone is not enough for a record; the collection decides.
    fichaReceita(9903, "1113.99.0.0.00", "1", "00", "0", "300");
    quarv::gen::escreverREC_BAL(gerador(QStringLiteral("90")));
    EXPECT_EQ(linhas(QStringLiteral("REC2018.txt")), QStringList{trailer(150, 1)});
}

// Program 0099, function 04, subfunction 122: project 1901 and activity 2901
// share the action number 901; the activity is in two budget units of the
// entity.
class BalancoDespesa : public BalancoReceitaDespesa {
protected:
    // The inherited setup must run first, since it creates entity 90, to which the budget lines
    // below belong.
    void SetUp() override {
        BalancoReceitaDespesa::SetUp();
        unidade("90.01", "01");
        unidade("90.02", "02");
        acao("1901", "Construção de Teste");
        acao("2901", "Manutenção de Teste");
        fichaDespesa(9801, "90.01", "2901", "30", "1", "00", "1000", "OR");
        // Same action, element and fund source as 9801, differing only in codlo and appropriation.
        // This overlap is what makes the two units share amounts.
        fichaDespesa(9802, "90.02", "2901", "30", "1", "00", "400", "OR");
        fichaDespesa(9803, "90.01", "2901", "39", "1", "2", "200", "OR");
        // The action number differs from 2901 only in its first digit, which is the nature; the
        // remaining 901 is the same.
        fichaDespesa(9804, "90.01", "1901", "30", "1", "00", "0", "ES");
        // Four changes on one line: a query that joined them to the appropriation without grouping
        // would count the 1000 four times.
        alteracaoDespesa(9801, 1, "300");
        alteracaoDespesa(9801, 2, "-100");
        alteracaoDespesa(9801, 8, "50");
        alteracaoDespesa(9801, 9, "-20");
        alteracaoDespesa(9802, 1, "70");
        alteracaoDespesa(9804, 1, "500");
        empenho(98001, 9801, "0", "600");
        empenho(98002, 9801, "100", "100");
        empenho(98003, 9802, "0", "50");
        empenho(98004, 9804, "0", "200");
        // Two liquidations and two payments on one commitment expose the same kind of
        // multiplication: joined together they would yield four rows.
        liquidacao(98001, 1, "400");
        liquidacao(98001, 2, "100");
        liquidacao(98002, 1, "100");
        liquidacao(98003, 1, "50");
        pagamento(98001, 1, "300");
        pagamento(98001, 2, "150");
        pagamento(98002, 1, "100");
    }
};

// The action number is split: its first digit is natureza and its last three are "901". The key
// takes 19 characters.
QString chaveDes(const char* rec, const char* natureza) {
    return QString::fromLatin1(rec) + QStringLiteral("0099") + QStringLiteral("55") + QStringLiteral("07") +
           QStringLiteral("04") + QStringLiteral("122") + QString::fromLatin1(natureza) + QStringLiteral("901");
}
// vlOrcado, vlsuplementacao, vlReducao, vlCreditoEsp, vlCreditoExtraordinario,
// the four constant zeros, vlTransposicaoRecurso and vlAutorizado.
QString orcamento(const char* orcado, const char* sup, const char* red, const char* esp, const char* transp,
                  const char* autorizado) {
    // Eleven amounts of 13 characters, 143 in all. Extraordinary credit is fixed at zero because
    // no budget line in these tests has that kind.
    return Vl(QString::fromLatin1(orcado)) + Vl(QString::fromLatin1(sup)) + Vl(QString::fromLatin1(red)) +
           Vl(QString::fromLatin1(esp)) + Vl(QStringLiteral("0,00")) + Vl(QStringLiteral("0,00")).repeated(4) +
           Vl(QString::fromLatin1(transp)) + Vl(QString::fromLatin1(autorizado));
}

// Both budget units of the activity share the organ, unit code and
// classification: each unit's records hold its own appropriation and
// authorised amount, and the changes and execution of both units; each unit's
// "10" lists the elements, fund sources and source details of both, and the
// project's element lists the activity's fund sources (same action number).
TEST_F(BalancoDespesa, DesSharesTheChangesAndExecutionOfUnitsWithTheSameClassification) {
    quarv::gen::escreverDES_BAL(gerador(QStringLiteral("90")));
    const QString projeto = S(QStringLiteral("Construção de Teste"), 200);
    const QString atividade = S(QStringLiteral("Manutenção de Teste"), 200);
    const QString e30 = QStringLiteral("339030");
    const QString e39 = QStringLiteral("339039");
    // The project: a special credit (kind ES, no appropriation).
    const QString orcProjeto = orcamento("0,00", "0,00", "0,00", "500,00", "0,00", "500,00");
    // Activity, element 30, fund source 100: supplements 300 + 70, reduction
    // 100, transpositions 50 - 20, of both units; each appropriation once
    // however many changes its line has.
    const QString orc30Unidade1 = orcamento("1000,00", "370,00", "100,00", "0,00", "30,00", "1230,00");
    // The authorised amount uses the unit's own changes only: 400 + 70 = 470 here, and 1000 + 300
    // - 100 + 50 - 20 = 1230 for unit 1, although the change columns show both units' sums.
    const QString orc30Unidade2 = orcamento("400,00", "370,00", "100,00", "0,00", "30,00", "470,00");
    // Committed 600 + 100 + 50, liquidated 400 + 100 + 100 + 50, paid
    // 300 + 150 + 100: two liquidations or payments of a commitment are not
    // multiplied.
    const QString exe30 = V3("750,00", "650,00", "550,00");
    // No commitment is made on element 39, so its execution is zero.
    const QString zero3 = V3("0,00", "0,00", "0,00");

    const QString f1 = chaveDes("12", "1") + e30 + QStringLiteral("100") + orcProjeto + V3("200,00", "0,00", "0,00") +
                       B(191);
    const QString d1 = chaveDes("13", "1") + e30 + QStringLiteral("100000") + V3("200,00", "0,00", "0,00") + B(331);
    // This record and f4 differ only in appropriation and authorised amount; the execution is
    // shared.
    const QString f2 = chaveDes("12", "2") + e30 + QStringLiteral("100") + orc30Unidade1 + exe30 + B(191);
    const QString f4 = chaveDes("12", "2") + e30 + QStringLiteral("100") + orc30Unidade2 + exe30 + B(191);
    // Source detail 000: committed 600 in unit 1 and 50 in unit 2, liquidated
    // 500 + 50 and paid 450 in both; detail 100: unit 1's second commitment.
    const QString d2 = chaveDes("13", "2") + e30 + QStringLiteral("100000") + V3("600,00", "550,00", "450,00") + B(331);
    const QString d3 = chaveDes("13", "2") + e30 + QStringLiteral("100100") + V3("100,00", "100,00", "100,00") + B(331);
    // Only the committed amount differs from d2. Liquidated and paid are repeated in full, so the
    // "13" records do not add up to their "12".
    const QString d4 = chaveDes("13", "2") + e30 + QStringLiteral("100000") + V3("50,00", "550,00", "450,00") + B(331);
    // The fund sources of element 30 of action 901, whatever its nature or unit.
    const QStringList fontes30{f1, d1, f2, d2, d3, d4, f4, d2, d3, d4};
    // The elements of the activity: both units' element 30 and unit 1's
    // element 39 (fund source code "2" in two digits).
    QStringList elementosAtividade;
    // One element 30 per unit, each followed by the same ten fund-source records, with element 39
    // and its single source between them: 24 records.
    elementosAtividade << chaveDes("11", "2") + e30 + orc30Unidade1 + exe30 + B(194) << fontes30
                       << chaveDes("11", "2") + e39 +
                              orcamento("200,00", "0,00", "0,00", "0,00", "0,00", "200,00") + zero3 + B(194)
                       << chaveDes("12", "2") + e39 + QStringLiteral("102") +
                              orcamento("200,00", "0,00", "0,00", "0,00", "0,00", "200,00") + zero3 + B(191)
                       << chaveDes("11", "2") + e30 + orc30Unidade2 + exe30 + B(194) << fontes30;

    QStringList esperadas;
    // The project takes 12 records and the activity appears once per unit, each time as a "10"
    // plus the 24 element records, so 12 + 25 + 25 = 62. Unit 1's "10" adds element 39 to element
    // 30: 1000 + 200 = 1200 appropriated and 1230 + 200 = 1430 authorised.
    esperadas << chaveDes("10", "1") + projeto + orcProjeto + B(39)
              << chaveDes("11", "1") + e30 + orcProjeto + V3("200,00", "0,00", "0,00") + B(194) << fontes30
              << chaveDes("10", "2") + atividade +
                     orcamento("1200,00", "370,00", "100,00", "0,00", "30,00", "1430,00") + B(39)
              << elementosAtividade
              << chaveDes("10", "2") + atividade +
                     orcamento("400,00", "370,00", "100,00", "0,00", "30,00", "470,00") + B(39)
              << elementosAtividade;
    // Guards the expected list itself: a piece lost while composing it is reported before any
    // comparison with the file.
    ASSERT_EQ(esperadas.size(), 62);
    // Sequence numbers are added last because the same strings stand at several positions and need
    // a different number at each.
    for (int i = 0; i < esperadas.size(); ++i)
        esperadas[i] += N(i + 1, 6);
    esperadas << trailer(399, 63);

    const QStringList linhasDes = linhas(QStringLiteral("DES2018.txt"));
    // Has to stop the test on a difference, as the loop below indexes both lists with the same i.
    ASSERT_EQ(linhasDes.size(), esperadas.size());
    for (int i = 0; i < esperadas.size(); ++i)
        EXPECT_EQ(linhasDes[i], esperadas[i]) << "line " << i + 1;
    for (const QString& l : linhasDes)
        EXPECT_EQ(l.size(), 407) << l.toStdString();
    EXPECT_TRUE(codigos().isEmpty());
}

// An extra-budget line (9812) of the same unit and classification as a
// budgeted one (9811): the action (10) holds both lines; below it only the
// budgeted line is a record, but the changes, commitments, liquidations and
// payments of the classification include the extra line's.
TEST_F(BalancoReceitaDespesa, DesAddsTheExtraLinesOfAClassificationToItsAmounts) {
    unidade("90.01", "01");
    acao("2901", "Manutenção de Teste");
    fichaDespesa(9811, "90.01", "2901", "30", "1", "00", "1000", "OR");
    fichaDespesa(9812, "90.01", "2901", "30", "1", "00", "0", "OR");
    // The helper always inserts 'N', so the line is turned into an extra-budget one afterwards.
    executa(QStringLiteral("update desdis set extra = 'S' where ficha = 9812"));
    alteracaoDespesa(9812, 1, "80");
    empenho(98101, 9811, "0", "300");
    empenho(98102, 9812, "0", "80");
    liquidacao(98101, 1, "300");
    liquidacao(98102, 1, "80");
    pagamento(98102, 1, "80");
    quarv::gen::escreverDES_BAL(gerador(QStringLiteral("90")));
    // Used for both the element and the fund source. The extra line's 80 shows as a supplement but
    // is not in the authorised 1000, while the action's "10" authorises 1080.
    const QString orcamentoElemento = orcamento("1000,00", "80,00", "0,00", "0,00", "0,00", "1000,00");
    // In the "13" record the committed amount is the budgeted line's 300 alone, whereas liquidated
    // and paid, 380 and 80, include the extra line.
    EXPECT_EQ(linhas(QStringLiteral("DES2018.txt")),
              (QStringList{chaveDes("10", "2") + S(QStringLiteral("Manutenção de Teste"), 200) +
                               orcamento("1000,00", "80,00", "0,00", "0,00", "0,00", "1080,00") + B(39) + N(1, 6),
                           chaveDes("11", "2") + QStringLiteral("339030") + orcamentoElemento +
                               V3("380,00", "380,00", "80,00") + B(194) + N(2, 6),
                           chaveDes("12", "2") + QStringLiteral("339030100") + orcamentoElemento +
                               V3("380,00", "380,00", "80,00") + B(191) + N(3, 6),
                           chaveDes("13", "2") + QStringLiteral("339030100000") + V3("300,00", "380,00", "80,00") +
                               B(331) + N(4, 6),
                           trailer(399, 5)}));
}

TEST_F(BalancoDespesa, DesOfAnotherEntityHoldsOnlyTheTrailer) {
    // Entity 91 has no budget lines, while the setup has filled entity 90 completely. A trailer
    // numbered 1 therefore shows that rows are selected by the run's entity.
    entidade(91, 56, 8);
    quarv::gen::escreverDES_BAL(gerador(QStringLiteral("91")));
    EXPECT_EQ(linhas(QStringLiteral("DES2018.txt")), QStringList{trailer(399, 1)});
}

}  // namespace
