// LDO: the budget-guidelines law with its publication, its fiscal goals and
// the bimonthly revenue schedule (LDO + YYYY + ".txt", 318 characters,
// trailer of 310 blanks).

#include "app/funcoes.h"
#include "generation/2019/leis_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;
using quarv::db::Decimal;

namespace {

const QString kU1 = QStringLiteral("Entre no \"Módulo PPA e clique no menu LDO > 02 - Lei LDO\" e informe");
const QString kU2 = QStringLiteral("Entre no \"Módulo PPA e clique no menu PPA > 02 - Lei LDO\" e informe");
const QString kU3 = QStringLiteral("Entre no \"Módulo PPA e clique no menu PPA > 02 - \"Lei LDO e informe");
const QString kU4 = QStringLiteral("Entre no \"Módulo PPA e clique no menu LDO > 02 - \"Lei LDO\" e informe");
const QString kV1 = QStringLiteral("Entre no Módulo PPA e clique no menu \"LDO > 05 - Digitação da LDO\" e informe");
const QString kV2 = QStringLiteral(
    "Entre no \"Módulo Orçamento e clique no menu \"03 - Cronograma > 03.02 - Previsão de Arrecdação\" e informe");
// A law number that is not a whole number.
const QString kCodigoNaoInteiro = QStringLiteral("L.9002");

}  // namespace

void TDmArqs_2019::LDOAAAA_LOA() {
    Criar_Arquivo(NomeAnual(QStringLiteral("LDO")), 310);

    // The law and its publication: the first row, also when there is none.
    SQL(QStringLiteral("select a.lei, substring(extract(year from a.dtlei) from 3 for 2) as anolei, a.dtlei, a.tipopub, "
                       "a.veicpubl, a.dtpubl from ppa_cadastro a where tipo_lanc = 'NV' and modulo = 'LDO'"));
    CdsSql.first();
    if (CdsSql.isEmpty()) {
        Log(QStringLiteral("L.0020"), QStringLiteral("Lei da LDO inválida"), QStringLiteral("E"), Arq,
            QStringLiteral("A Lei da LDO não foi informada"), kU1, Seq);
    } else {
        VerificaLei(*this, {
                               {"L.0021", "LEI", QStringLiteral("Lei da LDO inválida"),
                                QStringLiteral("A Lei da LDO não foi informada"), kU2},
                               {"L.0022", "DTLEI", QStringLiteral("Data da Lei da LDO inválida"),
                                QStringLiteral("A Data da Lei da LDO não foi informada"), kU1},
                               {"L.0023", "TIPOPUB", QStringLiteral("Tipo de Publicação da Lei da LDO inválido"),
                                QStringLiteral("O Tipo de Publicação da Lei da LDO não foi informado"), kU2},
                               {"L.0024", "VEICPUBL", QStringLiteral("Veículo de Publicação da Lei da LDO inválido"),
                                QStringLiteral("O Veículo de Publicação da Lei da LDO não foi informado"), kU1},
                               {"L.0025", "DTPUBL", QStringLiteral("Data da Lei de Publicação da Lei da LDO inválida"),
                                QStringLiteral("A Data da Lei de Publicação da Lei da LDO não foi informada"), kU3},
                           });
        if (CdsSql["LEI"].asString().size() > 4)
            Log(QStringLiteral("L.0026"), QStringLiteral("Lei da LDO inválida"), QStringLiteral("E"), Arq,
                QStringLiteral("O número da lei deve possuir apenas 4 digitos"), kU4, Seq);
    }
    GravaLei(*this, "10", "11", kCodigoNaoInteiro, kU1);

    // The fiscal goals.
    auto meta = [](int codigo, const char* nome) {
        return QStringLiteral("cast(coalesce((select z.vcrra from ldo_meta z where z.cod = %1),0) as numeric(12,2)) "
                              "as %2")
            .arg(codigo)
            .arg(QLatin1String(nome));
    };
    SQL(QStringLiteral("select ") + meta(1, "metaRec") + QStringLiteral(", ") + meta(3, "metaDesp") +
        QStringLiteral(", ") + meta(5, "metaRP") + QStringLiteral(", ") + meta(6, "metaRN") + QStringLiteral(", ") +
        meta(8, "metaDCL") + QStringLiteral(" from cadcli"));
    CdsSql.first();
    auto coluna = [this](const char* nome) { return CdsSql.isEmpty() ? QString() : CdsSql[nome].asString(); };
    GravaRegistro({
        {"tipoRegistro", "N", 2, QStringLiteral("20")},
        {"metaRec", "V", 15, coluna("metaRec")},
        {"metaDesp", "V", 15, coluna("metaDesp")},
        {"metaRP", "V", 15, coluna("metaRP")},
        {"metaRN", "V", 15, coluna("metaRN")},
        {"metaDCL", "V", 15, coluna("metaDCL")},
        {"brancos", "S", 235, QString()},
        Sequencial(),
    });
    static const struct {
        const char* codigo;
        const char* coluna;
        const char* problema;
    } metas[] = {
        {"L.0027", "metaRec", "Valor Corrente da Receita (Receita Total) não foi informado para o Exercício Atual"},
        {"L.0028", "metaDesp", "Valor Corrente da Despesa (Despesa Total) não foi informado para o Exercício Atual"},
        {"L.0029", "metaRP", "Valor do Resultado Primário não foi informado para o Exercício Atual"},
        {"L.0030", "metaRN", "Valor do Resultado Nominal não foi informado para o Exercício Atual"},
        {"L.0031", "metaDCL", "Valor da Dívida Consolidada Líquida não foi informado para o Exercício Atual"},
    };
    for (const auto& m : metas) {
        const Decimal valor = CdsSql.isEmpty() ? Decimal() : CdsSql[m.coluna].asDecimal();
        if (arredonda(valor, 2).isZero())
            Log(QString::fromLatin1(m.codigo), QStringLiteral("Metas Fiscal LDO"), QStringLiteral("A"), Arq,
                QString::fromUtf8(m.problema), kV1, Seq);
    }

    // The revenue forecast two months at a time, without the codes 9999.
    auto bimestre = [](const char* mes1, const char* mes2, int n) {
        return QStringLiteral("cast(sum(coalesce(%1,0)+coalesce(%2,0)) as numeric(13,2)) as bim%3")
            .arg(QLatin1String(mes1), QLatin1String(mes2))
            .arg(n);
    };
    SQL(QStringLiteral("select ") + bimestre("vjaneiro", "vfevereiro", 1) + QStringLiteral(", ") +
        bimestre("vmarco", "vabril", 2) + QStringLiteral(", ") + bimestre("vmaio", "vjunho", 3) +
        QStringLiteral(", ") + bimestre("vjulho", "vagosto", 4) + QStringLiteral(", ") +
        bimestre("vsetembro", "voutubro", 5) + QStringLiteral(", ") + bimestre("vnovembro", "vdezembro", 6) +
        QStringLiteral(" from prerec where CODRE NOT LIKE '9999%'"));
    CdsSql.first();
    Decimal soma;
    for (const char* b : {"bim1", "bim2", "bim3", "bim4", "bim5", "bim6"})
        soma += CdsSql.isEmpty() ? Decimal() : CdsSql[b].asDecimal();
    if (arredonda(soma, 2).isZero())
        Log(QStringLiteral("L.0032"), QStringLiteral("Cronograma de Arrecadação"), QStringLiteral("E"), Arq,
            QStringLiteral("O cronograma de Arrecadação não foi calculado"), kV2, Seq);
    GravaRegistro({
        {"tipoRegistro", "N", 2, QStringLiteral("21")},
        {"bim1", "V", 15, coluna("bim1")},
        {"bim2", "V", 15, coluna("bim2")},
        {"bim3", "V", 15, coluna("bim3")},
        {"bim4", "V", 15, coluna("bim4")},
        {"bim5", "V", 15, coluna("bim5")},
        {"bim6", "V", 15, coluna("bim6")},
        {"brancos", "S", 220, QString()},
        Sequencial(),
    });
    Fechar_Arquivo();
}
