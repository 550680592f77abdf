/*
 * Ties the name "btnGerar" to a function that builds a new TFrmGeraSicom for the given owner,
 * opened in MDI mode.
 */
#include "generation/ui/janelasgeracao.h"

#include "app/ui/registroformularios.h"
#include "generation/ui/tfrmgerasicom.h"

void registrarJanelasGeracao()
{
    TRegistroFormularios::registrar(QStringLiteral("btnGerar"), ModoAbertura::MDI,
                                    [](QWidget* dono) -> QWidget* { return new TFrmGeraSicom(dono); });
}
