// What the commitments-payable file of the 2018 balance run reads beyond the
// year's commitments: the annulled amount kept on each commitment (ANULA), a
// carried-over commitment on a processed line (debt charges, partly paid in
// the year) and an annulment in December of a
// carried-over commitment. Exercise 2018 only.

#include "db/contexto.h"
#include "db/etapas.h"

#include "platform/db/connection.h"

#include <QDate>

namespace quarv::demodb {

namespace {

int inteiro(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    const auto r = c.query(sql, p);
    return r.physicalRowCount() ? db::valueToText(r.physicalRow(0).at(0)).toInt() : 0;
}

}  // namespace

void gerar2018BalPfr(Contexto& ctx)
{
    if (ctx.ano() != 2018)
        return;
    db::Connection& c = ctx.banco();
    const int ano = ctx.ano();

    // The amount annulled of each commitment, as the suite keeps it.
    c.execute(QStringLiteral("UPDATE DESPES A SET ANULA = (SELECT -SUM(Y.VADEM) FROM DESPES Y WHERE Y.PKEMPA = A.PKEMP "
                             "AND Y.VADEM < 0) WHERE A.ANULA IS NULL AND A.VADEM > 0 AND EXISTS (SELECT 1 FROM DESPES Y "
                             "WHERE Y.PKEMPA = A.PKEMP AND Y.VADEM < 0)"));

    // The entity of a single-entity run and one of its carried-over commitments.
    const int principal = inteiro(
        c, QStringLiteral("SELECT FIRST 1 E.EMPRESA FROM TABEMPRESA E WHERE E.CODAUDESP IS NOT NULL AND E.TIPO IS NOT "
                          "NULL AND EXISTS (SELECT 1 FROM DESDIS D WHERE D.EMPRESA = E.EMPRESA AND D.EXTRA = 'N') "
                          "ORDER BY E.EMPRESA"));
    // (one with a part not liquidated: only that part can be annulled)
    const QString naoLiquidado = QStringLiteral(
        "(A.VADEM + COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y WHERE Y.PKEMPA = A.PKEMP AND Y.VADEM < 0), 0) "
        "- COALESCE((SELECT SUM(L.VADEM) FROM DESLIQ L WHERE L.PKEMP = A.PKEMP), 0))");
    const int resto = inteiro(c, QStringLiteral("SELECT FIRST 1 A.PKEMP FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA "
                                                "WHERE B.EMPRESA = ? AND B.BALCO STARTING WITH '3211' AND A.VADEM > 0 "
                                                "AND A.CFPRO_ANT IS NOT NULL AND %1 > 0 ORDER BY A.PKEMP")
                                     .arg(naoLiquidado),
                              {db::val(principal)});
    if (!principal || !resto)
        return;
    int pkemp = inteiro(c, QStringLiteral("SELECT MAX(PKEMP) FROM DESPES"));
    const int ficha = inteiro(c, QStringLiteral("SELECT MAX(FICHA) FROM DESDIS")) + 1;
    const int nempg = inteiro(c, QStringLiteral("SELECT MAX(A.NEMPG) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA "
                                                "WHERE B.EMPRESA = ?"),
                              {db::val(principal)}) +
                      1;

    // A processed carried-over line beside the commitment's own.
    c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, PROGRAMA, FUNCAO, "
                             "SUBFUNCAO, PROJATIV, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONGRUPO, FONCODIGO, "
                             "VINGRUPO, BALCO, EXTRA, DOTAC, CREDITO, CFPRO, RPROC) "
                             "SELECT ?, B.EMPRESA, B.PODER, B.ORGAO, B.UNIDADE, B.CODLO, B.PROGRAMA, B.FUNCAO, "
                             "B.SUBFUNCAO, B.PROJATIV, '3.2.90.21', '3', '2', '90', '21', B.FONGRUPO, B.FONCODIGO, "
                             "B.VINGRUPO, B.BALCO, B.EXTRA, 0, 0, B.CFPRO, 'S' FROM DESPES A JOIN DESDIS B "
                             "ON B.FICHA = A.FICHA WHERE A.PKEMP = ?"),
              {db::val(ficha), db::val(resto)});
    // Debt charges of the earlier exercise, with their original amount:
    // liquidated in full then, partly paid in June.
    const int juros = ++pkemp;
    c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, CODIF, VADEM, CATEGORIA, GRUPO, "
                             "MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, HISTORICO, ANO_RESTO, CODLO_ANT, CFPRO_ANT, "
                             "CATEC_ANT, CATEC, SUBEM, TPEM, VAORIGINAL) "
                             "SELECT ?, ?, ?, ?, A.CODIF, 3200, '3', '2', '90', '21', '00', A.VINGRUPO, "
                             "'Restos a pagar processados - juros da dívida', A.ANO_RESTO, A.CODLO_ANT, A.CFPRO_ANT, "
                             "'3.2.90.21.00', '3.2.90.21.00', 0, 'OR', 3200 FROM DESPES A WHERE A.PKEMP = ?"),
              {db::val(juros), db::val(ficha), db::val(nempg), db::val(QDate(ano - 1, 11, 20)), db::val(resto)});
    c.execute(QStringLiteral("INSERT INTO DESLIQ (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (?, 1, 1, ?, 3200)"),
              {db::val(juros), db::val(QDate(ano - 1, 11, 25))});
    // Paid from the entity's first bank account detail.
    c.execute(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, NEMPG, DTLAN, VALOR, CONTA, "
                             "CONTAD) SELECT FIRST 1 (SELECT COALESCE(MAX(ID), 0) + 1 FROM RATEIO_PAGAMENTO), ?, ?, 0, ?, "
                             "?, 1200, T.CONTA, T.CONTAD FROM DESCON_DETALHE T JOIN DESCON B ON B.CONTA = T.CONTA "
                             "WHERE B.EMPRESA = ? ORDER BY T.CONTA, T.CONTAD"),
              {db::val(principal), db::val(juros), db::val(nempg), db::val(QDate(ano, 6, 15)), db::val(principal)});

    // A part of the carried-over commitment annulled in December: a quarter,
    // at most what it has not liquidated.
    c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, CODIF, VADEM, CATEGORIA, GRUPO, "
                             "MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, HISTORICO, ANO_RESTO, CODLO_ANT, CFPRO_ANT, "
                             "CATEC_ANT, CATEC, SUBEM, TPEM, PKEMPA) "
                             "SELECT ?, A.FICHA, A.NEMPG, ?, A.CODIF, -MINVALUE(CAST(A.VADEM / 4 AS NUMERIC(15,2)), "
                             "%1), A.CATEGORIA, "
                             "A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, A.VINGRUPO, 'Cancelamento de restos a "
                             "pagar', A.ANO_RESTO, A.CODLO_ANT, A.CFPRO_ANT, A.CATEC_ANT, A.CATEC, 0, 'DA', A.PKEMP "
                             "FROM DESPES A WHERE A.PKEMP = ?").arg(naoLiquidado),
              {db::val(++pkemp), db::val(QDate(ano, 12, 10)), db::val(resto)});
    c.execute(QStringLiteral("UPDATE DESPES SET ANULA = (SELECT -SUM(Y.VADEM) FROM DESPES Y WHERE Y.PKEMPA = ? "
                             "AND Y.VADEM < 0) WHERE PKEMP = ?"),
              {db::val(resto), db::val(resto)});
}

}  // namespace quarv::demodb
