// EXT: the month's extra-budgetary movements (EXT + MM + YY + ".txt", 90
// characters, trailer of 82 blanks): one record 10 per movement and, unless
// it is a retention withheld from a payment, its bank account (record 11) and
// source of funds (record 12).

#include "generation/2019/codificacaobancaria.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/detalhes_2019.h"
#include "generation/2019/extraorcamentario_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

constexpr auto kEXT10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kCabecalhoExtra,
                               campos(col("desExtraOrc", S, 50, "DESEXTRAORC"), col("valor", V, 13, "VALOR")));
constexpr auto kEXT11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kCabecalhoExtra, kContaExtra,
                               campos(col("valor", V, 13, "VALOR"), brancos(26)));
// (value 0: the source of funds joined)
constexpr auto kEXT12 = juntar(campos(fixo("tipoRegistro", N, 2, "12")), kCabecalhoExtra, kContaExtra,
                               campos(arg("fonteRecurso", N, 6, 0), col("valor", V, 13, "VALOR"), brancos(20)));
static_assert(largura(kEXT10) + 6 == linhaMensal2019("EXT"));
static_assert(largura(kEXT11) + 6 == linhaMensal2019("EXT"));
static_assert(largura(kEXT12) + 6 == linhaMensal2019("EXT"));

// The movements of the month, each member with the bank account as its
// register holds it, its number (PARTE) and, in the members of one row per
// movement, the row's number (LINHA).
Consulta membros(const ContextoExecucao& ctx, const VarianteMovimentosExtra& v) {
    // Receipts; a receipt withheld from a payment (PKEMP set) is a discount.
    Consulta q("select cast(case when a.pkemp is not null then 'S' else 'N' end as char(1)) as DESCONTO, "
               "e.codaudesp as CODORGAO, f.codaudesp as CODUNIDADE, cast('0' as char(1)) as CATEGORIA, ");
    q << kCodigosContaExtra << "a.nlanc as NREXTRAORCAMENTARIA, c.descricao as DESEXTRAORC, "
      << ColunasContaExtraPorCodificar() << ", a.varec as VALOR, 1 as PARTE, row_number() over () as LINHA from "
      << JuncoesRecebimento() << "inner join descon d on d.conta = a.conta where "
      << CondicoesExtra(ctx, v.extraComoEscrito) << " and b.balco not like '3237%' and a.varec > 0";
    // Payments, one row per payment order and bank account (summed here per
    // register, and per coded account around the members).
    q << " union all select 'N', e.codaudesp, f.codaudesp, '1', " << kCodigosContaExtra << "a.ordpgseq, c.descricao, "
      << ColunasContaExtraPorCodificar() << ", sum(a.valor), 2, cast(null as bigint) from " << JuncoesPagamento()
      << "where " << CondicoesExtra(ctx, v.extraComoEscrito)
      << " and b.balco not like '3237%' and b.balco not like '3211%' and a.valor > 0 group by e.codaudesp, "
         "f.codaudesp, c.tipo_tce, c.subtipo_tce, c.seq_tce, a.ordpgseq, c.descricao, i.codaudesp, g.balco_tce, "
         "h.banco, h.agencia_xml, h.conta_xml, h.dv_conta_xml, g.fongrupo, g.foncodigo, g.vingrupo";
    // Financial transfers between entities, received and paid, of either sign.
    const auto transferencia = [&v](Consulta& t) {
        t << "'04', ";
        if (v.transferenciaPeloTipoDoDestino) {
            t << "case k.tipo when 2 then '001' when 4 then '002' when 12 then '003' else '9' || right('00' || "
                 "j.entidadedestino, 2) end as SUBTIPO, case k.tipo when 2 then '001' when 12 then '002' else '000' "
                 "end as DESDOBRASUBTIPO, ";
            return;
        }
        t << GetCaseSubTipoTransferenciaEXT(QStringLiteral("K"), QStringLiteral("C"), QStringLiteral("J.ENTIDADEDESTINO"),
                                            QStringLiteral("SUBTIPO"))
          << ", "
          << GetCaseDesdobroSubTipoTransferenciaEXT(QStringLiteral("K"), QStringLiteral("C"),
                                                    QStringLiteral("DESDOBRASUBTIPO"))
          << ", ";
    };
    q << " union all select 'N', e.codaudesp, f.codaudesp, case when a.varec > 0 then '0' else '1' end, ";
    transferencia(q);
    q << "a.nlanc, c.descricao, " << ColunasContaExtraPorCodificar()
      << ", abs(a.varec), 3, row_number() over () from " << JuncoesRecebimento()
      << "inner join transfentidade j on j.transfentidade = a.transfentidade "
         "inner join tabempresa k on k.empresa = j.entidadedestino "
         "inner join tabempresa l on l.empresa = j.entidadeorigem where "
      << CondicoesExtra(ctx, v.extraComoEscrito) << " and b.balco like '3237%'";
    q << " union all select 'N', e.codaudesp, f.codaudesp, case when a.valor > 0 then '1' else '0' end, ";
    transferencia(q);
    q << "a.ordpgseq, c.descricao, " << ColunasContaExtraPorCodificar()
      << ", abs(a.valor), 4, row_number() over () from " << JuncoesPagamento()
      << "inner join transfentidade j on j.transfentidade = dd.transfentidade "
         "inner join tabempresa k on k.empresa = j.entidadedestino "
         "inner join tabempresa l on l.empresa = j.entidadeorigem where "
      << CondicoesExtra(ctx, v.extraComoEscrito) << " and b.balco like '3237%'";
    return q;
}

// The members' bank accounts coded once, around the union: a copy of the
// coding in each member made preparing the union cost several times its
// reading in a small month. The payments' rows of one order and coded
// account are summed; each row of the other members stays alone (its
// member and row number are keys of the grouping).
Consulta movimentos(const ContextoExecucao& ctx, const VarianteMovimentosExtra& v) {
    Consulta q("select u.DESCONTO, u.CODORGAO, u.CODUNIDADE, u.CATEGORIA, u.TIPOLANCAMENTO, u.SUBTIPO, "
               "u.DESDOBRASUBTIPO, u.NREXTRAORCAMENTARIA, u.DESEXTRAORC, ");
    q << ColunasContaExtraCodificadas(QStringLiteral("U")) << ", sum(u.VALOR) as VALOR from (" << membros(ctx, v)
      << ") u group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, u.PARTE, u.LINHA";
    // By unit and breakdown; then by number, for a stable order.
    q << " order by 3, 7, 8, 4, 11, 12, 13";
    return q;
}

const QString kConfiguracao = QStringLiteral(
    "Entre no Módulo Gerador TXT > Menu Configurações > Aba \"Tipo Extra Orçamentário\" e informe");

}  // namespace

void quarv::gen::escreverEXT(TDmArqs_2019& g) { escreverMovimentosExtra(g, VarianteMovimentosExtra::exercicio2019()); }

void quarv::gen::escreverMovimentosExtra(TDmArqs_2019& g, const VarianteMovimentosExtra& v) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "EXT");
    // Extra-budget accounts without unit (other than amounts payable).
    Consulta c("select a.extra from extra a where a.empresa ");
    c << emLista(g.contexto().entidades)
      << " and a.codlo_ex is null and a.balco not like '3211%' order by a.empresa, a.extra";
    const auto semUnidade = g.Abrir(c);
    for (const auto& conta : Linhas{semUnidade})
        g.LogLinha(QStringLiteral("M.EXT.0001"),
                   QStringLiteral("Campo Código da Unidade Inválido"),
                   QStringLiteral("E"),
                   QStringLiteral("Campo \"Código da Unidade\" não pode ser vazio"),
                   QStringLiteral("Entre no Módulo Rerivi > Menu Despesa > 5 - Fichas da Despesa > 3 - Ficha Extra e "
                                  "informe para a Ficha Extra ") +
                       texto(conta[0]));

    const auto mestre = g.Abrir(movimentos(g.contexto(), v));
    const RegistroVinculado r10(kEXT10, mestre), r11(kEXT11, mestre), r12(kEXT12, mestre);
    const int desconto = posicaoColuna(mestre, "DESCONTO");
    const int tipo = posicaoColuna(mestre, "TIPOLANCAMENTO");
    const int subtipo = posicaoColuna(mestre, "SUBTIPO");
    const int desdobro = posicaoColuna(mestre, "DESDOBRASUBTIPO");
    const int grupo = posicaoColuna(mestre, "FONGRUPO");
    const auto vazio = [](const quarv::db::Value& v) { return texto(v).trimmed().isEmpty(); };
    for (const auto& linha : Linhas{mestre}) {
        if (vazio(linha[tipo]))
            g.LogLinha(QStringLiteral("M.EXT.0002"),
                       QStringLiteral("Campo Tipo de Lançamento Inválido"),
                       QStringLiteral("E"),
                       QStringLiteral("Campo \"Tipo de Lançamento\" não pode ser vazio"),
                       kConfiguracao);
        if (vazio(linha[subtipo]))
            g.LogLinha(QStringLiteral("M.EXT.0003"),
                       QStringLiteral("Campo SubTipo Inválido"),
                       QStringLiteral("E"),
                       QStringLiteral("Campo \"SubTipo\" não pode ser vazio"),
                       kConfiguracao);
        if (vazio(linha[desdobro]))
            g.LogLinha(QStringLiteral("M.EXT.0004"),
                       QStringLiteral("Campo Desdobro do SubTipo Inválido"),
                       QStringLiteral("E"),
                       QStringLiteral("Campo \"Desdobro do SubTipo\" não pode ser vazio"),
                       kConfiguracao);
        g.motor().grava(r10, linha);
        if (texto(linha[desconto]) != QLatin1String("S")) {
            g.motor().grava(r11, linha);
            g.motor().grava(r12, linha, {quarv::db::val(FonteJunta(linha, grupo))});
        }
    }
    g.Fechar_Arquivo();
}
