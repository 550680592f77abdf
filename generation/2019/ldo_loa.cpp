// LDO: the budget-guidelines law with its publication, its fiscal goals and
// the bimonthly revenue schedule (LDO + YYYY + ".txt", 318 characters,
// trailer of 310 blanks).

#include "app/funcoes.h"
#include "generation/2019/leis_2019.h"
#include "generation/2019/loa_2019.h"
#include "generation/2019/comuns_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;
using quarv::db::Decimal;

namespace {

// Hints for the log entries on the law. Each entry names its own variant: kU1 serves L.0020,
// L.0022 and L.0024, kU2 serves L.0021 and L.0023, kU3 L.0025 and kU4 L.0026. Changing one text
// therefore changes only those entries.
const QString kU1 = QStringLiteral("Entre no \"Módulo PPA e clique no menu LDO > 02 - Lei LDO\" e informe");
const QString kU2 = QStringLiteral("Entre no \"Módulo PPA e clique no menu PPA > 02 - Lei LDO\" e informe");
const QString kU3 = QStringLiteral("Entre no \"Módulo PPA e clique no menu PPA > 02 - \"Lei LDO e informe");
const QString kU4 = QStringLiteral("Entre no \"Módulo PPA e clique no menu LDO > 02 - \"Lei LDO\" e informe");
const QString kV1 = QStringLiteral("Entre no Módulo PPA e clique no menu \"LDO > 05 - Digitação da LDO\" e informe");
const QString kV2 = QStringLiteral(
    "Entre no \"Módulo Orçamento e clique no menu \"03 - Cronograma > 03.02 - Previsão de Arrecdação\" e informe");
// A law number that is not a whole number.
const QString kCodigoNaoInteiro = QStringLiteral("L.9002");

// Blanks fill each record to the common length: here 2 + 5 x 15 + 235 = 312 characters, and 6 more
// make 318.
constexpr auto kLDO20 = campos(fixo("tipoRegistro", N, 2, "20"), col("metaRec", V, 15), col("metaDesp", V, 15),
                               col("metaRP", V, 15), col("metaRN", V, 15), col("metaDCL", V, 15), brancos(235));
// Six amounts instead of five leave 15 fewer blanks: 2 + 6 x 15 + 220 = 312.
constexpr auto kLDO21 = campos(fixo("tipoRegistro", N, 2, "21"), col("bim1", V, 15), col("bim2", V, 15),
                               col("bim3", V, 15), col("bim4", V, 15), col("bim5", V, 15), col("bim6", V, 15),
                               brancos(220));
static_assert(largura(kLDO20) + 6 == linhaLoa2019("LDO"));
static_assert(largura(kLDO21) + 6 == linhaLoa2019("LDO"));

}  // namespace

// Opens and closes the file around EscreveLdo, which does neither. Each month is coalesced before
// the addition because null plus a number is null in SQL: with January unset and February at
// 100.00, bim1 still receives 100.00.
void quarv::gen::escreverLDO_LOA(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Loa, "LDO");
    // The revenue forecast two months at a time, without the codes 9999.
    EscreveLdo(g, Consulta(
        "select cast(sum(coalesce(vjaneiro,0)+coalesce(vfevereiro,0)) as numeric(13,2)) as bim1, "
        "cast(sum(coalesce(vmarco,0)+coalesce(vabril,0)) as numeric(13,2)) as bim2, "
        "cast(sum(coalesce(vmaio,0)+coalesce(vjunho,0)) as numeric(13,2)) as bim3, "
        "cast(sum(coalesce(vjulho,0)+coalesce(vagosto,0)) as numeric(13,2)) as bim4, "
        "cast(sum(coalesce(vsetembro,0)+coalesce(voutubro,0)) as numeric(13,2)) as bim5, "
        "cast(sum(coalesce(vnovembro,0)+coalesce(vdezembro,0)) as numeric(13,2)) as bim6 "
        "from prerec where CODRE NOT LIKE '9999%'"));
    g.Fechar_Arquivo();
}

// Writes the law, then the goals (20), then the schedule (21), into a file the caller has already
// opened. The caller's query must return the columns bim1 to bim6, and its first row is the one
// used. The checks only log: none of them leaves the method or skips a record.
void quarv::gen::EscreveLdo(TDmArqs_2019& g, const Consulta& consultaBimestres) {
    // The law and its publication: the first row, also when there is none.
    const auto lei = g.Abrir(Consulta("select a.lei, substring(extract(year from a.dtlei) from 3 for 2) as anolei, "
                                    "a.dtlei, a.tipopub, a.veicpubl, a.dtpubl from ppa_cadastro a where tipo_lanc = "
                                    "'NV' and modulo = 'LDO'"));
    const auto linhaLei = primeiraLinha(lei);
    // Without a law a single entry is logged, instead of one for each empty field.
    if (lei.physicalRowCount() == 0) {
        g.LogLinha(QStringLiteral("L.0020"), QStringLiteral("Lei da LDO inválida"), QStringLiteral("E"),
                 QStringLiteral("A Lei da LDO não foi informada"), kU1);
    } else {
        // Each check gives the log code, the column to test, the problem, its description and the
        // hint.
        VerificaLei(g, lei, linhaLei,
                    {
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
        // Counts characters, not digits: "1234" passes, while "1234/18" has 7 and is logged. The
        // law still goes on to GravaLei.
        if (textoColuna(lei, linhaLei, "LEI").size() > 4)
            g.LogLinha(QStringLiteral("L.0026"), QStringLiteral("Lei da LDO inválida"), QStringLiteral("E"),
                     QStringLiteral("O número da lei deve possuir apenas 4 digitos"), kU4);
    }
    // Called with or without a law, so it must cope with the row primeiraLinha gives for an empty
    // result. L.9002 is the code for a law number that is not whole.
    GravaLei(g, lei, linhaLei, "10", "11", kCodigoNaoInteiro, kU1);

    // The fiscal goals.
    const auto metas = g.Abrir(Consulta(
        "select cast(coalesce((select z.vcrra from ldo_meta z where z.cod = 1),0) as numeric(12,2)) as metaRec, "
        "cast(coalesce((select z.vcrra from ldo_meta z where z.cod = 3),0) as numeric(12,2)) as metaDesp, "
        "cast(coalesce((select z.vcrra from ldo_meta z where z.cod = 5),0) as numeric(12,2)) as metaRP, "
        "cast(coalesce((select z.vcrra from ldo_meta z where z.cod = 6),0) as numeric(12,2)) as metaRN, "
        "cast(coalesce((select z.vcrra from ldo_meta z where z.cod = 8),0) as numeric(12,2)) as metaDCL from cadcli"));
    const auto linhaMetas = primeiraLinha(metas);
    // The query turns a goal without a row in LDO_META into 0, so the record carries an amount for
    // each goal; the checks below do not change what is written.
    g.motor().grava(RegistroVinculado(kLDO20, metas), linhaMetas);
    // Pairs each goal's column with its log code and message. The messages hold accented letters
    // and are read as UTF-8; the codes are plain ASCII, so Latin-1 is enough for them.
    static const struct {
        const char* codigo;
        const char* coluna;
        const char* problema;
    } verificacoes[] = {
        {"L.0027", "metaRec", "Valor Corrente da Receita (Receita Total) não foi informado para o Exercício Atual"},
        {"L.0028", "metaDesp", "Valor Corrente da Despesa (Despesa Total) não foi informado para o Exercício Atual"},
        {"L.0029", "metaRP", "Valor do Resultado Primário não foi informado para o Exercício Atual"},
        {"L.0030", "metaRN", "Valor do Resultado Nominal não foi informado para o Exercício Atual"},
        {"L.0031", "metaDCL", "Valor da Dívida Consolidada Líquida não foi informado para o Exercício Atual"},
    };
    for (const auto& m : verificacoes) {
        const Decimal v = decimalDe(linhaMetas[std::size_t(posicaoColuna(metas, m.coluna))]);
        // A goal that was never entered and one entered as 0.00 look the same here, and both are
        // logged, with "A" where the law's entries use "E". A negative result such as -500.00
        // counts as informed.
        if (arredonda(v, 2).isZero())
            g.LogLinha(QString::fromLatin1(m.codigo), QStringLiteral("Metas Fiscal LDO"), QStringLiteral("A"),
                     QString::fromUtf8(m.problema), kV1);
    }

    const auto bimestres = g.Abrir(consultaBimestres);
    const auto linhaBim = primeiraLinha(bimestres);
    // Only the year's total is tested: a schedule with 1500.00 in bim6 and zero in the other five
    // logs nothing, while one that adds up to 0.00 is logged as not calculated.
    Decimal soma;
    for (const char* b : {"bim1", "bim2", "bim3", "bim4", "bim5", "bim6"})
        soma += decimalDe(linhaBim[std::size_t(posicaoColuna(bimestres, b))]);
    if (arredonda(soma, 2).isZero())
        g.LogLinha(QStringLiteral("L.0032"), QStringLiteral("Cronograma de Arrecadação"), QStringLiteral("E"),
                 QStringLiteral("O cronograma de Arrecadação não foi calculado"), kV2);
    // Written even when the schedule was just logged.
    g.motor().grava(RegistroVinculado(kLDO21, bimestres), linhaBim);
}
