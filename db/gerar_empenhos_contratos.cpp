// Procurement, works, contracts and budget alterations around the
// commitments: the commitments' procurement and contract columns, their
// annulments, the carried-over commitments' cancellations and payments, the
// works with their inspectors, the contracts with their amendments, and the
// month's appropriation alterations with their decrees and laws. Every
// entity with a budget gets clean cases every month; the health fund carries
// the validation cases of these layouts in June.

#include "db/contexto.h"
#include "db/documentos.h"
#include "db/etapas.h"
#include "db/insercao.h"
#include "db/nomes.h"
#include "db/valores.h"
#include "platform/db/connection.h"

#include <map>

namespace quarv::demodb {

namespace {

// The entity and month that carry the validation cases.
constexpr int kEntidadeCasos = 3;
constexpr int kMesCasos = 6;

// Cuts the day to the length of the month: day 30 of February 2019 becomes the 28th. The month
// itself is not corrected, so a caller passing mes + 1 must stop before December; month 13 gives
// an invalid date.
QDate dia(int ano, int mes, int d) { return QDate(ano, mes, std::min(d, QDate(ano, mes, 1).daysInMonth())); }

void executar(Contexto& ctx, const QString& sql, const db::Params& p = {}) { ctx.banco().execute(sql, p); }

// The kinds of credit of the budget lines and the commitments' procurement:
// payroll without procurement, the others by turns a price-quotation
// auction, an invitation, a dispensation (legal basis of its own, one digit),
// a price survey, an inexigibility (legal basis of the procurement record),
// a competition and a dispensation whose basis is the procurement record's.
void procurementDosEmpenhos(Contexto& ctx) {
    // The null test is needed beside the list, because in SQL a null compared with "not in" is
    // neither true nor false and the row would be left out.
    executar(ctx, QStringLiteral("update desdis set credito = 'OR' where credito is null or credito not in ('OR', 'ES', 'EX')"));
    executar(ctx, QStringLiteral("update despes set tpem = 'OR' where tpem is null"));
    executar(ctx, QStringLiteral("update despes set produ = historico where produ is null"));
    // Has to run before the next update, which takes the rows whose licit is still null. Supplier
    // 1 is the payroll, and without this mark it would be given a procurement too.
    executar(ctx, QStringLiteral("update despes set licit = 'OUTROS' where codif = 1"));
    // The remainder by 7 picks the modality and its legal basis, the remainder by 900 the process
    // number. For pkemp 909 the first is 6, a dispensation with numlic 1; the second is 9, giving
    // proclic 000010/19 and proc 10/2019. From pkemp 900 on the process numbers repeat. For pkemp
    // 2 the dispensation has tipo_fundmt 4 instead and points to numlic 3, which has no legal
    // basis.
    executar(ctx, QStringLiteral(
        "update despes set licit = case mod(pkemp, 7) when 0 then 'PREGÃO PRESENCIAL' when 1 then 'CONVITE' when 2 "
        "then 'DISPENSA DE LICITAÇÃO' when 3 then 'TOMADA DE PREÇOS' when 4 then 'INEXIGIBILIDADE' when 5 then "
        "'CONCORRÊNCIA' else 'DISPENSA DE LICITAÇÃO' end, tipo_fundmt = case mod(pkemp, 7) when 2 then '4' end, "
        "numlic = case mod(pkemp, 7) when 4 then 2 when 6 then 1 else 3 end, proclic = lpad(cast(mod(pkemp, 900) + 1 as "
        "varchar(6)), 6, '0') || '/19', proc = cast(mod(pkemp, 900) + 1 as varchar(6)) || '/2019' where licit is null"));
}

// The keys are fixed because other steps name them outright: commitments use 1 to 3 and contracts
// 1 or 3. Only records 1 and 2 carry a legal basis, so a row pointing to 3 has none to show.
void inserirLicitacoes(Contexto& ctx) {
    Insercao lic(ctx.banco(), QStringLiteral("CADLIC"),
                 {QStringLiteral("NUMLIC"), QStringLiteral("LICIT"), QStringLiteral("ARTIGO_INCISO")});
    lic.inserir({db::val(1), db::val("DISPENSA DE LICITAÇÃO"), db::val("Art. 24, inciso II da Lei 8.666/93")});
    lic.inserir({db::val(2), db::val("INEXIGIBILIDADE"), db::val("Art. 25, caput da Lei 8.666/93")});
    lic.inserir({db::val(3), db::val("PREGÃO PRESENCIAL"), nulo()});
    lic.inserir({db::val(4), db::val("CONCORRÊNCIA"), nulo()});
    lic.concluir();
    Insercao proc(ctx.banco(), QStringLiteral("CADLICITACAO"),
                  {QStringLiteral("NLICITACAO"), QStringLiteral("NUMLIC"), QStringLiteral("OBRA")});
    // One process for each record under the same number; only the fourth, the competition, is
    // marked as a work.
    for (int i = 1; i <= 4; ++i)
        proc.inserir({db::val(i), db::val(i), db::val(i == 4 ? "S" : "N")});
    proc.concluir();
}

// What the later steps need to know of a CADOBRA row: its key and its entity. obrasDosEmpenhos and
// inserirContratos choose works from these without reading the table.
struct Obra {
    int sequencial = 0;
    int empresa = 0;
};

// Works of every entity in its first unit, with two inspectors: the first
// assigned until June, the second until December.
std::vector<Obra> inserirObras(Contexto& ctx, Aleatorio& a) {
    Cadastro& cad = ctx.cadastro();
    const int ano = ctx.ano();
    Insercao ins(ctx.banco(), QStringLiteral("CADOBRA"),
                 {QStringLiteral("SEQUENCIAL"), QStringLiteral("NUMERO"), QStringLiteral("ANO"), QStringLiteral("EMPRESA"),
                  QStringLiteral("CODLO"), QStringLiteral("DESCRICAO"), QStringLiteral("LAT_INICIAL"),
                  QStringLiteral("LONG_INICIAL"), QStringLiteral("UNIDADE"), QStringLiteral("QUANT"),
                  QStringLiteral("LOCALIZACAO"), QStringLiteral("BAIRRO")});
    Insercao fiscais(ctx.banco(), QStringLiteral("CADFISCAL"),
                     {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("CPF")});
    // The codes 1 and 2 are repeated as NUMFISCAL in the assignments below.
    fiscais.inserir({db::val(1), db::val(nomePessoa(a)), db::val(gerarCpf(a))});
    fiscais.inserir({db::val(2), db::val(nomePessoa(a)), db::val(gerarCpf(a))});
    fiscais.concluir();
    Insercao designacoes(ctx.banco(), QStringLiteral("CADOBRAFISCAL"),
                         {QStringLiteral("NUMOBRA"), QStringLiteral("NUMFISCAL"), QStringLiteral("DTINICIO"),
                          QStringLiteral("DTFIM")});
    static const char* const kObras[] = {"Pavimentação asfáltica", "Reforma de escola", "Construção de posto de saúde",
                                         "Ampliação de creche", "Drenagem pluvial"};
    std::vector<Obra> obras;
    for (const Entidade& e : cad.entidades) {
        if (!e.temOrcamento)
            continue;
        const auto unidades = cad.unidadesDa(e.empresa);
        // An entity with a budget must have at least one unit, because front() on an empty list is
        // undefined.
        const Unidade& u = cad.unidades[std::size_t(unidades.front())];
        for (int i = 0; i < ctx.volume(2); ++i) {
            // The key is taken before the work is added, so keys start at 1 and run on across
            // entities.
            Obra o{int(obras.size()) + 1, e.empresa};
            obras.push_back(o);
            // The first work of the case entity goes in without description, coordinates, quantity
            // or place, and with another unit of measure. It stays in the returned list, so
            // contracts and commitments can still refer to it.
            const bool caso = e.empresa == kEntidadeCasos && i == 0;
            // The description goes round the five names by key: work 1 takes the second name, work
            // 5 the first. In the case row the conditional operator skips the random draws as
            // well, not just their results.
            ins.inserir({db::val(o.sequencial), db::val(o.sequencial), db::val(ano), db::val(e.empresa), db::val(u.codlo),
                         caso ? nulo() : db::val(QString::fromUtf8(kObras[o.sequencial % 5]) + QStringLiteral(" - ") + nomeBairro(a)),
                         caso ? nulo() : db::val("-16.6869"), caso ? nulo() : db::val("-49.2648"),
                         db::val(caso ? "1 - Metro" : "11 - Metro quadrado"), caso ? nulo() : db::val(int(a.entre(100, 5000))),
                         caso ? nulo() : db::val(nomeRua(a)), caso ? nulo() : db::val(nomeBairro(a))});
            if (caso)
                continue;  // no inspector
            // Both assignments begin on 1 January, so two inspectors overlap until 30 June and
            // only the second remains from July.
            designacoes.inserir({db::val(o.sequencial), db::val(1), db::val(QDate(ano, 1, 1)), db::val(QDate(ano, 6, 30))});
            designacoes.inserir({db::val(o.sequencial), db::val(2), db::val(QDate(ano, 1, 1)), db::val(QDate(ano, 12, 31))});
        }
    }
    ins.concluir();
    designacoes.concluir();
    return obras;
}

// The commitments of an entity in a month other than payroll, in number order.
std::vector<const Empenho*> compras(const Cadastro& cad, int empresa, int mes) {
    // The pointers lead into cad.empenhos and hold only while nothing is added to it. The steps
    // below keep to that: annulments and case commitments go to the database alone, so they never
    // turn up here either. The order is that of the registry, which lets callers rely on the first
    // and second purchase of a month. The result may be empty.
    std::vector<const Empenho*> r;
    for (const Empenho& e : cad.empenhos)
        if (e.empresa == empresa && !e.restos && e.codif != 1 && e.data.month() == mes)
            r.push_back(&e);
    return r;
}

struct Contrato {
    QString codigo;
    int empresa = 0;
    int mes = 0;
};

// Makes one contract for each month and each entity with a budget, together with its publication,
// work link and amendments, then ties purchases to it. Works and commitments must exist by now,
// and the annulments must come later, because they copy the contract column set here.
void inserirContratos(Contexto& ctx, Aleatorio& a, const std::vector<Obra>& obras) {
    Cadastro& cad = ctx.cadastro();
    const int ano = ctx.ano();
    Insercao ins(ctx.banco(), QStringLiteral("CONTRATOS"),
                 {QStringLiteral("CODIGO"), QStringLiteral("CONTRATONUM"), QStringLiteral("ANO"), QStringLiteral("EMPRESA"),
                  QStringLiteral("CODLOCO"), QStringLiteral("CODIF"), QStringLiteral("DTASSI"), QStringLiteral("VIGENI"),
                  QStringLiteral("VIGENF"), QStringLiteral("DTPUBL"), QStringLiteral("OBJETO"), QStringLiteral("OBJETI"),
                  QStringLiteral("VALCON"), QStringLiteral("MODALI"), QStringLiteral("INCISO"), QStringLiteral("NUMLIC"),
                  QStringLiteral("PROCLIC"), QStringLiteral("NPROLI"), QStringLiteral("ASSUNTO"),
                  QStringLiteral("TIPOCOOBRA"), QStringLiteral("TIPOCO"), QStringLiteral("BALCO_DEBITO"),
                  QStringLiteral("NUMANU"), QStringLiteral("DTANULA")});
    Insercao obrasContrato(ctx.banco(), QStringLiteral("CONTRATOS_OBRA"),
                           {QStringLiteral("CONTRATO"), QStringLiteral("CODOBRA")});
    Insercao aditamentos(ctx.banco(), QStringLiteral("CONTRATOSADITAMENTO"),
                         {QStringLiteral("CODIGO"), QStringLiteral("CONTRATO"), QStringLiteral("TERMO"),
                          QStringLiteral("DTLAN"), QStringLiteral("DATAABERTURA"), QStringLiteral("DATAENCERRAMENTO"),
                          QStringLiteral("VALOR"), QStringLiteral("JUSTIF"), QStringLiteral("TIPOHIST")});
    Insercao publicacoes(ctx.banco(), QStringLiteral("CONTRATOS_PUBLICACOES"),
                         {QStringLiteral("CODIGO"), QStringLiteral("CONTRATO"), QStringLiteral("DTPUB")});
    int aditamento = 0;
    int publicacao = 0;
    const int nFornecedores = int(cad.fornecedores.size());
    for (const Entidade& e : cad.entidades) {
        if (!e.temOrcamento)
            continue;
        const Unidade& u = cad.unidades[std::size_t(cad.unidadesDa(e.empresa).front())];
        // Stays on the first work found for the entity, or null if there is none. For the case
        // entity that is the incomplete work.
        const Obra* obra = nullptr;
        for (const Obra& o : obras)
            if (o.empresa == e.empresa && !obra)
                obra = &o;
        for (int mes = 1; mes <= 12; ++mes) {
            const bool caso = e.empresa == kEntidadeCasos && mes == kMesCasos;
            // Entity 3 in June 2019 gives 306/2019. The month is padded to two digits so the code
            // agrees with CONTRATONUM, which is 3 * 100 + 6 = 306.
            const QString codigo = QStringLiteral("%1%2/%3").arg(e.empresa).arg(mes, 2, 10, QChar(u'0')).arg(ano);
            const QDate assinatura = dia(ano, mes, 5);
            // April, August and December are dispensations, and they alone point to procurement
            // record 1 with its legal basis; the other months point to record 3.
            const bool dispensa = mes % 4 == 0;
            // Months not divisible by 3 are works contracts. June would not be one, so the case is
            // added by hand and still receives its link in CONTRATOS_OBRA.
            const bool comObra = mes % 3 != 0 || caso;
            // Even months leave DTPUBL null and get a row in CONTRATOS_PUBLICACOES three days
            // after signing; odd months have the date in the contract itself, two days after
            // signing. Both ways of recording a publication thus occur.
            const bool semPublicacao = mes % 2 == 0;
            // The case contract lacks unit, object, process numbers, subject and type of work, and
            // calls itself a dispensation while pointing to record 3. In the other rows the
            // process number is the month times ten plus the entity: February of entity 1 gives
            // 000021/19 and 21/2019. March contracts also carry an annulment number and date,
            // matching the cancelling amendment below.
            ins.inserir({db::val(codigo), db::val(QString::number(e.empresa * 100 + mes)), db::val(ano),
                         db::val(e.empresa), caso ? nulo() : db::val(u.codlo), db::val(int(a.entre(2, nFornecedores))),
                         db::val(assinatura), db::val(assinatura), db::val(assinatura.addYears(1)),
                         semPublicacao ? nulo() : db::val(assinatura.addDays(2)),
                         caso ? nulo() : db::val(QStringLiteral("Contratação de %1").arg(comObra ? "obra de engenharia" : "serviços continuados")),
                         db::val("Obra de engenharia civil"), db::val(a.valor(10000, 900000)),
                         db::val(caso || dispensa ? "DISPENSA DE LICITAÇÃO" : "PREGÃO PRESENCIAL"),
                         db::val(dispensa ? "2" : ""), db::val(dispensa ? 1 : 3),
                         dispensa || caso ? nulo() : db::val(QStringLiteral("%1/19").arg(mes * 10 + e.empresa, 6, 10, QChar(u'0'))),
                         caso ? nulo() : db::val(QStringLiteral("%1/%2").arg(mes * 10 + e.empresa).arg(ano)),
                         caso ? nulo() : db::val("01"), comObra && !caso ? db::val("01") : nulo(), db::val("01"),
                         db::val("712310100"), mes == 3 ? db::val("0001") : nulo(),
                         mes == 3 ? db::val(dia(ano, 6, 15)) : nulo()});
            if (semPublicacao)
                publicacoes.inserir({db::val(++publicacao), db::val(codigo), db::val(assinatura.addDays(3))});
            if (comObra && obra)
                obrasContrato.inserir({db::val(codigo), db::val(obra->sequencial)});
            // A prorogation term opened the next month.
            if (mes <= 10)
                aditamentos.inserir({db::val(++aditamento), db::val(codigo), db::val(QStringLiteral("00001/%1").arg(ano % 100)),
                                     db::val(dia(ano, mes + 1, 10)), db::val(dia(ano, mes + 1, 10)),
                                     db::val(assinatura.addYears(1).addDays(90)), centavos(0),
                                     db::val("Prorrogação do prazo de vigência"), db::val("PRORROGAÇÃO DE PRAZO")});
            // The March contract is cancelled in part in June.
            if (mes == 3)
                aditamentos.inserir({db::val(++aditamento), db::val(codigo), db::val("00000/00"), db::val(dia(ano, 6, 15)),
                                     db::val(dia(ano, 6, 15)), nulo(), centavos(-150000), nulo(), db::val("ANULAÇÃO")});
            // The month's first purchase is made under the month's contract;
            // the previous month's second purchase is bound to it afterwards.
            const auto doMes = compras(cad, e.empresa, mes);
            // inserirAnulacoes annuls this same first purchase, so its annulments inherit the
            // contract.
            if (!doMes.empty())
                executar(ctx, QStringLiteral("update despes set contrato = ? where pkemp = ?"),
                         {db::val(codigo), db::val(doMes.front()->pkemp)});
            // Purchase 0 of a month goes to that month's contract and purchase 1 to the next
            // month's, so the two updates never meet on one row. In April this ties March's second
            // purchase to the April contract; December's second purchase gets no contract.
            if (mes > 1) {
                const auto anteriores = compras(cad, e.empresa, mes - 1);
                if (anteriores.size() > 1)
                    executar(ctx, QStringLiteral("update despes set contrato = ? where pkemp = ?"),
                             {db::val(codigo), db::val(anteriores[1]->pkemp)});
            }
        }
    }
    ins.concluir();
    obrasContrato.concluir();
    aditamentos.concluir();
    publicacoes.concluir();
}

// Commitments of works (element 51) name a work of their entity, in turns.
void obrasDosEmpenhos(Contexto& ctx, const std::vector<Obra>& obras) {
    Cadastro& cad = ctx.cadastro();
    // Two counters for each entity in one map: the positive key counts the works handed out, the
    // negative key the case commitments met. Entity numbers are positive, so the keys cannot
    // clash.
    std::map<int, int> vez;
    for (const Empenho& e : cad.empenhos) {
        const Dotacao& d = cad.dotacoes[std::size_t(e.dotacao)];
        if (e.restos || d.elemento != u"51")
            continue;
        // The counter is reached only for the case entity and month, and only its first such
        // commitment finds it at 0; later ones get a work as usual.
        if (e.empresa == kEntidadeCasos && e.data.month() == kMesCasos && vez[-e.empresa]++ == 0)
            continue;  // a work commitment without its work
        std::vector<int> daEntidade;
        for (const Obra& o : obras)
            if (o.empresa == e.empresa)
                daEntidade.push_back(o.sequencial);
        if (daEntidade.empty())
            continue;
        // For an entity with works 3 and 4 the turns are 3, 4, 3 and so on. The turn advances only
        // here, so skipped commitments do not use one up.
        executar(ctx, QStringLiteral("update despes set codobra = ? where pkemp = ?"),
                 {db::val(daEntidade[std::size_t(vez[e.empresa]++) % daEntidade.size()]), db::val(e.pkemp)});
    }
}

// Two annulments on one day of one purchase of every entity and month; the
// carried-over commitments' cancellations in March (two on the 10th, one on
// the 20th) and payments in February.
void inserirAnulacoes(Contexto& ctx) {
    // An annulment is a new DESPES row copied from its commitment, with the same nempg, a negative
    // amount, type DA and the commitment's key in pkempa. It is not entered in cad.empenhos.
    Cadastro& cad = ctx.cadastro();
    const int ano = ctx.ano();
    int pkemp = 0;
    // The registry gives the highest key only as long as every DESPES row came from gerarEmpenhos,
    // which is why this step goes before casosEmpenhos.
    for (const Empenho& e : cad.empenhos)
        pkemp = std::max(pkemp, e.pkemp);
    // The placeholders are, in order, the new key, date, amount, the text twice for historico and
    // produ, and the key of the source row. Procurement, contract and work are copied as they
    // stand at this moment.
    const QString copia = QStringLiteral(
        "insert into despes (pkemp, ficha, nempg, datae, codif, vadem, categoria, grupo, modalidade, elemento, "
        "desdobro, vingrupo, historico, produ, ano_resto, codlo_ant, cfpro_ant, catec_ant, catec_ant2, pkempa, tpem, "
        "licit, contrato, codobra, catec) select ?, ficha, nempg, ?, codif, ?, categoria, grupo, modalidade, elemento, "
        "desdobro, vingrupo, ?, ?, ano_resto, codlo_ant, cfpro_ant, catec_ant, catec_ant2, pkemp, 'DA', licit, "
        "contrato, codobra, catec from despes where pkemp = ?");
    auto anular = [&](const Empenho& e, const QDate& data, const db::Decimal& valor) {
        const QString texto = QStringLiteral("Anulação parcial do empenho %1").arg(e.nempg);
        executar(ctx, copia,
                 {db::val(++pkemp), db::val(data), db::val(db::Decimal(-valor.rescaled(2).units(), 2)), db::val(texto),
                  db::val(texto), db::val(e.pkemp)});
    };
    for (const Entidade& ent : cad.entidades) {
        if (!ent.temOrcamento)
            continue;
        for (int mes = 1; mes <= 12; ++mes) {
            const auto doMes = compras(cad, ent.empresa, mes);
            if (doMes.empty())
                continue;
            const Empenho& e = *doMes.front();
            // A tenth in whole cents, rounded down: 1,234.56 gives 123.45, and the two annulments
            // leave 987.66 of the commitment.
            const db::Decimal parte(e.valor.rescaled(2).units() / 10, 2);
            anular(e, dia(ano, mes, 28), parte);
            anular(e, dia(ano, mes, 28), parte);
        }
    }
    // Continues after the payments already in the table; COALESCE turns the null of an empty table
    // into 0, so the first ID is then 1.
    int idRateio = int(ctx.banco().query(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM RATEIO_PAGAMENTO"))
                           .field(0).asInteger(0));
    Insercao pagamentos(ctx.banco(), QStringLiteral("RATEIO_PAGAMENTO"),
                        {QStringLiteral("ID"), QStringLiteral("ORDPG"), QStringLiteral("ORDPGSEQ"), QStringLiteral("EMPRESA"),
                         QStringLiteral("PKEMP"), QStringLiteral("NEMPG"), QStringLiteral("DTLAN"), QStringLiteral("VALOR"),
                         QStringLiteral("CONTA"), QStringLiteral("CONTAD")});
    // Paid from the entity's first bank account detail.
    const auto contaDa = [&](int empresa) -> const ContaBancaria* {
        for (const ContaBancaria& c : cad.contas)
            if (c.empresa == empresa)
                return &c;
        return nullptr;
    };
    int ordem = 900000;
    // Only the first carried-over commitment gets all three cancellations; the others get one, on
    // the 10th. With 5,000.00, the first has 500.00 paid and 1,500.00 cancelled, leaving 3,000.00,
    // while another would keep 4,000.00.
    bool primeiro = true;
    for (const Empenho& e : cad.empenhos) {
        if (!e.restos)
            continue;
        const db::Decimal parte(e.valor.rescaled(2).units() / 10, 2);
        const ContaBancaria* conta = contaDa(e.empresa);
        pagamentos.inserir({db::val(++idRateio), db::val(++ordem), db::val(1), db::val(e.empresa), db::val(e.pkemp), db::val(e.nempg),
                            db::val(QDate(ano, 2, 15)), db::val(parte), conta ? db::val(conta->conta) : nulo(),
                            conta ? db::val(conta->contad) : nulo()});
        anular(e, QDate(ano, 3, 10), parte);
        if (primeiro) {
            anular(e, QDate(ano, 3, 10), parte);
            anular(e, QDate(ano, 3, 20), parte);
            primeiro = false;
        }
    }
    pagamentos.concluir();
}

// The validation cases of the commitments of the health fund in June: new
// commitments copied from the month's first purchase.
void casosEmpenhos(Contexto& ctx) {
    Cadastro& cad = ctx.cadastro();
    const auto doMes = compras(cad, kEntidadeCasos, kMesCasos);
    // The first works line of the case entity, or 0 if it has none, in which case the works case
    // is passed over.
    int fichaObra = 0;
    for (const Dotacao& d : cad.dotacoes)
        if (d.empresa == kEntidadeCasos && !d.restos && d.elemento == u"51" && !fichaObra)
            fichaObra = d.ficha;
    // Without a purchase to copy nothing more happens, and the update of the original amount at
    // the end is left out as well.
    if (doMes.empty())
        return;
    int pkemp = 0;
    // Asked of the database because the annulments are not in the registry, whose highest key
    // would already be taken.
    const auto r = ctx.banco().query(QStringLiteral("select max(pkemp) from despes"));
    pkemp = int(r.physicalRowCount() ? db::valueToText(r.physicalRow(0).at(0)).toInt() : 0);
    // A null for ficha or elemento keeps the value of the source row through coalesce. The works
    // case changes these two and the element inside catec, so a source of 3.3.90.30.01 becomes
    // 3.3.90.51.01; category, group and modality stay those of the source. tipo_fundmt and numlic
    // are always null, so no legal basis is carried over, and contract and work are not copied.
    const QString copia = QStringLiteral(
        "insert into despes (pkemp, ficha, nempg, datae, codif, vadem, categoria, grupo, modalidade, elemento, desdobro, "
        "vingrupo, historico, produ, tpem, licit, tipo_fundmt, numlic, proclic, proc, catec) select ?, coalesce(?, ficha), "
        "?, datae, codif, vadem, categoria, grupo, modalidade, coalesce(?, elemento), desdobro, ?, historico, produ, 'OR', "
        "?, null, null, ?, ?, categoria || '.' || grupo || '.' || modalidade || '.' || coalesce(?, elemento) || '.' || "
        "desdobro from despes where pkemp = ?");
    // How one case departs from the copied purchase: obra moves it to the works line and element
    // 51, and processo decides whether it has process numbers.
    struct Caso {
        const char* licit;  // nullptr: none
        const char* vingrupo;
        bool obra;
        bool processo;
    };
    // No modality; an inexigibility without process nor legal basis; a
    // detail code outside the court's table; works without a work.
    const Caso casos[] = {{nullptr, "0", false, true}, {"INEXIGIBILIDADE", "0", false, false},
                          {"PREGÃO PRESENCIAL", "18", false, true}, {"PREGÃO PRESENCIAL", "0", true, true}};
    int nempg = 900;
    for (const Caso& c : casos) {
        // Skipped before the counters move, so pkemp and nempg stay without gaps.
        if (c.obra && !fichaObra)
            continue;
        executar(ctx, copia,
                 {db::val(++pkemp), c.obra ? db::val(fichaObra) : nulo(), db::val(++nempg),
                  c.obra ? db::val("51") : nulo(), db::val(c.vingrupo), c.licit ? db::val(c.licit) : nulo(),
                  c.processo ? db::val("000900/19") : nulo(), c.processo ? db::val("900/2019") : nulo(),
                  c.obra ? db::val("51") : nulo(), db::val(doMes.front()->pkemp)});
    }
    // A carried-over commitment without its original amount.
    executar(ctx, QStringLiteral("update despes set vaoriginal = null where pkemp = (select min(a.pkemp) from despes a "
                                 "inner join desdis b on b.ficha = a.ficha where b.empresa = ? and b.balco like '3211%')"),
             {db::val(kEntidadeCasos)});
}

// Decrees of every month under the supplementary-credit law, a reallocation
// law, and the alterations: a supplement by annulment, a transposition, a
// special credit (opened in April, reinforced in May), an extraordinary
// credit in June and a new line of ordinary credit in April.
void inserirAlteracoes(Contexto& ctx) {
    // Laws and decrees come first, then the new budget lines, then the alterations that refer to
    // both. The new lines exist only in the database; cad.dotacoes does not learn of them.
    Cadastro& cad = ctx.cadastro();
    const int ano = ctx.ano();
    executar(ctx, QStringLiteral("insert into autorcam (codigo, lei, dtlei, autperc, lei_remanejamento) values "
                                 "(1, '1100', ?, 10, 'N')"),
             {db::val(QDate(ano - 1, 12, 20))});
    executar(ctx, QStringLiteral("insert into autorcam (codigo, lei, dtlei, autperc, lei_remanejamento) values "
                                 "(2, '1150', ?, 5, 'S')"),
             {db::val(QDate(ano - 1, 12, 20))});
    executar(ctx, QStringLiteral("update ppa_cadastro set decreto = 4, exercdecreto = ? where modulo = 'ALT'"),
             {db::val(QString::number(ano))});
    Insercao decretos(ctx.banco(), QStringLiteral("CADDECRETO"),
                      {QStringLiteral("DECRETO"), QStringLiteral("DECRETONUM"), QStringLiteral("DTLAN"), QStringLiteral("LEI"),
                       QStringLiteral("DTLEI")});
    // The key is the month itself, so alterations pass mes as their decree. Law number and date
    // repeat those of the first law above and must change together with it.
    for (int mes = 1; mes <= 12; ++mes)
        decretos.inserir({db::val(mes), db::val(QString::number(100 + mes)), db::val(dia(ano, mes, 3)), db::val("1100"),
                          db::val(QDate(ano - 1, 12, 20))});
    decretos.concluir();

    // Lines open to alteration: those of the current exercise outside group 1 and outside entity
    // 6.
    std::vector<int> linhas;
    for (const Dotacao& d : cad.dotacoes)
        if (!d.restos && d.grupo != u"1" && d.empresa != 6)
            linhas.push_back(d.ficha);
    // Positions 1 to 3 serve as models below, and the monthly pairs need more than three lines to
    // stay apart. Laws and decrees have already been written when this returns.
    if (linhas.size() < 4)
        return;
    int ficha = 0;
    for (const Dotacao& d : cad.dotacoes)
        ficha = std::max(ficha, d.ficha);
    // Lines without appropriation, copied from an existing one.
    auto novaLinha = [&](int modelo, const char* credito, const char* modalidade) {
        // The line starts with an appropriation of 0, so its whole budget comes from the
        // alterations. The statement takes modality before credit, the reverse of the lambda's own
        // parameters.
        executar(ctx, QStringLiteral("insert into desdis (ficha, empresa, poder, orgao, unidade, codlo, programa, funcao, "
                                     "subfuncao, projativ, catec, categoria, grupo, modalidade, elemento, fongrupo, "
                                     "foncodigo, vingrupo, balco, extra, dotac, credito) select ?, empresa, poder, orgao, "
                                     "unidade, codlo, programa, funcao, subfuncao, projativ, catec, categoria, grupo, ?, "
                                     "elemento, fongrupo, foncodigo, vingrupo, balco, 'N', 0, ? from desdis where ficha = ?"),
                 {db::val(++ficha), db::val(modalidade), db::val(credito), db::val(modelo)});
        return ficha;
    };
    const int especial = novaLinha(linhas[1], "ES", "90");
    const int extraordinaria = novaLinha(linhas[2], "EX", "90");
    const int nova = novaLinha(linhas[3], "OR", "91");

    Insercao ins(ctx.banco(), QStringLiteral("DESALD"),
                 {QStringLiteral("NLANC"), QStringLiteral("FICHA"), QStringLiteral("DTLAN"), QStringLiteral("VALOR"),
                  QStringLiteral("IE"), QStringLiteral("DECRETO")});
    int nlanc = 0;
    // Takes whole reais and stores cents, so 500 becomes 500.00; a negative amount is a reduction.
    // Here ie is 1 for ordinary supplements and annulments, 8 for transpositions, 2 for the
    // special credit and 4 for the extraordinary one.
    auto alteracao = [&](int f, const QDate& data, std::int64_t reais, int ie, int decreto) {
        ins.inserir({db::val(++nlanc), db::val(f), db::val(data), db::val(db::Decimal(reais * 100, 2)), db::val(ie),
                     db::val(decreto)});
    };
    const std::size_t n = linhas.size();
    for (int mes = 1; mes <= 12; ++mes) {
        // The positions lie 3 apart, and with at least four lines they cannot fall on the same
        // one. With 10 lines, February takes positions 4 and 7 and moves 2,000.00 between them;
        // the transposition uses 1 and 2. Each pair adds up to zero.
        const int a = linhas[std::size_t(mes * 7) % n];
        const int b = linhas[std::size_t(mes * 7 + 3) % n];
        alteracao(a, dia(ano, mes, 3), 1000 * mes, 1, mes);
        alteracao(b, dia(ano, mes, 3), -1000 * mes, 1, mes);
        alteracao(linhas[std::size_t(mes * 5 + 1) % n], dia(ano, mes, 12), 500, 8, mes);
        alteracao(linhas[std::size_t(mes * 5 + 2) % n], dia(ano, mes, 12), -500, 8, mes);
    }
    // Unlike the monthly pairs, these four have no matching reduction, so they raise the total by
    // 3,400.00. The special line ends at 2,300.00.
    alteracao(especial, dia(ano, 4, 3), 2000, 2, 4);
    alteracao(especial, dia(ano, 5, 3), 300, 2, 5);
    alteracao(extraordinaria, dia(ano, 6, 3), 700, 4, 6);
    alteracao(nova, dia(ano, 4, 3), 400, 1, 4);
    ins.concluir();
}

}  // namespace

// Runs after gerarEmpenhos, whose commitments and suppliers it reads from the registry, and the
// order of the calls matters. Procurement comes first, since it fills every null licit and would
// also fill the case commitment meant to have none. Works precede the commitments and contracts
// that name them. Annulments copy procurement, contract and work, so they follow all three, and
// they precede the case commitments, whose keys they would otherwise use again.
void gerarEmpenhosContratos(Contexto& ctx) {
    // Works and contracts draw from this one generator in turn, so a change in the draws for works
    // also shifts suppliers and amounts of the contracts.
    Aleatorio a = ctx.aleatorio(QStringLiteral("empenhos e contratos"));
    procurementDosEmpenhos(ctx);
    inserirLicitacoes(ctx);
    const std::vector<Obra> obras = inserirObras(ctx, a);
    obrasDosEmpenhos(ctx, obras);
    inserirContratos(ctx, a, obras);
    inserirAnulacoes(ctx);
    casosEmpenhos(ctx);
    inserirAlteracoes(ctx);
    // These contracts' amendments were sent to the court long ago: the COLARE
    // send window offers only the cases its own demo step prepares.
    db::Transaction t(ctx.banco());
    // Touches only amendments whose flag is still null, and must follow inserirContratos, which
    // writes them without one. Amendments added after this point keep their null.
    t.execute(QStringLiteral("UPDATE CONTRATOSADITAMENTO SET ENVIOU_TCE = 'S' WHERE CODIGO IS NOT NULL AND ENVIOU_TCE IS NULL"));
    t.commit();
}

}  // namespace quarv::demodb
