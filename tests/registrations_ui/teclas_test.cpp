// The debt, movement and complement windows driven by keys and clicks, as a
// person drives them: Esc in the insert and the edit state keeps the window
// and what was typed (the window closes only from the browse state); after
// "&Confirmar" the cursor stands on the row just saved, so that "&Excluir"
// deletes that very row; after "&Excluir" it stands on the neighbour; after
// "Cancela&r" on the row the edit began from.

#include "registrations/td.h"
#include "registrations/ui/frmdcl.h"
#include "registrations/ui/frmdic.h"
#include "registrations/ui/frmdicdetalhe.h"
#include "tests/layouts/baseleiautes.h"
#include "tests/registrations_ui/capturas.h"
#include "tests/shell/gravadorui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

class Teclas : public ::testing::Test {
protected:
    BaseLeiautes base;
    GravadorUi ui;

    std::int64_t contar(const QString& sql, const quarv::db::Params& p = {})
    {
        return DM->Conexao.query(sql, p).field(0).asInteger();
    }
    // Shown and active, as the window the user works in (offscreen or on an
    // X server without a window manager).
    static void mostrar(QWidget& j)
    {
        j.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
        j.activateWindow();
        if (!QTest::qWaitForWindowActive(&j, 2000))
            QApplication::setActiveWindow(&j);
        ASSERT_EQ(QApplication::activeWindow(), &j);
    }
    // A click on the button.
    static void clicar(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static QWidget* foco(QWidget& j) { return QApplication::focusWidget() ? QApplication::focusWidget() : &j; }
    // Types into the field that has the focus, then Enter to the next one.
    static void digitarEAvancar(QWidget& j, const QString& texto)
    {
        QApplication::processEvents();  // the field entered (a date edit puts its mask)
        QTest::keyClicks(foco(j), texto);
        QTest::keyClick(foco(j), Qt::Key_Return);
    }
    // Clicks into a field and types over what it holds.
    static void substituir(QLineEdit* campo, const QString& texto)
    {
        QTest::mouseClick(campo, Qt::LeftButton);
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(campo, texto);
    }
    // Clicks the list's row.
    static void clicarLinha(QTableView* lista, int linha)
    {
        const QModelIndex i = lista->model()->index(linha, 0);
        lista->scrollTo(i);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(i).center());
    }
    static QString celula(QTableView* lista, int linha, int coluna)
    {
        return lista->model()->index(linha, coluna).data().toString();
    }
    // The cells of a row as the list shows them.
    static QStringList linhaVista(QTableView* lista, int linha)
    {
        QStringList l;
        for (int c = 0; c < lista->model()->columnCount(); ++c)
            l << celula(lista, linha, c);
        return l;
    }
    static int linhaAtual(QTableView* lista) { return lista->currentIndex().row(); }
};

// ---- Esc ----

struct CasoEsc {
    const char* nome;
    std::function<std::unique_ptr<TFrmCadastroBase>()> criar;
    // The field typed into (it must be a text field of the form).
    std::function<QLineEdit*(TFrmCadastroBase&)> campo;
};
void PrintTo(const CasoEsc& c, std::ostream* os) { *os << c.nome; }

class EscNaEdicao : public Teclas, public ::testing::WithParamInterface<CasoEsc> {};

TEST_P(EscNaEdicao, KeepsTheWindowAndTheTypedValuesUntilCancelledThenCloses)
{
    const std::unique_ptr<TFrmCadastroBase> j = GetParam().criar();
    mostrar(*j);
    QLineEdit* campo = GetParam().campo(*j);
    ASSERT_GT(j->grdLista->model()->rowCount(), 0);

    // Insert state: "Sair (Esc)" is disabled, Esc does nothing.
    clicar(j->btnInserir);
    ASSERT_TRUE(j->emEdicao());
    EXPECT_FALSE(j->btnSair->isEnabled());
    substituir(campo, QStringLiteral("4321"));
    const QString digitado = campo->text();
    ASSERT_EQ(digitado, QStringLiteral("4321"));
    QTest::keyClick(foco(*j), Qt::Key_Escape);
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(j->emEdicao());
    EXPECT_EQ(campo->text(), digitado);
    // Nor does the frame's close button.
    j->close();
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(campo->text(), digitado);
    clicar(j->BTNCANCEL);
    ASSERT_FALSE(j->emEdicao());
    EXPECT_TRUE(j->isVisible());

    // Edit state: the same.
    clicar(j->btnAlterar);
    ASSERT_TRUE(j->emEdicao());
    substituir(campo, QStringLiteral("5678"));
    const QString alterado = campo->text();
    ASSERT_EQ(alterado, QStringLiteral("5678"));
    QTest::keyClick(foco(*j), Qt::Key_Escape);
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(j->emEdicao());
    EXPECT_EQ(campo->text(), alterado);
    clicar(j->BTNCANCEL);
    ASSERT_FALSE(j->emEdicao());
    EXPECT_FALSE(TD::aberta());

    // Browse state: Esc is "Sair (Esc)".
    EXPECT_TRUE(j->btnSair->isEnabled());
    QTest::keyClick(foco(*j), Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
    EXPECT_TRUE(ui.mensagens.empty()) << ui.textos().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Registros, EscNaEdicao,
    ::testing::Values(
        CasoEsc{"debt", [] { return std::unique_ptr<TFrmCadastroBase>(new TFrmDIC); },
                [](TFrmCadastroBase& j) { return static_cast<TFrmDIC&>(j).edtDescricao; }},
        CasoEsc{"movement", [] { return std::unique_ptr<TFrmCadastroBase>(new TFrmDicDetalhe); },
                [](TFrmCadastroBase& j) { return static_cast<TFrmDicDetalhe&>(j).edtValor; }},
        CasoEsc{"complement", [] { return std::unique_ptr<TFrmCadastroBase>(new TFrmDCL); },
                [](TFrmCadastroBase& j) { return static_cast<TFrmDCL&>(j).edtRecPrivat; }}),
    [](const ::testing::TestParamInfo<CasoEsc>& i) { return std::string(i.param.nome); });

// ---- the row after "&Confirmar", "&Excluir" and "Cancela&r" ----

constexpr const char* kContaMovimento =
    "SELECT COUNT(*) FROM QUARV_DIC_DETALHE WHERE CODDIC = ? AND MESREF = ? AND TPDETALHE = ?";

TEST_F(Teclas, AMovementTypedAndConfirmedIsTheOneExcluirDeletes)
{
    // A debt far down the list (ordered by debt and month) and a month and
    // kind it has no movement of.
    const std::int64_t divida = contar(QStringLiteral("SELECT MAX(CODDIC) FROM QUARV_DIC"));
    ASSERT_EQ(contar(QString::fromLatin1(kContaMovimento),
                     {quarv::db::val(divida), quarv::db::val("12"), quarv::db::val("03")}),
              0);
    const std::int64_t antes = contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC_DETALHE"));
    TFrmDicDetalhe m;
    mostrar(m);
    const QStringList primeira = linhaVista(m.grdLista, 0);

    clicar(m.btnInserir);
    ASSERT_EQ(foco(m), m.edtDivida);
    digitarEAvancar(m, QString::number(divida));
    ASSERT_EQ(foco(m), m.cbMes);
    digitarEAvancar(m, QStringLiteral("12"));
    digitarEAvancar(m, QStringLiteral("03"));
    ASSERT_EQ(foco(m), m.edtValor);
    QTest::keyClicks(foco(m), QStringLiteral("1.234,56"));
    clicar(m.BTNOK);
    ASSERT_EQ(ui.textos(), QStringLiteral("Registro gravado com Sucesso!!!"));
    ASSERT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC_DETALHE")), antes + 1);

    // The cursor and the form on the row saved, not on the first one.
    const int linha = linhaAtual(m.grdLista);
    ASSERT_GT(linha, 0);
    EXPECT_EQ(celula(m.grdLista, linha, 0), QString::number(divida));
    EXPECT_EQ(celula(m.grdLista, linha, 2), QStringLiteral("12"));
    EXPECT_EQ(celula(m.grdLista, linha, 3), QStringLiteral("03"));
    EXPECT_EQ(m.edtDivida->text(), QString::number(divida));
    EXPECT_EQ(m.edtValor->text(), QStringLiteral("1.234,56"));
    capturar(m, "frmdicdetalhe_gravado.png");

    ui.resposta = true;
    clicar(m.btnExcluir);
    EXPECT_EQ(ui.perguntas, QStringList{QStringLiteral("Atenção: Deseja realmente excluir o registro?")});
    EXPECT_EQ(ui.mensagens.back().text, QStringLiteral("Registro Excluído com Sucesso!!!"));
    EXPECT_EQ(contar(QString::fromLatin1(kContaMovimento),
                     {quarv::db::val(divida), quarv::db::val("12"), quarv::db::val("03")}),
              0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC_DETALHE")), antes);
    EXPECT_EQ(linhaVista(m.grdLista, 0), primeira);
    EXPECT_FALSE(TD::aberta());
}

TEST_F(Teclas, AMovementChangedAndConfirmedStaysUnderTheCursorForExcluir)
{
    const std::int64_t antes = contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC_DETALHE"));
    TFrmDicDetalhe m;
    mostrar(m);
    const int n = m.grdLista->model()->rowCount();
    ASSERT_GE(n, 6);
    const int k = n / 2;
    clicarLinha(m.grdLista, k);
    const QStringList vista = linhaVista(m.grdLista, k);
    const quarv::db::Params chave{quarv::db::val(vista[0].toInt()), quarv::db::val(vista[2]), quarv::db::val(vista[3])};
    ASSERT_EQ(contar(QString::fromLatin1(kContaMovimento), chave), 1);

    clicar(m.btnAlterar);
    ASSERT_TRUE(m.emEdicao());
    substituir(m.edtValor, QStringLiteral("77,70"));
    clicar(m.BTNOK);
    ASSERT_EQ(ui.textos(), QStringLiteral("Registro gravado com Sucesso!!!"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC_DETALHE WHERE CODDIC = ? AND MESREF = ? AND "
                                    "TPDETALHE = ? AND VLRDETALHE = 77.70"),
                     chave),
              1);
    EXPECT_EQ(linhaAtual(m.grdLista), k);
    EXPECT_EQ(celula(m.grdLista, k, 4), QStringLiteral("77,70"));

    ui.resposta = true;
    clicar(m.btnExcluir);
    EXPECT_EQ(contar(QString::fromLatin1(kContaMovimento), chave), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC_DETALHE")), antes - 1);
}

TEST_F(Teclas, AfterExcluirTheCursorIsOnTheNextRowOrOnThePreviousAfterTheLast)
{
    TFrmDicDetalhe m;
    mostrar(m);
    ui.resposta = true;
    const int n = m.grdLista->model()->rowCount();
    ASSERT_GE(n, 4);
    const int k = 1;
    const QStringList seguinte = linhaVista(m.grdLista, k + 1);
    clicarLinha(m.grdLista, k);
    clicar(m.btnExcluir);
    ASSERT_EQ(m.grdLista->model()->rowCount(), n - 1);
    EXPECT_EQ(linhaAtual(m.grdLista), k);
    EXPECT_EQ(linhaVista(m.grdLista, k), seguinte);
    EXPECT_EQ(m.edtDivida->text(), seguinte[0]);
    EXPECT_EQ(m.cbMes->currentText().left(2), seguinte[2]);

    // The last row: the new last one.
    const QStringList penultima = linhaVista(m.grdLista, n - 3);
    clicarLinha(m.grdLista, n - 2);
    clicar(m.btnExcluir);
    ASSERT_EQ(m.grdLista->model()->rowCount(), n - 2);
    EXPECT_EQ(linhaAtual(m.grdLista), n - 3);
    EXPECT_EQ(linhaVista(m.grdLista, n - 3), penultima);
    EXPECT_EQ(m.edtDivida->text(), penultima[0]);
}

TEST_F(Teclas, CancelarGoesBackToTheRowTheEditBeganFrom)
{
    TFrmDicDetalhe m;
    mostrar(m);
    const int k = m.grdLista->model()->rowCount() / 2;
    ASSERT_GT(k, 0);
    clicarLinha(m.grdLista, k);
    const QStringList vista = linhaVista(m.grdLista, k);
    clicar(m.btnAlterar);
    substituir(m.edtValor, QStringLiteral("9"));
    clicar(m.BTNCANCEL);
    EXPECT_EQ(linhaAtual(m.grdLista), k);
    EXPECT_EQ(linhaVista(m.grdLista, k), vista);
    EXPECT_EQ(m.edtDivida->text(), vista[0]);
    // An insertion cancelled: back on the row shown before it.
    clicar(m.btnInserir);
    clicar(m.BTNCANCEL);
    EXPECT_EQ(linhaAtual(m.grdLista), k);
}

TEST_F(Teclas, ADebtChangedAndConfirmedIsTheOneExcluirDeletes)
{
    // The oldest debt (the last of the list, newest first), without its
    // movements so that it may be deleted.
    const std::int64_t divida = contar(QStringLiteral("SELECT MIN(CODDIC) FROM QUARV_DIC"));
    base.executa(QStringLiteral("DELETE FROM QUARV_DIC_DETALHE WHERE CODDIC = ?"), {quarv::db::val(divida)});
    const std::int64_t antes = contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC"));
    TFrmDIC j;
    mostrar(j);
    int k = -1;
    for (int r = 0; r < j.grdLista->model()->rowCount(); ++r)
        if (celula(j.grdLista, r, 0) == QString::number(divida))
            k = r;
    ASSERT_GT(k, 0);
    clicarLinha(j.grdLista, k);
    clicar(j.btnAlterar);
    substituir(j.edtDescricao, QStringLiteral("Parcelamento revisto"));
    clicar(j.BTNOK);
    ASSERT_EQ(ui.textos(), QStringLiteral("Registro gravado com Sucesso!!!"));
    EXPECT_EQ(linhaAtual(j.grdLista), k);
    EXPECT_EQ(j.edtCodigo->text(), QString::number(divida));
    EXPECT_EQ(celula(j.grdLista, k, 1), QStringLiteral("Parcelamento revisto"));

    ui.resposta = true;
    clicar(j.btnExcluir);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC WHERE CODDIC = ?"), {quarv::db::val(divida)}), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC")), antes - 1);
}

TEST_F(Teclas, ANewDebtTypedFieldByFieldIsTheOneExcluirDeletes)
{
    const std::int64_t maior = contar(QStringLiteral("SELECT MAX(CODDIC) FROM QUARV_DIC"));
    const std::int64_t antes = contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC"));
    TFrmDIC j;
    mostrar(j);
    clicar(j.btnInserir);
    ASSERT_EQ(foco(j), j.edtEmpresa);
    for (const char* t : {"7", "02", "014", "01", "03", "1", "1044", "12062018", "250.000,00", "180.500,10"})
        digitarEAvancar(j, QString::fromUtf8(t));
    ASSERT_EQ(foco(j), j.edtDescricao) << ui.textos().toStdString();
    QTest::keyClicks(foco(j), QStringLiteral("Financiamento de hidrometros"));
    clicar(j.BTNOK);
    ASSERT_EQ(ui.textos(), QStringLiteral("Registro gravado com Sucesso!!!"));
    // Numbered by the database; the cursor on it.
    const int linha = linhaAtual(j.grdLista);
    ASSERT_GE(linha, 0);
    EXPECT_EQ(celula(j.grdLista, linha, 0), QString::number(maior + 1));
    EXPECT_EQ(j.edtCodigo->text(), QString::number(maior + 1));

    ui.resposta = true;
    clicar(j.btnExcluir);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC WHERE CODDIC = ?"), {quarv::db::val(maior + 1)}), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DIC")), antes);
}

TEST_F(Teclas, AComplementTypedOrChangedIsTheOneExcluirDeletes)
{
    const std::int64_t antes = contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DCL"));
    // The SAAE's unit in December, which the demo leaves without a complement.
    const quarv::db::Params chave{quarv::db::val(7), quarv::db::val("02"), quarv::db::val("014"), quarv::db::val("01"),
                                  quarv::db::val("12")};
    const QString conta = QStringLiteral(
        "SELECT COUNT(*) FROM QUARV_DCL WHERE EMPRESA = ? AND PODER = ? AND ORGAO = ? AND UNIDADE = ? AND MESREF = ?");
    ASSERT_EQ(contar(conta, chave), 0);
    TFrmDCL j;
    mostrar(j);
    clicar(j.btnInserir);
    ASSERT_EQ(foco(j), j.edtEmpresa);
    for (const char* t : {"7", "02", "014", "01", "12", "0", "5.000,00", "0", "0", "0"})
        digitarEAvancar(j, QString::fromUtf8(t));
    QTest::keyClicks(foco(j), QStringLiteral("0"));
    clicar(j.BTNOK);
    ASSERT_EQ(ui.textos(), QStringLiteral("Registro gravado com Sucesso!!!"));
    ASSERT_EQ(contar(conta, chave), 1);
    const int linha = linhaAtual(j.grdLista);
    ASSERT_GE(linha, 0);
    EXPECT_EQ(celula(j.grdLista, linha, 4), QStringLiteral("12"));
    EXPECT_EQ(j.edtRecPrivat->text(), QStringLiteral("5.000,00"));

    // Changed (not reread from the database): still under the cursor.
    clicar(j.btnAlterar);
    substituir(j.edtRecPrivat, QStringLiteral("6.000,00"));
    clicar(j.BTNOK);
    EXPECT_EQ(linhaAtual(j.grdLista), linha);
    EXPECT_EQ(j.edtRecPrivat->text(), QStringLiteral("6.000,00"));

    ui.resposta = true;
    clicar(j.btnExcluir);
    EXPECT_EQ(contar(conta, chave), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM QUARV_DCL")), antes);
}

}  // namespace
