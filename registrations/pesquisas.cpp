/*
 * Prepares the SQL of the look-up windows and reads entity lists directly. The functions returning
 * Consulta only build text and parameters and run nothing; the two taking a connection execute at
 * once and return plain rows. Quoted aliases in the SQL keep the case and accents of the column
 * names.
 */
#include "registrations/pesquisas.h"

#include "platform/db/connection.h"

namespace pesquisas {

Consulta entidades()
{
    return {QStringLiteral("SELECT EMPRESA AS \"Entidade\", NOME AS \"Descrição\" FROM TABEMPRESA ORDER BY NOME"), {}};
}

Consulta unidadesExecutoras()
{
    // The filter also drops units whose PODER is NULL, since that comparison is not true in SQL.
    return {QStringLiteral("SELECT PODER AS \"Poder\", ORGAO AS \"Orgão\", UNIDADE AS \"Unidade\", NOME AS "
                           "\"Descrição\" FROM TABUNIDADE WHERE PODER <> '99' ORDER BY NOME"),
            {}};
}

Consulta dividas()
{
    return {QStringLiteral("SELECT CODDIC AS \"Cód.Dívida\", DESCRICAO AS \"Descrição\" FROM QUARV_DIC "
                           "ORDER BY CODDIC DESC"),
            {}};
}

// An empty text adds no WHERE and lists every supplier. The name columns are upper-cased but
// `texto` is not, so the caller must pass it in upper case.
Consulta fornecedores(CampoFornecedor campo, const QString& texto, bool contem)
{
    Consulta c;
    c.sql = QStringLiteral(
        "SELECT CODIF AS Codigo, CAST(SUBSTRING(NOME FROM 1 FOR 50) AS VARCHAR(50)) AS Nome, "
        "CAST(SUBSTRING(NOM_FANT FROM 1 FOR 50) AS VARCHAR(50)) AS Nome_Fantasia, "
        "CAST(SUBSTRING(CEPCI FROM 1 FOR 30) AS VARCHAR(30)) AS Cidade FROM DESFOR");
    if (!texto.isEmpty()) {
        if (campo == CampoFornecedor::Codigo) {
            c.sql += QStringLiteral(" WHERE CAST(CODIF AS VARCHAR(12)) LIKE ?");
            // Bound without added wildcards and regardless of `contem`: "12" finds code 12 but not
            // 120.
            c.parametros.push_back(texto);
        } else {
            c.sql += campo == CampoFornecedor::RazaoSocial ? QStringLiteral(" WHERE UPPER(NOME) LIKE ?")
                                                           : QStringLiteral(" WHERE UPPER(NOM_FANT) LIKE ?");
            // "SILVA" becomes "%SILVA%" with `contem`, else "SILVA%", which matches only the
            // beginning.
            c.parametros.push_back((contem ? QStringLiteral("%") : QString()) + texto + QStringLiteral("%"));
        }
    }
    c.sql += QStringLiteral(" ORDER BY 2");
    return c;
}

std::vector<Entidade> entidadesPorCodigo(quarv::db::Connection& conexao)
{
    std::vector<Entidade> r;
    quarv::db::DataSet e = conexao.query(QStringLiteral("SELECT EMPRESA, NOME, TIPO FROM TABEMPRESA ORDER BY EMPRESA"));
    for (e.first(); !e.eof(); e.next())
        r.push_back({e.field(0).asInt(), e.field(1).asString(), e.field(2).asInt()});
    return r;
}

std::vector<Entidade> entidadesAtivasPorNome(quarv::db::Connection& conexao)
{
    std::vector<Entidade> r;
    // A NULL INCORPORADO counts as 'N', so such entities stay listed.
    const quarv::db::DataSet ds = conexao.query(QStringLiteral(
        "SELECT EMPRESA, NOME FROM TABEMPRESA WHERE COALESCE(INCORPORADO, 'N') <> 'S' ORDER BY NOME"));
    for (int i = 0; i < ds.physicalRowCount(); ++i) {
        const auto& linha = ds.physicalRow(i);
        // TIPO is not selected here; the 0 is a filler and must not be read as the entity's type.
        r.push_back({quarv::db::valueToText(linha[0]).toInt(), quarv::db::valueToText(linha[1]), 0});
    }
    return r;
}

}  // namespace pesquisas
