// The accounting entries (LNC) of the 2018 generator: the 2019 writer (called
// through the 2019 class, the 2018 row names its member) with
// the 2018 details (an entry's account lines not told apart by their group,
// credit totals before debit totals, kind 15 logged as kind 14).

#include "dadosdiario.h"
#include "generation/2018/catalogo_2018.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using quarv::db::val;

// Entity 1 as organ 01 of type 02 and a creditor; diary lines of May 2018.
class Diario2018 : public LinhasDiario {
public:
    // The columns given here fill the diary lines of the tests, which override single columns
    // where a case needs it. The three dates are different days (10, 8 and 9 May), so an expected
    // record shows which one the writer took: record 10 carries the 10th, from datae.
    explicit Diario2018(BaseLeiautes& base)
        : LinhasDiario(base, {{QStringLiteral("datae"), val(QDate(2018, 5, 10))},
                              {QStringLiteral("dtref"), val(QDate(2018, 5, 8))},
                              {QStringLiteral("data_xml"), val(QDate(2018, 5, 9))},
                              {QStringLiteral("contrato"), val("0012/2018")},
                              {QStringLiteral("ano_contrato"), val("2018")},
                              {QStringLiteral("chave"), val("TRF-1")}}) {
        base.executa(QStringLiteral("insert into desfor (codif, nome) values (9401, 'POSTO 2 IRMAOS LTDA')"));
    }
};

// Expected record 10 for entry seq at file line linha. The date is day, month and year without
// separators and stands twice; the month field is cut out of it, so "10052018" gives "05". The
// widths add up to the row's 1042: 2+2+13+2+8+1+8+1000+6.
QString registro10(int seq, int linha, const QString& data = QStringLiteral("10052018"), char tipo = '1') {
    return QStringLiteral("10") + QStringLiteral("02") + N(seq, 13) + data.mid(2, 2) + data + QLatin1Char(tipo) +
           data + S(QStringLiteral("Lançamento %1").arg(seq), 1000) + N(linha, 6);
}

// A null tipo is an entry without a kind. It is expected in the file as "00" with an empty detail.
struct CasoTipo {
    const char* nome;
    const char* tipo;
    QString detalhe;  // the digits of the detail area
};
void PrintTo(const CasoTipo& c, std::ostream* os) { *os << c.nome; }

}  // namespace

TEST(Lancamentos2018, TheCatalogueRowHasTheLayoutsWidthAndItsWriter) {
    const auto& l = quarv::gen::leiaute2018(quarv::gen::ExecucaoLeiaute::Mensal, "LNC");
    // The same 1042 is what the helpers build: the trailer calls below pass a filler of 1034, to
    // which come the two digits of the record type and the six of the line number.
    EXPECT_EQ(l.tamanhoLinha, 1042);
    // The other tests of the LNC layout call escreverLNC_2018 directly, so a catalogue row left
    // without a writer shows up here.
    EXPECT_NE(l.escritor, nullptr);
}

// Each entry: its record 10, then the kind's credit total before its debit total.
TEST(Lancamentos2018, EachDetailKindWritesItsCreditsBeforeItsDebits) {
    const std::vector<CasoTipo> casos = {
        {"sem_tipo", nullptr, QString()},
        {"t01_receita", "01", QStringLiteral("0103011120111")},
        {"t04_empenho", "04", k03 + QStringLiteral("33903001000015")},
        {"t06_liquidacao", "06", k03 + QStringLiteral("33903001000015080520180000040905" "2018")},
        {"t12_credor", "12",
         QStringLiteral("01") + QString(21, QLatin1Char('0')) + QStringLiteral("0012030412220013390300100001509052018") +
             QStringLiteral("2")},
        {"t13_contrato", "13", QStringLiteral("0103") + N(QStringLiteral("0012"), 20) + QStringLiteral("20181")},
    };
    BaseLeiautes base(2018);
    Diario2018 diario(base);
    int seq = 0;
    for (const CasoTipo& c : casos)
        diario.lancamento(++seq, c.tipo);
    quarv::gen::escreverLNC_2018(base.gerador2018(QStringLiteral("1"), 5));

    const QStringList linhas = base.linhas(QStringLiteral("LNC0518.txt"));
    // Six kinds with three records each and the trailer make 19 lines. A wrong count stops the
    // test here, before the at() calls below could go out of range.
    ASSERT_EQ(linhas.size(), 3 * int(casos.size()) + 1);
    // Numbering starts again so that this loop meets the entries in the order in which they were
    // inserted.
    seq = 0;
    int n = 0;
    for (const CasoTipo& c : casos) {
        SCOPED_TRACE(c.nome);
        ++seq;
        const char* tipo = c.tipo ? c.tipo : "00";
        EXPECT_EQ(linhas.at(n), registro10(seq, n + 1));
        EXPECT_EQ(linhas.at(n + 1), registro11(seq, "621200101", '0', 'C', "100,00", tipo, c.detalhe, n + 2));
        EXPECT_EQ(linhas.at(n + 2), registro11(seq, "111110601", '1', 'D', "100,00", tipo, c.detalhe, n + 3));
        n += 3;
    }
    EXPECT_EQ(linhas.last(), trailer(1034, n + 1));
    EXPECT_TRUE(base.codigos().isEmpty()) << base.codigos().join(u' ').toStdString();
}

// Lines of one entry in two groups, two histories and two dates: one record
// 10 dated by its first line, each account of a kind once with its total.
TEST(Lancamentos2018, AnAccountIsTotalledOnceAcrossGroupsAndHistories) {
    BaseLeiautes base(2018);
    Diario2018 diario(base);
    diario.linha(7, "01", "111110601", "60", "0", {{QStringLiteral("histo"), val("A")}});
    diario.linha(7, "01", "621200101", "0", "60", {{QStringLiteral("histo"), val("A")}});
    // This line is dated the 11th and opens group 2. Neither may surface: record 10 keeps the
    // 10th, and the 40 joins the 60 of the same account and kind to make 100,00.
    diario.linha(7, "01", "111110601", "40", "0",
                 {{QStringLiteral("histo"), val("B")}, {QStringLiteral("grupo"), val(2)},
                  {QStringLiteral("datae"), val(QDate(2018, 5, 11))}});
    diario.linha(7, "01", "621200101", "0", "40", {{QStringLiteral("histo"), val("B")}, {QStringLiteral("grupo"), val(2)}});
    // Kind 03 debits and credits one and the same account. The two sides are not netted against
    // each other; each gets its own record 11 of 30,00. The digit after the account number is '1'
    // in both, so it goes with the account and not with the side.
    diario.linha(7, "03", "218810102", "30", "0", {{QStringLiteral("grupo"), val(3)}});
    diario.linha(7, "03", "218810102", "0", "30", {{QStringLiteral("grupo"), val(3)}});
    quarv::gen::escreverLNC_2018(base.gerador2018(QStringLiteral("1"), 5));
    const QString d01 = QStringLiteral("0103011120111");
    EXPECT_EQ(base.linhas(QStringLiteral("LNC0518.txt")),
              (QStringList{registro10(7, 1), registro11(7, "621200101", '0', 'C', "100,00", "01", d01, 2),
                           registro11(7, "111110601", '1', 'D', "100,00", "01", d01, 3),
                           registro11(7, "218810102", '1', 'C', "30,00", "03", k03, 4),
                           registro11(7, "218810102", '1', 'D', "30,00", "03", k03, 5), trailer(1034, 6)}));
}

TEST(Lancamentos2018, ClosingEntriesCountInDecemberOnly) {
    BaseLeiautes base(2018);
    Diario2018 diario(base);
    // The date lies inside November, yet the November run below leaves the entry out: the date
    // alone does not let an entry with ie 33 in.
    diario.lancamento(1, "01", {{QStringLiteral("datae"), val(QDate(2018, 11, 30))}, {QStringLiteral("ie"), val(33)}});
    diario.lancamento(2, nullptr, {{QStringLiteral("datae"), val(QDate(2018, 12, 31))}, {QStringLiteral("ie"), val(34)}});
    quarv::gen::escreverLNC_2018(base.gerador2018(QStringLiteral("1"), 11));
    EXPECT_EQ(base.linhas(QStringLiteral("LNC1118.txt")), QStringList{trailer(1034, 1)});
    quarv::gen::escreverLNC_2018(base.gerador2018(QStringLiteral("1"), 12));
    // Entry 1 does not come back in December, since its date is in November. Entry 2 carries '3'
    // where the entries of the other tests carry '1'.
    EXPECT_EQ(base.linhas(QStringLiteral("LNC1218.txt")),
              (QStringList{registro10(2, 1, QStringLiteral("31122018"), '3'),
                           registro11(2, "621200101", '0', 'C', "100,00", "00", QString(), 2),
                           registro11(2, "111110601", '1', 'D', "100,00", "00", QString(), 3), trailer(1034, 4)}));
}

// A blank required field logs once per record 11 written, which is still
// written; a transfer of funds that is not found logs as kind 14.
TEST(Lancamentos2018, AnIncompleteKindIsLoggedAndKind15LogsAsKind14) {
    BaseLeiautes base(2018);
    Diario2018 diario(base);
    // An explicit null replaces the column's usual content; leaving the column out of the map
    // would keep the default.
    diario.lancamento(1, "01", {{QStringLiteral("codre"), quarv::db::Value(quarv::db::Null{})}});
    diario.lancamento(2, "15");
    quarv::gen::escreverLNC_2018(base.gerador2018(QStringLiteral("1"), 5));
    const QStringList linhas = base.linhas(QStringLiteral("LNC0518.txt"));
    ASSERT_EQ(linhas.size(), 7);
    // The nine digits 011120111 of a complete kind 01 become nine zeros, so the record keeps its
    // width.
    EXPECT_EQ(linhas.at(1), registro11(1, "621200101", '0', 'C', "100,00", "01",
                                       QStringLiteral("0103") + N(QStringLiteral("0"), 9), 2));
    // Each entry has a credit and a debit record, hence two log rows per entry.
    EXPECT_EQ(base.codigos(), (QStringList{QStringLiteral("M.LNC.0001"), QStringLiteral("M.LNC.0001"),
                                           QStringLiteral("M.LNC.0014"), QStringLiteral("M.LNC.0014")}));
    EXPECT_EQ(base.campoLog(1, "problema"), QStringLiteral("Detalhamento Contábil (01) Incompleto"));
    EXPECT_EQ(base.campoLog(1, "linha"), QStringLiteral("2"));
    EXPECT_EQ(base.campoLog(3, "problema"), QStringLiteral("Detalhamento Contábil (14) Incompleto"));
    EXPECT_EQ(base.campoLog(3, "solucao"), QStringLiteral("Verifique os eventos contábeis para o lançamento 2"));
    EXPECT_EQ(base.campoLog(3, "linha"), QStringLiteral("5"));
}
