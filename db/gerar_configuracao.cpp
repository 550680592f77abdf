// What the court configuration and its look-up windows read: the suppliers'
// trade names and cities; the court's description and plan of every
// extra-budget account; unclassified retention accounts of the executive
// ("218810101", "…102", "…104", "…108" and three other "218810"), one other
// extra account, one without postings, and unclassified transfer accounts
// ("3237") of entities of several kinds, each with a revenue posting; the
// original nature of some restos a pagar and the liquidations of restos, some
// in the earlier exercise, some with the court's own number.

#include "db/contexto.h"
#include "db/etapas.h"

#include "platform/db/connection.h"

namespace quarv::demodb {

namespace {

struct ContaExtra {
    int empresa;
    int extra;
    const char* nome;
    const char* balco;
    bool comLancamento;
};

// Numbers above those of the revenue step (at most four per entity).
const ContaExtra kContas[] = {
    {1, 21, "CONSIGNAÇÕES AO RPPS", "218810101", true},
    {1, 22, "INSS DE AUTÔNOMOS", "218810102", true},
    {1, 23, "IRRF DE TERCEIROS", "218810104", true},
    {1, 24, "ISSQN RETIDO NA FONTE", "218810108", true},
    {1, 25, "PENSÃO ALIMENTÍCIA", "218810103", true},
    {1, 26, "EMPRÉSTIMOS CONSIGNADOS", "218810105", true},
    {1, 27, "OUTRAS CONSIGNAÇÕES", "218810199", true},
    {1, 28, "DEPÓSITOS DE TERCEIROS", "218810201", true},
    {1, 29, "ADIANTAMENTOS CONCEDIDOS", "113110100", true},
    {1, 30, "CONSIGNAÇÕES SEM MOVIMENTO", "218810199", false},
    {1, 31, "REPASSE AO FUNDO DE SAÚDE", "323710100", true},
    {3, 32, "REPASSE RECEBIDO DA PREFEITURA", "323710200", true},
    {4, 33, "REPASSE RECEBIDO PARA O FUNDEB", "323710300", true},
    {5, 34, "REPASSE AO INSTITUTO DE PREVIDÊNCIA", "323710400", true},
};

}  // namespace

void gerarConfiguracao(Contexto& ctx)
{
    db::Transaction tr(ctx.banco());
    tr.execute(QStringLiteral(
        "UPDATE DESFOR SET CEPCI = CIDADE, "
        "NOM_FANT = CASE WHEN MOD(CODIF, 3) = 0 THEN NULL ELSE SUBSTRING(NOME FROM 1 FOR 40) END"));

    const int ficha = int(tr.query(QStringLiteral("SELECT MAX(FICHA) FROM RECDIS")).field(0).asInteger(0));
    const int receita = int(tr.query(QStringLiteral("SELECT MAX(RECEITA) FROM RECEIT")).field(0).asInteger(0));
    const QString data = QStringLiteral("%1-12-10").arg(ctx.ano());
    int n = 0;
    for (const ContaExtra& c : kContas) {
        tr.execute(QStringLiteral("INSERT INTO EXTRA (EMPRESA, EXTRA, NOME, BALCO, CODLO_EX, FONGRUPO, FONCODIGO, "
                                  "VINGRUPO) SELECT ?, ?, ?, ?, MIN(CODLO), '1', '00', '0' FROM TABUNIDADE "
                                  "WHERE EXISTS (SELECT 1 FROM DESDIS D WHERE D.CODLO = TABUNIDADE.CODLO "
                                  "AND D.EMPRESA = ?)"),
                   {db::val(c.empresa), db::val(c.extra), db::val(QString::fromUtf8(c.nome)), db::val(c.balco),
                    db::val(c.empresa)});
        if (!c.comLancamento)
            continue;
        ++n;
        tr.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO, BALCO, EXTRA, "
                                  "FICHA_EXTRA, TOTOR) VALUES (?, ?, '1', '00', '0', ?, 'S', ?, 0)"),
                   {db::val(ficha + n), db::val(c.empresa), db::val(c.balco), db::val(c.extra)});
        // Only what makes the account show in the configuration: no posting
        // date or amount, so that no run or report counts it.
        tr.execute(QStringLiteral("INSERT INTO RECEIT (NLANC, RECEITA, FICHA, DATA, VALOR) "
                                  "VALUES ((SELECT COALESCE(MAX(NLANC), 0) + 1 FROM RECEIT WHERE NLANC < 900000000), "
                                  "?, ?, ?, ?)"),
                   {db::val(receita + n), db::val(ficha + n), db::val(QDate::fromString(data, Qt::ISODate)),
                    db::val(db::Decimal(12345 * n, 2))});
    }
    tr.execute(QStringLiteral("UPDATE EXTRA SET DESCRICAO = NOME, BALCO_TCE = BALCO WHERE DESCRICAO IS NULL"));

    // Restos a pagar: the original nature of one commitment in two; the
    // liquidations of those never liquidated, dated from the commitment on
    // (some fall in this exercise); an annulment is not liquidated.
    tr.execute(QStringLiteral(
        "UPDATE DESPES P SET P.CATEC_ANT2 = P.CATEC_ANT WHERE MOD(P.PKEMP, 2) = 0 AND P.ANO_RESTO IS NOT NULL"));
    tr.execute(QStringLiteral(
        "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VENCI, VADEM, VAORIGINAL, NUMSUB_TCE) "
        "SELECT P.PKEMP, 1, DATEADD(20 DAY TO P.DATAE), DATEADD(50 DAY TO P.DATAE), P.VADEM, P.VAORIGINAL, "
        "CASE WHEN MOD(P.PKEMP, 3) = 0 THEN 'L' || P.NEMPG ELSE NULL END "
        "FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.BALCO STARTING WITH '3211' AND P.VADEM > 0 "
        "AND NOT EXISTS (SELECT 1 FROM DESLIQ L WHERE L.PKEMP = P.PKEMP)"));
    tr.commit();
}

}  // namespace quarv::demodb
