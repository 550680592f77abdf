// The generation window's choices: what QUARVPARAMS.ini restores, the rules of
// the run type, month and entity lists, and the checks of "Confirmar".

#include "app/inifile.h"
#include "tests/generation_ui/janelateste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Checks how the window's lists are filled and restored and when "Confirmar" refuses to start.
// Each test first prepares the settings file or the database, then opens the window with abrir(),
// because the restored state is read right after opening. Choices are then made by setting a
// list's index and calling ComboTipoChange() directly, which applies the rules of the run type to
// the month and entity lists. Refusals are read from the messages gathered in ui, together with
// the absence of output files.
class Escolhas : public JanelaGeracaoTeste {
protected:
    // Has to run before abrir(). The three numbers are list positions, not codes: month 4 comes
    // back as "05 - MAIO" and entity 0 is the first row. A failed save ends only this helper; the
    // calling test goes on with the failure recorded.
    void gravarIni(int tipo, int mes, int entidade, const QString& caminho) {
        quarv::IniFile ini(TFrmGeraSicom::arquivoIni());
        ini.writeInteger(QStringLiteral("QUARV"), QStringLiteral("TipoUltimaGeracao"), tipo);
        ini.writeInteger(QStringLiteral("QUARV"), QStringLiteral("UltimoMesGerado"), mes);
        ini.writeInteger(QStringLiteral("QUARV"), QStringLiteral("UltimaEntidadeGerada"), entidade);
        ini.writeString(QStringLiteral("QUARV"), QStringLiteral("Caminho"), caminho);
        ASSERT_TRUE(ini.save());
    }
    // Counts the matches instead of stopping at the first, so an item added twice shows up as 2.
    // Needs an open window.
    int consolidados() const {
        int n = 0;
        for (int i = 0; i < janela->comboEntidade->count(); ++i)
            n += janela->comboEntidade->itemText(i) == TFrmGeraSicom::kConsolidado;
        return n;
    }
};

TEST_F(Escolhas, WithoutIniNothingIsChosenAndTheArchiveIsTicked) {
    // A settings file left from another run would be restored and hide the empty start checked
    // here.
    QFile::remove(TFrmGeraSicom::arquivoIni());
    TFrmGeraSicom& w = abrir();
    EXPECT_EQ(w.ComboTipo->currentIndex(), -1);
    EXPECT_EQ(w.ComboMes->currentIndex(), -1);
    EXPECT_FALSE(w.ComboMes->isEnabled());
    EXPECT_EQ(w.comboEntidade->currentIndex(), -1);
    EXPECT_TRUE(w.EdCaminho->text().isEmpty());
    EXPECT_TRUE(w.CKZIP->isChecked());
    EXPECT_EQ(w.RzPageControl1->currentIndex(), 0);
    EXPECT_EQ(w.LabContaErros->text(), QStringLiteral("..."));
    EXPECT_TRUE(w.BtnOk->isEnabled());
    EXPECT_TRUE(w.LabSemGerador->isHidden());

    // The entity list: "0000-NAME" per entity not merged, by name; all codes remembered.
    const QString nomes = base->umValor(QStringLiteral(
        "select list(empresa, ', ') from (select empresa from tabempresa where coalesce(incorporado, 'N') <> 'S' "
        "order by nome)"));
    // The subquery sorts by name before the codes are joined, so position i here must be row i of
    // the list.
    const QStringList codigos = nomes.split(QStringLiteral(", "));
    ASSERT_EQ(w.comboEntidade->count(), codigos.size());
    for (int i = 0; i < codigos.size(); ++i) {
        // Code 1 becomes "0001-": four padded digits and the dash, the five characters compared.
        EXPECT_EQ(w.comboEntidade->itemText(i).left(5), QStringLiteral("%1-").arg(codigos[i].toInt(), 4, 10, QLatin1Char('0')));
        EXPECT_EQ(w.comboEntidade->itemText(i), w.comboEntidade->itemText(i).toUpper());
    }
    std::vector<int> esperados;
    for (const QString& c : codigos)
        esperados.push_back(c.toInt());
    EXPECT_EQ(w.TodasEntidades, esperados);
}

// The first three numbers go into the settings file as list positions; the remaining fields are
// what the window must show after opening. An empty mesEsperado means no month is chosen.
struct CasoIni {
    const char* nome;
    int tipo, mes, entidade;
    int tipoEsperado;
    QString mesEsperado;
    bool mesHabilitado;
    bool entidadeEscolhida;
    int consolidados;
};

// Google Test finds this overload through the type's namespace and prints the case name in
// failures instead of the raw bytes.
void PrintTo(const CasoIni& c, std::ostream* os) { *os << c.nome; }

class IniRestaurado : public Escolhas, public ::testing::WithParamInterface<CasoIni> {};

TEST_P(IniRestaurado, RestoresTheChoices) {
    const CasoIni& c = GetParam();
    gravarIni(c.tipo, c.mes, c.entidade, QStringLiteral("/tmp/pasta sem barra"));
    TFrmGeraSicom& w = abrir();
    EXPECT_EQ(w.ComboTipo->currentIndex(), c.tipoEsperado);
    EXPECT_EQ(w.ComboMes->currentText(), c.mesEsperado);
    EXPECT_EQ(w.ComboMes->isEnabled(), c.mesHabilitado);
    // Only whether some entity is chosen is compared; position 999 lies past the end of the list
    // and must leave none.
    EXPECT_EQ(w.comboEntidade->currentIndex() >= 0, c.entidadeEscolhida);
    EXPECT_EQ(w.EdCaminho->text(), QStringLiteral("/tmp/pasta sem barra"));
    EXPECT_EQ(consolidados(), c.consolidados);
}

// The month is restored independently of the type: type 9 is past the list and selects nothing,
// yet month 0 still shows "01 - JANEIRO", disabled. The names become part of the test names, so
// they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Casos, IniRestaurado,
    ::testing::Values(
        // Planning run with a month: the month shows but stays disabled.
        CasoIni{"PlanejamentoComMes", 0, 4, 0, 0, QStringLiteral("05 - MAIO"), false, true, 0},
        CasoIni{"Mensal", 1, 2, 1, 1, QStringLiteral("03 - MARÇO"), true, true, 0},
        CasoIni{"FolhaSemMes", 2, -1, 0, 2, QString(), true, true, 0},
        CasoIni{"BalancoTemConsolidado", 3, 0, 0, 3, QStringLiteral("01 - JANEIRO"), false, true, 1},
        CasoIni{"EntidadeAlemDaLista", 1, 0, 999, 1, QStringLiteral("01 - JANEIRO"), true, false, 0},
        CasoIni{"TipoAlemDaLista", 9, 0, 0, -1, QStringLiteral("01 - JANEIRO"), false, true, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Escolhas, RunTypeRulesForTheConsolidatedItemAndTheMonth) {
    QFile::remove(TFrmGeraSicom::arquivoIni());
    TFrmGeraSicom& w = abrir();
    const int entidades = w.comboEntidade->count();
    w.ComboTipo->setCurrentIndex(1);
    w.ComboTipoChange();
    EXPECT_TRUE(w.ComboMes->isEnabled());
    // A month is set here so that its clearing by the next type change can be seen.
    w.ComboMes->setCurrentIndex(4);
    // Choosing the balance type twice must not add the consolidated item a second time.
    for (int vez = 0; vez < 2; ++vez) {
        w.ComboTipo->setCurrentIndex(3);
        w.ComboTipoChange();
    }
    EXPECT_EQ(consolidados(), 1);
    EXPECT_EQ(w.comboEntidade->count(), entidades + 1);
    EXPECT_EQ(w.ComboMes->currentIndex(), -1);  // any type clears the month
    EXPECT_FALSE(w.ComboMes->isEnabled());
    w.ComboTipo->setCurrentIndex(2);
    w.ComboTipoChange();
    EXPECT_EQ(consolidados(), 0);
    EXPECT_EQ(w.comboEntidade->count(), entidades);
    EXPECT_TRUE(w.ComboMes->isEnabled());
}

// tipo and mes are list positions, with -1 for no choice; entidade picks the first row or none.
struct CasoFalha {
    const char* nome;
    int tipo, mes;
    bool entidade;
    const char* caminho;  // "<saida>" is the test's output folder
    const char* mensagem;
};

void PrintTo(const CasoFalha& c, std::ostream* os) { *os << c.nome; }

class ChecagensConfirmar : public Escolhas, public ::testing::WithParamInterface<CasoFalha> {};

TEST_P(ChecagensConfirmar, RefusesWithItsMessageAndStartsNothing) {
    const CasoFalha& c = GetParam();
    QFile::remove(TFrmGeraSicom::arquivoIni());
    TFrmGeraSicom& w = abrir();
    w.ComboTipo->setCurrentIndex(c.tipo);
    // Must come before the month is set, since the handler clears it. In the other order
    // "SemEntidade" would lose month 4 and stop at the month message instead.
    w.ComboTipoChange();
    w.ComboMes->setCurrentIndex(c.mes);
    w.comboEntidade->setCurrentIndex(c.entidade ? 0 : -1);
    QString caminho = QString::fromUtf8(c.caminho);
    caminho.replace(QStringLiteral("<saida>"), base->saida());
    w.EdCaminho->setText(caminho);
    bool iniciou = false;
    // The flag keeps a true once seen, so a run that started and ended at once would still be
    // noticed.
    QObject::connect(&w, &TFrmGeraSicom::execucaoEmAndamento, [&](bool em) { iniciou |= em; });

    w.BtnOkClick();
    // Comparing the whole list proves that one message appears and the checks stop at the first
    // failure: "SemTipo" also lacks a month, but only the type is asked for.
    EXPECT_EQ(ui.textos(), QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_FALSE(iniciou);
    EXPECT_FALSE(w.emExecucao());
    EXPECT_FALSE(QFile::exists(TFrmGeraSicom::arquivoIni()));
    EXPECT_TRUE(base->arquivosSaida().isEmpty());
    EXPECT_TRUE(w.BtnOk->isEnabled());
}

// Three spaces count as a blank folder. The last case uses the planning type without a month, so
// it gets as far as the folder check, whose message shows the path with a slash added.
INSTANTIATE_TEST_SUITE_P(
    Casos, ChecagensConfirmar,
    ::testing::Values(
        CasoFalha{"SemTipo", -1, -1, true, "<saida>", "Informe o \"Tipo de Geração\"!!!"},
        CasoFalha{"MensalSemMes", 1, -1, true, "<saida>", "Informe o \"Mês de Referência\"!!!"},
        CasoFalha{"FolhaSemMes", 2, -1, true, "<saida>", "Informe o \"Mês de Referência\"!!!"},
        CasoFalha{"SemEntidade", 1, 4, false, "<saida>", "Informe a Entidade!!!"},
        CasoFalha{"CaminhoEmBranco", 1, 4, true, "   ", "Informe o caminho de Geração dos Arquivos!!!"},
        CasoFalha{"CaminhoInexistente", 0, -1, true, "/nao/existe/pasta",
                  "Caminho selecionado não é válido!!!\nA pasta \"/nao/existe/pasta/\" não existe."}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Escolhas, AnExerciseWithoutGeneratorIsToldAndCallsNothing) {
    base->executa(QStringLiteral("update cadcli set mexer = 2020"));
    // Closed so that the exercise is read again with the new year when the window opens.
    base->dm().qrCliente.close();
    TFrmGeraSicom& w = abrir();
    EXPECT_FALSE(w.LabSemGerador->isHidden());
    EXPECT_TRUE(w.LabSemGerador->text().contains(QStringLiteral("2020")));
    EXPECT_FALSE(w.BtnOk->isEnabled());
    EXPECT_FALSE(w.btnImprimir->isEnabled());
    EXPECT_EQ(w._DmGeracao, nullptr);

    // Even when asked directly, nothing runs and no missing generator is called.
    w.ComboTipo->setCurrentIndex(1);
    w.ComboTipoChange();
    w.ComboMes->setCurrentIndex(4);
    w.comboEntidade->setCurrentIndex(0);
    w.EdCaminho->setText(base->saida());
    // With the button enabled by hand and its handler called directly, the refusal has to come
    // from the handler itself.
    w.BtnOk->setEnabled(true);
    w.BtnOkClick();
    EXPECT_FALSE(w.emExecucao());
    ASSERT_FALSE(ui.mensagens.empty());
    EXPECT_TRUE(ui.ultima().contains(QStringLiteral("2020")));
    EXPECT_EQ(ui.mensagens.back().tipo, quarv::MessageKind::Warning);
    // Printing and cancelling must also cope with _DmGeracao being null.
    w.btnImprimirClick();
    w.BtnCancelClick();
    EXPECT_TRUE(base->arquivosSaida().isEmpty());
    EXPECT_TRUE(ui.relatorios.empty());
}

}  // namespace
