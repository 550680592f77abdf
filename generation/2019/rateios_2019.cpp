/*
 * Builds the SQL text of a grouped subquery over RATEIO_PAGAMENTO, already in parentheses and
 * named RATPAG, for a caller to put in its own FROM; nothing is run here.
 */
#include "generation/2019/rateios_2019.h"

namespace quarv::gen {

Consulta RateiosDoMes(const ContextoExecucao& ctx, bool porDocumento, LiteralSql condicao,
                      FiltroDescontos descontos) {
    Consulta q("(SELECT R.ORDPG, R.EMPRESA, R.PKEMP, R.NUMSUB, R.NEMPG, R.ORDPGSEQ, R.DTLAN, ");
    if (porDocumento)
        q << "R.CHEQN, R.CONTA, R.CONTAD, R.TIPODOCFINAN, ";
    // GROUP BY goes by position: 7 columns, or 11 with the four document ones, so a new column
    // must change both lists. With either DESCON filter a NULL CHEQN also drops out, since NOT
    // LIKE on NULL is not true.
    q << "SUM(R.VALOR) AS VALOR, SUM(R.VALOR + COALESCE(R.DESCO, 0)) AS VALORBRUTO FROM RATEIO_PAGAMENTO R "
         "WHERE R.EMPRESA "
      << emLista(ctx.entidades) << " AND R.DTLAN BETWEEN " << valor(ctx.inicioMes()) << " AND " << valor(ctx.fimMes())
      << (descontos == FiltroDescontos::QualquerCaixa ? LiteralSql(" AND UPPER(R.CHEQN) NOT LIKE '%DESCON%' ")
          : descontos == FiltroDescontos::ComoEscrito ? LiteralSql(" AND R.CHEQN NOT LIKE '%DESCON%' ")
                                                      : LiteralSql(" "))
      << condicao
      << (porDocumento ? LiteralSql(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11) RATPAG ")
                       : LiteralSql(" GROUP BY 1, 2, 3, 4, 5, 6, 7) RATPAG "));
    return q;
}

}  // namespace quarv::gen
