/*
 * Exercises the application object and the small status windows without a person at the screen.
 * The first test throws from inside an event handler and compares the message boxes recorded by
 * GravadorUi with what traduzirExcecao builds for the same exception. The second paints the
 * waiting window once and then checks clock texts for a fixed moment, so no result depends on the
 * current time.
 */
#include "app/traducaoerros.h"
#include "app/ui/frmaguardevista.h"
#include "app/ui/quarvapplication.h"
#include "app/ui/statuspanes.h"
#include "gravadorui.h"

#include <QDateTime>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// An object whose event handler fails.
class Falha : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Column unknown\nVALORX");
        return QObject::event(e);
    }
};

}  // namespace

TEST(Aplicacao, ExcecaoNoLacoDeEventosMostraAExplicacao)
{
    GravadorUi ui;
    Falha f;
    QEvent e(QEvent::User);
    // sendEvent delivers through the application object's notify before it returns, so the boxes
    // are already recorded on the next line.
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&f, &e));

    const quarv::ErroTraduzido esperado = quarv::traduzirExcecao(std::runtime_error("Column unknown\nVALORX"));
    ASSERT_FALSE(esperado.vazio());
    // An ASSERT, because the first entries are indexed right below.
    ASSERT_EQ(ui.mensagens.size(), esperado.caixas.size());
    EXPECT_EQ(ui.mensagens[0].caption, esperado.caixas[0].caption);
    EXPECT_EQ(ui.mensagens[0].text, esperado.caixas[0].text);
}

TEST(Aplicacao, JanelaDeEsperaERelogios)
{
    TfrmAguardeVista espera;
    espera.lblCaption->setText(QStringLiteral("Aguarde...\rCompactando arquivos"));
    espera.PROGRESS->show();
    espera.show();
    espera.pintar();
    EXPECT_FALSE(espera.PROGRESS->isVisible());
    EXPECT_EQ(espera.lblCaption->text(), QStringLiteral("Aguarde...\nCompactando arquivos"));
    EXPECT_EQ(espera.size(), QSize(386, 93));
    EXPECT_TRUE(espera.windowFlags() & Qt::FramelessWindowHint);

    const QDateTime momento(QDate(2019, 3, 5), QTime(9, 7, 3));
    // The hour has no leading zero, but minutes and seconds do: 9, 7 and 3 give 9:07:03.
    EXPECT_EQ(TClockStatus::formatar(TClockStatus::Formato::Hora, momento), QStringLiteral("9:07:03"));
    EXPECT_EQ(TClockStatus::formatar(TClockStatus::Formato::DataLonga, momento),
              QStringLiteral("terça-feira, 5 de março de 2019"));
}
