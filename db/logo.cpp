/*
 * Builds a 24-bit BMP in memory: the headers are written field by field, then each pixel gets its
 * colour from a function of its position and the picture size. Shapes are fractions of width and
 * height, so the drawing scales with the requested size.
 */
#include "db/logo.h"

#include <QtEndian>
#include <cmath>

namespace quarv::demodb {

namespace {

void escrever16(QByteArray& b, int pos, quint16 v) { qToLittleEndian(v, b.data() + pos); }
void escrever32(QByteArray& b, int pos, quint32 v) { qToLittleEndian(v, b.data() + pos); }

struct Cor {
    unsigned char r, g, b;
};

Cor corEm(int x, int y, int w, int h)
{
    const Cor fundo{255, 255, 255}, borda{20, 70, 40}, escudo{240, 200, 60}, copa{40, 130, 60}, tronco{110, 70, 30};
    // Shield: a rectangle with a rounded point at the bottom (y grows downwards here).
    const double cx = w / 2.0;
    const double meia = w * 0.40;
    const double topo = h * 0.08, base = h * 0.92;
    const double dx = std::abs(x + 0.5 - cx);
    double limite = meia;
    const double inicioPonta = h * 0.60;
    // Below 60% of the height the half-width shrinks linearly to zero. At 96x96 it is 38.4 down to
    // y = 57.6 and about 19.15 at y = 73.
    if (y > inicioPonta)
        limite = meia * (1.0 - (y - inicioPonta) / (base - inicioPonta));
    if (y < topo || y > base || dx > limite)
        return fundo;
    // Near the tip limite drops below the border's width, so the point is all border.
    if (dx > limite - w * 0.04 || y < topo + h * 0.04)
        return borda;
    // Tree: round crown and trunk.
    const double ccx = cx, ccy = h * 0.38, raio = w * 0.20;
    const double ddx = x + 0.5 - ccx, ddy = y + 0.5 - ccy;
    if (ddx * ddx + ddy * ddy <= raio * raio)
        return copa;
    // Tested after the crown, which therefore covers the trunk's top.
    if (std::abs(x + 0.5 - cx) < w * 0.05 && y > ccy && y < h * 0.75)
        return tronco;
    return escudo;
}

}  // namespace

QByteArray logoBmp(int largura, int altura)
{
    // BMP rows are padded to a multiple of 4 bytes: 97 pixels take 291 bytes, stored as 292.
    const int linha = ((largura * 3 + 3) / 4) * 4;
    const int dados = linha * altura;
    // The zero fill also supplies the padding and the header fields not set below.
    QByteArray b(54 + dados, '\0');
    b[0] = 'B';
    b[1] = 'M';
    escrever32(b, 2, quint32(b.size()));
    escrever32(b, 10, 54);
    escrever32(b, 14, 40);
    escrever32(b, 18, quint32(largura));
    escrever32(b, 22, quint32(altura));  // positive: rows stored bottom-up
    escrever16(b, 26, 1);
    escrever16(b, 28, 24);
    escrever32(b, 34, quint32(dados));
    escrever32(b, 38, 2835);  // 72 dpi
    escrever32(b, 42, 2835);
    for (int linhaArquivo = 0; linhaArquivo < altura; ++linhaArquivo) {
        const int y = altura - 1 - linhaArquivo;
        char* p = b.data() + 54 + linhaArquivo * linha;
        for (int x = 0; x < largura; ++x) {
            const Cor c = corEm(x, y, largura, altura);
            // BMP stores each pixel as blue, green, red.
            p[x * 3] = char(c.b);
            p[x * 3 + 1] = char(c.g);
            p[x * 3 + 2] = char(c.r);
        }
    }
    return b;
}

}  // namespace quarv::demodb
