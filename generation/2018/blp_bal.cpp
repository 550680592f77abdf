// BLP of the balance run: the balance sheet's balances by entry type (assets;
// liabilities, equity and control accounts) and account type (BLP + YYYY +
// ".txt", 38 characters, trailer of 30 blanks). Before it queries, the four
// accounts the court reads in it receive an opening row where they have none.

#include "generation/2018/balanco_2018.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/errogeracao.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/dberror.h"

#include <QDate>
#include <array>

using namespace quarv::gen;

namespace {

constexpr auto kBLP10 = campos(fixo("tipoRegistro", N, 2, "10"), col("TipoLancamento", N, 2, "tipolancamento"),
                               col("tipoConta", N, 2, "tipoconta"), col("vlSaldoAnterior", V, 13, "vlsaldoanterior"),
                               col("vlSaldoExercSeguinte", V, 13, "vlsaldoexercseguinte"));
// The widths 2 + 2 + 2 + 13 + 13 make 32, and with 6 more the 38 of the BLP line, checked when the
// code is built.
static_assert(largura(kBLP10) + 6 == linhaBalanco2018("BLP"));

// Used for the text of the negative balance message only. The query yields just "01" and "02";
// another code would give an empty string and leave a gap in the message.
QString retornaDescricaoTipoLancamento(const QString& tipoLancamento) {
    if (tipoLancamento == QLatin1String("01"))
        return QStringLiteral("01 - Ativo");
    if (tipoLancamento == QLatin1String("02"))
        return QStringLiteral("02 - Passivo");
    return {};
}

// Turns the two-digit code into a position in one of two lists, since the same number means
// different things on each side: "03" is index 2, "03 - Bens Móveis" for entry type "01" and "03 -
// Depósitos" for "02".
QString retornaDescricaoTipoConta(const QString& tipoLancamento, const QString& tipoConta) {
    static const std::array<const char*, 9> ativo = {
        "01 - Disponível", "02 - Realizável", "03 - Bens Móveis", "04 - Bens Imóveis",
        "05 - Bens de Natureza Industrial", "06 - Créditos (Dívida Ativa a Cobrar e Outros)", "07 - Valores",
        "08 - Diversos", "09 - Ativo Compensado"};
    static const std::array<const char*, 9> passivo = {
        "01 - Restos a Pagar", "02 - Serviço da Divida a Pagar", "03 - Depósitos", "04 - Débitos Tesouraria",
        "05 - Diversos", "06 - Dívida Fundada Interna", "07 - Dívida Fundada Externa", "08 - Diversos",
        "09 - Passivo Compensado"};
    bool ok = false;
    const int i = tipoConta.toInt(&ok);
    // Guards the array access below: text that is not a number, is not two characters long or lies
    // outside 1 to 9 returns empty before i - 1 is used as an index.
    if (!ok || tipoConta.size() != 2 || i < 1 || i > 9)
        return {};
    if (tipoLancamento == QLatin1String("01"))
        return QString::fromUtf8(ativo[i - 1]);
    if (tipoLancamento == QLatin1String("02"))
        return QString::fromUtf8(passivo[i - 1]);
    return {};
}

// Help text added to the solution of B.BLP.00001. Nothing here feeds the query: the rules that
// take effect are in CaseTipoConta and SaldoDeducao, so a change to those has to be carried into
// this text by hand.
QString retornaFiltroInformativo() {
    return QStringLiteral(
        "Tipo Lançamento 01, Tipo Conta 01 ==> Conta contábil iniciada com \"111\" ou (conta contábil iniciada com "
        "\"114\" com ISF = \"F\")\r\n"
        "Tipo Lançamento 01, Tipo Conta 02 ==> Conta contábil iniciada com \"113\" com ISF = \"F\"\r\n"
        "Tipo Lançamento 01, Tipo Conta 03 ==> Conta contábil iniciada com \"1231\" ou \"1238101\" ou \"1238103\" ou "
        "\"1238105\" ou \"1239101\"\r\n"
        "Tipo Lançamento 01, Tipo Conta 04 ==> Conta contábil iniciada com \"1232\" ou \"1238102\" ou \"1238104\" ou "
        "\"1238106\" ou \"1239102\"\r\n"
        "Tipo Lançamento 01, Tipo Conta 05 ==> <Sem Filtro> Contabilizado no tipo \"08 - Diversos\"\r\n"
        "Tipo Lançamento 01, Tipo Conta 06 ==> Conta contábil iniciada com \"112\" ou \"1211\" ou \"1212\" ou (conta "
        "contábil iniciada com \"113\" com ISF = \"P\")\r\n"
        "Tipo Lançamento 01, Tipo Conta 07 ==> Conta contábil iniciada com \"122\" ou \"1213\" ou (conta contábil "
        "iniciada com \"114\" com ISF = \"P\")\r\n"
        "Tipo Lançamento 01, Tipo Conta 08 ==> Demais contas iniciada com \"1\" que não fazem parte dos outros "
        "filtros\r\n"
        "Tipo Lançamento 01, Tipo Conta 09 ==> <Sem Filtro> Contabilizado no tipo \"08 - Diversos\"\r\n"
        "\r\n"
        "Tipo Lançamento 02, Tipo Conta 01 ==> Conta contábil iniciada com \"63\"\r\n"
        "Tipo Lançamento 02, Tipo Conta 02 ==> <Sem Filtro>\r\n"
        "Tipo Lançamento 02, Tipo Conta 03 ==> Conta contábil iniciada com \"2188\" ou \"2288\"\r\n"
        "Tipo Lançamento 02, Tipo Conta 04 ==> <Sem Filtro>\r\n"
        "Tipo Lançamento 02, Tipo Conta 05 ==> Conta contábil iniciada com \"21\" com ISF = \"P\"\r\n"
        "Tipo Lançamento 02, Tipo Conta 06 ==> Conta contábil iniciada com \"22\" que não inicia com \"2222\", "
        "\"2224\", \"2226\", \"2229\" ou \"2232\" \r\n"
        "Tipo Lançamento 02, Tipo Conta 07 ==> Conta contábil iniciada com \"2222\" ou \"2224\" ou \"2226\" ou "
        "\"2229\" ou \"2232\"\r\n"
        "Tipo Lançamento 02, Tipo Conta 08 ==> Conta contábil iniciada com \"23\" (*)\r\n"
        "Tipo Lançamento 02, Tipo Conta 09 ==> <Sem Filtro>\r\n"
        "\r\n"
        "(*) É descontado da conta \"237110100\" o saldo da conta \"631710000\" \r\n"
        "     É descontado da conta \"237110200\" o saldo da conta \"631100000\" ");
}

// The accounts that must have an opening row, in order.
constexpr std::array<const char*, 4> kContasAbertura = {"237110100", "237110200", "631710000", "631100000"};

// Completes the opening rows of the four accounts: where the run's entities
// have no opening row of one (kind 0 or 1, up to 1 January), the entity gets a
// cancelling pair of 0.01 rows dated 1 January. The entity's diary lock is
// lifted and put back around the inserts, all in one transaction: a failure
// stores nothing, leaves the lock as it was and is logged as an error of the
// file.
void verificaConta(TDmArqs_2019& g) {
    const auto& ctx = g.contexto();
    std::optional<int> entidade;
    // The opening rows are inserted for one entity even when the run covers several. A missing or
    // null client entity leaves the optional empty, which is turned into an error inside the try
    // below.
    if (ctx.entidades.size() == 1) {
        entidade = ctx.entidades.front();
    } else {
        // Consolidated run: the client record's own entity.
        const auto ds = g.Abrir(Consulta("select first 1 empresa from cadcli"));
        if (ds.physicalRowCount() > 0 && !quarv::db::isNull(ds.physicalRow(0).at(0)))
            entidade = texto(ds.physicalRow(0).at(0)).toInt();
    }
    const QDate abertura(ctx.exercicio, 1, 1);
    try {
        if (!entidade)
            throw ErroGeracao(QStringLiteral("A entidade do cliente não foi encontrada."));
        Consulta trava("select travadiario from tabempresa where empresa = ");
        trava << valor(*entidade);
        const auto dsTrava = g.Abrir(trava);
        // Read before any command is built, because the first command clears the lock and the last
        // one needs the old value. Without a tabempresa row this stays null, and both updates then
        // match no row.
        const quarv::db::Value travaMantida =
            dsTrava.physicalRowCount() > 0 ? dsTrava.physicalRow(0).at(0) : quarv::db::Value(quarv::db::Null{});

        // The order in this list matters: lift the lock, four conditional inserts, put the lock
        // back. The inserts need the lock already lifted, and the restoring update has to come
        // last.
        std::vector<Consulta> comandos;
        Consulta tira("update tabempresa set travadiario = null where empresa = ");
        tira << valor(*entidade) << " and travadiario is not null";
        comandos.push_back(std::move(tira));
        for (const char* conta : kContasAbertura) {
            // Both rows of the pair, or none: the pair is inserted by one
            // statement that first looks for an opening row.
            Consulta ins("insert into condia_tce (balco, ug, ie, datae, debit, credi) select cast(");
            // Inserts two rows of kind 0, one with debit 0.01 and one with credit 0.01, so the
            // account exists in the diary while its balance stays unchanged. The check looks at
            // all entities of the run, not just the one that receives the pair. In a run of a
            // single entity, generating the file again inserts nothing, as the first pair already
            // satisfies the check.
            ins << valor(QString::fromLatin1(conta)) << " as varchar(20)), cast(" << valor(*entidade)
                << " as integer), 0, cast(" << valor(abertura) << " as date), p.debit, p.credi from (select cast(0.01 as numeric(15,2)) as debit, "
                   "cast(0 as numeric(15,2)) as credi from rdb$database union all select cast(0 as numeric(15,2)), "
                   "cast(0.01 as numeric(15,2)) from rdb$database) p where not exists (select 1 from condia_tce z "
                   "where z.balco = "
                << valor(QString::fromLatin1(conta)) << " and z.ie <= 1 and z.ug " << emLista(ctx.entidades)
                << " and z.datae <= " << valor(abertura) << ")";
            comandos.push_back(std::move(ins));
        }
        Consulta poe("update tabempresa set travadiario = ");
        poe << valor(travaMantida) << " where empresa = " << valor(*entidade);
        comandos.push_back(std::move(poe));
        g.Gravar(comandos);
    } catch (const std::runtime_error& e) {
        // The failure goes no further than the log: control returns to escreverBLP_BAL, which
        // still queries the diary as it stands and writes its records.
        logBalanco(g, QStringLiteral("B.BLP.00002"),
                   QStringLiteral("Lançamentos de abertura não gravados!"),
                   QStringLiteral("Não foi possível gravar os lançamentos de abertura das contas \"237110100\", "
                                  "\"237110200\", \"631710000\" e \"631100000\" no diário. Nada foi alterado.\r"
                                  "Erro: ") +
                       QString::fromStdString(e.what()),
                   QStringLiteral("Verifique o diário da entidade e gere os arquivos novamente."));
    }
}

// The account type of a diary row `a` with chart row `b` (NULL: left out).
Consulta CaseTipoConta() {
    // The first matching branch wins, so the order is part of the rule: account 218810100 with
    // indicator P matches '2188%' and becomes 03 before the '21%' branch could make it 05. On the
    // asset side whatever is left falls to 08, such as a 113 account with no indicator. The other
    // side has no final else, so a 21 account with indicator F outside 2188 yields NULL and is
    // dropped by the caller's "tipoconta is not null".
    Consulta q;
    const Consulta ind = IndicadorDiario(QStringLiteral("a"), QStringLiteral("b"));
    q << "case when a.balco like '1%' then (case"
      << " when a.balco like '111%' or (a.balco like '114%' and " << ind << " = 'F') then '01'"
      << " when a.balco like '113%' and " << ind << " = 'F' then '02'"
      << " when a.balco like '1231%' or a.balco like '1238101%' or a.balco like '1238103%'"
         " or a.balco like '1238105%' or a.balco like '1239101%' then '03'"
      << " when (a.balco like '1232%' or a.balco like '1238102%' or a.balco like '1238104%'"
         " or a.balco like '1238106%' or a.balco like '1239102%') and a.balco not like '1232101%' then '04'"
      << " when a.balco like '1232101%' then '05'"
      << " when a.balco like '112%' or a.balco like '1211%' or a.balco like '1212%' or (a.balco like '113%' and "
      << ind << " = 'P') then '06'"
      << " when a.balco like '1213%' or a.balco like '122%' or (a.balco like '114%' and " << ind
      << " = 'P') then '07'"
      << " else '08' end) else (case"
      << " when a.balco like '63%' then '01'"
      << " when a.balco like '2188%' or a.balco like '2288%' then '03'"
      << " when a.balco like '21%' and " << ind << " = 'P' then '05'"
      << " when a.balco like '22%' and a.balco not like '2222%' and a.balco not like '2224%' and a.balco not like "
         "'2226%' and a.balco not like '2229%' and a.balco not like '2232%' then '06'"
      << " when a.balco like '2222%' or a.balco like '2224%' or a.balco like '2226%' or a.balco like '2229%' or "
         "a.balco like '2232%' then '07'"
      << " when a.balco like '23%' then '08' end) end";
    return q;
}

// The balance of account `conta` of the entity of row `c`, of the diary rows
// up to `ate` (kinds up to `ie`).
Consulta SaldoDeducao(const char* conta, int ie, const QDate& ate) {
    // Correlated with the outer row through c.ug, so it works only inside a query that names its
    // source c. The outer coalesce matters: a sum over no rows is NULL, and subtracting NULL would
    // wipe out the account's own balance instead of leaving it unchanged.
    Consulta q;
    q << "coalesce((select sum(coalesce(z.debit, 0) - coalesce(z.credi, 0)) from condia_tce z where z.ug = c.ug "
         "and z.balco = "
      << valor(QString::fromLatin1(conta)) << " and z.ie <= " << valor(ie) << " and z.datae <= " << valor(ate)
      << "), 0)";
    return q;
}

}  // namespace

void quarv::gen::escreverBLP_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "BLP");
    // Must run before the query. The deductions are applied only to rows of accounts 237110100 and
    // 237110200, so an entity without such a row would have nothing to subtract from; the 0.01
    // pair provides that row.
    verificaConta(g);

    const QDate abertura(g.contexto().exercicio, 1, 1);
    const QDate fim(g.contexto().exercicio, 12, 31);
    // Works in three stages: d classifies each diary row and takes debit minus credit, c sums by
    // entity and account, and e applies the two deductions. The final select adds up the accounts
    // of each type pair.
    Consulta q("with d as (select a.ug, a.balco, a.ie, a.datae, coalesce(a.debit, 0) - coalesce(a.credi, 0) as saldo, "
               "case when a.balco like '1%' then '01' else '02' end as tipolancamento, ");
    // The left join keeps diary rows whose account is not in the chart; their type then depends on
    // the account number and the row's own ISF. The opening balance takes only kinds 0 and 1 dated
    // up to 1 January, while the closing one takes kinds up to 34 until 31 December. Type 02 is
    // negated at the end so that credit balances come out positive: with -1000 in 237110100 and
    // -300 in 631710000, the first becomes -700 and is reported as 700 under 08, and the other 300
    // appears under 01.
    q << CaseTipoConta()
      << " as tipoconta from condia_tce a left join conpla_tce b on b.balco = a.balco where a.ug "
      << emLista(g.contexto().entidades)
      << " and (a.balco like '1%' or a.balco like '2%' or a.balco like '63%') and a.balco not like '1232105%' "
         "and a.ie <= 34 and a.datae <= "
      << valor(fim)
      << "), c as (select ug, balco, tipolancamento, tipoconta, sum(saldo) as atual, "
         "sum(case when ie <= 1 and datae <= "
      << valor(abertura)
      << " then saldo else 0 end) as anterior from d where tipoconta is not null "
         "group by ug, balco, tipolancamento, tipoconta), "
         "e as (select tipolancamento, tipoconta, "
         "case c.balco when '237110100' then c.atual - "
      << SaldoDeducao("631710000", 34, fim) << " when '237110200' then c.atual - "
      << SaldoDeducao("631100000", 34, fim)
      << " else c.atual end as atual, case c.balco when '237110100' then c.anterior - "
      << SaldoDeducao("631710000", 1, abertura) << " when '237110200' then c.anterior - "
      << SaldoDeducao("631100000", 1, abertura)
      << " else c.anterior end as anterior from c) "
         "select tipolancamento, tipoconta, "
         "cast(case when tipolancamento = '02' then sum(anterior) * -1 else sum(anterior) end as numeric(14,2)) "
         "as vlsaldoanterior, "
         "cast(case when tipolancamento = '02' then sum(atual) * -1 else sum(atual) end as numeric(14,2)) "
         "as vlsaldoexercseguinte from e group by tipolancamento, tipoconta order by tipolancamento, tipoconta";
    const auto ds = g.Abrir(q);
    const RegistroVinculado r10(kBLP10, ds);
    const int tl = posicaoColuna(ds, "tipolancamento");
    const int tc = posicaoColuna(ds, "tipoconta");
    const int atual = posicaoColuna(ds, "vlsaldoexercseguinte");
    for (const auto& linha : Linhas{ds}) {
        // Tested after the sign change, so it catches a credit balance among assets and a debit
        // balance on the other side. Only the closing balance is checked, and zero passes.
        if (decimalDe(linha[atual]) < quarv::db::Decimal())
            logBalanco(g, QStringLiteral("B.BLP.00001"), QStringLiteral("Lançamentos com Saldo negativos!"),
                       QStringLiteral("Existem lançamentos no diário com \"Valor do Saldo para Exercício Seguinte\" "
                                      "negativo. \rVerifique: \rTipo do lançamento: ") +
                           retornaDescricaoTipoLancamento(texto(linha[tl])) + QStringLiteral(", Tipo de Conta: ") +
                           retornaDescricaoTipoConta(texto(linha[tl]), texto(linha[tc])),
                       QStringLiteral("Entre no módulo \"Diário\" e corrija os lançamentos em questão.\r"
                                      "Informativo sobre os filtros:\r") +
                           retornaFiltroInformativo());
        // Outside the if on purpose of the log's rule: a negative balance is reported and its
        // record is written all the same.
        g.motor().grava(r10, linha);
    }
    g.Fechar_Arquivo();
}
