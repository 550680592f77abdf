#pragma once
// The windows of the SICOM generation that the main window's buttons open,
// registered by the program entry.

// "btnGerar": the generation window, in the main window's MDI area.
void registrarJanelasGeracao();
