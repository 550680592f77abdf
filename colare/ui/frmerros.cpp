/*
 * Puts the lines of a failed transmission into a read-only, scrolling memo inside a dialog that
 * blocks the caller until the user closes it, then gives the focus back to the parent window.
 */
#include "colare/ui/frmerros.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmErros::TFrmErros(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ocorreram erros na transmissão dos arquivos - COLARE - KWEN 8.0"));
    resize(640, 420);
    auto* layout = new QVBoxLayout(this);
    auto* cab = new QLabel(QStringLiteral("Ocorreram erros na transmissão dos arquivos. Verifique abaixo:"), this);
    cab->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(cab);
    Memo = new QPlainTextEdit(this);
    Memo->setReadOnly(true);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(Memo, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    botoes->addWidget(fechar);
    layout->addLayout(botoes);
    // Goes through close(), so the button and the title bar's X both reach closeEvent, which
    // empties Memo.
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
}

void TFrmErros::closeEvent(QCloseEvent* e)
{
    Memo->clear();
    QDialog::closeEvent(e);
}

void MostrarErrosColare(const QStringList& linhas, QWidget* dono)
{
    // Read before the dialog appears, because afterwards the active window would be the dialog
    // itself. It can still be null when no window is active, hence the test after exec().
    QWidget* pai = dono ? dono : QApplication::activeWindow();
    TFrmErros janela(pai);
    for (const QString& l : linhas)
        janela.Memo->appendPlainText(l);
    janela.exec();
    // Its owner comes back to the front, also when another window was
    // active before it appeared.
    if (pai && pai->window()->isVisible()) {
        pai->window()->raise();
        pai->window()->activateWindow();
    }
}
