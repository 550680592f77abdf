#pragma once
// Window frames: sizes that fit the user's screen (the smallest screens in use
// are 1024×768, where a window drawn for a larger screen would put its buttons
// and columns out of reach), and closing a window together with its frame.

#include <QSize>

class QScrollArea;
class QWidget;

namespace quarv::janelas {

// The room a top-level window has on the screen it opens on (the available
// area less the window frame); 1024×768 less the frame when no screen is known.
QSize espacoDisponivel(const QWidget* janela);
// Resizes a top-level window to `preferido`, or to the room available where
// that is smaller.
void dimensionar(QWidget* janela, QSize preferido);
// Keeps a top-level window that is about to show within the screen it opens
// on: one larger than the room available (a size given for a larger screen,
// a list sized to its contents) is brought down to that room, never below
// its minimum, and centred on the screen; one placed across an edge is moved
// in. A window that fits stays where and as it is; pop-ups and maximised or
// full-screen windows are left to the system.
void caberNaTela(QWidget* janela);
// Wraps `conteudo` in a frameless scroll area that lets it grow with the
// window and scrolls it when the window is smaller than its minimum.
QScrollArea* comRolagem(QWidget* conteudo, QWidget* pai);
// Closes what the user sees as the window `w`: the sub-window of the main
// window's MDI area that holds it (frame and all), the window it is embedded
// in, or itself. False when the close was refused.
bool fecharComMoldura(QWidget* w);

}  // namespace quarv::janelas
