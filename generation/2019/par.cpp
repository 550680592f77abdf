// PAR: the projection of the pension scheme (revenue, expense and balance per
// year), written when the client's own entity is of type 08 (PAR + MM + YY +
// ".txt", 62 characters, trailer of 54 blanks).

#include "generation/tdmarqs_2019.h"

void TDmArqs_2019::PAR(const QString& Mes) {
    Criar_Arquivo(NomeMensal(QStringLiteral("PAR"), Mes), 54);
    SQL(QStringLiteral("select (select z.codaudesp from tabempresa z where z.empresa = (select cadcli.empresa from "
                       "cadcli)) codorgao, exer Exercicio, repre as vlReceita, depre as vlDesp, rspre as Sld from "
                       "ldo_projecao where (select z.tipo from tabempresa z where z.empresa = (select cadcli.empresa "
                       "from cadcli)) = '08' order by exer"));
    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next()) {
        auto col = [this](const char* nome) { return CdsSql[nome].asString(); };
        GravaRegistro({
            {"tipoRegistro", "N", 2, QStringLiteral("10")},
            {"codOrgao", "N", 2, col("codorgao")},
            {"exercicio", "N", 4, col("Exercicio")},
            {"vlReceita", "V", 16, col("vlReceita")},
            {"vlDespesa", "V", 16, col("vlDesp")},
            {"vlSaldo", "V", 16, col("Sld")},
            Sequencial(),
        });
    }
    Fechar_Arquivo();
}
