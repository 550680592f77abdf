// What a user meets around a run of the generation window: the window fits a
// 1024x768 screen inside the main window, the log's solution wraps, an output
// file that cannot be written is shown as an error, and a termination signal
// stops a run in progress before the program ends.

#include "programa/frmprincipalrevorur.h"
#include "app/ui/sinaisencerramento.h"
#include "generation/ui/modelolog.h"
#include "tests/generation_ui/janelateste.h"

#include <QFile>
#include <QHeaderView>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include <csignal>

namespace {

class JanelaUsuario : public JanelaGeracaoTeste {
protected:
    // A run of the first entity with court codes, of the given type and month index.
    void escolher(TFrmGeraSicom& w, int tipo, int mes) {
        const QString entidade = base->umValor(QStringLiteral(
            "select first 1 e.empresa from tabempresa e where e.codaudesp is not null and e.tipo is not null and "
            "exists (select 1 from desdis d where d.empresa = e.empresa and d.extra = 'N') order by e.empresa"));
        ASSERT_FALSE(entidade.isEmpty());
        const int i = w.comboEntidade->findText(QStringLiteral("%1-").arg(entidade.toInt(), 4, 10, QLatin1Char('0')),
                                                Qt::MatchStartsWith);
        ASSERT_GE(i, 0);
        w.ComboTipo->setCurrentIndex(tipo);
        w.ComboTipoChange();
        w.ComboMes->setCurrentIndex(mes);
        w.comboEntidade->setCurrentIndex(i);
        w.EdCaminho->setText(base->saida());
        w.CKZIP->setChecked(false);
    }
};

// Whether the widget lies wholly inside the visible part of `area`.
bool dentro(const QWidget* w, const QWidget* area) {
    const QRect r(w->mapTo(area, QPoint(0, 0)), w->size());
    return w->isVisible() && area->rect().contains(r);
}

}  // namespace

TEST_F(JanelaUsuario, CabeNaJanelaPrincipalDeUmaTela1024x768) {
    // The main window as it stands on a 1024x768 screen without a window
    // manager (its own size, the work area 1004x725), the generation window
    // maximized in its MDI area as the "Gerar" button opens it.
    TFrmPrincipalREVORUR principal;
    principal.setAttribute(Qt::WA_DontShowOnScreen);
    principal.resize(1004, 725);
    principal.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(principal.size(), QSize(1004, 725));
    QMdiArea& area = *principal.mdiArea;

    auto* w = new TFrmGeraSicom;
    QMdiSubWindow* sub = area.addSubWindow(w);
    sub->showMaximized();
    QCoreApplication::processEvents();
    SCOPED_TRACE(QStringLiteral("room %1x%2, window's minimum %3x%4")
                     .arg(area.viewport()->width()).arg(area.viewport()->height())
                     .arg(w->minimumSizeHint().width()).arg(w->minimumSizeHint().height())
                     .toStdString());

    EXPECT_FALSE(area.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area.verticalScrollBar()->isVisible());
    for (QWidget* b : {static_cast<QWidget*>(w->BtnOk), static_cast<QWidget*>(w->BtnCancel),
                       static_cast<QWidget*>(w->BtnSair), static_cast<QWidget*>(w->ProgParcial)}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_TRUE(dentro(b, area.viewport()));
    }
    w->RzPageControl1->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dentro(w->btnImprimir, area.viewport()));
    EXPECT_TRUE(dentro(w->DBMemo2, area.viewport()));

    // A long solution wraps inside its box: no sideways scrolling.
    w->DBMemo2->setPlainText(QString::fromUtf8("Verifique o cadastro da entidade e informe o código do órgão no "
                                               "tribunal antes de gerar os arquivos do mês novamente, pois sem ele "
                                               "o arquivo não será aceito.")
                                 .repeated(3));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->DBMemo2->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(w->DBMemo2->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(w->DBMemo2->horizontalScrollBar()->isVisible());

    // On its own, the window opens inside the work area too.
    TFrmGeraSicom sozinha;
    EXPECT_LE(sozinha.width(), 1004);
    EXPECT_LE(sozinha.height(), 725);
    EXPECT_LE(sozinha.minimumSizeHint().width(), area.viewport()->width());
    EXPECT_LE(sozinha.minimumSizeHint().height(), area.viewport()->height());
}

TEST_F(JanelaUsuario, ArquivoQueNaoPodeSerGravadoEMostradoComoErro) {
    TFrmGeraSicom& w = abrir();
    escolher(w, 2, 4);  // payroll of May: one file, EFP0519.txt
    // A folder where the file should be: the run cannot write it.
    ASSERT_TRUE(QDir(base->saida()).mkdir(QStringLiteral("EFP0519.txt")));
    confirmarEEsperar();
    ASSERT_FALSE(ui.mensagens.empty());
    const auto& m = ui.mensagens.back();
    EXPECT_TRUE(m.texto.contains(QStringLiteral("EFP0519.txt"))) << m.texto.toStdString();
    EXPECT_EQ(m.tipo, quarv::MessageKind::Error) << m.texto.toStdString();
    // The file the run could not write is not left "being written".
    ASSERT_EQ(w.lstArqs->topLevelItemCount(), 1);
    EXPECT_EQ(w.lstArqs->topLevelItem(0)->data(0, Qt::UserRole).toInt(), int(EstadoArquivo::DadosIncorretos));
    EXPECT_EQ(w.lstArqs->topLevelItem(0)->text(4), QStringLiteral("INTERROMPIDO!"));
}

TEST_F(JanelaUsuario, SinalDeTerminoInterrompeAExecucaoEAvisaOFim) {
    TFrmGeraSicom& w = abrir();
    escolher(w, 1, 4);
    TSinaisEncerramento sinais;
    sinais.setExecucoes([] { TFrmGeraSicom::cancelarExecucoes(); },
                        [] { return TFrmGeraSicom::execucaoGlobalEmAndamento(); });
    std::vector<int> encerrar;
    QObject::connect(&sinais, &TSinaisEncerramento::encerrar, &sinais, [&](int s) { encerrar.push_back(s); });
    w.BtnOkClick();
    ASSERT_TRUE(w.emExecucao());
    TSinaisEncerramento::pedirEncerramento(SIGTERM);  // what the signal does
    ASSERT_TRUE(esperar([&] { return !encerrar.empty(); }, 60000));
    EXPECT_EQ(encerrar, std::vector<int>{SIGTERM});
    // By then the run has stopped, without success and without an archive.
    EXPECT_FALSE(TFrmGeraSicom::execucaoGlobalEmAndamento());
    EXPECT_FALSE(ui.textos().contains(QStringLiteral("Arquivos gerados com Sucesso!!!")));
    EXPECT_LT(base->arquivosSaida().size(), 40);
    EXPECT_TRUE(base->arquivosSaida().filter(QStringLiteral(".zip")).isEmpty());
}

TEST_F(JanelaUsuario, CadaExecucaoComecaLimpaEABarraDeRegistrosMostraAsLinhasDoArquivo) {
    TFrmGeraSicom& w = abrir();
    escolher(w, 2, 4);  // payroll of May: one file, EFP0519.txt
    confirmarEEsperar();
    ASSERT_EQ(w.lstArqs->topLevelItemCount(), 1) << ui.textos().join(u'|').toStdString();
    // The file's lines as they are on disk (CR LF ends).
    QFile efp(base->saida() + QStringLiteral("EFP0519.txt"));
    ASSERT_TRUE(efp.open(QIODevice::ReadOnly));
    const int linhas = int(efp.readAll().count("\r\n"));
    ASSERT_GT(linhas, 0);
    EXPECT_EQ(w.lstArqs->topLevelItem(0)->text(1), QString::number(linhas));
    EXPECT_EQ(w.ProgParcial->maximum(), linhas);
    EXPECT_EQ(w.ProgParcial->value(), linhas);
    EXPECT_EQ(w.LabRegAtu->text(), QStringLiteral("Registro %1 de %1").arg(linhas));
    EXPECT_EQ(w.ProgTotal->text(), QStringLiteral("1 de 1 arquivos"));

    // The next run is refused by its checks (an entity without its court
    // code): nothing of the run before stays on screen.
    const QString entidade = w.comboEntidade->currentText().left(4);
    ASSERT_EQ(base->executa(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = %1")
                                .arg(entidade.toInt())),
              1);
    ui.mensagens.clear();
    confirmarEEsperar();
    EXPECT_FALSE(ui.mensagens.empty());
    EXPECT_EQ(w.lstArqs->topLevelItemCount(), 0);
    EXPECT_FALSE(w.ProgTotal->isTextVisible());
    EXPECT_EQ(w.ProgTotal->value(), 0);
    EXPECT_EQ(w.ProgParcial->value(), 0);
    EXPECT_EQ(w.LabArqATU->text(), QStringLiteral("Arquivo Atual"));
    EXPECT_EQ(w.LabRegAtu->text(), QStringLiteral("Registro Atual"));

    // In the main window of a 1024x768 screen, the error count is read whole
    // and every column of the log, "Tipo" last, is on screen.
    TFrmPrincipalREVORUR principal;
    principal.setAttribute(Qt::WA_DontShowOnScreen);
    principal.resize(1004, 725);
    principal.show();
    QMdiSubWindow* sub = principal.mdiArea->addSubWindow(janela.release());
    sub->showMaximized();
    w.RzPageControl1->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.LabContaErros->text().endsWith(QStringLiteral("Encontrado.")) ||
                w.LabContaErros->text().endsWith(QStringLiteral("Encontrados.")))
        << w.LabContaErros->text().toStdString();
    EXPECT_GE(w.LabContaErros->contentsRect().width(),
              w.LabContaErros->fontMetrics().horizontalAdvance(w.LabContaErros->text()));
    EXPECT_TRUE(dentro(w.LabContaErros, principal.mdiArea->viewport()));
    QHeaderView* titulos = w.DBGrid1->horizontalHeader();
    EXPECT_LE(titulos->sectionViewportPosition(ModeloLog::ColTipo) + titulos->sectionSize(ModeloLog::ColTipo),
              w.DBGrid1->viewport()->width());
    EXPECT_GT(titulos->sectionSize(ModeloLog::ColDescricao), 200);
    const QByteArray pasta = qgetenv("QUARV_CAPTURAS");
    if (!pasta.isEmpty())
        principal.grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/gerar_txt_log.png"));
}

TEST_F(JanelaUsuario, SairFechaASubjanelaComSuaMoldura) {
    TFrmPrincipalREVORUR principal;
    principal.setAttribute(Qt::WA_DontShowOnScreen);
    principal.resize(1004, 725);
    principal.show();
    auto* w = new TFrmGeraSicom;
    QMdiSubWindow* sub = principal.mdiArea->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    QCoreApplication::processEvents();
    ASSERT_EQ(principal.mdiArea->subWindowList().size(), 1);
    QTest::mouseClick(w->BtnSair, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(principal.mdiArea->subWindowList().isEmpty());
}
