#pragma once
// The four standard message dialogs of the newer windows, one line each:
//   TMensagensFactory::Info("Registro gravado.");
//   if (TMensagensFactory::Confirm("Excluir?") == BotaoDialogo::Sim) ...
//
// The window layer registers its implementation with TMensagensFactory::registrar;
// until then (and in tests) the dialogs go through quarv::ui().

#include <QString>
#include <functional>
#include <memory>

// The answer of Confirm: Sim (Yes), Nao (No), or Cancelar when the dialog was
// closed without a button.
enum class BotaoDialogo { Sim, Nao, Cancelar };

class IMensagensDialogsPadrao {
public:
    virtual ~IMensagensDialogsPadrao() = default;
    // Error, warning and information dialogs with an OK button, centred on the screen.
    virtual void Erro(const QString& Mensagem) = 0;
    virtual void Warning(const QString& Mensagem) = 0;
    virtual void Info(const QString& Mensagem) = 0;
    // Confirmation with exactly the buttons Yes and No.
    virtual BotaoDialogo Confirm(const QString& Mensagem) = 0;
};

class TMensagensFactory {
public:
    using Criador = std::function<std::shared_ptr<IMensagensDialogsPadrao>()>;
    // Installs the implementation's maker; an empty one restores the default.
    static void registrar(Criador criador);
    // A new dialog object (the registered one, or the default over quarv::ui()).
    static std::shared_ptr<IMensagensDialogsPadrao> criar();

    static void Erro(const QString& Mensagem);
    static void Warning(const QString& Mensagem);
    static void Info(const QString& Mensagem);
    static BotaoDialogo Confirm(const QString& Mensagem);
};
