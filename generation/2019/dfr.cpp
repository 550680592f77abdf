// DFR: the detail codes of sources of funds (codes from 500) whose bank
// account details move for the first time in the month (DFR + MM + YY +
// ".txt", 213 characters, trailer of 205 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// A detail code that is not a whole number.
const QString kCodigoNaoInteiro = QStringLiteral("M.DFR.9001");

constexpr auto kDFR10 = campos(fixo("tipoRegistro", N, 2, "10"), col("codOrgao", N, 2, "Codorgao"),
                               col("detalhamento", N, 3), col("descricao", S, 200));
static_assert(largura(kDFR10) + 6 == linhaMensal2019("DFR"));

}  // namespace

void quarv::gen::escreverDFR(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "DFR");
    // Codes from 500 are compared as numbers where they are numbers; a code
    // that is not one is listed too, so that it is reported instead of ending
    // the query with a conversion error.
    const QString vingrupo = QStringLiteral("a.vingrupo");
    Consulta q("select distinct e.codaudesp as Codorgao, a.vingrupo as Detalhamento, a.vingruponome as Descricao, ");
    // The bank-account details that move in the month, taken once through the
    // date index (a join on the cash rows would range over the month's dates
    // again for every account).
    q << TextoNaoInteiro(vingrupo)
      << " as Detalhamento_texto from (select distinct m.conta, m.contad from ordcai m where m.dtlan between "
      << valor(g.contexto().inicioMes()) << " and " << valor(g.contexto().fimMes())
      << ") c inner join descon_detalhe b on b.conta = c.conta and b.contad = c.contad inner join vingrupo a on "
         "a.vingrupo = b.vingrupo inner join descon d on d.conta = b.conta inner join tabempresa e on "
         "e.empresa = d.empresa where ("
      << InteiroOuNulo(vingrupo) << " >= 500 or " << TextoNaoInteiro(vingrupo) << " is not null) and d.empresa "
      << emLista(g.contexto().entidades)
      << " and not exists (select z.conta from ordcai z where z.conta = b.conta and z.contad = b.contad "
         "and z.dtlan >= "
      << valor(g.contexto().inicioExercicio()) << " and z.dtlan < " << valor(g.contexto().inicioMes())
      << " and cast(z.debit+z.credi as numeric(14,2)) <> 0)";
    const auto ds = g.Abrir(q);
    const RegistroVinculado r10(kDFR10, ds);
    const int detalhamento = posicaoColuna(ds, "Detalhamento");
    const int naoInteiro = posicaoColuna(ds, "Detalhamento_texto");
    for (const auto& linha : Linhas{ds}) {
        if (!quarv::db::isNull(linha[naoInteiro]))
            LogNaoInteiro(g, kCodigoNaoInteiro, texto(linha[detalhamento]), QStringLiteral("Detalhamento"),
                          QStringLiteral("Entre no Módulo Rerivi e corrija o código do detalhamento da fonte de "
                                         "recurso, informando um código numérico"));
        g.motor().grava(r10, linha);
    }
    g.Fechar_Arquivo();
}
