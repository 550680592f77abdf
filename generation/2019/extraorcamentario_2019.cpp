/*
 * Builds SQL fragments for queries over extra-budgetary receipts and payments. The fragments refer
 * to one another by the fixed aliases A to I, so a caller puts one of the two join lists after
 * "from" and can then add the conditions and a set of columns. Bank columns come either coded at
 * once, or raw inside a derived table and coded outside it.
 */
#include "generation/2019/extraorcamentario_2019.h"

#include "generation/2019/codificacaobancaria.h"

namespace quarv::gen {

namespace {

// The inner joins drop a movement without its extra-budget account, entity or bank account; the
// left joins keep one whose unit is missing, with a null unit code. The trailing blank lets a
// caller append "where" or another join directly.
constexpr LiteralSql kJuncoesConta =
    "inner join extra c on c.extra = b.ficha_extra and c.empresa = b.empresa "
    "inner join tabempresa e on e.empresa = b.empresa left join tabunidade f on f.codlo = c.codlo_ex "
    "inner join descon_detalhe g on g.conta = a.conta and g.contad = a.contad inner join descon h on h.conta = g.conta "
    "left join tabunidade i on i.codlo = h.codlocc ";

}  // namespace

Consulta JuncoesRecebimento() {
    Consulta q("receit a inner join recdis b on b.ficha = a.ficha ");
    q << kJuncoesConta;
    return q;
}

Consulta JuncoesPagamento() {
    // A payment reaches its sheet through the commitment, joined as DD by PKEMP; callers can join
    // further tables to that alias.
    Consulta q("rateio_pagamento a inner join despes dd on dd.pkemp = a.pkemp inner join desdis b on b.ficha = dd.ficha ");
    q << kJuncoesConta;
    return q;
}

Consulta CondicoesExtra(const ContextoExecucao& ctx, bool extraComoEscrito) {
    Consulta q(extraComoEscrito ? LiteralSql("b.extra = 'S'") : LiteralSql("upper(b.extra) = upper('S')"));
    // Both ends of the month are included.
    q << " and a.dtlan between " << valor(ctx.inicioMes()) << " and " << valor(ctx.fimMes()) << " and c.empresa " << emLista(ctx.entidades);
    return q;
}

Consulta ColunasContaExtra() {
    Consulta q("i.codaudesp as CODUNIDADEFINANCEIRO, ");
    q << ColunasContaTCE(QStringLiteral("H"), QStringLiteral("G"), ReservaConta::Nenhuma,
                         {"BANCO", "AGENCIA", "CONTA", "DVCONTA", "TIPOCONTA"})
      << ", g.fongrupo as FONGRUPO, g.foncodigo as FONCODIGO, g.vingrupo as VINGRUPO";
    return q;
}

Consulta ColunasContaExtraPorCodificar() {
    return Consulta("i.codaudesp as CODUNIDADEFINANCEIRO, g.balco_tce as BALCO_TCE, h.banco as BANCO, "
                    "h.agencia_xml as AGENCIA_XML, h.conta_xml as CONTA_XML, h.dv_conta_xml as DV_CONTA_XML, "
                    "g.fongrupo as FONGRUPO, g.foncodigo as FONCODIGO, g.vingrupo as VINGRUPO");
}

Consulta ColunasContaExtraCodificadas(const QString& u) {
    Consulta q;
    // The derived table merges accounts and details, so `u` stands for both aliases here.
    q << nomeSql(u) << ".CODUNIDADEFINANCEIRO, "
      << ColunasContaTCE(u, u, ReservaConta::Nenhuma, {"BANCO", "AGENCIA", "CONTA", "DVCONTA", "TIPOCONTA"});
    // Nine columns in fixed order: after nine others they fill positions 10 to 18 of a grouping by
    // number.
    q << ", " << nomeSql(u) << ".FONGRUPO, " << nomeSql(u) << ".FONCODIGO, " << nomeSql(u) << ".VINGRUPO";
    return q;
}

}  // namespace quarv::gen
