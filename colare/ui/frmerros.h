#pragma once
// The window that shows the court's error answers, line by line.

#include <QDialog>

class QPlainTextEdit;

class TFrmErros : public QDialog {
    Q_OBJECT
public:
    explicit TFrmErros(QWidget* parent = nullptr);
    QPlainTextEdit* Memo = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;  // clears the memo
};

// Fills a new error window with the lines, shows it modally (owned by
// `dono`, else by the active window) and frees it; its owner is then the
// active window again.
void MostrarErrosColare(const QStringList& linhas, QWidget* dono = nullptr);
