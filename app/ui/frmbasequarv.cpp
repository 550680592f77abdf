/*
 * Styles a window's children when it is shown and forwards activation changes to optional
 * handlers. The automatic styling asks GetComponents for the widgets and passes each one to a
 * configurator created on first use. The embedded flag set by setFormMDI also decides whether
 * handlers run: an embedded window that has one is refused on show.
 */
#include "app/ui/frmbasequarv.h"

#include "app/ui/dialogos.h"
#include "app/ui/molduras.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>

const QString TFrmBaseQUARV::MsgEventosMDI = QStringLiteral("Não é permitido o uso dos eventos Activate e Deactivate em MDI.");

TFrmBaseQUARV::TFrmBaseQUARV(QWidget* parent) : QDialog(parent) {}

TFrmBaseQUARV::~TFrmBaseQUARV() = default;

TConfiguraVisual& TFrmBaseQUARV::getConfiguradorVisual()
{
    if (!FConfiguradorVisual)
        FConfiguradorVisual = std::make_unique<TConfiguraVisual>();
    return *FConfiguradorVisual;
}

IParametros& TFrmBaseQUARV::getParametros()
{
    if (!FParametros)
        FParametros = TParametros::criar();
    return *FParametros;
}

void TFrmBaseQUARV::setFormMDI(bool v)
{
    FFormMDI = v;
    // An embedded window is deleted once it closes, so a pointer kept to it must tolerate that, as
    // a QPointer does.
    setAttribute(Qt::WA_DeleteOnClose, v);
}

void TFrmBaseQUARV::GetComponents(QList<QWidget*>& lista)
{
    lista.clear();
    for (QWidget* w : findChildren<QWidget*>()) {
        // The metaobject test admits plain QFrame objects only; the cast alone would also accept
        // subclasses such as QLabel.
        if (qobject_cast<QTableView*>(w) || qobject_cast<QAbstractButton*>(w)
            || (qobject_cast<QFrame*>(w) && w->metaObject() == &QFrame::staticMetaObject))
            lista << w;
    }
}

void TFrmBaseQUARV::ConfigurarVisualAutomaticamente()
{
    QList<QWidget*> lista;
    GetComponents(lista);
    for (QWidget* w : lista) {
        auto* grade = qobject_cast<QTableView*>(w);
        if (grade && FGradesEditaveis) {
            const bool editavel = grade->editTriggers() != QAbstractItemView::NoEditTriggers;
            getConfiguradorVisual().ConfigurarGrid(
                grade, editavel ? TGridVisualKWENTypes::Editavel : TGridVisualKWENTypes::SoLeitura);
        } else {
            getConfiguradorVisual().ConfigurarTodosPadrao(w);
        }
    }
}

void TFrmBaseQUARV::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (FConfiguraVisualAutomatico)
        ConfigurarVisualAutomaticamente();
    if (FFormMDI && (OnActivate || OnDeactivate)) {
        quarv::dlg::MessageDlg(MsgEventosMDI, quarv::dlg::TipoDialogo::Erro);
        // Deferred to the event loop, so the window is not closed from inside its own show event.
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void TFrmBaseQUARV::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Qt sends this event both on gaining and on losing activation, so isActiveWindow() tells the
    // two apart.
    if (e->type() == QEvent::ActivationChange && !FFormMDI) {
        if (isActiveWindow() && OnActivate)
            OnActivate();
        else if (!isActiveWindow() && OnDeactivate)
            OnDeactivate();
    }
}

void TFrmBaseQUARV::keyPressEvent(QKeyEvent* e)
{
    if (!isWindow() && e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        quarv::janelas::fecharComMoldura(this);
        return;
    }
    QDialog::keyPressEvent(e);
}
