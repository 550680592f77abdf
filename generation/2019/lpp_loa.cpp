// LPP: the law of the multi-year plan and its amending laws, each with its
// publication (LPP + YYYY + ".txt", 318 characters, trailer of 310 blanks).

#include "generation/2019/comuns_2019.h"
#include "generation/2019/leis_2019.h"
#include "generation/2019/loa_2019.h"
#include "generation/catalogo_2019.h"
#include "generation/tdmarqs_2019.h"

using namespace quarv::gen;

namespace {

// Writes the file of the plan's law and its amending laws in one pass. The entry function opens
// the file, builds the query for the plan's law and hands it to EscreveLpp, which handles that law
// first and then runs its own query for the amendments. Each law goes through the same steps:
// required columns are checked, the length of its number is tested, and it is written. Findings
// are logged and do not keep a law out of the file. The file must stay open from the first write
// to the last.
const QString kSolucaoLei = QStringLiteral("Entre no \"Módulo PPA e clique no menu PPA > 02 - \"Lei do PPA\" e informe");
const QString kSolucaoAlteracao = QStringLiteral(
    "Entre no \"Módulo PPA e clique no menu Alterações > 01 - \"Alterações\" clique no botão \"Cad.Lei\" e informe");
// A law number that is not a whole number.
const QString kCodigoNaoInteiro = QStringLiteral("L.9001");

}  // namespace

// Opening and closing the file belong to this function; EscreveLpp only writes to whatever file is
// open.
void quarv::gen::escreverLPP_LOA(TDmArqs_2019& g) {
    g.Criar_Arquivo(ExecucaoLeiaute::Loa, "LPP");
    // The law of the plan, or the plan's amendment that starts with the
    // exercise.
    Consulta q("SELECT A.LEI, SUBSTRING(EXTRACT(YEAR FROM A.DTLEI) FROM 3 FOR 2) AS ANOLEI, A.DTLEI, A.TIPOPUB, "
               "A.VEICPUBL, A.DTPUBL FROM PPA_CADASTRO A WHERE (TIPO_LANC = 'NV' AND MODULO = 'PPA') OR "
               "(DTINIALT = ");
    // The query text ends inside an open parenthesis, so the date and the closing one must both be
    // appended before the query is run.
    q << valor(g.contexto().inicioExercicio()) << ")";
    EscreveLpp(g, q);
    g.Fechar_Arquivo();
}

// The caller chooses which row is the plan's law. Its query must name the columns LEI, DTLEI,
// TIPOPUB, VEICPUBL and DTPUBL, because the checks below look them up by name.
void quarv::gen::EscreveLpp(TDmArqs_2019& g, const Consulta& leiDoPlano) {
    const QDate inicioExercicio = g.contexto().inicioExercicio();
    // The law of the plan: the first row is checked and written, also when
    // there is none (zeros and blanks).
    const auto lei = g.Abrir(leiDoPlano);
    const auto linhaLei = primeiraLinha(lei);
    // With no row, only L.0003 is logged; the checks per column are skipped, so one missing law
    // does not also raise L.0004 to L.0008.
    if (lei.physicalRowCount() == 0) {
        g.LogLinha(QStringLiteral("L.0003"), QStringLiteral("Lei do PPA inválida"), QStringLiteral("E"),
                 QStringLiteral("A Lei do PPA não foi informada"), kSolucaoLei);
    } else {
        VerificaLei(g, lei, linhaLei, {
                               {"L.0004", "LEI", QStringLiteral("Lei do PPA inválida"),
                                QStringLiteral("A Lei do PPA não foi informada"), kSolucaoLei},
                               {"L.0005", "DTLEI", QStringLiteral("Data da Lei do PPA inválida"),
                                QStringLiteral("A Data da Lei do PPA não foi informada"), kSolucaoLei},
                               {"L.0006", "TIPOPUB", QStringLiteral("Tipo de Publicação da Lei do PPA inválido"),
                                QStringLiteral("O Tipo de Publicação da Lei do PPA não foi informado"), kSolucaoLei},
                               {"L.0007", "VEICPUBL", QStringLiteral("Veículo de Publicação da Lei do PPA inválido"),
                                QStringLiteral("O Veículo de Publicação da Lei do PPA não foi informado"), kSolucaoLei},
                               {"L.0008", "DTPUBL", QStringLiteral("Data da Lei de Publicação da Lei do PPA inválida"),
                                QStringLiteral("A Data da Lei de Publicação da Lei do PPA não foi informada"),
                                kSolucaoLei},
                           });
        // The test counts characters, not digits: "1234" passes, while "12345" and "1.234" both
        // log L.0009. An empty number has size 0 and passes here.
        if (textoColuna(lei, linhaLei, "LEI").size() > 4)
            g.LogLinha(QStringLiteral("L.0009"), QStringLiteral("Lei do PPA inválida"), QStringLiteral("E"),
                     QStringLiteral("O número da lei deve possuir apenas 4 digitos"), kSolucaoLei);
    }
    // Placed after both branches, so the law is written whether it was missing, faulty or
    // complete.
    GravaLei(g, lei, linhaLei, "10", "11", kCodigoNaoInteiro, kSolucaoLei);

    // The amending laws in force before the exercise.
    Consulta a("select distinct a.lei, substring(extract(year from a.dtlei) from 3 for 2) as anolei, a.dtlei, "
               "a.tipopub, a.veicpubl, a.dtpubl from ppa_cadastro a where tipo_lanc = 'AL' and modulo = 'ALT' "
               "AND A.DTINIALT < ");
    // The comparison is strict: an amendment starting on the first day of the exercise is left out
    // here, as escreverLPP_LOA selects that date by equality.
    a << valor(inicioExercicio);
    const auto alteracoes = g.Abrir(a);
    // Having no amendments is normal: the loop does not run and nothing is logged, unlike a
    // missing plan law.
    for (const auto& linha : Linhas{alteracoes}) {
        VerificaLei(g, alteracoes, linha,
                    {
                        {"L.0010", "LEI", QStringLiteral("Lei de Alteração do PPA inválida"),
                         QStringLiteral("O número da Lei de Alteração do PPA não foi informada"), kSolucaoAlteracao},
                        {"L.0011", "DTLEI", QStringLiteral("Data de Lei de Alteração do PPA inválida"),
                         QStringLiteral("A Data da Lei de Alteração do PPA não foi informada"), kSolucaoAlteracao},
                        {"L.0012", "TIPOPUB", QStringLiteral("Tipo de Publicação da Lei de Alteração do PPA inválido"),
                         QStringLiteral("O Tipo de Publicação da Lei de Alteração do PPA não foi informado"),
                         kSolucaoAlteracao},
                        {"L.0013", "VEICPUBL", QStringLiteral("Veículo de Publicação Lei de Alteração do PPA inválida"),
                         QStringLiteral("O Veículo de Publicação da Lei de Alteração do PPA não foi informada"),
                         kSolucaoAlteracao},
                        {"L.0014", "DTPUBL", QStringLiteral("Data de Publicação da Lei de Alteração do PPA inválida"),
                         QStringLiteral("A Data de Publicação da Lei de Alteração do PPA não foi informada"),
                         kSolucaoAlteracao},
                    });
        if (textoColuna(alteracoes, linha, "LEI").size() > 4)
            g.LogLinha(QStringLiteral("L.0015"), QStringLiteral("Lei de Alteração do PPA inválida"), QStringLiteral("E"),
                     QStringLiteral("O número da Lei de Alteração do PPA deve possuir apenas 4 digitos"),
                     kSolucaoAlteracao);
        // The pair 20 and 21 sets an amendment apart from the plan's law, written with 10 and 11.
        GravaLei(g, alteracoes, linha, "20", "21", kCodigoNaoInteiro, kSolucaoAlteracao);
    }
}
