// IDE: the municipality, the entity's organ type, the exercise and the month
// of the monthly run ("IDE.TXT", 28 characters, no trailer).

#include "generation/2019/comuns_2019.h"
#include "generation/tdmarqs_2019.h"

#include <QDate>

using namespace quarv::gen;

void TDmArqs_2019::IDE(const QString& Mes) {
    Criar_Arquivo(QStringLiteral("IDE.TXT"), 0, 28);
    SQL(QStringLiteral("select z.cod_munic as codmunicipio, z.mexer as anoreferencia, ") + CaseTipoOrgao(QStringLiteral("a")) +
        QStringLiteral(" as TIPOBALANCETE from cadcli z left join tabempresa a on a.empresa in (") + TodasEntidades +
        QStringLiteral(")"));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next()) {
        GravaRegistro({
            {"tipoRegistro", "N", 2, QStringLiteral("10")},
            {"codMunicipio", "N", 4, CdsSql["codmunicipio"].asString()},
            {"tipoBalancete", "N", 2, CdsSql["tipobalancete"].asString()},
            {"anoReferencia", "N", 4, CdsSql["anoreferencia"].asString()},
            {"mesReferencia", "N", 2, Mes},
            {"dataGeracao", "DSBARRA", 8, hoje},
            Sequencial(),
        });
    }
    Fechar_Arquivo();
}
