#pragma once
// Standard message dialogs and message boxes of the module. Texts may use
// "\r" or "\r\n" as line breaks, as the module's messages do.

#include <QMessageBox>
#include <QString>

class QWidget;

namespace quarv::dlg {

enum class TipoDialogo { Aviso, Erro, Informacao, Confirmacao, Simples };

// Caption of a standard dialog: "Aviso", "Erro", "Informação", "Confirme";
// the application's name for a plain one.
QString tituloDialogo(TipoDialogo tipo);

// Line breaks of the module's texts ("\r\n", "\r") as the toolkit shows them.
QString quebrasDeLinha(const QString& texto);

// The width a window needs for its frame to show the whole caption `titulo`
// (the caption's text in the title bar's font, bold, with room for the
// frame's icon and buttons). Every message box of the module is at least
// this wide (within the screen).
int larguraParaTitulo(const QString& titulo);

// Builds (does not show) a standard message dialog centred on the screen.
QMessageBox* criarDialogo(const QString& texto, TipoDialogo tipo, QMessageBox::StandardButtons botoes,
                          QWidget* parent = nullptr);

// The window the user is working in: the active modal dialog, else the
// active window (not a menu, a tip or the wait window); null when none is.
QWidget* janelaAtiva();

// Shows a standard message dialog and returns the button pressed
// (QMessageBox::NoButton when it was closed without one). Without `parent`
// it is owned by the window the user is working in, in front of it.
QMessageBox::StandardButton MessageDlg(const QString& texto, TipoDialogo tipo,
                                       QMessageBox::StandardButtons botoes = QMessageBox::Ok,
                                       QWidget* parent = nullptr);

// A message box with its own caption and icon, owned by `dono` when given.
QMessageBox::StandardButton CaixaMensagem(QWidget* dono, const QString& texto, const QString& titulo,
                                          QMessageBox::Icon icone,
                                          QMessageBox::StandardButtons botoes = QMessageBox::Ok);

// The program is ending on a signal: the open dialogs are closed (as with
// Esc) and every later one returns at once with QMessageBox::NoButton
// (false: dialogs are shown again).
void encerrarDialogos(bool encerrar = true);

}  // namespace quarv::dlg
