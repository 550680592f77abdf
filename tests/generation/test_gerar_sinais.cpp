// SIGTERM at any moment of a monthly run of quarv-gerar with its archive,
// from the start of the program to its end: the program never crashes; it
// either stops with "Operação Cancelada pelo Usuário!!!", status 143 and no
// archive, or (the signal came after the run was over) ends with status 0
// and the whole archive. The demo is large enough for the run to last some
// seconds, and the ten moments are spread evenly over one run's time.

#include "db/basedemo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

extern char** environ;

namespace {

// Scale of the demo: its December monthly run with the archive lasts more
// than 3 seconds on two cores (made once for the program, in a minute or so).
constexpr int kEscala = 30;

struct Fim {
    bool porSinal = false;  // ended by a signal it did not handle
    int codigo = -1;        // exit status, or the signal's number
    QString saida, erros;
    qint64 ms = 0;
};

class GerarSinais : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_pasta = new QTemporaryDir;
        quarv::demodb::Options o;
        o.pasta = s_pasta->path();
        o.escala = kEscala;
        s_raiz = quarv::demodb::criarBaseDemo(o).raiz;
    }
    static void TearDownTestSuite() {
        delete s_pasta;
        s_pasta = nullptr;
    }

    void SetUp() override {
        QString build = qEnvironmentVariable("QUARV_BUILD_DIR");
        if (build.isEmpty())
            build = QStringLiteral(QUARV_TEST_BUILD_DIR);
        programa = build + QStringLiteral("/tools/quarv-gerar/quarv-gerar");
        if (!QFile::exists(programa))
            GTEST_SKIP() << "quarv-gerar not built";
        qputenv("KWEN_INI_DIR", s_raiz.toLocal8Bit());
        ASSERT_TRUE(saida.isValid());
    }

    // Starts the December run with its archive; SIGTERM `apos` ms after the
    // start (never when negative). Waits for its end.
    Fim rodar(qint64 apos) {
        for (const QString& f : QDir(saida.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(saida.filePath(f));
        const QByteArray prog = QFile::encodeName(programa), pasta = QFile::encodeName(saida.path()),
                         out = QFile::encodeName(saida.filePath(QStringLiteral(".saida"))),
                         err = QFile::encodeName(saida.filePath(QStringLiteral(".erros")));
        // The output goes to files beside the run's (hidden, not the run's).
        posix_spawn_file_actions_t acoes;
        posix_spawn_file_actions_init(&acoes);
        posix_spawn_file_actions_addopen(&acoes, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&acoes, 2, err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const char* argv[] = {prog.constData(), "--tipo", "MENSAL", "--mes", "12", "--entidade", "1",
                              "--pasta", pasta.constData(), "--zip", nullptr};
        QElapsedTimer t;
        t.start();
        pid_t pid = 0;
        const int r = posix_spawn(&pid, prog.constData(), &acoes, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&acoes);
        Fim fim;
        if (r != 0) {
            ADD_FAILURE() << "posix_spawn: " << r;
            return fim;
        }
        int estado = 0;
        if (apos >= 0) {
            while (t.elapsed() < apos && ::waitpid(pid, &estado, WNOHANG) == 0)
                QThread::usleep(500);
            ::kill(pid, SIGTERM);  // the process may be gone: then nothing happens
        }
        while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
        }
        fim.ms = t.elapsed();
        fim.porSinal = WIFSIGNALED(estado);
        fim.codigo = fim.porSinal ? WTERMSIG(estado) : WEXITSTATUS(estado);
        QFile o(QString::fromLocal8Bit(out)), e(QString::fromLocal8Bit(err));
        if (o.open(QIODevice::ReadOnly))
            fim.saida = QString::fromUtf8(o.readAll());
        if (e.open(QIODevice::ReadOnly))
            fim.erros = QString::fromUtf8(e.readAll());
        return fim;
    }

    // The files of the run's folder (its own output left out).
    QStringList arquivos() const {
        QStringList r = QDir(saida.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        r.removeAll(QStringLiteral(".saida"));
        r.removeAll(QStringLiteral(".erros"));
        return r;
    }

    // "" when the archive holds every file of the run whole (each entry
    // read through its CRC, equal in size to the file beside it).
    QString arquivoCompleto(const QString& zip) const {
        int erro = 0;
        zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &erro);
        if (!z)
            return QStringLiteral("não abre (%1)").arg(erro);
        QStringList problemas;
        const zip_int64_t n = zip_get_num_entries(z, 0);
        if (n != 40)
            problemas << QStringLiteral("%1 arquivos").arg(n);
        for (zip_int64_t i = 0; i < n; ++i) {
            zip_stat_t st;
            zip_stat_index(z, zip_uint64_t(i), 0, &st);
            const QString nome = QString::fromUtf8(st.name);
            if (QFileInfo(saida.filePath(nome)).size() != qint64(st.size))
                problemas << nome + QStringLiteral(": tamanho");
            zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
            char buf[65536];
            zip_int64_t lidos = 0, total = 0;
            while (f && (lidos = zip_fread(f, buf, sizeof buf)) > 0)
                total += lidos;
            if (!f || lidos < 0 || total != qint64(st.size))
                problemas << nome + QStringLiteral(": conteúdo");
            if (f)
                zip_fclose(f);
        }
        zip_discard(z);
        return problemas.join(QStringLiteral(", "));
    }

    static QTemporaryDir* s_pasta;
    static QString s_raiz;
    QString programa;
    QTemporaryDir saida;
};

QTemporaryDir* GerarSinais::s_pasta = nullptr;
QString GerarSinais::s_raiz;

const QString kZip = QStringLiteral("QUARV_MENSAL_1_12.zip");
const QString kCancelada = QStringLiteral("Operação Cancelada pelo Usuário!!!");

TEST_F(GerarSinais, SIGTERMAtAnyMomentCancelsTheRunOrFindsItDone) {
    // The run as it goes without a signal: clean, with its archive. It runs
    // twice and the faster one sets the moments: the first of a cold or busy
    // machine may last far longer than the later ones, whose signals would
    // then all come after their end.
    Fim inteira;
    for (int vez = 0; vez < 2; ++vez) {
        const Fim f = rodar(-1);
        ASSERT_FALSE(f.porSinal);
        ASSERT_EQ(f.codigo, 0) << f.erros.toStdString();
        ASSERT_EQ(arquivoCompleto(saida.filePath(kZip)), QString());
        if (vez == 0 || f.ms < inteira.ms)
            inteira = f;
    }
    std::cout << "[          ] the run lasts " << inteira.ms << " ms" << std::endl;

    int canceladas = 0;
    for (int i = 0; i < 10; ++i) {
        const qint64 apos = inteira.ms * i / 9;
        SCOPED_TRACE("SIGTERM " + std::to_string(apos) + " ms after the start");
        const Fim f = rodar(apos);
        const QStringList feitos = arquivos();
        std::cout << "[          ] SIGTERM after " << apos << " ms: "
                  << (f.porSinal ? "killed by signal " : "exit ") << f.codigo << " after " << f.ms << " ms"
                  << std::endl;
        if (f.porSinal) {
            // Only before the program's first instruction (the system still
            // loading its libraries) does the signal's own default end it:
            // nothing printed, nothing written.
            EXPECT_EQ(f.codigo, SIGTERM) << "crashed: signal " << f.codigo;
            EXPECT_EQ(f.saida + f.erros, QString()) << "ended by the signal after it started";
            EXPECT_EQ(feitos, QStringList());
            continue;
        }
        if (f.codigo == 128 + SIGTERM) {
            ++canceladas;
            EXPECT_TRUE(f.erros.contains(kCancelada)) << f.erros.toStdString();
            EXPECT_FALSE(f.erros.contains(QStringLiteral("Erro"))) << f.erros.toStdString();
            EXPECT_FALSE(f.saida.contains(QStringLiteral("Arquivos gerados com Sucesso!!!")));
            EXPECT_TRUE(feitos.filter(QStringLiteral(".zip")).isEmpty()) << feitos.join(u' ').toStdString();
        } else {
            EXPECT_EQ(f.codigo, 0) << f.erros.toStdString();
            EXPECT_FALSE(f.erros.contains(kCancelada));
            EXPECT_EQ(arquivoCompleto(saida.filePath(kZip)), QString());
        }
    }
    // The signals within the run stop it.
    EXPECT_GE(canceladas, 6);
}

// SIGTERM when the archive is complete and about to take its name (the last
// check of a cancellation before it passed): the run ends as cancelled, with
// status 143 and no archive.
TEST_F(GerarSinais, SIGTERMJustBeforeTheArchiveTakesItsNameLeavesNoArchive) {
    qputenv("LD_PRELOAD", QUARV_SINAL_AO_RENOMEAR);
    const Fim f = rodar(-1);
    qunsetenv("LD_PRELOAD");
    ASSERT_FALSE(f.porSinal) << "killed by signal " << f.codigo;
    EXPECT_EQ(f.codigo, 128 + SIGTERM) << f.erros.toStdString();
    EXPECT_TRUE(f.erros.contains(kCancelada)) << f.erros.toStdString();
    EXPECT_FALSE(f.saida.contains(QStringLiteral("Arquivos gerados com Sucesso!!!")));
    const QStringList feitos = arquivos();
    EXPECT_TRUE(feitos.filter(QStringLiteral(".zip")).isEmpty()) << feitos.join(u' ').toStdString();
    EXPECT_EQ(feitos.size(), 40) << feitos.join(u' ').toStdString();
}

}  // namespace
