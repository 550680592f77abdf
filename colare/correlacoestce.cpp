/*
 * Maps a TabelaCodigosTce value to the query, update table and key of a code table, and to the
 * column holding the court's code. The column named by campoCodigoTce must also be in the SELECT
 * of the same table.
 */
#include "colare/correlacoestce.h"

#include "platform/db/clientdataset.h"

namespace quarv::colare {

void ligarTabelaCodigos(db::ClientDataSet& dados, TabelaCodigosTce tabela)
{
    switch (tabela) {
    case TabelaCodigosTce::TiposDocumento:
        dados.setCommandText(QStringLiteral("SELECT CODIGO, TITULO, CODIGO_TCE FROM MODELO_RTF ORDER BY CODIGO"));
        dados.setUpdateTable(QStringLiteral("MODELO_RTF"));
        dados.setKeyFields({QStringLiteral("CODIGO")});
        return;
    case TabelaCodigosTce::UnidadesMedida:
        dados.setCommandText(QStringLiteral("SELECT SIGLA, DESCRICAO, TCEMT_COD FROM CADUNIMEDIDA ORDER BY SIGLA"));
        dados.setUpdateTable(QStringLiteral("CADUNIMEDIDA"));
        dados.setKeyFields({QStringLiteral("SIGLA")});
        return;
    }
}

QString campoCodigoTce(TabelaCodigosTce tabela)
{
    // Every value other than TiposDocumento yields TCEMT_COD, so a third table needs a branch here
    // as well as a case above.
    return tabela == TabelaCodigosTce::TiposDocumento ? QStringLiteral("CODIGO_TCE") : QStringLiteral("TCEMT_COD");
}

}  // namespace quarv::colare
