/*
 * Keeps at most one embedded window in a container and runs others modally. Both paths turn on
 * FUltimoFormAberto: the embedding one raises or replaces that window, the modal one refuses it.
 * Being a QPointer, it empties itself when the window is destroyed.
 */
#include "app/ui/gerenciaform.h"

#include "app/apperror.h"

#include <QLayout>
#include <QVBoxLayout>

const QString TGerenciaForm::MsgSemDonoNemPai = QStringLiteral("Owner e Parent dos Forms não podem ser nil.");
const QString TGerenciaForm::MsgModalJaMDI =
    QStringLiteral("Não é possível abrir o formulário como Modal, porque já está aberto como MDI.");

// Without an owner, the container becomes the QObject parent and deletes this object with itself.
TGerenciaForm::TGerenciaForm(QObject* owner, QWidget* parentForms)
    : QObject(owner ? owner : parentForms), FParentForms(parentForms)
{
    if (!owner && !parentForms)
        throw quarv::AppError(MsgSemDonoNemPai);
}

void TGerenciaForm::recusarSeEmbutido(QWidget* form) const
{
    if (form && form == FUltimoFormAberto.data())
        throw quarv::AppError(MsgModalJaMDI);
}

void TGerenciaForm::ConfiguraEstiloMDI(TFrmBaseQUARV* form)
{
    form->setParent(FParentForms, Qt::Widget);
    if (FParentForms) {
        if (!FParentForms->layout()) {
            auto* l = new QVBoxLayout(FParentForms);
            l->setContentsMargins(0, 0, 0, 0);
        }
        FParentForms->layout()->addWidget(form);
    }
    form->setWindowState(Qt::WindowMaximized);
}

void TGerenciaForm::AbrirFormMDI(TFrmBaseQUARV* form)
{
    if (form && form == FUltimoFormAberto.data()) {
        form->raise();
        return;
    }
    if (TFrmBaseQUARV* atual = FUltimoFormAberto.data()) {
        // Cleared first, so code run by the close no longer finds the old window as the current
        // one.
        FUltimoFormAberto.clear();
        atual->close();
        // close() may be refused, and WA_DeleteOnClose only schedules the deletion; this frees the
        // window before the next one enters the container.
        delete atual;
    }
    if (!form)
        return;
    ConfiguraEstiloMDI(form);
    FUltimoFormAberto = form;  // forgotten by itself when the window is destroyed
    // Must precede show(), because the window's show event reads the flag.
    form->setFormMDI(true);
    form->show();
}

int TGerenciaForm::AbrirFormModal(TFrmBaseQUARV* form)
{
    recusarSeEmbutido(form);
    if (!form)
        return 0;
    return form->exec();
}
