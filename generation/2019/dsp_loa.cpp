// DSP: the appropriations of the budget law per program, organ, unit,
// function, subfunction, action and expense element (record 10) and, under
// each, per source of funds (record 11) (DSP + YYYY + ".txt", 49 characters,
// trailer of 41 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/catalogo_2019.h"
#include "platform/db/indicechave.h"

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
                               campos(col("recurso", V, 15, "Recurso"), brancos(3)));
constexpr auto kDSP11 = juntar(campos(fixo("tipoRegistro", N, 2, "11")), kClassificacao,
                               campos(arg("fonteRecurso", N, 3, 0), col("recurso", V, 15, "Recurso")));
static_assert(largura(kDSP10) + 6 == linhaLoa2019("DSP"));
static_assert(largura(kDSP11) + 6 == linhaLoa2019("DSP"));

// The appropriations grouped by their classification; with `fonte` split
// further by source of funds (NULL groups where the text is not a number,
// reported from the _TEXTO columns).
Consulta dotacoes(bool fonte) {
    Consulta q("SELECT A.PROGRAMA AS CodPrograma, COALESCE(B.CODAUDESP, 0) AS CodOrgao, COALESCE(C.CODAUDESP, 0) AS "
               "CodUnidade, A.FUNCAO AS codfuncao, A.SUBFUNCAO AS codsubfuncao, A.PROJATIV AS nroprojativ, "
               "A.CATEGORIA || A.GRUPO || A.MODALIDADE || A.ELEMENTO AS elementodespesa");
    if (fonte)
        q << ", " << ColunasFonteRecurso(QStringLiteral("A"));
    q << ", CAST(SUM(A.DOTAC) AS NUMERIC(14,2)) AS Recurso FROM DESORC A LEFT JOIN TABEMPRESA B ON "
         "B.EMPRESA = A.EMPRESA LEFT JOIN TABUNIDADE C ON C.PODER = A.PODER AND C.ORGAO = A.ORGAO AND "
         "C.UNIDADE = A.UNIDADE GROUP BY 1, 2, 3, 4, 5, 6, 7";
    if (fonte)
        q << ", 8, 9, 10, 11";
    return q;
}

}  // namespace

void TDmArqs_2019::DSPAAAA_LOA() {
    Criar_Arquivo(ExecucaoLeiaute::Loa, "DSP");
    const auto dotacao = Abrir(dotacoes(false));
    const auto porFonte = Abrir(dotacoes(true));
    static const char* const chave[] = {"CodPrograma", "CodOrgao",    "CodUnidade",     "codfuncao",
                                        "codsubfuncao", "nroprojativ", "elementodespesa"};
    QStringList camposChave;
    std::vector<int> posicoes;
    for (const char* c : chave) {
        camposChave.append(QString::fromLatin1(c));
        posicoes.push_back(posicaoColuna(dotacao, c));
    }
    const quarv::db::IndiceChave indice(porFonte, camposChave, quarv::db::IndiceChave::Nulos::IguaisEntreSi);
    const PosicoesFonte posFonte(porFonte);
    const RegistroVinculado r10(kDSP10, dotacao), r11(kDSP11, porFonte);

    std::vector<quarv::db::Value> valoresChave(posicoes.size());
    for (const auto& linha : Linhas{dotacao}) {
        m_motor.grava(r10, linha);
        for (std::size_t i = 0; i < posicoes.size(); ++i)
            valoresChave[i] = linha[std::size_t(posicoes[i])];
        for (int i : indice.linhas(valoresChave)) {
            const auto& detalhe = porFonte.physicalRow(i);
            m_motor.grava(r11, detalhe, {FonteRecurso(*this, detalhe, posFonte, kCodigoNaoInteiro, kSolucaoFonte)});
        }
    }
    Fechar_Arquivo();
}
