#include "registrations/ui/estadoformulario.h"

#include "app/funcoes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The list a drop-down opens is an item view of its own, a child of the combo
// box: it belongs to the combo, never to the window's grids.
bool listaDeCombo(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p))
            return true;
    return false;
}

}  // namespace

void estadoFormulario(QObject* form, bool edicao)
{
    if (!form)
        return;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (listaDeCombo(w))
            continue;  // follows its combo box
        const bool tag99 = w->property("tag").toInt() == 99;
        if (auto* grade = qobject_cast<QAbstractItemView*>(w)) {
            const bool invertida = w->property("tag").toInt() == 2;
            grade->setEnabled(invertida ? edicao : !edicao);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            combo->setEnabled(tag99 ? !edicao : edicao);
        } else if (tag99) {
            continue;
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            check->setEnabled(edicao);
        } else if (qobject_cast<QToolButton*>(w)) {
            continue;  // look-up buttons serve both states
        } else if (auto* botao = qobject_cast<QAbstractButton*>(w)) {
            const QString nome = w->objectName().toUpper();
            const bool deEdicao = nome == QLatin1String("BTNOK") || nome == QLatin1String("BTAUX") ||
                                  nome == QLatin1String("BTNCANCEL");
            botao->setEnabled(deEdicao ? edicao : !edicao);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // The line edit inside a combo box or a date edit follows its owner.
            if (qobject_cast<QComboBox*>(w->parentWidget()))
                continue;
            if (w->property("sempreDesabilitado").toBool()) {
                edit->setEnabled(false);
                continue;
            }
            edit->setReadOnly(!edicao);
            edit->setEnabled(edicao);
        } else if (auto* texto = qobject_cast<QPlainTextEdit*>(w)) {
            texto->setReadOnly(!edicao);
        } else if (auto* rico = qobject_cast<QTextEdit*>(w)) {
            rico->setReadOnly(!edicao);
        }
    }
}

void registrarEstadoFormularioPadrao()
{
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    registrarEstadoFormulario(&estadoFormulario);
}
