#pragma once
// The windows that the main window's buttons open, registered by the program
// entry under the button's name. A button without a registered window stays
// visible and disabled. This keeps the shell free of links to the libraries
// of the windows it opens.

#include <QString>
#include <functional>

class QWidget;

enum class ModoAbertura {
    MDI,    // the only child of the main window's MDI area, maximised
    Modal,  // shown modally, freed after it closes
    Unico   // created once, owned by the main window, shown (not modal) on each click
};

struct FormularioRegistrado {
    ModoAbertura modo = ModoAbertura::Modal;
    // Creates the window; `dono` is the main window (owner of Unico windows).
    std::function<QWidget*(QWidget* dono)> criar;
};

class TRegistroFormularios {
public:
    static void registrar(const QString& botao, ModoAbertura modo, std::function<QWidget*(QWidget*)> criar);
    // Nullptr when nothing is registered under that name.
    static const FormularioRegistrado* buscar(const QString& botao);
    static void remover(const QString& botao);
    static void limpar();
};
