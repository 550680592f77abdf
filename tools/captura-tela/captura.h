#pragma once
// Developer tool: a picture of the main window of the module (or of the
// modal window a button opens), then the program ends. Compiled only into
// quarv-captura, the module's entry built with this hook
// (tools/screenshot-main.sh); the shipped program has none.
//
//   QUARV_CAPTURA_TELA       the PNG file to write
//   QUARV_CAPTURA_BOTAO      a button or menu item clicked first (btnGerar, CadastroDvida1)
//   QUARV_CAPTURA_ATRASO_MS  milliseconds to wait before the picture

class QWidget;

// Called once the main window is shown; does nothing without QUARV_CAPTURA_TELA.
void capturarAoMostrar(QWidget& principal);
