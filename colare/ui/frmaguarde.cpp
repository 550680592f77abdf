/*
 * Shows a small busy window with a changeable message during work that keeps the event loop from
 * running; the constructor leaves the FrmAguarde pointer alone.
 */
#include "colare/ui/frmaguarde.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TFrmAguarde* FrmAguarde = nullptr;

TFrmAguarde::TFrmAguarde(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setWindowOpacity(0.92);
    setFixedSize(360, 130);
    auto* layout = new QVBoxLayout(this);
    Indicador = new QProgressBar(this);
    // An equal minimum and maximum put the bar in its busy mode, without a percentage.
    Indicador->setRange(0, 0);
    Indicador->setTextVisible(false);
    auto* aguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    aguarde->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    aguarde->setAlignment(Qt::AlignCenter);
    lblMensagem = new QLabel(QStringLiteral("Validando o certificado digital"), this);
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setWordWrap(true);
    layout->addWidget(Indicador);
    layout->addWidget(aguarde);
    layout->addWidget(lblMensagem);
}

TFrmAguarde::~TFrmAguarde()
{
    // Only the instance the global points to resets it, so destroying another one leaves it valid.
    if (FrmAguarde == this)
        FrmAguarde = nullptr;
}

void TFrmAguarde::mostrar(const QString& mensagem)
{
    lblMensagem->setText(mensagem);
    show();
    repaint();
    // Lets pending paint and window events through, while clicks and keys stay queued and cannot
    // start another action from here.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
