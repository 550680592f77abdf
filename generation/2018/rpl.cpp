// RPL: the persons responsible for the phases of the month's competitive
// procurements (10) and the members of the committees that conducted them
// (20) (RPL + MM + YY + ".txt", 397 characters, trailer of 389 blanks).
// PRL: the opinions of the latest session of each process (10) (338
// characters, trailer of 330 blanks). DMR: a file with its trailer alone.

#include "generation/2018/catalogo_2018.h"
#include "generation/2018/licitacoes_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"


using namespace quarv::gen;

namespace {

// Value 0: responsibility kind.
constexpr auto kRPL10 = juntar(
    campos(fixo("tipoRegistro", N, 2, "10")), kChaveLicitacao,
    campos(arg("tipoResponsabilidade", N, 1, 0), col("cpfResponsavel", N, 11, "cpf"),
           col("nomeResponsavel", S, 100, "nome"), col("cargoResponsavel", S, 50, "cargo"),
           col("lograResResponsavel", S, 50, "logradouro"), col("setorLograResponsavel", S, 20, "setor"),
           col("cidadeLograResponsavel", S, 20, "cidade"), col("ufCidadeLograResponsavel", S, 2, "uf"),
           col("cepLograResponsavel", N, 8, "cep"), col("foneResponsavel", N, 10, "telefone"),
           col("email", S, 80), fixo("escolaridade", N, 2, "04"), brancos(15)));
// The entity's address of the committee members and of the opinions.
constexpr auto kEnderecoEntidade =
    campos(col("logradouro", S, 50, "enderecoEntidade"), col("setor", S, 20, "bairroEntidade"),
           col("cidade", S, 20, "cidadeEntidade"), col("uf", S, 2, "ufEntidade"), col("cep", S, 8, "cepEntidade"),
           col("fone", N, 10, "foneEntidade"), col("email", S, 80, "emailEntidade"));
// Values: 0 role, 1 post kind.
constexpr auto kRPL20 = juntar(
    campos(fixo("tipoRegistro", N, 2, "20")), kChaveLicitacao,
    campos(col("tipoComissao", N, 1), arg("codAtribuicao", N, 1, 0), col("cpfMembroComissao", N, 11),
           fixo("tipoAtoNomeacao", N, 1, "1"), col("nroAtoNomeacao", N, 8), col("dataAtoNomeacao", DSBarra, 8),
           col("inicioVigencia", DSBarra, 8), col("finalVigencia", DSBarra, 8), col("nomMembroComLic", S, 80),
           col("cargo", S, 50), arg("naturezaCargo", N, 1, 1)),
    kEnderecoEntidade, campos(fixo("escolaridade", N, 2, "04")));
// Value 0: opinion kind.
constexpr auto kPRL10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kChaveLicitacao,
                               campos(col("dataParecer", DSBarra, 8), arg("tipoParecer", N, 1, 0), col("nroCpf", N, 11),
                                      col("nomeRespParecer", S, 100)),
                               kEnderecoEntidade);
static_assert(largura(kRPL10) + 6 == linhaMensal2018("RPL"));
static_assert(largura(kRPL20) + 6 == linhaMensal2018("RPL"));
static_assert(largura(kPRL10) + 6 == linhaMensal2018("PRL"));

// The entity's address columns (entity `e`, its own DESFOR row `de`).
constexpr LiteralSql kColunasEnderecoEntidade =
    "e.endereco as enderecoEntidade, e.bairro as bairroEntidade, de.cepci as cidadeEntidade, de.uf as ufEntidade, "
    "e.cep as cepEntidade, e.fone as foneEntidade, de.email as emailEntidade";

int inteiroOuZero(const quarv::db::Value& v) {
    bool ok = false;
    const int n = texto(v).trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

void quarv::gen::escreverRPL(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "RPL");
    const auto& ctx = g.contexto();
    const auto ds = g.Abrir(ResponsaveisFaseLicitacao(ctx, ConjuntoLicitacao::Competitivo));

    Consulta m("select ");
    m << ColunasChaveLicitacao()
      << ", case when trim(co.tipo) = 'P' then 2 else 1 end as tipoComissao, mb.cargo as atribuicao, mb.cpf as "
         "cpfMembroComissao, co.portaria as nroAtoNomeacao, co.data as dataAtoNomeacao, co.dt_ini_pi as "
         "inicioVigencia, co.dt_fim_pi as finalVigencia, mb.nome as nomMembroComLic, mb.cargo_entidade as cargo, "
         "mb.cargotp as tipoCargo, "
      << kColunasEnderecoEntidade
      << " from (select distinct lc.numlic, lc.codcomiss from licitcomiss lc) lc"
      << JuncaoLicitacao("lc.numlic")
      << " inner join comissao co on co.codcomiss = lc.codcomiss inner join membros mb on mb.codcomiss = "
         "lc.codcomiss left join desfor de on de.codif = e.codif where "
      << FiltroLicitacao(ctx, ConjuntoLicitacao::Competitivo) << " order by c.numlic, lc.codcomiss, mb.codmembro";
    const auto membros = g.Abrir(m);

    const RegistroVinculado r10(kRPL10, ds), r20(kRPL20, membros);
    const int fase = posicaoColuna(ds, "numeroFase");
    const int atribuicao = posicaoColuna(membros, "atribuicao");
    const int tipoCargo = posicaoColuna(membros, "tipoCargo");

    // The member list is read once, after the first record 10: every
    // committee member of the month's processes follows it, in the list's
    // order (each record 20 carries its own process), and the later records
    // 10 have nothing after them. A month without any responsible person has
    // no record 20.
    bool primeiro = true;
    for (const auto& linha : Linhas{ds}) {
        g.motor().grava(r10, linha, {inteiroOuZero(linha[fase])});
        if (!primeiro)
            continue;
        primeiro = false;
        for (const auto& mb : Linhas{membros})
            g.motor().grava(r20, mb,
                            {AtribuicaoMembro(texto(mb[atribuicao])), NaturezaCargoMembro(texto(mb[tipoCargo]))});
    }
    g.Fechar_Arquivo();
}

void quarv::gen::escreverPRL(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "PRL");
    Consulta q("select ");
    q << ColunasChaveLicitacao()
      << ", p.parecerdt as dataParecer, p.parecer, p.parecerrespdoc as nroCpf, p.parecerresp as nomeRespParecer, "
      << kColunasEnderecoEntidade << " from parecerlic p" << JuncaoLicitacao("p.numlic")
      << " left join desfor de on de.codif = e.codif where "
      << FiltroLicitacao(g.contexto(), ConjuntoLicitacao::Competitivo) << " and p.sessao = " << UltimaSessaoLicitacao()
      << " and coalesce(p.parecerresptpdoc, '') = 'C' order by c.numlic, p.codparecer";
    const auto ds = g.Abrir(q);
    const RegistroVinculado r10(kPRL10, ds);
    const int parecer = posicaoColuna(ds, "parecer");
    for (const auto& linha : Linhas{ds})
        g.motor().grava(r10, linha, {TipoParecer(texto(linha[parecer]))});
    g.Fechar_Arquivo();
}

void quarv::gen::escreverDMR(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "DMR");
    g.Fechar_Arquivo();
}
