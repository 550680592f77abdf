// AMP of the 2018 planning-law run: the plan's actions, one record per
// program, organ, unit, function, subfunction, action, sphere, name, target
// public, indicator and unit of measure, with the physical goals and the
// amounts of the plan's four years summed (AMP + YY + ".txt").

#include "generation/2018/catalogo_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/loa_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// Writes the plan's actions to the AMP file. One query groups and sums them, and its columns feed
// the record layout by name, so a column renamed in the query must be renamed in the layout too.
// Each row goes through the action check and is then written as a record 10. The file is created
// before the first record and closed after the last.
constexpr auto kAMP10 =
    campos(fixo("tipoRegistro", N, 2, "10"), col("codPrograma", N, 4, "programa"), col("codOrgao", N, 2, "codorgao"),
           col("codUnidade", N, 2, "codunidade"), col("codFuncao", N, 2, "codfuncao"),
           col("codSubFuncao", N, 3, "codsubfuncao"), col("naturezaAcao", N, 1, "naturezaacao"),
           col("nroProjAtiv", N, 3, "nroprojativ"), col("esfera", N, 1, "esfera"),
           col("descAcaoDetalhada", S, 200, "descacaodetalhada"), col("publicoAlvo", S, 100, "publicoalvo"),
           col("produto", S, 100, "produto"), col("descAcaoReduzida", S, 60, "descacaoreduzida"),
           col("unidadeMedida", N, 2, "unidademedida"), col("meta1", V, 15), col("meta2", V, 15),
           col("meta3", V, 15), col("meta4", V, 15), col("ano1", V, 15), col("ano2", V, 15), col("ano3", V, 15),
           col("ano4", V, 15));
// The fields add up to 602 characters and the six of the line number bring the line to 608. A
// width changed in the layout but not in the catalogue stops the build.
static_assert(largura(kAMP10) + 6 == linhaLoa2018("AMP"));

}  // namespace

void quarv::gen::escreverAMP_LOA_2018(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Loa, "AMP");
    Consulta q("select a.programa, c.codaudesp as codorgao, d.codaudesp as codunidade, a.funcao as codfuncao, "
               "a.subfuncao as codsubfuncao, substring(a.projativ from 1 for 1) as naturezaacao, "
               "substring(a.projativ from 2 for 4) as nroprojativ, substring(cast(a.esfera as varchar(11)) from 1 for 1) as esfera, "
               "substring(a.nomeprojativ from 1 for 200) as descacaodetalhada, substring(b.publico from 1 for 100) "
               "as publicoalvo, substring(e.indicador from 1 for 100) as produto, substring(a.nomeprojativ from 1 "
               "for 60) as descacaoreduzida, e.codcadunimedida as unidademedida, sum(a.meta1_final) as meta1, "
               "sum(a.meta2_final) as meta2, sum(a.meta3_final) as meta3, sum(a.meta4_final) as meta4, "
               "sum(a.ano1_final) as ano1, sum(a.ano2_final) as ano2, sum(a.ano3_final) as ano3, sum(a.ano4_final) "
               "as ano4 from ppa_lista_acoes('A', ");
    // Grouping and ordering go by position: the first thirteen columns identify a record and the
    // eight sums follow, so a new descriptive column shifts these numbers. The inner joins drop an
    // action that lacks its program, entity, unit or action row, and the sums rely on each join
    // matching a single row.
    q << valor(g.contexto().inicioExercicio())
      << ") a inner join tabprograma b on b.programa = a.programa inner join tabempresa c on c.empresa = a.empresa "
         "inner join tabunidade d on d.poder = a.poder and d.orgao = a.orgao and d.unidade = a.unidade inner join "
         "tabprojativ e on e.projativ = a.projativ group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 order by 1, 2, "
         "3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13";
    const auto ds = g.Abrir(q);
    const RegistroVinculado r10(kAMP10, ds);
    const int programa = posicaoColuna(ds, "programa"), natureza = posicaoColuna(ds, "naturezaacao"),
              numero = posicaoColuna(ds, "nroprojativ"), esfera = posicaoColuna(ds, "esfera"),
              publico = posicaoColuna(ds, "publicoalvo"), produto = posicaoColuna(ds, "produto"),
              unidade = posicaoColuna(ds, "unidademedida");
    for (const auto& linha : Linhas{ds}) {
        // The query splits the action code, 2015 into nature 2 and number 015, and the check gets
        // the two parts joined again.
        VerificaAcaoAmp(g, texto(linha[programa]), texto(linha[natureza]) + texto(linha[numero]),
                        texto(linha[esfera]), texto(linha[publico]), texto(linha[produto]), texto(linha[unidade]));
        // The layout has no computed fields, so the row alone is enough.
        g.motor().grava(r10, linha);
    }
    // Without any action the file is still created and closed.
    g.Fechar_Arquivo();
}
