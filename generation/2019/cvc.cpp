// CVC: the vehicles that took fuel or lubricant on requisitions paid in the
// month, with their odometers (record 10) and consumption (record 11), then
// the month's fuel commitments (record 20) (CVC + MM + YY + ".txt", 262
// characters, trailer of 254 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/2019/frota_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

#include <QHash>
#include <cmath>

using namespace quarv::gen;
using quarv::db::IndiceChave;

namespace {

// A plate as the database compares it: trailing blanks do not count.
QString placaComparada(const quarv::db::Value& v) {
    QString p = texto(v);
    while (p.endsWith(QLatin1Char(' ')))
        p.chop(1);
    return p;
}

constexpr auto kCVC10 = campos(
    fixo("tipoRegistro", N, 2, "10"), col("codOrgao", N, 2, "CODORGAO"), col("codUnidade", N, 2, "CODUNIDADE"),
    col("codVeiculo", N, 10, "CODVEICULO"), col("descVeiculo", S, 100, "DESCVEICULO"),
    arg("tpVeiculo", N, 2, 2), arg("subTipoVeiculo", N, 2, 3), col("modelo", S, 50, "MODELO"),
    col("ano", N, 4, "ANO"), col("placa", S, 8, "PLACA"), col("chassi", S, 30, "CHASSI"),
    col("nrSerie", S, 20, "NRSERIE"), col("situacao", N, 2, "SITUACAO"), col("tpDeslocamento", N, 2, "TPDESLOCAMENTO"),
    arg("qtdeInicial", N, 6, 0), arg("qtdeFinal", N, 6, 1), col("trocaHodHor", N, 1, "TROCAHODHOR"),
    col("qtdeHodHorAnt", N, 6, "QTDEHODHORANT"), col("atestadoControle", N, 1, "ATESTADOCONTROLE"));
static_assert(largura(kCVC10) + 6 == linhaMensal2019("CVC"));

constexpr auto kCVC11 = campos(
    fixo("tipoRegistro", N, 2, "11"), col("codOrgao", N, 2), col("codUnidade", N, 2), col("codVeiculo", N, 10),
    col("tipoGasto", N, 2), col("tpCombustivelLub", N, 2), col("origemCombustivel", N, 1), col("orgaoLotacao", N, 2),
    col("unidadeLotacao", N, 2), arg("qtdeUtilizada", N, 5, 0), brancos(226));
static_assert(largura(kCVC11) + 6 == linhaMensal2019("CVC"));

constexpr auto kCVC20 = campos(
    fixo("tipoRegistro", N, 2, "20"), col("codPrograma", N, 4), col("codOrgao", N, 2), col("codUnidade", N, 2),
    col("codFuncao", N, 2), col("codSubFuncao", N, 3), col("naturezaAcao", N, 1), col("nroProjAtiv", N, 3),
    col("elementoDespesa", N, 6), col("subelementoDespesa", N, 2), col("nroEmpenho", N, 6),
    col("dtEmpenho", DSBarra, 8), brancos(215));
static_assert(largura(kCVC20) + 6 == linhaMensal2019("CVC"));

// Vehicle kind and sub-kind: the asset account's title first, then the
// vehicle kind's description; anything else is a car (03/01).
constexpr const char* kCaseVeiculo =
    "case when upper(trim(t.titco)) like '%AERONAVES%' then '0101' when upper(trim(t.titco)) like '%EMBARCAÇÕES%' "
    "then '0201' when upper(trim(t.titco)) like '%VEÍCULOS%' then '0301' when upper(trim(t.titco)) like "
    "'%TRAÇÃO MECÂNICA%' then '0401' when lower(trim(vt.descricao_tip)) like '%aeronaves%' then '0101' when "
    "lower(trim(vt.descricao_tip)) like '%embarcações%' then '0201' when lower(trim(vt.descricao_tip)) like "
    "'%veículo de passeio%' then '0301' when lower(trim(vt.descricao_tip)) like '%utilitário%' then '0302' when "
    "lower(trim(vt.descricao_tip)) like '%camionete%' then '0302' when lower(trim(vt.descricao_tip)) like "
    "'%ônibus%' then '0303' when lower(trim(vt.descricao_tip)) like '%caminhão%' then '0304' when "
    "lower(trim(vt.descricao_tip)) like '%motocicleta%' then '0305' when lower(trim(vt.descricao_tip)) like "
    "'%van%' then '0306' when lower(trim(vt.descricao_tip)) like '%trator de esteira%' then '0401' when "
    "lower(trim(vt.descricao_tip)) like '%trator de pneu%' then '0402' when lower(trim(vt.descricao_tip)) like "
    "'%motoniveladora%' then '0403' when lower(trim(vt.descricao_tip)) like '%pá-carregadeira%' then '0404' "
    "when lower(trim(vt.descricao_tip)) like '%retro escavadeira%' then '0405' when lower(trim(vt.descricao_tip)) "
    "like '%mini-carregadeira%' then '0406' when lower(trim(vt.descricao_tip)) like '%escavadeira%' then '0407' "
    "when lower(trim(vt.descricao_tip)) like '%empilhadeira%' then '0408' when lower(trim(vt.descricao_tip)) like "
    "'%compactador de mão%' then '9906' when lower(trim(vt.descricao_tip)) like '%compactador%' then '0409' when "
    "lower(trim(vt.descricao_tip)) like '%máquina de corte de asfalto%' then '0410' when "
    "lower(trim(vt.descricao_tip)) like '%corte de asfalto%' then '0410' when lower(trim(vt.descricao_tip)) like "
    "'%gerador%' then '9901' when lower(trim(vt.descricao_tip)) like '%motobomba%' then '9902' when "
    "lower(trim(vt.descricao_tip)) like '%roçadeira%' then '9903' when lower(trim(vt.descricao_tip)) like "
    "'%motossera%' then '9904' when lower(trim(vt.descricao_tip)) like '%pulverizador%' then '9905' when "
    "lower(trim(vt.descricao_tip)) like '%oficina%' then '9907' when lower(trim(vt.descricao_tip)) like "
    "'%motor de popa%' then '9908' else '0301' end";

// The highest odometer of each vehicle's requisition items paid in the
// period (by plate, its trailing blanks aside, as the database compares it).
QHash<QString, quarv::db::Value> maioresKm(TDmArqs_2019& g, const std::vector<int>& entidades, const QDate& inicio,
                                           const QDate& fim) {
    Consulta q("select z.placa, max(z.km) as km from requi w inner join icadreq z on z.id_requi = w.id_requi "
               "inner join cadest y on y.cadpro = z.cadpro where w.dtpag between ");
    q << valor(inicio) << " and " << valor(fim) << " and y.tipopro in ('C', 'L') and z.empresa " << emLista(entidades)
      << " group by z.placa";
    const auto ds = g.Abrir(q);
    QHash<QString, quarv::db::Value> r;
    for (const auto& l : Linhas{ds})
        if (!quarv::db::isNull(l[1]))
            r.insert(placaComparada(l[0]), l[1]);
    return r;
}

// An odometer as a whole number in its six positions. A wider one is logged
// with `codigo` and cut to its six first digits, so the line keeps its length.
QString odometro(TDmArqs_2019& g, const quarv::db::Value& km, const QString& codigo, const QString& campo,
                 const QString& placa) {
    const QString inteiro = TDmArqs_2019::Arredonda_ret_String(decimalDe(km), 0);
    QString digitos;
    for (const QChar c : inteiro)
        if (c.isDigit())
            digitos.append(c);
    if (digitos.size() <= 6)
        return digitos;
    g.LogLinha(codigo, QStringLiteral("Estouro de Kilometragem"), QStringLiteral("E"),
               QStringLiteral("Campo \"%1\" excedeu o limite maximo de \"999.999 km\"").arg(campo),
               QStringLiteral("Entre no Módulo Compras, Clique no menu Frota > Cadastro de Veiculos > Localize a "
                              "placa: %1 e adeque o campo \"%2\" para menos de \"999.999 km\" depois vá para o menu "
                              "Relatórios > Frota > Inconsistência de Kilometragem e localize a placa %1 e altere no "
                              "campo KM da tabela todos os que estão acima do limite.")
                   .arg(placa, campo));
    return digitos.left(6);
}

}  // namespace

void quarv::gen::escreverCVC(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "CVC");
    const QDate inicio = g.contexto().inicioMes(), fim = g.contexto().fimMes();
    const auto& ent = g.contexto().entidades;

    // The start odometer is the highest of the previous month of the exercise
    // (January has none: the register's initial one), the end one the highest
    // of the month (none: the register's current one).
    const QHash<QString, quarv::db::Value> kmAnterior =
        g.contexto().mes > 1 ? maioresKm(g, ent, inicio.addMonths(-1), inicio.addDays(-1))
                      : QHash<QString, quarv::db::Value>();
    const QHash<QString, quarv::db::Value> kmDoMes = maioresKm(g, ent, inicio, fim);
    // Vehicles: the requisition items of the month (read through the payment
    // date) are first reduced to the vehicle, organ, cost centre and entity
    // they name (and, for the consumption, to the kind, fuel and origin,
    // summed), so that the unit look-ups run once per vehicle and cost centre.
    Consulta q("select distinct i.CODORGAO, (select first 1 tu.codaudesp from tabunidade tu inner join "
               "centrocusto cc on cc.poder = tu.poder and cc.orgao = tu.orgao and coalesce(cc.unidade, '00') = "
               "tu.unidade where (cc.placa = i.PLACA or cc.codccusto = i.CODCCUSTO) and cc.empresa = i.EMPRESA "
               "order by cc.codccusto) as CODUNIDADE, i.CODVEICULO, i.DESCVEICULO, i.MODELO, i.ANO, i.PLACA, "
               "i.CHASSI, i.NRSERIE, i.VEICULO, i.SITUACAO, i.TPDESLOCAMENTO, ");
    q << "i.KMINICIAL as QTDEINICIAL, i.KMATUAL as QTDEFINAL, cast('0' as varchar(1)) as TROCAHODHOR, cast('0' as varchar(1)) as QTDEHODHORANT, "
         "cast('0' as varchar(1)) as ATESTADOCONTROLE from (select distinct e.codaudesp as CODORGAO, i.codccusto "
         "as CODCCUSTO, i.empresa as EMPRESA, v.sequencia as CODVEICULO, v.modelo as DESCVEICULO, v.modelo as "
         "MODELO, v.ano as ANO, v.placa as PLACA, v.chassi as CHASSI, v.chassi as NRSERIE, "
      << LiteralSql(kCaseVeiculo)
      << " as VEICULO, case trim(v.vinculo) when 'CEDIDO' then '03' when 'LOCADO' then '02' else '01' end as "
         "SITUACAO, case when v.horimetro = 'S' then '02' else '01' end as TPDESLOCAMENTO, v.kminicial as "
         "KMINICIAL, v.kmatual as KMATUAL from requi r inner join icadreq i on i.id_requi = "
         "r.id_requi inner join veiculo v on v.placa = i.placa || '' inner join cadest pp on pp.cadpro = i.cadpro "
         "left join pt_cadpat p on p.codigo_pat = v.codigo_bem_par left join tabempresa e on e.empresa = "
         "coalesce(i.empresa, p.empresa_pat) left join conpla_tce t on t.balco = p.codigo_cpl_pat left join "
         "veiculo_tipo vt on vt.codigo_tip = v.codigo_tipo_vei where r.dtpag between "
      << valor(inicio) << " and " << valor(fim) << " and i.empresa " << emLista(ent)
      << " and pp.tipopro in ('C', 'L')) i order by 3, 1, 2";
    const auto veiculos = g.Abrir(q);

    // Consumption of the month per vehicle, kind, origin and allocation.
    Consulta d("select codOrgao, codUnidade, codVeiculo, tipoGasto, tpCombustivelLub, origemCombustivel, "
               "orgaoLotacao, unidadeLotacao, sum(quan2) as qtdeUtilizada from (select i.codOrgao, "
               "(select first 1 tu.codaudesp from tabunidade tu inner join centrocusto cc on cc.poder = tu.poder "
               "and cc.orgao = tu.orgao and coalesce(cc.unidade, '00') = tu.unidade where (cc.placa = i.placa or "
               "cc.codccusto = i.codccusto) and (cc.empresa = i.empresaOrgao or cc.empresa = i.empresa) order by "
               "cc.codccusto) as codUnidade, i.codVeiculo, i.tipoGasto, i.tpCombustivelLub, i.origemCombustivel, "
               "(select el.codaudesp from centrocusto cl inner join tabempresa el on el.empresa = cl.empresa where "
               "cl.codccusto = i.codccusto) as orgaoLotacao, (select first 1 tu.codaudesp from tabunidade tu inner "
               "join centrocusto cc on cc.poder = tu.poder and cc.orgao = tu.orgao and coalesce(cc.unidade, '00') = "
               "tu.unidade where cc.codccusto = i.codccusto) as unidadeLotacao, i.quan2 from (select e.codaudesp as "
               "codOrgao, e.empresa as empresaOrgao, v.placa, i.codccusto, i.empresa, v.sequencia as codVeiculo, ");
    d << CaseTipoGastoFrota() << " as tipoGasto, " << CaseTipoCombustivelFrota()
      << " as tpCombustivelLub, case when r.entr = 'S' and r.said = 'S' then '2' else '1' end as "
         "origemCombustivel, sum(i.quan2) as quan2 from icadreq i inner join cadest pp on pp.cadpro = i.cadpro "
         "inner join requi r on r.id_requi = i.id_requi inner join veiculo v on v.placa = i.placa || '' left join "
         "pt_cadpat p on p.codigo_pat = v.codigo_bem_par left join tabempresa e on e.empresa = coalesce(i.empresa, "
         "p.empresa_pat) where r.dtpag between "
      << valor(inicio) << " and " << valor(fim) << " and i.empresa " << emLista(ent)
      << " and r.said = 'S' and pp.tipopro in ('C', 'L') group by 1, 2, 3, 4, 5, 6, 7, 8, 9) i) group by 1, 2, 3, "
         "4, 5, 6, 7, 8 order by 1, 2, 3, 4, 5, 6, 7, 8";
    const auto consumo = g.Abrir(d);
    const auto empenhos = g.Abrir(EmpenhosCombustivel(g));

    const RegistroVinculado r10(kCVC10, veiculos);
    const RegistroVinculado r11(kCVC11, consumo);
    const RegistroVinculado r20(kCVC20, empenhos);
    const int orgao = posicaoColuna(veiculos, "CODORGAO"), unidade = posicaoColuna(veiculos, "CODUNIDADE"),
              veiculo = posicaoColuna(veiculos, "CODVEICULO"), placa = posicaoColuna(veiculos, "PLACA"),
              kmIni = posicaoColuna(veiculos, "QTDEINICIAL"), kmFim = posicaoColuna(veiculos, "QTDEFINAL"),
              tipo = posicaoColuna(veiculos, "VEICULO");
    const int quantidade = posicaoColuna(consumo, "qtdeUtilizada");
    // The consumption of a vehicle in its organ and unit. A vehicle without
    // organ or unit code is looked for under "00", which no row of the
    // consumption carries (a row without the code has none either): it has
    // no consumption line.
    const IndiceChave porVeiculo(consumo, {QStringLiteral("codOrgao"), QStringLiteral("codUnidade"),
                                           QStringLiteral("codVeiculo")},
                                 IndiceChave::Nulos::NuncaIguais);
    for (const auto& v : Linhas{veiculos}) {
        const QString p = texto(v[placa]);
        const QString chavePlaca = placaComparada(v[placa]);
        const auto anterior = kmAnterior.constFind(chavePlaca), doMes = kmDoMes.constFind(chavePlaca);
        const quarv::db::Value& kmInicial = anterior != kmAnterior.constEnd() ? *anterior : v[kmIni];
        const quarv::db::Value& kmFinal = doMes != kmDoMes.constEnd() ? *doMes : v[kmFim];
        const QString ini = odometro(g, kmInicial, QStringLiteral("L.CVC.0014"), QStringLiteral("KM Inicial"), p);
        const QString fin = odometro(g, kmFinal, QStringLiteral("L.CVC.0015"), QStringLiteral("KM Final"), p);
        // The kind's code holds the kind and the sub-kind.
        const QString veiculoTipo = texto(v[tipo]);
        g.motor().grava(r10, v,
                        {quarv::db::val(ini), quarv::db::val(fin), quarv::db::val(veiculoTipo.left(2)),
                         quarv::db::val(veiculoTipo.mid(2, 2))});
        for (const int i : porVeiculo.linhas({v[orgao], v[unidade], v[veiculo]})) {
            const auto& c = consumo.physicalRow(i);
            g.motor().grava(r11, c, {quarv::db::val(g.Arredonda_ret_String(decimalDe(c[quantidade]), 0))});
        }
    }
    for (const auto& e : Linhas{empenhos})
        g.motor().grava(r20, e);
    g.Fechar_Arquivo();
}
