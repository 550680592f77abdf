// The headless generator's arguments: every argument it cannot take ends it
// with status 2 and a first line saying what is wrong and what to give, before
// any database is opened.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The path comes from the environment when QUARV_BUILD_DIR is set, so one test binary can run
// against another build tree. Unset or set to an empty text, it falls back to the folder fixed
// when the test was compiled.
QString programa() {
    QString build = qEnvironmentVariable("QUARV_BUILD_DIR");
    if (build.isEmpty())
        build = QStringLiteral(QUARV_TEST_BUILD_DIR);
    return build + QStringLiteral("/tools/quarv-gerar/quarv-gerar");
}

// One row is one run of the program. The members point at string literals, which live as long as
// the test binary, so rows are copied freely and own no text.
struct CasoArgumentos {
    // Becomes the last part of the test's name in the instantiation below, so it must be unique
    // among the rows and hold just ASCII letters, digits and underscores.
    const char* nome;
    std::vector<const char*> argumentos;  // "@" stands for an existing folder
    // The exit status expected; it means something only when the process ended by itself, which
    // the test checks separately.
    int saida;
    const char* primeiraLinha;            // of the error output; "@" as above
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const CasoArgumentos& c, std::ostream* os) { *os << c.nome; }

class QuarvGerarArgumentos : public ::testing::TestWithParam<CasoArgumentos> {};

// A row with a fault in one option gives the others good values, so that the message can come from
// that fault alone. Some rows also fix the order of the checks: "-q" alone is reported as unknown
// although type, entity and folder are missing too, and "design" first is shown to be accepted
// because the run gets as far as rejecting the type XYZ.
const std::vector<CasoArgumentos> kCasos = {
    {"opcao_desconhecida", {"--tipo", "LOA", "--xyz", "--entidade", "1", "--pasta", "@"}, 2,
     "Opção desconhecida: --xyz. Use --help para ver as opções."},
    {"opcao_curta_desconhecida", {"-q"}, 2, "Opção desconhecida: -q. Use --help para ver as opções."},
    {"argumento_sem_opcao", {"--tipo", "LOA", "--entidade", "1", "--pasta", "@", "MENSAL"}, 2,
     "Argumento não esperado: \"MENSAL\". Os valores são dados às opções (--tipo, --mes, --entidade, --pasta); use "
     "--help para vê-las."},
    // Developer mode is a first argument holding "design", not an argument too many.
    {"modo_desenvolvimento_primeiro", {"design", "--tipo", "XYZ", "--entidade", "1", "--pasta", "@"}, 2,
     "Tipo de Geração \"XYZ\" inválido (--tipo LOA, MENSAL, FOLHA ou BALANCO)!!!"},
    {"design_fora_do_primeiro", {"--tipo", "LOA", "design", "--entidade", "1", "--pasta", "@"}, 2,
     "Argumento não esperado: \"design\". Os valores são dados às opções (--tipo, --mes, --entidade, --pasta); use "
     "--help para vê-las."},
    {"opcao_sem_valor", {"--entidade", "1", "--tipo"}, 2, "Falta o valor da opção --tipo. Use --help para ver as opções."},
    {"sem_tipo", {"--entidade", "1", "--pasta", "@"}, 2,
     "Informe o \"Tipo de Geração\" (--tipo LOA, MENSAL, FOLHA ou BALANCO)!!!"},
    {"tipo_invalido", {"--tipo", "XYZ", "--entidade", "1", "--pasta", "@"}, 2,
     "Tipo de Geração \"XYZ\" inválido (--tipo LOA, MENSAL, FOLHA ou BALANCO)!!!"},
    {"mes_13", {"--tipo", "MENSAL", "--mes", "13", "--entidade", "1", "--pasta", "@"}, 2,
     "Mês de Referência \"13\" inválido (--mes 01 a 12)!!!"},
    {"mes_zero", {"--tipo", "FOLHA", "--mes", "0", "--entidade", "1", "--pasta", "@"}, 2,
     "Mês de Referência \"0\" inválido (--mes 01 a 12)!!!"},
    {"mes_nao_numerico", {"--tipo", "MENSAL", "--mes", "1a", "--entidade", "1", "--pasta", "@"}, 2,
     "Mês de Referência \"1a\" inválido (--mes 01 a 12)!!!"},
    {"mensal_sem_mes", {"--tipo", "MENSAL", "--entidade", "1", "--pasta", "@"}, 2,
     "Informe o \"Mês de Referência\" (--mes 01 a 12)!!!"},
    // The balance's month names its archive: without it the archive would be "QUARV_BALANÇO_1_.zip".
    {"balanco_sem_mes", {"--tipo", "BALANCO", "--entidade", "1", "--pasta", "@", "--zip"}, 2,
     "Informe o \"Mês de Referência\" (--mes 01 a 12)!!!"},
    {"balanco_consolidado_sem_mes", {"--tipo", "BALANCO", "--entidade", "CONSOLIDADO", "--pasta", "@"}, 2,
     "Informe o \"Mês de Referência\" (--mes 01 a 12)!!!"},
    {"mes_de_tres_digitos", {"--tipo", "BALANCO", "--mes", "012", "--entidade", "1", "--pasta", "@"}, 2,
     "Mês de Referência \"012\" inválido (--mes 01 a 12)!!!"},
    {"sem_entidade", {"--tipo", "LOA", "--pasta", "@"}, 2,
     "Informe a Entidade (--entidade CÓDIGO[,CÓDIGO...], ou CONSOLIDADO no BALANÇO)!!!"},
    {"entidade_invalida", {"--tipo", "LOA", "--entidade", "1;2", "--pasta", "@"}, 2,
     "Entidade \"1;2\" inválida (--entidade CÓDIGO[,CÓDIGO...] com códigos de até 4 dígitos, ou CONSOLIDADO no "
     "BALANÇO)!!!"},
    {"entidade_de_cinco_digitos", {"--tipo", "LOA", "--entidade", "1,12345", "--pasta", "@"}, 2,
     "Entidade \"1,12345\" inválida (--entidade CÓDIGO[,CÓDIGO...] com códigos de até 4 dígitos, ou CONSOLIDADO no "
     "BALANÇO)!!!"},
    {"consolidado_fora_do_balanco", {"--tipo", "MENSAL", "--mes", "05", "--entidade", "CONSOLIDADO", "--pasta", "@"},
     2, "A geração CONSOLIDADA (todas as entidades) existe somente para o BALANÇO!!!"},
    {"sem_pasta", {"--tipo", "LOA", "--entidade", "1"}, 2, "Informe o caminho de Geração dos Arquivos (--pasta)!!!"},
    {"pasta_inexistente", {"--tipo", "LOA", "--entidade", "1", "--pasta", "@/nao/existe"}, 2,
     "Pasta de geração \"@/nao/existe\" inválida: a pasta não existe (--pasta)!!!"},
};

}  // namespace

TEST_P(QuarvGerarArgumentos, TerminaComStatusEPrimeiraLinha) {
    const CasoArgumentos& c = GetParam();
    // Stops here with the path in the message; otherwise a program not yet built would show up as
    // a failed wait.
    ASSERT_TRUE(QFile::exists(programa())) << programa().toStdString();
    // Declared before the process, so it is destroyed after it: the folder is removed once the
    // child can no longer be using it.
    QTemporaryDir pasta;
    // Used on the arguments and on the expected line alike, so both name the same folder. With the
    // folder /tmp/x, "@/nao/existe" is passed as /tmp/x/nao/existe and the message must quote
    // exactly that. Every "@" is replaced, so a row cannot hold a literal one.
    const auto troca = [&](const char* s) {
        return QString::fromUtf8(s).replace(QLatin1Char('@'), QDir::toNativeSeparators(pasta.path()));
    };
    QStringList argumentos;
    for (const char* a : c.argumentos)
        argumentos << troca(a);
    QProcess p;
    // No settings: an argument error must come before any database is opened.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The folder was just created and is empty, so no settings are found in it.
    env.insert(QStringLiteral("KWEN_INI_DIR"), pasta.path());
    // This replaces the child's whole environment, which is why it starts from a copy of the
    // system's. It takes effect only if set before the start.
    p.setProcessEnvironment(env);
    // The list goes to the program without a shell, so "1;2" arrives as one argument and the
    // semicolon separates nothing.
    p.start(programa(), argumentos);
    // False after 60 seconds and also when the program could not be started. The test then ends,
    // and the destructor of the process kills a child still running.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString erro = QString::fromUtf8(p.readAllStandardError());
    // After a crash the exit code has no meaning, so the way the process ended is checked along
    // with it.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), c.saida) << erro.toStdString();
    // Takes the text up to the first line break, or all of it when there is none; further lines of
    // the error output are left unchecked.
    EXPECT_EQ(erro.section(QLatin1Char('\n'), 0, 0), troca(c.primeiraLinha));
}

INSTANTIATE_TEST_SUITE_P(QuarvGerar, QuarvGerarArgumentos, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoArgumentos>& i) { return std::string(i.param.nome); });

// A value given whole (ten thousand characters) is cut in the message.
TEST(QuarvGerarArgumentosLongos, ValorLongoCortadoNaMensagem) {
    ASSERT_TRUE(QFile::exists(programa()));
    QTemporaryDir pasta;
    QProcess p;
    // The type is the one bad value here; entity and folder are good, so the message must be about
    // the type.
    p.start(programa(), {QStringLiteral("--tipo"), QString(10000, QLatin1Char('X')), QStringLiteral("--entidade"),
                         QStringLiteral("1"), QStringLiteral("--pasta"), pasta.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString erro = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 2);
    // The first 120 characters are kept, followed by an ellipsis and the full length, 10000. Only
    // the beginning of the output is compared, and a failure prints at most 300 characters of it.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Tipo de Geração \"") + QString(120, QLatin1Char('X')) +
                                QStringLiteral("… (10000 caracteres)\" inválido")))
        << erro.left(300).toStdString();
}

// The usage: the planning law (LOA) is given no month, the other runs one.
TEST(QuarvGerarAjuda, ALoaSemMesEAsOutrasComMes) {
    ASSERT_TRUE(QFile::exists(programa()));
    QProcess p;
    p.start(programa(), {QStringLiteral("--help")});
    ASSERT_TRUE(p.waitForFinished(60000));
    // The help is expected on the standard output with status 0, while the argument errors above
    // are read from the error output.
    const QString ajuda = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(ajuda.contains(QStringLiteral("quarv-gerar --tipo LOA --entidade CODIGO[,CODIGO...] --pasta DIR [--zip]")))
        << ajuda.toStdString();
    // The text stops at "--entidade", so what follows it on the usage line may change without
    // failing this test.
    EXPECT_TRUE(ajuda.contains(QStringLiteral("quarv-gerar --tipo MENSAL|FOLHA|BALANCO --mes MM --entidade")))
        << ajuda.toStdString();
    EXPECT_TRUE(ajuda.contains(QStringLiteral("A LOA (planejamento) não tem mês: é gerada sem --mes (um mês dado, de 01 a 12, é ignorado).")))
        << ajuda.toStdString();
}

// ---- the generator's texts as the terminal prints them ----

#include "observadorterminal.h"

namespace {

// A text, the separator to put in place of its line breaks, and the result expected. All are UTF-8
// and must be decoded as such, since they hold accented letters.
struct CasoTexto {
    const char* nome;
    const char* texto;
    const char* separador;
    const char* impresso;
};

void PrintTo(const CasoTexto& c, std::ostream* os) { *os << c.nome; }

class TextoParaTerminal : public ::testing::TestWithParam<CasoTexto> {};

}  // namespace

// Calls the function directly, without starting the program, so these cases need neither the built
// generator nor a folder.
TEST_P(TextoParaTerminal, QuebrasViramSeparadorEBotoesViramInstrucoes) {
    const CasoTexto& c = GetParam();
    EXPECT_EQ(textoParaTerminal(QString::fromUtf8(c.texto), QString::fromUtf8(c.separador)), QString::fromUtf8(c.impresso));
}

// A run of breaks together with the blanks before it gives one separator: "Atenção!!! \r\rErro"
// becomes "Atenção!!! Erro", not three spaces. A break at the end gives none. The separator may
// itself hold a line break, as in "\n    ", and must come out intact. The instruction to click
// Configurações is rewritten the same way with or without its closing "!!!".
INSTANTIATE_TEST_SUITE_P(
    QuarvGerar, TextoParaTerminal,
    ::testing::Values(
        CasoTexto{"cr_entre_frases", "no cadastro do bem.\rVerifique: \rCódigo do Bem: 12", " ",
                  "no cadastro do bem. Verifique: Código do Bem: 12"},
        CasoTexto{"crlf_e_lf", "linha 1\r\nlinha 2\nlinha 3", " | ", "linha 1 | linha 2 | linha 3"},
        CasoTexto{"quebras_seguidas_uma_vez", "Atenção!!! \r\rErro", " ", "Atenção!!! Erro"},
        CasoTexto{"quebra_no_fim_sem_separador", "texto\r\n", " ", "texto"},
        CasoTexto{"continuacao_da_listagem", "a\rb", "\n    ", "a\n    b"},
        CasoTexto{"botao_configuracoes",
                  "Código do TCM para a Unidade Gestora não informado!!!\nClique no botão Configurações e informe!!!",
                  " ",
                  "Código do TCM para a Unidade Gestora não informado!!! Informe-o nas Configurações do módulo QUARV "
                  "e execute o quarv-gerar novamente."},
        CasoTexto{"solucao_da_listagem", "Clique no botão Configurações e informe", " ",
                  "Informe-o nas Configurações do módulo QUARV e execute o quarv-gerar novamente."},
        CasoTexto{"botao_sequencial",
                  "É necessário efetuar o acerto do sequencial contábil!!!\nClique no Botão \"Acerto Seq.Contábil\" e "
                  "efetue!!!",
                  " ",
                  "É necessário efetuar o acerto do sequencial contábil!!! Efetue-o no módulo QUARV (Configurações, "
                  "\"Acerto Seq.Contábil\") e execute o quarv-gerar novamente."}),
    [](const ::testing::TestParamInfo<CasoTexto>& i) { return std::string(i.param.nome); });
