#pragma once
// The registration windows that the main window's buttons open, registered
// by the program entry: "Acerto Seq.Contábil", "Complemento LRF" and the two
// items of "Dívida Consolidada", each modal.

void registrarJanelasRegistros();
