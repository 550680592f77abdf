// DIC: the consolidated debts of the entity with their movements of the month
// and their balances (DIC + MM + YY + ".txt", 216 characters, trailer of 208
// blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

constexpr auto kDIC10 = campos(
    fixo("tipoRegistro", N, 2, "10"), col("codOrgao", N, 2, "CodOrgao"), col("codUnidade", N, 2, "CodUnidade"),
    col("tpLancamento", N, 2), arg("nroLeiAutorizacao", N, 8, 0), col("dtLeiAutorizacao", DSBarra, 8),
    col("nomeCredor", S, 80), col("tipoPessoa", N, 1), col("docCredor", N, 14), col("saldoAnterior", V, 13),
    col("vlContrato", V, 13), col("vlAmortizacao", V, 13), col("vlCancelamento", V, 13), col("vlEncampacao", V, 13),
    col("vlAtualizacao", V, 13), col("saldoAtual", V, 13));
static_assert(largura(kDIC10) + 6 == linhaMensal2019("DIC"));

// The movements of the debt `a.coddic` of the kinds in `tipos` (an SQL list of
// the code's own literals) in the months `comparacao` the run's month, 0 when
// there is none.
Consulta movimentos(LiteralSql tipos, LiteralSql comparacao, const QString& mes) {
    Consulta q("coalesce((select sum(z.vlrdetalhe) from quarv_dic_detalhe z where z.coddic = a.coddic "
               "and z.tpdetalhe in (");
    q << tipos << ") and z.mesref " << comparacao << " " << valor(mes) << "), 0)";
    return q;
}

}  // namespace

void quarv::gen::escreverDIC(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "DIC");
    const QString mes = g.contexto().mesTexto();
    // Balances: kinds 01 and 02 lower a debt, 03 and 04 raise it.
    Consulta saldoAnterior("a.vlsaldoant");
    if (g.contexto().mes != 1)
        saldoAnterior << " - " << movimentos("'01','02'", "<", mes) << " + " << movimentos("'03','04'", "<", mes);
    Consulta saldoAtual("a.vlsaldoant - ");
    saldoAtual << movimentos("'01','02'", "<=", mes) << " + " << movimentos("'03','04'", "<=", mes);

    Consulta q("select c.codaudesp as CodOrgao, b.codaudesp as CodUnidade, a.tplancamento as tpLancamento, "
               "a.lei, extract(year from a.dtlei) as anolei, a.dtlei as dtleiAutorizacao, d.nome as NomeCredor, "
               "case when d.estrangeiro = 'S' then '3' when d.codtip = '01' then '2' when d.codtip = '02' then "
               "'1' end as TipoPessoa, case when d.estrangeiro = 'S' then d.estrangeiro_doc else d.insmf end "
               "as docCredor, ");
    q << saldoAnterior << " as saldoanterior, a.vlcontrato, " << movimentos("'01'", "=", mes) << " as vlamortizacao, "
      << movimentos("'02'", "=", mes) << " as vlcancelamento, " << movimentos("'03'", "=", mes)
      << " as vlencampacao, " << movimentos("'04'", "=", mes) << " as vlAtualizacao, " << saldoAtual
      << " as SaldoAtual from quarv_dic a left join tabunidade b on b.poder = a.poder and b.orgao = "
         "a.orgao and b.unidade = a.unidade left join tabempresa c on c.empresa = a.empresa left join "
         "desfor d on d.codif = a.codif where a.empresa "
      << emLista(g.contexto().entidades) << " order by a.coddic";
    const auto ds = g.Abrir(q);
    const RegistroVinculado r10(kDIC10, ds);
    const int lei = posicaoColuna(ds, "lei");
    const int anoLei = posicaoColuna(ds, "anolei");
    for (const auto& linha : Linhas{ds})
        // The law's number followed by the law's year.
        g.motor().grava(r10, linha, {texto(linha[lei]) + texto(linha[anoLei])});
    g.Fechar_Arquivo();
}
