/*
 * Provides two pieces for writing the annulments of payment orders: the query of the retentions
 * reversed in the month, and the creditor's type for record 10. The query is only built here; the
 * caller opens it, and its column names are those the key block and record 14 bind to. The type
 * function passes on what it is given or logs the gap and answers "0". Neither keeps any state
 * between calls.
 */
#include "generation/2019/anulacoespagamento.h"

#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

namespace quarv::gen::aop {

// From the reversed parcel, NUMSUBA leads to the original parcel, and from there to its order
// (NROOP) and its receipt (NREXTRAORCAMENTARIA). Those joins are left joins, so a reversal without
// an original stays, with nulls. CFPRO_ANT is read by position: "04.122.0012.2005" gives function
// 04, subfunction 122, program 0012 and action 2005.
Consulta RetencoesAnuladas(const ContextoExecucao& ctx, ElementoAnterior elemento) {
    Consulta q(
        "SELECT PAG.ORDPG, FICREC.EMPRESA, REC.PKEMP, REC.NUMSUB, "
        "COALESCE(SUBSTRING(EMP.CFPRO_ANT FROM 8 FOR 4), FICDES.PROGRAMA) AS CODPROGRAMA, "
        "CAST(UNG.CODAUDESP AS INTEGER) AS CODORGAO, CAST(UNO.CODAUDESP AS INTEGER) AS CODUNIDADE, "
        "COALESCE(SUBSTRING(EMP.CFPRO_ANT FROM 1 FOR 2), FICDES.FUNCAO) AS CODFUNCAO, "
        "COALESCE(SUBSTRING(EMP.CFPRO_ANT FROM 4 FOR 3), FICDES.SUBFUNCAO) AS CODSUBFUNCAO, "
        "COALESCE(SUBSTRING(EMP.CFPRO_ANT FROM 13 FOR 4), FICDES.PROJATIV) AS NROPROJATIV, SUBSTRING(COALESCE(");
    if (elemento == ElementoAnterior::Fatias2018)
        q << kElementoAnterior2018;
    else
        q << "REPLACE(EMP.CATEC_ANT2, '.', '')";
    // COALESCE takes the current element when the earlier one is null; the first eight characters
    // are kept, so "3.3.90.39.05" without points gives 33903905.
    q << ", EMP.CATEGORIA || EMP.GRUPO || EMP.MODALIDADE || EMP.ELEMENTO || EMP.DESDOBRO) FROM 1 FOR 8) AS "
         "ELEMENTODESPESA, CAST(NULL AS INTEGER) AS DOTORIGP2001, "
         "EMP.NEMPG AS NROEMPENHO, PAGORIG.ORDPGSEQ AS NROOP, REC.DTLAN AS DTANULACAO, PAG.ORDPGSEQ AS NRANULACAOOP, "
         "CASE WHEN EXT.SUBTIPO_TCE = 1 THEN '1' WHEN EXT.SUBTIPO_TCE = 2 THEN '4' WHEN EXT.SUBTIPO_TCE = 3 THEN '2' "
         "WHEN EXT.SUBTIPO_TCE = 4 THEN '3' ELSE '99' END AS TIPOLANCAMENTO, RECORIG.NLANC AS NREXTRAORCAMENTARIA, "
         "REC.VAREC * -1 AS VALOR FROM RECEIT REC INNER JOIN RECDIS FICREC ON FICREC.FICHA = REC.FICHA "
         "INNER JOIN EXTRA EXT ON EXT.EXTRA = FICREC.FICHA_EXTRA AND EXT.EMPRESA = FICREC.EMPRESA "
         "INNER JOIN DESSUB PARC ON PARC.PKEMP = REC.PKEMP AND PARC.NUMSUB = REC.NUMSUB "
         "INNER JOIN SUBORD PARCPAG ON PARCPAG.PKEMP = PARC.PKEMP AND PARCPAG.NUMSUB = PARC.NUMSUB "
         "INNER JOIN ORDPAG PAG ON PAG.ORDPG = PARCPAG.ORDPG INNER JOIN DESPES EMP ON EMP.PKEMP = REC.PKEMP "
         "INNER JOIN DESDIS FICDES ON FICDES.FICHA = EMP.FICHA INNER JOIN TABEMPRESA UNG ON UNG.EMPRESA = "
         "FICDES.EMPRESA LEFT JOIN TABUNIDADE UNO ON UNO.CODLO = FICDES.CODLO "
         "LEFT JOIN DESSUB PARCORIG ON PARCORIG.PKEMP = PARC.PKEMP AND PARCORIG.NUMSUB = PARC.NUMSUBA "
         "LEFT JOIN SUBORD PARCPAGORIG ON PARCPAGORIG.PKEMP = PARCORIG.PKEMP AND PARCPAGORIG.NUMSUB = "
         "PARCORIG.NUMSUB LEFT JOIN ORDPAG PAGORIG ON PAGORIG.ORDPG = PARCPAGORIG.ORDPG "
         "LEFT JOIN RECEIT RECORIG ON RECORIG.PKEMP = PARCPAGORIG.PKEMP AND RECORIG.NUMSUB = PARCPAGORIG.NUMSUB AND "
         "RECORIG.FICHA = REC.FICHA WHERE REC.VAREC < 0 AND FICREC.EMPRESA ";
    // The order is by column position: order, commitment, parcel and NREXTRAORCAMENTARIA (18). A
    // column inserted before these changes the sort.
    q << emLista(ctx.entidades) << " AND REC.DTLAN BETWEEN " << valor(ctx.inicioMes()) << " AND "
      << valor(ctx.fimMes()) << " ORDER BY 1, 3, 4, 18";
    return q;
}

QString TipoCredorAnulacao(TDmArqs_2019& g, const QString& tipo, const QString& nome, const QString& op) {
    // A type of blanks only counts as missing.
    const QString t = tipo.trimmed();
    if (!t.isEmpty())
        return t;
    g.LogLinha(QStringLiteral("M.AOP.0001"), QStringLiteral("Tipo do credor não informado"), QStringLiteral("E"),
               QStringLiteral("O credor \"%1\" da anulação da ordem de pagamento %2 não é estrangeiro e seu tipo "
                              "não é pessoa física nem jurídica; o tipo foi gravado como 0.")
                   .arg(nome.trimmed(), op),
               QStringLiteral("Altere o cadastro do credor e informe se é pessoa física ou jurídica"));
    return QStringLiteral("0");
}

}  // namespace quarv::gen::aop
