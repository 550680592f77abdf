// DSP: the appropriations of the budget law per program, organ, unit,
// function, subfunction, action and expense element (record 10) and, under
// each, per source of funds (record 11) (DSP + YYYY + ".txt", 49 characters,
// trailer of 41 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// A source-of-funds group that is not a whole number.
const QString kCodigoNaoInteiro = QStringLiteral("L.9005");
const QString kSolucaoFonte = QStringLiteral(
    "Entre no \"Módulo Orçamento\" e corrija a fonte de recurso da dotação, informando um código numérico");

// The appropriations grouped by their classification; with `fonte` split
// further by source of funds (NULL groups where the text is not a number,
// reported from the _TEXTO columns).
QString dotacoes(bool fonte) {
    QString colunas = QStringLiteral(
        "SELECT A.PROGRAMA AS CodPrograma, COALESCE(B.CODAUDESP, 0) AS CodOrgao, COALESCE(C.CODAUDESP, 0) AS "
        "CodUnidade, A.FUNCAO AS codfuncao, A.SUBFUNCAO AS codsubfuncao, A.PROJATIV AS nroprojativ, "
        "A.CATEGORIA || A.GRUPO || A.MODALIDADE || A.ELEMENTO AS elementodespesa");
    QString grupos = QStringLiteral("1, 2, 3, 4, 5, 6, 7");
    if (fonte) {
        colunas += QStringLiteral(", ") + ColunasFonteRecurso(QStringLiteral("A"));
        grupos += QStringLiteral(", 8, 9, 10, 11");
    }
    return colunas +
           QStringLiteral(", CAST(SUM(A.DOTAC) AS NUMERIC(14,2)) AS Recurso FROM DESORC A LEFT JOIN TABEMPRESA B ON "
                          "B.EMPRESA = A.EMPRESA LEFT JOIN TABUNIDADE C ON C.PODER = A.PODER AND C.ORGAO = A.ORGAO AND "
                          "C.UNIDADE = A.UNIDADE GROUP BY ") +
           grupos;
}

}  // namespace

void TDmArqs_2019::DSPAAAA_LOA() {
    Criar_Arquivo(NomeAnual(QStringLiteral("DSP")), 41);
    SQL(dotacoes(false));
    CdsSql2.close();
    CdsSql2.setCommandText(dotacoes(true));
    CdsSql2.open();

    static const char* const chave[] = {"CodPrograma", "CodOrgao",    "CodUnidade",     "codfuncao",
                                        "codsubfuncao", "nroprojativ", "elementodespesa"};
    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next()) {
        auto classificacao = [](quarv::db::DataSet& ds) {
            return std::vector<Campo>{
                {"codPrograma", "N", 4, ds["CodPrograma"].asString()},
                {"codOrgao", "N", 2, ds["CodOrgao"].asString()},
                {"codUnidade", "N", 2, ds["CodUnidade"].asString()},
                {"codFuncao", "N", 2, ds["codfuncao"].asString()},
                {"codSubFuncao", "N", 3, ds["codsubfuncao"].asString()},
                {"nroProjAtiv", "N", 4, ds["nroprojativ"].asString()},
                {"elementoDespesa", "N", 6, ds["elementodespesa"].asString()},
            };
        };
        std::vector<Campo> registro10{{"tipoRegistro", "N", 2, QStringLiteral("10")}};
        const std::vector<Campo> c10 = classificacao(CdsSql);
        registro10.insert(registro10.end(), c10.begin(), c10.end());
        registro10.insert(registro10.end(), {
                                                {"recurso", "V", 15, CdsSql["Recurso"].asString()},
                                                {"brancos", "S", 3, QString()},
                                                Sequencial(),
                                            });
        GravaRegistro(registro10);

        QString filtro;
        for (const char* campo : chave) {
            if (!filtro.isEmpty())
                filtro += QStringLiteral(" and ");
            filtro += IgualFiltro(QString::fromLatin1(campo), CdsSql[campo]);
        }
        CdsSql2.setFilter(filtro);
        CdsSql2.setFiltered(true);
        for (CdsSql2.first(); !CdsSql2.eof(); CdsSql2.next()) {
            std::vector<Campo> registro11{{"tipoRegistro", "N", 2, QStringLiteral("11")}};
            const std::vector<Campo> c11 = classificacao(CdsSql2);
            registro11.insert(registro11.end(), c11.begin(), c11.end());
            registro11.insert(registro11.end(), {
                                                    {"fonteRecurso", "N", 3, FonteRecurso(*this, CdsSql2, kCodigoNaoInteiro, kSolucaoFonte)},
                                                    {"recurso", "V", 15, CdsSql2["Recurso"].asString()},
                                                    Sequencial(),
                                                });
            GravaRegistro(registro11);
        }
    }
    CdsSql2.close();
    Fechar_Arquivo();
}
