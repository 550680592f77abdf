// The generation window driven as a person drives it, by keys and clicks: the
// run type, month and entity picked by typing in their boxes, the folder
// typed, "Confirmar" clicked. The run gets the entity of the item typed and
// the month of the item, and a missing month stops it before anything is
// written. A folder that does not exist, is a file or cannot be written is
// refused with the folder named and the reason.

#include "tests/generation_ui/janelateste.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

class ConfirmarPorTeclado : public JanelaGeracaoTeste {
protected:
    void digitar(QWidget* w, const QString& texto) {
        w->setFocus();
        QTest::keyClicks(w, texto);
        QCoreApplication::processEvents();
    }
    void clicarConfirmar() {
        QTest::mouseClick(janela->BtnOk, Qt::LeftButton);
        ASSERT_TRUE(esperar([this] { return !janela->emExecucao(); })) << "the run did not end";
    }
};

TEST_F(ConfirmarPorTeclado, APayrollRunOfTheTypedEntityAndMonth) {
    QFile::remove(TFrmGeraSicom::arquivoIni());
    TFrmGeraSicom& w = abrir();
    digitar(w.ComboTipo, QStringLiteral("FOLHA"));
    ASSERT_EQ(w.ComboTipo->currentText(), QStringLiteral("FOLHA DE PAGAMENTO"));
    ASSERT_TRUE(w.ComboMes->isEnabled());
    digitar(w.ComboMes, QStringLiteral("03"));
    ASSERT_EQ(w.ComboMes->currentText(), QStringLiteral("03 - MARÇO"));
    // The city hall, entity 0001 of the demo.
    digitar(w.comboEntidade, QStringLiteral("0001"));
    ASSERT_TRUE(w.comboEntidade->currentText().startsWith(QStringLiteral("0001-")));
    digitar(w.EdCaminho, base->saida());
    w.CKZIP->setFocus();
    QTest::keyClick(w.CKZIP, Qt::Key_Space);  // no archive
    ASSERT_FALSE(w.CKZIP->isChecked());

    clicarConfirmar();
    EXPECT_EQ(ui.ultima(), QStringLiteral("Arquivos gerados com Sucesso!!!"));
    EXPECT_EQ(w.TipoArq, quarv::gen::TipoExecucao::Folha);
    EXPECT_EQ(w.Entidade, std::vector<int>{1});
    EXPECT_EQ(w.PathTxt, base->saida());
    ASSERT_EQ(w.lstArqs->topLevelItemCount(), 1);
    EXPECT_EQ(w.lstArqs->topLevelItem(0)->text(0), QStringLiteral("EFP0319.txt"));
    EXPECT_TRUE(QFile::exists(base->saida() + QStringLiteral("EFP0319.txt")));
    EXPECT_FALSE(QFile::exists(base->saida() + QStringLiteral("QUARV_FOLHA_1_03.zip")));
}

TEST_F(ConfirmarPorTeclado, AMonthlyRunWithoutMonthIsRefusedAndNothingIsWritten) {
    QFile::remove(TFrmGeraSicom::arquivoIni());
    TFrmGeraSicom& w = abrir();
    digitar(w.ComboTipo, QStringLiteral("BALANCETE"));
    ASSERT_EQ(w.ComboTipo->currentText(), QStringLiteral("BALANCETE MENSAL"));
    ASSERT_EQ(w.ComboMes->currentIndex(), -1);
    digitar(w.comboEntidade, QStringLiteral("0001"));
    digitar(w.EdCaminho, base->saida());

    clicarConfirmar();
    EXPECT_EQ(ui.textos(), QStringList{QStringLiteral("Informe o \"Mês de Referência\"!!!")});
    EXPECT_EQ(w.lstArqs->topLevelItemCount(), 0);
    EXPECT_TRUE(base->arquivosSaida().isEmpty());
    // A refused confirmation remembers nothing.
    EXPECT_FALSE(QFile::exists(TFrmGeraSicom::arquivoIni()));

    // The month typed, the same confirmation runs.
    ui.mensagens.clear();
    digitar(w.ComboMes, QStringLiteral("05"));
    ASSERT_EQ(w.ComboMes->currentText(), QStringLiteral("05 - MAIO"));
    clicarConfirmar();
    EXPECT_EQ(ui.ultima(), QStringLiteral("Arquivos gerados com Sucesso!!!"));
    EXPECT_EQ(w.lstArqs->topLevelItemCount(), 40);
    EXPECT_TRUE(QFile::exists(base->saida() + QStringLiteral("QUARV_MENSAL_1_05.zip")));
}

struct CasoPasta {
    const char* nome;
    const char* pasta;  // "<saida>" is the test's output folder
    const char* motivo;  // the line after "Caminho selecionado não é válido!!!"; %1 the folder
};
void PrintTo(const CasoPasta& c, std::ostream* os) { *os << c.nome; }

class PastaRecusada : public ConfirmarPorTeclado, public ::testing::WithParamInterface<CasoPasta> {};

TEST_P(PastaRecusada, TheMessageNamesTheFolderAndWhyAndNothingRuns) {
    const CasoPasta& c = GetParam();
    QFile::remove(TFrmGeraSicom::arquivoIni());
    QFile arquivo(base->saida() + QStringLiteral("texto.txt"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    TFrmGeraSicom& w = abrir();
    digitar(w.ComboTipo, QStringLiteral("PPA"));
    ASSERT_EQ(w.ComboTipo->currentText(), QStringLiteral("PPA - LDO - LOA"));
    digitar(w.comboEntidade, QStringLiteral("0001"));
    QString pasta = QString::fromUtf8(c.pasta);
    pasta.replace(QStringLiteral("<saida>"), base->saida());
    digitar(w.EdCaminho, pasta);
    ASSERT_EQ(w.EdCaminho->text(), pasta);
    bool iniciou = false;
    QObject::connect(&w, &TFrmGeraSicom::execucaoEmAndamento, [&](bool em) { iniciou |= em; });

    clicarConfirmar();
    const QString mostrada = pasta.endsWith(u'/') ? pasta : pasta + u'/';
    EXPECT_EQ(ui.textos(), QStringList{QStringLiteral("Caminho selecionado não é válido!!!\n") +
                                       QString::fromUtf8(c.motivo).arg(mostrada)});
    EXPECT_FALSE(iniciou);
    EXPECT_EQ(w.focusWidget(), w.EdCaminho);
    EXPECT_EQ(w.EdCaminho->text(), pasta);  // kept as typed
    EXPECT_FALSE(QFile::exists(TFrmGeraSicom::arquivoIni()));
    EXPECT_EQ(QDir(base->saida()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("texto.txt")});
}

INSTANTIATE_TEST_SUITE_P(
    Pastas, PastaRecusada,
    ::testing::Values(CasoPasta{"Missing", "<saida>nao/existe", "A pasta \"%1\" não existe."},
                      CasoPasta{"MissingWithSeparator", "<saida>nada/", "A pasta \"%1\" não existe."},
                      // Nobody may create a file there, not even the administrator.
                      CasoPasta{"NotWritable", "/sys", "Não é possível gravar na pasta \"%1\"."}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ConfirmarPorTeclado, AFileTypedAsTheFolderIsNamedAsAFile) {
    QFile::remove(TFrmGeraSicom::arquivoIni());
    const QString arquivo = base->saida() + QStringLiteral("texto.txt");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    TFrmGeraSicom& w = abrir();
    digitar(w.ComboTipo, QStringLiteral("PPA"));
    digitar(w.comboEntidade, QStringLiteral("0001"));
    digitar(w.EdCaminho, arquivo);
    clicarConfirmar();
    EXPECT_EQ(ui.textos(),
              QStringList{QStringLiteral("Caminho selecionado não é válido!!!\n\"%1\" não é uma pasta.").arg(arquivo)});
    EXPECT_EQ(w.focusWidget(), w.EdCaminho);
}

}  // namespace
