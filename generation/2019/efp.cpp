// EFP: the personnel-expense commitments of the month, the payroll run
// (EFP + MM + YY + ".txt", 60 characters, trailer of 52 blanks).

#include "generation/tdmarqs_2019.h"

void TDmArqs_2019::EFP(const QString& Mes) {
    Criar_Arquivo(NomeMensal(QStringLiteral("EFP"), Mes), 52);
    // Dotations of group 1 (personnel), compared as text so that a group that
    // is not a number never ends the query.
    SQL(QStringLiteral("select b.programa as codPrograma, c.codaudesp as codOrgao, d.codaudesp as codUnidade, b.funcao "
                       "as codFuncao, b.subfuncao as codSubFuncao, substring(b.projativ from 1 for 1) as naturezaAcao, "
                       "substring(b.projativ from 2 for 3) as nrSequencialProjetoAtividade, a.categoria || a.grupo || "
                       "a.modalidade || a.elemento as ElementoDespesa, a.desdobro as SubelementoDespesa, a.nempg as "
                       "NroEmpenho, a.datae as DtEmpenho, a.vadem as ValorTotalEmpenho from despes a inner join desdis "
                       "b on b.ficha = a.ficha inner join tabempresa c on c.empresa = b.empresa inner join tabunidade "
                       "d on d.codlo = b.codlo where extract(month from a.datae) = '") +
        Mes + QStringLiteral("' and b.empresa in (") + TodasEntidades +
        QStringLiteral(") and b.grupo = '1' and a.vadem > 0 order by a.nempg "));
    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next()) {
        auto col = [this](const char* nome) { return CdsSql[nome].asString(); };
        GravaRegistro({
            {"tipoRegistro", "N", 2, QStringLiteral("10")},
            {"codPrograma", "N", 4, col("codPrograma")},
            {"codOrgao", "N", 2, col("codOrgao")},
            {"codUnidade", "N", 2, col("codUnidade")},
            {"codFuncao", "N", 2, col("codFuncao")},
            {"codSubFuncao", "N", 3, col("codSubFuncao")},
            {"naturezaAcao", "N", 1, col("naturezaAcao")},
            {"nrSequencialProjetoAtividade", "N", 3, col("nrSequencialProjetoAtividade")},
            {"elementoDespesa", "N", 6, col("ElementoDespesa")},
            {"subelementoDespesa", "N", 2, col("SubelementoDespesa")},
            {"nroEmpenho", "N", 6, col("NroEmpenho")},
            {"dtEmpenho", "DSBarra", 8, col("DtEmpenho")},
            {"valorTotalEmpenho", "V", 13, col("ValorTotalEmpenho")},
            Sequencial(),
        });
    }
    Fechar_Arquivo();
}
