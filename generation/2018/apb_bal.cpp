// APB of the balance run: one record per registered good of the fixed-asset
// accounts 1231 and 1232 (APB + YYYY + ".txt", 358 characters, line numbers of
// ten digits, trailer of 346 blanks).
//
// The good's vehicle, commitments, work and movements are read once per file
// and found by the good's code: a good with more than one commitment or work
// is still one record (the first commitment by year and number, the work of
// that commitment or else the work registered for the good), so its amounts
// are counted once.

#include "generation/2018/balanco_2018.h"
#include "generation/2018/catalogo_2018.h"
#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;
using quarv::db::Decimal;
using quarv::db::IndiceChave;
using quarv::db::Value;

namespace {

// Writes one balance record per fixed-asset good by walking a single list of goods and looking up
// each good's details in four other result sets indexed by its code. What the goods query cannot
// supply is worked out in the loop and handed to the writer as a list of values. The enumerators
// are the positions in that list, so their order and the order of the list must change together.
// Problems found in a good are logged and its record is still written.
enum Arg { TpBemMovel, TpCombustivel, SaldoAnterior, Numero, Ano, Reavaliacao, Alienacao, BaixaDoacao,
           Depreciacao, SaldoAtual };

// Fields made with col are read from the goods row by column name. Fields made with arg take the
// value at their Arg position, because they come from another result set or depend on the kind of
// good. The quantity is fixed at 1, as each good has its own record.
constexpr auto kAPB10 = campos(
    fixo("tipoRegistro", N, 2, "10"), col("CODORGAO", N, 2, "codorgao"), col("CODUNIDADE", N, 2, "codunidade"),
    col("EXER_AQUISICAO", N, 4, "exer_aquisicao"), col("TIPOBEM", N, 2, "tipobem"),
    arg("TPBEMMOVEL", N, 2, TpBemMovel), arg("TPCOMBUSTIVEL", N, 2, TpCombustivel),
    col("DESC_BEM", S, 200, "desc_bem"), col("TOMBAMENTO", S, 10, "tombamento"), fixo("QUANTIDADE", N, 8, "1"),
    arg("VLAQUISICAO_SALDOANT", V, 13, SaldoAnterior), arg("NROEMPENHO", N, 6, Numero),
    arg("ANOEMPENHO", N, 4, Ano), col("VLINCAQUISICAO", V, 13, "vlincaquisicao"),
    col("VLINCDOACAO", V, 13, "vlincdoacao"), arg("VLINCREAVALIACAO", V, 13, Reavaliacao),
    arg("VLBAIALIENACAO", V, 13, Alienacao), arg("VLBAIDOACAO", V, 13, BaixaDoacao),
    arg("VLBAIDEPRECIACAO", V, 13, Depreciacao), arg("VLSALDOATUAL", V, 13, SaldoAtual));
// The line number of this file has ten digits.
static_assert(largura(kAPB10) + 10 == linhaBalanco2018("APB"));
// The record has 348 characters and the ten digits make 358. The sum above uses a literal 10, so
// it would not notice a different number width in the catalogue; this check does.
static_assert(leiaute2018(ExecucaoLeiaute::Balanco, "APB").tamSequencia == 10);

// The goods of the run's entities in the fixed-asset accounts (account 1232105 excluded).
Consulta filtroBens(const std::vector<int>& entidades) {
    // The text begins with a column and carries no "where": the caller writes that word first and
    // must give pt_cadpat the alias a. The goods query and the detail queries share this filter,
    // so the details cover the same goods.
    Consulta q("a.empresa_pat ");
    // The exclusion is joined with "and" outside the parentheses, so it also applies to accounts
    // that match 1232%: 123210500 is left out while 123210100 stays.
    q << emLista(entidades)
      << " and (a.codigo_cpl_pat like '1231%' or a.codigo_cpl_pat like '1232%') "
         "and a.codigo_cpl_pat not like '1232105%'";
    return q;
}

// The order of the cases matters: 1232101 is tested before 1232, so account 123210100 gives kind
// 03 and 123210200 gives 02. In the same way 123110502 misses the exact vehicle accounts and falls
// to 04, and an account outside 1231105 gets 05. The filter looks at the good's own entity, while
// organ and unit codes come from the entity of its sector.
Consulta consultaBens(const ContextoExecucao& ctx) {
    // Goods whose sector has an entity and whose destination is a budget unit.
    Consulta q("select a.codigo_pat, cast(a.codigo_pat as varchar(20)) as tombamento, d.codaudesp as codorgao, "
               "d.cod_unid as codunidade, extract(year from a.datae_pat) as exer_aquisicao, "
               "case when a.codigo_cpl_pat like '1231%' then '01' when a.codigo_cpl_pat like '1232101%' then '03' "
               "when a.codigo_cpl_pat like '1232%' then '02' end as tipobem, "
               "case when a.codigo_cpl_pat = '123110505' then '01' when a.codigo_cpl_pat = '123110506' then '02' "
               "when a.codigo_cpl_pat in ('123110500', '123110501', '123110503') then '03' "
               "when a.codigo_cpl_pat like '1231105%' then '04' else '05' end as tpbemmovel, "
               "a.discr_pat as desc_bem, case when a.datae_pat < ");
    // The acquisition value goes to one column at most: donations when the origin is D, purchases
    // for any other origin or none. A good acquired before the exercise has zero in both and the
    // flag anterior at 1. The budget unit is tested with "exists", so several matching units
    // cannot repeat a good.
    q << valor(ctx.inicioExercicio())
      << " then 1 else 0 end as anterior, "
         "cast(case when a.datae_pat between "
      << valor(ctx.inicioExercicio()) << " and " << valor(ctx.fimExercicio())
      << " and coalesce(a.orig_pat, 'C') <> 'D' then coalesce(a.valaqu_pat, 0) else 0 end as numeric(15,2)) "
         "as vlincaquisicao, "
         "cast(case when a.datae_pat between "
      << valor(ctx.inicioExercicio()) << " and " << valor(ctx.fimExercicio())
      << " and a.orig_pat = 'D' then coalesce(a.valaqu_pat, 0) else 0 end as numeric(15,2)) as vlincdoacao "
         "from pt_cadpat a join pt_cadpats b on b.codigo_set = a.codigo_set_pat "
         "join pt_cadpatd c on c.codigo_des = b.codigo_des_set join tabempresa d on d.empresa = b.empresa_set "
         "where "
      << filtroBens(ctx.entidades)
      << " and exists (select 1 from tabunidade e where e.poder = c.poder_des and e.orgao = c.orgao_des "
         "and e.unidade = c.unidade_des) order by a.codigo_pat";
    return q;
}

// The fuel of a good's vehicle, in the court's code.
Consulta consultaVeiculos(const std::vector<int>& entidades) {
    // A fuel other than A, G or D, or no fuel at all, gives 04.
    Consulta q("select f.codigo_bem_par as codigo_pat, case f.combustivel when 'A' then '01' when 'G' then '02' "
               "when 'D' then '03' else '04' end as tpcombustivel "
               "from veiculo f join pt_cadpat a on a.codigo_pat = f.codigo_bem_par where ");
    // The order by sequence decides which vehicle counts when a good has several, since only the
    // first row is used.
    q << filtroBens(entidades) << " order by f.codigo_bem_par, f.sequencia";
    return q;
}

// A good's commitments with the work of each commitment.
Consulta consultaEmpenhos(const std::vector<int>& entidades) {
    // The left joins keep a commitment that has no expense row or no work; its work columns are
    // then null, which the loop tests before using them.
    Consulta q("select g.codigo_pat_pte as codigo_pat, g.nempg_pte, g.anoemp_pte, i.sequencial as nroobra, "
               "i.ano as anoobra from pt_cadpat_empen g join pt_cadpat a on a.codigo_pat = g.codigo_pat_pte "
               "left join despes h on h.pkemp = g.pkemp_pte left join cadobra i on i.sequencial = h.codobra where ");
    // The first row per good is the one used, so this order makes the choice: of commitments 120
    // of 2016 and 5 of 2017, the one of 2016 wins. The last column settles ties.
    q << filtroBens(entidades) << " order by g.codigo_pat_pte, g.anoemp_pte, g.nempg_pte, g.codigo_pte";
    return q;
}

// The works registered for a good.
Consulta consultaObras(const std::vector<int>& entidades) {
    // These works are linked to the good directly, without a commitment, and serve when the chosen
    // commitment has none. The lowest sequence number comes first and is the one taken.
    Consulta q("select i.codbem as codigo_pat, i.sequencial as nroobra, i.ano as anoobra from cadobra i "
               "join pt_cadpat a on a.codigo_pat = i.codbem where ");
    q << filtroBens(entidades) << " order by i.codbem, i.sequencial";
    return q;
}

// A good's movements summed: before the exercise, the exercise's revaluations
// and write-offs (a sale, else a donation to a CNPJ, else depreciation: each
// write-off counted once), and the current balance.
Consulta consultaMovimentos(const ContextoExecucao& ctx) {
    // Adds the exercise's dates, both ends included, to a condition that is still open. It must be
    // called after the other conditions of a "case when" and before its "then", or the statement
    // is malformed.
    const auto noAno = [&ctx](Consulta& q) {
        q << " and m.data_mov between " << valor(ctx.inicioExercicio()) << " and " << valor(ctx.fimExercicio());
    };
    // The outer coalesce turns a sum without matching movements into 0. The opening balance adds
    // movements of every kind dated before the first day of the exercise.
    Consulta q("select m.codigo_pat_mov as codigo_pat, "
               "cast(coalesce(sum(case when m.data_mov < ");
    q << valor(ctx.inicioExercicio())
      << " then m.valor_mov end), 0) as numeric(18,2)) as anterior, "
         "cast(coalesce(sum(case when m.tipo_mov = 'R'";
    noAno(q);
    q << " then m.valor_mov end), 0) as numeric(18,2)) as reavaliacao, "
         "cast(coalesce(sum(case when m.tipo_mov = 'B' and coalesce(m.valor_venda_mov, 0) <> 0";
    noAno(q);
    // A null sale value counts as 0 and a null or blank CNPJ as none, so the three write-off
    // conditions exclude one another. A write-off with a sale value of 500 and a CNPJ is a sale
    // only.
    q << " then m.valor_mov end), 0) as numeric(18,2)) as alienacao, "
         "cast(coalesce(sum(case when m.tipo_mov = 'B' and coalesce(m.valor_venda_mov, 0) = 0 "
         "and coalesce(trim(m.recebedor_cnpj_mov), '') <> ''";
    noAno(q);
    q << " then m.valor_mov end), 0) as numeric(18,2)) as baixadoacao, "
         "cast(coalesce(sum(case when m.tipo_mov = 'B' and coalesce(m.valor_venda_mov, 0) = 0 "
         "and coalesce(trim(m.recebedor_cnpj_mov), '') = ''";
    noAno(q);
    q << " then m.valor_mov end), 0) as numeric(18,2)) as depreciacao, "
         "cast(coalesce(sum(case when m.tipo_mov in ('A', 'R', 'B') then m.valor_mov end), 0) "
         "as numeric(18,2)) as saldoatual "
         "from pt_movbem m join pt_cadpat a on a.codigo_pat = m.codigo_pat_mov where "
      << filtroBens(ctx.entidades) << " group by m.codigo_pat_mov";
    return q;
}

// The first detail row of a good, or nothing.
const std::vector<Value>* primeiro(const IndiceChave& indice, const Value& codigo) {
    // Returns a pointer into the indexed result, valid only while that result lives. Which row is
    // first depends on the order of the detail query, and callers must test for null.
    const auto& l = indice.linhas({codigo});
    return l.empty() ? nullptr : &indice.resultado().physicalRow(l.front());
}

// Text made only of blanks counts as empty; a "0" does not, so it needs its own test.
bool vazio(const Value& v) { return texto(v).trimmed().isEmpty(); }

const QString kVerifique = QStringLiteral("\rVerifique: \rCódigo do Bem: ");

}  // namespace

void quarv::gen::escreverAPB_BAL(TDmArqs_2019& g) {
    criaArquivoBalanco(g, "APB");
    const auto& ctx = g.contexto();
    const auto bens = g.Abrir(consultaBens(ctx));
    const auto veiculos = g.Abrir(consultaVeiculos(ctx.entidades));
    const auto empenhos = g.Abrir(consultaEmpenhos(ctx.entidades));
    const auto obras = g.Abrir(consultaObras(ctx.entidades));
    const auto movimentos = g.Abrir(consultaMovimentos(ctx));
    const QStringList chave{QStringLiteral("codigo_pat")};
    // Each detail query names its code column codigo_pat, whatever the table calls it, so one key
    // serves the four indexes. A good missing from an index simply has no details.
    const IndiceChave veiculoDo(veiculos, chave), empenhosDo(empenhos, chave), obrasDo(obras, chave),
        movimentosDo(movimentos, chave);

    const RegistroVinculado r10(kAPB10, bens);
    // Positions are looked up by name once, before the loop, so the order of the selected columns
    // is free.
    const int cCodigo = posicaoColuna(bens, "codigo_pat"), cTombamento = posicaoColuna(bens, "tombamento"),
              cExercicio = posicaoColuna(bens, "exer_aquisicao"), cTipo = posicaoColuna(bens, "tipobem"),
              cMovel = posicaoColuna(bens, "tpbemmovel"), cDescricao = posicaoColuna(bens, "desc_bem"),
              cAnterior = posicaoColuna(bens, "anterior");
    const int vCombustivel = posicaoColuna(veiculos, "tpcombustivel");
    const int eNumero = posicaoColuna(empenhos, "nempg_pte"), eAno = posicaoColuna(empenhos, "anoemp_pte"),
              eObra = posicaoColuna(empenhos, "nroobra"), eAnoObra = posicaoColuna(empenhos, "anoobra");
    const int oObra = posicaoColuna(obras, "nroobra"), oAno = posicaoColuna(obras, "anoobra");
    const int mAnterior = posicaoColuna(movimentos, "anterior"), mReavaliacao = posicaoColuna(movimentos, "reavaliacao"),
              mAlienacao = posicaoColuna(movimentos, "alienacao"), mDoacao = posicaoColuna(movimentos, "baixadoacao"),
              mDepreciacao = posicaoColuna(movimentos, "depreciacao"), mAtual = posicaoColuna(movimentos, "saldoatual");

    for (const auto& linha : Linhas{bens}) {
        const Value& codigo = linha[cCodigo];
        const QString tombamento = texto(linha[cTombamento]);
        const QString tipoBem = texto(linha[cTipo]);
        const QString tpBemMovel = texto(linha[cMovel]);

        // Kinds of a movable good; "00" for any other good and for a movable
        // good outside the vehicle accounts.
        QString movel = QStringLiteral("00"), combustivel = QStringLiteral("00");
        // Account 123110505 gives 01 and the vehicle's fuel, 123110300 gives 05 with fuel 00, and
        // 123210200 gives 00 in both, although the query returned 05 for it.
        if (tipoBem == QLatin1String("01")) {
            movel = tpBemMovel;
            if (tpBemMovel != QLatin1String("05")) {
                const auto* v = primeiro(veiculoDo, codigo);
                // A good in a vehicle account without a registered vehicle gets 04, the code also
                // used for other fuels.
                combustivel = v ? texto((*v)[vCombustivel]) : QStringLiteral("04");
            }
        }

        // Commitment and work, else the good's code and its acquisition year.
        const auto* empenho = primeiro(empenhosDo, codigo);
        const Value& anoAquisicao = linha[cExercicio];
        // Number and year are replaced separately. For good 4521 acquired in 2015, a commitment
        // with number 0 and year 2017 gives 4521 and 2017.
        Value nroEmpenho = codigo, anoEmpenho = anoAquisicao;
        if (empenho) {
            const Value& n = (*empenho)[eNumero];
            if (!quarv::db::isNull(n) && texto(n).trimmed() != QLatin1String("0"))
                nroEmpenho = n;
            if (!quarv::db::isNull((*empenho)[eAno]))
                anoEmpenho = (*empenho)[eAno];
        }
        Value nroObra = codigo, anoObra = anoAquisicao;
        // Only the chosen commitment is asked for its work; when it has none, the works registered
        // for the good are tried next. A work without a year keeps the acquisition year.
        const std::vector<Value>* obraEmpenho =
            empenho && !quarv::db::isNull((*empenho)[eObra]) ? empenho : nullptr;
        if (obraEmpenho) {
            nroObra = (*obraEmpenho)[eObra];
            if (!quarv::db::isNull((*obraEmpenho)[eAnoObra]))
                anoObra = (*obraEmpenho)[eAnoObra];
        } else if (const auto* o = primeiro(obrasDo, codigo)) {
            nroObra = (*o)[oObra];
            if (!quarv::db::isNull((*o)[oAno]))
                anoObra = (*o)[oAno];
        }
        // Only kind 02 is reported with its work; kind 03, though also under 1232, is reported
        // with its commitment.
        const bool imovel = tipoBem == QLatin1String("02");

        // Movements: write-offs are stored negative and written as positive amounts.
        const auto* m = primeiro(movimentosDo, codigo);
        // A good without movements has no row here and its amounts are zero.
        const auto soma = [m](int coluna) { return m ? decimalDe((*m)[coluna]) : Decimal(); };
        const bool anterior = texto(linha[cAnterior]) == QLatin1String("1");
        // Only a good acquired before the exercise has an opening balance, even if one acquired
        // later has earlier movements.
        const Decimal saldoAnterior = anterior ? soma(mAnterior) : Decimal();

        if (vazio(linha[cDescricao]))
            logBalanco(g, QStringLiteral("B.APB.00001"), QStringLiteral("Existem bens patrimoniais sem descrição!"),
                       QStringLiteral("Bens patrimoniais sem descrição causarão erro na validação do TCM. ") +
                           kVerifique + tombamento,
                       QStringLiteral("Entre no módulo \"Patrimônio\", localize o bem citado e preencha a descrição do "
                                      "mesmo."));
        if (tpBemMovel.trimmed().isEmpty() || tipoBem.trimmed().isEmpty())
            logBalanco(g, QStringLiteral("B.APB.00002"), QStringLiteral("Tipo do bem é inválido!"),
                       QStringLiteral("O tipo do bem patrimonial é inválido para o TCM.") + kVerifique + tombamento,
                       QStringLiteral("Isto significa que o bem não está classificado corretamente nas contas "
                                      "1231xxxxxx ou 1232xxxxxx. Entre no módulo \"Patrimônio\" e faça a correção."));
        if (imovel && vazio(nroObra))
            logBalanco(g, QStringLiteral("B.APB.00003"), QStringLiteral("Obra não informada para o bem."),
                       QStringLiteral("Segundo o layout do TCM - GO, quando o bem é do tipo \"02 - Imóvel\" deve-se "
                                      "informar o número e ano da Obra.") +
                           kVerifique + tombamento,
                       QStringLiteral("Verifique se no empenho vinculado ao bem foi informada a obra referente ao "
                                      "mesmo."));
        if (vazio(nroEmpenho) || texto(nroEmpenho).trimmed() == QLatin1String("0"))
            logBalanco(g, QStringLiteral("B.APB.00004"),
                       QStringLiteral("Número do empenho não informado ou inválido"),
                       QStringLiteral("De acordo com o Layout do TCM - GO é obrigatório informar o número do empenho "
                                      "no cadastro do bem.") +
                           kVerifique + tombamento,
                       QStringLiteral("Verifique no módulo \"Patrimônio\" se o empenho está corretamente informado no "
                                      "cadastro do bem."));

        // The values follow the order of Arg. Number and year are those of the work for kind 02
        // and of the commitment otherwise. Write-offs change sign, so a stored -200 is written as
        // 200, while a revaluation keeps its sign and a reduction stays negative.
        g.motor().grava(r10, linha,
                        {Value(movel), Value(combustivel), Value(saldoAnterior), imovel ? nroObra : nroEmpenho,
                         imovel ? anoObra : anoEmpenho, Value(soma(mReavaliacao)), Value(-soma(mAlienacao)),
                         Value(-soma(mDoacao)), Value(-soma(mDepreciacao)), Value(soma(mAtual))});
    }
    g.Fechar_Arquivo();
}
