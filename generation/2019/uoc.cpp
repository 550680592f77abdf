// UOC: the budget units the entity uses and, under each, the responsible
// persons of its organ in the month (UOC + MM + YY + ".txt", 390 characters,
// trailer of 382 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

#include <QRegularExpression>

using namespace quarv::gen;

namespace {

// One selection of the units in use: `origem` is the table with its alias A
// and `condicao` its own restriction.
QString unidadesDe(const QString& origem, const QString& juncaoUnidade, const QString& condicao,
                   const QString& entidades) {
    return QStringLiteral("SELECT C.CODAUDESP AS CODORGAO, B.CODAUDESP AS CODUNIDADE, B.NOME AS DESCRICAO, "
                          "CASE WHEN (") +
           CaseTipoOrgao(QStringLiteral("C")) +
           QStringLiteral(") = '01' AND TRIM(B.CODTCE) IN ('4', '04') THEN B.CODAUDESP + 50 ELSE 0 END "
                          "AS NUMCONSOLIDACAO FROM ") +
           origem + QStringLiteral(" INNER JOIN TABUNIDADE B ON ") + juncaoUnidade +
           QStringLiteral(" INNER JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA WHERE ") + condicao +
           QStringLiteral(" AND A.EMPRESA IN (") + entidades + QStringLiteral(")");
}

// A legal officer's OAB is missing when it holds no digit other than zeros.
bool oabAusente(const QString& oab) {
    static const QRegularExpression algumDigito(QStringLiteral("[1-9]"));
    return oab.trimmed().isEmpty() || !oab.contains(algumDigito);
}

}  // namespace

void TDmArqs_2019::UOC(const QString& Mes) {
    Criar_Arquivo(NomeMensal(QStringLiteral("UOC"), Mes), 382);
    SQL(unidadesDe(QStringLiteral("DESDIS A"), QStringLiteral("B.CODLO = A.CODLO"), QStringLiteral("A.EXTRA = 'N'"),
                   TodasEntidades) +
        QStringLiteral(" UNION ") +
        unidadesDe(QStringLiteral("RECDIS A"), QStringLiteral("B.CODLO = A.CODLOREC"), QStringLiteral("A.EXTRA = 'N'"),
                   TodasEntidades) +
        QStringLiteral(" UNION ") +
        unidadesDe(QStringLiteral("EXTRA A"), QStringLiteral("B.CODLO = A.CODLO_EX"),
                   QStringLiteral("A.BALCO NOT LIKE '3211%' AND A.BALCO NOT LIKE '3237%'"), TodasEntidades));

    // The responsible persons of the entity whose term overlaps the month, once
    // for the whole file.
    CdsSql2.close();
    CdsSql2.setCommandText(
        QStringLiteral("select c.codaudesp as CodOrgao, ") + TipoResponsavel(QStringLiteral("b")) +
        QStringLiteral(" as TipoResp, b.cpf as cpfgestor, b.nome as NomeGestor, b.cargo as CargoGestor, ") +
        EnderecoResponsavel(QStringLiteral("b")) +
        QStringLiteral(" as LograResGestor, b.bairro as SetorLograGestor, b.municipio as cidadeLograGestor, "
                       "b.estado as UgCidadeLograGestor, b.cep as CEPLograGestor, ") +
        FoneResponsavel(QStringLiteral("b")) +
        QStringLiteral(" as FoneGestor, b.email as emailGestor, b.crc, b.uf_crc as ufcrc, b.oab, b.ufoab, "
                       "b.provimento, b.cnpj_empresa_terc, b.razao_empresa_terc, b.escolaridade "
                       "from responsaveis b inner join tabempresa c on c.empresa = b.empresa "
                       "where b.empresa in (") +
        TodasEntidades + QStringLiteral(") and ") +
        CondicaoMandato(QStringLiteral("b"), PeriodoReferencia::mes(Mes, Exerc)) +
        QStringLiteral(" order by b.empresa, b.codigo"));
    CdsSql2.open();

    const QString inicio = InicioDoMes(Mes, Exerc);
    const QString fim = FimDoMes(Mes, Exerc);
    // Record types by responsible kind, in the order of the file.
    static const struct {
        const char* registro;
        const char* filtro;
    } passes[] = {
        {"11", "(TipoResp = '1' or TipoResp = '2')"},
        {"11", "TipoResp = '3'"},
        {"12", "TipoResp = '4'"},
        {"13", "TipoResp = '5'"},
        {"14", "TipoResp = '6'"},
    };

    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next()) {
        const QString orgao = CdsSql["CODORGAO"].asString();
        const QString unidade = CdsSql["CODUNIDADE"].asString();
        GravaRegistro({
            {"tipoRegistro", "N", 2, QStringLiteral("10")},
            {"codOrgao", "N", 2, orgao},
            {"codUnidade", "N", 2, unidade},
            {"descricao", "S", 50, CdsSql["DESCRICAO"].asString()},
            {"numConsolidacao", "N", 2, CdsSql["NUMCONSOLIDACAO"].asString()},
            {"brancos", "S", 326, QString()},
            Sequencial(),
        });

        for (const auto& passe : passes) {
            CdsSql2.setFilter(IgualFiltro(QStringLiteral("codorgao"), CdsSql["CODORGAO"]) + QStringLiteral(" and ") +
                              QString::fromLatin1(passe.filtro));
            CdsSql2.setFiltered(true);
            const QString registro = QString::fromLatin1(passe.registro);
            for (CdsSql2.first(); !CdsSql2.eof(); CdsSql2.next()) {
                auto r = [this](const char* campo) { return CdsSql2[campo].asString(); };
                if (registro == QLatin1String("11")) {
                    GravaRegistro({
                        {"tipoRegistro", "N", 2, registro},
                        {"codOrgao", "N", 2, orgao},
                        {"codUnidade", "N", 2, unidade},
                        {"cpfGestor", "N", 11, r("cpfgestor")},
                        {"dataInicio", "S", 8, inicio},
                        {"tipoResponsavel", "N", 1, r("TipoResp")},
                        {"dataFinal", "S", 8, fim},
                        {"nomeGestor", "S", 50, r("NomeGestor")},
                        {"cargoGestor", "S", 50, r("CargoGestor")},
                        {"lograResGestor", "S", 50, r("LograResGestor")},
                        {"setorLograGestor", "S", 20, r("SetorLograGestor")},
                        {"cidadeLograGestor", "S", 20, r("cidadeLograGestor")},
                        {"ufCidadeLograGestor", "S", 2, r("UgCidadeLograGestor")},
                        {"cepLograGestor", "N", 8, r("CEPLograGestor")},
                        {"foneGestor", "N", 10, r("FoneGestor")},
                        {"emailGestor", "S", 80, r("emailGestor")},
                        {"escolaridade", "N", 2, r("escolaridade")},
                        {"brancos", "S", 58, QString()},
                        Sequencial(),
                    });
                } else if (registro == QLatin1String("12")) {
                    GravaRegistro({
                        {"tipoRegistro", "N", 2, registro},
                        {"codOrgao", "N", 2, orgao},
                        {"codUnidade", "N", 2, unidade},
                        {"cpfGestor", "N", 11, r("cpfgestor")},
                        {"dataInicio", "S", 8, inicio},
                        {"dataFinal", "S", 8, fim},
                        {"nomeGestor", "S", 50, r("NomeGestor")},
                        {"crc", "S", 11, r("crc")},
                        {"ufCrc", "S", 2, r("ufcrc")},
                        {"provimento", "N", 2, r("provimento")},
                        {"cnpjEmpresaTerc", "N", 14, r("cnpj_empresa_terc")},
                        {"razaoEmpresaTerc", "S", 80, r("razao_empresa_terc")},
                        {"lograResGestor", "S", 50, r("LograResGestor")},
                        {"setorLograGestor", "S", 20, r("SetorLograGestor")},
                        {"cidadeLograGestor", "S", 20, r("cidadeLograGestor")},
                        {"ufCidadeLograGestor", "S", 2, r("UgCidadeLograGestor")},
                        {"cepLograGestor", "N", 8, r("CEPLograGestor")},
                        {"foneGestor", "N", 10, r("FoneGestor")},
                        {"emailGestor", "S", 80, r("emailGestor")},
                        {"escolaridade", "N", 2, r("escolaridade")},
                        Sequencial(),
                    });
                } else if (registro == QLatin1String("13")) {
                    GravaRegistro({
                        {"tipoRegistro", "N", 2, registro},
                        {"codOrgao", "N", 2, orgao},
                        {"codUnidade", "N", 2, unidade},
                        {"cpfGestor", "N", 11, r("cpfgestor")},
                        {"dataInicio", "S", 8, inicio},
                        {"dataFinal", "S", 8, fim},
                        {"nomeGestor", "S", 50, r("NomeGestor")},
                        {"lograResGestor", "S", 50, r("LograResGestor")},
                        {"setorLograGestor", "S", 20, r("SetorLograGestor")},
                        {"cidadeLograGestor", "S", 20, r("cidadeLograGestor")},
                        {"ufCidadeLograGestor", "S", 2, r("UgCidadeLograGestor")},
                        {"cepLograGestor", "N", 8, r("CEPLograGestor")},
                        {"foneGestor", "N", 10, r("FoneGestor")},
                        {"emailGestor", "S", 80, r("emailGestor")},
                        {"escolaridade", "N", 2, r("escolaridade")},
                        {"brancos", "S", 109, QString()},
                        Sequencial(),
                    });
                } else {
                    if (oabAusente(r("oab")))
                        Log(QStringLiteral("Advertência"),
                            QStringLiteral("Número OAB do responsável do setor jurídico com preenchimento obrigatório."),
                            QStringLiteral("A"), Arq,
                            QStringLiteral("O número da OBA do responsável do setor jurídico não pode ser vazio ou \"0\"."),
                            QStringLiteral("Entre em \"Configurações > Aba \"Responsáveis\" \" no módulo do gerador e altere "
                                           "o cadastro do responsável do setor jurídico, informando um número OAB válido."),
                            Seq);
                    GravaRegistro({
                        {"tipoRegistro", "N", 2, registro},
                        {"codOrgao", "N", 2, orgao},
                        {"codUnidade", "N", 2, unidade},
                        {"cpfGestor", "N", 11, r("cpfgestor")},
                        {"dataInicio", "S", 8, inicio},
                        {"dataFinal", "S", 8, fim},
                        {"nomeGestor", "S", 50, r("NomeGestor")},
                        {"oab", "N", 8, r("oab")},
                        {"ufOab", "S", 2, r("ufoab")},
                        {"provimento", "N", 2, r("provimento")},
                        {"cnpjEmpresaTerc", "N", 14, r("cnpj_empresa_terc")},
                        {"razaoEmpresaTerc", "S", 80, r("razao_empresa_terc")},
                        {"lograResGestor", "S", 50, r("LograResGestor")},
                        {"setorLograGestor", "S", 20, r("SetorLograGestor")},
                        {"cidadeLograGestor", "S", 20, r("cidadeLograGestor")},
                        {"ufCidadeLograGestor", "S", 2, r("UgCidadeLograGestor")},
                        {"cepLograGestor", "N", 8, r("CEPLograGestor")},
                        {"foneGestor", "N", 10, r("FoneGestor")},
                        {"emailGestor", "S", 80, r("emailGestor")},
                        {"brancos", "S", 5, QString()},
                        Sequencial(),
                    });
                }
            }
        }
    }
    CdsSql2.close();
    Fechar_Arquivo();
}
