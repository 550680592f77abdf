// AEX: the month's annulments of extra-budgetary movements (AEX + MM + YY +
// ".txt", 78 characters, trailer of 70 blanks): per reversal the movement it
// annuls with the annulment date (record 10) and, unless it is a retention
// withheld from a payment, its bank account (11) and source of funds (12).

#include "generation/2019/comuns_2019.h"
#include "generation/2019/detalhes_2019.h"
#include "generation/2019/extraorcamentario_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

constexpr auto kDataAnulacao = campos(col("dtAnula", DSBarra, 8, "DTANULA"));
constexpr auto kAEX10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kCabecalhoExtra, kDataAnulacao,
                               campos(col("valor", V, 13, "VALOR"), brancos(30)));
constexpr auto kAEX11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kCabecalhoExtra, kDataAnulacao, kContaExtra,
                               campos(col("valor", V, 13, "VALOR"), brancos(6)));
// (value 0: the source of funds joined)
constexpr auto kAEX12 = juntar(campos(fixo("tipoRegistro", N, 2, "12")), kCabecalhoExtra, kDataAnulacao, kContaExtra,
                               campos(arg("fonteRecurso", N, 6, 0), col("valor", V, 13, "VALOR")));
static_assert(largura(kAEX10) + 6 == linhaMensal2019("AEX"));
static_assert(largura(kAEX11) + 6 == linhaMensal2019("AEX"));
static_assert(largura(kAEX12) + 6 == linhaMensal2019("AEX"));

Consulta anulacoes(const ContextoExecucao& ctx, bool extraComoEscrito) {
    // Receipt reversals: the posting annulled, else the posting of the
    // annulled sub-commitment on the same sheet, else the reversal itself.
    Consulta q("select cast(case when a.pkemp is not null then 'S' else 'N' end as char(1)) as DESCONTO, "
               "e.codaudesp as CODORGAO, f.codaudesp as CODUNIDADE, cast('0' as char(1)) as CATEGORIA, ");
    q << kCodigosContaExtra
      << "coalesce(a.nlanc_anula, k.nlanc, a.nlanc) as NREXTRAORCAMENTARIA, c.descricao as DESEXTRAORC, "
         "cast(a.dtlan as date) as DTANULA, "
      << ColunasContaExtra() << ", a.varec * -1 as VALOR from " << JuncoesRecebimento()
      << "inner join descon d on d.conta = a.conta "
         "left join dessub j on j.pkemp = a.pkemp and j.numsuba = a.numsub "
         "left join receit k on k.pkemp = j.pkemp and k.numsub = j.numsub and k.ficha = a.ficha where "
      << CondicoesExtra(ctx, extraComoEscrito) << " and b.balco not like '3237%' and a.varec < 0";
    // Payment reversals: the payment order of the annulled sub-commitment,
    // else the reversal's own.
    q << " union all select 'N', e.codaudesp, f.codaudesp, '1', " << kCodigosContaExtra
      << "coalesce(n.ordpgseq, a.ordpgseq), c.descricao, cast(a.dtlan as date), " << ColunasContaExtra()
      << ", a.valor * -1 from " << JuncoesPagamento()
      << "left join dessub j on j.pkemp = a.pkemp and j.numsub = a.numsub "
         "left join dessub k on k.pkemp = j.pkemp and k.numsuba = j.numsub "
         "left join subord m on m.pkemp = k.pkemp and m.numsub = k.numsub left join ordpag n on n.ordpg = m.ordpg "
         "where "
      << CondicoesExtra(ctx, extraComoEscrito)
      << " and b.balco not like '3237%' and b.balco not like '3211%' and a.valor < 0";
    q << " order by 3, 8, 4, 9";
    return q;
}

}  // namespace

void quarv::gen::escreverAEX(TDmArqs_2019& g) { escreverAnulacoesExtra(g, VarianteAnulacoesExtra::exercicio2019()); }

void quarv::gen::escreverAnulacoesExtra(TDmArqs_2019& g, const VarianteAnulacoesExtra& v) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "AEX");
    const auto mestre = g.Abrir(anulacoes(g.contexto(), v.extraComoEscrito));
    const RegistroVinculado r10(kAEX10, mestre), r11(kAEX11, mestre), r12(kAEX12, mestre);
    const int desconto = posicaoColuna(mestre, "DESCONTO");
    const int grupo = posicaoColuna(mestre, "FONGRUPO");
    for (const auto& linha : Linhas{mestre}) {
        g.motor().grava(r10, linha);
        if (texto(linha[desconto]) != QLatin1String("S")) {
            g.motor().grava(r11, linha);
            g.motor().grava(r12, linha, {quarv::db::val(FonteJunta(linha, grupo))});
        }
    }
    g.Fechar_Arquivo();
}
