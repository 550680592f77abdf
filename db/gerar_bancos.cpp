// Bank accounts of the entities, their details by source of funds and the
// bank movements (ORDCAI). Each agreement's detail starts moving in a month
// of its own, so that every month has first uses of source details.

#include "db/catalogos.h"
#include "db/contexto.h"
#include "db/etapas.h"
#include "db/insercao.h"
#include "db/valores.h"

namespace quarv::demodb {

namespace {

// One source of funds to open under an account: its code and the first month (1 to 12) in which it
// moves. It lives only until its values are copied into a ContaBancaria.
struct Detalhe {
    QString vingrupo;
    int mesInicio;
};

}  // namespace

// Works in three passes: accounts, their details, then movements. The first pass also appends one
// ContaBancaria per detail to cad.contas, and the other two read that list in full, so entries
// already there on entry would be written as well.
void gerarBancos(Contexto& ctx)
{
    Aleatorio a = ctx.aleatorio(QStringLiteral("bancos"));
    Cadastro& cad = ctx.cadastro();
    Insercao descon(ctx.banco(), QStringLiteral("DESCON"),
                    {QStringLiteral("CONTA"), QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("BALCO"),
                     QStringLiteral("BANCO"), QStringLiteral("AGENCIA"), QStringLiteral("AGENCIA_XML"),
                     QStringLiteral("CONTA_XML"), QStringLiteral("DV_CONTA_XML"), QStringLiteral("PODERCC"),
                     QStringLiteral("ORGAOCC"), QStringLiteral("UNIDADECC"), QStringLiteral("CODLOCC"),
                     QStringLiteral("FONGRUPO"), QStringLiteral("FONCODIGO"), QStringLiteral("VINGRUPO")});

    // Numbers only the entities that get an account, so it can differ from the entity's own number
    // once one without a budget has been skipped.
    int conta = 0;
    for (const Entidade& e : cad.entidades) {
        if (!e.temOrcamento)
            continue;
        const std::vector<int> us = cad.unidadesDa(e.empresa);
        // Falls back to the entity's first unit; if several names contain "FINANÇAS", the last one
        // wins. The entity must have at least one unit, since front() is taken unchecked.
        int ui = us.front();
        for (int i : us)
            if (cad.unidades[std::size_t(i)].nome.contains(QStringLiteral("FINANÇAS")))
                ui = i;
        const Unidade& u = cad.unidades[std::size_t(ui)];
        // Detail "0" comes first and starts in January, so each account has a detail number 1 that
        // moves all year.
        std::vector<Detalhe> detalhes = {{QStringLiteral("0"), 1}};
        QString fonte = QStringLiteral("100");
        if (e.empresa == 1) {
            detalhes.push_back({QStringLiteral("500"), 2});
            detalhes.push_back({QStringLiteral("502"), 3});
            detalhes.push_back({QStringLiteral("501"), 4});
            // Agreements of larger scales, spread over the months.
            int k = 0;
            // Codes below 520 are skipped, which keeps 500, 501 and 502 from being added twice.
            // The starting months go round the year: the first source found starts in month 1, the
            // twelfth in 12, the thirteenth in 1 again.
            for (const QString& v : cad.fontesEspecificas)
                if (v.toInt() >= 520)
                    detalhes.push_back({v, 1 + (k++ % 12)});
        } else if (e.empresa == 3) {
            fonte = QStringLiteral("114");
            detalhes.push_back({QStringLiteral("510"), 3});
            detalhes.push_back({QStringLiteral("511"), 6});
        } else if (e.empresa == 4) {
            fonte = QStringLiteral("118");
            detalhes.push_back({QStringLiteral("503"), 5});
        } else if (e.empresa == 5) {
            fonte = QStringLiteral("103");
        }
        ++conta;
        const QString banco = e.empresa % 2 ? QStringLiteral("001") : QStringLiteral("104");
        const QString agencia = QString::number(a.entre(1000, 9999));
        const QString numero = QString::number(a.entre(10000, 999999));
        const QString dv = a.chance(15) ? QStringLiteral("X") : QString::number(a.entre(0, 9));
        const QString balco = e.empresa == 1 ? QString::fromLatin1(conta::Banco) : QString::fromLatin1(conta::BancoVinculado);
        // The three-digit source is split into group and code: "114" gives "1" and "14". The
        // account row itself carries "0" as VINGRUPO; the specific codes appear only on its
        // details.
        descon.inserir({db::val(conta), db::val(e.empresa),
                        db::val(QStringLiteral("CONTA MOVIMENTO - %1").arg(e.nome.left(40))), db::val(balco),
                        db::val(banco), db::val(agencia), db::val(agencia), db::val(numero), db::val(dv),
                        db::val(u.poder), db::val(u.orgao), db::val(u.unidade), db::val(u.codlo),
                        db::val(fonte.left(1)), db::val(fonte.mid(1)), db::val("0")});
        // Restarts for each account, so a detail is identified by CONTA and CONTAD together.
        int contad = 0;
        for (const Detalhe& d : detalhes) {
            ContaBancaria c;
            c.conta = conta;
            c.contad = ++contad;
            c.empresa = e.empresa;
            c.unidade = ui;
            c.banco = banco;
            c.agencia = agencia;
            c.contaXml = numero;
            c.dv = dv;
            c.balcoTce = balco;
            c.fongrupo = fonte.left(1);
            c.foncodigo = fonte.mid(1);
            c.vingrupo = d.vingrupo;
            c.mesInicio = d.mesInicio;
            cad.contas.push_back(c);
        }
    }
    descon.concluir();

    // The details after their accounts are committed (foreign key).
    Insercao detalhe(ctx.banco(), QStringLiteral("DESCON_DETALHE"),
                     {QStringLiteral("CONTA"), QStringLiteral("CONTAD"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("BALCO_TCE"), QStringLiteral("FONGRUPO"), QStringLiteral("FONCODIGO"),
                      QStringLiteral("VINGRUPO")});
    for (const ContaBancaria& c : cad.contas)
        detalhe.inserir({db::val(c.conta), db::val(c.contad), db::val(QStringLiteral("Detalhamento %1").arg(c.vingrupo)),
                         db::val(c.balcoTce), db::val(c.fongrupo), db::val(c.foncodigo), db::val(c.vingrupo)});
    detalhe.concluir();

    Insercao mov(ctx.banco(), QStringLiteral("ORDCAI"),
                 {QStringLiteral("NLANC"), QStringLiteral("CONTA"), QStringLiteral("CONTAD"), QStringLiteral("DTLAN"),
                  QStringLiteral("DEBIT"), QStringLiteral("CREDI"), QStringLiteral("HISTORICO")});
    // Runs on across accounts and months, so no two movements written here share a number.
    int nlanc = 0;
    for (const ContaBancaria& c : cad.contas) {
        // With one movement a month k is only ever 0, so these details receive credits and never a
        // debit. The others alternate, starting each month with a credit: with two movements, one
        // comes in and one goes out.
        const bool convenioDeEscala = c.vingrupo.toInt() >= 520;
        const int porMes = convenioDeEscala ? 1 : ctx.volume(2);
        // A detail starting in month 4 moves from April to December, nine months; nothing is dated
        // before its start.
        for (int mes = c.mesInicio; mes <= 12; ++mes) {
            for (int k = 0; k < porMes; ++k) {
                const bool entrada = k % 2 == 0;
                const db::Decimal v = a.valor(100, 50000);
                // Money coming in goes to DEBIT, as an increase of an asset account, although the
                // text says "Crédito em conta". The opposite column gets zero, not NULL.
                mov.inserir({db::val(++nlanc), db::val(c.conta), db::val(c.contad), db::val(a.diaDoMes(ctx.ano(), mes)),
                             entrada ? db::val(v) : centavos(0), entrada ? centavos(0) : db::val(v),
                             db::val(entrada ? QStringLiteral("Crédito em conta - recurso %1").arg(c.vingrupo)
                                             : QStringLiteral("Débito em conta - pagamento"))});
            }
        }
    }
    mov.concluir();
}

}  // namespace quarv::demodb
