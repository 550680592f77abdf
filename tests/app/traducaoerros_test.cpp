/*
 * Checks how errors become the boxes a user sees. traduzirTratarErro applies numbered rules to a
 * message or engine error and may give several boxes; traduzirExcecao chooses by exception kind,
 * code and text. Both return an ErroTraduzido with the boxes and flags for ending or reconnecting,
 * and Tratar_Erro sends its result to the UI services. Early tests use invented messages and a
 * fake look-up, later ones real errors from a dataset and from damaged or read-only databases. The
 * environment and the UI services are process-wide, so tests that set them also clear them.
 */
#include "tests/app/printqstring.h"
#include "app/apperror.h"
#include "app/tdm.h"
#include "app/traducaoerros.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QStringList>
#include <functional>

#include <gtest/gtest.h>

#include <stdexcept>

using quarv::CaixaErro;
using quarv::ErroTraduzido;
using quarv::MessageKind;
using quarv::db::DbError;

namespace {

// Stands in for the database look-ups of the rules. The counter goes up before a possible throw,
// so failed look-ups count too. With falha set, one method throws DbError and the other
// std::runtime_error, so the translator has to cope with both kinds.
struct FakeConsultas : quarv::IConsultasTratarErro {
    QString receita = "N", ctaPag = "N";
    Bloqueio bloqueio;
    bool falha = false;
    int chamadas = 0;
    QString valorConfigKwen(const QString& p) override {
        ++chamadas;
        if (falha) throw DbError(DbError::Kind::Engine, "I/O error during open", 335544344);
        // Every name other than RECEITA_DETALHE gets the second setting, so a misspelt name would
        // not be noticed here.
        return p == "RECEITA_DETALHE" ? receita : ctaPag;
    }
    Bloqueio bloqueioBanco() override {
        ++chamadas;
        if (falha) throw std::runtime_error("sem conexão");
        return bloqueio;
    }
};

// Flattens the boxes to their texts, so a test can search all of them at once without relying on
// which box comes first.
QStringList textos(const ErroTraduzido& t) {
    QStringList r;
    for (const CaixaErro& c : t.caixas) r << c.text;
    return r;
}

// Opening of the fallback box, used when no other rule applies; the original message follows it
// unchanged.
const QString kRegra9 = "Ocorreram Problemas...\r";

}  // namespace

// Each message is worded to trigger a single rule, and the number in nome is that rule's. Where a
// name is quoted back, it is cut out of the message up to and including the closing quote:
// "FK_DESPES_1" on table ... becomes FK_DESPES_1" and VALOR_MENOR_ANULADO "ficha 10" becomes
// VALOR_MENOR_ANULADO ". Rules 5 and 7 repeat the whole message in capitals, and rule 6 repeats
// nothing.
TEST(TratarErro, EachRuleOnItsOwn) {
    FakeConsultas q;
    struct Case {
        const char* nome;
        QString mensagem;
        QString inicio;  // start of the only box expected
        MessageKind kind;
        QString caption;
    } cases[] = {
        {"3 valor menor anulado", "exception 12\n-VALOR_MENOR_ANULADO \"ficha 10\" resto",
         "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir uma "
         "anulação! \rA Operação será cancelada.\r\r Checagem:\nVALOR_MENOR_ANULADO \"",
         MessageKind::Error, "Erro"},
        {"4 chave estrangeira", "violation of FOREIGN KEY constraint \"FK_DESPES_1\" on table \"DESPES\"",
         "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou excluir...\rA "
         "Operação será cancelada.\r\r Erro de chave estrangeira:\nFK_DESPES_1\"",
         MessageKind::Error, "Erro"},
        {"5 indice unico", "attempt to store duplicate value in unique index \"IX_A\"",
         "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\rATTEMPT TO STORE "
         "DUPLICATE VALUE IN UNIQUE INDEX \"IX_A\"",
         MessageKind::Error, "Erro"},
        {"6 valor obrigatorio", "Field 'X' must have a value",
         "Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor", MessageKind::Error, "Erro"},
        {"7 coluna desconhecida", "Column unknown\nXYZ",
         "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do TABDEF...\r\rPode ser "
         "Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não Encontrado:COLUMN UNKNOWN\nXYZ",
         MessageKind::Error, "Erro"},
        {"9 nenhuma regra", "algo estranho", kRegra9 + "algo estranho", MessageKind::Error, "Erro"},
    };
    for (const Case& c : cases) {
        const ErroTraduzido t = quarv::traduzirTratarErro(c.mensagem, &q);
        // ASSERT, because the lines below index the first box.
        ASSERT_EQ(t.caixas.size(), 1u) << c.nome;
        // The whole text is compared, so a changed line break or blank anywhere in it fails the
        // row.
        EXPECT_EQ(t.caixas[0].text, c.inicio) << c.nome;
        EXPECT_EQ(t.caixas[0].kind, c.kind) << c.nome;
        EXPECT_EQ(t.caixas[0].caption, c.caption) << c.nome;
        EXPECT_FALSE(t.encerra) << c.nome;
    }
    EXPECT_EQ(q.chamadas, 0);  // only rules 1 and 8 read the database
}

TEST(TratarErro, SeveralRulesShowSeveralBoxes) {
    FakeConsultas q;
    // The rules do not exclude one another. FK_ selects rule 4 and PK_ selects rule 5, and the
    // boxes come in the order of the rule numbers.
    const ErroTraduzido t =
        quarv::traduzirTratarErro("violation of FOREIGN KEY constraint \"FK_X\" ... PK_Y", &q);
    ASSERT_EQ(t.caixas.size(), 2u);
    EXPECT_TRUE(t.caixas[0].text.contains("Erro de chave estrangeira"));
    EXPECT_TRUE(t.caixas[1].text.contains("Violação de Chave Primária"));
}

TEST(TratarErro, DeadlockEndsTheProgram) {
    FakeConsultas q;
    const ErroTraduzido t = quarv::traduzirTratarErro("deadlock\nupdate conflicts with concurrent update", &q);
    ASSERT_EQ(t.caixas.size(), 1u);
    // The flag is on the result and also on the box, and a caller may look at either, so both have
    // to be set.
    EXPECT_TRUE(t.encerra);
    EXPECT_TRUE(t.caixas[0].encerra);
    EXPECT_EQ(t.caixas[0].kind, MessageKind::Warning);
    EXPECT_EQ(t.caixas[0].caption, "Atenção");
    EXPECT_TRUE(t.caixas[0].text.startsWith("Ocorreram Problemas e o sistema será finalizado!"));
    // The message is repeated in its own case and with its line break, unlike rules 5 and 7, which
    // capitalise it.
    EXPECT_TRUE(t.caixas[0].text.endsWith("Descrição do problema: \rdeadlock\nupdate conflicts with concurrent update"));
}

TEST(TratarErro, Rule1ReadsTheSettings) {
    // Carries the words of rule 1 together with FK_, so rule 4 always adds its own box and the
    // test can tell a suppressed rule 1 from a translation that failed altogether.
    const QString msg = "violation of PRIMARY or UNIQUE KEY constraint \"UNQ1_DESCON_DETALHE\" on table \"DESCON_DETALHE\" "
                        "(FK_RECEIT_DESCON_DETALHE, X_DESCSUB, Y_SUBORD)";
    // Rule 1 shows when at least one of the two settings is something other than N. The fourth row
    // has no value that is exactly N, since " N " keeps its blanks, so the box appears. In the
    // last row both settings are S and would show it, but the look-up throws, and the rule is then
    // left out instead of passing the exception on.
    struct Row {
        const char* nome;
        QString receita, ctaPag;
        bool falha;
        bool regra1;
    } rows[] = {
        {"both N: no box of rule 1", "N", "N", false, false},
        {"RECEITA_DETALHE S", "S", "N", false, true},
        {"CTA_PAG_DESCO S", "N", "S", false, true},
        {"blank value is not N", "", " N ", false, true},
        {"look-up fails: rule not shown", "S", "S", true, false},
    };
    for (const Row& r : rows) {
        FakeConsultas q;
        q.receita = r.receita;
        q.ctaPag = r.ctaPag;
        q.falha = r.falha;
        const ErroTraduzido t = quarv::traduzirTratarErro(msg, &q);
        // Rule 1 comes before rule 4, so if it is shown at all it is the first box. The emptiness
        // test comes first because the index would otherwise be out of range.
        const bool mostrou = !t.caixas.empty() && t.caixas[0].text.startsWith("Violação de Chave Única de Detalhamento");
        EXPECT_EQ(mostrou, r.regra1) << r.nome;
        if (mostrou) {
            EXPECT_EQ(t.caixas[0].caption, "Atenção") << r.nome;
            EXPECT_EQ(t.caixas[0].kind, MessageKind::Warning) << r.nome;
            EXPECT_TRUE(t.caixas[0].text.endsWith("Descrição do problema: \r" + msg)) << r.nome;
        }
        // The message also names FK_ and a unique constraint (PK of rule 5 is absent): rule 4 always shows.
        EXPECT_TRUE(textos(t).join("|").contains("Erro de chave estrangeira")) << r.nome;
    }
}

TEST(TratarErro, Rule8DatabaseLocked) {
    const QString msg = QString::fromUtf8("exception 5\n-Operação não permitida, banco de dados bloqueado!");
    FakeConsultas q;
    // JOSE and Backup occur only here and not in the message, so finding them in the box proves
    // that they came from the look-up.
    q.bloqueio = {"S", "JOSE", "Backup"};
    ErroTraduzido t = quarv::traduzirTratarErro(msg, &q);
    ASSERT_EQ(t.caixas.size(), 1u);
    EXPECT_EQ(t.caixas[0].text,
              QString::fromUtf8("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA "
                                "Operação será cancelada.\r\rUsuário responsável pelo bloqueio: JOSE\rMensagem do usuário: "
                                "Backup\r\rErro:") +
                  msg);

    // With the database not locked, this text comes back as the only box and as it stands, without
    // the fallback's opening words.
    q.bloqueio = {"N", "", ""};
    t = quarv::traduzirTratarErro(QString::fromUtf8("Falha catastrófica"), &q);
    ASSERT_EQ(t.caixas.size(), 1u);
    EXPECT_EQ(t.caixas[0].text, QString::fromUtf8("Falha catastrófica"));

    // With the look-up failing, the locked message still reaches the user, through the fallback of
    // rule 9. The earlier state of bloqueio no longer matters, as the fake throws before returning
    // it.
    q.falha = true;
    t = quarv::traduzirTratarErro(msg, &q);
    EXPECT_EQ(textos(t), QStringList{kRegra9 + msg});
}

// Covers the overload that takes a DbError, where the engine's code counts as well as the text.
// The rows named "by code" lack the words that select the same rule in the text tests: no PK_ or
// unique index, no "must have a value", no "deadlock". The foreign key row has a constraint called
// INTEG_7, so the name has to be found without the FK_ prefix.
TEST(TratarErro, EngineCodesSelectRules) {
    FakeConsultas q;
    struct Row {
        const char* nome;
        DbError erro;
        QString contem;
    } rows[] = {
        {"unique key by code", DbError(DbError::Kind::Engine, "violation of PRIMARY or UNIQUE KEY constraint \"UQ_A\"", 335544665),
         "Violação de Chave Primária"},
        {"not null by code",
         DbError(DbError::Kind::Engine, "validation error for column \"T\".\"C\", value \"*** null ***\"", 335544347),
         "Campo de Preenchimento Obrigatório"},
        {"foreign key named otherwise", DbError(DbError::Kind::Engine, "violation of FOREIGN KEY constraint \"INTEG_7\" on table \"T\"", 335544466),
         "Erro de chave estrangeira:\nINTEG_7\""},
        {"deadlock by code", DbError(DbError::Kind::Engine, "update conflicts with concurrent update", 335544336),
         "será finalizado"},
    };
    for (const Row& r : rows) {
        const ErroTraduzido t = quarv::traduzirTratarErro(r.erro, &q);
        // The boxes are searched as one text because only the presence of the rule matters here,
        // not its position or whether others were added.
        EXPECT_TRUE(textos(t).join("|").contains(r.contem)) << r.nome << ": " << textos(t).join("|").toStdString();
    }
}

// "MSG" plays the engine's text, so each row shows whether that text is added and how: after a
// line break for 335544472, after a full stop and a blank for 335544517, after a blank alone for
// 335544721, and not at all for 335544665.
TEST(AppException, FirebirdCodeTable) {
    struct Row {
        long code;
        QString texto;
    } rows[] = {
        {335544665, "Chave Primária já existente. Regitro não pode ser duplicado"},
        {335544466, "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos"},
        // The engine's text follows as a sentence of its own, never glued to the last word.
        {335544472, "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador\rMSG"},
        {335544324, "Endereço inválido para o Banco de dados. Conexão não está Ativa\rMSG"},
        {335544765, "A base de dados está marcada como somente leitura: nenhuma alteração pode ser gravada nela.\r"
                    "Peça ao responsável pela rede que a coloque em modo de leitura e gravação, ou abra a base de "
                    "dados do exercício em uso."},
        {335544517, "Exceção encontrata no banco de dados. MSG"},
        {335544721, "O servidor de rede selecionado no SetupServer não foi encontrado MSG"},
        {335544402, "Internal ERROR. MSG"},
        {335544415, "Internal ERROR. MSG"},
        {335544531, "Voce não pode entrar com um Registro NULO."},
        {335544756, "Erro deletando Usuário do Servidor Interbase"},
    };
    for (const Row& r : rows) {
        const ErroTraduzido t = quarv::traduzirErroIB(r.code, "MSG");
        ASSERT_EQ(t.caixas.size(), 1u) << r.code;
        EXPECT_EQ(t.caixas[0].text, r.texto) << r.code;
        EXPECT_EQ(t.caixas[0].caption, "Atenção");
        EXPECT_EQ(t.caixas[0].kind, MessageKind::Info);
    }
    // A code outside the table gives a result without boxes, which lets the caller notice it and
    // use a general message instead of showing an empty window.
    EXPECT_TRUE(quarv::traduzirErroIB(335544999, "MSG").vazio());
    // The corruption message names the support contact (a setting), for every
    // code the engine gives for a damaged file.
    qputenv("QUARV_SUPORTE", "a central 0800");
    for (long code : {335544323L, 335544333L, 335544335L, 335544404L, 335544405L, 335544649L, 335544650L})
        EXPECT_EQ(quarv::traduzirErroIB(code, "MSG").caixas.at(0).text,
                  QString::fromUtf8("Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e "
                                    "contate a central 0800"))
            << code;
    qunsetenv("QUARV_SUPORTE");
}

TEST(AppException, TranslatesByExceptionKind) {
    // The table and column rows carry the same code, 335544569, so the text has to tell them
    // apart. The name is taken from the line after "-Table unknown" or "-Column unknown" without
    // its leading dash: "-A.VALORX" gives A.VALORX. The required column is joined from two quoted
    // parts, "QUARV_DIC"."EMPRESA", into QUARV_DIC.EMPRESA. For a dataset field, a prefix such as
    // "CdsAux: " supplies the table name, and without it the message for an unknown column is
    // used.
    struct Row {
        const char* nome;
        // A function that throws, not a stored exception, so each row passes through a real throw
        // and is caught as std::exception; the translator then has to find the actual type by
        // itself.
        std::function<void()> lanca;
        QString texto;
        QString caption;
        // True in three rows, the failed network request and the broken read and write, where the
        // connection is gone. Other engine errors leave the connection usable and must not ask for
        // a new one.
        bool reconectar;
    } rows[] = {
        {"engine code in the table", [] { throw DbError(DbError::Kind::Engine, "x", 335544665); },
         "Chave Primária já existente. Regitro não pode ser duplicado", "Atenção", false},
        {"engine code not in the table is still shown",
         [] { throw DbError(DbError::Kind::Engine, "arithmetic exception", 335544779); },
         "O seguinte erro ocorreu...\rErro:arithmetic exception", "Atenção", false},
        {"table unknown",
         [] { throw DbError(DbError::Kind::Engine, "Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-QUARV_X\n-At line 1", 335544569); },
         quarv::mensagemTabelaDesconhecida("QUARV_X"), "ERRO DE ESTRUTURA", false},
        {"column unknown",
         [] { throw DbError(DbError::Kind::Engine, "Dynamic SQL Error\n-SQL error code = -206\n-Column unknown\n-A.VALORX\n-At line 1", 335544569); },
         quarv::mensagemColunaDesconhecida("A.VALORX"), "ERRO DE ESTRUTURA", false},
        {"connection lost",
         [] { throw DbError(DbError::Kind::Engine, "Unable to complete network request to host \"srv\"", 335544648); },
         "FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\"", "Atenção", true},
        {"server gone mid-read", [] { throw DbError(DbError::Kind::Engine, "Error reading data from the connection.", 335544726); },
         "Erro Lendo dados da Conexão. Contate o Adminstrador da Rede", "Atenção", true},
        {"server gone mid-write", [] { throw DbError(DbError::Kind::Engine, "Error writing data to the connection.", 335544727); },
         "Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \rlocalidade selecionada "
         "ou tente mais tarde.",
         "Atenção", true},
        {"required column",
         [] { throw DbError(DbError::Kind::Engine, "validation error for column \"QUARV_DIC\".\"EMPRESA\", value \"*** null ***\"", 335544347); },
         "O Campo QUARV_DIC.EMPRESA deve ser preenchido!!", "Atenção", false},
        {"record locked", [] { throw DbError(DbError::Kind::Engine, "deadlock", 335544336); },
         "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente mais tarde.",
         "Atenção", false},
        {"dataset field not found", [] { throw DbError(DbError::Kind::Usage, "Campo 'VALOR' não encontrado"); },
         quarv::mensagemColunaDesconhecida("VALOR"), "ERRO DE ESTRUTURA", false},
        {"named dataset field not found",
         [] { throw DbError(DbError::Kind::Usage, "CdsAux: Campo 'VALOR' não encontrado"); },
         "O Campo \"VALOR\" não foi encontrado na tabela CdsAux!! \rAtualize a estrutura dos arquivos!!!\rComo: "
         "\"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\rCaso a atualização "
         "não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR "
         "AUTOMÁTICO\" ou pela internet no site.",
         "ERRO DE ESTRUTURA", false},
        {"range of a percentage",
         [] {
             // The parts are the value before " is not", the quoted field and the two limits: 150,
             // PercConsumo, 0 and 100. This field has a readable label of its own, and the percent
             // sign goes on the value and the upper limit but not on the lower one.
             throw DbError(DbError::Kind::Usage,
                           "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100");
         },
         "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve estar entre  "
         "<0>  e  <100%>",
         "Atenção", false},
        {"range of the loss percentage",
         [] {
             // The minus sign and the decimal comma have to survive, so the value and limits are
             // carried as text: -1 becomes <-1%> and 99,99 becomes <99,99%>.
             throw DbError(DbError::Kind::Usage,
                           "-1 is not a valid value for field 'PercPerda'. The allowed range is 0 to 99,99");
         },
         "O Valor Informado de: <-1%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve estar entre  "
         "<0>  e  <99,99%>",
         "Atenção", false},
        {"range of a field named with \"to\"",
         [] {
             // "Desconto" itself ends in "to", so the limits must be split at the "to" between the
             // numbers; a search from the start of the message would cut inside the field name.
             // With no label of its own, the field is shown by its name.
             throw DbError(DbError::Kind::Usage,
                           "7 is not a valid value for field 'Desconto'. The allowed range is 1 to 5");
         },
         "O Valor Informado de: <7%> é Inválido!!  O Valor do Campo  <Desconto>  deve estar entre  <1>  e  <5%>",
         "Atenção", false},
        {"closed dataset", [] { throw DbError(DbError::Kind::Usage, "Operação não permitida com o conjunto de dados fechado"); },
         "Um Arquivo utilizado por esta janela não está Aberto!!", "Atenção", false},
        {"not editing", [] { throw DbError(DbError::Kind::Usage, "O conjunto de dados não está em edição (campo X)"); },
         "O Arquivo não está em modo edição ou inserção!!", "Atenção", false},
        {"no current record", [] { throw DbError(DbError::Kind::Usage, "Não há registro corrente"); },
         "Operação inválida em uma tabela vazia!!", "Atenção", false},
        {"other dataset error", [] { throw DbError(DbError::Kind::Usage, "Filtro inválido"); }, "Filtro inválido", "Atenção", false},
        {"data conversion", [] { throw DbError(DbError::Kind::Conversion, "'12a' não é um valor inteiro válido"); },
         "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro "
         "Ocorreu:'12a' não é um valor inteiro válido",
         "Atenção", false},
        {"program conversion", [] { throw quarv::ConversionError::integer("x"); },
         "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro "
         "Ocorreu:'x' não é um valor inteiro válido",
         "Atenção", false},
        {"row count", [] { throw DbError(DbError::Kind::RowCount, "O registro não foi encontrado"); },
         "O registro não foi encontrado", "Atenção", false},
        {"any other", [] { throw quarv::AppError("Não é possível criar o diretório: /x"); },
         "O seguinte erro ocorreu...\rErro:Não é possível criar o diretório: /x", "Atenção", false},
        {"std exception", [] { throw std::runtime_error("boom"); }, "O seguinte erro ocorreu...\rErro:boom", "Atenção", false},
    };
    for (const Row& r : rows) {
        try {
            r.lanca();
            // Reached only if the row threw nothing. FAIL returns from the whole test, so the rows
            // after it are not run.
            FAIL() << r.nome;
        } catch (const std::exception& e) {
            const ErroTraduzido t = quarv::traduzirExcecao(e);
            ASSERT_EQ(t.caixas.size(), 1u) << r.nome;
            EXPECT_EQ(t.caixas[0].text, r.texto) << r.nome;
            EXPECT_EQ(t.caixas[0].caption, r.caption) << r.nome;
            EXPECT_EQ(t.reconectar, r.reconectar) << r.nome;
            // This includes the "record locked" row: code 335544336 gives a plain notice here,
            // while traduzirTratarErro ends the program for the same code. Keep the two apart when
            // changing either.
            EXPECT_FALSE(t.encerra) << r.nome;
        }
    }
}

TEST(AppException, StructureMessages) {
    // The field comes first and the table second. Both are strings, so swapped arguments would
    // compile and only show in the text.
    EXPECT_EQ(quarv::mensagemCampoNaoEncontrado("VALOR", "CdsAux"),
              QString::fromUtf8("O Campo \"VALOR\" não foi encontrado na tabela CdsAux!! \rAtualize a estrutura dos "
                                "arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de "
                                "Dados\" !!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
                                "tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site."));
    EXPECT_TRUE(quarv::mensagemTipoCampo("X").startsWith("O Tipo do Campo \"X\" foi modificado !!  \r"));
    EXPECT_TRUE(quarv::mensagemTabelaDesconhecida("T").startsWith("A Tabela \"T\" não foi encontrada no banco de dados !! \r"));
    // The text ends with a blank after the full stop, unlike mensagemCampoNaoEncontrado, which
    // ends at the full stop.
    EXPECT_TRUE(quarv::mensagemTabelaDesconhecida("T").endsWith("pela internet no site. "));
}

namespace {

// Keeps the texts and drops kind and caption. terminated starts at -1, so that it can be told from
// a call with any ordinary exit code.
struct Recorder : quarv::IUiServices {
    QStringList shown;
    int terminated = -1;
    void showMessage(MessageKind, const QString&, const QString& t) override { shown << t; }
    bool ask(const QString&, const QString&) override { return false; }
    void terminate(int code) override { terminated = code; }
};

}  // namespace

TEST(TratarErro, ShowsThroughUiServicesAndEnds) {
    Recorder r;
    quarv::setUiServices(&r);
    // The capital D shows that the word is matched whatever its case; the earlier deadlock test
    // uses small letters. This goes through the function that also shows the box and ends the
    // program, not just the translator.
    EXPECT_TRUE(Tratar_Erro(QStringLiteral("Deadlock")));
    // Done before the ASSERT, whose early return would leave the global pointer on a dead
    // recorder.
    quarv::setUiServices(nullptr);
    ASSERT_EQ(r.shown.size(), 1);
    EXPECT_EQ(r.terminated, 1);
}

// The data module's scratch dataset asked for a field its query does not have:
// the structure box names the field and the table (the dataset).
TEST(AppException, FieldMissingFromTheScratchDatasetNamesFieldAndTable) {
    // No connection is needed: the fields are declared by hand and createDataSet builds the
    // dataset from them. They have to be added before that call, and a record is posted so that
    // DATA has a value to read.
    TDM dm;
    dm.CdsAux.addField("CODIGO", quarv::db::FieldType::Integer);
    dm.CdsAux.addField("DATA", quarv::db::FieldType::Date);
    dm.CdsAux.createDataSet();
    dm.CdsAux.append();
    dm.CdsAux.fieldByName("DATA").setValue(QDate(2019, 5, 31));
    dm.CdsAux.post();
    // The errors come from the dataset itself, not from typed messages as in the table above. If
    // the dataset's wording changes so that the translator no longer recognises it, this test
    // shows it.
    const struct {
        const char* nome;
        std::function<void()> usa;
        QString texto;
    } casos[] = {
        {"field not found", [&] { dm.CdsAux.fieldByName("VALOR").asString(); },
         "O Campo \"VALOR\" não foi encontrado na tabela CdsAux!! \rAtualize a estrutura dos arquivos!!!\rComo: "
         "\"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\rCaso a atualização "
         "não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR "
         "AUTOMÁTICO\" ou pela internet no site."},
        // A date column read as a number: the column's type is not the one expected.
        {"field of another type", [&] { dm.CdsAux.fieldByName("DATA").asInteger(); },
         "O Tipo do Campo \"DATA\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\rEntre no \"Módulo "
         "Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da Estrutura\"!!!\r\rCaso a "
         "atualização não resolver o problema, atualize a \"Definição das tabelas\" pela internet no site."},
    };
    for (const auto& c : casos) {
        try {
            c.usa();
            // Does not leave the test, so the second row is still tried when the first one throws
            // nothing.
            ADD_FAILURE() << c.nome;
        } catch (const std::exception& e) {
            const ErroTraduzido t = quarv::traduzirExcecao(e);
            ASSERT_EQ(t.caixas.size(), 1u) << c.nome;
            EXPECT_EQ(t.caixas[0].caption, "ERRO DE ESTRUTURA") << c.nome;
            EXPECT_EQ(t.caixas[0].text, c.texto) << c.nome;
        }
    }
}

// Databases damaged the ways a disk or a copy damages them: whatever code the
// engine answers with, the user gets the corruption message with the support
// contact.
TEST(AppException, DamagedDatabaseGivesTheCorruptionMessage) {
    QTemporaryDir dir;
    const QString original = dir.filePath("ORIGINAL.FDB");
    quarv::db::ConnectionParams p;
    p.database = original;
    quarv::db::Connection::createDatabase(p, 8192, /*forcedWrites=*/false);
    {
        // The block destroys the connection before the file is read as raw bytes below; with the
        // database still open, the copy could miss pages not yet written.
        quarv::db::Connection c(p);
        c.execute("create table t (i integer, s varchar(200))");
        for (int i = 0; i < 1500; ++i)
            c.execute("insert into t values (?, ?)", {quarv::db::val(i), quarv::db::val(QString(150, QLatin1Char('a')))});
    }
    QFile f(original);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // Must equal the size given to createDatabase above, or the offsets below would no longer fall
    // on the start of a page.
    constexpr int kPagina = 8192;
    const struct {
        const char* nome;
        std::function<void(QByteArray&)> dano;
    } casos[] = {
        {"header overwritten", [](QByteArray& b) { b.replace(0, 1024, QByteArray(1024, '\0')); }},
        {"file cut in half", [](QByteArray& b) { b.truncate(b.size() / 2); }},
        {"page types overwritten",
         [](QByteArray& b) {
             // Changes only the first byte of pages 3 to 30, where Firebird keeps the page type,
             // and leaves the rest intact. The highest offset is 30 * 8192 = 245760. Pages 0 to 2
             // are spared, so the damage is not in the header.
             for (int pg = 3; pg <= 30; ++pg) b[pg * kPagina] = char(0x33);
         }},
        {"pages overwritten with garbage",
         [](QByteArray& b) {
             // Fills the pages completely with a fixed pattern, so every run damages the file in
             // the same way. The cast keeps the low eight bits: i = 0 gives 0x5A, i = 1 gives 0x83
             // ^ 0x5A = 0xD9. The last byte written is at 31 * 8192 - 1 = 253951, so the database
             // must be at least 31 pages long.
             for (int pg = 3; pg <= 30; ++pg)
                 for (int i = 0; i < kPagina; ++i) b[pg * kPagina + i] = char((i * 131) ^ 0x5A);
         }},
    };
    qputenv("QUARV_SUPORTE", "a central 0800");
    for (const auto& c : casos) {
        // A fresh copy for each row: the damage is done in place, and without the copy each row
        // would add to the one before.
        QByteArray danificado = bytes;
        c.dano(danificado);
        // One file per row, with the blanks of the name replaced: "file cut in half" becomes
        // file_cut_in_half.FDB. The intact original is never overwritten.
        const QString caminho = dir.filePath(QString::fromLatin1(c.nome).replace(' ', '_') + ".FDB");
        QFile g(caminho);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(danificado);
        // Closed before the engine opens the file, so that all the bytes are on disk.
        g.close();
        quarv::db::ConnectionParams q;
        q.database = caminho;
        try {
            quarv::db::Connection conexao(q);
            // Counting the rows and measuring each string makes the engine read the stored
            // records. Damage may be met when opening or only while reading, so both steps stand
            // in the same try.
            conexao.query("select count(*), sum(char_length(s)) from t");
            ADD_FAILURE() << c.nome << ": read without error";
        } catch (const DbError& e) {
            // The code is printed because it differs with the kind of damage; a failure here
            // usually means one that baseDanificada does not know yet.
            EXPECT_TRUE(quarv::baseDanificada(e)) << c.nome << ": " << e.iscCode() << " " << e.message().toStdString();
            const ErroTraduzido t = quarv::traduzirExcecao(e);
            ASSERT_EQ(t.caixas.size(), 1u) << c.nome;
            EXPECT_EQ(t.caixas[0].text, QString::fromUtf8("Foi detecado corrupção no Banco de Dados.\r Anote o módulo "
                                                          "que está operando e contate a central 0800"))
                << c.nome << ": " << e.message().toStdString();
        }
    }
    qunsetenv("QUARV_SUPORTE");
    // A file that is not there is no corruption.
    quarv::db::ConnectionParams ausente;
    // The counter-check: a missing file also raises DbError, but telling the user that the
    // database is corrupt would be misleading, so baseDanificada has to say no.
    ausente.database = dir.filePath("NAO_EXISTE.FDB");
    try {
        quarv::db::Connection conexao(ausente);
        conexao.query("select 1 from rdb$database");
        ADD_FAILURE() << "a missing database opened";
    } catch (const DbError& e) {
        EXPECT_FALSE(quarv::baseDanificada(e)) << e.message().toStdString();
    }
}

// A database set read-only (gfix -mode read_only): a change is refused with
// the Portuguese message, not the engine's English text.
TEST(AppException, ReadOnlyDatabaseIsExplainedInPortuguese) {
    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    // Without the tool the database cannot be switched, so the test is skipped and not counted as
    // failed.
    if (gfix.isEmpty())
        GTEST_SKIP() << "gfix not installed";
    QTemporaryDir dir;
    quarv::db::ConnectionParams p;
    p.database = dir.filePath("SOLEITURA.FDB");
    quarv::db::Connection::createDatabase(p, 8192, /*forcedWrites=*/false);
    {
        quarv::db::Connection c(p);
        c.execute("create table t (i integer)");
    }
    QProcess processo;
    processo.start(gfix, {QStringLiteral("-mode"), QStringLiteral("read_only"), QStringLiteral("-user"),
                          QStringLiteral("SYSDBA"), p.database});
    // Waits at most 60000 ms, one minute. False means that gfix did not start or did not end in
    // time, and the exit code would then say nothing.
    ASSERT_TRUE(processo.waitForFinished(60000));
    ASSERT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().toStdString();
    try {
        // A read-only database can still be opened and read; the refusal is expected at the
        // insert.
        quarv::db::Connection c(p);
        c.execute("insert into t values (1)");
        FAIL() << "a read-only database took a row";
    } catch (const DbError& e) {
        const ErroTraduzido t = quarv::traduzirExcecao(e);
        ASSERT_EQ(t.caixas.size(), 1u);
        // The same text as for code 335544765 in the table test, with nothing of the engine's
        // English message added.
        EXPECT_EQ(t.caixas[0].text,
                  QString::fromUtf8("A base de dados está marcada como somente leitura: nenhuma alteração pode ser "
                                    "gravada nela.\rPeça ao responsável pela rede que a coloque em modo de leitura e "
                                    "gravação, ou abra a base de dados do exercício em uso."));
    }
}
