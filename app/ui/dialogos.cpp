/*
 * Builds and runs the program's message boxes and can shut them all down at once. Both entry
 * points, MessageDlg and CaixaMensagem, build a box with montar and pass it to executar, which
 * shows it, reads the answer and deletes it. A module-wide flag set by encerrarDialogos makes
 * executar drop new boxes unseen. The box class widens itself so that its caption fits, using the
 * same width estimate that executar uses for placing it.
 */
#include "app/ui/dialogos.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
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
    // Reached by Simples, whose caption is the application's name.
    return QCoreApplication::applicationName();
}

QString quebrasDeLinha(const QString& texto)
{
    QString t = texto;
    // Pairs go first: if single carriage returns were replaced before them, "a\r\nb" would become
    // two line breaks instead of one.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

namespace {

// Written by encerrarDialogos and read by executar; while it is true no box is shown.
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

// A message box at least as wide as its caption needs: the toolkit sizes a
// box by its text and leaves the frame's title to fit as it may, so a short
// text cut the caption ("DRU....0.0)").
class CaixaMensagemQuarv final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* e) override
    {
        // The base class goes first because it sizes the box by its text on some of these events;
        // the widening has to come after that.
        const bool r = QMessageBox::event(e);
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::WindowTitleChange:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            alargarParaOTitulo();
            break;
        default:
            break;
        }
        return r;
    }

private:
    void alargarParaOTitulo()
    {
        if (!isVisible() || !layout())
            return;
        int largura = larguraParaTitulo(windowTitle());
        if (QScreen* s = screen())
            largura = std::min(largura, s->availableGeometry().width());
        // Also ends the cycle, since the resize below can itself raise events that lead back here.
        if (width() >= largura)
            return;
        QLayout* l = layout();
        l->activate();
        // Wrapped text may need fewer lines at the new width, so the height is worked out again
        // for it.
        const int altura = l->hasHeightForWidth() ? l->totalHeightForWidth(largura) : l->totalMinimumSize().height();
        setFixedSize(largura, altura);
        // Drops the layout requests still queued: handling one would let QMessageBox shrink back
        // to its text and start the widening again.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }
};

QMessageBox* montar(QWidget* parent, const QString& texto, const QString& titulo, QMessageBox::Icon icone,
                    QMessageBox::StandardButtons botoes)
{
    auto* box = new CaixaMensagemQuarv(icone, titulo, quebrasDeLinha(texto), botoes, parent);
    // Keeps text that looks like markup, such as "<b>", from being rendered as rich text.
    box->setTextFormat(Qt::PlainText);
    // executar still reads the clicked button after the box has closed and then deletes it, so
    // closing must not delete it.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    // Yes wins over Ok when both are present; with neither, the choice is left to QMessageBox.
    if (botoes & QMessageBox::Yes)
        box->setDefaultButton(QMessageBox::Yes);
    else if (botoes & QMessageBox::Ok)
        box->setDefaultButton(QMessageBox::Ok);
    return box;
}

// Takes ownership of the box and deletes it on both paths. NoButton means no answer was given, so
// callers must not take it as a choice.
QMessageBox::StandardButton executar(QMessageBox* box)
{
    if (g_encerrados) {
        delete box;
        return QMessageBox::NoButton;
    }
    if (!box->parentWidget()) {
        // Centred at the width it will have.
        if (QScreen* s = QGuiApplication::primaryScreen())
            box->setMinimumWidth(std::min(larguraParaTitulo(box->windowTitle()), s->availableGeometry().width()));
        // The size must be settled before the move, which subtracts half of it: a box 400 wide on
        // a screen area 1920 wide starts at 959 - 199 = 760.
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

int larguraParaTitulo(const QString& titulo)
{
    // The frame draws the caption in its own font, often bold, beside the
    // window's icon and its buttons.
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    fonte.setBold(true);
    const QFontMetrics fm(fonte);
    // One button is taken as the font height plus 12: with height 16 that is 28, so a caption 200
    // wide asks for 200 + 4 * 28 + 24 = 336.
    const int botao = fm.height() + 12;
    return fm.horizontalAdvance(titulo) + 4 * botao + 24;
}

// Returns the box without showing it; with no parent, the caller has to delete it.
QMessageBox* criarDialogo(const QString& texto, TipoDialogo tipo, QMessageBox::StandardButtons botoes, QWidget* parent)
{
    return montar(parent, texto, tituloDialogo(tipo), iconeDe(tipo), botoes);
}

QWidget* janelaAtiva()
{
    // A modal window blocks input to the windows beneath it, so a box must belong to it rather
    // than to one of those.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    QWidget* ativa = QApplication::activeWindow();
    // The wait window goes away by itself, possibly while a box is open.
    if (ativa && ativa->inherits("TfrmAguardeVista"))
        ativa = ativa->parentWidget() ? ativa->parentWidget()->window() : nullptr;
    // A null result makes the box parentless, and executar then centres it on the primary screen.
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

// Uses dono as given: unlike MessageDlg, a null owner is not replaced by the active window.
QMessageBox::StandardButton CaixaMensagem(QWidget* dono, const QString& texto, const QString& titulo,
                                          QMessageBox::Icon icone, QMessageBox::StandardButtons botoes)
{
    return executar(montar(dono, texto, titulo, icone, botoes));
}

void encerrarDialogos(bool encerrar)
{
    // Set before any dialog is closed, so code run by a closing dialog that asks for another
    // message gets NoButton at once. Passing false only lifts this bar and reopens nothing.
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
        // Rejecting normally hides the dialog and makes the next one active; if the same widget
        // comes back, the test above breaks what would be an endless loop.
        d->reject();
    }
    // Catches the visible dialogs the loop did not reach, such as modeless ones.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            d->reject();
}

}  // namespace quarv::dlg
