#pragma once
// "Anexos": the launcher of the monthly annex reports. The user picks a
// month and an entity, then clicks a report of the list; the report's data
// module runs and shows its preview. "Assinatura" edits the signatures.

#include "app/ui/frmbasequarv.h"

class QComboBox;
class QPushButton;
class QTreeWidget;

class TfrmAnxGO : public TFrmBaseQUARV {
    Q_OBJECT
public:
    explicit TfrmAnxGO(QWidget* parent = nullptr);
    ~TfrmAnxGO() override;

    QComboBox* filtroMes = nullptr;
    QComboBox* filtroEntidade = nullptr;
    QPushButton* btnAss = nullptr;
    QTreeWidget* ListView1 = nullptr;

    // Fills the entity list (every entity not merged into another, by name).
    void FormShow();

public slots:
    void BtnAssClick();
    // Runs the report of the selected row (none selected: nothing runs).
    void ListView1Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TfrmAnxGO* FrmAnxGO;

// Registers the launcher under the main window's "Anexos" button.
void registrarJanelasAnexos();
