#include "app/zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <QRegularExpression>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

namespace {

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
// ours (".NAME.zip.1a2b3c4d.tmp" beside it) and the one the zip library writes
// while closing ours (our name + "." + six letters or digits).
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

// Forces a file (or a folder's entries) to the disk.
bool flushToDisk(const QByteArray& path, bool folder)
{
    const int fd = ::open(path.constData(), (folder ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool ZIP(const QStringList& files, const QString& archive)
{
    if (files.isEmpty() || archive.trimmed().isEmpty())
        return false;
    for (const QString& f : files) {
        const QFileInfo fi(f);
        if (!fi.isFile() || !fi.isReadable())
            return false;
    }

    removeLeftovers(archive);
    const QString temp = temporaryNameBeside(archive);
    if (temp.isEmpty())
        return false;

    int err = 0;
    const QByteArray tempName = QFile::encodeName(temp);
    zip_t* za = zip_open(tempName.constData(), ZIP_CREATE | ZIP_EXCL, &err);
    if (!za)
        return false;

    bool ok = true;
    for (const QString& f : files) {
        const QByteArray path = QFile::encodeName(f);
        zip_source_t* src = zip_source_file(za, path.constData(), 0, -1);
        if (!src) {
            ok = false;
            break;
        }
        const QByteArray name = QFileInfo(f).fileName().toUtf8();
        const zip_int64_t idx = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(src);
            ok = false;
            break;
        }
        if (zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 9) != 0) {
            ok = false;
            break;
        }
    }

    if (!ok) {
        zip_discard(za);
        QFile::remove(temp);
        return false;
    }
    // zip_close reads the sources and writes the archive; on failure the
    // archive handle stays open and must be discarded.
    if (zip_close(za) != 0) {
        zip_discard(za);
        QFile::remove(temp);
        return false;
    }
    // The archive's contents reach the disk before its name does: a crash
    // after the rename never leaves a truncated archive under the final name.
    if (!flushToDisk(tempName, false)) {
        QFile::remove(temp);
        return false;
    }
    if (std::rename(tempName.constData(), QFile::encodeName(archive).constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
    flushToDisk(QFile::encodeName(QFileInfo(archive).absolutePath()), true);
    return true;
}
