// ORGAO of the planning-law run: every entity with budget appropriations and
// the CPF of its authority ("ORGAO.TXT", 23 characters, trailer of 15 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

void TDmArqs_2019::ORGAO_LOA() {
    Criar_Arquivo(QStringLiteral("ORGAO.TXT"), 15);
    // Managers (kinds 1 and 2) whose term overlaps the exercise; without one,
    // the authority's CPF kept with the entity.
    SQL(QStringLiteral("select a.codAudesp, coalesce(b.cpf, a.cpf_autorid) as CPF_AUTORID, a.empresa, a.nome, ") +
        CaseTipoOrgao(QStringLiteral("a")) +
        QStringLiteral(" as TIPO from tabempresa a left join responsaveis b on (b.empresa = a.empresa and ") +
        TipoResponsavel(QStringLiteral("b")) + QStringLiteral(" in ('1','2') and ") +
        CondicaoMandato(QStringLiteral("b"), PeriodoReferencia::exercicio(Exerc)) +
        QStringLiteral(") WHERE EXISTS (SELECT DESORC.EMPRESA FROM DESORC WHERE DESORC.EMPRESA = A.EMPRESA) "
                       "order by a.empresa, b.codigo"));
    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next()) {
        if (CdsSql["CPF_AUTORID"].asString().trimmed().isEmpty())
            Log(QStringLiteral("L.0002"), QStringLiteral("CPF do Gestor Inválido"), QStringLiteral("E"), Arq,
                QStringLiteral("CPF do Gestor não informado"),
                QStringLiteral("Entre no \"Módulo Orçamento > 04 - Cadastros Auxiliares > 04.01 - Cadastro de "
                               "Entidades\" e informe"),
                Seq);
        GravaRegistro({
            {"tipoRegistro", "N", 2, QStringLiteral("10")},
            {"codOrgao", "N", 2, CdsSql["codAudesp"].asString()},
            {"cpfAutoridade", "N", 11, CdsSql["CPF_AUTORID"].asString()},
            {"tipoOrgao", "N", 2, CdsSql["TIPO"].asString()},
            Sequencial(),
        });
    }
    Fechar_Arquivo();
}
