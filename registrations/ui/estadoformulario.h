#pragma once
// Browse and edit states of a registration window (desabilita / abilita):
// the routine the window layer registers for them.

class QObject;

// Edit state (`edicao`): data-entry controls editable, grids disabled (a
// grid tagged 2 the reverse), the buttons BTNOK, BTAUX and BTNCANCEL enabled
// and every other button disabled, combo boxes tagged 99 disabled. Browse
// state: the reverse, with combo boxes tagged 99 enabled and other controls
// tagged 99 left alone. Tool buttons (the look-ups) serve both states.
void estadoFormulario(QObject* form, bool edicao);
// Registers it for desabilita/abilita (once; later calls do nothing).
void registrarEstadoFormularioPadrao();
