/*
 * Sends the four messages to the shared MessageDlg, each with its own dialog kind, and translates
 * the confirmation's Qt button into BotaoDialogo.
 */
#include "app/ui/mensagensdialogspadraovcl.h"

#include "app/ui/dialogos.h"

using quarv::dlg::MessageDlg;
using quarv::dlg::TipoDialogo;

void TMensagensDialogsPadraoVCL::Erro(const QString& Mensagem) { MessageDlg(Mensagem, TipoDialogo::Erro); }
void TMensagensDialogsPadraoVCL::Warning(const QString& Mensagem) { MessageDlg(Mensagem, TipoDialogo::Aviso); }
void TMensagensDialogsPadraoVCL::Info(const QString& Mensagem) { MessageDlg(Mensagem, TipoDialogo::Informacao); }

BotaoDialogo TMensagensDialogsPadraoVCL::Confirm(const QString& Mensagem)
{
    // Names both buttons, while the other three messages rely on MessageDlg's default.
    switch (MessageDlg(Mensagem, TipoDialogo::Confirmacao, QMessageBox::Yes | QMessageBox::No)) {
    case QMessageBox::Yes: return BotaoDialogo::Sim;
    case QMessageBox::No: return BotaoDialogo::Nao;
    default: return BotaoDialogo::Cancelar;
    }
}

void TMensagensDialogsPadraoVCL::registrar()
{
    // Each call of the lambda makes a new object; the class holds no state, so instances are
    // interchangeable.
    TMensagensFactory::registrar([] { return std::make_shared<TMensagensDialogsPadraoVCL>(); });
}
