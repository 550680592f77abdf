// ORGAO: the entity of the monthly run and its manager in the month
// ("ORGAO.TXT", 413 characters, trailer of 405 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// The two date fields take arguments 0 and 1 of the write call, while the col fields name a column
// of the query. Both dates are 8 wide, so swapping them would still pass the width check below.
constexpr auto kORGAO10 = juntar(
    campos(fixo("tipoRegistro", N, 2, "10"), col("codOrgao", N, 2, "codaudesp"), col("cpfGestor", N, 11, "cpfgestor"),
           arg("dataInicio", S, 8, 0), arg("dataFinal", S, 8, 1), col("descOrgao", S, 50, "DescOrgao"),
           col("tipoOrgao", N, 2, "TipoOrgao"), col("cnpjOrgao", N, 14, "CNPJOrgao"),
           col("nomeGestor", S, 50, "NomeGestor"), col("cargoGestor", S, 50, "CargoGestor")),
    kEnderecoGestor, campos(col("emailGestor", S, 100, "EmailGestor")));
// The fields listed above add up to 297, so the shared address block has to bring 110 to reach
// 407, six short of the 413-character line.
static_assert(largura(kORGAO10) + 6 == linhaMensal2019("ORGAO"));

}  // namespace

void quarv::gen::escreverORGAO(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "ORGAO");
    // Managers (kinds 1 and 2) whose term overlaps the month; an entity without
    // one still gives its row, with empty manager columns.
    Consulta q("select a.empresa, a.codaudesp, b.cpf as cpfgestor, a.nome as DescOrgao, ");
    // The kind and term conditions sit inside the join's ON; in the WHERE they would drop an
    // entity without a manager, whose b columns are NULL. Two managers with terms in the month
    // give two records, ordered by b.codigo.
    q << CaseTipoOrgao(QStringLiteral("a"))
      << " as TipoOrgao, a.cgc as CNPJOrgao, b.nome as NomeGestor, b.cargo as CargoGestor, "
      << EnderecoResponsavel(QStringLiteral("b"))
      << " as LograResGestor, b.bairro as SetorLograGestor, b.municipio as cidadeLograGestor, "
         "b.estado as UgCidadeLograGestor, b.cep as CEPLograGestor, "
      << FoneResponsavel(QStringLiteral("b"))
      << " as FoneGestor, b.email as EmailGestor from tabempresa a left join responsaveis b on (b.empresa = "
         "a.empresa and "
      << TipoResponsavel(QStringLiteral("b")) << " in ('1','2') and "
      << CondicaoMandato(QStringLiteral("b"), g.contexto().inicioMes(), g.contexto().fimMes()) << ") where a.empresa "
      << emLista(g.contexto().entidades) << " order by a.empresa, b.codigo";
    const auto ds = g.Abrir(q);
    const RegistroVinculado r10(kORGAO10, ds);
    const int cpf = posicaoColuna(ds, "cpfgestor");

    // Both dates come from the run's month, not from the manager's term, so someone who took
    // office on the 15th is reported with the same dates as everyone else.
    const QString inicio = InicioDoMes(g.contexto().inicioMes());
    const QString fim = FimDoMes(g.contexto().fimMes());
    for (const auto& linha : Linhas{ds}) {
        // A blank CPF only adds a log entry for the row; the record is still written below.
        if (texto(linha[cpf]).trimmed().isEmpty())
            g.LogLinha(QStringLiteral("M.ORGAO.0001"), QStringLiteral("Gestor do Orgão inválido"), QStringLiteral("E"),
                       QStringLiteral("Campo \"Gestor do Orgão\" não foi informado"),
                       QStringLiteral("Entre no Módulo Gerador TXT, clique no botão configurações e Informe os devidos "
                                      "responsáveis"));
        g.motor().grava(r10, linha, {inicio, fim});
    }
    g.Fechar_Arquivo();
}
