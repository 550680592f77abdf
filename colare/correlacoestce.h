#pragma once
// The suite's tables that carry the court's codes the COLARE mapping windows
// edit: the document models (MODELO_RTF.CODIGO_TCE, which choose the PDFs each
// layout uploads) and the units of measure (CADUNIMEDIDA.TCEMT_COD, which the
// item queries of the document builders read).

#include <QString>

namespace quarv::db {
class ClientDataSet;
}

namespace quarv::colare {

enum class TabelaCodigosTce {
    TiposDocumento,  // MODELO_RTF: CODIGO, TITULO, CODIGO_TCE, by CODIGO
    UnidadesMedida,  // CADUNIMEDIDA: SIGLA, DESCRICAO, TCEMT_COD, by SIGLA
};

// Binds `dados` to the table: its rows (key, name, court code) in key order
// once opened, and its pending changes written back to that table by its key.
// The connection and the opening stay with the caller.
void ligarTabelaCodigos(db::ClientDataSet& dados, TabelaCodigosTce tabela);

// The column of the table holding the court's code.
QString campoCodigoTce(TabelaCodigosTce tabela);

}  // namespace quarv::colare
