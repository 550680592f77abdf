// The two code-mapping windows on the demo database, offscreen: loading, the
// pick panel (F2, "Selecionar", "Cancelar"), direct typing, "Salvar" and a
// failing save that leaves the changes pending.

#include "app/tdm.h"
#include "app/uiservices.h"
#include "colare/ui/frmcorrelacionaunimedida.h"
#include "colare/ui/frmtiposdocumento.h"
#include "platform/db/connection.h"
#include "tests/support/demodb_fixture.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Reuses the running application if there is one, since Qt allows a single instance per process. A
// new one is never deleted and lives until the process ends.
QApplication* aplicacao()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return app;
    // A platform chosen from outside wins. The default must be set before the constructor below,
    // which is where Qt loads the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv for its whole life, so they are static rather
    // than locals.
    static int argc = 1;
    static char nome[] = "test_colare_ui";
    static char* argv[] = {nome, nullptr};
    return new QApplication(argc, argv);
}

// Stands in for the user interface services while it lives, turning messages into lists the tests
// can compare. The destructor sets the service to null instead of restoring a previous one, so two
// recorders must not overlap.
struct Gravador final : quarv::IUiServices {
    QStringList textos;
    std::vector<quarv::MessageKind> tipos;
    Gravador() { quarv::setUiServices(this); }
    ~Gravador() override { quarv::setUiServices(nullptr); }
    void showMessage(quarv::MessageKind tipo, const QString&, const QString& texto) override
    {
        tipos.push_back(tipo);
        textos << texto;
    }
    // Every question is answered no at once, so no window waits for a person.
    bool ask(const QString&, const QString&) override { return false; }
    // Ignored, so that a request to terminate does not end the test program.
    void terminate(int) override {}
};

class Correlacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Widgets cannot be built without an application object, so this comes before anything
        // else.
        aplicacao();
        m_dm = std::make_unique<TDM>();
        // The global must point to the data module before a test builds its window.
        DM = m_dm.get();
    }
    void TearDown() override
    {
        // Cleared before the module is destroyed, so the global never points to a deleted object.
        DM = nullptr;
        m_dm.reset();
    }
    // Reads through a connection of its own, so it sees what was committed and not what a window
    // still holds pending. A query without rows gives `<nenhum>`, which cannot be mistaken for an
    // empty column.
    QString valor(const QString& sql)
    {
        quarv::db::Connection c(m_demo.parametros());
        c.open();
        quarv::db::DataSet ds = c.query(sql);
        return ds.isEmpty() ? QStringLiteral("<nenhum>") : ds.field(0).asString();
    }
    // Also uses a separate connection; the tests call it to add a constraint before they open the
    // window.
    void executar(const QString& sql)
    {
        quarv::db::Connection c(m_demo.parametros());
        c.open();
        c.execute(sql);
    }
    // The row of the grid whose first column reads `chave`.
    static int linhaDe(TFrmCorrelacaoCodigos& f, const QString& chave)
    {
        auto* m = f.grade()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == chave)
                return r;
        // On row -1 `celula` reads an empty string, because the model index is invalid; a row that
        // was not found can therefore look like an empty cell.
        return -1;
    }
    static QString celula(TFrmCorrelacaoCodigos& f, int linha, int coluna)
    {
        return f.grade()->model()->index(linha, coluna).data().toString();
    }
    // Column 2 holds the code, the cell that the pick panel fills.
    static void irPara(TFrmCorrelacaoCodigos& f, int linha) { f.grade()->setCurrentIndex(f.grade()->model()->index(linha, 2)); }
    static void capturar(QWidget& w, const char* nome)
    {
        const QByteArray pasta = qgetenv("QUARV_CAPTURAS");
        if (!pasta.isEmpty())
            w.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QString::fromLatin1(nome)));
    }

    // Declared first and so destroyed last, after the data module and the recorder.
    quarv::test::DemoDb m_demo;
    std::unique_ptr<TDM> m_dm;
    Gravador m_ui;
};

// Follows one code through its stages: picked in the panel, held in the grid, and written to the
// table only by Salvar.
TEST_F(Correlacao, UnitWindowLoadsPicksWithF2AndSavesOnlyOnSalvar)
{
    TFrmCorrelacionaUniMedida f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("KWEN 8.0 - Correlacionamento das unidades de medida - COLARE - QUARV"));
    auto* m = f.grade()->model();
    EXPECT_EQ(m->rowCount(), 14);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("CÓD. TCM (F2)"));
    ASSERT_EQ(f.listaCodigos()->count(), 16);
    EXPECT_EQ(f.listaCodigos()->item(0)->text(), QStringLiteral("1 - unidade"));
    EXPECT_EQ(f.listaCodigos()->item(15)->text(), QStringLiteral("16 - Caixa/Fardo/Pacote (desdobrar)"));

    const int ton = linhaDe(f, QStringLiteral("TON"));
    // Needed because the next check expects an empty cell, which a missing row would also give.
    ASSERT_GE(ton, 0);
    EXPECT_EQ(celula(f, ton, 2), QString());
    irPara(f, ton);
    EXPECT_TRUE(f.painelCodigos()->isHidden());
    QTest::keyClick(f.grade(), Qt::Key_F2);
    EXPECT_FALSE(f.painelCodigos()->isHidden());
    capturar(f, "correlaciona_unimedida.png");

    // List rows count from 0 and codes from 1, so row 10 is code 11; the cell must receive the
    // number alone, not the description.
    f.listaCodigos()->setCurrentRow(10);  // "11 - tonelada"
    QTest::mouseClick(f.botaoSelecionar(), Qt::LeftButton);
    EXPECT_TRUE(f.painelCodigos()->isHidden());
    EXPECT_EQ(celula(f, ton, 2), QStringLiteral("11"));
    // The grid already shows 11 while the table is still blank: a pick changes only the window's
    // data set.
    EXPECT_EQ(valor(QStringLiteral("SELECT TCEMT_COD FROM CADUNIMEDIDA WHERE SIGLA = 'TON'")), QString());

    QTest::mouseClick(f.botaoSalvar(), Qt::LeftButton);
    // Comparing the whole list also proves that exactly one message was shown.
    EXPECT_EQ(m_ui.textos, QStringList{QStringLiteral("Registros salvos com sucesso!")});
    EXPECT_EQ(valor(QStringLiteral("SELECT TCEMT_COD FROM CADUNIMEDIDA WHERE SIGLA = 'TON'")), QStringLiteral("11"));
    EXPECT_EQ(f.dataSet().changeCount(), 0);
}

// UN already has code 1 in the demo data, so an unwanted change would show as a different code or
// as a pending change.
TEST_F(Correlacao, SelecionarWithoutAChosenEntryAndCancelarChangeNothing)
{
    TFrmCorrelacionaUniMedida f;
    f.show();
    const int un = linhaDe(f, QStringLiteral("UN"));
    irPara(f, un);
    f.mostrarPainel();
    // The current row and the selection are separate in Qt; both are cleared so that neither can
    // count as a choice.
    f.listaCodigos()->setCurrentRow(-1);
    f.listaCodigos()->clearSelection();
    QTest::mouseClick(f.botaoSelecionar(), Qt::LeftButton);
    EXPECT_TRUE(f.painelCodigos()->isHidden());
    EXPECT_EQ(celula(f, un, 2), QStringLiteral("1"));

    f.mostrarPainel();
    // A real entry is chosen here, so that Cancelar has something to discard.
    f.listaCodigos()->setCurrentRow(4);
    QTest::mouseClick(f.botaoCancelar(), Qt::LeftButton);
    EXPECT_TRUE(f.painelCodigos()->isHidden());
    EXPECT_EQ(celula(f, un, 2), QStringLiteral("1"));
    EXPECT_EQ(f.dataSet().changeCount(), 0);
}

// The cell editor the grid has open, if any.
QLineEdit* editorAberto(QTableView* g)
{
    // Cell editors are children of the viewport. A closed one may linger there hidden until it is
    // deleted, so only a visible one counts.
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return e;
    return nullptr;
}

// Types into a cell as a person does: a click on it, the first key opens the
// editor, the rest goes into the editor, Enter stores it. An empty text: the
// editor opened with a double click (F2 opens the code list), its text erased.
void digitar(QTableView* g, int linha, int coluna, const QString& texto)
{
    const QModelIndex i = g->model()->index(linha, coluna);
    // Scrolled into view first, because the rectangle of a row outside the viewport would send the
    // click to the wrong place.
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    if (texto.isEmpty()) {
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    } else {
        // Only the first character goes to the grid, which opens the editor with it; for "12345"
        // the editor then receives "2345".
        QTest::keyClicks(g, texto.left(1));
    }
    QLineEdit* e = editorAberto(g);
    ASSERT_NE(e, nullptr) << "typing in the cell opens no editor";
    if (texto.isEmpty()) {
        // The editor opens holding the old text, so it is all selected before Delete.
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Delete);
    } else {
        QTest::keyClicks(e, texto.mid(1));
    }
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents();
    // processEvents() does not deliver deferred deletions here, so they are sent explicitly;
    // otherwise the closed editor would still be among the viewport's children at the next call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Sets a text column, limited to four characters, against an integer column: the first refuses by
// length, the second by content, and a refused entry leaves the cell as it was.
TEST_F(Correlacao, DirectTypingTakesCodesThatFitTheColumn)
{
    TFrmCorrelacionaUniMedida u;
    u.show();
    const int dz = linhaDe(u, QStringLiteral("DZ"));
    // A valid code goes in first, so the refusal that follows has something to preserve.
    digitar(u.grade(), dz, 2, QStringLiteral("1"));
    EXPECT_EQ(celula(u, dz, 2), QStringLiteral("1"));
    digitar(u.grade(), dz, 2, QStringLiteral("12345"));  // text 4: refused, the code stays
    EXPECT_EQ(celula(u, dz, 2), QStringLiteral("1"));
    // The name is not typed into: a key opens no editor there.
    const QModelIndex nome = u.grade()->model()->index(dz, 1);
    QTest::mouseClick(u.grade()->viewport(), Qt::LeftButton, {}, u.grade()->visualRect(nome).center());
    QTest::keyClicks(u.grade(), QStringLiteral("O"));
    EXPECT_EQ(editorAberto(u.grade()), nullptr);
    EXPECT_EQ(celula(u, dz, 1), QStringLiteral("DÚZIA"));

    TFrmTiposDocumento t;
    t.show();
    const int oficio = linhaDe(t, QStringLiteral("31"));
    digitar(t.grade(), oficio, 2, QStringLiteral("abc"));  // integer column: refused
    EXPECT_EQ(celula(t, oficio, 2), QString());
    // The surrounding spaces are dropped: " 21 " is stored as 21.
    digitar(t.grade(), oficio, 2, QStringLiteral(" 21 "));
    EXPECT_EQ(celula(t, oficio, 2), QStringLiteral("21"));
    digitar(t.grade(), oficio, 2, QString());  // cleared: null
    EXPECT_EQ(celula(t, oficio, 2), QString());
}

// Covers picking by double click, losing an unsaved pick when the window is hidden and shown
// again, and saving a typed code.
TEST_F(Correlacao, DocumentTypeWindowPicksSavesAndReopensOnShowing)
{
    TFrmTiposDocumento f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("KWEN 8.0 -Tipos de documento - COLARE - QUARV"));
    EXPECT_EQ(f.grade()->model()->rowCount(), 32);
    ASSERT_EQ(f.listaCodigos()->count(), 31);
    EXPECT_EQ(f.listaCodigos()->item(14)->text(), QStringLiteral("15 - Comprovante - Publicação Edital"));

    const int oficio = linhaDe(f, QStringLiteral("31"));
    irPara(f, oficio);
    QTest::keyClick(f.grade(), Qt::Key_F2);
    f.listaCodigos()->setCurrentRow(12);  // "13 - Nota de Empenho"
    capturar(f, "tipos_documento.png");
    // A double click on the entry: the press that starts it, then the double click.
    const QPoint ponto = f.listaCodigos()->visualItemRect(f.listaCodigos()->item(12)).center();
    QTest::mouseClick(f.listaCodigos()->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(f.listaCodigos()->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_TRUE(f.painelCodigos()->isHidden());
    EXPECT_EQ(celula(f, oficio, 2), QStringLiteral("13"));

    // Closing without "Salvar" loses the mapping; the next showing rereads the table.
    f.hide();
    f.show();
    // The row is looked up again because showing the window has reloaded the grid.
    EXPECT_EQ(celula(f, linhaDe(f, QStringLiteral("31")), 2), QString());
    EXPECT_EQ(f.dataSet().changeCount(), 0);

    digitar(f.grade(), linhaDe(f, QStringLiteral("31")), 2, QStringLiteral("13"));
    EXPECT_EQ(celula(f, linhaDe(f, QStringLiteral("31")), 2), QStringLiteral("13"));
    QTest::mouseClick(f.botaoSalvar(), Qt::LeftButton);
    EXPECT_EQ(m_ui.textos, QStringList{QStringLiteral("Registros salvo com sucesso!")});
    EXPECT_EQ(valor(QStringLiteral("SELECT CODIGO_TCE FROM MODELO_RTF WHERE CODIGO = 31")), QStringLiteral("13"));
}

TEST_F(Correlacao, FailingSaveKeepsTheChangesPendingAndRollsBack)
{
    // Existing rows without a code do not stand in the way, since SQL lets a CHECK pass on null.
    // Of the codes typed below, 9 and 30 are accepted and 99 is refused.
    executar(QStringLiteral("ALTER TABLE MODELO_RTF ADD CONSTRAINT CK_MODELO_RTF_TCE CHECK (CODIGO_TCE BETWEEN 1 AND 31)"));
    TFrmTiposDocumento f;
    f.show();
    // Two changes: the first would be written, the second fails; neither stays.
    digitar(f.grade(), linhaDe(f, QStringLiteral("32")), 2, QStringLiteral("9"));
    digitar(f.grade(), linhaDe(f, QStringLiteral("31")), 2, QStringLiteral("99"));
    EXPECT_FALSE(f.salvar());
    EXPECT_FALSE(m_ui.textos.isEmpty());
    EXPECT_FALSE(m_ui.textos.contains(QStringLiteral("Registros salvo com sucesso!")));
    // Both changes are still pending, including the one for row 32, whose own value was valid.
    EXPECT_EQ(f.dataSet().changeCount(), 2);
    // COALESCE turns null into 0, so "0" means that the row exists and its 9 was not kept.
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(CODIGO_TCE, 0) FROM MODELO_RTF WHERE CODIGO = 32")), QStringLiteral("0"));
    EXPECT_EQ(celula(f, linhaDe(f, QStringLiteral("31")), 2), QStringLiteral("99"));

    // Mended, the same pending changes save.
    m_ui.textos.clear();
    // Only the refused row is typed again; the 9 for row 32 must reach the table from the change
    // still pending.
    digitar(f.grade(), linhaDe(f, QStringLiteral("31")), 2, QStringLiteral("30"));
    EXPECT_TRUE(f.salvar());
    EXPECT_EQ(m_ui.textos, QStringList{QStringLiteral("Registros salvo com sucesso!")});
    EXPECT_EQ(valor(QStringLiteral("SELECT CODIGO_TCE FROM MODELO_RTF WHERE CODIGO = 32")), QStringLiteral("9"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CODIGO_TCE FROM MODELO_RTF WHERE CODIGO = 31")), QStringLiteral("30"));
}

TEST_F(Correlacao, UnitWindowFailureGoesThroughTheErrorTranslation)
{
    // Refuses only the code 99, which the column's type accepts, so the error comes from the
    // database at save time and not from the grid.
    executar(QStringLiteral("ALTER TABLE CADUNIMEDIDA ADD CONSTRAINT CK_CADUNIMEDIDA_TCE "
                            "CHECK (TCEMT_COD IS NULL OR TCEMT_COD <> '99')"));
    TFrmCorrelacionaUniMedida f;
    f.show();
    digitar(f.grade(), linhaDe(f, QStringLiteral("FD")), 2, QStringLiteral("99"));
    // Makes sure the code reached the cell; with nothing pending, the save would have no reason to
    // fail.
    ASSERT_EQ(celula(f, linhaDe(f, QStringLiteral("FD")), 2), QStringLiteral("99"));
    QTest::mouseClick(f.botaoSalvar(), Qt::LeftButton);
    EXPECT_FALSE(m_ui.textos.isEmpty());
    // The text shown to the user must still carry the constraint's name, whatever else the
    // translation does to it.
    EXPECT_TRUE(m_ui.textos.front().contains(QStringLiteral("CK_CADUNIMEDIDA_TCE"))) << m_ui.textos.front().toStdString();
    EXPECT_FALSE(m_ui.textos.contains(QStringLiteral("Registros salvos com sucesso!")));
    EXPECT_EQ(f.dataSet().changeCount(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(TCEMT_COD, '-') FROM CADUNIMEDIDA WHERE SIGLA = 'FD'")),
              QStringLiteral("-"));
    // "Fechar" ends the window with the OK result.
    QTest::mouseClick(f.botaoFechar(), Qt::LeftButton);
    // The result is Accepted although one change is still pending, so callers cannot read it as
    // proof of a save.
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

}  // namespace
