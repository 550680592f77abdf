/*
 * Runs fixed SELECTs through an open connection, drains their rows and keeps the shortest time of
 * each. medirPiso takes one of the two static lists of reads, binds the dates and the entities,
 * and fills a MedidaPiso keyed by the name of the read; pisoDoLeiaute then adds up the times of
 * the names that leiturasPorLeiaute gives for a layout code. Those names are the one link between
 * the lists, the layout table and the results, and a mismatch shows up as missing time, not as an
 * error. Measuring therefore comes first, and with the monthly list when layouts are to be looked
 * up.
 */
#pragma once
// The floor of a monthly run: what the database itself needs to hand over the
// rows the monthly layouts are made of, measured by plain reads written here
// apart from the writers' queries (no writer's SQL is reused, so a slow
// writer query cannot hide in its own yardstick). Each read takes one source
// table (with the rows it is joined to by primary or foreign key) through
// its index for the month and the entities, or for the year up to the month
// where a layout accumulates (up to the year's end for the fuel ledger, which
// also opens on every earlier row); small registers are read whole.
//
// Each layout is charged with the reads of the tables it reads, so a file's
// run time can be set against its own floor; the run's floor counts each read
// once.

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>
#include <vector>

namespace quarv::bench {

// One timed read: its SQL text and the kind of period that fills its date markers. It holds bare
// pointers, which stay valid because the entries below are built from string literals.
struct LeituraPiso {
    // Key of this read in MedidaPiso and in leiturasPorLeiaute. It must be unique within a list: a
    // repeated name would overwrite the earlier time in the map, while the total would still count
    // both.
    const char* nome;
    // The number of "?" written here must equal the number of dates that medirPiso prepares for
    // the chosen period: none for Nenhum, one for AteFimDoAno, two for the others. The text may
    // hold "%E" once at most, because the entity values are bound a single time, and it must stand
    // before or after the whole group of date markers, not between them.
    const char* sql;  // "?" markers: see the parameters below
    // MesEAnterior: the month and the one before it within the year;
    // AteFimDoAno: one date, the year's last day (every earlier row counts).
    enum Parametros { Nenhum, Mes, MesEAnterior, AnoAteMes, ExercicioAteMes, AnoTodo, AteFimDoAno } parametros;
    bool porEntidade;  // "in (entities)" appended where the text ends with "in"
};

// %E: the entity list; the dates follow the order of the markers.
inline const std::vector<LeituraPiso>& leiturasPiso() {
    // Built on the first call and shared afterwards, so a reference to it can be kept, as the
    // default argument of medirPiso does. The left joins keep a driving row that has no partner,
    // such as a commitment without a creditor, and a row with several partners comes back several
    // times; the row counts are therefore those of the joined result, not of the source table. A
    // new read needs a name of its own here and, to be charged to a layout, the same name in
    // leiturasPorLeiaute.
    static const std::vector<LeituraPiso> l = {
        {"cadastros",
         "select e.*, u.*, d.* from tabempresa e join desdis d on d.empresa = e.empresa "
         "left join tabunidade u on u.codlo = d.codlo where e.empresa in %E",
         LeituraPiso::Nenhum, true},
        {"receitas_cadastro",
         "select r.*, t.* from recdis r left join rectab t on t.codre = r.codre where r.empresa in %E",
         LeituraPiso::Nenhum, true},
        {"responsaveis_fornecedores", "select r.* from responsaveis r where r.empresa in %E", LeituraPiso::Nenhum,
         true},
        {"empenhos_mes",
         "select a.*, f.nome, f.insmf from despes a join desdis b on b.ficha = a.ficha "
         "left join desfor f on f.codif = a.codif where a.datae between ? and ? and b.empresa in %E",
         LeituraPiso::Mes, true},
        {"obras", "select o.*, f.* from cadobra o left join cadobrafiscal f on f.numobra = o.numero where o.empresa in %E",
         LeituraPiso::Nenhum, true},
        {"contratos",
         "select c.*, o.codobra from contratos c left join contratos_obra o on o.contrato = c.codigo "
         "where c.empresa in %E",
         LeituraPiso::Nenhum, true},
        {"liquidacoes_mes",
         "select l.*, a.nempg, a.catec, f.nome from desliq l join despes a on a.pkemp = l.pkemp "
         "join desdis b on b.ficha = a.ficha left join desfor f on f.codif = a.codif "
         "where l.datae between ? and ? and b.empresa in %E",
         LeituraPiso::Mes, true},
        {"documentos_mes",
         "select n.* from desliq l join nota n on n.pkemp = l.pkemp and n.numsub = l.numsub "
         "where l.datae between ? and ?",
         LeituraPiso::Mes, false},
        {"documentos_outros_mes",
         "select n.* from desliq l join desliq_docfiscal n on n.pkemp = l.pkemp and n.numsub = l.numsub "
         "where l.datae between ? and ?",
         LeituraPiso::Mes, false},
        {"pagamentos_mes",
         "select r.*, o.*, a.nempg, a.pkempa, f.nome from rateio_pagamento r join ordpag o on o.ordpg = r.ordpg "
         "join despes a on a.pkemp = r.pkemp left join desfor f on f.codif = o.codif "
         "where r.dtlan between ? and ? and r.empresa in %E",
         LeituraPiso::Mes, true},
        {"parcelas_mes",
         "select s.*, p.* from rateio_pagamento r join subord s on s.ordpg = r.ordpg and s.pkemp = r.pkemp "
         "join dessub p on p.pkemp = s.pkemp and p.numsub = s.numsub where r.dtlan between ? and ? and r.empresa in %E",
         LeituraPiso::Mes, true},
        {"receitas_ano",
         "select z.*, y.empresa from receit z join recdis y on y.ficha = z.ficha where z.dtlan between ? and ?",
         LeituraPiso::AnoAteMes, false},
        {"alteracoes_receita_ano", "select z.* from recalp z where z.dtlan between ? and ?", LeituraPiso::AnoAteMes,
         false},
        {"restos",
         "select a.*, f.nome from desdis b join despes a on a.ficha = b.ficha left join desfor f on f.codif = a.codif "
         "where b.balco starting with '3211' and b.empresa in %E",
         LeituraPiso::Nenhum, true},
        {"caixa_mes",
         "select o.*, c.*, d.* from ordcai o join descon c on c.conta = o.conta "
         "left join descon_detalhe d on d.conta = o.conta and d.contad = o.contad where o.dtlan between ? and ?",
         LeituraPiso::Mes, false},
        // The cash rows of the year up to the month (the account balances).
        {"caixa_ano",
         "select o.*, c.*, d.* from ordcai o join descon c on c.conta = o.conta "
         "left join descon_detalhe d on d.conta = o.conta and d.contad = o.contad where o.dtlan between ? and ?",
         LeituraPiso::AnoAteMes, false},
        {"contas", "select c.*, d.* from descon c left join descon_detalhe d on d.conta = c.conta",
         LeituraPiso::Nenhum, false},
        {"extraorcamentario", "select x.* from extra x where x.empresa in %E", LeituraPiso::Nenhum, true},
        {"alteracoes_orcamento_mes", "select a.* from desald a where a.dtlan between ? and ?", LeituraPiso::Mes,
         false},
        // The requisitions paid in the month and in the month before it (its
        // highest odometers are the month's start ones), with their items and
        // the items' products.
        {"frota_mes",
         "select r.*, i.*, p.tipopro from requi r left join icadreq i on i.id_requi = r.id_requi "
         "left join cadest p on p.cadpro = i.cadpro where r.dtpag between ? and ?",
         LeituraPiso::MesEAnterior, false},
        {"frota_cadastros",
         "select v.*, t.*, b.* from veiculo v left join veiculo_tipo t on t.codigo_tip = v.codigo_tipo_vei "
         "left join pt_cadpat b on b.codigo_pat = v.codigo_bem_par",
         LeituraPiso::Nenhum, false},
        {"centros_custo", "select c.* from centrocusto c where c.empresa in %E", LeituraPiso::Nenhum, true},
        {"diario_mes", "select d.* from condia_tce d where d.ug in %E and d.datae between ? and ?", LeituraPiso::Mes,
         true},
        // The entities alone and the units (small registers), for the layouts
        // that read no budget sheet.
        {"entidades", "select e.* from tabempresa e where e.empresa in %E", LeituraPiso::Nenhum, true},
        {"unidades", "select u.* from tabunidade u", LeituraPiso::Nenhum, false},
        {"cliente", "select c.* from cadcli c", LeituraPiso::Nenhum, false},
        {"projecoes_ldo", "select p.* from ldo_projecao p", LeituraPiso::Nenhum, false},
        {"plano_contas_tce", "select p.* from conpla_tce p", LeituraPiso::Nenhum, false},
        {"deducoes_receita", "select d.* from recorc_deducoes d", LeituraPiso::Nenhum, false},
        {"tipos_documento", "select t.* from tipo_doc_financeiro t", LeituraPiso::Nenhum, false},
        {"ordens_credito", "select o.* from ordcre o", LeituraPiso::Nenhum, false},
        {"grupos_vinculo", "select v.* from vingrupo v", LeituraPiso::Nenhum, false},
        {"fiscais_obra", "select f.* from cadfiscal f", LeituraPiso::Nenhum, false},
        {"transferencias_entidades", "select t.* from transfentidade t", LeituraPiso::Nenhum, false},
        {"licitacoes", "select h.*, g.* from cadlicitacao h left join cadlic g on g.numlic = h.numlic",
         LeituraPiso::Nenhum, false},
        {"contratos_complementos",
         "select p.*, f.nome, f.insmf from contratos c left join contratos_publicacoes p on p.contrato = c.codigo "
         "left join desfor f on f.codif = c.codif where c.empresa in %E",
         LeituraPiso::Nenhum, true},
        {"contratos_aditamentos",
         "select t.* from contratos c join contratosaditamento t on t.contrato = c.codigo where c.empresa in %E",
         LeituraPiso::Nenhum, true},
        {"dcl", "select d.* from quarv_dcl d where d.empresa in %E", LeituraPiso::Nenhum, true},
        {"dic",
         "select d.*, x.*, f.nome from quarv_dic d left join quarv_dic_detalhe x on x.coddic = d.coddic "
         "left join desfor f on f.codif = d.codif where d.empresa in %E",
         LeituraPiso::Nenhum, true},
        // The month's receipts of the entities (extra-budgetary and annulled
        // revenue), and those withheld from the month's payments.
        {"receitas_mes",
         "select z.*, y.* from receit z join recdis y on y.ficha = z.ficha where z.dtlan between ? and ? "
         "and y.empresa in %E",
         LeituraPiso::Mes, true},
        {"retencoes_mes",
         "select z.*, y.empresa from rateio_pagamento r join receit z on z.pkemp = r.pkemp and z.numsub = r.numsub "
         "join recdis y on y.ficha = z.ficha where r.dtlan between ? and ? and r.empresa in %E",
         LeituraPiso::Mes, true},
        // The liquidations of the parcels paid or annulled in the month.
        {"liquidacoes_pagas_mes",
         "select l.* from rateio_pagamento r join dessub p on p.pkemp = r.pkemp and p.numsub = r.numsub "
         "join desliq l on l.pkemp = p.pkemp and l.numsub = p.numliq where r.dtlan between ? and ? "
         "and r.empresa in %E",
         LeituraPiso::Mes, true},
        {"transferencias_mes", "select t.* from transferencia t where t.dtlan between ? and ?", LeituraPiso::Mes,
         false},
        // The rows each diary entry of the month points at: its sheets, creditor,
        // commitment and receipt.
        {"diario_vinculos_mes",
         "select d.codigo, f.ficha_extra, r.ficha_extra, p.nome, p.insmf, e.nempg, e.transfentidade, z.nlanc, "
         "z.transfentidade from condia_tce d left join desdis f on f.ficha = d.ficha_des "
         "left join recdis r on r.ficha = d.ficha_rec left join desfor p on p.codif = d.codif "
         "left join despes e on e.pkemp = d.pkemp left join receit z on z.nlanc = d.receit "
         "where d.ug in %E and d.datae between ? and ?",
         LeituraPiso::Mes, true},
        // The fuel and lubricant stock: every requisition item of the entity up
        // to the year's end (the ledger's opening takes the earlier ones), with
        // its product.
        {"estoque_ate_fim_do_ano",
         "select i.*, r.dtpag, r.entr, r.said, p.tipopro, p.tipocomb, p.disc1 from requi r "
         "join icadreq i on i.id_requi = r.id_requi join cadest p on p.cadpro = i.cadpro "
         "where r.dtpag <= ? and i.empresa in %E",
         LeituraPiso::AteFimDoAno, true},
    };
    return l;
}

// The reads each monthly layout is made of (the layouts not listed read the registers only).
inline const std::map<QString, QStringList>& leiturasPorLeiaute() {
    // Keys are upper-case codes without the digits of the month, the form ObservadorTempos::codigo
    // makes of a file name ("REC0519.txt" gives "REC"), and the lookup is case-sensitive. The
    // values must match names in leiturasPiso letter by letter, since an unknown one adds nothing
    // to the floor and raises no error. A name repeated inside one layout would be added twice.
    // Layouts share reads: "contas" is charged in full to REC and again to ARE, so the layouts'
    // floors add up to more than the run's total.
    static const std::map<QString, QStringList> m = {
        {QStringLiteral("IDE"), {QStringLiteral("entidades"), QStringLiteral("cliente")}},
        {QStringLiteral("ORGAO"), {QStringLiteral("entidades"), QStringLiteral("responsaveis_fornecedores")}},
        {QStringLiteral("ISI"), {QStringLiteral("entidades")}},
        {QStringLiteral("UOC"), {QStringLiteral("cadastros"), QStringLiteral("extraorcamentario"),
                                 QStringLiteral("receitas_cadastro"), QStringLiteral("responsaveis_fornecedores")}},
        {QStringLiteral("REC"), {QStringLiteral("cadastros"), QStringLiteral("receitas_cadastro"),
                                 QStringLiteral("receitas_ano"), QStringLiteral("alteracoes_receita_ano"),
                                 QStringLiteral("deducoes_receita"), QStringLiteral("contas")}},
        {QStringLiteral("ARE"), {QStringLiteral("cadastros"), QStringLiteral("receitas_cadastro"),
                                 QStringLiteral("receitas_mes"), QStringLiteral("deducoes_receita"),
                                 QStringLiteral("contas")}},
        {QStringLiteral("AOC"), {QStringLiteral("cadastros"), QStringLiteral("alteracoes_orcamento_mes")}},
        {QStringLiteral("COB"), {QStringLiteral("cadastros"), QStringLiteral("obras"), QStringLiteral("contratos"),
                                 QStringLiteral("empenhos_mes"), QStringLiteral("fiscais_obra")}},
        {QStringLiteral("EMP"), {QStringLiteral("cadastros"), QStringLiteral("empenhos_mes"), QStringLiteral("obras"),
                                 QStringLiteral("contratos"), QStringLiteral("responsaveis_fornecedores"),
                                 QStringLiteral("licitacoes")}},
        {QStringLiteral("ANL"), {QStringLiteral("cadastros"), QStringLiteral("empenhos_mes"), QStringLiteral("obras"),
                                 QStringLiteral("contratos")}},
        {QStringLiteral("EOC"), {QStringLiteral("cadastros"), QStringLiteral("empenhos_mes"),
                                 QStringLiteral("contratos"), QStringLiteral("obras")}},
        {QStringLiteral("LQD"), {QStringLiteral("cadastros"), QStringLiteral("liquidacoes_mes"),
                                 QStringLiteral("documentos_mes"), QStringLiteral("documentos_outros_mes"),
                                 QStringLiteral("responsaveis_fornecedores")}},
        {QStringLiteral("ALQ"), {QStringLiteral("cadastros"), QStringLiteral("liquidacoes_mes"),
                                 QStringLiteral("documentos_mes"), QStringLiteral("documentos_outros_mes")}},
        {QStringLiteral("EXT"), {QStringLiteral("cadastros"), QStringLiteral("extraorcamentario"),
                                 QStringLiteral("contas"), QStringLiteral("receitas_mes"),
                                 QStringLiteral("pagamentos_mes"), QStringLiteral("transferencias_entidades")}},
        {QStringLiteral("AEX"), {QStringLiteral("cadastros"), QStringLiteral("extraorcamentario"),
                                 QStringLiteral("contas"), QStringLiteral("receitas_mes"),
                                 QStringLiteral("pagamentos_mes"), QStringLiteral("parcelas_mes")}},
        {QStringLiteral("OPS"), {QStringLiteral("cadastros"), QStringLiteral("pagamentos_mes"),
                                 QStringLiteral("parcelas_mes"), QStringLiteral("contas"),
                                 QStringLiteral("responsaveis_fornecedores"), QStringLiteral("extraorcamentario"),
                                 QStringLiteral("retencoes_mes"), QStringLiteral("liquidacoes_pagas_mes"),
                                 QStringLiteral("tipos_documento")}},
        {QStringLiteral("AOP"), {QStringLiteral("cadastros"), QStringLiteral("pagamentos_mes"),
                                 QStringLiteral("parcelas_mes"), QStringLiteral("contas"),
                                 QStringLiteral("extraorcamentario"), QStringLiteral("retencoes_mes"),
                                 QStringLiteral("liquidacoes_pagas_mes"), QStringLiteral("tipos_documento"),
                                 QStringLiteral("ordens_credito")}},
        {QStringLiteral("CON"), {QStringLiteral("entidades"), QStringLiteral("unidades"), QStringLiteral("contratos"),
                                 QStringLiteral("obras"), QStringLiteral("licitacoes"),
                                 QStringLiteral("contratos_complementos"), QStringLiteral("contratos_aditamentos")}},
        {QStringLiteral("RSP"), {QStringLiteral("cadastros"), QStringLiteral("restos"),
                                 QStringLiteral("pagamentos_mes")}},
        {QStringLiteral("CTB"), {QStringLiteral("entidades"), QStringLiteral("unidades"), QStringLiteral("contas"),
                                 QStringLiteral("caixa_ano")}},
        {QStringLiteral("TRB"), {QStringLiteral("entidades"), QStringLiteral("unidades"), QStringLiteral("contas"),
                                 QStringLiteral("transferencias_mes")}},
        {QStringLiteral("TFR"), {QStringLiteral("entidades"), QStringLiteral("unidades"), QStringLiteral("contas"),
                                 QStringLiteral("transferencias_mes")}},
        {QStringLiteral("CVC"), {QStringLiteral("cadastros"), QStringLiteral("frota_mes"),
                                 QStringLiteral("frota_cadastros"), QStringLiteral("centros_custo"),
                                 QStringLiteral("empenhos_mes"), QStringLiteral("plano_contas_tce")}},
        {QStringLiteral("ECL"), {QStringLiteral("entidades"), QStringLiteral("unidades"),
                                 QStringLiteral("centros_custo"), QStringLiteral("empenhos_mes"),
                                 QStringLiteral("estoque_ate_fim_do_ano")}},
        {QStringLiteral("DCL"), {QStringLiteral("entidades"), QStringLiteral("unidades"), QStringLiteral("dcl")}},
        {QStringLiteral("DIC"), {QStringLiteral("entidades"), QStringLiteral("unidades"), QStringLiteral("dic")}},
        {QStringLiteral("PAR"), {QStringLiteral("entidades"), QStringLiteral("cliente"),
                                 QStringLiteral("projecoes_ldo")}},
        {QStringLiteral("DFR"), {QStringLiteral("entidades"), QStringLiteral("contas"), QStringLiteral("caixa_mes"),
                                 QStringLiteral("grupos_vinculo")}},
        {QStringLiteral("LNC"), {QStringLiteral("entidades"), QStringLiteral("unidades"), QStringLiteral("diario_mes"),
                                 QStringLiteral("diario_vinculos_mes"), QStringLiteral("contas"),
                                 QStringLiteral("plano_contas_tce"), QStringLiteral("extraorcamentario"),
                                 QStringLiteral("transferencias_mes"), QStringLiteral("transferencias_entidades")}},
    };
    return m;
}

// The balance run's floor: the year's rows of the same source tables.
inline const std::vector<LeituraPiso>& leiturasPisoBalanco() {
    // Meant to be passed to medirPiso in place of the monthly list. Some names occur in both lists
    // with another extent: "receitas_ano" stops at the month's end there and runs to the year's
    // last day here, and "caixa_ano" leaves out the account details here. The results of the two
    // lists therefore belong in separate MedidaPiso objects. These reads use either no dates or
    // the whole year, so the month given to medirPiso does not change what they fetch.
    static const std::vector<LeituraPiso> l = {
        {"cadastros",
         "select e.*, u.*, d.* from tabempresa e join desdis d on d.empresa = e.empresa "
         "left join tabunidade u on u.codlo = d.codlo where e.empresa in %E",
         LeituraPiso::Nenhum, true},
        {"receitas_cadastro",
         "select r.*, t.* from recdis r left join rectab t on t.codre = r.codre where r.empresa in %E",
         LeituraPiso::Nenhum, true},
        {"empenhos_ano",
         "select a.*, f.nome from despes a join desdis b on b.ficha = a.ficha "
         "left join desfor f on f.codif = a.codif where a.datae between ? and ? and b.empresa in %E",
         LeituraPiso::AnoTodo, true},
        {"restos",
         "select a.*, f.nome from desdis b join despes a on a.ficha = b.ficha left join desfor f on f.codif = a.codif "
         "where b.balco starting with '3211' and b.empresa in %E",
         LeituraPiso::Nenhum, true},
        {"liquidacoes_ano",
         "select l.* from desliq l join despes a on a.pkemp = l.pkemp join desdis b on b.ficha = a.ficha "
         "where l.datae between ? and ? and b.empresa in %E",
         LeituraPiso::AnoTodo, true},
        {"pagamentos_ano",
         "select r.*, o.* from rateio_pagamento r join ordpag o on o.ordpg = r.ordpg "
         "where r.dtlan between ? and ? and r.empresa in %E",
         LeituraPiso::AnoTodo, true},
        {"receitas_ano",
         "select z.*, y.empresa from receit z join recdis y on y.ficha = z.ficha where z.dtlan between ? and ?",
         LeituraPiso::AnoTodo, false},
        {"alteracoes_receita_ano", "select z.* from recalp z where z.dtlan between ? and ?", LeituraPiso::AnoTodo,
         false},
        {"alteracoes_orcamento_ano", "select a.* from desald a where a.dtlan between ? and ?", LeituraPiso::AnoTodo,
         false},
        {"caixa_ano",
         "select o.*, c.* from ordcai o join descon c on c.conta = o.conta where o.dtlan between ? and ?",
         LeituraPiso::AnoTodo, false},
        {"diario_ano", "select d.* from condia_tce d where d.ug in %E and d.datae between ? and ?",
         LeituraPiso::AnoTodo, true},
    };
    return l;
}

// Result of one pass over a list of reads. A read ends up either in both maps or in falhas:
// medirPiso writes the maps only after all its repetitions have succeeded.
struct MedidaPiso {
    std::map<QString, double> segundos;  // best time of each read
    // Rows handed over by one execution, the last one, not the sum over the repetitions. It uses
    // the same keys as segundos.
    std::map<QString, long long> linhas;
    // Seconds, the sum of the best times of the reads that worked. Refused reads are left out, so
    // a total with entries in falhas covers less than the whole list.
    double total = 0;                    // each read once
    // One text per refused read, in the form "name: message", with the message cut to 160
    // characters.
    QStringList falhas;                  // reads the database refused (a table missing)
};

// Each read --repeticoes times, the best kept.
inline MedidaPiso medirPiso(db::Connection& conexao, int exercicio, int mes, const std::vector<int>& entidades,
                            int repeticoes, const std::vector<LeituraPiso>& leituras = leiturasPiso()) {
    // Lower bound of the year-to-date and whole-year reads, and also the limit below which the
    // "month before" may not fall.
    const QDate inicioAno(exercicio, 1, 1);
    // mes must be 1 to 12 for the monthly list. Another value makes this date invalid, and with it
    // the month's end derived from it.
    const QDate inicioMes(exercicio, mes, 1);
    // Last day of the month, found from its length so that leap years come out right: February
    // with 28 days gives the 1st plus 27 days, the 28th. SQL's "between" includes both bounds, so
    // the last day itself is what has to be bound.
    const QDate fimMes = inicioMes.addDays(inicioMes.daysInMonth() - 1);
    QStringList marcas;
    db::Params lista;
    // Builds the text of the list and its values side by side, one marker for one code, so that
    // their counts cannot drift apart.
    for (int e : entidades) {
        marcas << QStringLiteral("?");
        lista.push_back(db::val(e));
    }
    // Entities 1 and 2 give "(?, ?)", with the values 1 and 2 waiting in lista. With no entity the
    // text would be "()", which is not valid SQL, so entidades must hold at least one code for the
    // reads that contain "%E".
    const QString emLista = QStringLiteral("(") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
    MedidaPiso r;
    for (const LeituraPiso& l : leituras) {
        // A copy for this round, because "%E" is replaced in it below while the shared list has to
        // keep its placeholder for the next call.
        QString sql = QString::fromLatin1(l.sql);
        // The markers in the order they appear in the text.
        db::Params p;
        // Both positions are taken before "%E" is expanded. Afterwards the list's own question
        // marks would be in the text too, and the first "?" would no longer tell where the dates
        // begin. Either position is -1 when the text has no such part.
        const int posLista = int(sql.indexOf(QStringLiteral("%E")));
        const int posData = int(sql.indexOf(QLatin1Char('?')));
        db::Params datas;
        // Chooses the date values in the order of their markers: the start first, then the end.
        switch (l.parametros) {
        case LeituraPiso::Mes: datas = {db::val(inicioMes), db::val(fimMes)}; break;
        case LeituraPiso::MesEAnterior:
            // For March this gives 1 February to 31 March. For January the month before would
            // start on 1 December of the previous year, so the later of the two dates, 1 January,
            // is taken and the read stays within the year.
            datas = {db::val(std::max(inicioAno, inicioMes.addMonths(-1))), db::val(fimMes)};
            break;
        case LeituraPiso::AnoAteMes:
        // Both kinds give the same range, from 1 January to the last day of the month: for month
        // 5, 1 January to 31 May.
        case LeituraPiso::ExercicioAteMes: datas = {db::val(inicioAno), db::val(fimMes)}; break;
        case LeituraPiso::AnoTodo: datas = {db::val(inicioAno), db::val(QDate(exercicio, 12, 31))}; break;
        // A single upper bound, for a text with one marker such as "r.dtpag <= ?". There is no
        // lower bound, so rows of earlier years are read as well.
        case LeituraPiso::AteFimDoAno: datas = {db::val(QDate(exercicio, 12, 31))}; break;
        // No dates to bind; datas stays empty and the entities, if the text asks for them, are the
        // only parameters.
        case LeituraPiso::Nenhum: break;
        }
        // Parameters are bound by position, so their order has to follow the text. In "diario_mes"
        // the entity list comes first: entities 1 and 2 with month 5 bind 1, 2, 1 May, 31 May. A
        // text with a list and no dates also comes through here and binds the entities alone.
        if (posLista >= 0 && (posData < 0 || posLista < posData)) {
            p = lista;
            p.insert(p.end(), datas.begin(), datas.end());
        } else {
            // The dates come first, as in "empenhos_mes": the same input binds 1 May, 31 May, 1,
            // 2. A text without "%E" gets just its dates, and one with neither part, such as
            // "unidades", runs without parameters.
            p = datas;
            if (posLista >= 0)
                p.insert(p.end(), lista.begin(), lista.end());
        }
        // From here on the number of "?" in the text equals the size of p, as long as the entry
        // keeps to the marker rules of LeituraPiso.
        sql.replace(QStringLiteral("%E"), emLista);
        // A start value in seconds that any real execution falls below. repeticoes must be at
        // least 1: with 0 the loop would not run and this value would be recorded as the time of
        // the read.
        double melhor = 1e9;
        long long linhas = 0;
        try {
            for (int i = 0; i < repeticoes; ++i) {
                // The best time is kept rather than the mean, since a first execution may pay for
                // loading pages that later ones find in memory, and other work on the machine can
                // only add time. With one repetition the result is that single execution.
                QElapsedTimer t;
                t.start();
                // Reset for each execution, otherwise 3 repetitions over 100 rows would report 300
                // instead of 100.
                linhas = 0;
                // The callback does nothing but count, so the time is that of running the query
                // and delivering its rows, without any formatting or writing of a file.
                conexao.forEachRow(sql, p, {nullptr, [&linhas](const std::vector<db::Value>&) { ++linhas; }});
                // The clock is read after forEachRow has returned, so the time covers the whole
                // call, not just the wait for the first row. Nanoseconds divided by 1e9 give
                // seconds.
                melhor = std::min(melhor, t.nsecsElapsed() / 1e9);
            }
        } catch (const db::DbError& e) {
            // One refused read does not stop the measuring; the name goes first so that the entry
            // can be traced to its SQL. Exceptions other than DbError are not caught here and end
            // the whole measurement.
            r.falhas << QStringLiteral("%1: %2").arg(QLatin1String(l.nome), e.message().left(160));
            // Skips the bookkeeping below. A failure in a later repetition also drops the times
            // already taken for this read, so no partial result gets into the maps or the total.
            continue;
        }
        // Keyed by the bare name, which is what pisoDoLeiaute looks for.
        r.segundos[QLatin1String(l.nome)] = melhor;
        r.linhas[QLatin1String(l.nome)] = linhas;
        // Added once for each read in the list, however many layouts use it. This makes total the
        // floor of the run, which summing pisoDoLeiaute over the layouts would not give.
        r.total += melhor;
    }
    return r;
}

// The floor of one layout: its reads, the registers when it names none.
inline double pisoDoLeiaute(const MedidaPiso& m, const QString& codigo) {
    // codigo must already be in the form of the table's keys; "REC0519.txt" or "rec" would not be
    // found and would be treated as an unlisted layout.
    const auto& porLeiaute = leiturasPorLeiaute();
    const auto it = porLeiaute.find(codigo);
    // An unlisted code is charged with the "cadastros" read alone. A mistyped code takes the same
    // path, so a plausible small floor is no proof that the layout is in the table.
    const QStringList leituras = it != porLeiaute.end() ? it->second : QStringList{QStringLiteral("cadastros")};
    double s = 0;
    for (const QString& l : leituras) {
        // Uses find because a name may have no time: the database refused the read, or m was
        // measured with a list that lacks it. Such a read counts as zero, so the floor comes out
        // lower than the layout's full set of reads; falhas tells which reads were refused.
        const auto v = m.segundos.find(l);
        if (v != m.segundos.end())
            s += v->second;
    }
    // In seconds. With 0.01 for "entidades", 0.01 for "unidades", 0.05 for "contas" and 0.03 for
    // "transferencias_mes", TRB gives 0.10. The result is 0 when none of the layout's reads has a
    // time, which a caller must allow for before dividing by it.
    return s;
}

}  // namespace quarv::bench
