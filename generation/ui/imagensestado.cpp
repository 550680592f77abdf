/*
 * Paints small icons from scaled vector shapes instead of loading image files. Coordinates are
 * fractions of the requested size, so one drawing serves 16, 24 and 32. The two painting functions
 * make a transparent double-density pixmap, switch on the state or action and draw back to front;
 * the icon functions gather their results at three sizes. Nothing is cached, so each call paints
 * again.
 */
#include "generation/ui/imagensestado.h"

#include <QPainter>
#include <QPainterPath>

namespace imagensestado {
namespace {

// Leaves its gradient as the painter's brush and its rim as the pen, so callers set their own
// before drawing the symbol on top. The gradient's centre is moved up and left to look lit from
// there.
void circulo(QPainter& p, const QRectF& r, const QColor& cor) {
    QRadialGradient g(r.center() - QPointF(r.width() * 0.2, r.height() * 0.25), r.width() * 0.75);
    g.setColorAt(0, cor.lighter(135));
    g.setColorAt(1, cor);
    p.setPen(QPen(cor.darker(135), r.width() * 0.06));
    p.setBrush(g);
    p.drawEllipse(r);
}

}  // namespace

// A value outside the enum matches no case and gives a fully transparent pixmap.
QPixmap pixmap(EstadoArquivo estado, int tamanho) {
    const qreal dpr = 2.0;
    // The pixmap has twice the logical size in device pixels, while drawing stays in logical
    // units: for tamanho 16 it is 32×32 and the painter still works from 0 to 16.
    QPixmap pm(QSize(tamanho, tamanho) * dpr);
    pm.setDevicePixelRatio(dpr);
    // A new QPixmap holds undefined pixels, so it is cleared before painting.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = tamanho;
    // The inset leaves room for the rim, half of which falls outside the circle. At 16 the circle
    // starts at 0.96 and the rim reaches out about 0.42 more, so it is not cut off.
    const QRectF r(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
    QPen branco(Qt::white, s * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (estado) {
    case EstadoArquivo::DadosIncorretos: {
        circulo(p, r, QColor(0xc6, 0x28, 0x28));
        p.setPen(branco);
        const qreal a = s * 0.32, b = s * 0.68;
        p.drawLine(QPointF(a, a), QPointF(b, b));
        p.drawLine(QPointF(b, a), QPointF(a, b));
        break;
    }
    case EstadoArquivo::ComSucesso: {
        circulo(p, r, QColor(0x2e, 0x8b, 0x3c));
        p.setPen(branco);
        QPainterPath v;
        v.moveTo(s * 0.28, s * 0.52);
        v.lineTo(s * 0.44, s * 0.68);
        v.lineTo(s * 0.73, s * 0.34);
        // drawPath also fills open paths; with the brush left by circulo the check mark would
        // become a filled triangle.
        p.setBrush(Qt::NoBrush);
        p.drawPath(v);
        break;
    }
    case EstadoArquivo::SendoPreenchido: {
        circulo(p, r, QColor(0x1f, 0x6f, 0xc0));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The dots have a radius of about 0.093 of the size and centres 0.2 apart, so they stay
        // separate: at 16 the centres are 4.8, 8 and 11.2 and the radius is about 1.5.
        const qreal d = s * 0.13;
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(s * (0.30 + 0.2 * i), s * 0.5), d / 1.4, d / 1.4);
        break;
    }
    case EstadoArquivo::NenhumaInformacao: {
        circulo(p, r, QColor(0x8a, 0x93, 0x9c));
        p.setPen(branco);
        p.drawLine(QPointF(s * 0.3, s * 0.5), QPointF(s * 0.7, s * 0.5));
        break;
    }
    case EstadoArquivo::ComAdvertencia: {
        QPainterPath t;
        t.moveTo(s * 0.5, s * 0.06);
        t.lineTo(s * 0.96, s * 0.90);
        t.lineTo(s * 0.04, s * 0.90);
        t.closeSubpath();
        const QColor amarelo(0xf0, 0xa8, 0x00);
        p.setPen(QPen(amarelo.darker(140), s * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(amarelo);
        p.drawPath(t);
        p.setPen(QPen(Qt::white, s * 0.12, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.5, s * 0.34), QPointF(s * 0.5, s * 0.6));
        // With a round cap a single point is painted as a disc as wide as the pen, which makes the
        // dot of the exclamation mark.
        p.drawPoint(QPointF(s * 0.5, s * 0.76));
        break;
    }
    }
    return pm;
}

QIcon icone(EstadoArquivo estado) {
    QIcon i;
    for (int t : {16, 24, 32})
        i.addPixmap(pixmap(estado, t));
    return i;
}

QString legenda(EstadoArquivo estado) {
    switch (estado) {
    case EstadoArquivo::DadosIncorretos:
        return QStringLiteral("Dados incorretos");
    case EstadoArquivo::ComSucesso:
        return QStringLiteral("Com Sucesso");
    case EstadoArquivo::SendoPreenchido:
        return QStringLiteral("Sendo Preenchido");
    case EstadoArquivo::NenhumaInformacao:
        return QStringLiteral("Nenhuma Informação");
    case EstadoArquivo::ComAdvertencia:
        return QStringLiteral("Com Advertência");
    }
    return {};
}

namespace {

// Same canvas as pixmap(). The new painter has no brush, so the check mark of Confirmar needs no
// reset before drawPath.
QPixmap glifoAcao(Acao acao, int tamanho) {
    const qreal dpr = 2.0;
    QPixmap pm(QSize(tamanho, tamanho) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = tamanho;
    switch (acao) {
    case Acao::Confirmar: {
        p.setPen(QPen(QColor(0x2e, 0x8b, 0x3c), s * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath v;
        v.moveTo(s * 0.14, s * 0.52);
        v.lineTo(s * 0.40, s * 0.78);
        v.lineTo(s * 0.86, s * 0.24);
        p.drawPath(v);
        break;
    }
    case Acao::Cancelar: {
        p.setPen(QPen(QColor(0xc6, 0x28, 0x28), s * 0.16, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.22, s * 0.22), QPointF(s * 0.78, s * 0.78));
        p.drawLine(QPointF(s * 0.78, s * 0.22), QPointF(s * 0.22, s * 0.78));
        break;
    }
    case Acao::Pasta: {
        const QColor amarelo(0xe8, 0xb3, 0x3a);
        p.setPen(QPen(amarelo.darker(150), s * 0.06));
        p.setBrush(amarelo.darker(110));
        // The tab goes first: the body starts at 0.28 and covers the lower half of the tab, which
        // ends at 0.38.
        p.drawRoundedRect(QRectF(s * 0.08, s * 0.18, s * 0.40, s * 0.2), s * 0.05, s * 0.05);
        p.setBrush(amarelo);
        p.drawRoundedRect(QRectF(s * 0.08, s * 0.28, s * 0.84, s * 0.56), s * 0.06, s * 0.06);
        break;
    }
    case Acao::Imprimir: {
        const QColor cinza(0x5a, 0x64, 0x70);
        p.setPen(QPen(cinza.darker(130), s * 0.05));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s * 0.28, s * 0.08, s * 0.44, s * 0.30));
        p.setBrush(cinza);
        // Painted over the bottom edge of the upper sheet; the lower sheet then goes over this
        // body, so the order gives the depth.
        p.drawRoundedRect(QRectF(s * 0.08, s * 0.34, s * 0.84, s * 0.38), s * 0.08, s * 0.08);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s * 0.26, s * 0.58, s * 0.48, s * 0.34));
        p.setPen(QPen(cinza, s * 0.04));
        p.drawLine(QPointF(s * 0.34, s * 0.70), QPointF(s * 0.66, s * 0.70));
        p.drawLine(QPointF(s * 0.34, s * 0.80), QPointF(s * 0.60, s * 0.80));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4c, 0xd9, 0x64));
        p.drawEllipse(QPointF(s * 0.80, s * 0.46), s * 0.04, s * 0.04);
        break;
    }
    }
    return pm;
}

}  // namespace

QIcon iconeAcao(Acao acao) {
    QIcon i;
    for (int t : {16, 24, 32})
        i.addPixmap(glifoAcao(acao, t));
    return i;
}

}  // namespace imagensestado
