// The one check of a run's values, as the generation window's "Confirmar"
// and quarv-gerar make it before anything runs: the month a run needs, the
// entities, the consolidated run, the output folder; and the names the
// archive takes from the month.

#include "generation/contextoexecucao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quarv::gen::ContextoExecucao;
using quarv::gen::OrigemExecucao;
using quarv::gen::ProblemaContexto;
using quarv::gen::TipoExecucao;

constexpr const char* kPastaValida = "@";  // stands for an existing folder

struct CasoValidacao {
    const char* nome;
    TipoExecucao tipo;
    OrigemExecucao origem;
    std::vector<int> entidades;
    bool consolidado;
    int mes;
    const char* pasta;
    ProblemaContexto esperado;
};

void PrintTo(const CasoValidacao& c, std::ostream* os) { *os << c.nome; }

class Validacao : public ::testing::TestWithParam<CasoValidacao> {};

constexpr auto J = OrigemExecucao::Janela;
constexpr auto L = OrigemExecucao::LinhaDeComando;

const std::vector<CasoValidacao> kCasos = {
    {"mensal_completo", TipoExecucao::Mensal, J, {1}, false, 5, kPastaValida, ProblemaContexto::Nenhum},
    {"mensal_sem_mes", TipoExecucao::Mensal, J, {1}, false, 0, kPastaValida, ProblemaContexto::SemMes},
    {"folha_sem_mes", TipoExecucao::Folha, L, {1}, false, 0, kPastaValida, ProblemaContexto::SemMes},
    {"mes_treze", TipoExecucao::Folha, L, {1}, false, 13, kPastaValida, ProblemaContexto::MesInvalido},
    {"mes_negativo", TipoExecucao::Mensal, L, {1}, false, -1, kPastaValida, ProblemaContexto::MesInvalido},
    // The planning-law run takes no month, and ignores the one the window shows.
    {"loa_sem_mes", TipoExecucao::Loa, L, {1}, false, 0, kPastaValida, ProblemaContexto::Nenhum},
    {"loa_com_mes", TipoExecucao::Loa, J, {1}, false, 5, kPastaValida, ProblemaContexto::Nenhum},
    {"loa_mes_treze", TipoExecucao::Loa, L, {1}, false, 13, kPastaValida, ProblemaContexto::MesInvalido},
    // The window's month box is disabled for the balance; from the command
    // line the month names the archive and must be given.
    {"balanco_da_janela_sem_mes", TipoExecucao::Balanco, J, {1}, false, 0, kPastaValida, ProblemaContexto::Nenhum},
    {"balanco_da_linha_sem_mes", TipoExecucao::Balanco, L, {1}, false, 0, kPastaValida, ProblemaContexto::SemMes},
    {"balanco_da_linha_com_mes", TipoExecucao::Balanco, L, {1}, false, 12, kPastaValida, ProblemaContexto::Nenhum},
    // The month comes first, as in the window.
    {"sem_mes_nem_entidade", TipoExecucao::Mensal, J, {}, false, 0, "", ProblemaContexto::SemMes},
    {"sem_entidade", TipoExecucao::Mensal, J, {}, false, 5, kPastaValida, ProblemaContexto::SemEntidade},
    {"entidade_de_cinco_digitos", TipoExecucao::Mensal, L, {1, 10000}, false, 5, kPastaValida,
     ProblemaContexto::EntidadeInvalida},
    {"entidade_negativa", TipoExecucao::Mensal, L, {-1}, false, 5, kPastaValida, ProblemaContexto::EntidadeInvalida},
    {"entidade_9999", TipoExecucao::Mensal, L, {9999}, false, 5, kPastaValida, ProblemaContexto::Nenhum},
    // The consolidated run: its entities are read by the run control when none is given.
    {"consolidado_sem_lista", TipoExecucao::Balanco, L, {}, true, 12, kPastaValida, ProblemaContexto::Nenhum},
    {"consolidado_da_janela", TipoExecucao::Balanco, J, {1, 2, 3}, true, 0, kPastaValida, ProblemaContexto::Nenhum},
    {"consolidado_mensal", TipoExecucao::Mensal, L, {}, true, 5, kPastaValida,
     ProblemaContexto::ConsolidadoForaDoBalanco},
    {"sem_pasta", TipoExecucao::Mensal, J, {1}, false, 5, "", ProblemaContexto::SemPasta},
    {"pasta_em_branco", TipoExecucao::Mensal, J, {1}, false, 5, "   ", ProblemaContexto::SemPasta},
    {"pasta_inexistente", TipoExecucao::Mensal, J, {1}, false, 5, "@/nao/existe/", ProblemaContexto::PastaInexistente},
    // A folder nobody may create a file in, not even the administrator.
    {"pasta_sem_gravacao", TipoExecucao::Mensal, J, {1}, false, 5, "/sys/", ProblemaContexto::PastaSemGravacao},
};

}  // namespace

TEST_P(Validacao, AchaOPrimeiroProblema) {
    const CasoValidacao& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ContextoExecucao ctx;
    ctx.tipo = c.tipo;
    ctx.origem = c.origem;
    ctx.entidades = c.entidades;
    ctx.consolidado = c.consolidado;
    ctx.mes = c.mes;
    ctx.pasta = QString::fromUtf8(c.pasta).replace(QLatin1Char('@'), dir.path());
    EXPECT_EQ(quarv::gen::validar(ctx), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(Contexto, Validacao, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoValidacao>& i) { return std::string(i.param.nome); });

// What the window says for each problem, and where the archive's month comes from.
TEST(ContextoExecucao, MensagensDaJanelaEMesDoArquivo) {
    ContextoExecucao c;
    c.entidades = {12345};
    EXPECT_EQ(quarv::gen::mensagemDoProblema(ProblemaContexto::SemMes, c),
              QStringLiteral("Informe o \"Mês de Referência\"!!!"));
    EXPECT_EQ(quarv::gen::mensagemDoProblema(ProblemaContexto::SemEntidade, c), QStringLiteral("Informe a Entidade!!!"));
    EXPECT_EQ(quarv::gen::mensagemDoProblema(ProblemaContexto::SemPasta, c),
              QStringLiteral("Informe o caminho de Geração dos Arquivos!!!"));
    c.pasta = QStringLiteral("/nao/existe/pasta/");
    EXPECT_EQ(quarv::gen::mensagemDoProblema(ProblemaContexto::PastaInexistente, c),
              QStringLiteral("Caminho selecionado não é válido!!!\nA pasta \"/nao/existe/pasta/\" não existe."));
    c.pasta = QStringLiteral("/sys/");
    EXPECT_EQ(quarv::gen::mensagemDoProblema(ProblemaContexto::PastaSemGravacao, c),
              QStringLiteral("Caminho selecionado não é válido!!!\nNão é possível gravar na pasta \"/sys/\"."));
    EXPECT_EQ(quarv::gen::mensagemDoProblema(ProblemaContexto::EntidadeInvalida, c),
              QStringLiteral("Entidade \"12345\" inválida!!!\nInforme o código da Entidade."));
    EXPECT_TRUE(quarv::gen::mensagemDoProblema(ProblemaContexto::Nenhum, c).isEmpty());

    EXPECT_EQ(quarv::gen::itemDoMes(1), QStringLiteral("01 - JANEIRO"));
    EXPECT_EQ(quarv::gen::itemDoMes(3), QStringLiteral("03 - MARÇO"));
    EXPECT_EQ(quarv::gen::itemDoMes(12), QStringLiteral("12 - DEZEMBRO"));
    EXPECT_TRUE(quarv::gen::itemDoMes(0).isEmpty());
    EXPECT_TRUE(quarv::gen::itemDoMes(13).isEmpty());

    EXPECT_TRUE(quarv::gen::modoDesenvolvimento({QStringLiteral("quarv-gerar"), QStringLiteral("design")}));
    EXPECT_TRUE(quarv::gen::modoDesenvolvimento({QStringLiteral("quarv"), QStringLiteral("modo-design")}));
    EXPECT_FALSE(quarv::gen::modoDesenvolvimento({QStringLiteral("quarv"), QStringLiteral("--tipo"),
                                                 QStringLiteral("design")}));
    EXPECT_FALSE(quarv::gen::modoDesenvolvimento({QStringLiteral("quarv")}));
}

// A file given as the folder is named as such.
TEST(ContextoExecucao, UmArquivoNoLugarDaPastaEDitoComoTal) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("saida.txt"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ContextoExecucao c;
    c.tipo = TipoExecucao::Loa;
    c.entidades = {1};
    c.pasta = arquivo + QLatin1Char('/');
    ASSERT_EQ(quarv::gen::validar(c), ProblemaContexto::PastaInexistente);
    EXPECT_EQ(quarv::gen::mensagemDoProblema(ProblemaContexto::PastaInexistente, c),
              QStringLiteral("Caminho selecionado não é válido!!!\n\"%1\" não é uma pasta.").arg(arquivo));
}
