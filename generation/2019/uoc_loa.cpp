// UOC of the planning-law run: the budget units of the appropriations and of
// the plan's actions (UOC + YYYY + ".txt", 64 characters, trailer of 56 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

void TDmArqs_2019::UOCAAAA_LOA() {
    Criar_Arquivo(NomeAnual(QStringLiteral("UOC")), 56);
    SQL(QStringLiteral(
            "SELECT DISTINCT C.CODAUDESP AS CODORGAO, B.CODAUDESP AS CODUNIDADE, B.NOME AS DESCUNIDADE, B.CODTCE "
            "TIPOUNIDADE FROM DESDIS A INNER JOIN TABUNIDADE B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND "
            "B.UNIDADE = A.UNIDADE INNER JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA WHERE A.EXTRA = 'N' AND NOT "
            "EXISTS (SELECT Z.CODACAO FROM PPA_ACOES Z WHERE Z.PODER = A.PODER AND Z.ORGAO = A.ORGAO AND Z.UNIDADE "
            "= A.UNIDADE) UNION ALL SELECT DISTINCT C.CODAUDESP AS CODORGAO, B.CODAUDESP AS CODUNIDADE, B.NOME AS "
            "DESCUNIDADE, ") +
        CaseTipoOrgao(QStringLiteral("C")) +
        QStringLiteral(" AS TIPOUNIDADE FROM PPA_ACOES A INNER JOIN TABUNIDADE B ON B.PODER = A.PODER AND B.ORGAO = "
                       "A.ORGAO AND B.UNIDADE = A.UNIDADE INNER JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA"));
    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next()) {
        GravaRegistro({
            {"tipoRegistro", "N", 2, QStringLiteral("10")},
            {"codOrgao", "N", 2, CdsSql["CODORGAO"].asString()},
            {"codUnidade", "N", 2, CdsSql["CODUNIDADE"].asString()},
            {"descUnidade", "S", 50, CdsSql["DESCUNIDADE"].asString()},
            {"tipoUnidade", "N", 2, CdsSql["TIPOUNIDADE"].asString()},
            Sequencial(),
        });
    }
    Fechar_Arquivo();
}
