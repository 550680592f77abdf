#pragma once
// The four standard message dialogs as windows: error, warning and
// information with an OK button, confirmation with Yes and No.

#include "app/mensagens.h"

class TMensagensDialogsPadraoVCL final : public IMensagensDialogsPadrao {
public:
    void Erro(const QString& Mensagem) override;
    void Warning(const QString& Mensagem) override;
    void Info(const QString& Mensagem) override;
    // Closing the dialog without a button answers Cancelar.
    BotaoDialogo Confirm(const QString& Mensagem) override;

    // Makes TMensagensFactory hand out this implementation.
    static void registrar();
};
