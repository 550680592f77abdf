// The edge cases of the annex reports on the demo's cases of March, and the
// computations of reports 03 and 10 on their own.

#include "reports/anexos.h"
#include "reports/dmparamassgo.h"
#include "reports/rel_despesa_pagar.h"
#include "reports/rel_renda.h"
#include "reports/rel_restos_pagar.h"
#include "tests/anexos/fixture_anexos.h"

using namespace quarv;
using db::Decimal;

namespace {

// Whole reais only: the first argument of Decimal is the amount in cents and the second its scale,
// so r(300) is 30000 at scale 2, that is 300,00. Negative amounts work the same way, r(-50) being
// -50,00.
Decimal r(std::int64_t reais) { return Decimal(reais * 100, 2); }

// The rows of a report as maps from column name to text (amounts "1.234,56").
struct Linhas {
    std::vector<QHash<QString, QString>> linhas;
    // Copies the cells as text, so the object no longer needs the report or its row source once it
    // is built.
    explicit Linhas(const report::MemoryRowSource& s, const QStringList& colunas)
    {
        for (int i = 0; i < s.rowCount(); ++i) {
            QHash<QString, QString> h;
            for (const QString& c : colunas) {
                const db::Value v = s.value(i, s.columnIndex(c));
                // A Decimal is formatted by moeda and compares as "1.300,00"; other types go
                // through valueToText, which is why the tests look up keys and numbers with
                // QString::number.
                const auto d = std::get_if<Decimal>(&v);
                h[c] = d ? moeda(*d) : db::valueToText(v);
            }
            linhas.push_back(h);
        }
    }
    // Rows whose text in coluna is exactly valor, in report order; an empty vector when there are
    // none. The column must be among those given to the constructor: for one that was not loaded,
    // value() yields an empty string, no row matches, and an expectation of "no rows" would pass
    // without checking anything.
    std::vector<QHash<QString, QString>> onde(const QString& coluna, const QString& valor) const
    {
        std::vector<QHash<QString, QString>> r;
        for (const auto& l : linhas)
            if (l.value(coluna) == valor)
                r.push_back(l);
        return r;
    }
};

class Casos : public FixtureAnexos {
protected:
    // posicao counts from zero in the launcher's list, so report 01 is position 0 and report 11 is
    // position 10. Only preparar is run, which is enough to fill linhas(); the message and the
    // preview come from Conf_Relatorio, used in the last test.
    std::unique_ptr<TDMRelatorioAnexo> rodar(int posicao)
    {
        auto rel = criarRelatorioAnexo(posicao);
        rel->preparar(entidade(), mes());
        return rel;
    }
    // Keep the result in a named variable, as the tests do, for as long as references obtained
    // from porHistorico are in use.
    DadosDemo dados()
    {
        DadosDemo d;
        d.carregar(banco());
        return d;
    }
};

}  // namespace

// The filters are the leading codes kept as text with their zeros, "0001" and not 1; the month
// label is spelt out with its year, and the entity label keeps the whole list text.
TEST_F(Casos, FiltersAndMonthLabelComeFromTheListTexts)
{
    auto rel = rodar(0);
    EXPECT_EQ(rel->filtroEntidade, QStringLiteral("0001"));
    EXPECT_EQ(rel->filtroMes, QStringLiteral("03"));
    EXPECT_EQ(rel->ppMes, QStringLiteral("Março de 2019"));
    EXPECT_EQ(rel->ppEntidade, entidade());
}

TEST_F(Casos, Report01ListsBudgetCodesByTheSchemePrefixes)
{
    auto rel = rodar(0);
    Linhas l(rel->linhas(), {QStringLiteral("CODIGO"), QStringLiteral("VALOR")});
    EXPECT_EQ(l.onde(QStringLiteral("CODIGO"), QStringLiteral("1130.00.1.1.01")).size(), 1u);
    EXPECT_TRUE(l.onde(QStringLiteral("CODIGO"), QStringLiteral("1130.00.2.1.01")).empty());
    // The extra-budgetary allocation's code matches "111" but is never listed.
    EXPECT_TRUE(l.onde(QStringLiteral("CODIGO"), QStringLiteral("1118.01.1.1.99")).empty());
    // Codes outside the prefixes (transfers "17...") are left out.
    for (const auto& x : l.linhas)
        EXPECT_FALSE(x[QStringLiteral("CODIGO")].startsWith(u"17"));
    // Under the old scheme every code beginning "113" is listed.
    auto lista = [](bool novo, const QString& codigo) {
        // Matches codes against the prefix lists alone, without running a report, so both schemes
        // can be tried whichever one the demo year uses. A code is taken when it begins with at
        // least one prefix.
        const QStringList p = TdmRel_Renda_GO::prefixos(novo);
        return std::any_of(p.begin(), p.end(), [&](const QString& x) { return codigo.startsWith(x); });
    };
    EXPECT_TRUE(lista(false, QStringLiteral("1130.00.2.1.01")));
    EXPECT_FALSE(lista(true, QStringLiteral("1130.00.2.1.01")));
    EXPECT_TRUE(lista(true, QStringLiteral("1130.00.1.1.01")));
}

TEST_F(Casos, Report02ListsCarriedOverPaymentsWithTheBudgetOnes)
{
    const DadosDemo d = dados();
    const Empenho& resto = d.porHistorico(QStringLiteral("Restos processados"));
    auto rel = rodar(1);
    Linhas l(rel->linhas(), {QStringLiteral("CODIGO"), QStringLiteral("VALORPAGO"), QStringLiteral("NUMEROEMPENHO")});
    // In this report CODIGO holds the commitment's ficha, so the row is looked up by that and not
    // by the commitment number.
    const auto doResto = l.onde(QStringLiteral("CODIGO"), QString::number(resto.ficha));
    ASSERT_EQ(doResto.size(), 1u);
    EXPECT_EQ(doResto[0][QStringLiteral("VALORPAGO")], QStringLiteral("200,00"));
    // The carried-over payment is a single row, so more than five rows show that the budget
    // payments are listed along with it.
    EXPECT_GT(l.linhas.size(), 5u);
}

TEST_F(Casos, Report05TakesPayrollLinkedCommitmentsAndSkipsAnnulments)
{
    const DadosDemo d = dados();
    const Empenho& diarias = d.porHistorico(QStringLiteral("Folha - diárias de março"));
    const Empenho& complementar = d.porHistorico(QStringLiteral("Folha complementar de março"));
    auto rel = rodar(4);
    Linhas l(rel->linhas(), {QStringLiteral("NUMEROEMPENHO"), QStringLiteral("REFFOLHA"), QStringLiteral("VALOR")});
    const auto a = l.onde(QStringLiteral("NUMEROEMPENHO"), QString::number(diarias.nempg));
    ASSERT_EQ(a.size(), 1u);
    // The reference is 02/2019 although both the report and the history text are of March: it is
    // taken from neither of them.
    EXPECT_EQ(a[0][QStringLiteral("REFFOLHA")], QStringLiteral("02/2019"));
    const auto b = l.onde(QStringLiteral("NUMEROEMPENHO"), QString::number(complementar.nempg));
    ASSERT_EQ(b.size(), 1u);  // the annulment of the same number is not a row
    EXPECT_EQ(b[0][QStringLiteral("REFFOLHA")], QStringLiteral("03/2019"));
    EXPECT_EQ(b[0][QStringLiteral("VALOR")], QStringLiteral("3.000,00"));
}

TEST_F(Casos, Report09SplitsReinforcedAndAnnulledCommitments)
{
    const DadosDemo d = dados();
    auto rel = rodar(8);
    // Looked up by PKEMP, since a commitment number can be shared, as the annulment in the report
    // 05 test shows. The two columns split what is left of the commitment: 1.000,00 + 500,00 =
    // 1.500,00, of which 750,00 is liquidated and 750,00 is not.
    Linhas l(rel->linhas(), {QStringLiteral("PKEMP"), QStringLiteral("PROCESSADA"), QStringLiteral("NPROCESSADA")});
    // Committed 1.000,00 + reinforcement 500,00; 750,00 liquidated.
    const auto k1 = l.onde(QStringLiteral("PKEMP"),
                           QString::number(d.porHistorico(QStringLiteral("Material de consumo - com reforço")).pkemp));
    ASSERT_EQ(k1.size(), 1u);
    EXPECT_EQ(k1[0][QStringLiteral("PROCESSADA")], QStringLiteral("750,00"));
    EXPECT_EQ(k1[0][QStringLiteral("NPROCESSADA")], QStringLiteral("750,00"));
    // Liquidated 800,00, the annulment's liquidation -200,00.
    const auto k2 = l.onde(QStringLiteral("PKEMP"),
                           QString::number(d.porHistorico(QStringLiteral("Serviços - anulado em parte")).pkemp));
    ASSERT_EQ(k2.size(), 1u);
    EXPECT_EQ(k2[0][QStringLiteral("PROCESSADA")], QStringLiteral("600,00"));
    EXPECT_EQ(k2[0][QStringLiteral("NPROCESSADA")], QStringLiteral("200,00"));
    // No reinforcement is a row of its own.
    for (const Empenho& e : d.empenhos)
        if (e.reforco)
            EXPECT_TRUE(l.onde(QStringLiteral("PKEMP"), QString::number(e.pkemp)).empty());
}

TEST_F(Casos, Report03KeepsOrDropsCommitmentsByBalanceAndPaymentOfTheMonth)
{
    const DadosDemo d = dados();
    auto rel = rodar(2);
    const QStringList cols = {QStringLiteral("EMP"), QStringLiteral("NOME"), QStringLiteral("SALDOMES"),
                              QStringLiteral("TOTAL"), QStringLiteral("BAIXAMES"), QStringLiteral("ACUMULADOMES"),
                              QStringLiteral("SALDOATUALP"), QStringLiteral("SALDOATUALNP")};
    Linhas l(rel->linhas(), cols);
    // Finds rows by commitment number, so the size checks below also fail if a second row appears
    // under the same number.
    auto linha = [&](const char* historico) {
        return l.onde(QStringLiteral("EMP"), QString::number(d.porHistorico(QString::fromUtf8(historico)).nempg));
    };
    // Settled before the month and without a payment in it, so it is dropped; the next one is
    // settled too but stays, because its payment falls in March.
    EXPECT_TRUE(linha("Quitado em janeiro").empty());
    const auto p2 = linha("Quitado em março");
    ASSERT_EQ(p2.size(), 1u);
    EXPECT_EQ(p2[0][QStringLiteral("BAIXAMES")], QStringLiteral("450,00"));
    const auto k3 = linha("Reforçado em março");
    ASSERT_EQ(k3.size(), 1u);
    // SALDOMES is the part committed in the month and TOTAL includes it: 1.000,00 from before plus
    // the 300,00 reinforcement gives 1.300,00.
    EXPECT_EQ(k3[0][QStringLiteral("SALDOMES")], QStringLiteral("300,00"));
    EXPECT_EQ(k3[0][QStringLiteral("TOTAL")], QStringLiteral("1.300,00"));
    // Committed 1.000,00, 600,00 liquidated and paid in February, 300,00 of
    // the rest annulled in the month: 100,00 neither liquidated nor annulled.
    const auto k5 = linha("Anulado sem liquidação");
    ASSERT_EQ(k5.size(), 1u);
    EXPECT_EQ(k5[0][QStringLiteral("SALDOATUALNP")], QStringLiteral("100,00"));
    EXPECT_EQ(k5[0][QStringLiteral("SALDOATUALP")], QStringLiteral("0,00"));
    // Payments only in the write-off columns: the annulment is not in them.
    EXPECT_EQ(k5[0][QStringLiteral("BAIXAMES")], QStringLiteral("0,00"));
    // February's payment alone; with the annulment counted as a write-off it would be 900,00.
    EXPECT_EQ(k5[0][QStringLiteral("ACUMULADOMES")], QStringLiteral("600,00"));
    const auto k2 = linha("Serviços - anulado em parte");
    ASSERT_EQ(k2.size(), 1u);
    EXPECT_EQ(k2[0][QStringLiteral("SALDOATUALNP")], QStringLiteral("0,00"));
    // 300,00 liquidated in February and 100,00 in the month, 400,00 paid in the month.
    const auto k6 = linha("Pago após a segunda liquidação");
    ASSERT_EQ(k6.size(), 1u);
    // The payment exceeds what was liquidated in the month, so the balance must use the
    // accumulated liquidation: 300,00 + 100,00 - 400,00 = 0,00. With the month's 100,00 alone it
    // would come out as 300,00 in absolute value.
    EXPECT_EQ(k6[0][QStringLiteral("BAIXAMES")], QStringLiteral("400,00"));
    EXPECT_EQ(k6[0][QStringLiteral("SALDOATUALP")], QStringLiteral("0,00"));
    EXPECT_EQ(k6[0][QStringLiteral("SALDOATUALNP")], QStringLiteral("0,00"));
    // Creditor-name order, as a person reads it: by the letters, whatever
    // their accents and case ("Tânia" before "Transportadora").
    auto letras = [](const QString& nome) {
        // Form D splits "â" into "a" and a combining mark, which the loop drops, so "Tânia"
        // becomes "tania" and sorts before "transportadora". Comparing the raw strings would put
        // "â" after "r" and reject a correct order.
        QString out;
        for (QChar c : nome.normalized(QString::NormalizationForm_D))
            if (c.category() != QChar::Mark_NonSpacing)
                out += c.toLower();
        return out;
    };
    // Equal names are accepted because one creditor can have several commitments.
    for (std::size_t i = 1; i < l.linhas.size(); ++i)
        EXPECT_LE(letras(l.linhas[i - 1][QStringLiteral("NOME")]), letras(l.linhas[i][QStringLiteral("NOME")]))
            << l.linhas[i - 1][QStringLiteral("NOME")].toStdString() << " | " << l.linhas[i][QStringLiteral("NOME")].toStdString();
}

// Sets the fields by hand and needs no database. A line is printed while it has a balance or a
// payment in the month.
TEST(LinhaDespesaPagar, BalancesOfOneLine)
{
    LinhaDespesaPagar a;
    a.total = r(1000);
    a.processado = r(1000);
    a.acumulado = r(1000);
    EXPECT_FALSE(a.impressa());  // paid off before the month
    a.baixaMes = r(200);
    EXPECT_TRUE(a.impressa());   // paid off in the month
    LinhaDespesaPagar b;
    b.total = r(400);
    b.processado = r(300);
    b.acumulado = r(400);
    // 300,00 liquidated less 400,00 paid is -100,00, shown as 100,00.
    EXPECT_EQ(b.saldoProcessado(), r(100));  // over-paid: absolute value
    b.anuladoMes = r(150);
    // 400,00 - 300,00 leaves 100,00 not liquidated; the 150,00 annulled in the month is taken off
    // after that, giving -50,00.
    EXPECT_EQ(b.saldoNaoProcessado(), r(-50));  // not made positive again
}

TEST_F(Casos, Report10ListsCarriedOverCommitmentsWithSharesCountedOnce)
{
    const DadosDemo d = dados();
    auto rel = rodar(9);
    const QStringList cols = {QStringLiteral("PKEMP"), QStringLiteral("INSCRITO"), QStringLiteral("PROCESSADO"),
                              QStringLiteral("NPROCESSADO"), QStringLiteral("PAGOP"), QStringLiteral("PAGONP"),
                              QStringLiteral("ANULADO"), QStringLiteral("SALDO")};
    Linhas l(rel->linhas(), cols);
    auto linha = [&](const char* h) {
        const auto x = l.onde(QStringLiteral("PKEMP"), QString::number(d.porHistorico(QString::fromUtf8(h)).pkemp));
        // EXPECT and not ASSERT, because gtest's ASSERT macros cannot be used in a function that
        // returns a value. On failure the empty map makes the later comparisons fail instead of
        // reading a row that does not exist.
        EXPECT_EQ(x.size(), 1u) << h;
        return x.empty() ? QHash<QString, QString>() : x[0];
    };
    // Earlier year, processed: payable on 1 January; paid 400 + 200 up to
    // March (the April payment counts nowhere).
    auto p = linha("Restos processados");
    EXPECT_EQ(p[QStringLiteral("PROCESSADO")], QStringLiteral("1.000,00"));
    EXPECT_EQ(p[QStringLiteral("PAGOP")], QStringLiteral("600,00"));
    // 1.000,00 inscribed less 600,00 paid.
    EXPECT_EQ(p[QStringLiteral("SALDO")], QStringLiteral("400,00"));
    // Through sub-commitments, annulled in part: negative under CANCELADO,
    // its absolute value off the balance.
    auto s = linha("Restos não processados - subempenhos");
    EXPECT_EQ(s[QStringLiteral("NPROCESSADO")], QStringLiteral("2.000,00"));
    EXPECT_EQ(s[QStringLiteral("PAGONP")], QStringLiteral("800,00"));
    EXPECT_EQ(s[QStringLiteral("ANULADO")], QStringLiteral("-200,00"));
    // 2.000,00 - 800,00 - 200,00. Subtracting the annulment with its sign would raise the balance
    // to 1.400,00.
    EXPECT_EQ(s[QStringLiteral("SALDO")], QStringLiteral("1.000,00"));
    // Of the exercise, two liquidations: the one share of 250,00 counts once.
    auto e = linha("Restos do exercício - duas liquidações");
    EXPECT_EQ(e[QStringLiteral("PROCESSADO")], QStringLiteral("350,00"));
    EXPECT_EQ(e[QStringLiteral("NPROCESSADO")], QStringLiteral("300,00"));
    // Counting the share once per liquidation would give 500,00 here.
    EXPECT_EQ(e[QStringLiteral("PAGONP")], QStringLiteral("250,00"));
    // Nothing paid or annulled: the balance is what was inscribed.
    auto n = linha("Restos sem movimento");
    EXPECT_EQ(n[QStringLiteral("SALDO")], n[QStringLiteral("INSCRITO")]);
    EXPECT_EQ(n[QStringLiteral("INSCRITO")], QStringLiteral("750,00"));
}

// Amounts in whole reais: the first row of numbers is the input, the second the expected result.
// periodo and acumulado are compared with pagoP and pagoNP after calcular(). The cases are filled
// by position, so the order of the fields must not change.
struct CasoRestos {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* nome;
    std::int64_t proc, nproc, pagoP, pagoNP, anulado;
    std::int64_t periodo, acumulado, saldo;
};
// Makes gtest show the case's name in a failure instead of the bytes of the struct. It is found
// through the argument's type and must stay in the same namespace as CasoRestos.
void PrintTo(const CasoRestos& c, std::ostream* os) { *os << c.nome; }

class LinhaRestosCasos : public ::testing::TestWithParam<CasoRestos> {};

TEST_P(LinhaRestosCasos, PaymentsMoveBetweenTheSides)
{
    const CasoRestos& c = GetParam();
    LinhaRestos l;
    l.processado = r(c.proc);
    l.naoProcessado = r(c.nproc);
    l.pagoProcessado = r(c.pagoP);
    l.pagoNaoProcessado = r(c.pagoNP);
    // baixado is an input of its own, set here to the sum of both payments; calcular() comes after
    // all inputs are in place.
    l.baixado = r(c.pagoP + c.pagoNP);
    l.anulado = r(c.anulado);
    l.calcular();
    EXPECT_EQ(l.pagoP, r(c.periodo));
    EXPECT_EQ(l.pagoNP, r(c.acumulado));
    EXPECT_EQ(l.saldo, r(c.saldo));
    EXPECT_EQ(l.inscrito, r(c.proc + c.nproc));
}

// A payment above its side's inscribed amount passes the excess to the other side: 120 paid
// against 100 processed becomes 100 and 20, and 80 against 50 not processed becomes 30 and 50.
// With nothing inscribed, 10 and 5 stay where they are and the balance is the absolute value of 0
// - 15. An annulment of -40 lowers 150 to 110.
INSTANTIATE_TEST_SUITE_P(
    Casos, LinhaRestosCasos,
    ::testing::Values(CasoRestos{"excesso_processado", 100, 50, 120, 0, 0, 100, 20, 30},
                      CasoRestos{"excesso_nao_processado", 100, 50, 0, 80, 0, 30, 50, 70},
                      CasoRestos{"nada_inscrito_nao_move", 0, 0, 10, 5, 0, 10, 5, 15},
                      CasoRestos{"anulacao_negativa_abate_saldo", 100, 50, 0, 0, -40, 0, 0, 110},
                      CasoRestos{"sem_movimento", 100, 50, 0, 0, 0, 0, 0, 150}),
    [](const ::testing::TestParamInfo<CasoRestos>& i) { return std::string(i.param.nome); });

TEST_F(Casos, Report11LeavesOutAccountsWithoutMovementInTheMonth)
{
    auto rel = rodar(10);
    Linhas l(rel->linhas(), {QStringLiteral("EXTRA"), QStringLiteral("VALORRECEITA"), QStringLiteral("VALORDESPESA")});
    // The transfer to the chamber moves in every month but March.
    EXPECT_TRUE(l.onde(QStringLiteral("EXTRA"), QStringLiteral("3")).empty());
    // Income tax retained: receipts only.
    const auto irrf = l.onde(QStringLiteral("EXTRA"), QStringLiteral("2"));
    // Movement on one side is enough to keep the account; the other side prints as zero.
    ASSERT_EQ(irrf.size(), 1u);
    EXPECT_EQ(irrf[0][QStringLiteral("VALORDESPESA")], QStringLiteral("0,00"));
    EXPECT_NE(irrf[0][QStringLiteral("VALORRECEITA")], QStringLiteral("0,00"));
}

// An entity without movement (the merged one): the no-data message through the dialog
// service, then the preview of a page with the no-data band, and still the
// report's closing block: its total line (zero) and the signatures.
TEST_F(Casos, EntityWithoutMovementGivesTheMessageAndABlankReport)
{
    const QString assinante =
        banco().query(QStringLiteral("SELECT NOME1 FROM PARAMRELATORIO WHERE ID = 1"))["NOME1"].asString();
    // contains() is true for an empty string, so without a name the signature check below would
    // prove nothing.
    ASSERT_FALSE(assinante.isEmpty());
    for (int posicao : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        SCOPED_TRACE(posicao);
        // The recorder is shared by all turns of the loop; without clearing it the message and
        // preview counts would carry over from the report before.
        m_ui.mensagens.clear();
        m_ui.previas = 0;
        auto rel = criarRelatorioAnexo(posicao);
        rel->Conf_Relatorio(QStringLiteral("0006-FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL"), mes());
        EXPECT_EQ(rel->linhas().rowCount(), 0);
        // Comparing the whole list also rejects a second message or a repeated one.
        EXPECT_EQ(m_ui.mensagens, QStringList{QString::fromUtf8(kMensagemSemDados)});
        EXPECT_EQ(m_ui.previas, 1);
        EXPECT_EQ(m_ui.paginas, 1);
        ASSERT_TRUE(m_ui.ultima);
        const QString pagina = m_ui.ultima->pages.back().text();
        EXPECT_TRUE(pagina.contains(QStringLiteral("Não há dados"))) << pagina.toStdString();
        EXPECT_TRUE(pagina.contains(QStringLiteral("TOTAL"), Qt::CaseInsensitive)) << pagina.toStdString();
        EXPECT_TRUE(pagina.contains(QStringLiteral("0,00"))) << pagina.toStdString();
        EXPECT_TRUE(pagina.contains(assinante)) << pagina.toStdString();
    }
}

