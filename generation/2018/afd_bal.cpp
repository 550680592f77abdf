// AFD of the balance run: the financial availability of the year (AFD + YYYY +
// ".txt", 112 characters, trailer of 104 blanks): per organ, unit and coded
// bank account its opening balance, inflows, outflows and closing balance
// (record 10), then the same per fund source of that account in that unit
// (record 11).
//
// The unit is not written, and the "11" records of a "10" are those of its
// organ and coded account whatever their unit: two units of an organ that
// share a bank account give two "10" records with the same account, each
// followed by the "11" records of both units. Accounts closed by 31 December,
// and their movements, count nowhere.

#include "generation/2018/balanco_2018.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2018/disponibilidades_bal.h"
#include "generation/2019/codificacaobancaria.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/detalhes_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;

namespace {

// The coded account (value 0: the check digit as written).
constexpr auto kContaAFD = campos(col("codOrgao", N, 2, "CODORGAO"), col("banco", N, 3, "BANCO"),
                                  col("agencia", N, 6, "AGENCIA"), col("conta", N, 12, "CONTA"),
                                  arg("dvconta", S, 1, 0), col("tipoconta", N, 2, "TIPOCONTA"));
constexpr auto kValoresAFD = campos(col("SaldoInicial", V, 13, "SALDOINICIAL"), col("vlrEntrada", V, 13, "VLRENTRADA"),
                                    col("vlrSaida", V, 13, "VLRSAIDA"),
                                    col("vlrsaldoFinal", V, 13, "VLRSALDOFINAL"));
constexpr auto kAFD10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kContaAFD, kValoresAFD, campos(brancos(26)));
// (value 1: the fund source with its detail)
constexpr auto kAFD11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kContaAFD,
                               campos(arg("fonteRecurso", N, 6, 1)), kValoresAFD, campos(brancos(20)));
static_assert(largura(kAFD10) + 6 == linhaBalanco2018("AFD"));
static_assert(largura(kAFD11) + 6 == linhaBalanco2018("AFD"));

// Per account detail, its cash-book movements up to 31 December, without
// discounts (cheque text with DESCON) and revenue deductions: inflows and
// outflows after 1 January (the first day carries the opening balances), and
// the closing balance of every movement.
Consulta movimentos(const ContextoExecucao& ctx) {
    Consulta q("select z.conta, z.contad, "
               "sum(case when z.dtlan > ");
    q << valor(ctx.inicioExercicio())
      << " then (case when cast(z.credi as numeric(14,2)) > 0 then z.credi else 0 end) + "
         "(case when cast(z.debit as numeric(14,2)) < 0 then z.debit * -1 else 0 end) else 0 end) as entrada, "
         "sum(case when z.dtlan > "
      << valor(ctx.inicioExercicio())
      << " then (case when cast(z.debit as numeric(14,2)) > 0 then z.debit else 0 end) + "
         "(case when cast(z.credi as numeric(14,2)) < 0 then z.credi * -1 else 0 end) else 0 end) as saida, "
         "sum(coalesce(z.credi, 0) - coalesce(z.debit, 0)) as final "
         "from ordcai z where z.dtlan <= "
      << valor(ctx.fimExercicio())
      << " and coalesce(z.cheqn, '-1') not like '%DESCON%' and upper(coalesce(z.nome, 'A')) not like '%RECEITA DESC%' "
         "group by z.conta, z.contad";
    return q;
}

// The accounts open at the end of the year by organ, unit and coded account
// (porFonte: and by fund source, ordered under the organ and coded account by
// the fund source, then the unit). Each detail joins its own movements once.
Consulta contas(const ContextoExecucao& ctx, bool porFonte) {
    Consulta q("select coalesce(c.codaudesp, 0) as CODORGAO, coalesce(d.codaudesp, 0) as CODUNIDADE, ");
    q << ColunasContaTCE(QStringLiteral("b"), QStringLiteral("a"), ReservaConta::ZerosEHifen,
                         {"BANCO", "AGENCIA", "CONTA", "DVCONTA", "TIPOCONTA"})
      << ", ";
    if (porFonte)
        q << "a.fongrupo as FONGRUPO, a.foncodigo as FONCODIGO, a.vingrupo as VINGRUPO, ";
    q << "cast(sum(coalesce(a.saldoinicial, 0)) as numeric(14,2)) as SALDOINICIAL, "
         "cast(sum(coalesce(m.entrada, 0)) as numeric(14,2)) as VLRENTRADA, "
         "cast(sum(coalesce(m.saida, 0)) as numeric(14,2)) as VLRSAIDA, "
         "cast(sum(coalesce(m.final, 0)) as numeric(14,2)) as VLRSALDOFINAL "
         "from descon_detalhe a inner join descon b on b.conta = a.conta "
         "inner join tabempresa c on c.empresa = b.empresa inner join tabunidade d on d.codlo = b.codlocc "
         "left join ("
      << movimentos(ctx) << ") m on m.conta = a.conta and m.contad = a.contad where b.empresa "
      << emLista(ctx.entidades) << " and (b.data_encerra is null or b.data_encerra > " << valor(ctx.fimExercicio())
      << ")";
    if (porFonte)
        q << " group by 1,2,3,4,5,6,7,8,9,10 order by 1,3,4,5,6,7,8,9,10,2";
    else
        q << " group by 1,2,3,4,5,6,7 order by 1,2,3,4,5,6,7";
    return q;
}

// A check digit as written: the missing digit ("-1") keeps its first character.
quarv::db::Value digito(const quarv::db::Value& v) { return quarv::db::val(texto(v).left(1)); }

}  // namespace

void quarv::gen::escreverAFD_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "AFD");
    const auto mestre = g.Abrir(contas(g.contexto(), false));
    const auto fontes = g.Abrir(contas(g.contexto(), true));
    using quarv::db::IndiceChave;
    // The organ and the coded account of the master row, not its unit.
    const QStringList chaveConta = {QStringLiteral("CODORGAO"), QStringLiteral("BANCO"), QStringLiteral("AGENCIA"),
                                    QStringLiteral("CONTA"), QStringLiteral("DVCONTA"), QStringLiteral("TIPOCONTA")};
    const IndiceChave fontesDaConta(fontes, chaveConta, IndiceChave::Nulos::IguaisEntreSi);
    std::vector<int> colunasChave;
    for (const QString& c : chaveConta)
        colunasChave.push_back(posicaoColuna(mestre, c.toLatin1().constData()));
    const RegistroVinculado r10(kAFD10, mestre), r11(kAFD11, fontes);
    const int dvM = posicaoColuna(mestre, "DVCONTA");
    const int dvF = posicaoColuna(fontes, "DVCONTA");
    const int grupoF = posicaoColuna(fontes, "FONGRUPO");
    for (const auto& conta : Linhas{mestre}) {
        g.motor().grava(r10, conta, {digito(conta[dvM])});
        std::vector<quarv::db::Value> chave;
        for (int c : colunasChave)
            chave.push_back(conta[c]);
        for (int i : fontesDaConta.linhas(chave)) {
            const auto& fonte = fontes.physicalRow(i);
            g.motor().grava(r11, fonte,
                            {digito(fonte[dvF]),
                             quarv::db::val(fonteDetalhada(fonte[grupoF], fonte[grupoF + 1], fonte[grupoF + 2]))});
        }
    }
    g.Fechar_Arquivo();
}
