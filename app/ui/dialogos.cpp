#include "app/ui/dialogos.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace quarv::dlg {

QString tituloDialogo(TipoDialogo tipo)
{
    switch (tipo) {
    case TipoDialogo::Aviso: return QStringLiteral("Aviso");
    case TipoDialogo::Erro: return QStringLiteral("Erro");
    case TipoDialogo::Informacao: return QStringLiteral("Informação");
    case TipoDialogo::Confirmacao: return QStringLiteral("Confirme");
    case TipoDialogo::Simples: break;
    }
    return QCoreApplication::applicationName();
}

QString quebrasDeLinha(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

namespace {

bool g_encerrados = false;

QMessageBox::Icon iconeDe(TipoDialogo tipo)
{
    switch (tipo) {
    case TipoDialogo::Aviso: return QMessageBox::Warning;
    case TipoDialogo::Erro: return QMessageBox::Critical;
    case TipoDialogo::Informacao: return QMessageBox::Information;
    case TipoDialogo::Confirmacao: return QMessageBox::Question;
    case TipoDialogo::Simples: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox* montar(QWidget* parent, const QString& texto, const QString& titulo, QMessageBox::Icon icone,
                    QMessageBox::StandardButtons botoes)
{
    auto* box = new QMessageBox(icone, titulo, quebrasDeLinha(texto), botoes, parent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    if (botoes & QMessageBox::Yes)
        box->setDefaultButton(QMessageBox::Yes);
    else if (botoes & QMessageBox::Ok)
        box->setDefaultButton(QMessageBox::Ok);
    return box;
}

QMessageBox::StandardButton executar(QMessageBox* box)
{
    if (g_encerrados) {
        delete box;
        return QMessageBox::NoButton;
    }
    if (!box->parentWidget()) {
        box->adjustSize();
        if (QScreen* s = QGuiApplication::primaryScreen())
            box->move(s->availableGeometry().center() - box->rect().center());
    }
    box->exec();
    const QMessageBox::StandardButton b =
        box->clickedButton() ? box->standardButton(box->clickedButton()) : QMessageBox::NoButton;
    delete box;
    return b;
}

}  // namespace

QMessageBox* criarDialogo(const QString& texto, TipoDialogo tipo, QMessageBox::StandardButtons botoes, QWidget* parent)
{
    return montar(parent, texto, tituloDialogo(tipo), iconeDe(tipo), botoes);
}

QWidget* janelaAtiva()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    QWidget* ativa = QApplication::activeWindow();
    // The wait window goes away by itself, possibly while a box is open.
    if (ativa && ativa->inherits("TfrmAguardeVista"))
        ativa = ativa->parentWidget() ? ativa->parentWidget()->window() : nullptr;
    if (!ativa || !ativa->isVisible())
        return nullptr;
    switch (ativa->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Tool:
        return nullptr;
    default:
        return ativa;
    }
}

QMessageBox::StandardButton MessageDlg(const QString& texto, TipoDialogo tipo, QMessageBox::StandardButtons botoes,
                                       QWidget* parent)
{
    return executar(criarDialogo(texto, tipo, botoes, parent ? parent : janelaAtiva()));
}

QMessageBox::StandardButton CaixaMensagem(QWidget* dono, const QString& texto, const QString& titulo,
                                          QMessageBox::Icon icone, QMessageBox::StandardButtons botoes)
{
    return executar(montar(dono, texto, titulo, icone, botoes));
}

void encerrarDialogos(bool encerrar)
{
    g_encerrados = encerrar;
    if (!encerrar)
        return;
    // Innermost first: each one's exec() returns as its loop ends.
    QWidget* anterior = nullptr;
    while (QWidget* w = QApplication::activeModalWidget()) {
        auto* d = qobject_cast<QDialog*>(w);
        if (!d || w == anterior)
            break;  // not a dialog, or one that refuses to close
        anterior = w;
        d->reject();
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            d->reject();
}

}  // namespace quarv::dlg
