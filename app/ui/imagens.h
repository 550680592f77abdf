#pragma once
// The module's pictures, painted in code: the banner of the main window, the
// supplier's emblem and the glyphs of the buttons.

#include <QIcon>
#include <QPixmap>

namespace imagens {

enum class Glifo { Gerar, Configuracoes, Sequencia, Complemento, Divida, Anexos, Colare, Sair, Calendario, Aguarde };

QIcon glifo(Glifo g);
QPixmap glifoPixmap(Glifo g, int tamanho);
// Banner of the top band: emblem and the module's name.
QPixmap banner(int largura, int altura);
// The supplier's emblem (left bar, status bar, window icon).
QPixmap emblemaFornecedor(int tamanho);
QIcon iconeAplicacao();

// The supplier's name as the left bar and the status bar show it.
QString nomeFornecedor();

}  // namespace imagens
