#pragma once
// Maps the suite's units of measure (CADUNIMEDIDA) to the court's unit codes
// (TCEMT_COD), which the item queries of the document builders read.

#include "colare/ui/frmcorrelacaocodigos.h"

class TFrmCorrelacionaUniMedida : public TFrmCorrelacaoCodigos {
    Q_OBJECT
public:
    explicit TFrmCorrelacionaUniMedida(QWidget* parent = nullptr, quarv::db::Connection* conexao = nullptr);

    // Applies the pending changes; "Registros salvos com sucesso!" when saved.
    // A failure is shown through the error translation and the changes stay.
    bool salvar() override;

    static Configuracao configuracao();
};

extern TFrmCorrelacionaUniMedida* FrmCorrelacionaUniMedida;
