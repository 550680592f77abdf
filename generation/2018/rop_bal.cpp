// ROP of the balance run: the works of the year with the values of their
// registered good (ROP + YYYY + ".txt", 285 characters, trailer of 277 blanks).

#include "generation/2018/balanco_2018.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;
using quarv::db::Decimal;
using quarv::db::Value;

namespace {

enum Arg { CodObra, Aquisicao, Depreciacao, SaldoAtual };

constexpr auto kROP10 = campos(
    fixo("tipoRegistro", N, 2, "10"), col("CodOrgao", N, 2, "codorgao"), col("CodUnidade", N, 2, "codunidade"),
    col("descricaoObra", S, 200, "descricaoobra"), arg("codObra", N, 4, CodObra), col("anoObra", N, 4, "anoobra"),
    arg("vlAquisicao", V, 13, Aquisicao), col("vlIncReavaliacao", V, 13, "vlincreavaliacao"),
    fixo("vlBaiDoacao", V, 13, "0"), arg("vlBaiDepreciacao", V, 13, Depreciacao),
    arg("vlSaldoAtual", V, 13, SaldoAtual));
static_assert(largura(kROP10) + 6 == linhaBalanco2018("ROP"));

constexpr int kLarguraCodigo = 4;

Consulta consultaObras(const ContextoExecucao& ctx) {
    // The values of the work's good (0 without one) and the work's own value.
    Consulta q("select b.codaudesp as codorgao, b.cod_unid as codunidade, o.descricao as descricaoobra, "
               "o.numero as codobra, o.ano as anoobra, o.codbem, "
               "cast(coalesce(p.valaqu_pat, 0) as numeric(15,2)) as vlaquisicao, "
               "cast(case when p.codigo_pat is null then 0 else coalesce(p.valaqu_pat, 0) - "
               "coalesce(p.valatu_pat, 0) end as numeric(15,2)) as vlincreavaliacao, "
               "cast(coalesce(p.valatu_pat, 0) as numeric(15,2)) as vlsaldoatual, "
               "cast(coalesce(o.valor, 0) as numeric(15,2)) as valor "
               "from cadobra o left join pt_cadpat p on p.codigo_pat = o.codbem "
               "join tabempresa b on b.empresa = o.empresa "
               "where o.ano = ");
    q << valor(ctx.exercicio) << " and o.empresa " << emLista(ctx.entidades)
      << " and exists (select 1 from tabunidade c where c.codlo = o.codlo) "
         "order by o.empresa, o.numero, o.sequencial";
    return q;
}

// The write-offs of the works' goods (any date).
Consulta consultaBaixas(const ContextoExecucao& ctx) {
    Consulta q("select m.codigo_pat_mov as codbem, cast(sum(m.valor_mov) as numeric(18,2)) as baixas "
               "from pt_movbem m where m.tipo_mov = 'B' and exists (select 1 from cadobra o where "
               "o.codbem = m.codigo_pat_mov and o.ano = ");
    q << valor(ctx.exercicio) << " and o.empresa " << emLista(ctx.entidades) << ") group by m.codigo_pat_mov";
    return q;
}

}  // namespace

void quarv::gen::escreverROP_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "ROP");
    const auto obras = g.Abrir(consultaObras(g.contexto()));
    const auto baixas = g.Abrir(consultaBaixas(g.contexto()));
    const quarv::db::IndiceChave baixasDo(baixas, {QStringLiteral("codbem")});
    const RegistroVinculado r10(kROP10, obras);
    const int cCodigo = posicaoColuna(obras, "codobra"), cBem = posicaoColuna(obras, "codbem"),
              cAquisicao = posicaoColuna(obras, "vlaquisicao"), cAtual = posicaoColuna(obras, "vlsaldoatual"),
              cValor = posicaoColuna(obras, "valor");
    const int bValor = posicaoColuna(baixas, "baixas");

    for (const auto& linha : Linhas{obras}) {
        // A work without a good, or whose good has no acquisition value, is
        // written with its own value (the database is not changed).
        Decimal aquisicao = decimalDe(linha[cAquisicao]), atual = decimalDe(linha[cAtual]);
        const bool semBem = quarv::db::isNull(linha[cBem]) || texto(linha[cBem]).isEmpty();
        if (semBem || aquisicao == Decimal())
            aquisicao = atual = decimalDe(linha[cValor]);

        Decimal depreciacao;
        if (!semBem)
            for (int i : baixasDo.linhas({linha[cBem]}))
                depreciacao += decimalDe(baixas.physicalRow(i)[bValor]);

        // The code has four positions: a longer one is reported here and cut
        // as the engine cuts a number (reported once).
        QString codigo = texto(linha[cCodigo]);
        if (codigo.size() > kLarguraCodigo) {
            logBalanco(g, QStringLiteral("B.ROP.00001"),
                       QStringLiteral("Código da obra maior do que o permitido no layout"),
                       QStringLiteral("No layout do TCM - GO o código da obra possui somente 4 caracteres.\r"
                                      "Verifique: Obra nº ") +
                           codigo,
                       QStringLiteral("Caso seja possível, altere o código da obra para um código que contenha no "
                                      "máximo 4 dígitos."));
            codigo.truncate(kLarguraCodigo);
        }
        g.motor().grava(r10, linha, {Value(codigo), Value(aquisicao), Value(depreciacao), Value(atual)});
    }
    g.Fechar_Arquivo();
}
