#pragma once
// The small wait window shown during long work on the user-interface thread.
// Protocol: create it, set lblCaption's text, show it, call pintar() so that
// it is drawn before the work starts, do the work, then delete it.

#include <QDialog>

class QLabel;
class QProgressBar;

class TfrmAguardeVista : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(QWidget* parent = nullptr);

    QLabel* Img = nullptr;         // background picture
    QLabel* lblCaption = nullptr;  // the message ("\r" breaks lines)
    QProgressBar* PROGRESS = nullptr;
    QLabel* Lmens1 = nullptr;
    QLabel* Image1 = nullptr;      // 96 x 96 icon on the left

    // Draws the window now (the work that follows blocks the event loop).
    void pintar();

protected:
    void showEvent(QShowEvent* e) override;  // FormShow: hides PROGRESS
};

// The wait window in use, if any.
extern TfrmAguardeVista* frmAguardeVista;
