#pragma once
// The COLARE wait window: borderless, centred, slightly transparent, an
// activity bar, "Aguarde..." and a message. Whoever needs it creates it when
// FrmAguarde is null, sets the message, repaints it and shows it.

#include <QDialog>

class QLabel;
class QProgressBar;

class TFrmAguarde : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAguarde(QWidget* parent = nullptr);
    ~TFrmAguarde() override;
    QLabel* lblMensagem = nullptr;
    QProgressBar* Indicador = nullptr;
    // Sets the message and draws the window now.
    void mostrar(const QString& mensagem);
};

extern TFrmAguarde* FrmAguarde;
