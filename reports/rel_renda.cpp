/*
 * Sums receipts per revenue code for a list of code prefixes. prefixos picks the list for the
 * scheme in force, and montarDados turns it into a chain of OR conditions with one bound value per
 * prefix.
 */
#include "reports/rel_renda.h"

#include "app/funcoes.h"

using namespace quarv;

QStringList TdmRel_Renda_GO::prefixos(bool novoEmentario)
{
    // Here 113 is replaced by narrower codes, so other codes beginning with 113 stay out.
    // 1332.01.2.1 also begins with 133; the conditions are joined by OR on the same row, so the
    // overlap counts nothing twice.
    if (novoEmentario)
        return {"111", "112", "1130.00.1.1", "1138.01.1.1", "1138.02.1.1", "1138.03.1.1", "1138.04.1.1",
                "1138.99.1.0", "1332.01.2.1", "122", "131", "133", "139", "136", "14", "15", "16", "19", "22"};
    return {"111", "112", "113", "122", "131", "133", "139", "136", "14", "15", "16", "19", "22"};
}

std::vector<ColunaRelatorio> TdmRel_Renda_GO::colunas() const
{
    return {{QStringLiteral("Código"), QStringLiteral("CODIGO"), 22},
            {QStringLiteral("ESPECIFICAÇÕES"), QStringLiteral("ESPECIFICACAO"), 60, Qt::AlignLeft, {}, true},
            ColunaRelatorio::valor(QStringLiteral("VALOR"), QStringLiteral("VALOR"), 18)};
}

void TdmRel_Renda_GO::montarDados()
{
    const QStringList lista = prefixos(novoEmentario());
    QStringList condicoes;
    db::Params params = {db::val(empresa()), db::val(dataIni()), db::val(dataFim())};
    // Conditions and values grow together, after the three fixed values: the old list's 13
    // prefixes make 16 parameters.
    for (const QString& p : lista) {
        condicoes << QStringLiteral("R.CODRE STARTING WITH ?");
        params.push_back(db::val(p));
    }
    // Without the parentheses around the OR chain, the entity and month filters would bind to the
    // first prefix alone.
    db::DataSet ds = consultar(
        QStringLiteral("SELECT R.CODRE AS CODIGO, T.NOMRE AS ESPECIFICACAO, SUM(E.VAREC) AS VALOR "
                       "FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA JOIN RECTAB T ON T.CODRE = R.CODRE "
                       "WHERE R.EXTRA = 'N' AND R.EMPRESA = ? AND E.DTLAN BETWEEN ? AND ? AND (") +
            condicoes.join(QStringLiteral(" OR ")) +
            QStringLiteral(") GROUP BY R.CODRE, T.NOMRE ORDER BY R.CODRE"),
        params);
    auto& l = linhasEdicao();
    l.setColumns({QStringLiteral("CODIGO"), QStringLiteral("ESPECIFICACAO"), QStringLiteral("VALOR")});
    for (ds.first(); !ds.eof(); ds.next())
        l.addRow({ds["CODIGO"].value(), ds["ESPECIFICACAO"].value(), db::val(valor(ds, "VALOR"))});
}
