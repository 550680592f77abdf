// EOC: commitments of earlier months of the exercise whose contract was
// signed in the month, with their work (11) and contract (12) (EOC + MM + YY
// + ".txt", 77 characters, trailer of 69 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/2019/empenhos_2019.h"
#include "generation/catalogo_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;

namespace {

constexpr auto kEOC10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kClassificacaoEmpenho, campos(brancos(38)));
constexpr auto kEOC11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kClassificacaoEmpenho,
                               campos(col("CodUniObra", N, 2), col("CodObra", N, 4), col("AnoObra", N, 4),
                                      col("vlrempenho", V, 13), brancos(15)));
// The contract's amount has 11 positions in this record.
constexpr auto kEOC12 = juntar(campos(fixo("tipoRegistro", N, 2, "12")), kClassificacaoEmpenho,
                               campos(col("codUnidadeContrato", N, 2), col("nroContrato", N, 20),
                                      col("anoContrato", N, 4), fixo("TipoAjuste", N, 1, "1"),
                                      col("vlrAssociadoContrato", V, 11)));
static_assert(largura(kEOC10) + 6 == linhaMensal2019("EOC"));
static_assert(largura(kEOC11) + 6 == linhaMensal2019("EOC"));
static_assert(largura(kEOC12) + 6 == linhaMensal2019("EOC"));

// The commitments: made in the exercise before the month, not a
// reinforcement, whose contract e was signed in the month.
Consulta empenhosContratados(const ContextoExecucao& ctx, LiteralSql juncoes) {
    Consulta q(" from despes a inner join desdis b on b.ficha = a.ficha inner join tabempresa c on c.empresa = "
               "b.empresa inner join tabunidade d on d.codlo = b.codlo inner join contratos e on e.codigo = a.contrato ");
    q << juncoes << " where upper(b.extra) = 'N' and b.empresa " << emLista(ctx.entidades) << " and a.datae >= "
      << valor(ctx.inicioExercicio()) << " and a.datae < " << valor(ctx.inicioMes()) << " and e.dtassi between "
      << valor(ctx.inicioMes()) << " and " << valor(ctx.fimMes()) << " and a.vadem > 0 and a.reforco is null";
    return q;
}

Consulta colunasClassificacao() {
    return Consulta("a.pkemp, b.programa as CodPrograma, c.codaudesp as codOrgao, d.codaudesp as codUnidade, b.funcao "
                    "as codFuncao, b.subfuncao as codSubFuncao, b.projativ as nroProjativ, replace(coalesce("
                    "a.catec_ant2, a.categoria || a.grupo || a.modalidade || a.elemento || a.desdobro), '.', '') as "
                    "ElementoDespesa, a.nempg as nroEmpenho");
}

}  // namespace

void TDmArqs_2019::EOC() {
    Criar_Arquivo(ExecucaoLeiaute::Mensal, "EOC");
    Consulta q("select ");
    q << colunasClassificacao()
      << ", u.codaudesp as codUnidadeContrato, coalesce(e.contratonum, substring(e.codigo from 1 for 4)) as "
         "nroContrato, e.ano as anoContrato, a.vadem as vlrAssociadoContrato"
      << empenhosContratados(m_ctx, "left join tabunidade u on u.codlo = e.codloco") << " order by a.pkemp";
    const auto ds = Abrir(q);
    Consulta o("select ");
    o << colunasClassificacao()
      << ", h.codaudesp as CodUniObra, a.codobra as CodObra, g.ano as AnoObra, a.vadem as vlrempenho"
      << empenhosContratados(m_ctx, "inner join cadobra g on g.numero = a.codobra inner join tabunidade h on "
                                    "h.codlo = g.codlo")
      << " order by a.pkemp, g.ano";
    const auto obras = Abrir(o);
    const quarv::db::IndiceChave obrasDo(obras, {QStringLiteral("pkemp")});

    const RegistroVinculado r10(kEOC10, ds), r11(kEOC11, obras), r12(kEOC12, ds);
    const int pkemp = posicaoColuna(ds, "pkemp");
    for (const auto& linha : Linhas{ds}) {
        m_motor.grava(r10, linha);
        for (int i : obrasDo.linhas({linha[pkemp]}))
            m_motor.grava(r11, obras.physicalRow(i));
        m_motor.grava(r12, linha);
    }
    Fechar_Arquivo();
}
