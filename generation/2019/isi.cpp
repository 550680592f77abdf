// ISI: the supplier of the accounting software and the entity's transparency
// portal (ISI + MM + YY + ".txt", 638 characters, trailer of 630 blanks).

#include "generation/2019/camposfornecedor.h"
#include "generation/tdmarqs_2019.h"

void TDmArqs_2019::ISI(const QString& Mes) {
    Criar_Arquivo(NomeMensal(QStringLiteral("ISI"), Mes), 630);
    SQL(QStringLiteral("select first 1 LINK_PORTALTRANSP from tabempresa where empresa in (") + TodasEntidades +
        QStringLiteral(")"));
    const QString portal = CdsSql.isEmpty() ? QString() : CdsSql["LINK_PORTALTRANSP"].asString();
    if (portal.isEmpty())
        Log(QStringLiteral("M.ISI.0001"), QStringLiteral("Link Portal Transparência inválido"), QStringLiteral("E"), Arq,
            QStringLiteral("Campo \"Link Portal Transparência\" não pode ser vazio"),
            QStringLiteral("Entre no Módulo Rerivi > Menu Cadastros Auxiliares > 13 - Entidades Contábeis"), Seq);

    std::vector<Campo> registro{{"tipoRegistro", "N", 2, QStringLiteral("10")}};
    const std::vector<Campo> fornecedor = CamposFornecedor(FornecedorSistema::carregar());
    registro.insert(registro.end(), fornecedor.begin(), fornecedor.end());
    registro.insert(registro.end(), {
                                        {"fixo1", "N", 1, QStringLiteral("1")},
                                        {"linkPortalTransp", "S", 100, portal},
                                        {"fixo2", "N", 1, QStringLiteral("1")},
                                        {"fixo3", "N", 1, QStringLiteral("1")},
                                        {"fixo4", "N", 1, QStringLiteral("1")},
                                        Sequencial(),
                                    });
    GravaRegistro(registro);
    Fechar_Arquivo();
}
