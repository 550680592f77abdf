#pragma once
// The floor of a monthly run: what the database itself needs to hand over the
// rows the monthly layouts are made of, measured by plain reads written here
// apart from the writers' queries (no writer's SQL is reused, so a slow
// writer query cannot hide in its own yardstick). Each read takes one source
// table (with the rows it is joined to by primary or foreign key) through
// its index for the month and the entities, or for the year up to the month
// where a layout accumulates; small registers are read whole.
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

struct LeituraPiso {
    const char* nome;
    const char* sql;  // "?" markers: see the parameters below
    // MesEAnterior: the month and the one before it within the year.
    enum Parametros { Nenhum, Mes, MesEAnterior, AnoAteMes, ExercicioAteMes, AnoTodo } parametros;
    bool porEntidade;  // "in (entities)" appended where the text ends with "in"
};

// %E: the entity list; the dates follow the order of the markers.
inline const std::vector<LeituraPiso>& leiturasPiso() {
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
    };
    return l;
}

// The reads each monthly layout is made of (the layouts not listed read the registers only).
inline const std::map<QString, QStringList>& leiturasPorLeiaute() {
    static const std::map<QString, QStringList> m = {
        {QStringLiteral("REC"), {QStringLiteral("receitas_cadastro"), QStringLiteral("receitas_ano"),
                                 QStringLiteral("alteracoes_receita_ano")}},
        {QStringLiteral("ARE"), {QStringLiteral("receitas_cadastro"), QStringLiteral("receitas_ano")}},
        {QStringLiteral("AOC"), {QStringLiteral("cadastros"), QStringLiteral("alteracoes_orcamento_mes")}},
        {QStringLiteral("COB"), {QStringLiteral("obras"), QStringLiteral("contratos"), QStringLiteral("empenhos_mes")}},
        {QStringLiteral("EMP"), {QStringLiteral("cadastros"), QStringLiteral("empenhos_mes"), QStringLiteral("obras"),
                                 QStringLiteral("contratos"), QStringLiteral("responsaveis_fornecedores")}},
        {QStringLiteral("ANL"), {QStringLiteral("cadastros"), QStringLiteral("empenhos_mes"), QStringLiteral("obras")}},
        {QStringLiteral("EOC"), {QStringLiteral("cadastros"), QStringLiteral("contratos"), QStringLiteral("obras")}},
        {QStringLiteral("LQD"), {QStringLiteral("cadastros"), QStringLiteral("liquidacoes_mes"),
                                 QStringLiteral("documentos_mes"), QStringLiteral("documentos_outros_mes"),
                                 QStringLiteral("responsaveis_fornecedores")}},
        {QStringLiteral("ALQ"), {QStringLiteral("cadastros"), QStringLiteral("liquidacoes_mes"),
                                 QStringLiteral("documentos_mes"), QStringLiteral("documentos_outros_mes")}},
        {QStringLiteral("EXT"), {QStringLiteral("extraorcamentario"), QStringLiteral("contas")}},
        {QStringLiteral("AEX"), {QStringLiteral("extraorcamentario"), QStringLiteral("pagamentos_mes"),
                                 QStringLiteral("receitas_ano")}},
        {QStringLiteral("OPS"), {QStringLiteral("cadastros"), QStringLiteral("pagamentos_mes"),
                                 QStringLiteral("parcelas_mes"), QStringLiteral("contas"),
                                 QStringLiteral("responsaveis_fornecedores")}},
        {QStringLiteral("AOP"), {QStringLiteral("cadastros"), QStringLiteral("pagamentos_mes"),
                                 QStringLiteral("parcelas_mes"), QStringLiteral("contas")}},
        {QStringLiteral("CON"), {QStringLiteral("contratos"), QStringLiteral("obras")}},
        {QStringLiteral("RSP"), {QStringLiteral("restos"), QStringLiteral("pagamentos_mes")}},
        {QStringLiteral("CTB"), {QStringLiteral("contas"), QStringLiteral("caixa_mes")}},
        {QStringLiteral("DFR"), {QStringLiteral("contas"), QStringLiteral("caixa_mes")}},
        {QStringLiteral("CVC"), {QStringLiteral("cadastros"), QStringLiteral("frota_mes"),
                                 QStringLiteral("frota_cadastros"), QStringLiteral("centros_custo"),
                                 QStringLiteral("empenhos_mes")}},
        {QStringLiteral("LNC"), {QStringLiteral("diario_mes"), QStringLiteral("contas")}},
    };
    return m;
}

// The balance run's floor: the year's rows of the same source tables.
inline const std::vector<LeituraPiso>& leiturasPisoBalanco() {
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

struct MedidaPiso {
    std::map<QString, double> segundos;  // best time of each read
    std::map<QString, long long> linhas;
    double total = 0;                    // each read once
    QStringList falhas;                  // reads the database refused (a table missing)
};

// Each read --repeticoes times, the best kept.
inline MedidaPiso medirPiso(db::Connection& conexao, int exercicio, int mes, const std::vector<int>& entidades,
                            int repeticoes, const std::vector<LeituraPiso>& leituras = leiturasPiso()) {
    const QDate inicioAno(exercicio, 1, 1);
    const QDate inicioMes(exercicio, mes, 1);
    const QDate fimMes = inicioMes.addDays(inicioMes.daysInMonth() - 1);
    QStringList marcas;
    db::Params lista;
    for (int e : entidades) {
        marcas << QStringLiteral("?");
        lista.push_back(db::val(e));
    }
    const QString emLista = QStringLiteral("(") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
    MedidaPiso r;
    for (const LeituraPiso& l : leituras) {
        QString sql = QString::fromLatin1(l.sql);
        // The markers in the order they appear in the text.
        db::Params p;
        const int posLista = int(sql.indexOf(QStringLiteral("%E")));
        const int posData = int(sql.indexOf(QLatin1Char('?')));
        db::Params datas;
        switch (l.parametros) {
        case LeituraPiso::Mes: datas = {db::val(inicioMes), db::val(fimMes)}; break;
        case LeituraPiso::MesEAnterior:
            datas = {db::val(std::max(inicioAno, inicioMes.addMonths(-1))), db::val(fimMes)};
            break;
        case LeituraPiso::AnoAteMes:
        case LeituraPiso::ExercicioAteMes: datas = {db::val(inicioAno), db::val(fimMes)}; break;
        case LeituraPiso::AnoTodo: datas = {db::val(inicioAno), db::val(QDate(exercicio, 12, 31))}; break;
        case LeituraPiso::Nenhum: break;
        }
        if (posLista >= 0 && (posData < 0 || posLista < posData)) {
            p = lista;
            p.insert(p.end(), datas.begin(), datas.end());
        } else {
            p = datas;
            if (posLista >= 0)
                p.insert(p.end(), lista.begin(), lista.end());
        }
        sql.replace(QStringLiteral("%E"), emLista);
        double melhor = 1e9;
        long long linhas = 0;
        try {
            for (int i = 0; i < repeticoes; ++i) {
                QElapsedTimer t;
                t.start();
                linhas = 0;
                conexao.forEachRow(sql, p, {nullptr, [&linhas](const std::vector<db::Value>&) { ++linhas; }});
                melhor = std::min(melhor, t.nsecsElapsed() / 1e9);
            }
        } catch (const db::DbError& e) {
            r.falhas << QStringLiteral("%1: %2").arg(QLatin1String(l.nome), e.message().left(160));
            continue;
        }
        r.segundos[QLatin1String(l.nome)] = melhor;
        r.linhas[QLatin1String(l.nome)] = linhas;
        r.total += melhor;
    }
    return r;
}

// The floor of one layout: its reads, the registers when it names none.
inline double pisoDoLeiaute(const MedidaPiso& m, const QString& codigo) {
    const auto& porLeiaute = leiturasPorLeiaute();
    const auto it = porLeiaute.find(codigo);
    const QStringList leituras = it != porLeiaute.end() ? it->second : QStringList{QStringLiteral("cadastros")};
    double s = 0;
    for (const QString& l : leituras) {
        const auto v = m.segundos.find(l);
        if (v != m.segundos.end())
            s += v->second;
    }
    return s;
}

}  // namespace quarv::bench
