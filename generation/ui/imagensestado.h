#pragma once
// The state images of the generation window's file list (imgStatus), their
// legend texts and the glyphs of the window's buttons, painted in code.

#include "generation/igeracaoobserver.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace imagensestado {

// Index order of imgStatus: 0 errors, 1 success, 2 being written, 3 trailer
// only, 4 warnings.
QPixmap pixmap(EstadoArquivo estado, int tamanho = 16);
QIcon icone(EstadoArquivo estado);
// "Dados incorretos", "Com Sucesso", "Sendo Preenchido", "Nenhuma Informação",
// "Com Advertência".
QString legenda(EstadoArquivo estado);

// Glyphs of the window's buttons.
enum class Acao { Confirmar, Cancelar, Pasta, Imprimir };
QIcon iconeAcao(Acao acao);

}  // namespace imagensestado
