// DSP: the appropriations of the budget law per program, organ, unit,
// function, subfunction, action and expense element (record 10) and, under
// each, per source of funds (record 11) (DSP + YYYY + ".txt", 49 characters,
// trailer of 41 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/2019/loa_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// A source-of-funds group that is not a whole number.
const QString kCodigoNaoInteiro = QStringLiteral("L.9005");
const QString kSolucaoFonte = QStringLiteral(
    "Entre no \"Módulo Orçamento\" e corrija a fonte de recurso da dotação, informando um código numérico");

// The classification of an appropriation.
constexpr auto kClassificacao =
    campos(col("codPrograma", N, 4, "CodPrograma"), col("codOrgao", N, 2, "CodOrgao"),
           col("codUnidade", N, 2, "CodUnidade"), col("codFuncao", N, 2, "codfuncao"),
           col("codSubFuncao", N, 3, "codsubfuncao"), col("nroProjAtiv", N, 4, "nroprojativ"),
           col("elementoDespesa", N, 6, "elementodespesa"));
constexpr auto kDSP10 = juntar(campos(fixo("tipoRegistro", N, 2, "10")), kClassificacao,
                               campos(arg("recurso", V, 15, 0), brancos(3)));
constexpr auto kDSP11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kClassificacao,
                               campos(arg("fonteRecurso", N, 3, 0), col("recurso", V, 15, "Recurso")));
static_assert(largura(kDSP10) + 6 == linhaLoa2019("DSP"));
static_assert(largura(kDSP11) + 6 == linhaLoa2019("DSP"));

// The appropriations grouped by their classification and source of funds
// (NULL groups where the text is not a number, reported from the _TEXTO
// columns), in the order of the classification.
Consulta dotacoes() {
    Consulta q("SELECT A.PROGRAMA AS CodPrograma, COALESCE(B.CODAUDESP, 0) AS CodOrgao, COALESCE(C.CODAUDESP, 0) AS "
               "CodUnidade, A.FUNCAO AS codfuncao, A.SUBFUNCAO AS codsubfuncao, A.PROJATIV AS nroprojativ, "
               "A.CATEGORIA || A.GRUPO || A.MODALIDADE || A.ELEMENTO AS elementodespesa, ");
    q << ColunasFonteRecurso(QStringLiteral("A"))
      << ", CAST(SUM(A.DOTAC) AS NUMERIC(14,2)) AS Recurso FROM " << DotacoesPorClassificacao()
      << " LEFT JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA LEFT JOIN TABUNIDADE C ON C.PODER = A.PODER AND C.ORGAO = A.ORGAO AND "
         "C.UNIDADE = A.UNIDADE GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11";
    return q;
}

}  // namespace

LiteralSql quarv::gen::DotacoesPorClassificacao() {
    return "(SELECT EMPRESA, PODER, ORGAO, UNIDADE, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
           "ELEMENTO, FONGRUPO, FONCODIGO, SUM(DOTAC) AS DOTAC FROM DESORC "
           "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14) A";
}

void quarv::gen::escreverDSP_LOA(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Loa, "DSP");
    EscreveDsp(g, dotacoes(), kDSP10, kDSP11);
    g.Fechar_Arquivo();
}

void quarv::gen::EscreveDsp(TDmArqs_2019& g, const Consulta& dotacoes, Registro registro10, Registro registro11) {
    // One pass over the budget: the rows of one classification follow each
    // other; record 10 carries their sum and is followed by them as records 11.
    const auto porFonte = g.Abrir(dotacoes);
    static const char* const chave[] = {"CodPrograma", "CodOrgao",    "CodUnidade",     "codfuncao",
                                        "codsubfuncao", "nroprojativ", "elementodespesa"};
    std::vector<int> posicoes;
    for (const char* c : chave)
        posicoes.push_back(posicaoColuna(porFonte, c));
    const int recurso = posicaoColuna(porFonte, "Recurso");
    const PosicoesFonte posFonte(porFonte);
    const RegistroVinculado r10(registro10, porFonte), r11(registro11, porFonte);
    const auto mesmaClassificacao = [&](int a, int b) {
        for (int p : posicoes) {
            const auto& va = porFonte.physicalRow(a)[std::size_t(p)];
            const auto& vb = porFonte.physicalRow(b)[std::size_t(p)];
            if (quarv::db::isNull(va) != quarv::db::isNull(vb) ||
                (!quarv::db::isNull(va) && quarv::db::compareValues(va, vb) != 0))
                return false;
        }
        return true;
    };

    const int total = porFonte.physicalRowCount();
    for (int inicio = 0; inicio < total;) {
        int fim = inicio + 1;
        quarv::db::Decimal soma = decimalDe(porFonte.physicalRow(inicio)[std::size_t(recurso)]);
        for (; fim < total && mesmaClassificacao(inicio, fim); ++fim)
            soma += decimalDe(porFonte.physicalRow(fim)[std::size_t(recurso)]);
        g.motor().grava(r10, porFonte.physicalRow(inicio), {soma});
        for (int i = inicio; i < fim; ++i) {
            const auto& detalhe = porFonte.physicalRow(i);
            g.motor().grava(r11, detalhe, {FonteRecurso(g, detalhe, posFonte, kCodigoNaoInteiro, kSolucaoFonte)});
        }
        inicio = fim;
    }
}
