// PRO: the programs of the multi-year plan with their amounts of the plan's
// four years (PRO + YYYY + ".txt", 606 characters, trailer of 598 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// The widths add up to 600, six short of the 606-character line. The objective's 300 matches the
// cut made in the query; the program type is the one field worked out at the write call.
constexpr auto kPRO10 = campos(fixo("tipoRegistro", N, 2, "10"), col("codPrograma", N, 4, "programa"),
                               arg("tipoPrograma", N, 1, 0), col("nomePrograma", S, 50, "nomeprograma"),
                               col("objetivo", S, 300), col("totRecursos1Ano", V, 15, "ano1"),
                               col("totRecursos2Ano", V, 15, "ano2"), col("totRecursos3Ano", V, 15, "ano3"),
                               col("totRecursos4Ano", V, 15, "ano4"), col("indPrograma", S, 50, "IndPrograma"),
                               brancos(133));
static_assert(largura(kPRO10) + 6 == linhaLoa2019("PRO"));

}  // namespace

void quarv::gen::escreverPRO_LOA(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Loa, "PRO");
    // The amounts of the rows ppa_lista_acoes returns for a program are added up, one record per
    // program code, name, objective and type. The indicator is the description of the goal with
    // the lowest codmeta, and NULL when the program has no goal.
    Consulta q("select a.programa, b.nome as nomeprograma, substring(b.objetivo from 1 for 300) as objetivo, "
               "b.tipo, sum(a.ano1_final) as ano1, sum(a.ano2_final) as ano2, sum(a.ano3_final) as ano3, "
               "sum(a.ano4_final) as ano4, (select first 1 z.descricao from ppa_metas z inner join "
               "ppa_programa y on y.codprog = z.codprog where y.programa = a.programa order by z.codmeta asc) "
               "as IndPrograma from ppa_lista_acoes('A', ");
    // The inner join leaves out programs absent from tabprograma. The GROUP BY has to repeat the
    // select list's 300-character substring, or the database would refuse that column.
    q << valor(g.contexto().inicioExercicio())
      << ") a inner join tabprograma b on b.programa = a.programa group by a.programa, b.nome, substring(b.objetivo "
         "from 1 for 300), b.tipo order by 1 ";
    const auto ds = g.Abrir(q);
    const RegistroVinculado r10(kPRO10, ds);
    for (const auto& linha : Linhas{ds}) {
        const QString programa = textoColuna(ds, linha, "programa");
        if (textoColuna(ds, linha, "objetivo").trimmed().isEmpty())
            g.LogLinha(
                QStringLiteral("L.0016"),
                QStringLiteral("Objetivo do Programa Inválido"),
                QStringLiteral("E"),
                QStringLiteral("O campo \"Objetivo\" do Programa ") + programa + QStringLiteral(" não pode ser vazio"),
                QStringLiteral("Entre no \"Módulo PPA e clique no menu Tabelas Auxiliares > 05 - Programas\" e "
                               "informe"));
        // Tested apart from the objective, so a program lacking both gives two entries and its
        // record is still written. The entry also appears when the lowest goal's description is
        // blank although a later goal has text.
        if (textoColuna(ds, linha, "IndPrograma").trimmed().isEmpty())
            g.LogLinha(QStringLiteral("L.0040"), QStringLiteral("Indicador do Programa Inválido"), QStringLiteral("E"),
                       QStringLiteral("O campo \"Indicador\" do Programa ") + programa +
                           QStringLiteral(" não pode ser vazio"),
                       QStringLiteral("Entre no \"Módulo PPA e clique no menu PPA > 03 - Programas\" e informe"));
        // Only an exact 'P' gives 1; any other value, a lower-case 'p' included, gives 2.
        g.motor().grava(
            r10,
            linha,
            {textoColuna(ds, linha, "tipo") == QLatin1String("P") ? QStringLiteral("1") : QStringLiteral("2")});
    }
    g.Fechar_Arquivo();
}
