#include "app/ui/molduras.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

namespace quarv::janelas {

namespace {
// Title bar and borders of a decorated window, when the system has not yet
// told them (before the first show).
constexpr int kMoldura = 8;
constexpr int kTitulo = 30;
}  // namespace

QSize espacoDisponivel(const QWidget* janela)
{
    QScreen* tela = janela ? janela->screen() : nullptr;
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    const QSize area = tela ? tela->availableGeometry().size() : QSize(1024, 768);
    int largura = kMoldura * 2, altura = kMoldura + kTitulo;
    if (janela && janela->isVisible()) {
        const QRect moldura = janela->frameGeometry(), dentro = janela->geometry();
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

QScrollArea* comRolagem(QWidget* conteudo, QWidget* pai)
{
    auto* area = new QScrollArea(pai);
    area->setObjectName(conteudo->objectName() + QStringLiteral("_rolagem"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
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
    return w->window()->close();
}

}  // namespace quarv::janelas
