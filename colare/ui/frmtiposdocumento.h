#pragma once
// Maps the suite's document models (MODELO_RTF) to the court's document-type
// codes (CODIGO_TCE), which choose the PDFs each layout uploads.

#include "colare/ui/frmcorrelacaocodigos.h"

class TFrmTiposDocumento : public TFrmCorrelacaoCodigos {
    Q_OBJECT
public:
    explicit TFrmTiposDocumento(QWidget* parent = nullptr, quarv::db::Connection* conexao = nullptr);

    // Posts a row being edited and applies the pending changes; "Registros
    // salvo com sucesso!" when saved. Row errors go through the error
    // translation; any other failure shows "Algo deu errado. Os registros não
    // foram salvos." and the failure's message. The changes stay pending.
    bool salvar() override;

    static Configuracao configuracao();
};

extern TFrmTiposDocumento* FrmTiposDocumento;
