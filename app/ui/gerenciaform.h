#pragma once
// The window opener of the newer windows: one embedded window at a time in a
// container, or windows shown modally.

#include "app/ui/frmbasequarv.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class TGerenciaForm : public QObject {
    Q_OBJECT
public:
    // Throws quarv::AppError "Owner e Parent dos Forms não podem ser nil."
    // when both are missing.
    TGerenciaForm(QObject* owner, QWidget* parentForms);

    // Embeds `form` in the container: the one shown now is only brought to the
    // front; another one shown now is closed and freed first. With no form,
    // only that.
    void AbrirFormMDI(TFrmBaseQUARV* form);
    // Creates the window unless `form` is the one shown now, then embeds it.
    template <class T>
    void AbrirFormMDI(QPointer<T>& form)
    {
        if (!form || form.data() != FUltimoFormAberto.data())
            form = new T(nullptr);
        AbrirFormMDI(static_cast<TFrmBaseQUARV*>(form.data()));
    }

    // Shows the window modally and returns its result (0 without a window).
    // Throws quarv::AppError when it is the embedded window shown now.
    int AbrirFormModal(TFrmBaseQUARV* form);
    template <class T>
    int AbrirFormModal(QPointer<T>& form)
    {
        recusarSeEmbutido(form.data());
        form = new T(nullptr);
        return AbrirFormModal(static_cast<TFrmBaseQUARV*>(form.data()));
    }

    // Fills the container: whole client area, no border.
    void ConfiguraEstiloMDI(TFrmBaseQUARV* form);
    TFrmBaseQUARV* UltimoFormAberto() const { return FUltimoFormAberto; }

    static const QString MsgSemDonoNemPai;
    static const QString MsgModalJaMDI;

private:
    void recusarSeEmbutido(QWidget* form) const;
    QPointer<QWidget> FParentForms;
    QPointer<TFrmBaseQUARV> FUltimoFormAberto;
};
