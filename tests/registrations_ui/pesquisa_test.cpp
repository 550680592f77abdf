// The four look-up windows on the demo database, offscreen: searching,
// confirming by Enter and double click, the supplier options, the code lists
// and the FUNDEB list.

#include "app/tdm.h"
#include "platform/db/connection.h"
#include "registrations/ui/frmlocrecfundeb.h"
#include "registrations/ui/frmpesqfornecedor.h"
#include "registrations/ui/frmpesqtipos.h"
#include "registrations/ui/frmpesquisatodos.h"
#include "tests/registrations_ui/capturas.h"
#include "tests/support/demodb_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Opens the look-up windows directly, works them with keys, clicks and options, and compares the
// visible rows and the confirmed value with separate queries. Tests share one demo database, while
// each gets its own TDM, published through the global DM. The helpers read cells from the model of
// the visible list, so they see rows as filtered and sorted. A confirmation is judged by the
// dialog's result together with the value the window then gives for a column name.
class Pesquisa : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Windows and helpers reach the connection through DM, so it has to be set before a test
        // builds a window.
        m_dm = std::make_unique<TDM>();
        DM = m_dm.get();
    }
    void TearDown() override
    {
        // Cleared before the object is destroyed, so the global never points to a dead TDM.
        DM = nullptr;
        m_dm.reset();
    }
    // Gives the first column of the first row as text. An empty result becomes a visible marker,
    // which can't be mistaken for an empty value in a failed comparison.
    QString valor(const QString& sql)
    {
        quarv::db::DataSet ds = DM->Conexao.query(sql);
        return ds.isEmpty() ? QStringLiteral("<nenhum>") : ds.field(0).asString();
    }
    // Row and column are positions in the list as displayed, not in the underlying query.
    static QString celula(TFrmPesquisaBase& f, int linha, int coluna)
    {
        return f.lista()->model()->index(linha, coluna).data().toString();
    }
    static QStringList coluna(TFrmPesquisaBase& f, int c)
    {
        QStringList l;
        for (int r = 0; r < f.lista()->model()->rowCount(); ++r)
            l << celula(f, r, c);
        return l;
    }

    static quarv::test::DemoDb& demo()
    {
        // Built on first use and kept until the program ends, which spares a new copy for every
        // test. A test that wrote to it would change the data seen by the others.
        static quarv::test::DemoDb d;  // read-only here: one copy for the program
        return d;
    }
    // Declared before m_dm and filled by the constructor, so the database exists by the time SetUp
    // builds the TDM.
    quarv::test::DemoDb& m_demo = demo();
    std::unique_ptr<TDM> m_dm;
};

// The quoted aliases serve both as column titles and as the names by which the tests ask for a
// value.
const QString kEntidades = QStringLiteral(
    "SELECT EMPRESA AS \"Entidade\", NOME AS \"Descrição\" FROM TABEMPRESA ORDER BY EMPRESA");

// Follows a search by keyboard: Enter in the text field narrows the list and moves to it, and
// Enter in the list confirms. Clearing the text afterwards must bring back all the rows.
TEST_F(Pesquisa, GenericLookupNarrowsOnEnterMovesToTheListAndConfirmsTheRow)
{
    TFrmPesquisaTodos f;
    f.titulo()->setText(QStringLiteral("   ENTIDADES"));
    f.abrir(kEntidades);
    f.show();
    // hasFocus() is true only inside the active window, so the focus checks below need this.
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.windowTitle(), TDM::CaptionForm());
    // Derived from the title set above: "   ENTIDADES" loses its spaces and is written as
    // "Entidades".
    EXPECT_EQ(f.botaoPesquisar()->toolTip(), QStringLiteral("Consulta tabela de Entidades"));
    const int todas = f.linhasVisiveis();
    ASSERT_GE(todas, 6);

    f.edtDescricao()->setFocus();
    f.edtDescricao()->setText(QStringLiteral("saúde"));
    QTest::keyClick(f.edtDescricao(), Qt::Key_Return);
    // Needs one match exactly, because the value confirmed below is that row's code, 3.
    ASSERT_EQ(f.linhasVisiveis(), 1);
    EXPECT_TRUE(f.lista()->hasFocus());
    capturar(f, "pesquisa_todos.png");

    QTest::keyClick(f.lista(), Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Asked for in lower case although the alias is "Entidade": column names are found in any
    // case.
    EXPECT_EQ(f.valor(QStringLiteral("entidade")), QStringLiteral("3"));
    // The dataset stands on the confirmed row too, not only the list.
    EXPECT_EQ(f.dataSet().fieldByName(u"Descrição").asString(), valor(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 3")));

    // Cleared: every row again.
    f.edtDescricao()->clear();
    f.edtDescricao()->setFocus();
    // An empty text sets no condition.
    QTest::keyClick(f.edtDescricao(), Qt::Key_Return);
    EXPECT_EQ(f.linhasVisiveis(), todas);
}

// Shows that a quote and a percent sign in the typed text are ordinary characters, and that a
// search without matches keeps the user in the text field.
TEST_F(Pesquisa, GenericLookupSearchesQuotesLiterallyAndKeepsFocusWhenNothingMatches)
{
    TFrmPesquisaTodos f;
    // Builds two rows from RDB$DATABASE, which holds a single row, so the result doesn't depend on
    // the demo data. The doubled quote in the SQL yields one quote in the value.
    f.abrir(QStringLiteral("SELECT 1 AS \"Cód\", CAST('D''ÁGUA 50%' AS VARCHAR(20)) AS \"Descrição\" FROM RDB$DATABASE "
                           "UNION ALL SELECT 2, CAST('DAGUA 500' AS VARCHAR(20)) FROM RDB$DATABASE"));
    f.show();
    QApplication::setActiveWindow(&f);
    f.edtDescricao()->setText(QStringLiteral("D'ÁGUA"));
    f.edtDescricao()->setFocus();
    QTest::keyClick(f.edtDescricao(), Qt::Key_Return);
    ASSERT_EQ(f.linhasVisiveis(), 1);
    EXPECT_EQ(f.valor(QStringLiteral("Cód")), QStringLiteral("1"));
    // Read as a wildcard, the percent sign would also match "DAGUA 500" and give two rows. Taken
    // literally it matches only the first.
    f.edtDescricao()->setText(QStringLiteral("50%"));
    QTest::mouseClick(f.botaoPesquisar(), Qt::LeftButton);
    EXPECT_EQ(f.linhasVisiveis(), 1);
    f.edtDescricao()->setText(QStringLiteral("NADA DISSO"));
    f.edtDescricao()->setFocus();
    QTest::keyClick(f.edtDescricao(), Qt::Key_Return);
    EXPECT_EQ(f.linhasVisiveis(), 0);
    EXPECT_TRUE(f.edtDescricao()->hasFocus());
    // Nothing to confirm: the window stays open.
    QTest::mouseClick(f.botaoConfirmar(), Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

// A double click must accept the window with the row it falls on.
TEST_F(Pesquisa, DoubleClickConfirmsTheRowUnderTheMouse)
{
    TFrmPesquisaTodos f;
    f.abrir(kEntidades);
    f.show();
    const QModelIndex i = f.lista()->model()->index(1, 0);
    f.lista()->setCurrentIndex(i);
    const QPoint ponto = f.lista()->visualRect(i).center();
    // An ordinary click comes first at the same point, as it does with a real mouse.
    QTest::mouseClick(f.lista()->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(f.lista()->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The query orders by code, so the second row, index 1, is entity 2.
    EXPECT_EQ(f.valor(QStringLiteral("ENTIDADE")), QStringLiteral("2"));
}

// Covers the state on opening, the effect of the options, and the order of the result before and
// after a click on a column title.
TEST_F(Pesquisa, SupplierSearchByEmptyCodeListsEverySupplierByName)
{
    TFrmPesqFornecedor f;
    f.show();
    EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Rerivi (")));
    // The window opens without running a search, so the list is empty until the button is used.
    EXPECT_EQ(f.linhasVisiveis(), 0);
    EXPECT_TRUE(f.opcao(1)->isChecked());
    EXPECT_TRUE(f.opcao(4)->isChecked());
    // The filter options apply to searches by name. While the search is by code, option 1, their
    // group is disabled.
    EXPECT_FALSE(f.grupoFiltro()->isEnabled());
    f.opcao(2)->setChecked(true);
    EXPECT_TRUE(f.grupoFiltro()->isEnabled());
    f.opcao(1)->setChecked(true);
    EXPECT_FALSE(f.grupoFiltro()->isEnabled());

    QTest::mouseClick(f.botaoPesquisar(), Qt::LeftButton);
    // An empty code is no condition, so the list must be as long as the whole table.
    EXPECT_EQ(QString::number(f.linhasVisiveis()), valor(QStringLiteral("SELECT COUNT(*) FROM DESFOR")));
    QStringList nomes = coluna(f, 1);
    QStringList ordenados = nomes;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(nomes.size(), ordenados.size());
    // The query cuts the name to 50 characters because the list shows no more than that.
    EXPECT_EQ(nomes.first(), valor(QStringLiteral("SELECT FIRST 1 SUBSTRING(NOME FROM 1 FOR 50) FROM DESFOR ORDER BY NOME")));
    capturar(f, "pesquisa_fornecedor.png");

    // A click on the code title orders by code, numerically.
    QTest::mouseClick(f.lista()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(f.lista()->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
    const QStringList codigos = coluna(f, 0);
    // Compared as numbers: as text, "10" would come before "9". Strictly rising order also rules
    // out repeated codes.
    for (int i = 1; i < codigos.size(); ++i)
        ASSERT_LT(codigos[i - 1].toLongLong(), codigos[i].toLongLong());
    // Sorting leaves the first row current, so Enter confirms the lowest code.
    EXPECT_EQ(f.lista()->currentIndex().row(), 0);
    QTest::keyClick(f.lista(), Qt::Key_Return);
    EXPECT_EQ(f.valor(QStringLiteral("codigo")), codigos.first());
}

// Goes through the search options one after another in the same window, with texts cut from a
// supplier that is known to exist.
TEST_F(Pesquisa, SupplierSearchByCodeNameAndTradeNameWithBoundPatterns)
{
    // Requires a trade name, and takes the highest code among the suppliers that have one.
    const QString codigo = valor(QStringLiteral("SELECT FIRST 1 CODIF FROM DESFOR WHERE NOM_FANT IS NOT NULL ORDER BY CODIF DESC"));
    const QString nome = valor(QStringLiteral("SELECT NOME FROM DESFOR WHERE CODIF = ") + codigo);
    TFrmPesqFornecedor f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.edtPesquisa()->setText(codigo);
    f.edtPesquisa()->setFocus();
    QTest::keyClick(f.edtPesquisa(), Qt::Key_Return);
    // The code is matched whole, so a single supplier is left.
    ASSERT_EQ(f.linhasVisiveis(), 1);
    EXPECT_TRUE(f.lista()->hasFocus());
    EXPECT_EQ(f.valor(QStringLiteral("Codigo")), codigo);

    // Razão social, "começa com": typed lower case, searched upper case.
    f.opcao(2)->click();
    EXPECT_TRUE(f.opcao(4)->isChecked());
    f.edtPesquisa()->clear();
    // Typed key by key, because the conversion to upper case is checked on what the user sees
    // while typing.
    QTest::keyClicks(f.edtPesquisa(), nome.left(6).toLower());
    EXPECT_EQ(f.edtPesquisa()->text(), nome.left(6).toUpper());
    f.pesquisar();
    ASSERT_GE(f.linhasVisiveis(), 1);
    // Compared in upper case, since names may be stored in mixed case.
    for (const QString& n : coluna(f, 1))
        EXPECT_TRUE(n.toUpper().startsWith(nome.left(6).toUpper())) << n.toStdString();

    // "Contém" a word in the middle; a quote is a character like any other.
    f.opcao(5)->click();
    EXPECT_TRUE(f.edtPesquisa()->hasFocus());
    // Five characters from position 3, so the text normally lies inside the name and would not be
    // found as its beginning.
    const QString meio = nome.mid(3, 5).toUpper();
    f.edtPesquisa()->setText(meio);
    f.pesquisar();
    ASSERT_GE(f.linhasVisiveis(), 1);
    for (const QString& n : coluna(f, 1))
        EXPECT_TRUE(n.toUpper().contains(meio)) << n.toStdString();
    // Searched as one piece of text, it matches no name. Were it part of the statement, the OR
    // would match every supplier.
    f.edtPesquisa()->setText(QStringLiteral("X' OR 1=1 --"));
    f.pesquisar();
    EXPECT_EQ(f.linhasVisiveis(), 0);

    f.opcao(3)->click();
    // Unlike in the generic look-up, the percent sign acts as a wildcard here: the search finds
    // each supplier with a trade name. Those without one stay out, because null matches no
    // pattern.
    f.edtPesquisa()->setText(QStringLiteral("%"));
    f.pesquisar();
    EXPECT_EQ(QString::number(f.linhasVisiveis()),
              valor(QStringLiteral("SELECT COUNT(*) FROM DESFOR WHERE NOM_FANT IS NOT NULL")));
}

// Pairs a kind code with the number of rows its list must have.
struct CasoTipo {
    const char* nome;
    const char* tipo;
    int linhas;
};
void PrintTo(const CasoTipo& c, std::ostream* os) { *os << c.nome; }

class PesquisaTipos : public Pesquisa, public ::testing::WithParamInterface<CasoTipo> {};

// The kind has to be set before show(), because the list is built when the window is shown.
TEST_P(PesquisaTipos, OffersTheListOfTheKindAndStartsOnItsFirstRow)
{
    TFrmPesqTipos f;
    f.tipo = QString::fromLatin1(GetParam().tipo);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Pesquisa Tipos"));
    EXPECT_EQ(f.titulo()->text(), QStringLiteral("  Tipos"));
    EXPECT_EQ(f.linhasVisiveis(), GetParam().linhas);
    // An unknown kind gives an empty list, which has no current row to check.
    if (GetParam().linhas > 0) {
        EXPECT_EQ(f.lista()->currentIndex().row(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Listas, PesquisaTipos,
                         ::testing::Values(CasoTipo{"Extras", "01", 1}, CasoTipo{"Retencoes", "02", 4},
                                           CasoTipo{"TiposDeUnidade", "04", 14}, CasoTipo{"Desdobramento", "07", 3},
                                           CasoTipo{"Desconhecido", "99", 0}),
                         [](const ::testing::TestParamInfo<CasoTipo>& i) { return std::string(i.param.nome); });

// Checks the kind whose list mixes fixed rows with rows from the entity table, then shows the same
// window again with another kind.
TEST_F(Pesquisa, CodeListOfTransfersAddsEveryEntityAndIsRebuiltOnEachShowing)
{
    TFrmPesqTipos f;
    f.tipo = QStringLiteral("06");
    f.show();
    const int entidades = valor(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")).toInt();
    // Three fixed rows come first, then one for each entity.
    ASSERT_EQ(f.linhasVisiveis(), 3 + entidades);
    const QStringList codigos = coluna(f, 0);
    const QStringList descricoes = coluna(f, 1);
    // An entity's code is a 9 followed by its number in two digits, so entity 1 becomes 901.
    EXPECT_EQ(codigos.mid(0, 4), (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003"),
                                              QStringLiteral("901")}));
    // The executive (TIPO 2) carries the warning, the legislative (TIPO 1) does not.
    EXPECT_TRUE(descricoes[3].endsWith(QStringLiteral(" (SÓ UTILIZE EM CASOS ESPECÍFICOS)")));
    EXPECT_FALSE(descricoes[4].contains(QStringLiteral("SÓ UTILIZE")));
    for (int i = 3; i < codigos.size(); ++i) {
        // Reverses that: "901" without its first character is "01", which as a number is 1.
        const QString empresa = QString::number(codigos[i].mid(1).toInt());
        const int tipo = valor(QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = ") + empresa).toInt();
        // Compares both ways: kinds 2, 4 and 12 must carry the warning and the others must not.
        EXPECT_EQ(descricoes[i].endsWith(QStringLiteral(" (SÓ UTILIZE EM CASOS ESPECÍFICOS)")),
                  tipo == 2 || tipo == 4 || tipo == 12)
            << codigos[i].toStdString();
    }

    const QPoint ponto = f.lista()->visualRect(f.lista()->model()->index(2, 0)).center();
    QTest::mouseClick(f.lista()->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(f.lista()->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.valor(QStringLiteral("codigo")), QStringLiteral("003"));

    f.tipo = QStringLiteral("04");
    f.show();
    // Fourteen rows and no more: the earlier list was replaced, not extended.
    EXPECT_EQ(f.linhasVisiveis(), 14);
    EXPECT_EQ(celula(f, 13, 0), QStringLiteral("14"));
    capturar(f, "pesquisa_tipos.png");
}

// Checks the fixed list of revenues, its titles and texts, and that showing the window twice
// doesn't double the rows.
TEST_F(Pesquisa, FundebListShowsOnlyItsNineteenAnalyticRows)
{
    TFrmLocRecFundeb f;
    f.show();
    EXPECT_EQ(f.windowTitle(), TDM::CaptionForm());
    EXPECT_EQ(f.titulo()->text(), QStringLiteral("   RECEITAS FUNDEB TCM/GO"));
    ASSERT_EQ(f.linhasVisiveis(), 19);
    auto* m = f.lista()->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cód.Receita TCM"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tipo"));
    for (const QString& t : coluna(f, 2))
        EXPECT_EQ(t, QStringLiteral("A"));
    // Counts the code over the whole column, so a missing row and a repeated one both fail.
    EXPECT_EQ(coluna(f, 0).count(QStringLiteral("91121.01.1.0")), 1);
    EXPECT_EQ(celula(f, 4, 1), QStringLiteral("Dedução de Taxas de Inspeção, Controle e Fiscalização - Principal"));
    capturar(f, "pesquisa_fundeb.png");

    // Index 18 is the last of the nineteen rows, which makes the confirmed code that of the final
    // entry.
    f.lista()->setCurrentIndex(m->index(18, 0));
    QTest::keyClick(f.lista(), Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.valor(QStringLiteral("CODRE")), QStringLiteral("91770.00.1.1"));
    // Shown again: the same nineteen rows, not twice as many.
    f.show();
    EXPECT_EQ(f.linhasVisiveis(), 19);
}

}  // namespace
