/*
 * Paints every picture with QPainter at the pixel size asked for. glifoPixmap lays a coloured tile
 * and then calls the symbol painter of the glyph; the icon functions gather several sizes of one
 * picture. The symbol painters place their points as fractions of the tile, so one drawing serves
 * all sizes. The painter keeps its pen and brush from one call to the next, so each painter sets
 * those it depends on.
 */
#include "app/ui/imagens.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace imagens {

namespace {

const QColor kAzul(0x1f, 0x5f, 0x9f);
const QColor kVerde(0x2e, 0x8b, 0x57);
const QColor kLaranja(0xd9, 0x7a, 0x1c);
const QColor kVermelho(0xb8, 0x32, 0x32);
const QColor kRoxo(0x6a, 0x4c, 0x9c);
const QColor kPetroleo(0x00, 0x94, 0x94);

// Besides the tile, some symbols take their details from this colour, such as the outline of the
// coins or the squares of the calendar, so a change here reaches both.
QColor corDe(Glifo g)
{
    switch (g) {
    case Glifo::Gerar: return kAzul;
    case Glifo::Configuracoes: return QColor(0x55, 0x5f, 0x6d);
    case Glifo::Sequencia: return kPetroleo;
    case Glifo::Complemento: return kRoxo;
    case Glifo::Divida: return kLaranja;
    case Glifo::Anexos: return kVerde;
    case Glifo::Colare: return QColor(0x0b, 0x6e, 0xb5);
    case Glifo::Sair: return kVermelho;
    case Glifo::Calendario: return kAzul;
    case Glifo::Aguarde: return kAzul;
    }
    // Reached only by a value outside the enumeration. As the switch has no default label,
    // compilers can warn about a glyph without a case.
    return kAzul;
}

// A rounded tile with a vertical gradient; the symbol is drawn over it in white.
void fundo(QPainter& p, const QRectF& r, const QColor& c)
{
    QLinearGradient gr(r.topLeft(), r.bottomLeft());
    gr.setColorAt(0, c.lighter(135));
    gr.setColorAt(1, c.darker(115));
    p.setPen(QPen(c.darker(150), r.width() / 32.0));
    p.setBrush(gr);
    // The pen straddles the path: at 32 pixels the outline is 1 wide and reaches 0.5 beyond it,
    // which the one-pixel inset keeps within the pixmap. The corner radius is then 32 x 0.2 = 6.4.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.width() * 0.2, r.width() * 0.2);
}

void folha(QPainter& p, const QRectF& r)
{
    // A page with a folded corner.
    const qreal w = r.width(), h = r.height();
    QPainterPath path;
    path.moveTo(r.left() + w * 0.28, r.top() + h * 0.18);
    // The cut corner runs from here to the next point, a slant as wide as it is high: 14 by 14
    // pixels on a tile of 100.
    path.lineTo(r.left() + w * 0.60, r.top() + h * 0.18);
    path.lineTo(r.left() + w * 0.74, r.top() + h * 0.32);
    path.lineTo(r.left() + w * 0.74, r.top() + h * 0.82);
    path.lineTo(r.left() + w * 0.28, r.top() + h * 0.82);
    path.closeSubpath();
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawPath(path);
}

void linhas(QPainter& p, const QRectF& r, const QColor& c, int n)
{
    const qreal w = r.width(), h = r.height();
    p.setPen(QPen(c, h / 22.0, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < n; ++i) {
        // Three lines fall at 0.40, 0.51 and 0.62 of the height. The page ends at 0.82, so at most
        // four fit: the fifth would be at 0.84.
        const qreal y = r.top() + h * (0.40 + 0.11 * i);
        // The last line stops at 0.54 instead of 0.66, like the end of a paragraph.
        p.drawLine(QPointF(r.left() + w * 0.36, y), QPointF(r.left() + w * (i == n - 1 ? 0.54 : 0.66), y));
    }
}

void engrenagem(QPainter& p, const QRectF& r)
{
    const QPointF c = r.center();
    const qreal R = r.width() * 0.30, ri = r.width() * 0.22;
    QPainterPath path;
    const int dentes = 8;
    // Sixteen steps of 22.5 degrees alternate between the outer radius (even, a tooth) and the
    // inner one (odd, a gap). Each step adds two points at its own radius; as the next one starts
    // at the same angle with the other radius, the line between them forms the side of a tooth.
    for (int i = 0; i < dentes * 2; ++i) {
        const qreal a0 = (M_PI * i) / dentes;
        const qreal a1 = (M_PI * (i + 1)) / dentes;
        const qreal rad = (i % 2 == 0) ? R : ri;
        const QPointF p0(c.x() + rad * std::cos(a0), c.y() + rad * std::sin(a0));
        const QPointF p1(c.x() + rad * std::cos(a1), c.y() + rad * std::sin(a1));
        if (i == 0)
            path.moveTo(p0);
        else
            path.lineTo(p0);
        path.lineTo(p1);
    }
    path.closeSubpath();
    QPainterPath furo;
    furo.addEllipse(c, r.width() * 0.09, r.width() * 0.09);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The hole is cut out of the shape rather than painted over, so the tile's gradient shows
    // through it.
    p.drawPath(path.subtracted(furo));
}

void setasCirculares(QPainter& p, const QRectF& r)
{
    const qreal w = r.width();
    QRectF arco = r.adjusted(w * 0.24, w * 0.24, -w * 0.24, -w * 0.24);
    p.setPen(QPen(Qt::white, w / 11.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, anticlockwise from three o'clock. The two arcs
    // cover 30 to 180 and 210 to 360 degrees, leaving two gaps of 30 degrees for the arrowheads.
    p.drawArc(arco, 30 * 16, 150 * 16);
    p.drawArc(arco, 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const qreal s = w * 0.12;
    // This head fills the right-hand gap, just above the centre, and points down. The other is its
    // reflection through the centre and points up, so the pair reads as a clockwise turn.
    const QPointF a(arco.right() - w * 0.02, arco.center().y() - w * 0.12);
    p.drawPolygon(QPolygonF({a + QPointF(-s, 0), a + QPointF(s, 0), a + QPointF(0, s * 1.2)}));
    const QPointF b(arco.left() + w * 0.02, arco.center().y() + w * 0.12);
    p.drawPolygon(QPolygonF({b + QPointF(-s, 0), b + QPointF(s, 0), b + QPointF(0, -s * 1.2)}));
}

void grafico(QPainter& p, const QRectF& r)
{
    const qreal w = r.width(), h = r.height();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const qreal base = r.top() + h * 0.76;
    const qreal alturas[3] = {0.22, 0.38, 0.50};
    for (int i = 0; i < 3; ++i) {
        const qreal x = r.left() + w * (0.26 + 0.17 * i);
        // y grows downwards, so a bar's top is the base minus its height: the tallest starts at
        // 0.76 - 0.50 = 0.26 of the tile.
        p.drawRect(QRectF(x, base - h * alturas[i], w * 0.12, h * alturas[i]));
    }
    p.drawRect(QRectF(r.left() + w * 0.22, base, w * 0.58, h * 0.05));
}

void moedas(QPainter& p, const QRectF& r)
{
    const qreal w = r.width();
    p.setBrush(Qt::white);
    p.setPen(QPen(corDe(Glifo::Divida).darker(130), w / 32.0));
    // Drawn from the bottom up, with tops at 0.56, 0.43 and 0.30. Each ellipse is 0.18 high, so it
    // covers 0.05 of the one below and looks stacked on it.
    for (int i = 0; i < 3; ++i) {
        QRectF e(r.left() + w * 0.27, r.top() + w * (0.56 - 0.13 * i), w * 0.46, w * 0.18);
        p.drawEllipse(e);
    }
    QFont f(QStringLiteral("DejaVu Sans"));
    // Qt needs a pixel size above 0, so the tile must be at least 7 pixels wide: 7 x 0.16 gives 1.
    f.setPixelSize(int(w * 0.16));
    f.setBold(true);
    p.setFont(f);
    p.setPen(corDe(Glifo::Divida).darker(130));
    // The same rectangle as the last ellipse, so the text is centred on the top coin.
    p.drawText(QRectF(r.left() + w * 0.27, r.top() + w * 0.30, w * 0.46, w * 0.18), Qt::AlignCenter,
               QStringLiteral("R$"));
}

// Heights are measured by the width as well, which relies on the square tiles that glifoPixmap
// makes.
void envio(QPainter& p, const QRectF& r)
{
    // A paper plane.
    const qreal w = r.width();
    QPainterPath path;
    path.moveTo(r.left() + w * 0.20, r.top() + w * 0.50);
    path.lineTo(r.left() + w * 0.80, r.top() + w * 0.24);
    path.lineTo(r.left() + w * 0.62, r.top() + w * 0.78);
    path.lineTo(r.left() + w * 0.48, r.top() + w * 0.58);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.setPen(QPen(corDe(Glifo::Colare), w / 28.0));
    // The fold, from the inner corner to the nose, in the tile's own colour so that it looks cut
    // into the white shape.
    p.drawLine(QPointF(r.left() + w * 0.48, r.top() + w * 0.58), QPointF(r.left() + w * 0.80, r.top() + w * 0.24));
}

void porta(QPainter& p, const QRectF& r)
{
    const qreal w = r.width();
    p.setPen(QPen(Qt::white, w / 12.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath also fills open outlines, so the gradient brush left by fundo would otherwise fill
    // the door.
    p.setBrush(Qt::NoBrush);
    QPainterPath moldura;
    moldura.moveTo(r.left() + w * 0.50, r.top() + w * 0.24);
    moldura.lineTo(r.left() + w * 0.26, r.top() + w * 0.24);
    moldura.lineTo(r.left() + w * 0.26, r.top() + w * 0.76);
    moldura.lineTo(r.left() + w * 0.50, r.top() + w * 0.76);
    p.drawPath(moldura);
    // The shaft starts inside the frame at 0.42 and leaves through its open right side, which ends
    // at 0.50.
    p.drawLine(QPointF(r.left() + w * 0.42, r.top() + w * 0.50), QPointF(r.left() + w * 0.76, r.top() + w * 0.50));
    QPainterPath seta;
    seta.moveTo(r.left() + w * 0.64, r.top() + w * 0.38);
    seta.lineTo(r.left() + w * 0.76, r.top() + w * 0.50);
    seta.lineTo(r.left() + w * 0.64, r.top() + w * 0.62);
    p.drawPath(seta);
}

void calendario(QPainter& p, const QRectF& r)
{
    const qreal w = r.width();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left() + w * 0.22, r.top() + w * 0.30, w * 0.56, w * 0.46));
    // Columns start at 0.28, 0.44 and 0.60 and rows at 0.42, 0.53 and 0.64. The band from 0.30 to
    // 0.42 stays white, like a calendar's heading.
    p.setBrush(corDe(Glifo::Calendario).darker(120));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            p.drawRect(QRectF(r.left() + w * (0.28 + 0.16 * i), r.top() + w * (0.42 + 0.11 * j), w * 0.10, w * 0.07));
}

void relogio(QPainter& p, const QRectF& r)
{
    const qreal w = r.width();
    const QPointF c = r.center();
    p.setPen(QPen(Qt::white, w / 12.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, w * 0.28, w * 0.28);
    // One hand points straight up, the other right and slightly down.
    p.drawLine(c, c + QPointF(0, -w * 0.18));
    p.drawLine(c, c + QPointF(w * 0.13, w * 0.05));
}

}  // namespace

QPixmap glifoPixmap(Glifo g, int tamanho)
{
    QPixmap pm(tamanho, tamanho);
    // A new pixmap holds undefined pixels. The transparent fill clears them and keeps the area
    // outside the rounded corners see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, tamanho, tamanho);
    fundo(p, r, corDe(g));
    switch (g) {
    case Glifo::Gerar:
        folha(p, r);
        linhas(p, r, corDe(g), 3);
        break;
    case Glifo::Configuracoes: engrenagem(p, r); break;
    case Glifo::Sequencia: setasCirculares(p, r); break;
    case Glifo::Complemento:
        folha(p, r);
        linhas(p, r, corDe(g), 2);
        break;
    case Glifo::Divida: moedas(p, r); break;
    case Glifo::Anexos: grafico(p, r); break;
    case Glifo::Colare: envio(p, r); break;
    case Glifo::Sair: porta(p, r); break;
    case Glifo::Calendario: calendario(p, r); break;
    case Glifo::Aguarde: relogio(p, r); break;
    }
    return pm;
}

QIcon glifo(Glifo g)
{
    QIcon icon;
    // QIcon scales its pixmaps down but not up, so a request above 48 pixels still gets 48.
    for (int s : {16, 24, 32, 48})
        icon.addPixmap(glifoPixmap(g, s));
    return icon;
}

QPixmap emblemaFornecedor(int tamanho)
{
    QPixmap pm(tamanho, tamanho);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, tamanho, tamanho);
    // The focal point lies up and to the left of the centre, at 0.3 of the size, so the disc looks
    // lit from there.
    QRadialGradient gr(r.center(), tamanho / 2.0, r.topLeft() + QPointF(tamanho * 0.3, tamanho * 0.3));
    gr.setColorAt(0, QColor(0x4f, 0xa3, 0xe0));
    gr.setColorAt(1, QColor(0x0d, 0x3c, 0x73));
    p.setBrush(gr);
    p.setPen(QPen(QColor(0xe8, 0xb9, 0x3c), tamanho / 16.0));
    // At 64 pixels the ring is 4 wide and reaches 2 beyond the ellipse, within the inset of 3.2.
    p.drawEllipse(r.adjusted(tamanho * 0.05, tamanho * 0.05, -tamanho * 0.05, -tamanho * 0.05));
    // A "V" of two strokes.
    p.setPen(QPen(Qt::white, tamanho / 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath v;
    v.moveTo(r.left() + tamanho * 0.30, r.top() + tamanho * 0.32);
    v.lineTo(r.center().x(), r.top() + tamanho * 0.70);
    v.lineTo(r.right() - tamanho * 0.30, r.top() + tamanho * 0.32);
    // Without this the gradient brush would fill the area between the two strokes.
    p.setBrush(Qt::NoBrush);
    p.drawPath(v);
    return pm;
}

QIcon iconeAplicacao()
{
    QIcon icon;
    for (int s : {16, 32, 48, 64})
        icon.addPixmap(emblemaFornecedor(s));
    return icon;
}

QPixmap banner(int largura, int altura)
{
    QPixmap pm(largura, altura);
    pm.fill(Qt::black);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient gr(0, 0, largura, 0);
    gr.setColorAt(0, QColor(0x0d, 0x2f, 0x55));
    gr.setColorAt(0.75, QColor(0x05, 0x14, 0x26));
    gr.setColorAt(1, Qt::black);
    p.fillRect(pm.rect(), gr);

    // Leaves 12 pixels above and below the square emblem, so the height must exceed 24. A banner
    // 80 high gives an emblem of 56 and text starting at 14 + 56 + 14 = 84.
    const int e = altura - 24;
    p.drawPixmap(14, 12, emblemaFornecedor(e));

    QFont titulo(QStringLiteral("DejaVu Serif"));
    titulo.setPixelSize(int(altura * 0.40));
    titulo.setBold(true);
    p.setFont(titulo);
    p.setPen(Qt::white);
    const int x = 14 + e + 14;
    // Aligned to the bottom of its box, while the line below is aligned to the top of its own,
    // which keeps the two close: at height 80 this box ends at 49 and the other starts at 48.
    p.drawText(QRect(x, 8, largura - x, int(altura * 0.52)), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("QUARV"));

    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(int(altura * 0.16));
    p.setFont(sub);
    p.setPen(QColor(0xe8, 0xb9, 0x3c));
    p.drawText(QRect(x + 2, int(altura * 0.60), largura - x, int(altura * 0.30)), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("SICOM · TCM-GO"));
    return pm;
}

QString nomeFornecedor() { return QStringLiteral("Vantrell Sistemas"); }

}  // namespace imagens
