#pragma once
// "   MOVIMENTO DA DÍVIDA CONSOLIDADA": the movements of the debts
// (QUARV_DIC_DETALHE through DM->CdsDicDetalhe).

#include "registrations/ui/frmcadastrobase.h"

class TFrmDicDetalhe : public TFrmCadastroBase {
    Q_OBJECT
public:
    explicit TFrmDicDetalhe(QWidget* parent = nullptr);

    QLineEdit* edtDivida = nullptr;
    QComboBox* cbMes = nullptr;
    QComboBox* cbTipo = nullptr;
    QLineEdit* edtValor = nullptr;

    static const QStringList TiposLancamento;

    void PesquisarDivida();

protected:
    void valoresPadrao() override;
    QWidget* campoInicial() const override;
    bool verificar() override;

private:
    void saiuDivida();
};
