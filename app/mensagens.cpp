/*
 * Sends each dialog call to an object obtained from criar, which asks the registered maker first
 * and falls back to the UI services. The maker sits in one static shared by the whole program, so
 * a registration affects the calls that follow it.
 */
#include "app/mensagens.h"

#include "app/uiservices.h"

namespace {

// Dialogs through the UI services (message boxes of the shell, or the console).
class MensagensUiServices final : public IMensagensDialogsPadrao {
public:
    void Erro(const QString& m) override { quarv::ui().showMessage(quarv::MessageKind::Error, QStringLiteral("Erro"), m); }
    void Warning(const QString& m) override {
        quarv::ui().showMessage(quarv::MessageKind::Warning, QStringLiteral("Aviso"), m);
    }
    void Info(const QString& m) override {
        quarv::ui().showMessage(quarv::MessageKind::Info, QStringLiteral("Informação"), m);
    }
    BotaoDialogo Confirm(const QString& m) override {
        // The answer has two outcomes here, so Cancelar can't come from this implementation.
        return quarv::ui().ask(QStringLiteral("Confirmação"), m) ? BotaoDialogo::Sim : BotaoDialogo::Nao;
    }
};

TMensagensFactory::Criador& criador() {
    // Being local to the function, it is built on the first call, so a registration made during
    // another source file's static initialisation finds it ready.
    static TMensagensFactory::Criador c;
    return c;
}

}  // namespace

void TMensagensFactory::registrar(Criador c) { criador() = std::move(c); }

std::shared_ptr<IMensagensDialogsPadrao> TMensagensFactory::criar() {
    // Calling an empty std::function throws, hence the test; a maker that returns null also ends
    // at the default below.
    if (criador()) {
        if (auto m = criador()()) return m;
    }
    return std::make_shared<MensagensUiServices>();
}

void TMensagensFactory::Erro(const QString& Mensagem) { criar()->Erro(Mensagem); }
void TMensagensFactory::Warning(const QString& Mensagem) { criar()->Warning(Mensagem); }
void TMensagensFactory::Info(const QString& Mensagem) { criar()->Info(Mensagem); }
BotaoDialogo TMensagensFactory::Confirm(const QString& Mensagem) { return criar()->Confirm(Mensagem); }
