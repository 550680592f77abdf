#include "app/zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

std::atomic<AberturaZip> g_abertura{nullptr};
std::atomic<GravacaoZip> g_gravacao{nullptr};
std::atomic<void (*)()> g_antesDeNomear{nullptr};

QString temporaryNameBeside(const QString& archive)
{
    const QFileInfo fi(archive);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = fi.absolutePath() + QLatin1Char('/') + QLatin1Char('.') + fi.fileName()
            + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

// Temporary files of this archive left by a run that was killed while packing:
// ours (".NAME.zip.1a2b3c4d.tmp" beside it) and the one earlier versions had
// the zip library write while closing ours (our name + "." + six letters or
// digits).
void removeLeftovers(const QString& archive)
{
    const QFileInfo fi(archive);
    const QRegularExpression own(QLatin1String("^\\.") + QRegularExpression::escape(fi.fileName())
                                 + QLatin1String("\\.[0-9a-f]{8}\\.tmp(\\.[A-Za-z0-9]{6})?$"));
    QDir dir(fi.absolutePath());
    const QStringList candidates = dir.entryList({QLatin1Char('.') + fi.fileName() + QLatin1String(".*.tmp*")},
                                                 QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : candidates)
        if (own.match(name).hasMatch())
            dir.remove(name);
}

bool falhar(FalhaZip* falha, int erro, const QString& arquivoLido = {})
{
    if (falha) {
        falha->erro = erro;
        falha->arquivoLido = arquivoLido;
    }
    return false;
}

// The system's error behind a failure of the zip library (0 when none).
int erroDoSistema(zip_error_t* ze)
{
    if (zip_error_code_zip(ze) == ZIP_ER_MEMORY)
        return ENOMEM;
    return zip_error_system_type(ze) == ZIP_ET_SYS ? zip_error_code_system(ze) : 0;
}

int abrir(const char* caminho, int flags, mode_t modo)
{
    if (const AberturaZip a = g_abertura.load())
        return a(caminho, flags, modo);
    return ::open(caminho, flags, modo);
}

ssize_t gravar(int fd, const void* dados, size_t tamanho)
{
    if (const GravacaoZip g = g_gravacao.load())
        return g(fd, dados, tamanho);
    return ::write(fd, dados, tamanho);
}

// The archive built in memory (the zip library's buffer source), written to
// `fd` to its last byte. 0, or the system's error.
int gravarArquivo(zip_source_t* fonte, int fd)
{
    if (zip_source_open(fonte) != 0)
        return erroDoSistema(zip_source_error(fonte));
    int erro = 0;
    char buf[1 << 16];
    for (;;) {
        const zip_int64_t lidos = zip_source_read(fonte, buf, sizeof buf);
        if (lidos < 0) {
            erro = erroDoSistema(zip_source_error(fonte));
            break;
        }
        if (lidos == 0)
            break;
        for (zip_int64_t feitos = 0; feitos < lidos;) {
            const ssize_t n = gravar(fd, buf + feitos, size_t(lidos - feitos));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                erro = n < 0 ? errno : ENOSPC;
                break;
            }
            feitos += n;
        }
        if (erro)
            break;
    }
    zip_source_close(fonte);
    return erro;
}

// Forces a folder's entries to the disk.
void flushFolder(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void definirAberturaZip(AberturaZip abertura) { g_abertura = abertura; }

void definirGravacaoZip(GravacaoZip gravacao) { g_gravacao = gravacao; }

void definirAntesDeNomearZip(void (*antes)()) { g_antesDeNomear = antes; }

bool ZIP(const QStringList& files, const QString& archive, FalhaZip* falha)
{
    if (falha)
        *falha = {};
    if (archive.trimmed().isEmpty())
        return falhar(falha, ENOENT);
    const QByteArray archiveName = QFile::encodeName(archive);
    // The archive of an earlier run goes first, whatever happens next.
    if (::unlink(archiveName.constData()) != 0 && errno != ENOENT)
        return falhar(falha, errno);
    if (files.isEmpty())
        return falhar(falha, 0);
    QSet<QString> names;
    for (const QString& f : files) {
        const QByteArray path = QFile::encodeName(f);
        struct stat st {};
        if (::stat(path.constData(), &st) != 0)
            return falhar(falha, errno, f);
        if (!S_ISREG(st.st_mode))
            return falhar(falha, EISDIR, f);
        if (::access(path.constData(), R_OK) != 0)
            return falhar(falha, errno, f);
        const QString name = QFileInfo(f).fileName();
        if (names.contains(name))
            return falhar(falha, 0);
        names.insert(name);
    }

    removeLeftovers(archive);

    // The archive is made in memory and then written to its file by us: the
    // error of every step of the writing is the system's own.
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* fonte = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (!fonte) {
        const int erro = erroDoSistema(&ze);
        zip_error_fini(&ze);
        return falhar(falha, erro);
    }
    zip_t* za = zip_open_from_source(fonte, ZIP_TRUNCATE, &ze);
    if (!za) {
        const int erro = erroDoSistema(&ze);
        zip_error_fini(&ze);
        zip_source_free(fonte);
        return falhar(falha, erro);
    }
    zip_error_fini(&ze);
    zip_source_keep(fonte);  // the archive's bytes, read after zip_close

    for (const QString& f : files) {
        const QByteArray path = QFile::encodeName(f);
        zip_source_t* src = zip_source_file(za, path.constData(), 0, -1);
        if (!src) {
            const int erro = erroDoSistema(zip_get_error(za));
            zip_discard(za);
            zip_source_free(fonte);
            return falhar(falha, erro, f);
        }
        const QByteArray name = QFileInfo(f).fileName().toUtf8();
        const zip_int64_t idx = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0 || zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 9) != 0) {
            if (idx < 0)
                zip_source_free(src);
            const int erro = erroDoSistema(zip_get_error(za));
            zip_discard(za);
            zip_source_free(fonte);
            return falhar(falha, erro);
        }
    }
    // zip_close reads the files and deflates them into the buffer; on failure
    // the archive handle stays open and must be discarded.
    if (zip_close(za) != 0) {
        const int erro = erroDoSistema(zip_get_error(za));
        zip_discard(za);
        zip_source_free(fonte);
        return falhar(falha, erro);
    }

    const QString temp = temporaryNameBeside(archive);
    const QByteArray tempName = QFile::encodeName(temp);
    const int fd = temp.isEmpty() ? -1 : abrir(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int erro = temp.isEmpty() ? EEXIST : errno;
        zip_source_free(fonte);
        return falhar(falha, erro);
    }
    int erro = gravarArquivo(fonte, fd);
    zip_source_free(fonte);
    // The archive's contents reach the disk before its name does: a crash
    // after the rename never leaves a truncated archive under the final name.
    if (!erro && ::fsync(fd) != 0)
        erro = errno;
    if (::close(fd) != 0 && !erro && errno != EINTR)
        erro = errno;
    if (!erro) {
        if (const auto antes = g_antesDeNomear.load())
            antes();
        if (std::rename(tempName.constData(), archiveName.constData()) != 0)
            erro = errno;
    }
    if (erro) {
        ::unlink(tempName.constData());
        return falhar(falha, erro);
    }
    flushFolder(QFile::encodeName(QFileInfo(archive).absolutePath()));
    return true;
}
