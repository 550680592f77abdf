/*
 * Keeps one process-wide table from button name to window factory and opening mode; registering a
 * name again replaces its entry.
 */
#include "app/ui/registroformularios.h"

#include <QHash>

namespace {

QHash<QString, FormularioRegistrado>& registro()
{
    static QHash<QString, FormularioRegistrado> r;
    return r;
}

}  // namespace

void TRegistroFormularios::registrar(const QString& botao, ModoAbertura modo, std::function<QWidget*(QWidget*)> criar)
{
    registro().insert(botao, FormularioRegistrado{modo, std::move(criar)});
}

const FormularioRegistrado* TRegistroFormularios::buscar(const QString& botao)
{
    const auto it = registro().constFind(botao);
    // An entry with an empty factory counts as unregistered. The pointer refers into the table, so
    // do not keep it across registrar, remover or limpar.
    return it == registro().cend() || !it->criar ? nullptr : &*it;
}

void TRegistroFormularios::remover(const QString& botao) { registro().remove(botao); }

void TRegistroFormularios::limpar() { registro().clear(); }
