// REC of the planning-law run: the estimated revenue per organ, unit and
// revenue code (record 10) and, under each, per source of funds (record 11)
// (REC + YYYY + ".txt", 136 characters, trailer of 128 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/2019/loa_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/indicechave.h"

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

constexpr auto kREC10 = campos(fixo("tipoRegistro", N, 2, "10"), col("codOrgao", N, 2, "CodOrgao"),
                               col("codUnidade", N, 2, "CodUnidade"), col("rubrica", N, 9, "Rubrica"),
                               arg("especificacao", S, 100, 0), col("vlPrevisto", V, 15, "VlPrevisto"));
constexpr auto kREC11 = campos(fixo("tipoRegistro", N, 2, "11"), col("codOrgao", N, 2, "CodOrgao"),
                               col("codUnidade", N, 2, "CodUnidade"), col("rubrica", N, 9, "Rubrica"),
                               arg("fonteRecurso", N, 3, 0), col("vlPrevisto", V, 15, "VlPrevisto"), brancos(97));
static_assert(largura(kREC10) + 6 == linhaLoa2019("REC"));
static_assert(largura(kREC11) + 6 == linhaLoa2019("REC"));

// The three parts of the estimate: ordinary revenue, deductions coded 9 (not
// 95), and the FUNDEB and transfer deductions, each with its organ and unit
// (the revenue row's, left-joined). With `fonte` the rows are split by source
// of funds (detail); the deductions then take the source of the revenue they
// refer to. Origem: the revenue's origin code (NULL for the third part);
// Parte (without `fonte`): the number of the part. With `origemDaDeducao` the
// third part's Origem is the origin code of the revenue it deducts from.
Consulta estimativa(bool fonte, bool origemDaDeducao = false) {
    Consulta q("SELECT COALESCE(C.CODAUDESP, 0) AS CodOrgao, COALESCE(D.CODAUDESP, 0) AS CodUnidade, "
               "SUBSTRING(B.CODRE_ORIGEM FROM 1 FOR 11) AS Rubrica");
    if (fonte)
        q << ", " << ColunasFonteRecurso(QStringLiteral("A"));
    if (!fonte)
        q << ", 1 AS Parte";
    q << ", CAST(SUM(A.TOTOR) AS NUMERIC(14,2)) AS VlPrevisto, MIN(B.CODRE_ORIGEM) AS Origem "
         "FROM RECORC A INNER JOIN RECTAB B ON B.CODRE = A.CODRE "
         "LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA LEFT JOIN TABUNIDADE D ON D.PODER = A.PODERREC AND "
         "D.ORGAO = A.ORGAOREC AND D.UNIDADE = A.UNIDADEREC WHERE NOT A.CODRE LIKE '9%' GROUP BY ";
    q << (fonte ? Consulta("1, 2, 3, 4, 5, 6, 7") : Consulta("1, 2, 3"));
    q << " UNION ALL SELECT COALESCE(C.CODAUDESP, 0), COALESCE(D.CODAUDESP, 0), "
         "'91' || SUBSTRING(B.CODRE_ORIGEM FROM 2 FOR 10)";
    if (fonte)
        q << ", " << ColunasFonteRecurso(QStringLiteral("A"));
    if (!fonte)
        q << ", 2";
    q << ", CAST(SUM(A.TOTOR) AS NUMERIC(14,2)) * -1, MIN(B.CODRE_ORIGEM) "
         "FROM RECORC A INNER JOIN RECTAB B ON B.CODRE = A.CODRE "
         "LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA LEFT JOIN TABUNIDADE D ON D.PODER = A.PODERREC AND "
         "D.ORGAO = A.ORGAOREC AND D.UNIDADE = A.UNIDADEREC WHERE A.CODRE LIKE '9%' AND NOT A.CODRE LIKE '95%' "
         "GROUP BY ";
    q << (fonte ? Consulta("1, 2, 3, 4, 5, 6, 7") : Consulta("1, 2, 3"));
    q << " UNION ALL SELECT COALESCE(E.CODAUDESP, 0), COALESCE(D.CODAUDESP, 0), A.COD_TCE";
    if (fonte)
        q << ", " << ColunasFonteRecurso(QStringLiteral("C"));
    if (!fonte)
        q << ", 3";
    q << ", CAST(SUM(A.VALOR) AS NUMERIC(14,2)) * -1, "
      << (origemDaDeducao && !fonte ? Consulta("MIN(R.CODRE_ORIGEM) ") : Consulta("CAST(NULL AS VARCHAR(25)) "))
      << "FROM RECORC_DEDUCOES A INNER JOIN RECORC C ON ";
    // The 2019 detail takes the sources of the revenues the deduction refers
    // to; with `origemDaDeducao` it takes the source of its own forecast row,
    // so that its records 11 add up to its record 10.
    q << (fonte && !origemDaDeducao ? Consulta("C.CODRE = A.CODRE_REF AND A.MODULO = 'O'")
                                    : Consulta("C.FICHA = A.FICHA AND A.MODULO = 'O'"));
    if (origemDaDeducao && !fonte)
        q << " LEFT JOIN RECTAB R ON R.CODRE = C.CODRE";
    q << " LEFT JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA LEFT JOIN TABUNIDADE D ON D.PODER = "
         "C.PODERREC AND D.ORGAO = C.ORGAOREC AND D.UNIDADE = C.UNIDADEREC GROUP BY ";
    q << (fonte ? Consulta("1, 2, 3, 4, 5, 6, 7") : Consulta("1, 2, 3"));
    return q;
}

}  // namespace

void quarv::gen::escreverREC_LOA(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Loa, "REC");
    EscreveRec(g, NomesReceitaLoa::Tabela);
    g.Fechar_Arquivo();
}

void quarv::gen::EscreveRec(TDmArqs_2019& g, NomesReceitaLoa nomes) {
    // One record 10 per organ, unit and court code: a deduction coded 9 and a
    // FUNDEB deduction of the same court code are one record, with their sum.
    // Its name is the first name in RECTAB of the 11-character code of its
    // origin (the code itself, or the first code under it), not the name of
    // the whole origin code; the deduction codes without one take theirs from
    // the court's table.
    const bool daOrigem = nomes == NomesReceitaLoa::Origem;
    Consulta q("SELECT Y.CodOrgao, Y.CodUnidade, Y.Rubrica, (SELECT FIRST 1 F.NOMRE FROM RECTAB F WHERE ");
    q << (daOrigem ? Consulta("F.CODRE = Y.Origem") : Consulta("F.CODRE STARTING WITH Y.Origem ORDER BY F.CODRE"))
      << ") AS especificacao, Y.VlPrevisto, Y.UltimaParte FROM (SELECT X.CodOrgao, X.CodUnidade, X.Rubrica, "
         "MIN(X.Parte) AS Parte, MAX(X.Parte) AS UltimaParte, "
      << (daOrigem ? Consulta("MIN(X.Origem)") : Consulta("MIN(SUBSTRING(X.Origem FROM 1 FOR 11))"))
      << " AS Origem, SUM(X.VlPrevisto) AS VlPrevisto FROM (";
    // In the order of the parts, as they come.
    q << estimativa(false, daOrigem) << ") X GROUP BY 1, 2, 3) Y ORDER BY Y.Parte, 1, 2, 3";
    const auto receitas = g.Abrir(q);
    const auto fontes = g.Abrir(estimativa(true, daOrigem));
    const quarv::db::IndiceChave porChave(fontes, {QStringLiteral("CodOrgao"), QStringLiteral("CodUnidade"),
                                                   QStringLiteral("Rubrica")},
                                          quarv::db::IndiceChave::Nulos::IguaisEntreSi);
    const PosicoesFonte posFonte(fontes);
    const RegistroVinculado r10(kREC10, receitas), r11(kREC11, fontes);
    const int orgao = posicaoColuna(receitas, "CodOrgao"), unidade = posicaoColuna(receitas, "CodUnidade"),
              rubrica = posicaoColuna(receitas, "Rubrica"), nome = posicaoColuna(receitas, "especificacao"),
              ultimaParte = posicaoColuna(receitas, "UltimaParte");

    for (const auto& linha : Linhas{receitas}) {
        // A key that holds a FUNDEB or transfer deduction takes the deduction's name.
        QString especificacao = texto(linha[nome]);
        if (daOrigem) {
            if (texto(linha[ultimaParte]) == QLatin1String("3"))
                especificacao = QStringLiteral("DEDUÇÃO FUNDEB - ") + especificacao;
        } else if (quarv::db::isNull(linha[nome]) || texto(linha[ultimaParte]) == QLatin1String("3")) {
            especificacao = nomesDeducoes().value(texto(linha[rubrica]).trimmed());
        }
        g.motor().grava(r10, linha, {especificacao});
        for (int i : porChave.linhas({linha[orgao], linha[unidade], linha[rubrica]})) {
            const auto& detalhe = fontes.physicalRow(i);
            g.motor().grava(r11, detalhe, {FonteRecurso(g, detalhe, posFonte, kCodigoNaoInteiro, kSolucaoFonte)});
        }
    }
}
