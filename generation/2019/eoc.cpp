// EOC: commitments of earlier months of the exercise whose contract was
// signed in the month, with their work (11) and contract (12) (EOC + MM + YY
// + ".txt", 77 characters, trailer of 69 blanks). The 2018 layout reports the
// month's own commitments that have a work or a contract instead.

#include "generation/2019/comuns_2019.h"
#include "generation/2019/empenhos_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"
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
// With `chaves`, only those commitments, found by their key ("+ 0": the
// dates are then checked on them, not read through the date index).
Consulta empenhosContratados(const ContextoExecucao& ctx, LiteralSql juncoes, const ListaSql* chaves = nullptr) {
    Consulta q(" from despes a inner join desdis b on b.ficha = a.ficha inner join tabempresa c on c.empresa = "
               "b.empresa inner join tabunidade d on d.codlo = b.codlo inner join contratos e on e.codigo = a.contrato ");
    q << juncoes << " where ";
    if (chaves)
        q << "a.pkemp " << *chaves << " and ";
    const LiteralSql data = chaves ? LiteralSql("a.datae + 0") : LiteralSql("a.datae");
    q << "upper(b.extra) = 'N' and b.empresa " << emLista(ctx.entidades) << " and " << data << " >= "
      << valor(ctx.inicioExercicio()) << " and " << data << " < " << valor(ctx.inicioMes()) << " and e.dtassi between "
      << valor(ctx.inicioMes()) << " and " << valor(ctx.fimMes()) << " and a.vadem > 0 and a.reforco is null";
    return q;
}

Consulta colunasClassificacao() {
    return Consulta("a.pkemp, b.programa as CodPrograma, c.codaudesp as codOrgao, d.codaudesp as codUnidade, b.funcao "
                    "as codFuncao, b.subfuncao as codSubFuncao, b.projativ as nroProjativ, replace(coalesce("
                    "a.catec_ant2, a.categoria || a.grupo || a.modalidade || a.elemento || a.desdobro), '.', '') as "
                    "ElementoDespesa, a.nempg as nroEmpenho");
}

// 2018: the month's commitments as EMP reports them, with their classification.
Consulta colunas2018() {
    Consulta q("select a.pkemp, ");
    q << ColunasClassificacaoEmpenho("a");
    return q;
}

constexpr LiteralSql kEmpenhos2018 = " from despes a inner join desdis b on b.ficha = a.ficha inner join tabempresa c "
                                     "on c.empresa = b.empresa inner join tabunidade d on d.codlo = b.codlo ";

}  // namespace

void quarv::gen::escreverEOC(TDmArqs_2019& g) { escreverEmpenhosContratados(g, VarianteEmpenhosContratados::exercicio2019()); }

void quarv::gen::escreverEmpenhosContratados(TDmArqs_2019& g, const VarianteEmpenhosContratados& v) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "EOC");
    if (v.empenhosDoMes) {
        // Per commitment of the month with a work or a contract: record 10,
        // its works (11) and its contracts (12).
        // The month's commitments; those without a work and without a contract
        // (no row below) are left out as they are read.
        Consulta q(colunas2018());
        q << kEmpenhos2018 << CondicaoEmpenhosDoMes(g.contexto()) << " order by a.pkemp";
        const auto ds = g.Abrir(q);
        // The works by a hash of the works register ("+ 0": never the month's
        // commitments looked up again once per work).
        Consulta o(colunas2018());
        o << ", h.codaudesp as CodUniObra, a.codobra as CodObra, g.ano as AnoObra, a.vadem as vlrempenho"
          << kEmpenhos2018
          << "inner join cadobra g on g.numero = a.codobra + 0 left join tabunidade h on h.codlo = g.codlo"
          << CondicaoEmpenhosDoMes(g.contexto()) << " order by a.pkemp, g.ano";
        const auto obras = g.Abrir(o);
        Consulta c(colunas2018());
        c << ", h.codaudesp as codUnidadeContrato, g.codigo as contrato, coalesce(g.contratonum, substring(g.codigo "
             "from 1 for 4)) as nroContrato, g.ano as anoContrato, a.vadem as vlrAssociadoContrato"
          << kEmpenhos2018 << "inner join contratos g on g.codigo = a.contrato left join tabunidade h on h.codlo = "
          << "g.codloco" << CondicaoEmpenhosDoMes(g.contexto()) << " order by a.pkemp";
        const auto contratos = g.Abrir(c);
        const quarv::db::IndiceChave obrasDo(obras, {QStringLiteral("pkemp")});
        const quarv::db::IndiceChave contratosDo(contratos, {QStringLiteral("pkemp")});
        const RegistroVinculado r10(kEOC10, ds), r11(kEOC11, obras), r12(kEOC12, contratos);
        const int pkemp = posicaoColuna(ds, "pkemp");
        for (const auto& linha : Linhas{ds}) {
            const auto& obrasDoEmpenho = obrasDo.linhas({linha[pkemp]});
            const auto& contratosDoEmpenho = contratosDo.linhas({linha[pkemp]});
            if (obrasDoEmpenho.empty() && contratosDoEmpenho.empty())
                continue;
            g.motor().grava(r10, linha);
            for (int i : obrasDoEmpenho)
                g.motor().grava(r11, obras.physicalRow(i));
            for (int i : contratosDoEmpenho)
                g.motor().grava(r12, contratos.physicalRow(i));
        }
        g.Fechar_Arquivo();
        return;
    }
    Consulta q("select ");
    q << colunasClassificacao()
      << ", u.codaudesp as codUnidadeContrato, coalesce(e.contratonum, substring(e.codigo from 1 for 4)) as "
         "nroContrato, e.ano as anoContrato, a.vadem as vlrAssociadoContrato"
      << empenhosContratados(g.contexto(), "left join tabunidade u on u.codlo = e.codloco") << " order by a.pkemp";
    const auto ds = g.Abrir(q);
    const int pkemp = posicaoColuna(ds, "pkemp");
    // The works of those commitments only (every commitment below is one of
    // them): read by their keys, not the year's commitments again. A long
    // list (more keys than are cheaper looked up one by one) reads the
    // year's once more.
    ListaSql empenhos;
    {
        QSet<QString> vistos;
        for (const auto& linha : Linhas{ds})
            if (!vistos.contains(texto(linha[pkemp])) && !quarv::db::isNull(linha[pkemp])) {
                vistos.insert(texto(linha[pkemp]));
                empenhos.valores.push_back(linha[pkemp]);
            }
    }
    constexpr std::size_t kChavesPorConsulta = 100;
    Consulta o("select ");
    o << colunasClassificacao()
      << ", h.codaudesp as CodUniObra, a.codobra as CodObra, g.ano as AnoObra, a.vadem as vlrempenho"
      // The works by a hash of the works register ("+ 0": never the
      // commitments looked up again once per work).
      << empenhosContratados(g.contexto(),
                             "inner join cadobra g on g.numero = a.codobra + 0 inner join tabunidade h on "
                             "h.codlo = g.codlo",
                             empenhos.valores.size() <= kChavesPorConsulta ? &empenhos : nullptr)
      << " order by a.pkemp, g.ano";
    const auto obras = g.Abrir(o);
    const quarv::db::IndiceChave obrasDo(obras, {QStringLiteral("pkemp")});

    const RegistroVinculado r10(kEOC10, ds), r11(kEOC11, obras), r12(kEOC12, ds);
    for (const auto& linha : Linhas{ds}) {
        g.motor().grava(r10, linha);
        for (int i : obrasDo.linhas({linha[pkemp]}))
            g.motor().grava(r11, obras.physicalRow(i));
        g.motor().grava(r12, linha);
    }
    g.Fechar_Arquivo();
}
