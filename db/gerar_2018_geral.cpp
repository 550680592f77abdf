// Exercise 2018 only: the cases of the 2018 contracts and units files on top
// of the data the other steps give every exercise. The works contracts are of
// kind 03, as the 2018 file sends them, with the contract's court sequence;
// an auction contract without process number; a remainder payable of the
// first entity keeps as its earlier-exercise unit
// a unit used nowhere else, which only the 2018 units file lists.

#include "db/contexto.h"
#include "db/etapas.h"
#include "platform/db/connection.h"

#include <QDate>

namespace quarv::demodb {

void gerar2018Geral(Contexto& ctx) {
    if (ctx.ano() != 2018)
        return;
    db::Connection& banco = ctx.banco();
    banco.execute(QStringLiteral(
        "update contratos c set c.tipoco = '03', c.seqtce = cast(mod(cast(c.contratonum as integer), 7) + 1 as "
        "varchar(3)) where c.tipoco = '01' and exists (select 1 from contratos_obra o where o.contrato = c.codigo)"));
    // The 2018 files send the court's three-digit instrument number: an
    // identifier the COLARE service gave (four digits and more) is none.
    banco.execute(QStringLiteral("update contratos set seqtce = null where char_length(seqtce) > 3"));

    // The health fund's June contracts also hold an auction whose process
    // number is blank ("M.CON.0005").
    const QDate junho(ctx.ano(), 6, 12);
    banco.execute(QStringLiteral(
                      "insert into contratos (codigo, contratonum, ano, empresa, codloco, codif, dtassi, vigeni, vigenf, "
                      "objeto, valcon, modali, proclic, nproli, assunto, tipoco, balco_debito) select first 1 cast(? as "
                      "varchar(20)), '399', cast(? as integer), c.empresa, c.codloco, c.codif, cast(? as date), cast(? "
                      "as date), cast(? as date), 'Aquisição de material de expediente', 1500, 'PREGÃO PRESENCIAL', "
                      "'      /18', cast(? as varchar(20)), '01', '02', '712310100' from contratos c where c.empresa = 3 "
                      "and c.codloco is not null order by c.codigo"),
                  {db::val(QStringLiteral("399/%1").arg(ctx.ano())), db::val(ctx.ano()), db::val(junho), db::val(junho),
                   db::val(junho.addYears(1)), db::val(QStringLiteral("399/%1").arg(ctx.ano()))});

    // The earlier unit: a copy of the first entity's first unit under unit
    // number 98 and court code 98.
    const auto unidade = banco.query(QStringLiteral(
        "select first 1 u.poder, u.orgao, u.codlo from tabunidade u inner join desdis d on d.codlo = u.codlo inner join "
        "despes a on a.ficha = d.ficha where d.balco like '3211%' and a.vadem > 0 order by d.empresa, a.pkemp"));
    if (unidade.physicalRowCount() == 0)
        return;
    const auto& u = unidade.physicalRow(0);
    const QString poder = db::valueToText(u.at(0));
    const QString orgao = db::valueToText(u.at(1));
    const QString codlo = poder + orgao + QStringLiteral("98");
    banco.execute(QStringLiteral("insert into tabunidade (poder, orgao, unidade, codlo, nome, codaudesp) values (?, ?, "
                                 "'98', ?, ' Unidade do Exercício Anterior', 98)"),
                  {db::val(poder), db::val(orgao), db::val(codlo)});
    banco.execute(QStringLiteral(
                      "update despes a set a.codlo_ant = ? where a.pkemp = (select min(x.pkemp) from despes x inner "
                      "join desdis d on d.ficha = x.ficha where d.codlo = ? and d.balco like '3211%' and x.vadem > 0)"),
                  {db::val(codlo), u.at(2)});
}

}  // namespace quarv::demodb
