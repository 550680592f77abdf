// ORGAO of the planning-law run: every entity with budget appropriations and
// the CPF of its authority ("ORGAO.TXT", 23 characters, trailer of 15 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/2019/loa_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

constexpr auto kORGAO10 = campos(fixo("tipoRegistro", N, 2, "10"), col("codOrgao", N, 2, "codAudesp"),
                                 col("cpfAutoridade", N, 11, "CPF_AUTORID"), col("tipoOrgao", N, 2, "TIPO"));
static_assert(largura(kORGAO10) + 6 == linhaLoa2019("ORGAO"));

}  // namespace

void quarv::gen::escreverORGAO_LOA(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Loa, "ORGAO");
    // Managers (kinds 1 and 2) whose term overlaps the exercise; without one,
    // the authority's CPF kept with the entity.
    Consulta q("select a.codAudesp, coalesce(b.cpf, a.cpf_autorid) as CPF_AUTORID, a.empresa, a.nome, ");
    q << CaseTipoOrgao(QStringLiteral("a")) << " as TIPO from tabempresa a left join responsaveis b on (b.empresa = "
      << "a.empresa and " << TipoResponsavel(QStringLiteral("b")) << " in ('1','2') and "
      << CondicaoMandato(QStringLiteral("b"), g.contexto().inicioExercicio(), g.contexto().fimExercicio())
      << ") WHERE EXISTS (SELECT DESORC.EMPRESA FROM DESORC WHERE DESORC.EMPRESA = A.EMPRESA) "
         "order by a.empresa, b.codigo";
    EscreveOrgaoLoa(g, q);
    g.Fechar_Arquivo();
}

void quarv::gen::EscreveOrgaoLoa(TDmArqs_2019& g, const Consulta& q) {
    const auto ds = g.Abrir(q);
    const RegistroVinculado r10(kORGAO10, ds);
    const int cpf = posicaoColuna(ds, "CPF_AUTORID");
    for (const auto& linha : Linhas{ds}) {
        if (texto(linha[cpf]).trimmed().isEmpty())
            g.LogLinha(QStringLiteral("L.0002"), QStringLiteral("CPF do Gestor Inválido"), QStringLiteral("E"),
                     QStringLiteral("CPF do Gestor não informado"),
                     QStringLiteral("Entre no \"Módulo Orçamento > 04 - Cadastros Auxiliares > 04.01 - Cadastro de "
                                    "Entidades\" e informe"));
        g.motor().grava(r10, linha);
    }
}
