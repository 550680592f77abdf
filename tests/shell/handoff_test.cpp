#include "app/evcriptografa.h"
#include "app/handoffregistros.h"
#include "app/usuariomessageprincipal.h"
#include "substituto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace quarv::handoff;

namespace {

Configuracao config(const QString& nome, int tempoMs = 3000)
{
    Configuracao c = Configuracao::padrao();
    c.nomeServidor = nome;
    c.tempoLimiteMs = tempoMs;
    return c;
}

// Encrypts with the same cipher as the records, giving two hex digits per character, so the
// expected field contents need not be written out.
QString hex(const QString& texto, const QString& chave)
{
    TEvCriptografa c;
    c.setKey(chave);
    return c.TextToCriptoHex(texto);
}

}  // namespace

TEST(HandoffRegistros, SolicitacaoByteAByte)
{
    const Configuracao c = Configuracao::padrao();
    const QByteArray r = montarSolicitacao({QStringLiteral("4711"), c.prefixoChave + QStringLiteral("4711"),
                                            QStringLiteral("19")},
                                           c.chaveCifra);
    // Three fields of one length byte plus 100 characters: 3 * 101 = 303, with the length bytes at
    // offsets 0, 101 and 202.
    ASSERT_EQ(r.size(), 303);
    const QString h = hex(QStringLiteral("4711"), c.chaveCifra);
    EXPECT_EQ(quint8(r[0]), h.size());
    EXPECT_EQ(r.mid(1, h.size()), h.toLatin1());
    // The unused rest of a field is filled with zero bytes, so no leftover memory travels in the
    // record.
    EXPECT_EQ(r.mid(1 + h.size(), 100 - h.size()), QByteArray(100 - h.size(), '\0'));
    // The key is the 18-character prefix plus the 4 digits of the handle: 22 characters, 44 hex
    // digits.
    EXPECT_EQ(quint8(r[101]), 2 * (18 + 4));
    EXPECT_EQ(quint8(r[202]), 4);
    EXPECT_EQ(r.mid(203, 4), hex(QStringLiteral("19"), c.chaveCifra).toLatin1());

    const auto lida = lerSolicitacao(r, c.chaveCifra);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->handle, QStringLiteral("4711"));
    EXPECT_EQ(lida->chave, c.prefixoChave + QStringLiteral("4711"));
    EXPECT_EQ(lida->modulo, QStringLiteral("19"));
    // One byte short of 303 is enough to refuse the whole record.
    EXPECT_FALSE(lerSolicitacao(r.left(302), c.chaveCifra).has_value());
}

TEST(HandoffRegistros, RespostaLidaDentroDoRegistroEDeCadaCampo)
{
    const QString chave = Configuracao::padrao().chaveCifra;
    Resposta r;
    // 60 characters become 120 hex digits, which fills the login field to its limit.
    r.login = QString(60, QLatin1Char('L'));
    r.chaveEco = QStringLiteral("CHAVE123");
    r.status = QStringLiteral("T");
    const QByteArray reg = montarResposta(r, chave);
    ASSERT_EQ(reg.size(), 890);
    // Offset 121 follows the login field: one length byte plus its 120 characters.
    EXPECT_EQ(quint8(reg[121]), 0) << "the password field is always empty";

    RespostaLida l = lerResposta(reg, chave);
    EXPECT_EQ(l.leitura, Leitura::Ok);
    EXPECT_EQ(l.login, r.login);
    EXPECT_EQ(l.chaveEco, r.chaveEco);
    EXPECT_EQ(l.status, r.status);

    struct Caso {
        const char* nome;
        QByteArray registro;
        Leitura esperado;
    };
    QByteArray loginLongo = reg;
    // One more than the 120 characters the field can hold. The record still has its full size, so
    // only the length check can catch it.
    loginLongo[0] = char(121);
    QByteArray statusLongo = reg;
    // The status field starts at 747 and holds up to 10 characters, so 11 is the first invalid
    // length.
    statusLongo[747] = char(11);
    QByteArray reservadoLongo = reg;
    // Only 30 bytes follow offset 859 in an 890-byte record, so a length of 200 would run past its
    // end. The caller does not use this field, yet a bad length in it spoils the whole reply.
    reservadoLongo[859] = char(200);
    const Caso casos[] = {
        {"vazio", QByteArray(), Leitura::Curto},
        {"um byte a menos", reg.left(889), Leitura::Curto},
        {"sem o indicador", reg.left(747), Leitura::Curto},
        {"login com tamanho maior que o campo", loginLongo, Leitura::CampoInvalido},
        {"indicador com tamanho maior que o campo", statusLongo, Leitura::CampoInvalido},
        {"campo não lido com tamanho maior", reservadoLongo, Leitura::CampoInvalido},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        l = lerResposta(c.registro, chave);
        EXPECT_EQ(l.leitura, c.esperado);
        // No partial result: the login stays empty even where its own field was intact, as in the
        // record that is one byte short.
        EXPECT_TRUE(l.login.isEmpty());
    }
}

namespace {

// What one exchange left behind. A refusal fills mensagem, an unreachable main module fills
// excecao, and a timeout leaves both empty with ok false.
struct Resultado {
    bool ok = false;
    QString mensagem;
    QString login;
    QString excecao;
};

// Runs one full exchange on a fresh window. The exception is turned into text rather than passed
// on, and the window's fields are read afterwards in either case, so one comparison covers success
// and failure.
Resultado solicitar(const QString& nome, int tempoMs = 3000)
{
    Resultado r;
    TFrmUsuarioMessagePrincipal h(config(nome, tempoMs));
    try {
        h.SolicitaUsuarioLogado();
    } catch (const EModuloPrincipal& e) {
        r.excecao = e.mensagem();
    }
    r.ok = h.FSolicitacaoOk;
    r.mensagem = h.FMensagemResposta;
    r.login = h.FLoginKWEN;
    return r;
}

}  // namespace

TEST(HandoffTroca, ComOSubstitutoDoModuloPrincipal)
{
    if (!QFileInfo::exists(Substituto::programa()))
        GTEST_SKIP() << "kwen-principal não compilado";
    struct Caso {
        const char* nome;
        QStringList argumentos;
        bool ok;
        QString mensagem;
        QString login;
    };
    // A refused reply still delivers its login, so callers must go by ok and not by a filled
    // login. An empty status counts as logged in, while a lowercase f refuses. A short reply gives
    // the same message as a wrong key but no login, since nothing in it is read.
    const Caso casos[] = {
        {"usuário logado", {QStringLiteral("contador")}, true, {}, QStringLiteral("contador")},
        {"login de 60 caracteres", {QString(60, QLatin1Char('A'))}, true, {}, QString(60, QLatin1Char('A'))},
        {"não logado", {QStringLiteral("--recusar"), QStringLiteral("CONTADOR")}, false,
         TFrmUsuarioMessagePrincipal::MsgNaoLogado, QStringLiteral("CONTADOR")},
        {"indicador f minúsculo", {QStringLiteral("--status"), QStringLiteral("f"), QStringLiteral("CONTADOR")}, false,
         TFrmUsuarioMessagePrincipal::MsgNaoLogado, QStringLiteral("CONTADOR")},
        {"indicador vazio", {QStringLiteral("--status"), QString(), QStringLiteral("CONTADOR")}, true, {},
         QStringLiteral("CONTADOR")},
        {"chave de outra janela", {QStringLiteral("--eco-errado"), QStringLiteral("CONTADOR")}, false,
         TFrmUsuarioMessagePrincipal::MsgChaveInvalida, QStringLiteral("CONTADOR")},
        {"resposta incompleta", {QStringLiteral("--resposta-curta"), QStringLiteral("CONTADOR")}, false,
         TFrmUsuarioMessagePrincipal::MsgChaveInvalida, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Started anew for each case because its behaviour is set by the start arguments.
        Substituto s;
        ASSERT_TRUE(s.iniciar(c.argumentos));
        const Resultado r = solicitar(s.nome());
        EXPECT_TRUE(r.excecao.isEmpty()) << r.excecao.toStdString();
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.login, c.login);
    }
}

TEST(HandoffTroca, SemRespostaNoPrazo)
{
    Substituto s;
    if (!s.iniciar({QStringLiteral("--sem-resposta"), QStringLiteral("CONTADOR")}))
        GTEST_SKIP() << "kwen-principal não compilado";
    // The short limit keeps the test quick. Running out of time is neither an exception nor a
    // message, so the caller has to word it.
    const Resultado r = solicitar(s.nome(), 400);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.isEmpty());
    EXPECT_TRUE(r.login.isEmpty());
}

TEST(HandoffTroca, ModuloPrincipalAusente)
{
    // The process id keeps the name apart from those of test runs going on at the same time.
    const Resultado r = solicitar(QStringLiteral("quarv-teste-ninguem-escuta-%1").arg(getpid()));
    EXPECT_EQ(r.excecao, QStringLiteral("Este Módulo só pode ser aberto pelo Módulo Principal."));
    EXPECT_FALSE(r.ok);
}

TEST(HandoffTroca, ModuloPrincipalDeOutroUsuarioERecusado)
{
    Substituto s;
    if (!s.iniciar({QStringLiteral("CONTADOR")}))
        GTEST_SKIP() << "kwen-principal não compilado";
    TFrmUsuarioMessagePrincipal::setPeerUidLookup([](qintptr) { return long(getuid()) + 1; });
    const Resultado r = solicitar(s.nome());
    // The lookup is shared by all windows of the process, so it is put back before the checks;
    // left in place it would refuse every later exchange.
    TFrmUsuarioMessagePrincipal::setPeerUidLookup(nullptr);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, TFrmUsuarioMessagePrincipal::MsgChaveInvalida);
    EXPECT_TRUE(r.login.isEmpty());

    // The real check accepts the same user.
    EXPECT_TRUE(solicitar(s.nome()).ok);
}

namespace {

// XDG_RUNTIME_DIR set to a folder of the test's own while it lives.
struct PastaDoUsuario {
    QTemporaryDir pasta;
    // Member initializers run before the constructor body, so the old value is read before it is
    // overwritten.
    QByteArray anterior = qgetenv("XDG_RUNTIME_DIR");
    // qgetenv gives an empty array both for an unset and for an empty variable; this flag lets the
    // destructor tell them apart.
    bool havia = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    PastaDoUsuario() { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(pasta.path())); }
    ~PastaDoUsuario()
    {
        if (havia)
            qputenv("XDG_RUNTIME_DIR", anterior);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
};

QString pastaFontes()
{
    // The environment takes precedence over the path compiled in, and an empty value counts as
    // unset.
    const QString s = qEnvironmentVariable("QUARV_SOURCE_DIR");
    return s.isEmpty() ? QStringLiteral(QUARV_TEST_SOURCE_DIR) : s;
}

// Runs the demo scripts' helper that starts a stand-in on `nome`; true when it started.
bool ajudanteDosScripts(const QString& nome)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUARV_MODULO_PRINCIPAL"), nome);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(pastaFontes());
    const QString build = QFileInfo(Substituto::programa()).absoluteDir().absoluteFilePath(QStringLiteral("../.."));
    // With bash -c the first argument after the command becomes $0, so "ajudante" only fills that
    // place and the build folder arrives as $1.
    p.start(QStringLiteral("bash"), {QStringLiteral("-c"),
                                     QStringLiteral("source scripts/substituto-principal.sh && iniciar_substituto \"$1\" CONTADOR"),
                                     QStringLiteral("ajudante"), build});
    p.waitForFinished(15000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

TEST(HandoffTroca, SocketNaPastaDoUsuario)
{
    Configuracao c = Configuracao::padrao();
    {
        PastaDoUsuario xdg;
        EXPECT_EQ(c.enderecoSocket(), xdg.pasta.filePath(QStringLiteral("TFrmPrincipalKWEN8")));
        qputenv("QUARV_MODULO_PRINCIPAL", "OutroNome");
        EXPECT_EQ(Configuracao::carregar().enderecoSocket(), xdg.pasta.filePath(QStringLiteral("OutroNome")));
        qunsetenv("QUARV_MODULO_PRINCIPAL");
        // An absolute path is used as it stands, without the user's folder in front.
        c.nomeServidor = QStringLiteral("/var/run/quarv/principal");
        EXPECT_EQ(c.enderecoSocket(), QStringLiteral("/var/run/quarv/principal"));
    }
    {
        const QByteArray antes = qgetenv("XDG_RUNTIME_DIR");
        const bool havia = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        qunsetenv("XDG_RUNTIME_DIR");
        // Without the variable the bare name is returned, leaving the folder to the local socket
        // classes.
        EXPECT_EQ(Configuracao::padrao().enderecoSocket(), QStringLiteral("TFrmPrincipalKWEN8"));
        if (havia)
            qputenv("XDG_RUNTIME_DIR", antes);
    }

    if (!QFileInfo::exists(Substituto::programa()))
        GTEST_SKIP() << "kwen-principal não compilado";
    PastaDoUsuario xdg;
    Substituto s;
    ASSERT_TRUE(s.iniciar({QStringLiteral("CONTADOR")}));
    const QString socket = xdg.pasta.filePath(s.nome());
    EXPECT_TRUE(QFileInfo(socket).exists());
    // Qt places a bare socket name in the temporary folder, so a file there would mean the user's
    // folder was not applied.
    EXPECT_FALSE(QFileInfo::exists(QDir::temp().filePath(s.nome())));
    EXPECT_TRUE(solicitar(s.nome()).ok);

    // Neither a second stand-in nor the demo scripts' helper take over or
    // remove a socket someone listens on.
    Substituto segundo;
    EXPECT_FALSE(segundo.iniciar({QStringLiteral("--nome"), s.nome(), QStringLiteral("OUTRO")}));
    EXPECT_FALSE(ajudanteDosScripts(s.nome()));
    EXPECT_TRUE(QFileInfo(socket).exists());
    EXPECT_EQ(solicitar(s.nome()).login, QStringLiteral("CONTADOR"));

    // The helper removes the socket it created when its script ends.
    const QString proprio = s.nome() + QStringLiteral("-ajudante");
    EXPECT_TRUE(ajudanteDosScripts(proprio));
    EXPECT_FALSE(QFileInfo::exists(xdg.pasta.filePath(proprio)));
}
