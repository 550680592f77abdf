// RSP: the commitments carried over from earlier exercises, with what was
// paid in the month, and their cancellations of the month (RSP + MM + YY +
// ".txt", 157 characters, trailer of 149 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/2019/restos_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;

namespace {

// Fields shared by both records, 110 characters in total. They are read by column name, so the
// master query and the cancellation query must both return these aliases, including the
// DotOrigP2001 that each fills with NULL.
constexpr auto kResto = campos(col("CodOrgao", N, 2), col("DotOrigP2001", N, 21), col("DotOrigP2002", N, 23),
                               col("NroEmpenho", N, 6), col("DtEmpenho", DSBarra, 8), col("NomeCredor", S, 50));
constexpr auto kRSP10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kResto,
                               campos(col("VlrOriginal", V, 13), col("SldAnterior", V, 13), arg("vlrPago", V, 13, 0)));
constexpr auto kRSP11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kResto,
                               campos(col("DtCancel", DSBarra, 8), arg("nroCancelamento", N, 3, 0),
                                      col("VlrCancel", V, 13), brancos(15)));
// Record 10 has 2 + 110 + 39 characters. Record 11 has the same, its last 39 being 8 + 3 + 13 and
// 15 blanks. The 6 added here gives the 157 of the line, and a width changed in one field alone
// stops the build.
static_assert(largura(kRSP10) + 6 == linhaMensal2019("RSP"));
static_assert(largura(kRSP11) + 6 == linhaMensal2019("RSP"));

}  // namespace

// Returns an SQL expression, not a value, built for the aliases of the caller's query. With
// cfpro_ant '12.361.0005.2010' and unit 5 the first part gives 0005, 05, 12, 361 and 2010, 15
// digits. A NULL unit becomes 00, but a NULL cfpro_ant or nature makes the whole concatenation
// NULL, which the index keys in escreverRestos allow for.
Consulta quarv::gen::dotacaoOrigem(LiteralSql e, LiteralSql u, bool soCatecAnt) {
    Consulta q("substring(");
    q << e << ".cfpro_ant from 8 for 4) || right('00' || coalesce(" << u << ".codaudesp, 0), 2) || substring(" << e
      << ".cfpro_ant from 1 for 2) || substring(" << e << ".cfpro_ant from 4 for 3) || substring(" << e
      << ".cfpro_ant from 13 for 4)";
    // Cuts the digits out of a dotted nature: '3.1.90.11.00' gives 3, 1, 90, 11 and 00, the last 8
    // of the 23 digits.
    static constexpr LiteralSql partes[] = {" from 1 for 1)", " from 3 for 1)", " from 5 for 2)", " from 8 for 2)",
                                            " from 11 for 2)"};
    for (const LiteralSql& p : partes) {
        if (soCatecAnt)
            q << " || substring(" << e << ".catec_ant" << p;
        else
            q << " || substring(coalesce(" << e << ".catec_ant2, " << e << ".catec_ant)" << p;
    }
    return q;
}

void quarv::gen::escreverRSP(TDmArqs_2019& g) {
    quarv::gen::escreverRestos(g, false);
}

void quarv::gen::escreverRestos(TDmArqs_2019& g, bool soCatecAnt) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "RSP");
    // Column 2 is a constant and stays out of the grouping, which goes by position: adding or
    // moving a column means renumbering the group by and order by lists. The filter on vadem above
    // zero keeps the negative entries, the cancellations, out of the balance.
    Consulta q("select c.codaudesp as CodOrgao, cast(null as varchar(21)) as DotOrigP2001, ");
    q << dotacaoOrigem("a", "d", soCatecAnt)
      << " as DotOrigP2002, a.nempg as NroEmpenho, a.datae as DtEmpenho, e.nome as NomeCredor, "
         "coalesce(sum(a.vaoriginal), 0) as VlrOriginal, sum(a.vadem) as SldAnterior from despes a inner join desdis "
         "b on b.ficha = a.ficha inner join tabempresa c on c.empresa = b.empresa left join desfor e on e.codif = "
         "a.codif left join tabunidade d on d.codlo = a.codlo_ant where b.balco like '3211%' and cast(a.vadem as "
         "numeric(14,2)) > 0 and b.empresa "
      << emLista(g.contexto().entidades) << " group by 1, 3, 4, 5, 6 order by 1, 4, 5, 3";
    const auto ds = g.Abrir(q);

    // What was paid in the month, per carried-over commitment (organ, line,
    // number and date); a commitment without a unit of its earlier exercise
    // is matched with the line the master writes for it.
    Consulta p("select t.codaudesp as CodOrgao, ");
    // The origin line is built by the same function and with the same soCatecAnt as in the master,
    // so that the two texts compare equal; a different expression here would leave payments
    // unmatched.
    p << dotacaoOrigem("y", "u", soCatecAnt)
      << " as DotOrigP2002, y.nempg as NroEmpenho, y.datae as DtEmpenho, sum(z.valor) as vlrPago from "
         "rateio_pagamento z inner join despes y on y.pkemp = z.pkemp inner join desdis w on w.ficha = y.ficha inner "
         "join tabempresa t on t.empresa = w.empresa left join tabunidade u on u.codlo = y.codlo_ant where z.dtlan "
         "between "
      << valor(g.contexto().inicioMes()) << " and " << valor(g.contexto().fimMes()) << " and t.empresa "
      << emLista(g.contexto().entidades) << " group by 1, 2, 3, 4";
    const auto pagos = g.Abrir(p);

    // The month's cancellations, written with the cancelled commitment f: its
    // number, date and line of the earlier exercise, the line with the unit
    // of the cancelling entry a.
    Consulta c("select c.codaudesp as CodOrgao, cast(null as varchar(21)) as DotOrigP2001, ");
    // Entry a carries the negative amount and f is the commitment it points to through pkempa.
    // Multiplying by -1 makes the amount positive, and the order by date and then by pkemp is what
    // the numbering of record 11 relies on.
    c << dotacaoOrigem("f", "d", soCatecAnt)
      << " as DotOrigP2002, f.nempg as NroEmpenho, f.datae as DtEmpenho, e.nome as NomeCredor, a.pkemp as nrCancel, "
         "a.datae as DtCancel, sum(a.vadem) * -1 as VlrCancel from despes a inner join desdis b on b.ficha = a.ficha "
         "inner join tabempresa c on c.empresa = b.empresa inner join despes f on f.pkemp = a.pkempa left join desfor "
         "e on e.codif = a.codif left join tabunidade d on d.codlo = a.codlo_ant where a.vadem < 0 and b.balco like "
         "'3211%' and a.datae between "
      << valor(g.contexto().inicioMes()) << " and " << valor(g.contexto().fimMes()) << " and b.empresa "
      << emLista(g.contexto().entidades) << " group by 1, 3, 4, 5, 6, 7, 8 order by 8, 7";
    const auto cancelamentos = g.Abrir(c);

    // The order of these names is also the order of k and of valores below: k[2] is the commitment
    // number and k[3] its date.
    const QStringList chave = {QStringLiteral("CodOrgao"), QStringLiteral("DotOrigP2002"), QStringLiteral("NroEmpenho"),
                               QStringLiteral("DtEmpenho")};
    // A commitment without a former classification (its CFPRO_ANT or nature
    // NULL, so its origin line NULL) is keyed as an empty line: it still
    // finds its payments and cancellations.
    const auto comoVazio = quarv::db::IndiceChave::Nulos::ComoTextoVazio;
    const quarv::db::IndiceChave pagoDo(pagos, chave, comoVazio), canceladosDo(cancelamentos, chave, comoVazio);
    const RegistroVinculado r10(kRSP10, ds), r11(kRSP11, cancelamentos);
    std::vector<int> k;
    for (const QString& campo : chave)
        k.push_back(posicaoColuna(ds, campo.toLatin1().constData()));
    const int vlrOriginal = posicaoColuna(ds, "VlrOriginal");
    const int vlrPago = posicaoColuna(pagos, "vlrPago");
    const int dtCancel = posicaoColuna(cancelamentos, "DtCancel");

    for (const auto& linha : Linhas{ds}) {
        // The query turns a missing original amount into zero, so this test catches both cases.
        // The error is only logged, and record 10 is still written. A NULL date becomes an invalid
        // QDate, which prints as empty text.
        if (decimalDe(linha[vlrOriginal]).isZero()) {
            const auto* d = std::get_if<QDate>(&linha[k[3]]);
            const QDate data = d ? *d : QDate();
            g.LogLinha(QStringLiteral("M.RSP.0001"),
                       QStringLiteral("Campo \"Valor Original\" Inválido"),
                       QStringLiteral("E"),
                       QStringLiteral("Valor Original do Empenho de Resto ") + texto(linha[k[2]]) +
                           QStringLiteral(" de ") + data.toString(QStringLiteral("dd/MM/yyyy")) +
                           QStringLiteral(" não informado"),
                       QStringLiteral("Entre no Módulo Gerador > Botão Configurações > Aba Restos à Pagar e informe"));
        }
        const std::vector<quarv::db::Value> valores = {linha[k[0]], linha[k[1]], linha[k[2]], linha[k[3]]};
        quarv::db::Decimal pago;
        for (int i : pagoDo.linhas(valores))
            pago += decimalDe(pagos.physicalRow(i)[vlrPago]);
        g.motor().grava(r10, linha, {quarv::db::Value(pago)});

        // Cancellations on one date are numbered in order.
        QString dataAnterior;
        // Numbering restarts for each commitment and each date: cancellations on 05/03, 05/03 and
        // 09/03 get 1, 2 and 1. The comparison is with the previous row alone, so rows of one date
        // must come together.
        int numero = 0;
        for (int i : canceladosDo.linhas(valores)) {
            const auto& cancelamento = cancelamentos.physicalRow(i);
            const QString data = texto(cancelamento[dtCancel]);
            numero = data == dataAnterior ? numero + 1 : 1;
            dataAnterior = data;
            g.motor().grava(r11, cancelamento, {QString::number(numero)});
        }
    }
    g.Fechar_Arquivo();
}
