#pragma once
// The window that shows the certificate holder's representations and the
// passport service's raw answer.

#include "colare/transporte/representacoesusuariocolare.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class TListaRepresentacoes;

class TFrmVerRepresentacoesColare : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVerRepresentacoesColare(QWidget* parent = nullptr);

    void setRepresentacoes(const std::vector<TRepresentacaoColare>* r) { FRepresentacoes = r; }

    QTabWidget* pgcRepresentacoes = nullptr;
    QLabel* lblNomeUsuario = nullptr;
    TListaRepresentacoes* lvwRepresentacoes = nullptr;
    QPlainTextEdit* mmJSON = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    const std::vector<TRepresentacaoColare>* FRepresentacoes = nullptr;
};

class TDmColare;
// "Ver Representações": asks the passport service (test environment in
// developer mode) with the configured certificate and shows the answer; a
// blank answer shows nothing. Failures throw quarv::AppError. `argumentos`:
// the command line that says whether developer mode is on (default: the program's).
void VerRepresentacoesColare(QWidget* dono, TDmColare& transporte, const QStringList& argumentos = {});
