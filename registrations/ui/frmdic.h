#pragma once
// "   CADASTRO DÍVIDA CONSOLIDADA": the consolidated-debt register
// (QUARV_DIC through DM->CdsDic) with the balances panel of the current debt.

#include "registrations/ui/frmcadastrobase.h"

class TFrmDIC : public TFrmCadastroBase {
    Q_OBJECT
public:
    explicit TFrmDIC(QWidget* parent = nullptr);

    QLineEdit* edtCodigo = nullptr;
    QLineEdit* edtEmpresa = nullptr;
    QLineEdit* edtPoder = nullptr;
    QLineEdit* edtOrgao = nullptr;
    QLineEdit* edtUnidade = nullptr;
    QComboBox* cbTipo = nullptr;
    QLineEdit* edtCredor = nullptr;
    QLineEdit* edtLei = nullptr;
    TEvDateEdit* edtDataLei = nullptr;
    QLineEdit* edtValorInicial = nullptr;
    QLineEdit* edtSaldoAnterior = nullptr;
    QLineEdit* edtDescricao = nullptr;
    // The balances panel "Saldos".
    QLabel* lblSaldoAnt = nullptr;
    QLabel* lblAmortizacao = nullptr;
    QLabel* lblCancelamento = nullptr;
    QLabel* lblEncampacao = nullptr;
    QLabel* lblAtualizacao = nullptr;
    QLabel* lblSaldoAtual = nullptr;

    // The list of kinds of debt (text, stored value).
    static const QStringList TiposDivida;

    void PesquisarEntidade();
    void PesquisarUnidade();
    void PesquisarCredor();

protected:
    void valoresPadrao() override;
    QWidget* campoInicial() const override;
    bool verificar() override;
    void registroMudou() override;

private:
    void carregarSaldos(std::int64_t coddic);
    void saiuEntidade();
    void saiuUnidade(QLineEdit* campo);
    void saiuCredor();
};
