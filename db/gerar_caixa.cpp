// The cash journal (ORDCAI) of the executive (entity 1), of the legislative
// (0002), the FUNDEB fund (0004), the pension institute (0005) and of the
// error entity (0003) made from what moved their accounts: every revenue posting
// credits its account, every payment share debits its account, every
// transfer debits its origin and credits its destination. In the executive
// and the other three only a source of earlier exercises (group "2") opens
// the exercise with a balance, on its first day (its SALDOINICIAL); the error
// entity keeps the opening balances of the treasury step, its January case
// among them. The first day carries the openings only, a posting of 1
// January moves the cash on the 2nd. No account detail of those four ends a
// month below zero: on the month's first day the entity's first detail funds
// the other details of its source by transfers, and itself receives a
// revenue of the month (the State's quota where the entity has one, else its
// largest budget revenue of that source, else, in the legislative, which has
// no budget revenue, the executive's transfer) as far as it would fall short.
//
// So the financial balance sheet (opening cash + receipts = payments +
// closing cash) and the bank accounts' monthly balances agree with the
// postings in every month. The other entities keep the movements of the
// treasury step.

#include "db/contexto.h"
#include "db/etapas.h"
#include "db/insercao.h"
#include "db/valores.h"

#include "platform/db/connection.h"

#include <QDate>
#include <map>
#include <utility>

namespace quarv::demodb {

namespace {

constexpr int kPrincipal = 1;
constexpr int kEntidadeErros = 3;
// The entities whose journal is made from their postings and funded as the
// executive's: the legislative, the FUNDEB fund and the pension institute.
constexpr int kFinanciadas[] = {2, 4, 5};

db::Decimal decimal(const db::Value& v)
{
    return db::isNull(v) ? db::Decimal(0, 2) : std::get<db::Decimal>(v).rescaled(2);
}

// The journal of one entity; `caso`: the error entity, whose opening
// balances stay and which is not funded.
void caixaDaEntidade(Contexto& ctx, int empresa, bool caso)
{
    db::Connection& banco = ctx.banco();
    const int ano = ctx.ano();
    const QDate abertura(ano, 1, 1);
    const db::Params entidade = {db::val(empresa)};
    // The first day of a month on which the cash moves.
    const auto primeiroDia = [&](int mes) { return mes == 1 ? abertura.addDays(1) : QDate(ano, mes, 1); };
    const auto dataDoCaixa = [&](const QDate& d) { return d <= abertura ? abertura.addDays(1) : d; };
    const auto inteiro = [&](const QString& sql) {
        const auto r = banco.query(sql);
        return r.physicalRowCount() && !db::isNull(r.physicalRow(0)[0]) ? db::valueToText(r.physicalRow(0)[0]).toInt()
                                                                           : 0;
    };

    using Detalhe = std::pair<std::int64_t, std::int64_t>;
    struct Fonte {
        QString grupo, codigo;
        db::Decimal inicial;
    };
    std::map<Detalhe, Fonte> fontes;
    {
        const auto detalhes = banco.query(
            QStringLiteral("SELECT T.CONTA, T.CONTAD, T.FONGRUPO, T.FONCODIGO, T.SALDOINICIAL FROM DESCON_DETALHE T "
                           "JOIN DESCON C ON C.CONTA = T.CONTA WHERE C.EMPRESA = ? ORDER BY T.CONTA, T.CONTAD"),
            entidade);
        for (int i = 0; i < detalhes.physicalRowCount(); ++i) {
            const auto& l = detalhes.physicalRow(i);
            const QString grupo = db::valueToText(l[2]).trimmed();
            fontes[{std::get<std::int64_t>(l[0]), std::get<std::int64_t>(l[1])}] = {
                grupo, db::valueToText(l[3]).trimmed(), caso || grupo == u"2" ? decimal(l[4]) : db::Decimal(0, 2)};
        }
    }
    if (fontes.empty())
        return;
    const Detalhe principal = fontes.begin()->first;

    const QString sqlMovimentos = QStringLiteral(
        "SELECT M.CONTA, M.CONTAD, M.DTLAN, M.DEBIT, M.CREDI, M.HISTORICO FROM ("
        " SELECT R.CONTA, R.CONTAD, R.DTLAN, CAST(0 AS NUMERIC(15,2)) AS DEBIT, R.VAREC AS CREDI, "
        "  CAST(SUBSTRING(COALESCE(R.HISTORICO, 'Receita') FROM 1 FOR 200) AS VARCHAR(200)) AS HISTORICO, "
        "  1 AS ORIGEM, R.NLANC AS CHAVE "
        " FROM RECEIT R JOIN DESCON C ON C.CONTA = R.CONTA WHERE C.EMPRESA = ? AND R.DTLAN IS NOT NULL "
        " UNION ALL "
        " SELECT P.CONTA, P.CONTAD, P.DTLAN, P.VALOR, CAST(0 AS NUMERIC(15,2)), "
        "  CAST('Pagamento do empenho ' || P.PKEMP AS VARCHAR(200)), 2, P.ID "
        " FROM RATEIO_PAGAMENTO P JOIN DESCON C ON C.CONTA = P.CONTA WHERE C.EMPRESA = ? AND P.DTLAN IS NOT NULL "
        " UNION ALL "
        " SELECT T.CONTAORIGEM, T.CONTADORIGEM, T.DTLAN, T.VALOR, CAST(0 AS NUMERIC(15,2)), "
        "  CAST(SUBSTRING(COALESCE(T.HISTORICO, 'Transferência') FROM 1 FOR 200) AS VARCHAR(200)), 3, T.CODIGO "
        " FROM TRANSFERENCIA T JOIN DESCON C ON C.CONTA = T.CONTAORIGEM WHERE C.EMPRESA = ? "
        " UNION ALL "
        " SELECT T.CONTADESTINO, T.CONTADDESTINO, T.DTLAN, CAST(0 AS NUMERIC(15,2)), T.VALOR, "
        "  CAST(SUBSTRING(COALESCE(T.HISTORICO, 'Transferência') FROM 1 FOR 200) AS VARCHAR(200)), 4, T.CODIGO "
        " FROM TRANSFERENCIA T JOIN DESCON C ON C.CONTA = T.CONTADESTINO WHERE C.EMPRESA = ? "
        ") M WHERE M.DEBIT <> 0 OR M.CREDI <> 0 ORDER BY M.DTLAN, M.CONTA, M.CONTAD, M.ORIGEM, M.CHAVE");
    const db::Params quatroVezes = {db::val(empresa), db::val(empresa), db::val(empresa), db::val(empresa)};

    // What each detail moves in each month.
    std::map<Detalhe, std::map<int, db::Decimal>> noMes;
    {
        const auto movimentos = banco.query(sqlMovimentos, quatroVezes);
        for (int i = 0; i < movimentos.physicalRowCount(); ++i) {
            const auto& l = movimentos.physicalRow(i);
            const Detalhe d{std::get<std::int64_t>(l[0]), std::get<std::int64_t>(l[1])};
            db::Decimal& v = noMes[d][dataDoCaixa(std::get<QDate>(l[2])).month()];
            v = v.rescaled(2) + decimal(l[4]) - decimal(l[3]);
        }
    }

    // The funding, month by month: transfers from the principal detail to
    // the details of its source, then the State's quota to the principal.
    const auto reaisAcima = [](const db::Decimal& falta, std::int64_t margem) {
        return db::Decimal(((-falta).rescaled(0).units() + 1 + margem) * 100, 2);
    };
    std::map<Detalhe, db::Decimal> saldo;
    for (const auto& [d, f] : fontes)
        saldo[d] = f.inicial;
    int codigo = inteiro(QStringLiteral("SELECT MAX(CODIGO) FROM TRANSFERENCIA WHERE CODIGO < 900000000"));
    int nlancReceita = inteiro(QStringLiteral("SELECT MAX(NLANC) FROM RECEIT WHERE NLANC < 900000000"));
    int fichaCota = 0;
    QString historicoCota;
    {
        const auto r = banco.query(
            QStringLiteral("SELECT FIRST 1 R.FICHA, IIF(R.EXTRA = 'N', IIF(R.CODRE STARTING WITH '17', 2, 1), 0) "
                           "FROM RECDIS R WHERE R.EMPRESA = ? AND R.FONGRUPO = ? AND R.FONCODIGO = ? AND (R.EXTRA = "
                           "'N' OR R.BALCO STARTING WITH '3237') ORDER BY 2 DESC, R.TOTOR DESC, R.FICHA"),
            {db::val(empresa), db::val(fontes[principal].grupo), db::val(fontes[principal].codigo)});
        if (r.physicalRowCount() && !db::isNull(r.physicalRow(0)[0])) {
            fichaCota = db::valueToText(r.physicalRow(0)[0]).toInt();
            const int tipo = db::valueToText(r.physicalRow(0)[1]).toInt();
            historicoCota = tipo == 2   ? QStringLiteral("Cota-parte do mês")
                            : tipo == 1 ? QStringLiteral("Receita do mês")
                                        : QStringLiteral("Repasse financeiro do mês");
        }
    }
    Insercao transf(banco, QStringLiteral("TRANSFERENCIA"),
                    {QStringLiteral("CODIGO"), QStringLiteral("NTRANSF"), QStringLiteral("DTLAN"), QStringLiteral("VALOR"),
                     QStringLiteral("CONTAORIGEM"), QStringLiteral("CONTADORIGEM"), QStringLiteral("CONTADESTINO"),
                     QStringLiteral("CONTADDESTINO"), QStringLiteral("HISTORICO")});
    Insercao receita(banco, QStringLiteral("RECEIT"),
                     {QStringLiteral("NLANC"), QStringLiteral("FICHA"), QStringLiteral("DTLAN"), QStringLiteral("VAREC"),
                      QStringLiteral("CONTA"), QStringLiteral("CONTAD"), QStringLiteral("HISTORICO")});
    for (int mes = 1; mes <= 12 && !caso; ++mes) {
        for (auto& [d, s] : saldo) {
            s = s + noMes[d][mes].rescaled(2);
            const Fonte& f = fontes[d];
            if (d == principal || !s.isNegative() || f.grupo != fontes[principal].grupo ||
                f.codigo != fontes[principal].codigo)
                continue;
            const db::Decimal v = reaisAcima(s, 1000);
            ++codigo;
            transf.inserir({db::val(codigo), db::val(codigo), db::val(primeiroDia(mes)), db::val(v),
                            db::val(principal.first), db::val(principal.second), db::val(d.first), db::val(d.second),
                            db::val(QStringLiteral("Suprimento de conta"))});
            s = s + v;
            saldo[principal] = saldo[principal] - v;
        }
        db::Decimal& s = saldo[principal];
        if (s.isNegative() && fichaCota) {
            const db::Decimal v = reaisAcima(s, 5000);
            receita.inserir({db::val(++nlancReceita), db::val(fichaCota), db::val(primeiroDia(mes)), db::val(v),
                             db::val(principal.first), db::val(principal.second),
                             db::val(historicoCota)});
            s = s + v;
        }
    }
    transf.concluir();
    receita.concluir();

    // The journal.
    banco.execute(QStringLiteral("DELETE FROM ORDCAI WHERE CONTA IN (SELECT CONTA FROM DESCON WHERE EMPRESA = ?)"),
                  entidade);
    int nlanc = inteiro(QStringLiteral("SELECT MAX(NLANC) FROM ORDCAI"));
    Insercao mov(banco, QStringLiteral("ORDCAI"),
                 {QStringLiteral("NLANC"), QStringLiteral("CONTA"), QStringLiteral("CONTAD"), QStringLiteral("DTLAN"),
                  QStringLiteral("DEBIT"), QStringLiteral("CREDI"), QStringLiteral("HISTORICO")});
    for (const auto& [d, f] : fontes)
        if (!f.inicial.isZero())
            mov.inserir({db::val(++nlanc), db::val(d.first), db::val(d.second), db::val(abertura), centavos(0),
                         db::val(f.inicial), db::val(QStringLiteral("Saldo do exercício anterior"))});
    const auto movimentos = banco.query(sqlMovimentos, quatroVezes);
    for (int i = 0; i < movimentos.physicalRowCount(); ++i) {
        const auto& l = movimentos.physicalRow(i);
        mov.inserir({db::val(++nlanc), l[0], l[1], db::val(dataDoCaixa(std::get<QDate>(l[2]))),
                     db::val(decimal(l[3])), db::val(decimal(l[4])), l[5]});
    }
    mov.concluir();

    db::Transaction tr(banco);
    for (const auto& [d, f] : fontes)
        tr.execute(QStringLiteral("UPDATE DESCON_DETALHE SET SALDOINICIAL = ? WHERE CONTA = ? AND CONTAD = ?"),
                   {db::val(f.inicial), db::val(d.first), db::val(d.second)});
    tr.commit();
}

}  // namespace

void gerarCaixa(Contexto& ctx)
{
    caixaDaEntidade(ctx, kPrincipal, false);
    for (int empresa : kFinanciadas)
        caixaDaEntidade(ctx, empresa, false);
    caixaDaEntidade(ctx, kEntidadeErros, true);
    // The first day of the exercise carries the balances of earlier
    // exercises only (the bank file counts its movements in the balances, not
    // among the month's inflows and outflows): the other entities' movements
    // of that day move the cash on the 2nd, as the postings above do.
    const int ano = ctx.ano();
    ctx.banco().execute(QStringLiteral("UPDATE ORDCAI SET DTLAN = ? WHERE DTLAN = ? AND CONTA IN (SELECT CONTA FROM "
                                       "DESCON WHERE EMPRESA NOT IN (?, ?, ?, ?, ?))"),
                        {db::val(QDate(ano, 1, 2)), db::val(QDate(ano, 1, 1)), db::val(kPrincipal),
                         db::val(kFinanciadas[0]), db::val(kFinanciadas[1]), db::val(kFinanciadas[2]),
                         db::val(kEntidadeErros)});
}

}  // namespace quarv::demodb
