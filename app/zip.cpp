#include "app/zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>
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
    if (std::rename(tempName.constData(), QFile::encodeName(archive).constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
    return true;
}
