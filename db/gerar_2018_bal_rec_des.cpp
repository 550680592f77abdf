// What the expense file of the 2018 balance run shows beyond the year's
// budget: a second budget unit of the executive holding a line of the same
// program classification and action as one of its first unit, with a
// supplementation of its own (each unit's record carries only its own
// amounts). Exercise 2018 only.

#include "db/contexto.h"
#include "db/etapas.h"

#include "platform/db/connection.h"

#include <QDate>

namespace quarv::demodb {

void gerar2018BalRecDes(Contexto& ctx)
{
    if (ctx.ano() != 2018)
        return;
    db::Connection& c = ctx.banco();
    db::Transaction t(c);
    // The executive's first ordinary line (not payroll) and another of its units.
    const auto modelo = t.query(QStringLiteral(
        "SELECT FIRST 1 D.FICHA, D.CODLO FROM DESDIS D WHERE D.EMPRESA = 1 AND D.EXTRA = 'N' AND D.DOTAC > 0 "
        "AND D.GRUPO <> '1' ORDER BY D.FICHA"));
    if (modelo.physicalRowCount() == 0)
        return;
    const db::Value fichaModelo = modelo.physicalRow(0).at(0);
    const db::Value codloModelo = modelo.physicalRow(0).at(1);
    const auto outra = t.query(QStringLiteral("SELECT FIRST 1 D.PODER, D.ORGAO, D.UNIDADE, D.CODLO FROM DESDIS D "
                                              "WHERE D.EMPRESA = 1 AND D.EXTRA = 'N' AND D.CODLO <> ? ORDER BY D.FICHA"),
                               {codloModelo});
    if (outra.physicalRowCount() == 0)
        return;
    const auto& u = outra.physicalRow(0);
    const int ficha = db::valueToText(t.query(QStringLiteral("SELECT MAX(FICHA) FROM DESDIS")).physicalRow(0).at(0)).toInt() + 1;
    t.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, PROGRAMA, FUNCAO, "
                             "SUBFUNCAO, PROJATIV, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONGRUPO, FONCODIGO, "
                             "VINGRUPO, BALCO, EXTRA, DOTAC, CREDITO) SELECT ?, EMPRESA, ?, ?, ?, ?, PROGRAMA, FUNCAO, "
                             "SUBFUNCAO, PROJATIV, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONGRUPO, FONCODIGO, "
                             "VINGRUPO, BALCO, 'N', 10000, 'OR' FROM DESDIS WHERE FICHA = ?"),
              {db::val(ficha), u.at(0), u.at(1), u.at(2), u.at(3), fichaModelo});
    // A supplementation of November under that month's decree.
    t.execute(QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE, DECRETO) VALUES "
                             "((SELECT COALESCE(MAX(NLANC), 0) + 1 FROM DESALD), ?, ?, 2500, 1, "
                             "(SELECT MAX(DECRETO) FROM DESALD WHERE DTLAN BETWEEN ? AND ?))"),
              {db::val(ficha), db::val(QDate(ctx.ano(), 11, 10)), db::val(QDate(ctx.ano(), 11, 1)),
               db::val(QDate(ctx.ano(), 11, 30))});
    t.commit();
}

}  // namespace quarv::demodb
