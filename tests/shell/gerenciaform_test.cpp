/*
 * Drives TGerenciaForm with real widgets to check that it keeps one embedded window in its
 * container, deletes the old one when another takes its place, and returns the result of modal
 * ones. Windows are held by QPointer, so a deletion shows up as a null pointer. A window closed by
 * the user is freed through a deferred delete, so the tests flush those events before looking.
 * Calls that block in a modal loop are answered by a zero-delay timer queued just before them.
 */
#include "app/apperror.h"
#include "app/ui/gerenciaform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class JanelaTeste : public TFrmBaseQUARV {
public:
    explicit JanelaTeste(QWidget* parent = nullptr) : TFrmBaseQUARV(parent)
    {
        grade = new QTableView(this);
        grade->setModel(new QStandardItemModel(2, 2, grade));
        botao = new QPushButton(QStringLiteral("Gravar"), this);
    }
    QTableView* grade;
    QPushButton* botao;
};

// Gives the message of the AppError thrown by f, or a null string when nothing is thrown. Other
// exception types pass through and fail the test.
QString mensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const quarv::AppError& e) {
        return e.message();
    }
    return {};
}

}  // namespace

TEST(GerenciaForm, UmaJanelaEmbutidaPorVez)
{
    EXPECT_EQ(mensagemDe([] { TGerenciaForm g(nullptr, nullptr); }), TGerenciaForm::MsgSemDonoNemPai);

    QWidget conteiner;
    conteiner.resize(600, 400);
    conteiner.show();
    TGerenciaForm g(nullptr, &conteiner);

    QPointer<JanelaTeste> a = new JanelaTeste;
    g.AbrirFormMDI(a.data());
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->FormMDI());
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->parentWidget(), &conteiner);
    // Styled when shown.
    EXPECT_EQ(a->botao->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(a->grade->editTriggers(), QAbstractItemView::NoEditTriggers);

    // The window shown now is only brought to the front.
    g.AbrirFormMDI(a.data());
    EXPECT_TRUE(a);
    EXPECT_EQ(g.UltimoFormAberto(), a.data());

    // It cannot be opened modally meanwhile.
    EXPECT_EQ(mensagemDe([&] { g.AbrirFormModal(a.data()); }), TGerenciaForm::MsgModalJaMDI);

    // Another window closes and frees it.
    QPointer<JanelaTeste> b;
    // b is still null: the manager creates the window from the pointer's type and stores it in b.
    g.AbrirFormMDI(b);
    ASSERT_TRUE(b);
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(g.UltimoFormAberto(), b.data());
    QPointer<JanelaTeste> b2 = b;
    g.AbrirFormMDI(b);
    EXPECT_EQ(b.data(), b2.data());

    // Closed by the user: freed and forgotten.
    b->close();
    QApplication::processEvents();
    // processEvents does not deliver deferred deletes posted at this loop level, so they are sent
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b2.isNull());
    EXPECT_EQ(g.UltimoFormAberto(), nullptr);

    // Modal windows return their result.
    QPointer<JanelaTeste> c;
    // Captures c by reference because it is null now and is filled only once AbrirFormModal has
    // created the window.
    QTimer::singleShot(0, [&c] {
        if (c)
            c->accept();
    });
    EXPECT_EQ(g.AbrirFormModal(c), int(QDialog::Accepted));
    EXPECT_EQ(g.AbrirFormModal(static_cast<TFrmBaseQUARV*>(nullptr)), 0);
    delete c.data();
}

TEST(GerenciaForm, JanelaEmbutidaNaoUsaEventosDeAtivacao)
{
    QWidget conteiner;
    conteiner.show();
    TGerenciaForm g(&conteiner, &conteiner);
    QPointer<JanelaTeste> a = new JanelaTeste;
    a->OnActivate = [] {};
    QString texto;
    QTimer::singleShot(0, [&texto] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texto = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    g.AbrirFormMDI(a.data());
    EXPECT_EQ(texto, TFrmBaseQUARV::MsgEventosMDI);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
}
