// The generation subsystem registers its window with the program entry: the
// main window's "btnGerar" opens the generation window in the MDI area.

#include "app/ui/registroformularios.h"
#include "generation/ui/janelasgeracao.h"
#include "tests/generation_ui/janelateste.h"

namespace {

class RegistroJanelas : public JanelaGeracaoTeste {
protected:
    void TearDown() override {
        TRegistroFormularios::limpar();
        JanelaGeracaoTeste::TearDown();
    }
};

TEST_F(RegistroJanelas, BtnGerarOpensTheGenerationWindowInTheMdiArea) {
    TRegistroFormularios::limpar();
    ASSERT_EQ(TRegistroFormularios::buscar(QStringLiteral("btnGerar")), nullptr);
    registrarJanelasGeracao();

    const FormularioRegistrado* f = TRegistroFormularios::buscar(QStringLiteral("btnGerar"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->modo, ModoAbertura::MDI);
    QWidget dono;
    std::unique_ptr<QWidget> janela(f->criar(&dono));
    ASSERT_NE(janela, nullptr);
    EXPECT_NE(qobject_cast<TFrmGeraSicom*>(janela.get()), nullptr);
    EXPECT_EQ(janela->parentWidget(), &dono);
}

}  // namespace
