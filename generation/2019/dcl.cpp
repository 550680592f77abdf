// DCL: the fiscal-responsibility complements of the entity's budget units for
// the month (DCL + MM + YY + ".txt", 90 characters, trailer of 82 blanks).

#include "generation/tdmarqs_2019.h"

void TDmArqs_2019::DCL(const QString& Mes) {
    Criar_Arquivo(NomeMensal(QStringLiteral("DCL"), Mes), 82);
    SQL(QStringLiteral("select b.codaudesp CodOrgao, c.codaudesp CodUnidade, a.vlconcgarantia vlSldGarantia, "
                       "a.vlrecprivat recPrivatizacao, a.vlinccontrib VlLiqIncContr, a.vlincconcinst VlLiqInstFinan, "
                       "a.vlinscrpninccontr VlRPNPIncContr, a.vlinscrpnincinst VlRPNPIncIstFin from quarv_dcl a inner "
                       "join tabempresa b on b.empresa = a.empresa inner join tabunidade c on c.poder = a.poder and "
                       "c.orgao = a.orgao and c.unidade = a.unidade where a.empresa in (") +
        TodasEntidades + QStringLiteral(") and a.mesref = '") + Mes +
        QStringLiteral("' order by a.empresa, a.poder, a.orgao, a.unidade"));
    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next()) {
        auto col = [this](const char* nome) { return CdsSql[nome].asString(); };
        GravaRegistro({
            {"tipoRegistro", "N", 2, QStringLiteral("10")},
            {"codOrgao", "N", 2, col("CodOrgao")},
            {"codUnidade", "N", 2, col("CodUnidade")},
            {"vlSldGarantia", "V", 13, col("vlSldGarantia")},
            {"recPrivatizacao", "V", 13, col("recPrivatizacao")},
            {"vlLiqIncContr", "V", 13, col("VlLiqIncContr")},
            {"vlLiqInstFinan", "V", 13, col("VlLiqInstFinan")},
            {"vlRPNPIncContr", "V", 13, col("VlRPNPIncContr")},
            {"vlRPNPIncIstFin", "V", 13, col("VlRPNPIncIstFin")},
            Sequencial(),
        });
    }
    Fechar_Arquivo();
}
