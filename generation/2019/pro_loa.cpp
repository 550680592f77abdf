// PRO: the programs of the multi-year plan with their amounts of the plan's
// four years (PRO + YYYY + ".txt", 606 characters, trailer of 598 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

void TDmArqs_2019::PROAAAA_LOA() {
    Criar_Arquivo(NomeAnual(QStringLiteral("PRO")), 598);
    SQL(QStringLiteral("select a.programa, b.nome as nomeprograma, substring(b.objetivo from 1 for 300) as objetivo, "
                       "b.tipo, sum(a.ano1_final) as ano1, sum(a.ano2_final) as ano2, sum(a.ano3_final) as ano3, "
                       "sum(a.ano4_final) as ano4, (select first 1 z.descricao from ppa_metas z inner join "
                       "ppa_programa y on y.codprog = z.codprog where y.programa = a.programa order by z.codmeta asc) "
                       "as IndPrograma from ppa_lista_acoes('A', ?) a inner join tabprograma b on b.programa = "
                       "a.programa group by a.programa, b.nome, substring(b.objetivo from 1 for 300), b.tipo "
                       "order by 1 "),
        {quarv::db::val(PeriodoReferencia::exercicio(Exerc).inicio)});
    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next()) {
        const QString programa = CdsSql["programa"].asString();
        if (CdsSql["objetivo"].asString().trimmed().isEmpty())
            Log(QStringLiteral("L.0016"), QStringLiteral("Objetivo do Programa Inválido"), QStringLiteral("E"), Arq,
                QStringLiteral("O campo \"Objetivo\" do Programa ") + programa + QStringLiteral(" não pode ser vazio"),
                QStringLiteral("Entre no \"Módulo PPA e clique no menu Tabelas Auxiliares > 05 - Programas\" e informe"),
                Seq);
        if (CdsSql["IndPrograma"].asString().trimmed().isEmpty())
            Log(QStringLiteral("L.0040"), QStringLiteral("Indicador do Programa Inválido"), QStringLiteral("E"), Arq,
                QStringLiteral("O campo \"Indicador\" do Programa ") + programa + QStringLiteral(" não pode ser vazio"),
                QStringLiteral("Entre no \"Módulo PPA e clique no menu PPA > 03 - Programas\" e informe"), Seq);
        GravaRegistro({
            {"tipoRegistro", "N", 2, QStringLiteral("10")},
            {"codPrograma", "N", 4, programa},
            {"tipoPrograma", "N", 1,
             CdsSql["tipo"].asString() == QLatin1String("P") ? QStringLiteral("1") : QStringLiteral("2")},
            {"nomePrograma", "S", 50, CdsSql["nomeprograma"].asString()},
            {"objetivo", "S", 300, CdsSql["objetivo"].asString()},
            {"totRecursos1Ano", "V", 15, CdsSql["ano1"].asString()},
            {"totRecursos2Ano", "V", 15, CdsSql["ano2"].asString()},
            {"totRecursos3Ano", "V", 15, CdsSql["ano3"].asString()},
            {"totRecursos4Ano", "V", 15, CdsSql["ano4"].asString()},
            {"indPrograma", "S", 50, CdsSql["IndPrograma"].asString()},
            {"brancos", "S", 133, QString()},
            Sequencial(),
        });
    }
    Fechar_Arquivo();
}
