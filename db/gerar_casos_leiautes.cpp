// Cases of the identification and planning layouts' validations in the demo
// data, none of which stops a run of the executive:
//
// - the error entity (0003, the health fund) changed its manager: the former
//   term ran from November of the year before to March, across the change of
//   year (found for January to March), the new one starts in June with no end
//   date, and May has nobody (ORGAO logs "M.ORGAO.0001" for May); the fund has
//   no transparency portal of its own (ISI logs "M.ISI.0001") and its legal
//   officer's OAB number reads "0" (UOC warns);
// - the guidelines law has no nominal-result goal and the budget law no
//   authorisation of credit operations in anticipation of revenue (warnings
//   "L.0030" and "L.0034" of the planning run).

#include "db/contexto.h"
#include "db/etapas.h"

#include "platform/db/connection.h"

namespace quarv::demodb {

void gerarCasosLeiautes(Contexto& ctx)
{
    const int ano = ctx.ano();
    constexpr int fundo = 3;  // the error entity
    db::Transaction tr(ctx.banco());

    // The fund's manager: the former term across the change of year.
    tr.execute(QStringLiteral("UPDATE RESPONSAVEIS SET DATA_INICIO = ?, DATA_FIM = ? "
                              "WHERE EMPRESA = ? AND SUBSTRING(TIPO_RESP FROM 1 FOR 1) = '1'"),
               {db::val(QDate(ano - 1, 11, 1)), db::val(QDate(ano, 3, 31)), db::val(fundo)});
    // The new manager from June, the term still open.
    tr.execute(QStringLiteral(
                   "INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, RG, ORGAO_EXP, CPF, ENDERECO, NUMERO, "
                   "BAIRRO, MUNICIPIO, ESTADO, CEP, DDDFONE, FONE, DATA_INICIO, DATA_FIM, EMAIL, ATIVO, MATRICULA, "
                   "TIPO_RESP, PROVIMENTO, ESCOLARIDADE, RESP_EMP, RESP_LIQ, RESP_PAG) "
                   "SELECT R.EMPRESA, (SELECT MAX(X.CODIGO) + 1 FROM RESPONSAVEIS X WHERE X.EMPRESA = R.EMPRESA), "
                   "'Helena Martins Quirino', R.CARGO, '5512094', 'SSP/GO', '318.447.602-15', 'Rua das Paineiras', "
                   "'48', 'Setor Universitário', R.MUNICIPIO, R.ESTADO, R.CEP, R.DDDFONE, '36217788', ?, NULL, "
                   "'helena.quirino@aguasdejatoba.go.gov.br', 'S', '7731', R.TIPO_RESP, R.PROVIMENTO, 5, 'S', 'S', "
                   "'S' FROM RESPONSAVEIS R WHERE R.EMPRESA = ? AND SUBSTRING(R.TIPO_RESP FROM 1 FOR 1) = '1'"),
               {db::val(QDate(ano, 6, 1)), db::val(fundo)});
    tr.execute(QStringLiteral("UPDATE TABEMPRESA SET LINK_PORTALTRANSP = NULL WHERE EMPRESA = ?"), {db::val(fundo)});
    tr.execute(QStringLiteral("UPDATE RESPONSAVEIS SET OAB = '0' WHERE EMPRESA = ? "
                              "AND SUBSTRING(TIPO_RESP FROM 1 FOR 1) = '6'"),
               {db::val(fundo)});

    tr.execute(QStringLiteral("UPDATE LDO_META SET VCRRA = 0 WHERE COD = 6"));
    tr.execute(QStringLiteral("UPDATE PARAMORC SET PERCOPCREDARO = NULL"));
    tr.commit();
}

}  // namespace quarv::demodb
