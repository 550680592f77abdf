// REC of the planning-law run: the estimated revenue per organ, unit and
// revenue code (record 10) and, under each, per source of funds (record 11)
// (REC + YYYY + ".txt", 136 characters, trailer of 128 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

#include <QHash>

using namespace quarv::gen;

namespace {

// A source-of-funds group that is not a whole number.
const QString kCodigoNaoInteiro = QStringLiteral("L.9004");
const QString kSolucaoFonte = QStringLiteral(
    "Entre no \"Módulo Orçamento\" e corrija a fonte de recurso da receita prevista, informando um código numérico");

// Names of the court's deduction codes.
const QHash<QString, QString>& nomesDeducoes() {
    static const QHash<QString, QString> nomes{
        {QStringLiteral("91718.01.2.1"),
         QStringLiteral("Dedução da Cota-Parte do Fundo de Participação dos Municípios - Cota Mensal")},
        {QStringLiteral("91718.01.5.1"),
         QStringLiteral("Dedução da Cota-Parte do Imposto Sobre a Propriedade Territorial Rural")},
        {QStringLiteral("91718.06.1.1"),
         QStringLiteral("Dedução de Receitas de Transferência Financeira do ICMS – Desoneração – L.C. Nº 87/96")},
        {QStringLiteral("91728.01.1.1"), QStringLiteral("Dedução da Cota-Parte do ICMS")},
        {QStringLiteral("91728.01.2.1"), QStringLiteral("Dedução da Cota-Parte do IPVA")},
        {QStringLiteral("91728.01.3.1"), QStringLiteral("Cota-Parte do IPI - Municípios")},
        {QStringLiteral("91758.01.1.1"),
         QStringLiteral("Dedução de Receitas de Transferências de Recursos do Fundo de Manutenção e Desenvolvimento "
                        "da Educação Básica e de Valorização dos Profissionais da Educação – FUNDEB")},
    };
    return nomes;
}

// Organ and unit of the revenue row A (entity and revenue unit), left-joined.
const QString kOrgaoUnidade = QStringLiteral(
    "LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA LEFT JOIN TABUNIDADE D ON D.PODER = A.PODERREC AND "
    "D.ORGAO = A.ORGAOREC AND D.UNIDADE = A.UNIDADEREC ");

// The three parts of the estimate: ordinary revenue, deductions coded 9 (not
// 95), and the FUNDEB and transfer deductions. With `fonte` the rows are split
// by source of funds (detail); the deductions then take the source of the
// revenue they refer to.
QString estimativa(bool fonte) {
    const QString colFonte = fonte ? QStringLiteral(", ") + ColunasFonteRecurso(QStringLiteral("A")) : QString();
    const QString grupos = fonte ? QStringLiteral("1, 2, 3, 4, 5, 6, 7") : QStringLiteral("1, 2, 3");
    const QString ordinarias =
        QStringLiteral("SELECT COALESCE(C.CODAUDESP, 0) AS CodOrgao, COALESCE(D.CODAUDESP, 0) AS CodUnidade, "
                       "SUBSTRING(B.CODRE_ORIGEM FROM 1 FOR 11) AS Rubrica") +
        colFonte +
        QStringLiteral(", CAST(SUM(A.TOTOR) AS NUMERIC(14,2)) AS VlPrevisto, MIN(B.CODRE_ORIGEM) AS Origem "
                       "FROM RECORC A INNER JOIN RECTAB B ON B.CODRE = A.CODRE ") +
        kOrgaoUnidade + QStringLiteral("WHERE NOT A.CODRE LIKE '9%' GROUP BY ") + grupos;
    const QString deducoes9 =
        QStringLiteral("SELECT COALESCE(C.CODAUDESP, 0), COALESCE(D.CODAUDESP, 0), "
                       "'91' || SUBSTRING(B.CODRE_ORIGEM FROM 2 FOR 10)") +
        colFonte +
        QStringLiteral(", CAST(SUM(A.TOTOR) AS NUMERIC(14,2)) * -1, MIN(B.CODRE_ORIGEM) "
                       "FROM RECORC A INNER JOIN RECTAB B ON B.CODRE = A.CODRE ") +
        kOrgaoUnidade + QStringLiteral("WHERE A.CODRE LIKE '9%' AND NOT A.CODRE LIKE '95%' GROUP BY ") + grupos;
    const QString juncaoDeducao = fonte ? QStringLiteral("C.CODRE = A.CODRE_REF AND A.MODULO = 'O'")
                                        : QStringLiteral("C.FICHA = A.FICHA AND A.MODULO = 'O'");
    const QString deducoesFundeb =
        QStringLiteral("SELECT COALESCE(E.CODAUDESP, 0), COALESCE(D.CODAUDESP, 0), A.COD_TCE") +
        (fonte ? QStringLiteral(", ") + ColunasFonteRecurso(QStringLiteral("C")) : QString()) +
        QStringLiteral(", CAST(SUM(A.VALOR) AS NUMERIC(14,2)) * -1, CAST(NULL AS VARCHAR(25)) "
                       "FROM RECORC_DEDUCOES A INNER JOIN RECORC C ON ") +
        juncaoDeducao +
        QStringLiteral(" LEFT JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA LEFT JOIN TABUNIDADE D ON D.PODER = "
                       "C.PODERREC AND D.ORGAO = C.ORGAOREC AND D.UNIDADE = C.UNIDADEREC GROUP BY ") +
        grupos;
    return ordinarias + QStringLiteral(" UNION ALL ") + deducoes9 + QStringLiteral(" UNION ALL ") + deducoesFundeb;
}

}  // namespace

void TDmArqs_2019::RECAAAA_LOA() {
    Criar_Arquivo(NomeAnual(QStringLiteral("REC")), 128);
    // The name of a revenue code is the first name of its origin code; the
    // deduction codes take theirs from the court's table.
    SQL(QStringLiteral("SELECT X.CodOrgao, X.CodUnidade, X.Rubrica, (SELECT FIRST 1 F.NOMRE FROM RECTAB F WHERE "
                       "F.CODRE = X.Origem) AS especificacao, X.VlPrevisto FROM (") +
        estimativa(false) + QStringLiteral(") X"));
    CdsSql2.close();
    CdsSql2.setCommandText(estimativa(true));
    CdsSql2.open();

    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next()) {
        const QString rubrica = CdsSql["Rubrica"].asString();
        QString especificacao = CdsSql["especificacao"].asString();
        if (CdsSql["especificacao"].isNull())
            especificacao = nomesDeducoes().value(rubrica.trimmed());
        GravaRegistro({
            {"tipoRegistro", "N", 2, QStringLiteral("10")},
            {"codOrgao", "N", 2, CdsSql["CodOrgao"].asString()},
            {"codUnidade", "N", 2, CdsSql["CodUnidade"].asString()},
            {"rubrica", "N", 9, rubrica},
            {"especificacao", "S", 100, especificacao},
            {"vlPrevisto", "V", 15, CdsSql["VlPrevisto"].asString()},
            Sequencial(),
        });

        CdsSql2.setFilter(IgualFiltro(QStringLiteral("CodOrgao"), CdsSql["CodOrgao"]) + QStringLiteral(" and ") +
                          IgualFiltro(QStringLiteral("CodUnidade"), CdsSql["CodUnidade"]) + QStringLiteral(" and ") +
                          IgualFiltro(QStringLiteral("Rubrica"), CdsSql["Rubrica"]));
        CdsSql2.setFiltered(true);
        for (CdsSql2.first(); !CdsSql2.eof(); CdsSql2.next()) {
            GravaRegistro({
                {"tipoRegistro", "N", 2, QStringLiteral("11")},
                {"codOrgao", "N", 2, CdsSql2["CodOrgao"].asString()},
                {"codUnidade", "N", 2, CdsSql2["CodUnidade"].asString()},
                {"rubrica", "N", 9, CdsSql2["Rubrica"].asString()},
                {"fonteRecurso", "N", 3, FonteRecurso(*this, CdsSql2, kCodigoNaoInteiro, kSolucaoFonte)},
                {"vlPrevisto", "V", 15, CdsSql2["VlPrevisto"].asString()},
                {"brancos", "S", 97, QString()},
                Sequencial(),
            });
        }
    }
    CdsSql2.close();
    Fechar_Arquivo();
}
