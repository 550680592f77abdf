// A suite trigger that refuses a change with a Portuguese message (here, the
// court code of a payment order, which the monthly run numbers): the message
// reaches the user exactly as the trigger wrote it, in the window's message
// box and in quarv-gerar's output.

#include "app/ui/uiservicesqt.h"
#include "tests/generation_ui/janelateste.h"

#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace {

// The trigger's texts: the suite writes them in WIN1252.
const char* const kTextos[] = {
    "Alteração do código do TCE não permitida",
    "Período já encerrado: nº 12, preço € 1.234,56",
};

class MensagemDoGatilho : public JanelaGeracaoTeste {
protected:
    // Every update of a payment order's court code is refused with `texto`.
    void recusarNumeracao(const QString& texto) {
        base->executaComoDono(QStringLiteral("create or alter exception e_codigo_tce 'x'"));
        base->executaComoDono(QStringLiteral("grant usage on exception e_codigo_tce to public"));
        base->executaComoDono(QStringLiteral("create or alter trigger subord_codigo_tce for subord before update as "
                                             "begin exception e_codigo_tce '%1'; end")
                                  .arg(texto));
    }
    void digitar(QWidget* w, const QString& texto) {
        w->setFocus();
        QTest::keyClicks(w, texto);
        QCoreApplication::processEvents();
    }
};

}  // namespace

// The December run of the city hall, typed and confirmed as a person does;
// the box the run's end shows is read as it stands on the screen and closed
// with its button.
TEST_F(MensagemDoGatilho, AJanelaMostraOTextoDoGatilhoComoFoiEscrito) {
    TUiServicesQt servicos;
    for (const char* t : kTextos) {
        const QString texto = QString::fromUtf8(t);
        SCOPED_TRACE(t);
        recusarNumeracao(texto);
        QFile::remove(TFrmGeraSicom::arquivoIni());
        TFrmGeraSicom& w = abrir();
        servicos.setDono(&w);
        quarv::setUiServices(&servicos);
        digitar(w.ComboTipo, QStringLiteral("BALANCETE"));
        ASSERT_EQ(w.ComboTipo->currentText(), QStringLiteral("BALANCETE MENSAL"));
        digitar(w.ComboMes, QStringLiteral("12"));
        ASSERT_EQ(w.ComboMes->currentText(), QStringLiteral("12 - DEZEMBRO"));
        digitar(w.comboEntidade, QStringLiteral("0001"));
        ASSERT_TRUE(w.comboEntidade->currentText().startsWith(QStringLiteral("0001-")));
        w.EdCaminho->clear();
        digitar(w.EdCaminho, base->saida());
        if (w.CKZIP->isChecked()) {
            w.CKZIP->setFocus();
            QTest::keyClick(w.CKZIP, Qt::Key_Space);
        }
        QStringList caixas;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&caixas] {
            for (QWidget* j : QApplication::topLevelWidgets())
                if (auto* caixa = qobject_cast<QMessageBox*>(j); caixa && caixa->isVisible()) {
                    caixas << caixa->text();
                    QAbstractButton* b = caixa->buttons().isEmpty() ? nullptr : caixa->buttons().first();
                    if (b)
                        QTest::mouseClick(b, Qt::LeftButton);
                }
        });
        vigia.start(50);
        QTest::mouseClick(w.BtnOk, Qt::LeftButton);
        const bool fim = esperar([&w] { return !w.emExecucao(); });
        vigia.stop();
        quarv::setUiServices(&ui);
        ASSERT_TRUE(fim) << "the run did not end";
        ASSERT_EQ(caixas.size(), 1) << caixas.join(u'|').toStdString();
        EXPECT_TRUE(caixas.front().contains(texto)) << caixas.front().toStdString();
        EXPECT_FALSE(caixas.front().contains(QChar::ReplacementCharacter)) << caixas.front().toStdString();
        janela.reset();
    }
}

// quarv-gerar prints the run's end on its error output, the trigger's text
// as written.
TEST_F(MensagemDoGatilho, OQuarvGerarEscreveOTextoDoGatilhoComoFoiEscrito) {
    const QString programa = QStringLiteral(QUARV_TEST_BUILD_DIR) + QStringLiteral("/tools/quarv-gerar/quarv-gerar");
    if (!QFile::exists(programa))
        GTEST_SKIP() << "quarv-gerar not built";
    for (const char* t : kTextos) {
        const QString texto = QString::fromUtf8(t);
        SCOPED_TRACE(t);
        recusarNumeracao(texto);
        QProcess gerar;
        gerar.start(programa, {QStringLiteral("--tipo"), QStringLiteral("MENSAL"), QStringLiteral("--mes"),
                               QStringLiteral("12"), QStringLiteral("--entidade"), QStringLiteral("1"),
                               QStringLiteral("--pasta"), base->saida()});
        ASSERT_TRUE(gerar.waitForFinished(300000));
        const QString erros = QString::fromUtf8(gerar.readAllStandardError());
        EXPECT_EQ(gerar.exitCode(), 1) << erros.toStdString();
        EXPECT_TRUE(erros.contains(QStringLiteral("\n-") + texto + QLatin1Char('\n'))) << erros.toStdString();
    }
}
