// ALQ: the annulments of liquidations made in the month, with the annulled
// liquidation, their sources of funds and the fiscal documents of the
// annulment (ALQ + MM + YY + ".txt", 242 characters, trailer of 234 blanks).
// A document of an annulment of a liquidation of the exercise is a record 12,
// one of a liquidation of an earlier year a record 13.

#include "generation/2019/comuns_2019.h"
#include "generation/2019/liquidacoes_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;
using quarv::gen::liquidacoes::Tipo;

namespace {

// The annulment's key: classification, commitment, the annulled liquidation
// and the annulment itself.
constexpr auto kChave =
    juntar(liquidacoes::kChaveLiquidacao, campos(col("nrLiquidacaoANL", N, 6, "nrLiquidacaoANL"),
                                                 col("dtAnulacaoLiq", DSBarra, 8, "DtAnulacaoLiq")));

constexpr auto kALQ10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kChave,
                               campos(col("tpLiquidacao", N, 1, "TipoLiquidacao"), col("vlLiquidado", V, 13, "vlLiquidado"),
                                      col("vlAnulado", V, 13, "vlAnulado"), brancos(119)));
constexpr auto kALQ11 =
    juntar(campos(fixo("tipoRegistro", N, 2, "11")), kChave,
           campos(col("codFontRecurso", N, 6, "FonteRecurso"),
                  col("vlLiquidado", V, 13, "vlLiquidado"), col("vlAnulado", V, 13, "vlAnulado"), brancos(114)));
// Records 12 and 13 (the type is the writer's first value).
constexpr auto kALQ12 = juntar(
    campos(arg("tipoRegistro", N, 2, 0)), kChave,
    campos(col("tipoDocumento", N, 2, "Tipo_Nota"), col("nroDocumento", N, 10, "nota"),
           col("serieDocumento", S, 8, "SerieDocFiscal"), col("dtDocumento", DSBarra, 8, "dtDocFiscal"),
           col("vlAssociado", V, 13, "VlDocAssociado"), col("cpfCnpjCredor", N, 14, "CNPJCPFCredor"),
           col("tipoCredor", N, 1, "TipoCredor"), col("nroInscEstadual", N, 15, "nrInscrEstadual"),
           col("nroInscMunicipal", N, 15, "nrInscrMunicipal"), col("cepMunicipio", N, 8, "CepMunicipio"),
           col("ufCredor", S, 2, "UfCredor"), col("nomeCredor", S, 50, "NomeCredor")));
static_assert(largura(kALQ10) + 6 == linhaMensal2019("ALQ"));
static_assert(largura(kALQ11) + 6 == linhaMensal2019("ALQ"));
static_assert(largura(kALQ12) + 6 == linhaMensal2019("ALQ"));

// The expression of the kind K.T's (1: the exercise's, 2: amounts payable).
Consulta porTipo(const Consulta& exercicio, const Consulta& restos) {
    Consulta c("case k.t when 1 then ");
    c << exercicio << " else " << restos << " end";
    return c;
}

// The annulments of the month of both kinds, in one reading (a sheet of both
// kinds gives a row of each, the exercise's first), each with the liquidation
// it annuls (f, missing when not found).
Consulta anulacoesDoMes(const quarv::gen::ContextoExecucao& ctx, bool restosPelaCatecAnt) {
    Consulta q("select a.pkemp, a.numsub, ");
    q << liquidacoes::ClassificacaoDosDois("k.t", restosPelaCatecAnt)
      << "b.nempg as nroEmpenho, b.datae as dtEmpenho, a.numsuba as nrLiquidacao, f.datae as dtLiquidacao, "
         "a.numsub as nrLiquidacaoANL, a.datae as DtAnulacaoLiq, "
      << porTipo(Consulta("'1'"), Consulta("case when extract(year from f.datae) <> b.ano_resto then '2' else '1' end"))
      << " as TipoLiquidacao, coalesce(f.vaoriginal, f.vadem) as vlLiquidado, a.vadem * -1 as vlAnulado, "
      << porTipo(Consulta("c.fongrupo || c.foncodigo || b.vingrupo"), Consulta("b.frg || b.frc || b.vingrupo"))
      << " as FonteRecurso from " << liquidacoes::OrigemDosDois("k.t")
      << "left join viewliq f on f.pkemp = a.pkemp and f.numsub = a.numsuba and f.vadem > 0 where "
      << liquidacoes::CondicoesDosDois("k.t", ctx.inicioMes(), ctx.fimMes(), ctx.entidades)
      << " and a.vadem < 0 order by 1, 2, k.t";
    return q;
}

// The kinds of document of an annulment, in their order (O.ORDEM): 1 its
// fiscal notes (NOTA n), 2 its other documents (VIEWLIQ_DOCFISCAL m), 3 the
// annulled liquidation itself (personnel expense and payroll, which have no
// document of their own).
constexpr LiteralSql kOrdens = "(select 1 as ordem from rdb$database union all select 2 from rdb$database "
                               "union all select 3 from rdb$database) o ";

// The expression of the kind of document O.ORDEM.
Consulta porDocumento(const Consulta& nota, const Consulta& outro, const Consulta& proprio) {
    Consulta c("case o.ordem when 1 then ");
    c << nota << " when 2 then " << outro << " else " << proprio << " end";
    return c;
}

// The fiscal documents of the month's annulments, of both kinds (K.T), with
// the annulled liquidation (g); amounts are written positive. One reading of
// the annulments, each taken once per kind of document (O) with the note or
// the other document of that kind left-joined (by the index of the
// annulment's key): a union of one member per kind of document, each with
// its own copy of the annulments' joins and expressions, made preparing it
// cost several times its reading in a small month.
Consulta documentos(const quarv::gen::ContextoExecucao& ctx, bool restosPelaCatecAnt) {
    Consulta q("select a.pkemp, a.numsub, o.ordem, ");
    q << liquidacoes::ClassificacaoDosDois("k.t", restosPelaCatecAnt)
      << "b.nempg as nroEmpenho, b.datae as dtEmpenho, g.numsub as nrLiquidacao, g.datae as dtLiquidacao, "
         "a.numsub as nrLiquidacaoANL, a.datae as DtAnulacaoLiq, "
      << porDocumento(Consulta("substring(n.tipo_pb from 1 for 1)"),
                      Consulta("case when substring(m.tipodoc from 1 for 1) in ('1', '2', '3', '4') then '4' "
                               "when substring(m.tipodoc from 1 for 1) = '5' then '2' "
                               "when substring(m.tipodoc from 1 for 1) = '6' then '6' else '4' end"),
                      Consulta("'5'"))
      << " as Tipo_Nota, "
      // Its own document is numbered by the annulled liquidation.
      << porDocumento(Consulta("substring(n.nota from 3 for 12)"), Consulta("m.numdoc"),
                      Consulta("right('000000' || b.nempg, 6) || right('0000' || a.numsuba, 3)"))
      << " as nota, "
      << porDocumento(Consulta("case when n.serie is null or n.serie = '' then 'A' else n.serie end"),
                      Consulta("case when m.serie is null or m.serie = '' then 'A' else m.serie end"), Consulta("'A'"))
      << " as SerieDocFiscal, "
      // The annulled liquidation's date for the exercise, the annulment's for
      // amounts payable.
      << porDocumento(Consulta("n.dtlan"), Consulta("m.datadoc"),
                      porTipo(Consulta("cast(g.datae as date)"), Consulta("cast(a.datae as date)")))
      << " as dtDocFiscal, "
      << porDocumento(Consulta("cast(n.valor * -1 as numeric(14,2))"),
                      Consulta("cast(m.valordoc * -1 as numeric(14,2))"),
                      Consulta("cast(a.vadem * -1 as numeric(14,2))"))
      << " as VlDocAssociado, " << liquidacoes::Credor() << ", k.t as TIPO_MEMBRO from "
      << liquidacoes::OrigemDosDois("k.t")
      << "left join desfor f on f.codif = b.codif "
         "left join viewliq g on g.pkemp = a.pkemp and g.numsub = a.numsuba cross join "
      << kOrdens
      << "left join nota n on o.ordem = 1 and n.pkemp = a.pkemp and n.numsub = a.numsub "
         "left join viewliq_docfiscal m on o.ordem = 2 and m.pkemp = a.pkemp and m.numsub = a.numsub ";
    // Personnel expense and payroll: their document is the liquidation itself.
    const Consulta natureza = porTipo(liquidacoes::Natureza(Tipo::Exercicio, restosPelaCatecAnt),
                                      liquidacoes::Natureza(Tipo::Restos, restosPelaCatecAnt));
    Consulta pessoal("(");
    pessoal << natureza << " like '3.1%' or coalesce(a.doc, '') like '%FOLHA%')";
    // Left joins that keep only the rows that found the creditor, the annulled
    // liquidation and the document of their kind (by the key each was found
    // by): the rows of inner joins, without the engine weighing their orders.
    q << "where " << liquidacoes::CondicoesDosDois("k.t", ctx.inicioMes(), ctx.fimMes(), ctx.entidades)
      << " and f.codif is not null and g.pkemp is not null and a.vadem < 0 and (o.ordem = 1 and n.pkemp is not null "
         "and not "
      << pessoal << " or o.ordem = 2 and m.pkemp is not null and not " << pessoal << " or o.ordem = 3 and " << pessoal
      << ")";
    return q;
}

}  // namespace

void quarv::gen::escreverALQ(TDmArqs_2019& g) { escreverAnulacoesLiquidacao(g, VarianteAnulacoesLiquidacao::exercicio2019()); }

void quarv::gen::escreverAnulacoesLiquidacao(TDmArqs_2019& g, const VarianteAnulacoesLiquidacao& v) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "ALQ");
    const auto anulacoes = g.Abrir(anulacoesDoMes(g.contexto(), v.restosPelaCatecAnt));

    // The documents by annulment, kind of document and number, the exercise's before
    // those of amounts payable (the kind, TIPO_MEMBRO, is the last column).
    Consulta d = documentos(g.contexto(), v.restosPelaCatecAnt);
    d << " order by 1, 2, 3, 19, 30";
    const auto documentos = g.Abrir(d);
    const quarv::db::IndiceChave porAnulacao(documentos, {QStringLiteral("pkemp"), QStringLiteral("numsub")});

    const RegistroVinculado r10(kALQ10, anulacoes), r11(kALQ11, anulacoes), r12(kALQ12, documentos);
    const int pkemp = posicaoColuna(anulacoes, "pkemp");
    const int numsub = posicaoColuna(anulacoes, "numsub");
    const int dtLiquidacao = posicaoColuna(documentos, "dtLiquidacao");
    const auto doExercicio = quarv::db::val(QStringLiteral("12"));
    const auto deOutroAno = quarv::db::val(QStringLiteral("13"));

    for (const auto& anl : Linhas{anulacoes}) {
        g.motor().grava(r10, anl);
        g.motor().grava(r11, anl);
        for (int i : porAnulacao.linhas({anl[pkemp], anl[numsub]})) {
            const auto& doc = documentos.physicalRow(i);
            const auto* data = std::get_if<QDate>(&doc[dtLiquidacao]);
            const QDate dia = data ? *data : QDate();
            g.motor().grava(r12, doc, {dia.year() == g.contexto().exercicio ? doExercicio : deOutroAno});
        }
    }
    g.Fechar_Arquivo();
}
