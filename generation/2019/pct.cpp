// PCT: the chart of accounts, in January only (PCT + MM + YY + ".txt", 185
// characters, trailer of 177 blanks). Per unit type of the units that hold
// budget lines: a record 10, the seven levels of the chart (record 11) and
// every account of the court's chart (record 12).

#include "app/funcoes.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/planocontas_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

constexpr auto kPCT10 = campos(fixo("tipoRegistro", N, 2, "10"), col("tipoUnidade", N, 2, "TipoUnidade"),
                               fixo("envioPlanoRerivi", N, 1, "0"), brancos(174));
static_assert(largura(kPCT10) + 6 == linhaMensal2019("PCT"));

constexpr auto kPCT11 = campos(fixo("tipoRegistro", N, 2, "11"), arg("tipoUnidade", N, 2, 0),
                               arg("nivelDetalhamento", N, 2, 1), arg("qtdDigitosNivel", N, 2, 2), brancos(171));
static_assert(largura(kPCT11) + 6 == linhaMensal2019("PCT"));

constexpr auto kPCT12 = campos(
    fixo("tipoRegistro", N, 2, "12"), arg("tipoUnidade", N, 2, 0), col("codConta", ND, 30, "balco"),
    col("indCalcSubFinan", N, 1, "IndCalcSubFinan"), col("codContaSuperior", ND, 30, "codContaSuperior"),
    col("nivel", N, 2, "Nivel"), arg("descricaoConta", S, 100, 1), col("naturezaConta", S, 1, "NaturezaConta"),
    col("tipoConta", S, 1, "TipoConta"), col("contaPCASP", ND, 9, "ContaPCASP"),
    col("indCalcSupFinanPCASP", N, 1, "indCalcSupFinanPCASP"));
static_assert(largura(kPCT12) + 6 == linhaMensal2019("PCT"));

// The chart's levels: 1 to 5 with one digit each, 6 and 7 with two.
constexpr int kDigitosNivel[7] = {1, 1, 1, 1, 1, 2, 2};

}  // namespace

void quarv::gen::escreverPCT(TDmArqs_2019& g) { escreverPlanoContas(g, false); }

void quarv::gen::escreverPlanoContas(TDmArqs_2019& g, bool soPrimeiroTipo) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "PCT");
    // The chart is sent in January only: any other month is the trailer alone.
    if (g.contexto().mes != 1) {
        g.Fechar_Arquivo();
        return;
    }
    Consulta q("select distinct a.codtce as TipoUnidade from tabunidade a inner join desdis b on b.codlo = "
               "a.codlo where b.empresa ");
    q << emLista(g.contexto().entidades) << " and b.extra = 'N' order by 1";
    const auto unidades = g.Abrir(q);

    // Accounts of the court's chart. An account marked 'X' (both financial and
    // permanent) is written twice, once with each indicator.
    const Consulta colunas(
        "a.balco, case when a.balco = a.n1 then '000000000' when a.balco = a.n2 then a.n1 when a.balco = a.n3 "
        "then a.n2 when a.balco = a.n4 then a.n3 when a.balco = a.n5 then a.n4 when a.balco = a.n6 then a.n5 "
        "when a.balco = a.n7 then a.n6 end as codContaSuperior, case when a.balco = a.n1 then 1 when a.balco = "
        "a.n2 then 2 when a.balco = a.n3 then 3 when a.balco = a.n4 then 4 when a.balco = a.n5 then 5 when "
        "a.balco = a.n6 then 6 when a.balco = a.n7 then 7 end as Nivel, a.titco, case when a.tipo = 'S' then "
        "case when substring(a.balco from 1 for 1) in ('1', '3', '5', '7') then 'D' else 'C' end else a.d_c "
        "end as NaturezaConta, a.tipo as TipoConta, a.balco as ContaPCASP, ");
    Consulta c("select ");
    c << colunas
      << "case when a.tipo = 'S' or substring(a.balco from 1 for 1) between '3' and '8' then '0' when "
         "a.identificador_sup_finan = 'F' then '1' when a.identificador_sup_finan = 'P' then '2' else '0' end as "
         "IndCalcSubFinan, case when substring(a.balco from 1 for 1) between '3' and '8' then '0' when "
         "a.identificador_sup_finan = 'F' then '1' when a.identificador_sup_finan = 'P' then '2' else '0' end as "
         "indCalcSupFinanPCASP from conpla_tce a where coalesce(a.identificador_sup_finan, '-1') <> 'X' union all "
         "select "
      << colunas
      << "case when a.tipo = 'S' or substring(a.balco from 1 for 1) between '3' and '8' then '0' else '1' end, "
         "case when substring(a.balco from 1 for 1) between '3' and '8' then '0' else '1' end from conpla_tce a "
         "where a.identificador_sup_finan = 'X' union all select "
      << colunas
      << "case when a.tipo = 'S' or substring(a.balco from 1 for 1) between '3' and '8' then '0' else '2' end, "
         "case when substring(a.balco from 1 for 1) between '3' and '8' then '0' else '2' end from conpla_tce a "
         "where a.identificador_sup_finan = 'X' order by 1, 8, 9";
    const auto contas = g.Abrir(c);

    const RegistroVinculado r10(kPCT10, unidades);
    const RegistroVinculado r12(kPCT12, contas);
    const int tipo = posicaoColuna(unidades, "TipoUnidade");
    const int titulo = posicaoColuna(contas, "titco");
    // The titles without line breaks and accents, prepared once for every unit type.
    std::vector<quarv::db::Value> titulos;
    titulos.reserve(std::size_t(contas.physicalRowCount()));
    for (const auto& conta : Linhas{contas})
        titulos.emplace_back(SemAcentos(TIRAENTER(texto(conta[titulo]), QStringLiteral(" "))));

    // Every unit type is followed by the whole set of levels and accounts (or
    // the first one only).
    bool primeiro = true;
    for (const auto& unidade : Linhas{unidades}) {
        g.motor().grava(r10, unidade);
        if (!primeiro && soPrimeiroTipo)
            continue;
        primeiro = false;
        const quarv::db::Value& tipoUnidade = unidade[tipo];
        for (int n = 0; n < 7; ++n)
            g.motor().grava(Registro(kPCT11), {tipoUnidade, quarv::db::val(n + 1), quarv::db::val(kDigitosNivel[n])});
        for (int i = 0; i < contas.physicalRowCount(); ++i)
            g.motor().grava(r12, contas.physicalRow(i), {tipoUnidade, titulos[std::size_t(i)]});
    }
    g.Fechar_Arquivo();
}
