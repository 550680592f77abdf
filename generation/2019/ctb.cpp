// CTB: the month's cash and bank balances (CTB + MM + YY + ".txt", 96
// characters, trailer of 88 blanks): per coded bank account its opening
// balance, inflows, outflows and closing balance (record 10) and the same per
// source of funds (record 11); per organ and unit the cash, bank and
// investment balances at the start of the exercise and at the end of the
// month (record 90), also per source of funds (record 91).
//
// Record 10 counts the accounts open at the end of the month; its records 11
// are the sources of every account with its coded values, open or closed (an
// account closed in the month shows its sources under another open account
// with the same codes, such as a cash account of its unit).

#include "generation/2019/codificacaobancaria.h"
#include "generation/2019/comuns_2019.h"
#include "generation/2019/contasbancarias_2019.h"
#include "generation/2019/detalhes_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;

namespace {

// Organ, unit and the coded account (value 0: the check digit as written).
constexpr auto kContaCTB = campos(col("codOrgao", N, 2, "CODORGAO"), col("codUnidade", N, 2, "CODUNIDADE"),
                                  col("banco", N, 3, "BANCO"), col("agencia", N, 4, "AGENCIA"),
                                  col("conta", N, 12, "CONTA"), arg("dvConta", S, 1, 0),
                                  col("tipoConta", N, 2, "TIPOCONTA"));
constexpr auto kCTB10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kContaCTB,
                               campos(col("saldoInicial", V, 13, "SALDOINICIAL"), col("vlrEntrada", V, 13, "VLRENTRADA"),
                                      col("vlrSaida", V, 13, "VLRSAIDA"), col("vlrSaldoFinal", V, 13, "VLRSALDOFINAL"),
                                      brancos(10)));
// (value 1: the source of funds joined)
constexpr auto kCTB11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kContaCTB,
                               campos(arg("fonteRecurso", N, 6, 1), col("saldoInicial", V, 13, "SALDOINICIAL"),
                                      col("vlrEntrada", V, 13, "VLRENTRADA"), col("vlrSaida", V, 13, "VLRSAIDA"),
                                      col("vlrSaldoFinal", V, 17, "VLRSALDOFINAL")));
constexpr auto kSaldos = campos(col("saldoExercAntCaixa", V, 13, "SaldoExercAntCaixa"),
                                col("saldoExercAntBanco", V, 13, "SaldoExercAntBanco"),
                                col("saldoExercAntAplicacao", V, 13, "SaldoExercAntAplicacao"),
                                col("saldoMesSegCaixa", V, 13, "SaldoMesSegCaixa"),
                                col("saldoMesSegBanco", V, 13, "SaldoMesSegBanco"),
                                col("saldoMesSegAplicacao", V, 13, "SaldoMesSegAplicacao"));
constexpr auto kCTB90 =
    juntar(campos(fixo("tipoRegistro", N, 2, "90"), col("codOrgao", N, 2, "CodOrgao"),
                  col("codUnidade", N, 2, "CodUnidade")),
           kSaldos, campos(brancos(6)));
// (value 0: the source of funds joined)
constexpr auto kCTB91 = juntar(campos(fixo("tipoRegistro", N, 2, "91"), col("codOrgao", N, 2, "CodOrgao"),
                                      col("codUnidade", N, 2, "CodUnidade"), arg("fonteRecurso", N, 6, 0)),
                               kSaldos);
static_assert(largura(kCTB10) + 6 == linhaMensal2019("CTB"));
static_assert(largura(kCTB11) + 6 == linhaMensal2019("CTB"));
static_assert(largura(kCTB90) + 6 == linhaMensal2019("CTB"));
static_assert(largura(kCTB91) + 6 == linhaMensal2019("CTB"));

// Movements that are no cash movement of the account: discounts (cheque text
// with DESCON) and revenue deductions (name with RECEITA DESC).
constexpr LiteralSql kSemDescontos = "coalesce(upper(z.cheqn), '-1') not like '%DESCON%' and "
                                     "upper(coalesce(z.nome, 'A')) not like '%RECEITA DESC%'";

// Per account detail, its movements of the exercise up to the month: the
// balance before the month, inflows and outflows of the month (never on the
// exercise's first day, which carries the opening balances) and the balance
// at the end of the month.
Consulta movimentosPorDetalhe(const ContextoExecucao& ctx) {
    Consulta q("select z.conta, z.contad, sum(case when z.dtlan < ");
    q << valor(ctx.inicioMes())
      << " then coalesce(z.credi, 0) - coalesce(z.debit, 0) else 0 end) as anterior, "
         "sum(case when z.dtlan >= "
      << valor(ctx.inicioMes()) << " and z.dtlan > " << valor(ctx.inicioExercicio())
      << " then (case when cast(z.credi as numeric(14,2)) > 0 then z.credi else 0 end) + "
         "(case when cast(z.debit as numeric(14,2)) < 0 then z.debit * -1 else 0 end) else 0 end) as entrada, "
         "sum(case when z.dtlan >= "
      << valor(ctx.inicioMes()) << " and z.dtlan > " << valor(ctx.inicioExercicio())
      << " then (case when cast(z.debit as numeric(14,2)) > 0 then z.debit else 0 end) + "
         "(case when cast(z.credi as numeric(14,2)) < 0 then z.credi * -1 else 0 end) else 0 end) as saida, "
         "sum(coalesce(z.credi, 0) - coalesce(z.debit, 0)) as final from ordcai z where z.dtlan between "
      << valor(ctx.inicioExercicio()) << " and " << valor(ctx.fimMes()) << " and " << kSemDescontos
      << " group by z.conta, z.contad";
    return q;
}

// A detail of a source code from 500 (agreements) without any movement up to
// the month is left out (`a`: the detail).
Consulta semDetalheParado(const ContextoExecucao& ctx, const QString& a) {
    const NomeSql d = nomeSql(a);
    Consulta q("not (coalesce(");
    q << InteiroOuNulo(a + QStringLiteral(".vingrupo"))
      << ", 0) >= 500 and not exists (select 1 from ordcai w where w.conta = " << d << ".conta and w.contad = " << d
      << ".contad and w.dtlan <= " << valor(ctx.fimMes())
      << " and cast(w.debit + w.credi as numeric(14,2)) <> 0))";
    return q;
}

// The account details (named `a`) with PORFONTE: 1 when the detail counts
// per source of funds.
Consulta detalhesComPorFonte(const ContextoExecucao& ctx, const QString& a) {
    Consulta q("(select d.*, case when ");
    q << semDetalheParado(ctx, QStringLiteral("d")) << " then 1 else 0 end as PORFONTE from descon_detalhe d) "
      << nomeSql(a);
    return q;
}

// The accounts by organ, unit, coded account and source of funds, each with
// PORFONTE 1 when its details count per source of funds (a detail of an
// agreement's source without any movement up to the month counts for its
// account only), ABERTA 1 when its accounts are open at the end of the month
// (an open and a closed account of the same codes give a row each) and GRUPO,
// the rank of its account (organ, unit and coded account) in the order of the
// accounts. The accounts' rows (record 10) are the sums of their open rows;
// the sources' rows (record 11) the sums of their rows with PORFONTE 1, open
// or closed. The movements are thus read once for both records.
Consulta contasPorFonte(const ContextoExecucao& ctx) {
    Consulta q("select x.*, dense_rank() over (order by x.CODORGAO, x.CODUNIDADE, x.BANCO, x.AGENCIA, x.CONTA, "
               "x.DVCONTA, x.TIPOCONTA) as GRUPO from (select coalesce(c.codaudesp, 0) as CODORGAO, "
               "coalesce(d.codaudesp, 0) as CODUNIDADE, ");
    q << ColunasContaTCE(QStringLiteral("b"), QStringLiteral("a"), ReservaConta::ZerosEHifen,
                         {"BANCO", "AGENCIA", "CONTA", "DVCONTA", "TIPOCONTA"})
      << ", a.fongrupo as FONGRUPO, a.foncodigo as FONCODIGO, a.vingrupo as VINGRUPO, a.PORFONTE, "
         "case when b.data_encerra is null or b.data_encerra > "
      << valor(ctx.fimMes()) << " then 1 else 0 end as ABERTA, "
      // January opens with the details' own opening balances.
      << (ctx.mes == 1 ? LiteralSql("sum(coalesce(a.saldoinicial, 0))") : LiteralSql("sum(coalesce(m.anterior, 0))"))
      << " as SALDOINICIAL, sum(coalesce(m.entrada, 0)) as VLRENTRADA, sum(coalesce(m.saida, 0)) as VLRSAIDA, "
         "sum(coalesce(m.final, 0)) as VLRSALDOFINAL from "
      << detalhesComPorFonte(ctx, QStringLiteral("a"))
      << " inner join descon b on b.conta = a.conta "
         "inner join tabempresa c on c.empresa = b.empresa inner join tabunidade d on d.codlo = b.codlocc left join ("
      << movimentosPorDetalhe(ctx) << ") m on m.conta = a.conta and m.contad = a.contad where b.empresa "
      << emLista(ctx.entidades) << " group by 1,2,3,4,5,6,7,8,9,10,11,12) x order by 1,2,3,4,5,6,7,8,9,10,11,12";
    return q;
}

// Cash, bank and investment balances per organ, unit and source of funds of
// every account, open or closed: at the start of the exercise (movements of
// its first day) and at the end of the month; PORFONTE and GRUPO (the rank of
// the organ and unit) as in contasPorFonte: the organ's rows (record 90) are
// the sums of its sources' rows, the sources' rows (record 91) those with
// PORFONTE 1.
Consulta totaisPorFonte(const ContextoExecucao& ctx) {
    Consulta q("select x.*, dense_rank() over (order by x.CodOrgao, x.CodUnidade) as GRUPO from (select "
               "coalesce(b.codaudesp, 0) as CodOrgao, coalesce(c.codaudesp, 0) as CodUnidade, dt.fongrupo as "
               "FONGRUPO, dt.foncodigo as FONCODIGO, dt.vingrupo as VINGRUPO, dt.PORFONTE, ");
    static constexpr struct {
        LiteralSql classe;
        LiteralSql nome;
    } classes[] = {
        {"dt.balco_tce like '1111101%'", "Caixa"},
        {"dt.balco_tce not like '1111101%' and dt.balco_tce not like '114%' and dt.balco_tce not like '1111150%'",
         "Banco"},
        {"(dt.balco_tce like '114%' or dt.balco_tce like '1111150%')", "Aplicacao"},
    };
    for (const auto& c : classes)
        q << "sum(case when " << c.classe << " then coalesce(m.abertura, 0) else 0 end) as SaldoExercAnt" << c.nome
          << ", ";
    for (const auto& c : classes)
        q << "sum(case when " << c.classe << " then coalesce(m.final, 0) else 0 end) as SaldoMesSeg" << c.nome
          << (&c == &classes[2] ? LiteralSql(" ") : LiteralSql(", "));
    q << "from " << detalhesComPorFonte(ctx, QStringLiteral("dt")) << " inner join descon a on a.conta = dt.conta "
         "inner join tabempresa b on b.empresa = a.empresa left join tabunidade c on c.codlo = a.codlocc "
         "left join (select z.conta, z.contad, sum(case when z.dtlan = "
      << valor(ctx.inicioExercicio())
      << " then coalesce(z.credi, 0) - coalesce(z.debit, 0) else 0 end) as abertura, sum(case when "
      << kSemDescontos
      << " then coalesce(z.credi, 0) - coalesce(z.debit, 0) else 0 end) as final from ordcai z where z.dtlan between "
      << valor(ctx.inicioExercicio()) << " and " << valor(ctx.fimMes())
      << " group by z.conta, z.contad) m on m.conta = dt.conta and m.contad = dt.contad where a.empresa "
      << emLista(ctx.entidades) << " group by 1,2,3,4,5,6) x order by 1,2,3,4,5,6";
    return q;
}

// Splits a result of contasPorFonte or totaisPorFonte into its two sets of
// rows: per GRUPO one row, the group's first with the `somas` columns summed
// over the group (as GROUP BY over the group's columns sums them), and per
// GRUPO and source of funds one row of those with PORFONTE 1, summed alike,
// both in the result's order. With `aberta` (a column), the groups' rows are
// only those where it is 1; the sources' rows take open and closed alike.
std::pair<quarv::db::DataSet, quarv::db::DataSet> porGrupoEPorFonte(const quarv::db::DataSet& ds,
                                                                    const std::vector<const char*>& somas,
                                                                    const char* aberta = nullptr) {
    using quarv::db::Value;
    std::vector<quarv::db::FieldDef> campos;
    for (int c = 0; c < ds.fieldCount(); ++c)
        campos.push_back(ds.fieldDef(c));
    const int grupo = posicaoColuna(ds, "GRUPO"), porFonte = posicaoColuna(ds, "PORFONTE");
    const int fonte = posicaoColuna(ds, "FONGRUPO");
    const int abertaCol = aberta ? posicaoColuna(ds, aberta) : -1;
    std::vector<int> colunasSoma;
    for (const char* c : somas)
        colunasSoma.push_back(posicaoColuna(ds, c));
    const auto soma = [&](std::vector<Value>& destino, const std::vector<Value>& linha) {
        for (int c : colunasSoma) {
            Value& total = destino[std::size_t(c)];
            const Value& v = linha[std::size_t(c)];
            if (quarv::db::isNull(v))
                continue;
            total = quarv::db::isNull(total) ? v : Value(decimalDe(total) + decimalDe(v));
        }
    };
    const auto mesmo = [](const std::vector<Value>& a, const std::vector<Value>& b, std::initializer_list<int> colunas) {
        for (int c : colunas)
            if (quarv::db::compareValues(a[std::size_t(c)], b[std::size_t(c)]) != 0)
                return false;
        return true;
    };
    std::vector<std::vector<Value>> grupos, fontes;
    for (int i = 0; i < ds.physicalRowCount(); ++i) {
        const auto& linha = ds.physicalRow(i);
        if (decimalDe(linha[std::size_t(porFonte)]).units() != 0) {
            // The rows of one source (open and closed) come one after the other.
            if (aberta && !fontes.empty() && mesmo(fontes.back(), linha, {grupo, fonte, fonte + 1, fonte + 2}))
                soma(fontes.back(), linha);
            else
                fontes.push_back(linha);
        }
        if (aberta && decimalDe(linha[std::size_t(abertaCol)]).units() == 0)
            continue;
        if (grupos.empty() || !mesmo(grupos.back(), linha, {grupo}))
            grupos.push_back(linha);
        else
            soma(grupos.back(), linha);
    }
    return {quarv::db::DataSet(campos, std::move(grupos)), quarv::db::DataSet(campos, std::move(fontes))};
}

const QString kManutencao = QStringLiteral("Entre no Módulo Rerivi > Menu Conta Corrente > 1 - Manutenção e informe");
const QString kAjuste =
    QStringLiteral("Entre no Módulo Rerivi > Menu Conta Corrente > 1 - Manutenção e efetue o devido ajuste");

// A check digit as written: the missing digit ("-1") becomes a blank.
QString digitoEscrito(const quarv::db::Value& v) { return texto(v).remove(QStringLiteral("-1")); }

}  // namespace

void quarv::gen::escreverCTB(TDmArqs_2019& g) { escreverContasBancarias(g, VarianteContasBancarias::exercicio2019()); }

void quarv::gen::escreverContasBancarias(TDmArqs_2019& g, const VarianteContasBancarias& v) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "CTB");
    const auto [mestre, fontes] = porGrupoEPorFonte(g.Abrir(contasPorFonte(g.contexto())),
                                                    {"SALDOINICIAL", "VLRENTRADA", "VLRSAIDA", "VLRSALDOFINAL"},
                                                    "ABERTA");
    const auto [total, totalFontes] = porGrupoEPorFonte(g.Abrir(totaisPorFonte(g.contexto())),
                                                        {"SaldoExercAntCaixa",
                                                         "SaldoExercAntBanco",
                                                         "SaldoExercAntAplicacao",
                                                         "SaldoMesSegCaixa",
                                                         "SaldoMesSegBanco",
                                                         "SaldoMesSegAplicacao"});

    // The court's bank data of the entities' accounts.
    Consulta c("select a.conta, a.agencia_xml, a.conta_xml, a.dv_conta_xml, a.codlocc from descon a where a.empresa ");
    c << emLista(g.contexto().entidades) << " and a.balco not like '3111%' order by a.conta";
    const auto cadastro = g.Abrir(c);
    for (const auto& conta : Linhas{cadastro}) {
        const QString nome = texto(conta[0]);
        auto vazio = [&](int i) { return texto(conta[i]).trimmed().isEmpty(); };
        if (vazio(1))
            g.LogLinha(QStringLiteral("M.CTB.0001"),
                       QStringLiteral("Campo \"Agência\" Inválido"),
                       QStringLiteral("E"),
                       QStringLiteral("Campo \"Agência\" do TCM não pode ser vazio para a Conta Bancária ") + nome,
                       kManutencao);
        if (vazio(2))
            g.LogLinha(
                QStringLiteral("M.CTB.0002"),
                QStringLiteral("Campo \"Conta Corrente\" Inválido"),
                QStringLiteral("E"),
                QStringLiteral("Campo \"Conta Corrente\" do TCM não pode ser vazio para a Conta Bancária ") + nome,
                kManutencao);
        if (vazio(3))
            g.LogLinha(
                QStringLiteral("M.CTB.0003"),
                QStringLiteral("Campo \"Digito da Conta Corrente\" Inválido"),
                QStringLiteral("E"),
                QStringLiteral("Campo \"Digito da Conta Corrente\" do TCM não pode ser vazio para a Conta Bancária ") +
                    nome,
                kManutencao);
        if (vazio(4))
            g.LogLinha(QStringLiteral("M.CTB.0004"),
                       QStringLiteral("Campo \"Unidade Executora\" Inválido"),
                       QStringLiteral("E"),
                       QStringLiteral("Campo \"Unidade Executora\" da Conta Bancária ") + nome +
                           QStringLiteral(" não pode ser vazio"),
                       kManutencao);
    }

    using quarv::db::IndiceChave;
    const QStringList chaveConta = {QStringLiteral("CODORGAO"), QStringLiteral("CODUNIDADE"), QStringLiteral("BANCO"),
                                    QStringLiteral("AGENCIA"),  QStringLiteral("CONTA"),      QStringLiteral("DVCONTA"),
                                    QStringLiteral("TIPOCONTA")};
    const IndiceChave fontesDaConta(fontes, chaveConta, IndiceChave::Nulos::IguaisEntreSi);
    const IndiceChave fontesDoTotal(totalFontes, {QStringLiteral("CodOrgao"), QStringLiteral("CodUnidade")},
                                    IndiceChave::Nulos::IguaisEntreSi);
    const RegistroVinculado r10(kCTB10, mestre), r11(kCTB11, fontes), r90(kCTB90, total), r91(kCTB91, totalFontes);
    const int contaM = posicaoColuna(mestre, "CONTA"), dvM = posicaoColuna(mestre, "DVCONTA");
    const int inicialM = posicaoColuna(mestre, "SALDOINICIAL"), finalM = posicaoColuna(mestre, "VLRSALDOFINAL");
    const int grupoF = posicaoColuna(fontes, "FONGRUPO"), dvF = posicaoColuna(fontes, "DVCONTA");
    const int inicialF = posicaoColuna(fontes, "SALDOINICIAL"), finalF = posicaoColuna(fontes, "VLRSALDOFINAL");
    const int grupoT = posicaoColuna(totalFontes, "FONGRUPO");

    const QString negativo = v.saldoNegativoComoVazio
                                 ? QStringLiteral(" não pode ser vazio para a Conta Bancária ")
                                 : QStringLiteral(" não pode ser negativo/vazio para a Conta Bancária ");
    for (const auto& conta : Linhas{mestre}) {
        const QString nome = texto(conta[contaM]) + QLatin1Char('-') + texto(conta[dvM]);
        if (decimalDe(conta[inicialM]).isNegative())
            g.LogLinha(QStringLiteral("M.CTB.0005"),
                       QStringLiteral("Campo \"Saldo Inicial\" Inválido"),
                       QStringLiteral("E"),
                       QStringLiteral("Campo \"Saldo Inicial\"") + negativo + nome,
                       kAjuste);
        if (decimalDe(conta[finalM]).isNegative())
            g.LogLinha(QStringLiteral("M.CTB.0006"),
                       QStringLiteral("Campo \"Saldo Final\" Inválido"),
                       QStringLiteral("E"),
                       QStringLiteral("Campo \"Saldo Final\"") + negativo + nome,
                       kAjuste);
        g.motor().grava(r10, conta, {quarv::db::val(digitoEscrito(conta[dvM]))});
        for (int i : fontesDaConta.linhas(ChaveInicial(conta, 7))) {
            const auto& fonte = fontes.physicalRow(i);
            const QString origem = texto(fonte[grupoF]) + QLatin1Char('.') + texto(fonte[grupoF + 1]) +
                                   QLatin1Char('.') + texto(fonte[grupoF + 2]);
            const auto inicial = decimalDe(fonte[inicialF]).rounded(2);
            if (g.contexto().mes == 1 && !inicial.isZero() && texto(fonte[grupoF]) != QLatin1String("2"))
                g.LogLinha(
                    QStringLiteral("M.CTB.0007"),
                    QStringLiteral("Campo \"Fonte de Recurso x Saldo Inicial\" Inválido"),
                    QStringLiteral("E"),
                    QStringLiteral("Não pode haver Saldo Inicial para a fonte diferente de \"2\" - Conta Bancária ") +
                        nome + QStringLiteral(" fonte: ") + origem,
                    kManutencao);
            if (inicial.isNegative())
                g.LogLinha(QStringLiteral("M.CTB.0008"),
                           QStringLiteral("Campo \"Saldo Inicial\" Inválido"),
                           QStringLiteral("E"),
                           QStringLiteral("Saldo Inicial não pode ser negativo - Conta Bancária ") + nome +
                               QStringLiteral(" fonte: ") + origem,
                           kManutencao);
            if (decimalDe(fonte[finalF]).rounded(2).isNegative())
                g.LogLinha(QStringLiteral("M.CTB.0009"),
                           QStringLiteral("Campo \"Saldo Final\" Inválido"),
                           QStringLiteral("E"),
                           QStringLiteral("Saldo Final não pode ser negativo - Conta Bancária ") + nome +
                               QStringLiteral(" fonte: ") + origem,
                           kManutencao);
            g.motor().grava(
                r11, fonte, {quarv::db::val(digitoEscrito(fonte[dvF])), quarv::db::val(FonteJunta(fonte, grupoF))});
        }
    }
    for (const auto& orgao : Linhas{total}) {
        g.motor().grava(r90, orgao);
        for (int i : fontesDoTotal.linhas(ChaveInicial(orgao, 2))) {
            const auto& fonte = totalFontes.physicalRow(i);
            g.motor().grava(r91, fonte, {quarv::db::val(FonteJunta(fonte, grupoT))});
        }
    }
    g.Fechar_Arquivo();
}
