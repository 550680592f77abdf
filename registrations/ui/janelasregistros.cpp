/*
 * Ties the names of four main window items to functions that create their modal windows. The
 * program entry must call registrarJanelasRegistros before those items can open anything.
 */
#include "registrations/ui/janelasregistros.h"

#include "app/ui/registroformularios.h"
#include "registrations/ui/frmdcl.h"
#include "registrations/ui/frmdic.h"
#include "registrations/ui/frmdicdetalhe.h"
#include "registrations/ui/frmnumcontabil.h"

void registrarJanelasRegistros()
{
    // The lambda captures nothing and builds a new window at each call, passing on the owner it
    // receives; registering creates no window.
    TRegistroFormularios::registrar(QStringLiteral("SpeedButton1"), ModoAbertura::Modal,
                                    [](QWidget* dono) -> QWidget* { return new TFrmNumContabil(dono); });
    TRegistroFormularios::registrar(QStringLiteral("SpeedButton2"), ModoAbertura::Modal,
                                    [](QWidget* dono) -> QWidget* { return new TFrmDCL(dono); });
    TRegistroFormularios::registrar(QStringLiteral("CadastroDvida1"), ModoAbertura::Modal,
                                    [](QWidget* dono) -> QWidget* { return new TFrmDIC(dono); });
    TRegistroFormularios::registrar(QStringLiteral("MovimentaodaDvida1"), ModoAbertura::Modal,
                                    [](QWidget* dono) -> QWidget* { return new TFrmDicDetalhe(dono); });
}
