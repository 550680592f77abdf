#pragma once
// The demo entity's logo: a small uncompressed BMP picture drawn in code
// (a shield with a tree), the same bytes on every run.

#include <QByteArray>

namespace quarv::demodb {

QByteArray logoBmp(int largura = 96, int altura = 96);

}  // namespace quarv::demodb
