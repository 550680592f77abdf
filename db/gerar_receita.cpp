// Revenue: the budget law's estimate (RECORC) with its FUNDEB deductions and
// monthly forecast, the revenue allocations of the exercise (RECDIS) and the
// extra-budgetary accounts (EXTRA) with their revenue rows.

#include "db/catalogos.h"
#include "db/contexto.h"
#include "db/etapas.h"
#include "db/insercao.h"
#include "db/valores.h"

#include <QSet>

namespace quarv::demodb {

namespace {

// The unit that collects an entity's revenue: the finance secretariat of the
// executive, the first unit of the others.
int unidadeArrecadadora(const Cadastro& cad, int empresa)
{
    // The result is an index into cad.unidades, not a unit code. The name test is case-sensitive
    // and needs the accented spelling.
    const std::vector<int> us = cad.unidadesDa(empresa);
    for (int i : us)
        if (cad.unidades[std::size_t(i)].nome.contains(QStringLiteral("FINANÇAS")))
            return i;
    // Both callers index with the result directly, so an entity must have its units registered
    // before its revenue is generated.
    return us.empty() ? -1 : us.front();
}

// The revenue code of an extra-budgetary account's allocation: its balance
// account in the shape of a revenue code, behind a "0" that no budget code
// carries ("218810102" -> "0218.81.0.1.02").
QString codigoExtra(const QString& balco)
{
    // The pieces of 3, 2, 1, 1 and 2 digits use up all nine, so different accounts give different
    // codes. The one call with five arguments replaces all markers together, so inserted digits
    // are never taken for a marker.
    return QStringLiteral("0%1.%2.%3.%4.%5")
        .arg(balco.left(3), balco.mid(3, 2), balco.mid(5, 1), balco.mid(6, 1), balco.mid(7, 2));
}

}  // namespace

void gerarReceita(Contexto& ctx)
{
    // One amount is drawn per model in catalogue order; another draw or a moved model shifts the
    // amounts of those after it.
    Aleatorio a = ctx.aleatorio(QStringLiteral("receita"));
    Cadastro& cad = ctx.cadastro();
    const QStringList colunas = {QStringLiteral("FICHA"), QStringLiteral("EMPRESA"), QStringLiteral("CODRE"),
                                 QStringLiteral("PODERREC"), QStringLiteral("ORGAOREC"), QStringLiteral("UNIDADEREC"),
                                 QStringLiteral("CODLOREC"), QStringLiteral("FONGRUPO"), QStringLiteral("FONCODIGO"),
                                 QStringLiteral("TOTOR")};
    Insercao recorc(ctx.banco(), QStringLiteral("RECORC"), colunas);
    // RECDIS begins with the ten columns of RECORC, which lets one parameter list serve both
    // tables. A change to colunas must be matched in comuns and in the extra-budgetary rows below.
    Insercao recdis(ctx.banco(), QStringLiteral("RECDIS"),
                    colunas + QStringList{QStringLiteral("VINGRUPO"), QStringLiteral("BALCO"), QStringLiteral("EXTRA"),
                                          QStringLiteral("FICHA_EXTRA")});
    Insercao deducoes(ctx.banco(), QStringLiteral("RECORC_DEDUCOES"),
                      {QStringLiteral("FICHA"), QStringLiteral("CODRE"), QStringLiteral("CODRE_REF"),
                       QStringLiteral("VALOR"), QStringLiteral("COD_TCE"), QStringLiteral("MODULO")});
    Insercao prerec(ctx.banco(), QStringLiteral("PREREC"),
                    {QStringLiteral("FICHA"), QStringLiteral("EMPRESA"), QStringLiteral("CODRE"),
                     QStringLiteral("VJANEIRO"), QStringLiteral("VFEVEREIRO"), QStringLiteral("VMARCO"),
                     QStringLiteral("VABRIL"), QStringLiteral("VMAIO"), QStringLiteral("VJUNHO"), QStringLiteral("VJULHO"),
                     QStringLiteral("VAGOSTO"), QStringLiteral("VSETEMBRO"), QStringLiteral("VOUTUBRO"),
                     QStringLiteral("VNOVEMBRO"), QStringLiteral("VDEZEMBRO")});

    // Runs on through both loops, so a FICHA is unique in RECDIS: the extra-budgetary allocations
    // are numbered after the last budget one.
    int ficha = 0;
    for (const ModeloReceita& m : receitasModelo()) {
        const int ui = unidadeArrecadadora(cad, m.empresa);
        // The reference stays valid because the loop appends to cad.receitas and leaves
        // cad.unidades alone.
        const Unidade& u = cad.unidades[std::size_t(ui)];
        Receita r;
        r.ficha = ++ficha;
        r.empresa = m.empresa;
        r.unidade = ui;
        r.codre = QString::fromLatin1(m.codre);
        // The first character of the source is its group and the rest its code: "100" splits into
        // "1" and "00".
        r.fongrupo = QString::fromLatin1(m.fonte).left(1);
        r.foncodigo = QString::fromLatin1(m.fonte).mid(1);
        r.vingrupo = QStringLiteral("0");
        // The bounds are in thousands and the decimal is built from cents: a draw of 250 becomes
        // 25,000,000 cents, or 250,000.00.
        r.previsto = db::Decimal(a.entre(m.minMil, m.maxMil) * 1000 * 100, 2);
        cad.receitas.push_back(r);

        const db::Params comuns = {db::val(r.ficha), db::val(r.empresa), db::val(r.codre), db::val(u.poder),
                                   db::val(u.orgao), db::val(u.unidade), db::val(u.codlo), db::val(r.fongrupo),
                                   db::val(r.foncodigo), db::val(r.previsto)};
        recorc.inserir(comuns);
        db::Params p = comuns;
        // "N" and a NULL FICHA_EXTRA mark a budget allocation; the extra-budgetary rows carry "S"
        // and their account number instead.
        p.insert(p.end(), {db::val(r.vingrupo), db::val(conta::PrevisaoReceita), db::val("N"), nulo()});
        recdis.inserir(p);

        // Twelve monthly forecasts; the last month takes the rounding.
        const std::int64_t total = r.previsto.units();
        db::Params mensal = {db::val(r.ficha), db::val(r.empresa), db::val(r.codre)};
        std::int64_t acumulado = 0;
        for (int mes = 1; mes <= 12; ++mes) {
            // Integer division drops up to 11 cents over the year. For 10,000,000 cents, eleven
            // months get 833,333 each and December 833,337, so the months add up exactly to the
            // estimate.
            const std::int64_t v = mes < 12 ? total / 12 : total - acumulado;
            acumulado += v;
            mensal.push_back(centavos(v));
        }
        prerec.inserir(mensal);

        // The row shares the FICHA of its revenue, whose estimate stays gross: 250,000.00 keeps
        // its full amount in RECORC and has 50,000.00 here. The "9" code is built as in
        // inserirCodigosReceita, which gives it its title in RECTAB; the two must change together.
        if (m.codTceDeducao) {
            // 20% of the transfer goes to the FUNDEB.
            deducoes.inserir({db::val(r.ficha), db::val(u'9' + r.codre.mid(1)), db::val(r.codre),
                              centavos(total / 5), db::val(m.codTceDeducao), db::val("O")});
        }
    }

    // Extra-budgetary accounts: retentions of every entity with a budget, the
    // monthly transfer between the executive and the legislative.
    Insercao extra(ctx.banco(), QStringLiteral("EXTRA"),
                   {QStringLiteral("EMPRESA"), QStringLiteral("EXTRA"), QStringLiteral("NOME"), QStringLiteral("BALCO"),
                    QStringLiteral("CODLO_EX"), QStringLiteral("FONGRUPO"), QStringLiteral("FONCODIGO"),
                    QStringLiteral("VINGRUPO"), QStringLiteral("TIPO_TCE"), QStringLiteral("SUBTIPO_TCE"),
                    QStringLiteral("SEQ_TCE"), QStringLiteral("BALCO_TCE")});
    // Their titles, once per code.
    Insercao titulos(ctx.banco(), QStringLiteral("RECTAB"), {QStringLiteral("CODRE"), QStringLiteral("NOMRE")});
    // Lives outside the entity loop because every entity handled there has the two retention
    // accounts, whose titles would otherwise be inserted again for each.
    QSet<QString> titulados;
    for (const Entidade& e : cad.entidades) {
        if (!e.temOrcamento)
            continue;
        const int ui = unidadeArrecadadora(cad, e.empresa);
        const Unidade& u = cad.unidades[std::size_t(ui)];
        struct Conta {
            const char* nome;
            const char* balco;
            int tipo, subtipo;
        };
        // The order of this list sets the account numbers: the retentions are 1 and 2, a transfer
        // comes after them.
        std::vector<Conta> contas = {{"INSS RETIDO NA FONTE", "218810102", 1, 1},
                                     {"IMPOSTO DE RENDA RETIDO NA FONTE", "218810104", 1, 2}};
        // The paying side is chosen by entity number, the receiving side by entity type, and each
        // has its own balance account.
        if (e.empresa == 1)
            contas.push_back({"REPASSE FINANCEIRO À CÂMARA MUNICIPAL", "323700101", 4, 1});
        if (e.tipo == 1)
            contas.push_back({"REPASSE FINANCEIRO RECEBIDO DA PREFEITURA", "323700102", 4, 2});
        // Restarts for each entity, so an account is identified by EMPRESA and EXTRA together.
        int numero = 0;
        for (const Conta& c : contas) {
            ++numero;
            const QString codigo = codigoExtra(QString::fromLatin1(c.balco));
            if (!titulados.contains(codigo)) {
                titulados.insert(codigo);
                titulos.inserir({db::val(codigo), db::val(QString::fromUtf8(c.nome))});
            }
            extra.inserir({db::val(e.empresa), db::val(numero), db::val(QString::fromUtf8(c.nome)), db::val(c.balco),
                           db::val(u.codlo), db::val("1"), db::val("00"), db::val("0"), db::val(c.tipo),
                           db::val(c.subtipo), db::val(QString::number(numero)), db::val(c.balco)});
            // The allocation has a zero estimate and no row in RECORC or PREREC. Its last value
            // repeats the account number, which with EMPRESA leads back to the EXTRA row above.
            recdis.inserir({db::val(++ficha), db::val(e.empresa), db::val(codigo), db::val(u.poder), db::val(u.orgao),
                            db::val(u.unidade), db::val(u.codlo), db::val("1"), db::val("00"), centavos(0),
                            db::val("0"), db::val(c.balco), db::val("S"), db::val(numero)});
        }
    }
    // RECDIS is fed by both loops, so it can't be concluded before the second one ends.
    recorc.concluir();
    recdis.concluir();
    deducoes.concluir();
    prerec.concluir();
    extra.concluir();
    titulos.concluir();
}

}  // namespace quarv::demodb
