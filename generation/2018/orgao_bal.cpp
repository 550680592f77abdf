// ORGAO of the balance run: every entity of the database ("ORGAO.txt", 154
// characters, trailer of 146 blanks).

#include "generation/2018/balanco_2018.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// The last argument of col is the result column where its name differs from the field's, so the
// query must deliver these names. The widths add up to 148, and the 6 added below makes 154.
constexpr auto kORGAO10 = campos(fixo("tipoRegistro", N, 2, "10"), col("codOrgao", N, 2, "codaudesp"),
                                 col("dscOrgao", S, 50, "nome"), col("TipoOrgao", N, 2, "tipoorgao"),
                                 col("cnpjOrgao", N, 14, "cgc"), col("lograOrgao", S, 50, "endereco"),
                                 col("setorLograOrgao", S, 20, "bairro"), col("cepLograOrgao", N, 8, "cep"));
static_assert(largura(kORGAO10) + 6 == linhaBalanco2018("ORGAO"));

}  // namespace

void quarv::gen::escreverORGAO_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "ORGAO");
    Consulta q("select a.empresa, a.codaudesp, a.nome, ");
    // The case expression gets the alias tipoorgao because the record reads the organ type under
    // that name.
    q << CaseTipoOrgao(QStringLiteral("a"))
      << " as tipoorgao, a.cgc, a.endereco, a.bairro, a.cep from tabempresa a order by a.empresa";
    const auto ds = g.Abrir(q);
    // Built from the open result, hence after Abrir, and reused for each row. With no entities the
    // file is still created and closed.
    const RegistroVinculado r10(kORGAO10, ds);
    for (const auto& linha : Linhas{ds})
        g.motor().grava(r10, linha);
    g.Fechar_Arquivo();
}
