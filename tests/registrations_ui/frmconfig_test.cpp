// The configuration window offscreen on a copy of the demo database: its
// pages and grids, the transfer panel's setting, the function keys with their
// look-up windows, the automatic configuration, the responsible persons (the
// checks in order, saving, deleting, a refused save), and the court code of a
// unit that stops a monthly run until it is set here.

#include "tests/support/contextoteste.h"
#include "app/tdm.h"
#include "app/uiservices.h"
#include "app/ui/evdateedit.h"
#include "generation/idmgeracao.h"
#include "generation/igeracaoobserver.h"
#include "generation/tdmgeracaofactory.h"
#include "platform/db/connection.h"
#include "registrations/ui/frmconfig.h"
#include "registrations/ui/frmpesquisabase.h"
#include "tests/registrations_ui/capturas.h"
#include "tests/support/demodb_fixture.h"

#include <QApplication>
#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

// Works the configuration window with simulated clicks and keys on a database copy, then checks
// the outcome with SQL queries as well as on the window itself. The fixture puts the data module
// in place before a window is built, and this struct stands in for the UI services, so messages
// become strings and questions get a preset answer. Look-up windows are modal, so their answer is
// queued before the key that opens them. Derived fixtures add table-driven typing into grids and
// the filling of the person form; the last test also runs the monthly generation before and after
// a code is typed.
struct Mensagens final : quarv::IUiServices {
    QStringList textos;
    // The answer given to each question. It starts as yes so that confirmations go through; a test
    // that needs a refusal sets it to false before the click.
    bool resposta = true;
    // The object registers itself for its whole lifetime and the destructor takes the registration
    // back, so no pointer to a destroyed collector stays behind between tests.
    Mensagens() { quarv::setUiServices(this); }
    ~Mensagens() override { quarv::setUiServices(nullptr); }
    // Only the text is kept, in order of arrival; kind and title are dropped. The list grows until
    // a test clears it, so a test with several steps either clears it or looks at the last entry.
    void showMessage(quarv::MessageKind, const QString&, const QString& texto) override { textos << texto; }
    bool ask(const QString&, const QString&) override { return resposta; }
    // Does nothing, so a request to end the application leaves the test process running.
    void terminate(int) override {}
};

// Owns the database copy, the data module and the message collector. The collector is a member, so
// it is already registered when SetUp creates the data module, and messages raised during that
// creation are caught too.
class JanelaConfig : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The variable belongs to the whole process. Clearing it here and again in TearDown keeps
        // a value from the shell, or from the test that sets it, from changing the transfer panel
        // in other tests.
        qunsetenv("QUARV_CNPJ_REPASSE_FINANCEIRO");
        m_dm = std::make_unique<TDM>();
        // DM is the global pointer through which the helpers below reach the connection; m_dm
        // keeps the ownership. It must be set before a helper or a window is used.
        DM = m_dm.get();
    }
    void TearDown() override
    {
        qunsetenv("QUARV_CNPJ_REPASSE_FINANCEIRO");
        // Cleared before the module is destroyed, so the global does not point at a dead object.
        // The module in turn goes before m_demo, which is destroyed with the fixture.
        DM = nullptr;
        m_dm.reset();
    }
    // Returns the first field of the first row as text. A query without rows gives "<nenhum>",
    // which tells a missing row from an empty value; callers that convert the result with toInt()
    // would get 0 for it.
    QString valor(const QString& sql, const quarv::db::Params& p = {})
    {
        quarv::db::DataSet ds = DM->Conexao.query(sql, p);
        return ds.isEmpty() ? QStringLiteral("<nenhum>") : ds.field(0).asString();
    }
    // Changes data through the data module's own connection, unlike definir(), which opens a
    // separate one.
    void executar(const QString& sql) { DM->Conexao.execute(sql); }
    // Definitions (a fault injected by a trigger) need the owner of the database.
    void definir(const QString& sql)
    {
        // Each call opens a connection of its own and runs one statement. An exception therefore
        // has to be defined by an earlier call than the trigger that names it.
        quarv::db::Connection dono(m_demo.parametros());
        dono.open();
        dono.execute(sql);
    }
    // Finds the first row whose displayed text in the column equals the given text in full, so "2"
    // does not match "12". Returns -1 when there is none; callers that depend on the row assert on
    // that before using it.
    static int linhaDe(QTableView* g, int coluna, const QString& texto)
    {
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, coluna).data().toString() == texto)
                return r;
        return -1;
    }
    // Reads the text as displayed, with the model's formatting: an amount typed as 1234,5 is
    // compared as "1.234,50".
    static QString celula(QTableView* g, int linha, int coluna)
    {
        return g->model()->index(linha, coluna).data().toString();
    }
    // Answers the next modal look-up window: the row whose first column reads
    // `codigo` is confirmed (nothing found: cancelled). `aberta` tells whether one opened.
    void responderPesquisa(const QString& codigo, bool* aberta = nullptr)
    {
        // The timer fires from the next event loop that runs, which is the look-up window's own
        // loop once it is open. This must be called before the key is sent, because the key press
        // does not return until that window closes. `aberta` is written at that later moment, so
        // the variable has to be still alive then.
        QTimer::singleShot(0, [codigo, aberta] {
            // With no modal window, or one of another class, the cast gives null, and `aberta`
            // becomes false.
            auto* f = qobject_cast<TFrmPesquisaBase*>(QApplication::activeModalWidget());
            if (aberta)
                *aberta = f != nullptr;
            if (!f)
                return;
            const int r = linhaDe(f->lista(), 0, codigo);
            if (r < 0) {
                // Closing the window is necessary even when the code is not found: left open, its
                // modal loop would keep the test waiting.
                f->reject();
                return;
            }
            // confirmar() takes no argument, so the choice is passed by making the row current
            // first.
            f->lista()->setCurrentIndex(f->lista()->model()->index(r, 0));
            f->confirmar();
        });
    }
    // Makes the cell current without a click and sends the key to the grid. When the key opens a
    // look-up window, that window has been answered by the time this returns, so the stored value
    // can be checked on the next line.
    void teclar(QTableView* g, int linha, int coluna, int tecla)
    {
        g->setCurrentIndex(g->model()->index(linha, coluna));
        QTest::keyClick(g, Qt::Key(tecla));
    }
    // Joins the collected messages with " | ". Comparing the result with a single message thus
    // also proves that no second message was shown.
    QString textos() const { return m_ui.textos.join(QStringLiteral(" | ")); }

    // Clicks a page's tab.
    static void abrirPagina(TFrmConfig& f, int pagina)
    {
        // A real click on the tab, unlike setCurrentIndex(), needs the window to be shown and laid
        // out, because the point comes from the tab's rectangle.
        QTabBar* abas = f.paginas()->tabBar();
        QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(pagina).center());
    }
    // The cell editor the grid has open, if any.
    static QLineEdit* editorAberto(QTableView* g)
    {
        // An editor that was closed can remain as a hidden child until its deferred deletion runs,
        // so only a visible one counts as open.
        for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
    // Types into a grid's cell as a person does: a click on the cell, the
    // first key opens the editor, the rest is typed into it, Enter stores it.
    // A double click opens the editor on the cell's text instead, which is
    // then replaced.
    static void digitar(QTableView* g, int linha, int coluna, const QString& texto, bool duploClique = false)
    {
        const QModelIndex i = g->model()->index(linha, coluna);
        // A row outside the visible area has no clickable point in the viewport, so the cell is
        // brought into view before its rectangle is read.
        g->scrollTo(i);
        const QPoint ponto = g->visualRect(i).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto);
        // An ASSERT in a helper leaves only the helper. The calling test goes on, marked as
        // failed, so its later checks may fail as a consequence of this one.
        ASSERT_EQ(g->currentIndex(), i);
        QString resto = texto;
        if (duploClique) {
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ponto);
            QLineEdit* e = editorAberto(g);
            ASSERT_NE(e, nullptr) << "a double click opens no editor";
            // Selects the text already in the cell, so that what is typed next replaces it instead
            // of being added to it.
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        } else {
            // The first character goes to the grid, which opens the editor with it; the rest goes
            // to the editor. For "97" the grid receives "9" and the editor "7". Sending the whole
            // text to both would double a character.
            QTest::keyClicks(g, resto.left(1));
            resto = resto.mid(1);
        }
        QLineEdit* e = editorAberto(g);
        ASSERT_NE(e, nullptr) << "typing in the cell opens no editor";
        QTest::keyClicks(e, resto);
        QTest::keyClick(e, Qt::Key_Return);
        // The grid stores and closes the editor from its event queue.
        QCoreApplication::processEvents();
        // processEvents() does not by itself carry out deletions requested with deleteLater(), so
        // they are sent explicitly. Without this the closed editor could linger among the
        // viewport's children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(editorAberto(g), nullptr);
    }
    // The row whose cells in `colunas` read `chave`.
    static int linhaComChave(QTableView* g, const std::vector<int>& colunas, const QStringList& chave)
    {
        // Compares several columns in the order given, for grids in which no single column
        // identifies a row. With columns {0, 1} the key is the pair of both texts, and both must
        // match. Returns -1 when no row does.
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            QStringList k;
            for (int c : colunas)
                k << celula(g, r, c);
            if (k == chave)
                return r;
        }
        return -1;
    }

    // Declared first so that it is destroyed last: the database copy has to outlast the data
    // module connected to it.
    quarv::test::DemoDb m_demo;
    std::unique_ptr<TDM> m_dm;
    Mensagens m_ui;
};

// Checks the window as it opens: titles, the starting page, which columns are marked as typed
// into, and the unit list that depends on the entity. It ends by taking a picture of each page,
// which does nothing unless a capture folder is set.
TEST_F(JanelaConfig, SixPagesWithTheirGridsGreenWhereTypedAndNoTransferPanelByDefault)
{
    TFrmConfig f;
    f.show();
    EXPECT_EQ(f.windowTitle(), TDM::CaptionForm());
    ASSERT_EQ(f.paginas()->count(), 6);
    const QStringList titulos = {QStringLiteral("Geral"), QStringLiteral("Receita de Dedução"),
                                 QStringLiteral("Tipo de Extra-Orçamentária"), QStringLiteral("Responsáveis"),
                                 QStringLiteral("Restos à Pagar"), QStringLiteral("Liquidação de Restos Processados")};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f.paginas()->tabText(i), titulos[i]);
    EXPECT_EQ(f.paginas()->currentIndex(), 0);
    // The persons page has two inner pages: 0 holds the form and 1 the list. The window opens on
    // the list and goes to the form only for inserting or changing.
    EXPECT_EQ(f.paginasResp()->currentIndex(), 1);
    EXPECT_TRUE(f.painelRepasse()->isHidden());

    // Looks only at whether the first row's cell has a background, not at its shade. The grid
    // needs at least one row for the answer to mean anything.
    auto verde = [](QTableView* g, int coluna) {
        return g->model()->index(0, coluna).data(Qt::BackgroundRole).isValid();
    };
    EXPECT_EQ(f.grdUg()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Cod.TCM"));
    EXPECT_FALSE(verde(f.grdUg(), 1));
    EXPECT_TRUE(verde(f.grdUg(), 2));
    EXPECT_EQ(f.grdUniExec()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Tipo Unidade (F3)"));
    EXPECT_TRUE(verde(f.grdUniExec(), 3));
    EXPECT_FALSE(verde(f.grdDed(), 4));  // set with F2 only
    EXPECT_FALSE(verde(f.grdExtra(), 4));
    EXPECT_TRUE(verde(f.grdExtra(), 5));
    EXPECT_TRUE(verde(f.grdResto(), 7));
    EXPECT_TRUE(verde(f.grdLiq(), 11));
    EXPECT_GT(f.grdDed()->model()->rowCount(), 0);
    EXPECT_GT(f.grdResp()->model()->rowCount(), 0);
    EXPECT_EQ(f.cbEmpresaResp()->currentData().toInt(), valor(QStringLiteral("SELECT EMPRESA FROM CADCLI")).toInt());

    // The unit list follows the entity chosen.
    const int camara = linhaDe(f.grdUg(), 0, QStringLiteral("2"));
    ASSERT_GE(camara, 0);
    // Moving the current row of the entity grid is what refills the unit grid; the count on the
    // next lines is compared with a query for that entity's units.
    f.grdUg()->setCurrentIndex(f.grdUg()->model()->index(camara, 2));
    EXPECT_EQ(QString::number(f.grdUniExec()->model()->rowCount()),
              valor(QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE WHERE PODER = '01'")));

    const char* nomes[] = {"config_geral.png", "config_deducao.png", "config_extra.png",
                           "config_responsaveis.png", "config_restos.png", "config_liquidacao.png"};
    for (int i = 0; i < 6; ++i) {
        f.paginas()->setCurrentIndex(i);
        capturar(f, nomes[i]);
    }
    f.paginasResp()->setCurrentIndex(0);
    f.paginas()->setCurrentIndex(3);
    capturar(f, "config_responsavel_cadastro.png");
}

// The panel depends on two conditions, the client's number matching the variable and the year, and
// each window decides when it is built. The second window keeps the matching number and changes
// only the year, so the year alone must be what hides the panel.
TEST_F(JanelaConfig, TheTransferPanelIsOfferedToTheConfiguredClientIn2019Only)
{
    // The number is read from the database copy, so the match holds whatever the demo's client is.
    const QString cgc = valor(QStringLiteral("SELECT CGC FROM CADCLI"));
    qputenv("QUARV_CNPJ_REPASSE_FINANCEIRO", cgc.toUtf8());
    {
        TFrmConfig f;
        f.show();
        EXPECT_FALSE(f.painelRepasse()->isHidden());
        // The query restates independently which accounts belong in the panel: those with a plan
        // starting with 3237 that are linked to a revenue or an expenditure through its discounts.
        EXPECT_EQ(f.grdExtraRepasse()->model()->rowCount(),
                  valor(QStringLiteral("SELECT COUNT(*) FROM EXTRA E WHERE E.BALCO STARTING WITH '3237' AND (EXISTS "
                                     "(SELECT 1 FROM RECEIT R JOIN RECDIS RD ON RD.FICHA = R.FICHA WHERE "
                                     "RD.FICHA_EXTRA = E.EXTRA) OR EXISTS (SELECT 1 FROM DESPES P JOIN DESDIS DD "
                                     "ON DD.FICHA = P.FICHA WHERE DD.FICHA_EXTRA = E.EXTRA))"))
                      .toInt());
        f.paginas()->setCurrentIndex(2);
        capturar(f, "config_extra_repasse.png");
    }
    // Has to run before the second window is created. The variable is still set at this point and
    // is cleared by TearDown.
    executar(QStringLiteral("UPDATE CADCLI SET MEXER = '2020'"));
    {
        TFrmConfig f;
        f.show();
        EXPECT_TRUE(f.painelRepasse()->isHidden());
        // Hiding the panel is not enough: its dataset must not have been opened either.
        EXPECT_FALSE(f._DMCONFIG->CdsExtraRepasse.isActive());
    }
}

TEST_F(JanelaConfig, F3OnAnAccountOutsideTheRetentionsIsRefusedAndOpensNoList)
{
    TFrmConfig f;
    f.show();
    f.paginas()->setCurrentIndex(2);
    const int adiant = linhaDe(f.grdExtra(), 1, QStringLiteral("29"));
    ASSERT_GE(adiant, 0);
    // Starts as true, so the check below also fails if the queued answer never ran.
    bool aberta = true;
    responderPesquisa(QStringLiteral("001"), &aberta);
    teclar(f.grdExtra(), adiant, 5, Qt::Key_F3);
    // A refusal opens no window and so runs no event loop, which leaves the queued answer pending.
    // Running it here sets `aberta`, and keeps it from answering the next look-up with the wrong
    // code.
    QApplication::processEvents();
    EXPECT_EQ(textos(), QStringLiteral("Esta opção é permitida apenas para Extra com Plano de Rerivi 218810xx ou Extras "
                                       "de Repasse Financeiro."));
    EXPECT_FALSE(aberta);

    // On a retention the sub-kinds list opens; the choice is stored at once.
    const int outra = linhaDe(f.grdExtra(), 1, QStringLiteral("25"));
    // The list shows the code as "003", while the column yields "3"; the row is searched by its
    // displayed text and the stored value compared without the zeros.
    responderPesquisa(QStringLiteral("003"));
    teclar(f.grdExtra(), outra, 5, Qt::Key_F3);
    EXPECT_EQ(valor(QStringLiteral("SELECT SUBTIPO_TCE FROM EXTRA WHERE EMPRESA = 1 AND EXTRA = 25")), QStringLiteral("3"));
    // F2 offers "Depósitos e Consignações" to a "2188101" plan, the other kinds otherwise.
    responderPesquisa(QStringLiteral("01"));
    teclar(f.grdExtra(), outra, 4, Qt::Key_F2);
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO_TCE FROM EXTRA WHERE EMPRESA = 1 AND EXTRA = 25")), QStringLiteral("1"));
    responderPesquisa(QStringLiteral("05"));
    teclar(f.grdExtra(), linhaDe(f.grdExtra(), 1, QStringLiteral("29")), 4, Qt::Key_F2);
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO_TCE FROM EXTRA WHERE EMPRESA = 1 AND EXTRA = 29")), QStringLiteral("5"));
}

TEST_F(JanelaConfig, F3ChoosesAUnitsKindAndF2ADeductionsCourtCode)
{
    TFrmConfig f;
    f.show();
    // The unit grid shows the units of the current entity, so entity 1 is chosen before the first
    // unit's code is read.
    f.grdUg()->setCurrentIndex(f.grdUg()->model()->index(linhaDe(f.grdUg(), 0, QStringLiteral("1")), 2));
    const QString codlo = celula(f.grdUniExec(), 0, 0);
    responderPesquisa(QStringLiteral("12"));
    teclar(f.grdUniExec(), 0, 3, Qt::Key_F3);
    EXPECT_EQ(valor(QStringLiteral("SELECT CODTCE FROM TABUNIDADE WHERE CODLO = ?"), {codlo}), QStringLiteral("12"));
    // Both the database and the grid are checked, since the grid could still show the old kind
    // after a successful save.
    EXPECT_EQ(celula(f.grdUniExec(), 0, 3), QStringLiteral("12"));

    f.paginas()->setCurrentIndex(1);
    const QString ficha = celula(f.grdDed(), 0, 3);
    responderPesquisa(QStringLiteral("91770.00.1.1"));
    teclar(f.grdDed(), 0, 4, Qt::Key_F2);
    // LIST joins the values of all the rows of that FICHA with commas, so equality with a single
    // code also proves that no other value sits beside it.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(COD_TCE) FROM RECORC_DEDUCOES WHERE FICHA = ?"), {ficha}),
              QStringLiteral("91770.00.1.1"));
    EXPECT_TRUE(m_ui.textos.isEmpty()) << textos().toStdString();

    // Refused by the database: nothing stored, the court's message.
    definir(QStringLiteral("CREATE EXCEPTION E_FALHA_DED 'falha injetada'"));
    // Fires on any update of the table, which makes the next save fail inside the database after
    // the choice was made normally in the window.
    definir(QStringLiteral("CREATE TRIGGER T_FALHA_DED FOR RECORC_DEDUCOES BEFORE UPDATE AS BEGIN "
                            "EXCEPTION E_FALHA_DED; END"));
    // A code different from the one just stored: choosing the same one again could not show
    // whether the old value was kept.
    responderPesquisa(QStringLiteral("91113.03.1.1"));
    teclar(f.grdDed(), 0, 4, Qt::Key_F2);
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(COD_TCE) FROM RECORC_DEDUCOES WHERE FICHA = ?"), {ficha}),
              QStringLiteral("91770.00.1.1"));
    // Stops the test here when no message came, because back() on an empty list is undefined.
    ASSERT_FALSE(m_ui.textos.isEmpty());
    EXPECT_EQ(m_ui.textos.back(), QStringLiteral("Erro ao Efetuar a correlação da Dedução do FUNDEB!!!"));
}

// Each editable grid of the window takes what is typed into its green cells.
struct CasoGrade {
    const char* nome;
    int pagina;
    // A pointer to the window's getter, not to a grid, because the table of cases is built before
    // any window exists. It is applied to each of the two windows in turn.
    QTableView* (TFrmConfig::*grade)() const;
    // The order of rows may differ after reopening, so the texts of these columns are noted from
    // row 0 before typing and searched for later.
    std::vector<int> chave;  // columns that find the row again
    int coluna;              // the green column typed into
    const char* digitado;
    // Differs from the typed text where the grid formats it: "900" typed as an amount is shown as
    // "900,00".
    const char* exibido;  // as the reopened window shows it
    // True opens the editor by a double click on the existing text, false by the first key typed.
    // Both ways in must store the value.
    bool duploClique;
};
// GoogleTest calls this to describe a parameter; without it a failure would show the raw bytes of
// the struct.
void PrintTo(const CasoGrade& c, std::ostream* os) { *os << c.nome; }

class GradesEditaveis : public JanelaConfig, public ::testing::WithParamInterface<CasoGrade> {};

// The first window lives in its own block, so it is destroyed before the second is built. What the
// second shows must then have come from storage and not from the first window's datasets.
TEST_P(GradesEditaveis, WhatIsTypedIsStoredAndTheReopenedWindowShowsIt)
{
    const CasoGrade& c = GetParam();
    QStringList chave;
    {
        TFrmConfig f;
        f.show();
        abrirPagina(f, c.pagina);
        ASSERT_EQ(f.paginas()->currentIndex(), c.pagina);
        QTableView* g = (f.*c.grade)();
        ASSERT_GT(g->model()->rowCount(), 0);
        for (int k : c.chave)
            chave << celula(g, 0, k);
        digitar(g, 0, c.coluna, QString::fromUtf8(c.digitado), c.duploClique);
        EXPECT_EQ(celula(g, 0, c.coluna), QString::fromUtf8(c.exibido)) << textos().toStdString();
        // Escape with no cell editor open closes the window. digitar() has made sure that the
        // editor is gone, otherwise the key would end the editing instead.
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    }
    TFrmConfig f;
    f.show();
    abrirPagina(f, c.pagina);
    QTableView* g = (f.*c.grade)();
    const int linha = linhaComChave(g, c.chave, chave);
    // The key texts are printed on failure, to tell a row that vanished from a value that was not
    // stored.
    ASSERT_GE(linha, 0) << chave.join(u'/').toStdString();
    EXPECT_EQ(celula(g, linha, c.coluna), QString::fromUtf8(c.exibido));
    EXPECT_TRUE(m_ui.textos.isEmpty()) << textos().toStdString();
}

// The key columns grow with the grid: one for entities and units, up to four for liquidations. The
// lambda turns each case's name into the test's suffix, so names must be unique and keep to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Configuracao, GradesEditaveis,
    ::testing::Values(CasoGrade{"entity_court_code", 0, &TFrmConfig::grdUg, {0}, 2, "98", "98", false},
                      CasoGrade{"entity_standard_unit", 0, &TFrmConfig::grdUg, {0}, 3, "3", "3", true},
                      CasoGrade{"unit_court_code", 0, &TFrmConfig::grdUniExec, {0}, 2, "97", "97", false},
                      CasoGrade{"extra_subkind_breakdown", 2, &TFrmConfig::grdExtra, {0, 1}, 6, "2", "2", false},
                      CasoGrade{"carried_over_original_amount", 4, &TFrmConfig::grdResto, {0, 1, 5}, 7, "1234,5",
                                "1.234,50", false},
                      CasoGrade{"carried_over_original_category", 4, &TFrmConfig::grdResto, {0, 1, 5}, 8, "33903000",
                                "33903000", true},
                      CasoGrade{"liquidation_court_number", 5, &TFrmConfig::grdLiq, {0, 1, 2, 3}, 11, "12", "12",
                                false},
                      CasoGrade{"liquidation_original_amount", 5, &TFrmConfig::grdLiq, {0, 1, 2, 3}, 10, "900",
                                "900,00", true}),
    [](const ::testing::TestParamInfo<CasoGrade>& i) { return std::string(i.param.nome); });

TEST_F(JanelaConfig, TypedCodesAreStoredAtOnceAndADuplicateKeepsTheStoredOne)
{
    TFrmConfig f;
    f.show();
    const int prefeitura = linhaDe(f.grdUg(), 0, QStringLiteral("1"));
    const int camara = linhaDe(f.grdUg(), 0, QStringLiteral("2"));
    const QString codigoCamara = celula(f.grdUg(), camara, 2);
    const QString codigoPrefeitura = celula(f.grdUg(), prefeitura, 2);
    // Gives entity 1 the code entity 2 already has. The cell must go back to its former text, so
    // that text is read beforehand.
    digitar(f.grdUg(), prefeitura, 2, codigoCamara);
    // Only the beginning is compared, up to the other entity's number; what follows it depends on
    // the data.
    EXPECT_TRUE(textos().startsWith(QStringLiteral("Código do TCM ja informado para a Unidade Gestora \"2-")));
    EXPECT_EQ(celula(f.grdUg(), prefeitura, 2), codigoPrefeitura);
    digitar(f.grdUg(), prefeitura, 3, QStringLiteral("7"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COD_UNID FROM TABEMPRESA WHERE EMPRESA = 1")), QStringLiteral("7"));
    // The name is not typed into: a key opens no editor there.
    const QModelIndex nome = f.grdUg()->model()->index(prefeitura, 1);
    // The click first makes the name cell current, so the key that follows reaches a read-only
    // cell and not the one edited before.
    QTest::mouseClick(f.grdUg()->viewport(), Qt::LeftButton, {}, f.grdUg()->visualRect(nome).center());
    QTest::keyClicks(f.grdUg(), QStringLiteral("X"));
    EXPECT_EQ(editorAberto(f.grdUg()), nullptr);
    EXPECT_EQ(valor(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1")), celula(f.grdUg(), prefeitura, 1));
}

TEST_F(JanelaConfig, AutomaticConfigurationStoresTheRunAndSaysSoAfterward)
{
    TFrmConfig f;
    f.show();
    f.paginas()->setCurrentIndex(2);
    QTest::mouseClick(f.btnConfigurarAutomatico(), Qt::LeftButton);
    EXPECT_EQ(textos(), QStringLiteral("Configuração Automática efetuada com sucesso!!!"));
    // In SQL a concatenation with NULL is NULL, so this text appears only when both the sub-kind
    // and the sequence were stored.
    EXPECT_EQ(valor(QStringLiteral("SELECT SUBTIPO_TCE || '/' || SEQ_TCE FROM EXTRA WHERE EMPRESA = 1 AND EXTRA = 21")),
              QStringLiteral("2/001"));
    // After the run the grid stands on its first row again.
    EXPECT_EQ(f.grdExtra()->currentIndex().row(), 0);
    capturar(f, "config_extra_automatico.png");
}

TEST_F(JanelaConfig, TheMunicipalityChosenIsTheClientsCodeAtOnce)
{
    TFrmConfig f;
    f.show();
    ASSERT_GT(f.cbMunicipio()->count(), 0);
    EXPECT_EQ(f.cbMunicipio()->currentData().toString(), valor(QStringLiteral("SELECT COD_MUNIC FROM CADCLI")));
    // Another municipality of the court's list, when there is one; else the same again.
    const int outro = f.cbMunicipio()->count() > 1 ? (f.cbMunicipio()->currentIndex() + 1) % f.cbMunicipio()->count() : 0;
    // Changing the index from code does not emit activated(), which the box sends only for a
    // user's choice. The next line emits it by hand with the same index, so the window reacts as
    // to a real selection.
    f.cbMunicipio()->setCurrentIndex(outro);
    emit f.cbMunicipio()->activated(outro);
    EXPECT_EQ(valor(QStringLiteral("SELECT COD_MUNIC FROM CADCLI")), f.cbMunicipio()->itemData(outro).toString());
    EXPECT_TRUE(m_ui.textos.isEmpty()) << textos().toStdString();
}

// ---- responsible persons

class Responsaveis : public JanelaConfig {
protected:
    // Fills the form so that only the fields tied to certain kinds stay empty: CRC and its UF,
    // OAB, provimento and the outsourced company's CNPJ. Each case then removes or adds just what
    // it needs. The form must already be in editing.
    void preencher(TFrmConfig& f, const QString& tipo)
    {
        auto texto = [&f](const char* c, const QString& v) {
            auto* e = qobject_cast<QLineEdit*>(f.campoResp(QLatin1String(c)));
            e->setText(v);
        };
        auto lista = [&f](const char* c, const QString& v) {
            auto* cb = qobject_cast<QComboBox*>(f.campoResp(QLatin1String(c)));
            // findText() matches the whole entry, including case. An unknown text gives -1, which
            // leaves the box without a selection.
            cb->setCurrentIndex(cb->findText(v));
        };
        // The kind comes first because choosing it can clear and disable other fields, such as the
        // provimento.
        lista("TIPO_RESP", tipo);
        texto("CPF", QStringLiteral("123.456.789-09"));
        texto("NOME", QStringLiteral("MARIA DAS DORES"));
        texto("CARGO", QStringLiteral("CONTADORA"));
        qobject_cast<TEvDateEdit*>(f.campoResp(QStringLiteral("DATA_INICIO")))->setDateValue(QDate(2019, 1, 1));
        qobject_cast<TEvDateEdit*>(f.campoResp(QStringLiteral("DATA_FIM")))->setDateValue(QDate(2020, 12, 31));
        // Chosen by position in the list; the test that saves a new person expects to find 6 in
        // the table.
        qobject_cast<QComboBox*>(f.campoResp(QStringLiteral("ESCOLARIDADE")))->setCurrentIndex(6);
        texto("EMAIL", QStringLiteral("maria@exemplo.gov.br"));
        texto("ENDERECO", QStringLiteral("RUA DAS FLORES"));
        texto("NUMERO", QStringLiteral("12"));
        texto("BAIRRO", QStringLiteral("CENTRO"));
        texto("CEP", QStringLiteral("75990000"));
        texto("MUNICIPIO", QStringLiteral("ÁGUAS DE JATOBÁ"));
        lista("ESTADO", QStringLiteral("GO"));
        texto("DDDFONE", QStringLiteral("64"));
        texto("FONE", QStringLiteral("36211000"));
    }
    // Counts the persons of all entities, so a row stored under the wrong entity is noticed too.
    int pessoas() { return valor(QStringLiteral("SELECT COUNT(*) FROM RESPONSAVEIS")).toInt(); }
};

struct Falta {
    const char* nome;
    const char* tipo;
    // Runs after the form was filled. Besides clearing fields it may set one, to get past an
    // earlier check and reach the one under test.
    std::function<void(TFrmConfig&)> apagar;
    const char* mensagem;
    // The field that must have the focus after the refusal, by the name campoResp() takes.
    const char* foco;
};
void PrintTo(const Falta& f, std::ostream* os) { *os << f.nome; }

class ChecagensResponsavel : public Responsaveis, public ::testing::WithParamInterface<Falta> {};

// The field has to be a line edit; the combo boxes are emptied by their index instead.
void limparTexto(TFrmConfig& f, const char* c) { qobject_cast<QLineEdit*>(f.campoResp(QLatin1String(c)))->clear(); }

TEST_P(ChecagensResponsavel, AMissingFieldStopsTheSaveWithItsMessageAndFocus)
{
    TFrmConfig f;
    f.show();
    // Qt reports a focus widget only for the active window, so without this the focus check below
    // would compare against null.
    QApplication::setActiveWindow(&f);
    const int antes = pessoas();
    QTest::mouseClick(f.btnInserir(), Qt::LeftButton);
    ASSERT_TRUE(f.emEdicao());
    EXPECT_EQ(f.paginasResp()->currentIndex(), 0);
    preencher(f, QString::fromUtf8(GetParam().tipo));
    GetParam().apagar(f);
    QTest::mouseClick(f.btnConfirmar(), Qt::LeftButton);
    // Equality with one message shows that the checks stop at the first missing field, even in the
    // cases that clear two.
    EXPECT_EQ(textos(), QString::fromUtf8(GetParam().mensagem));
    EXPECT_TRUE(f.emEdicao());
    EXPECT_EQ(QApplication::focusWidget(), f.campoResp(QLatin1String(GetParam().foco)));
    EXPECT_EQ(pessoas(), antes);
}

// Cases that clear two fields fix the order of the checks: with both CPF and name empty, the CPF
// must be the one reported. The accountant cases go step by step: without CRC the CRC is asked
// for, and once it is filled in, its UF is.
INSTANTIATE_TEST_SUITE_P(
    Checagens, ChecagensResponsavel,
    ::testing::Values(
        Falta{"TipoPrimeiro", "1 - Gestor/Ordenador Despesa",
              [](TFrmConfig& f) {
                  // Index 0 is the position that counts as no kind chosen; the first real kind is
                  // at index 1.
                  qobject_cast<QComboBox*>(f.campoResp(QStringLiteral("TIPO_RESP")))->setCurrentIndex(0);
                  limparTexto(f, "NOME");
              },
              "Campo \"Tipo de Responsável\" Obrigatório!!!", "TIPO_RESP"},
        Falta{"CpfAntesDoNome", "2 - Gestor", [](TFrmConfig& f) { limparTexto(f, "CPF"); limparTexto(f, "NOME"); },
              "Campo \"CPF do Responsável\" Obrigatório!!!", "CPF"},
        Falta{"ContadorSemCrc", "4 - Contador", [](TFrmConfig&) {},
              "Campo \"CRC\" Obrigatório quando o tipo de Responsável for \"4 - Contador\"!!!", "CRC"},
        Falta{"ContadorSemUfDoCrc", "4 - Contador",
              [](TFrmConfig& f) { qobject_cast<QLineEdit*>(f.campoResp(QStringLiteral("CRC")))->setText(QStringLiteral("GO-123")); },
              "Campo \"UF do CRC\" Obrigatório quando o tipo de Responsável for \"4 - Contador\"!!!", "UF_CRC"},
        Falta{"JuridicoSemOab", "6 - Jurídico", [](TFrmConfig&) {},
              "Campo \"OAB\" Obrigatório quando o tipo de Responsável for 6 - Jurídico!!!", "OAB"},
        Falta{"TerceirizadoPjSemCnpj", "7 - Outros",
              [](TFrmConfig& f) {
                  auto* p = qobject_cast<QComboBox*>(f.campoResp(QStringLiteral("PROVIMENTO")));
                  // The text must equal the list's entry character for character, or findText()
                  // gives -1 and the company's CNPJ would not be required.
                  p->setCurrentIndex(p->findText(QStringLiteral("4 - Terceirzado PJ")));
              },
              "Campo \"CNPJ Empresa Terceirizada\" Obrigatório!!!", "CNPJ_EMPRESA_TERC"},
        Falta{"TelefoneUltimo", "5 - Controle Interno", [](TFrmConfig& f) { limparTexto(f, "FONE"); },
              "Campo \"Telefone\" Obrigatório!!!", "FONE"}),
    [](const ::testing::TestParamInfo<Falta>& i) { return std::string(i.param.nome); });

TEST_F(Responsaveis, ANewPersonGetsTheNextCodeOfTheWholeTableAndTheManagerLosesTheProvimento)
{
    TFrmConfig f;
    f.show();
    f.paginas()->setCurrentIndex(3);
    // The highest code is taken over the whole table, not only over the client's entity. If the
    // highest is 41, the new person must get 42.
    const int proximo = valor(QStringLiteral("SELECT MAX(CODIGO) + 1 FROM RESPONSAVEIS")).toInt();
    QTest::mouseClick(f.btnInserir(), Qt::LeftButton);
    // The list is disabled during editing, so the current row cannot be changed under the form.
    EXPECT_FALSE(f.grdResp()->isEnabled());
    EXPECT_FALSE(f.campoResp(QStringLiteral("CODIGO"))->isEnabled());
    preencher(f, QStringLiteral("3 - Ordenador de Despesa"));
    auto* prov = qobject_cast<QComboBox*>(f.campoResp(QStringLiteral("PROVIMENTO")));
    EXPECT_TRUE(prov->isEnabled());
    // A provimento is chosen first, so that its disappearance on the change of kind can be seen;
    // on an empty box the check would prove nothing.
    prov->setCurrentIndex(2);
    qobject_cast<QComboBox*>(f.campoResp(QStringLiteral("TIPO_RESP")))->setCurrentIndex(1);  // 1 - Gestor/Ordenador
    EXPECT_EQ(prov->currentIndex(), 0);
    EXPECT_FALSE(prov->isEnabled());
    EXPECT_FALSE(f.campoResp(QStringLiteral("CNPJ_EMPRESA_TERC"))->isEnabled());
    // The only one of the three responsibility boxes that is ticked; it accounts for the S in the
    // middle of "NSN" in the stored row.
    qobject_cast<QCheckBox*>(f.campoResp(QStringLiteral("RESP_LIQ")))->setChecked(true);
    capturar(f, "config_responsavel_edicao.png");
    QTest::mouseClick(f.btnConfirmar(), Qt::LeftButton);
    EXPECT_EQ(textos(), QStringLiteral("Registro gravado com Sucesso!!!"));
    EXPECT_FALSE(f.emEdicao());
    EXPECT_EQ(f.paginasResp()->currentIndex(), 1);
    // Reads the new row back as one string. The "-" comes from COALESCE and shows that the
    // provimento was stored as NULL, not as the entry chosen before the kind changed.
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO_RESP || '/' || CPF || '/' || ESCOLARIDADE || '/' || RESP_EMP || "
                                   "RESP_LIQ || RESP_PAG || '/' || COALESCE(PROVIMENTO, '-') || '/' || EMPRESA "
                                   "FROM RESPONSAVEIS WHERE CODIGO = ?"),
                    {proximo}),
              QStringLiteral("1 - Gestor/Ordenador Despesa/123.456.789-09/6/NSN/-/%1")
                  .arg(valor(QStringLiteral("SELECT EMPRESA FROM CADCLI"))));
}

TEST_F(Responsaveis, EscWhileAPersonIsInsertedOrChangedKeepsTheWindowAndWhatWasTyped)
{
    TFrmConfig f;
    f.show();
    QApplication::setActiveWindow(&f);
    // Real key presses and clicks on fields need an active window; the test stops here if the
    // platform does not grant it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.paginas()->setCurrentIndex(3);
    const int antes = pessoas();
    auto* nome = qobject_cast<QLineEdit*>(f.campoResp(QStringLiteral("NOME")));
    // Runs the same steps for inserting and for changing. Changing works on the row picked in the
    // list, so in that pass a row is clicked before the button.
    for (QPushButton* acao : {f.btnInserir(), f.btnAlterar()}) {
        SCOPED_TRACE(acao->text().toStdString());
        if (acao == f.btnAlterar()) {
            ASSERT_GT(f.grdResp()->model()->rowCount(), 0);
            const QRect r = f.grdResp()->visualRect(f.grdResp()->model()->index(0, 0));
            QTest::mouseClick(f.grdResp()->viewport(), Qt::LeftButton, {}, r.center());
        }
        QTest::mouseClick(acao, Qt::LeftButton);
        ASSERT_TRUE(f.emEdicao());
        QTest::mouseClick(nome, Qt::LeftButton);
        QTest::keyClick(nome, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(nome, QStringLiteral("JOANA"));
        // Sent to the field while editing. The form must stay open with the text intact, whereas
        // the same key closes the window once editing is over, as the end of the test shows.
        QTest::keyClick(nome, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.emEdicao());
        EXPECT_EQ(nome->text(), QStringLiteral("JOANA"));
        // The only way out of editing used here. It also readies the form for the second pass, and
        // the count below confirms that neither pass stored a person.
        QTest::mouseClick(f.btnCancelar(), Qt::LeftButton);
        ASSERT_FALSE(f.emEdicao());
    }
    EXPECT_EQ(pessoas(), antes);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Responsaveis, EnterAndDownGoToTheNextFieldAndUpToThePreviousOne)
{
    TFrmConfig f;
    f.show();
    QApplication::setActiveWindow(&f);
    QTest::mouseClick(f.btnInserir(), Qt::LeftButton);
    QWidget* nome = f.campoResp(QStringLiteral("NOME"));
    nome->setFocus();
    QTest::keyClick(nome, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.campoResp(QStringLiteral("CARGO")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f.campoResp(QStringLiteral("DATA_INICIO")));
    // Sent to CARGO although the focus has moved on to DATA_INICIO: the step is taken from the
    // field that receives the key, so the focus ends on NOME.
    QTest::keyClick(f.campoResp(QStringLiteral("CARGO")), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f.campoResp(QStringLiteral("NOME")));
}

TEST_F(Responsaveis, ARefusedSaveStoresNothingKeepsTheFormAndLeavesNoTransaction)
{
    definir(QStringLiteral("CREATE EXCEPTION E_FALHA_RESP 'falha injetada'"));
    // Covers inserting, updating and deleting, so the one trigger serves both the refused save and
    // the refused deletion below.
    definir(QStringLiteral("CREATE TRIGGER T_FALHA_RESP FOR RESPONSAVEIS BEFORE INSERT OR UPDATE OR DELETE AS "
                            "BEGIN EXCEPTION E_FALHA_RESP; END"));
    TFrmConfig f;
    f.show();
    const int antes = pessoas();
    QTest::mouseClick(f.btnInserir(), Qt::LeftButton);
    preencher(f, QStringLiteral("5 - Controle Interno"));
    QTest::mouseClick(f.btnConfirmar(), Qt::LeftButton);
    EXPECT_FALSE(m_ui.textos.isEmpty());
    EXPECT_TRUE(f.emEdicao());
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.campoResp(QStringLiteral("NOME")))->text(), QStringLiteral("MARIA DAS DORES"));
    EXPECT_EQ(pessoas(), antes);
    // The refused row must not remain as a pending change in the dataset, where a later save could
    // send it again.
    EXPECT_EQ(f._DMCONFIG->CdsResp.changeCount(), 0);
    // Counts the transactions of this connection other than the one running this very query. A
    // transaction left open by the failed save would show up as 1.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = "
                                   "CURRENT_CONNECTION AND MON$TRANSACTION_ID <> CURRENT_TRANSACTION")),
              QStringLiteral("0"));
    // An edit refused the same way leaves the row as stored; a delete too.
    QTest::mouseClick(f.btnCancelar(), Qt::LeftButton);
    EXPECT_FALSE(f.emEdicao());
    // Emptied so that the message found below can only come from the deletion.
    m_ui.textos.clear();
    f.grdResp()->setCurrentIndex(f.grdResp()->model()->index(0, 0));
    QTest::mouseClick(f.btnExcluir(), Qt::LeftButton);
    ASSERT_FALSE(m_ui.textos.isEmpty());
    EXPECT_EQ(m_ui.textos.back(), QStringLiteral("Falha ao excluir registro."));
    EXPECT_EQ(pessoas(), antes);
    // A refused deletion must leave the list and its dataset with the same rows; a row removed on
    // screen only would make them differ.
    EXPECT_EQ(f.grdResp()->model()->rowCount(), f._DMCONFIG->CdsResp.recordCount());
}

TEST_F(Responsaveis, DeletingAsksAndRemovesTheChosenPerson)
{
    TFrmConfig f;
    f.show();
    const int antes = pessoas();
    const int linhas = f.grdResp()->model()->rowCount();
    // The last row is made current, because the button deletes the current person.
    f.grdResp()->setCurrentIndex(f.grdResp()->model()->index(linhas - 1, 0));
    // First the question is answered with no, which must leave the table untouched, then the same
    // click is repeated with yes.
    m_ui.resposta = false;
    QTest::mouseClick(f.btnExcluir(), Qt::LeftButton);
    EXPECT_EQ(pessoas(), antes);
    m_ui.resposta = true;
    QTest::mouseClick(f.btnExcluir(), Qt::LeftButton);
    EXPECT_EQ(m_ui.textos.back(), QStringLiteral("Registro excluído com sucesso."));
    EXPECT_EQ(pessoas(), antes - 1);
    EXPECT_EQ(f.grdResp()->model()->rowCount(), linhas - 1);
}

// Every person of the demo, of every entity but the error one (whose new
// manager's term is still open), chosen in the list, changed with nothing
// altered and confirmed, is saved as it was stored: its kind and provimento
// are among the form's lists.
TEST_F(Responsaveis, EveryPersonOfTheDemoEditedAndConfirmedUnchangedIsSavedAsStored)
{
    // Takes a picture of the whole table as text, one line per person. The fixed order makes the
    // lists before and after comparable by position, and "<nulo>" keeps a NULL apart from an empty
    // string, so a save that turns one into the other is caught.
    auto pessoasGravadas = [this] {
        quarv::db::DataSet ds = DM->Conexao.query(QStringLiteral("SELECT * FROM RESPONSAVEIS ORDER BY EMPRESA, CODIGO"));
        QStringList linhas;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList campos;
            for (int i = 0; i < ds.fieldCount(); ++i)
                campos << (ds.field(i).isNull() ? QStringLiteral("<nulo>") : ds.field(i).asString());
            linhas << campos.join(u'|');
        }
        return linhas;
    };
    const QStringList antes = pessoasGravadas();
    TFrmConfig f;
    f.show();
    QApplication::setActiveWindow(&f);
    abrirPagina(f, 3);
    QComboBox* entidades = f.cbEmpresaResp();
    ASSERT_GT(entidades->count(), 1);
    int salvas = 0;
    for (int e = 0; e < entidades->count(); ++e) {
        // The entity chosen with the arrow keys in its list.
        entidades->setFocus();
        // One key press per step, so the window sees the same changes as when a user moves through
        // the list. The second loop covers a start beyond the wanted entity, since the box opens
        // on the client's own.
        while (entidades->currentIndex() < e)
            QTest::keyClick(entidades, Qt::Key_Down);
        while (entidades->currentIndex() > e)
            QTest::keyClick(entidades, Qt::Key_Up);
        ASSERT_EQ(entidades->currentIndex(), e);
        if (entidades->currentData().toInt() == 3)
            continue;
        SCOPED_TRACE(entidades->currentText().toStdString());
        QTableView* g = f.grdResp();
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            SCOPED_TRACE(celula(g, r, 0).toStdString());
            // Cleared for each person, since the check below expects the success message alone.
            m_ui.textos.clear();
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(r, 0)).center());
            ASSERT_EQ(g->currentIndex().row(), r);
            QTest::mouseClick(f.btnAlterar(), Qt::LeftButton);
            ASSERT_TRUE(f.emEdicao());
            // An empty box would mean that the stored kind is not among the form's entries, and
            // saving would then lose it.
            EXPECT_FALSE(qobject_cast<QComboBox*>(f.campoResp(QStringLiteral("TIPO_RESP")))->currentText().isEmpty());
            QTest::mouseClick(f.btnConfirmar(), Qt::LeftButton);
            EXPECT_EQ(textos(), QStringLiteral("Registro gravado com Sucesso!!!"));
            // A refused save leaves the form in editing with the list disabled. Cancelling lets
            // the loop go on and report the remaining persons too.
            if (f.emEdicao())
                QTest::mouseClick(f.btnCancelar(), Qt::LeftButton);
            ++salvas;
        }
    }
    // A lower limit, so that the test cannot pass by finding empty lists and saving nobody.
    EXPECT_GE(salvas, 20);
    const QStringList depois = pessoasGravadas();
    // Equal sizes are required first, because the loop reads both lists with the same index.
    ASSERT_EQ(depois.size(), antes.size());
    for (int i = 0; i < antes.size(); ++i)
        EXPECT_EQ(depois[i].toStdString(), antes[i].toStdString());
}

// ---- end to end: a unit's court code and the monthly run

struct ContaArquivos final : IGeracaoObserver {
    // Both the count of files begun and the number handed to the next one: the first file gets 0,
    // and after three files the count is 3.
    int arquivos = 0;
    int arquivoNovo(const QString&, EstadoArquivo) override { return arquivos++; }
};

// Runs the same month twice with only the typed code in between, so the change from no files to
// some can be put down to that code. Afterwards the code is looked for in the generated file
// itself.
TEST_F(JanelaConfig, AUnitWithoutCourtCodeStopsTheMonthlyRunUntilItIsSetInTheWindow)
{
    // Takes a unit that entity 1 really uses in DESDIS, since the run might not miss the code of a
    // unit without movements. The ordering makes the choice the same each time.
    const QString codlo = valor(QStringLiteral(
        "SELECT FIRST 1 U.CODLO FROM TABUNIDADE U WHERE EXISTS (SELECT 1 FROM DESDIS D WHERE D.PODER = U.PODER "
        "AND D.ORGAO = U.ORGAO AND D.UNIDADE = U.UNIDADE AND D.EMPRESA = 1 AND D.EXTRA = 'N') ORDER BY U.CODLO"));
    // A code no unit has: the UOC line that carries it comes from what was typed.
    const QString codigo = QStringLiteral("96");
    // A precondition: were 96 already in use, the line found in the file at the end could belong
    // to another unit.
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE WHERE CODAUDESP = 96")), QStringLiteral("0"));
    executar(QStringLiteral("UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE CODLO = '%1'").arg(codlo));
    QTemporaryDir saida;

    // Runs the generation for entity 1 and month 5 with a fresh generator, and returns the number
    // of files begun. The log's error codes are added to the list passed in, so the caller empties
    // it between runs.
    auto rodar = [&](QStringList& codigos) {
        std::unique_ptr<IDmGeracao> g(TDmGeracaoFactory::GetInstanciaDmGeracao(2019, nullptr));
        ContaArquivos obs;
        g->setObserver(&obs);
        g->Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Mensal, {1}, 5, saida.path() + u'/'));
        auto& log = g->GetDataSourceLog();
        for (log.first(); !log.eof(); log.next())
            codigos << log[u"erro"].asString();
        return obs.arquivos;
    };
    QStringList codigos;
    // The missing code must stop the run before the first file is begun, not merely be logged
    // beside the output.
    EXPECT_EQ(rodar(codigos), 0);
    EXPECT_TRUE(codigos.contains(QStringLiteral("I.0003"))) << codigos.join(u' ').toStdString();

    {
        TFrmConfig f;
        f.show();
        const QModelIndex prefeitura = f.grdUg()->model()->index(linhaDe(f.grdUg(), 0, QStringLiteral("1")), 0);
        // Selects entity 1, so that the unit grid lists its units; the unit's row is searched only
        // after that.
        QTest::mouseClick(f.grdUg()->viewport(), Qt::LeftButton, {}, f.grdUg()->visualRect(prefeitura).center());
        const int linha = linhaDe(f.grdUniExec(), 0, codlo);
        ASSERT_GE(linha, 0);
        // The NULL set above is shown as an empty cell.
        EXPECT_EQ(celula(f.grdUniExec(), linha, 2), QString());
        digitar(f.grdUniExec(), linha, 2, codigo);
        QTest::mouseClick(f.btnSair(), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = ?"), {codlo}), codigo);
    codigos.clear();
    EXPECT_GT(rodar(codigos), 0);
    EXPECT_FALSE(codigos.contains(QStringLiteral("I.0003"))) << codigos.join(u' ').toStdString();

    // The unit's record of the UOC file: "10", then the entity's and the
    // unit's court codes of two digits.
    QFile uoc(saida.filePath(QStringLiteral("UOC0519.txt")));
    // Needed before reading: if the file could not be opened there would be no lines, and the
    // final check would fail without telling why.
    ASSERT_TRUE(uoc.open(QIODevice::ReadOnly)) << uoc.fileName().toStdString();
    const QString orgao = valor(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1"));
    // The entity's code is padded on the left to two digits: a code of 1 gives "01", and the
    // expected beginning is "100196".
    const QString esperado = QStringLiteral("10") + orgao.rightJustified(2, u'0') + codigo;
    const QStringList linhas = QString::fromLatin1(uoc.readAll()).split(QStringLiteral("\r\n"));
    // Only the beginning of a line is compared, and any line will do, so the other fields of the
    // record and the order of the units do not matter.
    EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(), [&](const QString& l) { return l.startsWith(esperado); }))
        << esperado.toStdString();
}

}  // namespace
