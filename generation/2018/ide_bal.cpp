// IDE of the balance run: the municipality's executive with its head of
// government, accountant and head of internal control ("IDE.txt", 405
// characters, no trailer). Every executive of the database, whatever the run's
// entities.

#include "generation/2018/balanco_2018.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

#include <QDate>

using namespace quarv::gen;

namespace {

// The three arg fields take their values by number from the list given to `grava`: municipality
// code 0, year 1, generation date 2. The lower-case names are the aliases of the query and must
// change together with it.
constexpr auto kIDE30 = campos(
    fixo("tipoRegistro", N, 2, "30"), arg("codMunicipio", N, 4, 0), arg("exercicio", N, 4, 1),
    arg("dataGeracao", DSBarra, 8, 2), col("chefeGoverno", S, 45, "chefegoverno"),
    col("CPFChefe", CPFSemPontos, 11, "cpfchefe"), col("lograPref", S, 50, "lograpref"),
    col("setorLograPref", S, 20, "setorlograpref"), col("cidadeLograPref", S, 20, "cidadelograpref"),
    col("UFCidadeLograPref", S, 2, "ufcidadelograpref"), col("CEPLograPref", N, 8, "ceplograpref"),
    col("lograGestor", S, 50, "logragestor"), col("setorLograGestor", S, 20, "setorlogragestor"),
    col("cidadeLograGestor", S, 20, "cidadelogragestor"), col("UFCidadeLograGestor", S, 2, "ufcidadelogragestor"),
    col("CEPLograGestor", N, 8, "ceplogragestor"), col("contador", S, 45, "contador"),
    col("CPFContador", CPFSemPontos, 11, "cpfcontador"), col("CRCContador", S, 11, "crccontador"),
    col("UFCRCContador", S, 2, "ufcrccontador"), col("respContrInterno", S, 45, "respcontrinterno"),
    col("CPFRespContrInterno", CPFSemPontos, 11, "cpfrespcontrinterno"));
// The fields add up to 399 characters, 405 with the 6 added here.
static_assert(largura(kIDE30) + 6 == linhaBalanco2018("IDE"));

// The entity's first responsible person (by code) of the roles `papeis`.
Consulta responsavel(const char* alias, LiteralSql papeis) {
    // Builds a left join, so an entity without a person in the role keeps its row with those
    // columns null. `papeis` is the whole comparison, operator included, and is tested against the
    // first character of tipo_resp: "= '4'" accepts both "4" and "41". Taking the lowest code
    // keeps several people in one role from multiplying the entity's rows.
    Consulta q;
    q << " left join responsaveis " << nomeSql(QString::fromLatin1(alias)) << " on "
      << nomeSql(QString::fromLatin1(alias)) << ".empresa = a.empresa and " << nomeSql(QString::fromLatin1(alias))
      << ".codigo = (select first 1 r.codigo from responsaveis r where r.empresa = a.empresa and "
         "substring(r.tipo_resp from 1 for 1) "
      << papeis << " order by r.codigo)";
    return q;
}

}  // namespace

void quarv::gen::escreverIDE_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "IDE");
    // City and state come from the first cadcli row by cgc, not from the entity, so they are equal
    // on all rows. The manager's number is added only when there is one: "Rua A" with 10 gives
    // "Rua A, 10", and without a number "Rua A" alone.
    Consulta q(
        "select distinct a.empresa, g.nome as chefegoverno, g.cpf as cpfchefe, a.endereco as lograpref, "
        "a.bairro as setorlograpref, (select first 1 c.cid from cadcli c order by c.cgc) as cidadelograpref, "
        "(select first 1 c.est from cadcli c order by c.cgc) as ufcidadelograpref, a.cep as ceplograpref, "
        "g.endereco || coalesce(', ' || g.numero, '') as logragestor, g.bairro as setorlogragestor, "
        "g.municipio as cidadelogragestor, g.estado as ufcidadelogragestor, g.cep as ceplogragestor, "
        "t.nome as contador, t.cpf as cpfcontador, t.crc as crccontador, t.uf_crc as ufcrccontador, "
        "i.nome as respcontrinterno, i.cpf as cpfrespcontrinterno from tabempresa a");
    // The aliases g, t and i are the ones the selected columns use, and the joins have to be added
    // before the where.
    q << responsavel("g", "in ('1', '2')") << responsavel("t", "= '4'") << responsavel("i", "= '5'")
      << " where a.tipo = 1 order by a.empresa";
    const auto ds = g.Abrir(q);
    const RegistroVinculado r30(kIDE30, ds);
    // Read once before the loop, so all records carry the same generation date even if midnight
    // passes meanwhile.
    const QDate hoje = QDate::currentDate();
    for (const auto& linha : Linhas{ds})
        g.motor().grava(r30, linha, {g.CodMun(), QString::number(g.contexto().exercicio), hoje});
    g.Fechar_Arquivo();
}
