/*
 * Builds the query for a month's transfers and the index that ties its detailed rows to its
 * summary rows. A writer runs the query twice, once grouped by origin alone and once with
 * destination columns, then finds each origin's destinations through the index. This works because
 * both results start with the same ten origin columns, in the same order and built by the same
 * expressions.
 */
#include "generation/2019/transferencias_2019.h"

#include "generation/2019/codificacaobancaria.h"

namespace quarv::gen {

Consulta TransferenciasDoMes(const ContextoExecucao& ctx, bool entreContas, DestinoTransferencia destino) {
    Consulta q("select dor.codaudesp as CodOrgaoOrigem, eo.codaudesp as CodUnidadeOrigem, ");
    q << ColunasContaTCE(QStringLiteral("co"), QStringLiteral("bo"), ReservaConta::ZerosEHifen,
                         {"bancoOrigem", "AgenciaOrigem", "ContaOrigem", "dvContaOrigem", "tipocontaOrigem"})
      << ", bo.fongrupo as frgOrigem, bo.foncodigo as frcOrigem, bo.vingrupo as vgOrigem, ";
    // Counts the columns before vlrTransf, which are the grouping columns: 10 for the origin
    // alone, 13 with Fonte and 10 + 7 + 3 = 20 with Completo. It must be kept in step with the
    // columns added to the select.
    int grupos = kColunasOrigem;
    if (destino == DestinoTransferencia::Completo) {
        q << "dd.codaudesp as CodOrgaoDestino, ed.codaudesp as CodUnidadeDestino, "
          << ColunasContaTCE(QStringLiteral("cd"), QStringLiteral("bd"), ReservaConta::ZerosEHifen,
                             {"bancoDestino", "AgenciaDestino", "ContaDestino", "dvContaDestino", "tipocontaDestino"})
          << ", ";
        grupos += 7;
    }
    if (destino == DestinoTransferencia::Completo || destino == DestinoTransferencia::Fonte) {
        q << "bd.fongrupo as frgDestino, bd.foncodigo as frcDestino, bd.vingrupo as vgDestino, ";
        grupos += 3;
    }
    q << "sum(a.valor) as vlrTransf from transferencia a "
         "inner join descon_detalhe bo on bo.conta = a.contaorigem and bo.contad = a.contadorigem "
         "inner join descon co on co.conta = bo.conta inner join tabempresa dor on dor.empresa = co.empresa "
         "left join tabunidade eo on eo.codlo = co.codlocc ";
    // The inner joins drop transfers whose destination detail is absent; SoJuncao asks for just
    // that effect and adds no columns.
    if (destino != DestinoTransferencia::Nenhum)
        q << "inner join descon_detalhe bd on bd.conta = a.contadestino and bd.contad = a.contaddestino "
             "inner join descon cd on cd.conta = bd.conta inner join tabempresa dd on dd.empresa = cd.empresa "
             "left join tabunidade ed on ed.codlo = cd.codlocc ";
    q << "where a.dtlan between " << valor(ctx.inicioMes()) << " and " << valor(ctx.fimMes()) << " and co.empresa "
      << emLista(ctx.entidades)
      << (entreContas ? LiteralSql(" and a.contaorigem <> a.contadestino") : LiteralSql(" and a.contaorigem = a.contadestino"));
    static constexpr LiteralSql posicoes[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                              "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};
    Consulta lista;
    // Joins the positions with commas, from 1 up to grupos, so the sum that comes next in the
    // select stays out of the grouping. The table of positions ends at 20, the largest count
    // reached above.
    for (int i = 0; i < grupos; ++i)
        lista << (i ? LiteralSql(",") : LiteralSql("")) << posicoes[i];
    q << " group by " << lista << " order by " << lista;
    return q;
}

QString DigitoTransferencia(const db::Value& v) { return db::valueToText(v).left(1); }

// The names must stay in the order of the select, since the writers look up with the first ten
// values of a master row.
db::IndiceChave DestinosPorOrigem(const db::DataSet& destinos) {
    return db::IndiceChave(destinos,
                           {QStringLiteral("CodOrgaoOrigem"), QStringLiteral("CodUnidadeOrigem"),
                            QStringLiteral("bancoOrigem"), QStringLiteral("AgenciaOrigem"), QStringLiteral("ContaOrigem"),
                            QStringLiteral("dvContaOrigem"), QStringLiteral("tipocontaOrigem"),
                            QStringLiteral("frgOrigem"), QStringLiteral("frcOrigem"), QStringLiteral("vgOrigem")},
                           db::IndiceChave::Nulos::IguaisEntreSi);
}

}  // namespace quarv::gen
