// LOC: the budget law, its authorisations and its publication, from the
// budget parameters (LOC + YYYY + ".txt", 318 characters, trailer of 310 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// The fields add up to 2+6+8+6+6+6+278 = 312 positions. nroLei is no column of the query: it takes
// argument 0 of the list passed to grava.
constexpr auto kLOC10 = campos(fixo("tipoRegistro", N, 2, "10"), arg("nroLei", N, 6, 0),
                               col("dataLei", DSBarra, 8, "dtlei"), col("percSuplementacao", V, 6),
                               col("percOpCredAro", V, 6), col("percOpCredInt", V, 6), brancos(278));
constexpr auto kLOC11 = campos(fixo("tipoRegistro", N, 2, "11"), col("meioPubLoa", N, 2),
                               col("localPublicacao", S, 300, "local_publicacao"),
                               col("dataPublicacao", DSBarra, 8, "dtpublicacao"));
// Stops the build when a width is changed without balancing the rest; 312 plus 6 must equal the
// line length registered for LOC.
static_assert(largura(kLOC10) + 6 == linhaLoa2019("LOC"));
static_assert(largura(kLOC11) + 6 == linhaLoa2019("LOC"));

}  // namespace

// Creates the file, reads the parameters, logs what is blank and then writes one record 10 and one
// record 11. A failed check does not stop the writing.
void quarv::gen::escreverLOC_LOA(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Loa, "LOC");
    const auto ds =
        g.Abrir(Consulta("select a.lei, substring(extract(year from a.dtlei) from 3 for 2) as ano, "
                         "a.dtlei, a.perce as PercSuplementacao, a.percopcredaro, a.percopcredint, "
                         "a.tipopub_loa as meioPubLoa, a.local_publicacao, a.dtpublicacao from paramorc a "));
    // Both records and all the checks read this same row.
    const auto linha = primeiraLinha(ds);

    // Each coluna must match a column or alias of the query above. The table order is the order in
    // which problems are logged.
    static const struct {
        const char* codigo;
        const char* coluna;
        const char* problema;
    } verificacoes[] = {
        {"L.0033", "PercSuplementacao", "Percentual para autorização de abertura de crédito suplementar não informado"},
        {"L.0034", "percopcredaro",
         "Percentual para autorização de Operações de Crédito por Antecipação de Receita não informado"},
        {"L.0035", "percopcredint", "Percentual para autorização de Operações de Crédito Interna não informado"},
        {"L.0036", "meioPubLoa", "Tipo de Publicação da Lei Orçamentária não informado"},
        {"L.0037", "local_publicacao", "Local de Publicação da Lei Orçamentária não informado"},
        {"L.0038", "dtpublicacao", "Data de Publicação da Lei Orçamentária não informado"},
    };
    // Trimming makes a value of spaces alone count as not informed. Each blank column gets its own
    // log line, so one run can report all six.
    for (const auto& v : verificacoes)
        if (textoColuna(ds, linha, v.coluna).trimmed().isEmpty())
            g.LogLinha(QString::fromLatin1(v.codigo), QStringLiteral("Parâmetros Orçamentário"), QStringLiteral("A"),
                       QString::fromUtf8(v.problema),
                       QStringLiteral("Entre no \"Módulo Orçamento e clique no menu \"07 - Parâmetros > 07.02 - "
                                      "Orçamentário\" e informe"));

    // The law's number as written, followed by the last two digits of its year.
    g.motor().grava(RegistroVinculado(kLOC10, ds), linha,
                    {textoColuna(ds, linha, "lei") + textoColuna(ds, linha, "ano")});
    // Needs no argument list, since every field of record 11 is a constant or a column.
    g.motor().grava(RegistroVinculado(kLOC11, ds), linha);
    // Comes after both records, as they go into the file opened by Criar_Arquivo.
    g.Fechar_Arquivo();
}
