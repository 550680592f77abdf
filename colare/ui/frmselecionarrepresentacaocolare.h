#pragma once
// The dialog in which the user picks the representation a submission run is
// sent in the name of, and the class that runs it.

#include "colare/transporte/representacoesusuariocolare.h"

#include <QDialog>
#include <optional>

class QLabel;
class TListaRepresentacoes;

class TFrmSelecionarRepresentacaoColare : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelecionarRepresentacaoColare(QWidget* parent = nullptr);

    // The array shown (not owned).
    void setRepresentacoes(const std::vector<TRepresentacaoColare>* r) { FRepresentacoes = r; }
    int GetIndexSelecionado() const;

    QLabel* lblNomeUsuario = nullptr;
    TListaRepresentacoes* lvwRepresentacoes = nullptr;
    // "Confirmar": closes with OK when a row is selected, else shows the error.
    void Confirmar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    const std::vector<TRepresentacaoColare>* FRepresentacoes = nullptr;
};

class TSelecionarRepresentacaoColare {
public:
    explicit TSelecionarRepresentacaoColare(const TRepresentacoesUsuarioColare& UsuarioColare)
        : FUsuarioColare(&UsuarioColare)
    {
    }
    // A copy of the chosen representation, or nullopt when cancelled.
    std::optional<TRepresentacaoColare> GetRepresentacao(QWidget* parent = nullptr);

private:
    const TRepresentacoesUsuarioColare* FUsuarioColare;
};
