// A file of the run that cannot be written (a full disk, no permission, a
// read-only file system) ends the run with a message that names the file and
// says why, in Portuguese; the run reports no success and packs no archive.
// The full disk is made by the write of the output files failing as the
// system's does (ENOSPC), for one file of the run.

#include "basedemoteste.h"
#include "generation/arquivosaida.h"
#include "generation/errogeracao.h"
#include "generation/tdmarqs_2019.h"
#include "tests/support/contextoteste.h"
#include "observadorgravador.h"

#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct CasoMotivo {
    const char* nome;
    int erro;
    const char* motivo;
};
void PrintTo(const CasoMotivo& c, std::ostream* os) { *os << c.nome; }

class MotivoFalha : public ::testing::TestWithParam<CasoMotivo> {};

TEST_P(MotivoFalha, SaysWhyInPortuguese) {
    EXPECT_EQ(ArquivoSaida::motivoFalha(GetParam().erro), QString::fromUtf8(GetParam().motivo));
}

INSTANTIATE_TEST_SUITE_P(
    Gravacao, MotivoFalha,
    ::testing::Values(CasoMotivo{"DiscoCheio", ENOSPC, "não há espaço livre no disco (disco cheio)"},
                      CasoMotivo{"Cota", EDQUOT, "a cota de disco do usuário se esgotou"},
                      CasoMotivo{"SemPermissao", EACCES, "sem permissão de gravação na pasta ou no arquivo"},
                      CasoMotivo{"OperacaoNaoPermitida", EPERM, "sem permissão de gravação na pasta ou no arquivo"},
                      CasoMotivo{"SomenteLeitura", EROFS, "a pasta está num sistema de arquivos somente para leitura"},
                      CasoMotivo{"ArquivoGrandeDemais", EFBIG,
                                 "o arquivo passou do tamanho máximo que o sistema de arquivos aceita"}),
    [](const ::testing::TestParamInfo<CasoMotivo>& i) { return std::string(i.param.nome); });

// The file whose writes fail as on a full disk.
QString g_arquivoCheio;

std::size_t gravaAteEncher(const void* dados, std::size_t tamanho, std::FILE* arquivo) {
    const QString caminho = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(::fileno(arquivo)));
    if (!g_arquivoCheio.isEmpty() && caminho.endsWith(g_arquivoCheio)) {
        errno = ENOSPC;
        return 0;
    }
    return std::fwrite(dados, 1, tamanho, arquivo);
}

class DiscoCheio : public ::testing::Test {
protected:
    void SetUp() override {
        base = std::make_unique<BaseDemoTeste>();
        entidade = base->umValor(QStringLiteral(
            "select first 1 e.empresa from tabempresa e where e.codaudesp is not null and e.tipo is not null and "
            "exists (select 1 from desdis d where d.empresa = e.empresa and d.extra = 'N') order by e.empresa"));
        ASSERT_FALSE(entidade.isEmpty());
        g = std::make_unique<TDmArqs_2019>();
        g->setObserver(&obs);
        ArquivoSaida::setGravacao(gravaAteEncher);
    }
    void TearDown() override {
        ArquivoSaida::setGravacao(nullptr);
        g_arquivoCheio.clear();
        g.reset();
        base.reset();
    }

    std::unique_ptr<BaseDemoTeste> base;
    std::unique_ptr<TDmArqs_2019> g;
    ObservadorGravador obs;
    QString entidade;
};

TEST_F(DiscoCheio, TheRunFailsNamingTheFileAndTheFullDisk) {
    g_arquivoCheio = QStringLiteral("AOC0519.txt");
    QString mensagem;
    try {
        g->Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Mensal, {entidade.toInt()}, 5, base->saida(), true));
        ADD_FAILURE() << "the run went on past a file it could not write";
    } catch (const ErroGeracao& e) {
        mensagem = e.mensagem();
    }
    EXPECT_EQ(mensagem, QStringLiteral("Erro ao gravar o arquivo \"%1AOC0519.txt\": não há espaço livre no disco "
                                       "(disco cheio)!!!")
                            .arg(base->saida()));
    for (const auto& m : obs.mensagens)
        EXPECT_NE(m.texto, QStringLiteral("Arquivos gerados com Sucesso!!!"));
    // The run stopped at that file: no later file, no archive.
    EXPECT_FALSE(QFileInfo::exists(base->saida() + QStringLiteral("COB0519.txt")));
    EXPECT_TRUE(base->arquivosSaida().filter(QStringLiteral(".zip")).isEmpty());

    // Room again: the same generator runs the month whole.
    g_arquivoCheio.clear();
    EXPECT_TRUE(
        g->Gera_arquivos(contextoTeste(quarv::gen::TipoExecucao::Mensal, {entidade.toInt()}, 5, base->saida(), true)));
    EXPECT_EQ(base->arquivosSaida().filter(QStringLiteral(".zip")).size(), 1);
}

}  // namespace
