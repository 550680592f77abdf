// DFR: the detail codes of sources of funds (codes from 500) whose bank
// account details move for the first time in the month (DFR + MM + YY +
// ".txt", 213 characters, trailer of 205 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// A detail code that is not a whole number.
const QString kCodigoNaoInteiro = QStringLiteral("M.DFR.9001");

}  // namespace

void TDmArqs_2019::DFR(const QString& Mes) {
    Criar_Arquivo(NomeMensal(QStringLiteral("DFR"), Mes), 205);
    // Codes from 500 are compared as numbers where they are numbers; a code
    // that is not one is listed too, so that it is reported instead of ending
    // the query with a conversion error.
    const QString vingrupo = InteiroOuNulo(QStringLiteral("a.vingrupo"));
    SQL(QStringLiteral("select distinct e.codaudesp as Codorgao, a.vingrupo as Detalhamento, a.vingruponome as Descricao, ") +
        TextoNaoInteiro(QStringLiteral("a.vingrupo")) +
        QStringLiteral(" as Detalhamento_texto from vingrupo a inner join descon_detalhe b on b.vingrupo = a.vingrupo "
                       "inner join ordcai c on c.conta = b.conta and c.contad = b.contad inner join descon d on "
                       "d.conta = b.conta inner join tabempresa e on e.empresa = d.empresa where (") +
        vingrupo + QStringLiteral(" >= 500 or ") + TextoNaoInteiro(QStringLiteral("a.vingrupo")) +
        QStringLiteral(" is not null) and extract(month from c.dtlan) = '") +
        Mes + QStringLiteral("' and d.empresa in (") + TodasEntidades +
        QStringLiteral(") and not exists (select z.conta from ordcai z where z.conta = b.conta and z.contad = b.contad "
                       "and extract(month from z.dtlan) < '") +
        Mes + QStringLiteral("' and cast(z.debit+z.credi as numeric(14,2)) <> 0)"));
    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next()) {
        if (!CdsSql["Detalhamento_texto"].isNull())
            LogNaoInteiro(*this, kCodigoNaoInteiro, CdsSql["Detalhamento"].asString(), QStringLiteral("Detalhamento"),
                          QStringLiteral("Entre no Módulo Rerivi e corrija o código do detalhamento da fonte de "
                                         "recurso, informando um código numérico"));
        GravaRegistro({
            {"tipoRegistro", "N", 2, QStringLiteral("10")},
            {"codOrgao", "N", 2, CdsSql["Codorgao"].asString()},
            {"detalhamento", "N", 3, CdsSql["Detalhamento"].asString()},
            {"descricao", "S", 200, CdsSql["Descricao"].asString()},
            Sequencial(),
        });
    }
    Fechar_Arquivo();
}
