// Runs started from the generation window on a generated demo database: the
// file list with its status texts and images, the remembered choices, the log
// page on a pre-check stop, cancellation, and the window's conduct while a run
// lasts (no second run, no closing, no input elsewhere).

#include "app/inifile.h"
#include "tests/generation_ui/janelateste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

namespace {

// Drives whole runs through the window and compares what it shows with the files on disk and the
// settings left behind. A test opens the window, calls escolher() to fill in the choices, then
// either waits with confirmarEEsperar() or calls BtnOkClick() and acts while the run is still
// going. Messages are collected in ui, whose aoMostrar callback lets a test inspect the window at
// the moment a message is up. Lists and messages are read once the run has ended, and the messages
// are cleared between two runs of one test.
class ExecucaoJanela : public JanelaGeracaoTeste {
protected:
    // Chooses a run of the first entity that has budget allocations and court codes.
    void escolher(int tipo, int mes, const QString& caminho, bool zip = true) {
        // Takes the lowest code that qualifies, so the same database gives the same entity each
        // time. The window must already be open, as the entity is then looked up in its list.
        const QString entidade = base->umValor(QStringLiteral(
            "select first 1 e.empresa from tabempresa e where e.codaudesp is not null and e.tipo is not null and "
            "exists (select 1 from desdis d where d.empresa = e.empresa and d.extra = 'N') order by e.empresa"));
        ASSERT_FALSE(entidade.isEmpty());
        m_entidade = entidade;
        // The items start with the padded code, so code 1 is searched as "0001-"; the dash ends
        // the code and keeps the match exact.
        const int i = janela->comboEntidade->findText(
            QStringLiteral("%1-").arg(entidade.toInt(), 4, 10, QLatin1Char('0')), Qt::MatchStartsWith);
        ASSERT_GE(i, 0);
        janela->ComboTipo->setCurrentIndex(tipo);
        // Called between type and month because it clears the month; set earlier, the month would
        // be lost.
        janela->ComboTipoChange();
        janela->ComboMes->setCurrentIndex(mes);
        janela->comboEntidade->setCurrentIndex(i);
        janela->EdCaminho->setText(caminho);
        janela->CKZIP->setChecked(zip);
    }
    // Counts line feeds, so a CR LF ending counts once. A file that cannot be opened gives -1,
    // which no row's line count can equal, so a missing file fails the comparison.
    static int linhasNoDisco(const QString& caminho) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        return int(f.readAll().count('\n'));
    }
    // The code as the database returns it, without padding, since the archive's name carries it
    // that way. Filled by escolher().
    QString m_entidade;
};

TEST_F(ExecucaoJanela, AMonthlyRunFillsTheFileListWithStatusTextsAndImages) {
    QFile::remove(TFrmGeraSicom::arquivoIni());
    TFrmGeraSicom& w = abrir();
    // Typed without the trailing separator: the files go inside that folder.
    QString pasta = base->saida();
    // Removes the final separator of the output folder. The run must put it back in PathTxt, while
    // the settings file and the next window keep the text as typed.
    pasta.chop(1);
    escolher(1, 4, pasta);
    std::vector<bool> sinais;
    QObject::connect(&w, &TFrmGeraSicom::execucaoEmAndamento, [&](bool em) { sinais.push_back(em); });

    confirmarEEsperar();
    // Exactly one start and one end are expected, in that order; a repeated signal would make the
    // list longer.
    EXPECT_EQ(sinais, (std::vector<bool>{true, false}));
    // Every layout is written and the demo entity's month is clean.
    EXPECT_EQ(ui.ultima(), QStringLiteral("Arquivos gerados com Sucesso!!!"));
    EXPECT_EQ(w.PathTxt, base->saida());

    // One row per file, as on disk, in the run's order.
    ASSERT_EQ(w.lstArqs->topLevelItemCount(), 40);
    // The first two names are fixed, while later ones end in month and year: month position 4
    // gives "0519" in DSI0519.txt.
    EXPECT_EQ(w.lstArqs->topLevelItem(0)->text(0), QStringLiteral("IDE.TXT"));
    EXPECT_EQ(w.lstArqs->topLevelItem(1)->text(0), QStringLiteral("ORGAO.TXT"));
    EXPECT_EQ(w.lstArqs->topLevelItem(39)->text(0), QStringLiteral("DSI0519.txt"));
    for (int i = 0; i < 40; ++i) {
        const QTreeWidgetItem* item = w.lstArqs->topLevelItem(i);
        SCOPED_TRACE(item->text(0).toStdString());
        // The row's state is stored as a number in the first column's user data, apart from the
        // status text in column 4.
        const auto estado = EstadoArquivo(item->data(0, Qt::UserRole).toInt());
        EXPECT_FALSE(item->icon(0).isNull());
        // After a finished run no row may still be marked as being filled.
        EXPECT_NE(estado, EstadoArquivo::SendoPreenchido);
        EXPECT_NE(estado, EstadoArquivo::DadosIncorretos);
        if (estado == EstadoArquivo::ComSucesso) {
            EXPECT_TRUE(item->text(4).isEmpty());
        } else if (estado == EstadoArquivo::ComAdvertencia) {
            EXPECT_EQ(item->text(4), QStringLiteral("COM ADVERTÊNCIA!"));
        }
        // The row's line count is checked against the file itself, so a count that drifted from
        // what was written would fail.
        EXPECT_EQ(item->text(1).toInt(), linhasNoDisco(base->saida() + item->text(0)));
        EXPECT_TRUE(item->text(3).endsWith(QStringLiteral(" Kb")));
        EXPECT_FALSE(item->text(2).isEmpty());
    }
    // These nine files have no data for the month, yet each still has one line, hence the count of
    // "1" beside the state NenhumaInformacao.
    for (const char* c : {"DMR", "ABL", "RPL", "HBL", "JGL", "HML", "PRL", "ARP", "DSI"}) {
        const auto itens = w.lstArqs->findItems(QString::fromLatin1(c) + QStringLiteral("0519.txt"), Qt::MatchExactly);
        ASSERT_EQ(itens.size(), 1) << c;
        EXPECT_EQ(EstadoArquivo(itens[0]->data(0, Qt::UserRole).toInt()), EstadoArquivo::NenhumaInformacao) << c;
        EXPECT_EQ(itens[0]->text(1), QStringLiteral("1")) << c;
    }
    EXPECT_FALSE(w.LabContaErros->text().contains(QStringLiteral("Encontrado")));
    // The total bar counts files, so it ends at the number of rows.
    EXPECT_EQ(w.ProgTotal->maximum(), 40);
    EXPECT_EQ(w.ProgTotal->value(), 40);
    EXPECT_TRUE(QFile::exists(base->saida() + QStringLiteral("QUARV_MENSAL_") + m_entidade + QStringLiteral("_05.zip")));

    // Controls back; the choices remembered as chosen and typed.
    EXPECT_TRUE(w.BtnOk->isEnabled());
    EXPECT_TRUE(w.BtnSair->isEnabled());
    EXPECT_TRUE(w.ComboMes->isEnabled());
    EXPECT_FALSE(w.BtnCancel->isEnabled());
    // Opened after the run so that it reads what the confirmation saved. Type, month and entity
    // are stored as list positions, so month 4 stands for May and the entity is compared with
    // currentIndex(), not with its code.
    const quarv::IniFile ini(TFrmGeraSicom::arquivoIni());
    EXPECT_EQ(ini.readInteger(QStringLiteral("QUARV"), QStringLiteral("TipoUltimaGeracao")), 1);
    EXPECT_EQ(ini.readInteger(QStringLiteral("QUARV"), QStringLiteral("UltimoMesGerado")), 4);
    EXPECT_EQ(ini.readInteger(QStringLiteral("QUARV"), QStringLiteral("UltimaEntidadeGerada")),
              w.comboEntidade->currentIndex());
    EXPECT_EQ(ini.readString(QStringLiteral("QUARV"), QStringLiteral("Caminho")), pasta);

    // A new window restores them.
    janela.reset();
    TFrmGeraSicom& outra = abrir();
    EXPECT_EQ(outra.ComboTipo->currentIndex(), 1);
    EXPECT_EQ(outra.ComboMes->currentText(), QStringLiteral("05 - MAIO"));
    EXPECT_EQ(outra.comboEntidade->currentText().left(4).toInt(), m_entidade.toInt());
    EXPECT_EQ(outra.EdCaminho->text(), pasta);
}

TEST_F(ExecucaoJanela, APreCheckStopShowsTheLogPageWithItsRecords) {
    // Picks the highest code. Once its court code is removed, escolher() can no longer select it,
    // so the run is stopped by an entity other than the chosen one.
    const QString outra = base->umValor(QStringLiteral(
        "select first 1 e.empresa from tabempresa e where exists (select 1 from desdis d where d.empresa = "
        "e.empresa and d.extra = 'N') order by e.empresa desc"));
    base->executa(QStringLiteral("update tabempresa set codaudesp = null where empresa = ") + outra);
    TFrmGeraSicom& w = abrir();
    escolher(1, 4, base->saida());
    // The log is on screen behind the run's warning.
    int registrosNaMensagem = -1;
    // The rows are counted while the warning is on screen. The initial -1 remains if the warning
    // never comes, and a log filled only afterwards would give a different count from the final n.
    ui.aoMostrar = [&](const QString& texto) {
        if (texto == QStringLiteral("Existem inconsistências a serem corrigidas!!!"))
            registrosNaMensagem = w.DBGrid1->model()->rowCount();
    };

    confirmarEEsperar();
    EXPECT_TRUE(ui.textos().contains(QStringLiteral("Existem inconsistências a serem corrigidas!!!")));
    EXPECT_EQ(w.RzPageControl1->currentIndex(), 1);
    const int n = w.DBGrid1->model()->rowCount();
    // Stops the test if the log is empty, as the checks below read its first row.
    ASSERT_GE(n, 1);
    EXPECT_EQ(registrosNaMensagem, n);
    EXPECT_EQ(w.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Erro"));
    EXPECT_EQ(w.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    EXPECT_EQ(w.DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("I.0001"));
    EXPECT_EQ(w.DBGrid1->model()->index(0, 4).data().toString(), QStringLiteral("I"));
    EXPECT_EQ(w.DBGrid1->currentIndex().row(), 0);
    // Only the beginning is compared, because the entity's name follows the dash.
    EXPECT_TRUE(w.DBMemo1->toPlainText().startsWith(
        QStringLiteral("Código do TCM não informado para a Unidade Gestora ") + outra + QStringLiteral("-")));
    EXPECT_EQ(w.DBMemo2->toPlainText(), QStringLiteral("Clique no botão Configurações e informe"));
    // The label changes between singular and plural, and the number of records depends on the
    // database.
    EXPECT_EQ(w.LabContaErros->text(),
              n == 1 ? QStringLiteral("1 Erro Encontrado.") : QStringLiteral("%1 Erros Encontrados.").arg(n));
    EXPECT_EQ(w.lstArqs->topLevelItemCount(), 0);
    EXPECT_TRUE(base->arquivosSaida().isEmpty());
    EXPECT_TRUE(w.BtnOk->isEnabled());

    // Moving to another record shows its texts; changing pages goes back to the first.
    if (n > 1) {
        // Leaves the first record on purpose; otherwise finding row 0 after the page changes would
        // prove nothing. With a single record there is nowhere to move, hence the condition above.
        w.DBGrid1->selectRow(n - 1);
        w.RzPageControl1->setCurrentIndex(0);
        w.RzPageControl1->setCurrentIndex(1);
        EXPECT_EQ(w.DBGrid1->currentIndex().row(), 0);
    }
}

TEST_F(ExecucaoJanela, CancelStopsTheRunWithoutArchiveAndWithoutSuccess) {
    TFrmGeraSicom& w = abrir();
    escolher(1, 4, base->saida());
    w.BtnOkClick();
    // BtnOkClick() returns while the run is still in progress, which is what makes cancelling it
    // from here possible.
    ASSERT_TRUE(w.emExecucao());
    EXPECT_TRUE(w.BtnCancel->isEnabled());
    w.BtnCancelClick();  // taken at once, even before the run has cleared its flag
    ASSERT_TRUE(esperar([&] { return !w.emExecucao(); }));
    EXPECT_TRUE(ui.textos().contains(QStringLiteral("Operação Cancelada pelo Usuário!!!")));
    EXPECT_FALSE(ui.textos().contains(QStringLiteral("Arquivos gerados com Sucesso!!!")));
    // A full monthly run writes 40 files, so fewer shows that it stopped on the way.
    EXPECT_LT(base->arquivosSaida().size(), 40);
    EXPECT_TRUE(base->arquivosSaida().filter(QStringLiteral(".zip")).isEmpty());
    // The cancellation may come before the first file, leaving no rows. If there are some, the
    // last is the file being filled when the run stopped, and it keeps that state.
    if (w.lstArqs->topLevelItemCount() > 0) {
        const QTreeWidgetItem* ultimo = w.lstArqs->topLevelItem(w.lstArqs->topLevelItemCount() - 1);
        EXPECT_EQ(EstadoArquivo(ultimo->data(0, Qt::UserRole).toInt()), EstadoArquivo::SendoPreenchido);
    }
    EXPECT_TRUE(w.BtnOk->isEnabled());
    EXPECT_FALSE(w.BtnCancel->isEnabled());

    // The next run of the window is not cancelled: it reaches its end.
    ui.mensagens.clear();
    confirmarEEsperar();
    EXPECT_EQ(ui.ultima(), QStringLiteral("Arquivos gerados com Sucesso!!!"));
    EXPECT_FALSE(ui.textos().contains(QStringLiteral("Operação Cancelada pelo Usuário!!!")));
    EXPECT_EQ(w.lstArqs->topLevelItemCount(), 40);
}

TEST_F(ExecucaoJanela, WhileARunLastsNothingElseStartsClosesOrTakesInput) {
    TFrmGeraSicom& w = abrir();
    escolher(2, 2, base->saida());
    // A separate top-level button stands for the rest of the program.
    QPushButton fora(QStringLiteral("Configurações"));
    fora.show();
    int cliquesFora = 0;
    QObject::connect(&fora, &QPushButton::clicked, [&] { ++cliquesFora; });
    // Sends a press and a release to the middle of the widget, since a button reports a click only
    // when both arrive. They go through QApplication, so event filters installed on the
    // application see them as they would real input.
    auto clicar = [](QWidget* alvo) {
        const QPointF p(alvo->width() / 2.0, alvo->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, p, alvo->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, p, alvo->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(alvo, &press);
        QApplication::sendEvent(alvo, &release);
    };

    // Set only inside the callback. If the success message never came, none of the checks in it
    // would run, and this flag is what makes the test fail then.
    bool verificado = false;
    // The run waits while its result message is up: look at the window then.
    ui.aoMostrar = [&](const QString& texto) {
        if (texto != QLatin1String("Arquivos gerados com Sucesso!!!"))
            return;
        verificado = true;
        EXPECT_TRUE(w.emExecucao());
        EXPECT_TRUE(TFrmGeraSicom::execucaoGlobalEmAndamento());
        EXPECT_FALSE(w.BtnOk->isEnabled());
        EXPECT_FALSE(w.BtnSair->isEnabled());
        EXPECT_FALSE(w.ComboTipo->isEnabled());
        EXPECT_FALSE(w.EdCaminho->isEnabled());
        EXPECT_TRUE(w.BtnCancel->isEnabled());
        // close() returns false when the window ignores the close event.
        EXPECT_FALSE(w.close());  // refused
        w.BtnOkClick();           // no second run
        clicar(&fora);
        EXPECT_EQ(cliquesFora, 0);
    };
    confirmarEEsperar();
    EXPECT_TRUE(verificado);
    EXPECT_FALSE(TFrmGeraSicom::execucaoGlobalEmAndamento());
    // One message and one row show that the second confirmation made during the run neither
    // started another run nor queued one for later.
    EXPECT_EQ(ui.textos().count(QStringLiteral("Arquivos gerados com Sucesso!!!")), 1);
    EXPECT_EQ(w.lstArqs->topLevelItemCount(), 1);
    EXPECT_EQ(w.lstArqs->topLevelItem(0)->text(0), QStringLiteral("EFP0319.txt"));
    // Input elsewhere is taken again after the run.
    clicar(&fora);
    // The total is 1, not 2: the click made during the run was dropped, not held back and
    // delivered afterwards.
    EXPECT_EQ(cliquesFora, 1);
    EXPECT_TRUE(w.close());
}

TEST_F(ExecucaoJanela, TheConsolidatedItemPassesEveryListedEntityAndABalanceRunIsRefused) {
    TFrmGeraSicom& w = abrir();
    escolher(2, 2, base->saida());
    confirmarEEsperar();
    EXPECT_EQ(w.Entidade, std::vector<int>{m_entidade.toInt()});
    EXPECT_EQ(w.TipoArq, quarv::gen::TipoExecucao::Folha);

    ui.mensagens.clear();
    w.ComboTipo->setCurrentIndex(3);
    w.ComboTipoChange();
    // The item is looked up after ComboTipoChange(), because it is in the list only for the
    // balance type.
    w.comboEntidade->setCurrentIndex(w.comboEntidade->findText(TFrmGeraSicom::kConsolidado));
    confirmarEEsperar();
    EXPECT_EQ(w.TipoArq, quarv::gen::TipoExecucao::Balanco);
    // The consolidated item stands for no single code: the run receives the full list gathered
    // when the window opened, in place of the one entity of the payroll run before.
    EXPECT_EQ(w.Entidade, w.TodasEntidades);
    ASSERT_FALSE(ui.mensagens.empty());
    EXPECT_TRUE(ui.ultima().contains(QStringLiteral("BALANÇO"))) << ui.ultima().toStdString();
    EXPECT_FALSE(ui.textos().contains(QStringLiteral("Arquivos gerados com Sucesso!!!")));
    // A refused run must also give the controls back.
    EXPECT_TRUE(w.BtnOk->isEnabled());
}

}  // namespace
