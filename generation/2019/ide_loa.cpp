// IDE of the planning-law run: the municipality, the exercise of the budget
// law and the years of the multi-year plan ("IDE.TXT", 32 characters, no trailer).

#include "generation/2019/comuns_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// The municipality comes from argument 0, not from the query's codmunicipio column, which no field
// here names. The date is argument 1, already formatted as text of 8 characters.
constexpr auto kIDE40 = campos(fixo("tipoRegistro", N, 2, "40"), arg("codMunicipio", N, 4, 0),
                               col("anoReferenciaLoa", N, 4, "anoreferencialoa"),
                               col("anoInicialPpa", N, 4, "anoinicialPPA"), col("anoFinalPpa", N, 4, "anofinalPPA"),
                               arg("dataGeracao", S, 8, 1));
// 2+4+4+4+4+8 = 26 characters, and 6 more make the 32 of the line.
static_assert(largura(kIDE40) + 6 == linhaLoa2019("IDE"));

}  // namespace

void quarv::gen::escreverIDE_LOA(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Loa, "IDE");
    // Each subquery is limited to one row because a scalar subquery may not return more; without a
    // plan law both years are null.
    const auto ds = g.Abrir(Consulta(
        "select   z.cod_munic as codmunicipio,   z.mexer as anoreferencialoa,   (select first 1 y.anoini from "
        "ppa_cadastro y where y.modulo = 'PPA' and y.tipo_lanc = 'NV') as anoinicialPPA,    (select first 1 "
        "y.anofim from ppa_cadastro y where y.modulo = 'PPA' and y.tipo_lanc = 'NV') as anofinalPPA from   cadcli z "));
    const auto linha = primeiraLinha(ds);
    // A missing plan law is logged, but the code goes on and the record is still written.
    if (textoColuna(ds, linha, "anoinicialPPA").trimmed().isEmpty())
        g.LogLinha(QStringLiteral("L.0001"), QStringLiteral("Ano Inicial do PPA não informado"), QStringLiteral("E"),
                   QStringLiteral("Lei do PPA não Cadastrada"),
                   QStringLiteral("Entre no Módulo PPA > Menu PPA > 02 - Lei do PPA e informe"));
    g.motor().grava(RegistroVinculado(kIDE40, ds), linha, {g.CodMun(), g.DtGeracao()});
    g.Fechar_Arquivo();
}
