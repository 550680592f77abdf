/*
 * Requests the representations and shows them in a modal dialog with two tabs, the parsed list and
 * the raw answer. VerRepresentacoesColare drives it: it chooses the environment, makes the
 * request, parses the same bytes it later displays, and fills the dialog before exec(). The dialog
 * borrows the parsed vector and reads it in showEvent, so the vector must be set before the window
 * is shown and must outlive it.
 */
#include "colare/ui/frmverrepresentacoescolare.h"

#include "colare/transporte/tdmcolare.h"
#include "colare/ui/listarepresentacoes.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmVerRepresentacoesColare::TFrmVerRepresentacoesColare(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Representações cadastradas"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    resize(773, 370);
    auto* layout = new QVBoxLayout(this);
    pgcRepresentacoes = new QTabWidget(this);
    auto* pagina = new QWidget;
    auto* lp = new QVBoxLayout(pagina);
    // The call creates the name label and stores it in lblNomeUsuario, which is null until then.
    lp->addWidget(CabecalhoRepresentacoes(pagina, lblNomeUsuario));
    lvwRepresentacoes = new TListaRepresentacoes(pagina);
    lp->addWidget(lvwRepresentacoes, 1);
    pgcRepresentacoes->addTab(pagina, QStringLiteral("Representações"));
    mmJSON = new QPlainTextEdit;
    mmJSON->setObjectName(QStringLiteral("mmJSON"));
    mmJSON->setReadOnly(true);
    mmJSON->setLineWrapMode(QPlainTextEdit::NoWrap);
    pgcRepresentacoes->addTab(mmJSON, QStringLiteral("Retorno Colare"));
    layout->addWidget(pgcRepresentacoes, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    botoes->addWidget(fechar);
    layout->addLayout(botoes);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmVerRepresentacoesColare::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    pgcRepresentacoes->setCurrentIndex(0);
    if (FRepresentacoes)
        lvwRepresentacoes->preencher(*FRepresentacoes);
}

void VerRepresentacoesColare(QWidget* dono, TDmColare& transporte, const QStringList& argumentos)
{
    // The view picks its environment by the command line alone; the
    // transport's own choice is left as it was.
    const bool ambienteAnterior = transporte.UsarAmbienteTeste;
    transporte.UsarAmbienteTeste = TDmColare::ModoDesenvolvimento(argumentos.isEmpty() ? QCoreApplication::arguments() : argumentos);
    QByteArray resposta;
    try {
        resposta = transporte.GetRespostaRepresentacoes();
    } catch (...) {
        // The transport belongs to the caller, so its flag is put back on the failure path too
        // before the same exception goes on.
        transporte.UsarAmbienteTeste = ambienteAnterior;
        throw;
    }
    transporte.UsarAmbienteTeste = ambienteAnterior;
    // Parsing comes after the flag is restored, so leaving here by an exception or by the early
    // return needs no cleanup.
    const std::unique_ptr<TRepresentacoesUsuarioColare> lista = TDmColare::LerRepresentacoes(resposta);
    if (!lista)
        return;
    TFrmVerRepresentacoesColare janela(dono);
    janela.lblNomeUsuario->setText(lista->FNome);
    janela.mmJSON->setPlainText(QString::fromUtf8(resposta));
    // lista is declared before janela and is destroyed after it, which keeps the borrowed vector
    // valid for the whole exec().
    janela.setRepresentacoes(&lista->FRepresentacoes);
    janela.exec();
}
