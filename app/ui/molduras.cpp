/*
 * Fits top-level windows into the usable area of their screen, allowing for the decoration around
 * them. espacoDisponivel takes the frame off that area, and dimensionar and caberNaTela limit
 * sizes to the result. Two further helpers wrap content in a scroll area and close a widget
 * together with its MDI frame.
 */
#include "app/ui/molduras.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>

namespace quarv::janelas {

namespace {
// Title bar and borders of a decorated window, when the system has not yet
// told them (before the first show).
constexpr int kMoldura = 8;
constexpr int kTitulo = 30;

QRect areaDaTela(const QWidget* janela)
{
    QScreen* tela = janela ? janela->screen() : nullptr;
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    // The fixed size serves only when there is no screen at all.
    return tela ? tela->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

QSize espacoDisponivel(const QWidget* janela)
{
    const QSize area = areaDaTela(janela).size();
    // The estimate is 16 x 38 pixels, so a usable area of 1024 x 768 leaves 1008 x 730.
    int largura = kMoldura * 2, altura = kMoldura + kTitulo;
    if (janela && (janela->windowFlags() & Qt::FramelessWindowHint)) {
        largura = altura = 0;
    } else if (janela && janela->isVisible()) {
        const QRect moldura = janela->frameGeometry(), dentro = janela->geometry();
        // Equal rectangles mean that no frame has been reported, so the estimate stands.
        if (moldura != dentro) {
            largura = moldura.width() - dentro.width();
            altura = moldura.height() - dentro.height();
        }
    }
    return {area.width() - largura, area.height() - altura};
}

void dimensionar(QWidget* janela, QSize preferido)
{
    if (!janela)
        return;
    janela->resize(preferido.boundedTo(espacoDisponivel(janela)));
}

void caberNaTela(QWidget* janela)
{
    if (!janela || !janela->isWindow())
        return;
    switch (janela->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return;
    default:
        break;
    }
    if (janela->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect area = areaDaTela(janela);
    const QSize espaco = espacoDisponivel(janela);
    // Recovers the decoration that espacoDisponivel assumed, so size and position use the same
    // figures.
    const QSize moldura = QSize(area.width() - espaco.width(), area.height() - espaco.height());
    const QSize antes = janela->size();
    if (antes.width() > espaco.width() || antes.height() > espaco.height()) {
        janela->resize(antes.boundedTo(espaco));
        // The size is read again because a minimum size can keep the window larger than requested.
        // The max below then puts it at the area's corner, with its title bar in view.
        const QSize fora = janela->size() + moldura;
        janela->move(area.x() + std::max(0, (area.width() - fora.width()) / 2),
                     area.y() + std::max(0, (area.height() - fora.height()) / 2));
        return;
    }
    // Placed by its code (a dialog not yet placed is centred on its owner by
    // the system, within the screen): moved in from the edges it crosses.
    if (!janela->testAttribute(Qt::WA_Moved))
        return;
    const QSize fora = janela->size() + moldura;
    QPoint p = janela->pos();
    // std::clamp needs its lower limit not above the upper one, which the inner max ensures for a
    // window wider than the area. In an area 1920 wide starting at 0, a window of 500 at x 1600
    // moves to 1420.
    p.setX(std::clamp(p.x(), area.left(), std::max(area.left(), area.x() + area.width() - fora.width())));
    p.setY(std::clamp(p.y(), area.top(), std::max(area.top(), area.y() + area.height() - fora.height())));
    if (p != janela->pos())
        janela->move(p);
}

QScrollArea* comRolagem(QWidget* conteudo, QWidget* pai)
{
    auto* area = new QScrollArea(pai);
    area->setObjectName(conteudo->objectName() + QStringLiteral("_rolagem"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // The scroll area takes ownership of the content and deletes it with itself.
    area->setWidget(conteudo);
    return area;
}

bool fecharComMoldura(QWidget* w)
{
    if (!w)
        return true;
    // A sub-window asks its widget first; the widget's refusal keeps both.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        return sub->close();
    // window() is the widget itself when it is top-level, otherwise the window that contains it.
    return w->window()->close();
}

}  // namespace quarv::janelas
