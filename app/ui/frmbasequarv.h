#pragma once
// Base of the newer windows: owns a parameter list and a visual set-up made
// on first use, styles its panels, grids and buttons when shown, and, when
// embedded by the window opener, frees itself on close.

#include "app/parametros.h"
#include "app/ui/configuravisual.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

class TFrmBaseQUARV : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBaseQUARV(QWidget* parent = nullptr);
    ~TFrmBaseQUARV() override;

    virtual TConfiguraVisual& getConfiguradorVisual();
    virtual IParametros& getParametros();
    virtual void ConfigurarVisualAutomaticamente();
    // Fills `lista` (emptied first) with the owned panels, grids and buttons,
    // in creation order.
    virtual void GetComponents(QList<QWidget*>& lista);

    void setConfiguraVisualAutomatico(bool v) { FConfiguraVisualAutomatico = v; }
    // A window whose grids are typed into says so once: the automatic set-up
    // then styles its grids but keeps the editing each grid was given (a grid
    // with edit triggers stays editable, one without stays read-only).
    bool GradesEditaveis() const { return FGradesEditaveis; }
    void setGradesEditaveis(bool v) { FGradesEditaveis = v; }
    // Set by the window opener when the window is embedded in a container.
    bool FormMDI() const { return FFormMDI; }
    void setFormMDI(bool v);

    // Activation handlers; an embedded window may not have them.
    std::function<void()> OnActivate;
    std::function<void()> OnDeactivate;

    static const QString MsgEventosMDI;  // "Não é permitido o uso dos eventos Activate e Deactivate em MDI."

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Esc in a window embedded in another (an MDI sub-window, a panel) closes
    // it with its frame instead of hiding it inside an empty frame.
    void keyPressEvent(QKeyEvent* e) override;

private:
    IParametrosPtr FParametros;
    std::unique_ptr<TConfiguraVisual> FConfiguradorVisual;
    bool FConfiguraVisualAutomatico = true;
    bool FGradesEditaveis = false;
    bool FFormMDI = false;
};
