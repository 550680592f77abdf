// ORGAO: the entity of the monthly run and its manager in the month
// ("ORGAO.TXT", 413 characters, trailer of 405 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

void TDmArqs_2019::ORGAO(const QString& Mes) {
    Criar_Arquivo(QStringLiteral("ORGAO.TXT"), 405);
    // Managers (kinds 1 and 2) whose term overlaps the month; an entity without
    // one still gives its row, with empty manager columns.
    SQL(QStringLiteral("select a.empresa, a.codaudesp, b.cpf as cpfgestor, a.nome as DescOrgao, ") +
        CaseTipoOrgao(QStringLiteral("a")) +
        QStringLiteral(" as TipoOrgao, a.cgc as CNPJOrgao, b.nome as NomeGestor, b.cargo as CargoGestor, ") +
        EnderecoResponsavel(QStringLiteral("b")) +
        QStringLiteral(" as LograResGestor, b.bairro as SetorLograGestor, b.municipio as cidadeLograGestor, "
                       "b.estado as UgCidadeLograGestor, b.cep as CEPLograGestor, ") +
        FoneResponsavel(QStringLiteral("b")) +
        QStringLiteral(" as FoneGestor, b.email as EmailGestor "
                       "from tabempresa a left join responsaveis b on (b.empresa = a.empresa and ") +
        TipoResponsavel(QStringLiteral("b")) + QStringLiteral(" in ('1','2') and ") +
        CondicaoMandato(QStringLiteral("b"), PeriodoReferencia::mes(Mes, Exerc)) +
        QStringLiteral(") where a.empresa in (") + TodasEntidades + QStringLiteral(") order by a.empresa, b.codigo"));

    const QString inicio = InicioDoMes(Mes, Exerc);
    const QString fim = FimDoMes(Mes, Exerc);
    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next()) {
        if (CdsSql["cpfgestor"].asString().trimmed().isEmpty())
            Log(QStringLiteral("M.ORGAO.0001"), QStringLiteral("Gestor do Orgão inválido"), QStringLiteral("E"), Arq,
                QStringLiteral("Campo \"Gestor do Orgão\" não foi informado"),
                QStringLiteral("Entre no Módulo Gerador TXT, clique no botão configurações e Informe os devidos "
                               "responsáveis"),
                Seq);
        GravaRegistro({
            {"tipoRegistro", "N", 2, QStringLiteral("10")},
            {"codOrgao", "N", 2, CdsSql["codaudesp"].asString()},
            {"cpfGestor", "N", 11, CdsSql["cpfgestor"].asString()},
            {"dataInicio", "S", 8, inicio},
            {"dataFinal", "S", 8, fim},
            {"descOrgao", "S", 50, CdsSql["DescOrgao"].asString()},
            {"tipoOrgao", "N", 2, CdsSql["TipoOrgao"].asString()},
            {"cnpjOrgao", "N", 14, CdsSql["CNPJOrgao"].asString()},
            {"nomeGestor", "S", 50, CdsSql["NomeGestor"].asString()},
            {"cargoGestor", "S", 50, CdsSql["CargoGestor"].asString()},
            {"lograResGestor", "S", 50, CdsSql["LograResGestor"].asString()},
            {"setorLograGestor", "S", 20, CdsSql["SetorLograGestor"].asString()},
            {"cidadeLograGestor", "S", 20, CdsSql["cidadeLograGestor"].asString()},
            {"ufCidadeLograGestor", "S", 2, CdsSql["UgCidadeLograGestor"].asString()},
            {"cepLograGestor", "N", 8, CdsSql["CEPLograGestor"].asString()},
            {"foneGestor", "N", 10, CdsSql["FoneGestor"].asString()},
            {"emailGestor", "S", 100, CdsSql["EmailGestor"].asString()},
            Sequencial(),
        });
    }
    Fechar_Arquivo();
}
