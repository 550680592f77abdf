#pragma once
// "Anexos": the launcher of the monthly annex reports. The user picks a
// month and an entity, then clicks a report of the list; the report's data
// module runs and shows its preview. "Assinatura" edits the signatures.
//
// A report is prepared on a thread of its own, with a connection of its own
// to the database: the window keeps repainting, and the wait window's
// "Cancelar" stops the preparation (the query running is interrupted);
// a cancelled report shows nothing. While a report is being prepared the
// filters, the list and "Assinatura" take no input.

#include "app/ui/frmbasequarv.h"

#include <memory>

class QComboBox;
class QPushButton;
class QTreeWidget;
class TfrmAguardeVista;
struct PreparoRelatorio;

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

    // Whether a report is being prepared now.
    bool preparando() const { return m_preparo != nullptr; }
    // The wait window of the report being prepared (null otherwise); its
    // "Cancelar" button is named "btnCancelar".
    TfrmAguardeVista* janelaAguarde() const { return m_aguarde; }

public slots:
    void BtnAssClick();
    // Starts the report of the selected row (none selected: nothing runs);
    // its preview shows once it is prepared.
    void ListView1Click();
    // Stops the report being prepared; nothing of it is shown.
    void cancelarRelatorio();

signals:
    // The run of a report ended: previewed, failed or cancelled.
    void relatorioEncerrado();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fimPreparo();
    void travar(bool travado);

    std::shared_ptr<PreparoRelatorio> m_preparo;
    TfrmAguardeVista* m_aguarde = nullptr;
};

extern TfrmAnxGO* FrmAnxGO;

// Registers the launcher under the main window's "Anexos" button.
void registrarJanelasAnexos();
