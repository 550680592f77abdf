#pragma once
// Installs the windows the COLARE transport asks through: the representation
// selection dialog, the password/PIN question, the certificate list of a
// token and the court's error window. Called once by the program.

void InstalarJanelasColare();

class QWidget;

// The window that owns the dialogs the transport opens (the court's error
// window, the representation and certificate choices, the password) while it
// is set: the send window during a run. Null: the active window.
void DefinirDonoJanelasColare(QWidget* dono);
QWidget* DonoJanelasColare();
