/*
 * Opens real modal boxes and answers them from code. As a modal call blocks until its box closes,
 * each test first queues a zero-delay timer; the box's own event loop then runs it, and the
 * callback finds the box as the active modal widget, reads it and presses a button. The checks
 * cover titles, icons, button texts, returned choices and the width needed by the caption. The
 * timer must be queued before the call that opens the box, or nothing would close it.
 */
#include "app/ui/dialogos.h"
#include "app/ui/mensagensdialogspadraovcl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// What a box showed, copied while it is open because the widget may be gone once the call returns.
struct VistoNoDialogo {
    QString titulo;
    QString texto;
    QStringList botoes;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
};

}  // namespace

TEST(Dialogos, BotoesETitulosDosQuatroTipos)
{
    TMensagensDialogsPadraoVCL m;
    struct Caso {
        const char* nome;
        std::function<void()> mostrar;
        QString titulo;
        QMessageBox::Icon icone;
        QStringList botoes;
    };
    // The three kinds with a single Ok button. Confirm has two buttons and a result, so it is
    // tested separately.
    const Caso casos[] = {
        {"Erro", [&] { m.Erro(QStringLiteral("Falhou\rDe novo")); }, QStringLiteral("Erro"), QMessageBox::Critical,
         {QStringLiteral("Ok")}},
        {"Warning", [&] { m.Warning(QStringLiteral("Falhou\rDe novo")); }, QStringLiteral("Aviso"),
         QMessageBox::Warning, {QStringLiteral("Ok")}},
        {"Info", [&] { m.Info(QStringLiteral("Falhou\rDe novo")); }, QStringLiteral("Informação"),
         QMessageBox::Information, {QStringLiteral("Ok")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        VistoNoDialogo v;
        // The reference to v is valid because the callback runs while mostrar is still blocking in
        // this iteration.
        QTimer::singleShot(0, [&v] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            v.titulo = box->windowTitle();
            v.texto = box->text();
            v.icone = box->icon();
            for (QAbstractButton* b : box->buttons())
                v.botoes << b->text();
            // The click ends the modal loop and lets mostrar return.
            box->button(QMessageBox::Ok)->click();
        });
        c.mostrar();
        EXPECT_EQ(v.titulo, c.titulo);
        EXPECT_EQ(v.icone, c.icone);
        EXPECT_EQ(v.botoes, c.botoes);
        // The carriage return in the message has to reach the box as a line feed, or the text
        // would not break there.
        EXPECT_EQ(v.texto, QStringLiteral("Falhou\nDe novo"));
    }
}

TEST(Dialogos, ConfirmOfereceSimENaoEDevolveOEscolhido)
{
    TMensagensDialogsPadraoVCL m;
    {
        VistoNoDialogo v;
        QTimer::singleShot(0, [&v] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            v.titulo = box->windowTitle();
            v.icone = box->icon();
            for (QAbstractButton* b : box->buttons())
                v.botoes << b->text();
            // The order of the buttons depends on the platform's style, so they are sorted before
            // the comparison: "&Não" comes before "&Sim".
            v.botoes.sort();
            box->button(QMessageBox::Yes)->click();
        });
        // The Yes button pressed by the callback has to come back as the module's own Sim value,
        // not as the toolkit's constant.
        EXPECT_EQ(m.Confirm(QStringLiteral("Excluir?")), BotaoDialogo::Sim);
        EXPECT_EQ(v.titulo, QStringLiteral("Confirme"));
        EXPECT_EQ(v.icone, QMessageBox::Question);
        // The ampersands are part of the text: they mark the letter that works as the keyboard
        // shortcut.
        EXPECT_EQ(v.botoes, (QStringList{QStringLiteral("&Não"), QStringLiteral("&Sim")}));
    }
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(m.Confirm(QStringLiteral("Excluir?")), BotaoDialogo::Nao);

    // Through the factory once registered.
    TMensagensDialogsPadraoVCL::registrar();
    // The same exchange as above, but the call below goes through the static factory, which has to
    // forward both the question and the answer.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(TMensagensFactory::Confirm(QStringLiteral("Gravar?")), BotaoDialogo::Sim);
    // Registers an empty implementation again, since the factory is reached through static calls
    // and the registration would otherwise carry over into later tests.
    TMensagensFactory::registrar({});
}

TEST(Dialogos, CaixaComTituloProprio)
{
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Title and icon are checked inside the callback, while the box exists. The answer is
        // checked outside, from the value returned.
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Atenção"));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(quarv::dlg::CaixaMensagem(nullptr, QStringLiteral("Deseja realmente finalizar o Módulo TCM-GO?"),
                                        QStringLiteral("Atenção"), QMessageBox::Question,
                                        QMessageBox::Yes | QMessageBox::No),
              QMessageBox::No);
}

// A box with a short text is widened so that its frame shows the whole
// caption: at least the caption's text in the title bar's font (bold, as
// frames draw it) and room for the frame's icon and close button, each at
// least a line high, and a gap. (The toolkit alone leaves about 50 pixels
// beside the caption's text in its regular weight.)
TEST(Dialogos, CaixaLargaOBastanteParaOTitulo)
{
    struct Caso {
        const char* nome;
        QString titulo;
        QString texto;
    };
    // A long text, a text shorter than the caption and a caption much longer than its text: in the
    // last two the text alone would not make the box wide enough.
    const Caso casos[] = {
        {"TituloDoModulo", QStringLiteral("DRUMO GO (1.0.0.0)"), QStringLiteral("Registro gravado com Sucesso!!!")},
        {"TextoCurto", QStringLiteral("DRUMO GO (1.0.0.0)"), QStringLiteral("Ok")},
        {"TituloLongo", QStringLiteral("Atenção - Geração dos Arquivos do SICOM de Dezembro (Consolidado)"),
         QStringLiteral("Sim")},
    };
    // Takes the font the application assigns to title bars, so the expected width follows the
    // platform's fonts instead of a fixed pixel count.
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    fonte.setBold(true);
    const QFontMetrics fm(fonte);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Stays 0 if the callback finds no box, which then fails the comparison below.
        int largura = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QApplication::processEvents();  // any later layout pass
            largura = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        quarv::dlg::CaixaMensagem(nullptr, c.texto, c.titulo, QMessageBox::Information);
        EXPECT_GE(largura, fm.horizontalAdvance(c.titulo) + 3 * fm.height()) << largura;
    }
}

// NativeText goes through the installed translations, while PortableText would keep the English
// key names. The test therefore depends on the Portuguese texts set up for the whole test program.
TEST(Dialogos, NomesDeTeclasEmPortugues)
{
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_End).toString(QKeySequence::NativeText), QStringLiteral("Ctrl+Fim"));
    EXPECT_EQ(QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText), QStringLiteral("Espaço"));
    EXPECT_EQ(QKeySequence(Qt::SHIFT | Qt::Key_Home).toString(QKeySequence::NativeText), QStringLiteral("Shift+Início"));
    EXPECT_EQ(QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText), QStringLiteral("Esc"));
}
