// ECL: the month's stock of each kind of fuel and lubricant (record 10),
// walked month by month from January's ledger opening (the ledgers of the
// year and of each month up to the run's read in one statement), then the
// month's fuel commitments (record 20) (ECL + MM + YY + ".txt", 76
// characters, trailer of 68 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/2019/frota_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

using namespace quarv::gen;
using quarv::db::IndiceChave;

namespace {

constexpr auto kECL10 = campos(fixo("tipoRegistro", N, 2, "10"), arg("codOrgao", N, 2, 0), arg("codUnidade", N, 2, 1),
                               col("tipoCombustivelLub", N, 2, "tipoCombustivelLub"),
                               col("subTipoCombustivelLub", N, 2, "subTipoCombustivelLub"),
                               arg("qtdeInicial", N, 10, 2), arg("qtdeEntradaCompra", N, 10, 3),
                               fixo("qtdeEntradaDoacao", N, 10, "0"), arg("qtdeSaidaConsumo", N, 10, 4),
                               fixo("qtdeSaidaDoacao", N, 10, "0"), arg("qtdeFinal", N, 10, 5));
static_assert(largura(kECL10) + 6 == linhaMensal2019("ECL"));

constexpr auto kECL20 = campos(
    fixo("tipoRegistro", N, 2, "20"), col("codPrograma", N, 4), col("codOrgao", N, 2), col("codUnidade", N, 2),
    col("codFuncao", N, 2), col("codSubFuncao", N, 3), col("naturezaAcao", N, 1), col("nroProjAtiv", N, 3),
    col("elementoDespesa", N, 8, "elementoDespesaEcl"), col("nroEmpenho", N, 6), col("dtEmpenho", DSBarra, 8),
    brancos(29));
static_assert(largura(kECL20) + 6 == linhaMensal2019("ECL"));

// The stock ledger of the fuels and lubricants of the entity, by kind and
// sub-kind, in one statement: the whole year (MES 0) and each month from
// January to the run's (MES 1, 2, ...).
Consulta razoes(int empresa, int ano, int ultimoMes) {
    auto data = [](const QDate& d) { return valor(d.toString(QStringLiteral("dd.MM.yyyy"))); };
    Consulta periodos("select 0 as mes, cast(");
    periodos << data(QDate(ano, 1, 1)) << " as varchar(10)) as inicio, cast(" << data(QDate(ano, 12, 31))
             << " as varchar(10)) as fim from rdb$database";
    for (int mes = 1; mes <= ultimoMes; ++mes) {
        const QDate inicio(ano, mes, 1);
        periodos << " union all select cast(" << valor(std::int64_t(mes)) << " as integer), cast(" << data(inicio)
                 << " as varchar(10)), cast(" << data(inicio.addMonths(1).addDays(-1))
                 << " as varchar(10)) from rdb$database";
    }
    Consulta q("select m.mes, ");
    q << CaseTipoGastoFrota() << " as tipoCombustivelLub, " << CaseTipoCombustivelFrota()
      << " as subTipoCombustivelLub, sum(b.saldo_anterior) as qtdeInicial, sum(b.entrada) as qtdeEntradaCompra, "
         "sum(b.saida) as qtdeSaidaConsumo, sum(b.saldo_atual) as qtdeFinal from ("
      << periodos << ") m cross join balancete_compras(" << valor(empresa)
      << ", m.inicio, m.fim, '___.___.___') b inner join cadest pp on pp.cadpro = b.produto where pp.tipopro in "
         "('C', 'L') group by 1, 2, 3 order by 1, 2, 3";
    return q;
}

// A ledger quantity as a whole number (0 when missing).
std::int64_t inteiro(const quarv::db::Value& v) { return decimalDe(v).rounded(0).units(); }

struct Saldos {
    std::int64_t inicial = 0, compras = 0, consumo = 0, final = 0;
};

}  // namespace

void quarv::gen::escreverECL(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "ECL");
    const auto& ent = g.contexto().entidades;

    // Cost centres whose power, organ and unit are no budget unit.
    Consulta cc("select a.codccusto from centrocusto a where a.empresa ");
    cc << emLista(ent)
       << " and (a.unidade is null or not exists (select 1 from tabunidade tu where tu.poder = a.poder and "
          "tu.orgao = a.orgao and tu.unidade = a.unidade)) order by a.codccusto";
    const auto invalidos = g.Abrir(cc);
    for (int i = 0; i < invalidos.physicalRowCount(); ++i)
        g.LogLinha(QStringLiteral("L.ECL.0001"), QStringLiteral("Unidade do Centro de Custo Inválida"),
                   QStringLiteral("E"), QStringLiteral("Poder/Orgão/Unidade no Centro de Custo do Compras é Inválido"),
                   QStringLiteral("Entre no Módulo Compras, Clique no menu 05. Cadastros > 05.05 Cadastro de Centro "
                                  "de Custo e informe."));

    // The ledger is the first entity's; the organ is the first entity's and the
    // unit the one of the first cost centre that holds a vehicle.
    Consulta p("select first 1 a.empresa, a.codaudesp, (select first 1 tu.codaudesp from tabunidade tu inner join "
               "centrocusto c on c.poder = tu.poder and c.orgao = tu.orgao and coalesce(c.unidade, '00') = "
               "tu.unidade where c.empresa ");
    p << emLista(ent) << " and c.placa is not null order by c.codccusto) from tabempresa a where a.empresa "
      << emLista(ent) << " order by a.empresa";
    const auto primeira = g.Abrir(p);
    if (primeira.physicalRowCount() == 0) {
        g.Fechar_Arquivo();
        return;
    }
    const auto& pr = primeira.physicalRow(0);
    const int empresa = int(inteiro(pr[0]));
    const quarv::db::Value codOrgao = pr[1], codUnidade = pr[2];
    const bool semUnidade = texto(codUnidade).trimmed().isEmpty();

    // The year's kinds (the master) and the ledger of each month up to the
    // run's, read at once and found by month and kind.
    const int ano = g.contexto().exercicio;
    const auto razao = g.Abrir(razoes(empresa, ano, g.contexto().mes));
    const int colunaMes = posicaoColuna(razao, "MES");
    std::vector<quarv::db::FieldDef> campos;
    for (int c = 0; c < razao.fieldCount(); ++c)
        campos.push_back(razao.fieldDef(c));
    std::vector<std::vector<quarv::db::Value>> doAno;
    for (int i = 0; i < razao.physicalRowCount(); ++i)
        if (inteiro(razao.physicalRow(i)[std::size_t(colunaMes)]) == 0)
            doAno.push_back(razao.physicalRow(i));
    const quarv::db::DataSet tipos(std::move(campos), std::move(doAno));
    if (tipos.physicalRowCount() == 0) {
        g.Fechar_Arquivo();
        return;
    }
    const auto empenhos = g.Abrir(EmpenhosCombustivel(g));
    const IndiceChave porMes(
        razao, {QStringLiteral("MES"), QStringLiteral("tipoCombustivelLub"), QStringLiteral("subTipoCombustivelLub")});

    const RegistroVinculado r10(kECL10, tipos);
    const RegistroVinculado r20(kECL20, empenhos);
    const int tipo = posicaoColuna(tipos, "tipoCombustivelLub"), subtipo = posicaoColuna(tipos, "subTipoCombustivelLub");
    for (const auto& t : Linhas{tipos}) {
        // From January's opening, month by month: opening = last month's
        // balance, balance = opening + purchases - consumption.
        Saldos s;
        std::int64_t saldo = 0;
        for (int mes = 1; mes <= g.contexto().mes && !semUnidade; ++mes) {
            const auto& rows = porMes.linhas({quarv::db::val(mes), t[tipo], t[subtipo]});
            Saldos m;
            if (!rows.empty()) {
                const auto& l = razao.physicalRow(rows.front());
                m = {inteiro(l[3]), inteiro(l[4]), inteiro(l[5]), inteiro(l[6])};
            }
            s.inicial = mes == 1 ? m.inicial : saldo;
            s.compras = m.compras;
            s.consumo = m.consumo;
            saldo = s.inicial + s.compras - s.consumo;
            // December closes on the ledger's balance: a difference is booked
            // as consumption (balance above it) or as purchases (below it).
            if (mes == 12 && mes == g.contexto().mes && saldo != m.final) {
                if (saldo > m.final)
                    s.consumo += saldo - m.final;
                else
                    s.compras += m.final - saldo;
                saldo = s.inicial + s.compras - s.consumo;
            }
        }
        auto n = [](std::int64_t v) { return quarv::db::val(v); };
        g.motor().grava(r10, t, {codOrgao, codUnidade, n(s.inicial), n(s.compras), n(s.consumo), n(saldo)});
    }
    for (const auto& e : Linhas{empenhos})
        g.motor().grava(r20, e);
    g.Fechar_Arquivo();
}
