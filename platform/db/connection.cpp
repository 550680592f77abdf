/*
 * Carries SQL and values between the program and the Firebird engine. A Connection holds the
 * attachment, a Transaction opens the connection if needed and starts on it, and a Statement
 * prepared there encodes its parameters, runs and decodes the rows into a DataSet or hands them to
 * a sink. The calls on Connection wrap one transaction around one statement. Statements keep plain
 * pointers to the attachment and transaction, so they must be gone before either ends. Engine
 * exceptions are turned into DbError on the way out, and the engine's environment is prepared
 * once, before its first use.
 */
#include "platform/db/connection.h"

#include "platform/db/buscaicu.h"
#include "platform/db/cp1252.h"
#include "platform/db/fbapi.h"
#include "platform/db/textomotor.h"

#include <ibase.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#ifdef Q_OS_UNIX
#include <dlfcn.h>
#endif

using namespace Firebird;

namespace quarv::db {

namespace fb {

namespace {

#ifdef Q_OS_UNIX
// The installed engine's root folder: the folder of the client library's
// "firebird/<version>" beside it (Debian) or the library's parent (an
// installation of its own, /opt/firebird/lib).
QString raizInstalada() {
    // The address of a function of the client library tells which file the library was loaded
    // from.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&fb_get_master_interface), &info) == 0 || !info.dli_fname)
        return {};
    // canonicalFilePath follows links to the real library file, beside which the engine's folders
    // lie. It is empty when the file cannot be found under that name; then the folder of the name
    // as given is used.
    const QDir lib = QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath().isEmpty()
                         ? QFileInfo(QFile::decodeName(info.dli_fname)).absoluteDir()
                         : QFileInfo(QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath()).absoluteDir();
    QStringList candidatas;
    // Reversed name order tries 4.0 before 3.0. The library's parent folder comes last, after the
    // versioned folders.
    for (const QString& v : QDir(lib.filePath(QStringLiteral("firebird"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                                                      QDir::Name | QDir::Reversed))
        candidatas << lib.filePath(QStringLiteral("firebird/") + v);
    candidatas << QDir::cleanPath(lib.filePath(QStringLiteral("..")));
    // A folder counts as the root when it has both the plugins and the message file; the first
    // such candidate wins, and without one the caller leaves the engine's settings alone.
    for (const QString& c : candidatas)
        if (QFile::exists(c + QStringLiteral("/plugins")) && QFile::exists(c + QStringLiteral("/firebird.msg")))
            return c;
    return {};
}

// Several processes of this machine (the module's windows and quarv-gerar)
// open the same database file in the embedded engine. The engine's default
// mode keeps the file to one process ("Database already opened with engine
// instance, incompatible with current"); the shared mode (ServerMode =
// SuperClassic, the database locks shared through the lock files of the
// machine) lets them all in, provided every one of them runs in it. The
// engine reads firebird.conf from its root folder, the environment variable
// FIREBIRD: unless the installation set one, the program makes a root of its
// own in the user's cache folder, with the installed engine's files and a
// firebird.conf that is the installed one with the shared mode.
void prepararMotorEmbutido() {
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return;  // the installation's own choice
    const QString origem = raizInstalada();
    if (origem.isEmpty())
        return;
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return;
    const QString raiz = QDir(cache).filePath(QStringLiteral("quarv/firebird"));
    if (!QDir().mkpath(raiz))
        return;
    // Several processes may prepare the folder at once (tests run side by
    // side): every entry is made under a name of this process and renamed over
    // its place, so another process never sees it missing or half-written.
    const QByteArray sufixo = ".tmp." + QByteArray::number(QCoreApplication::applicationPid());
    // The C function is used because it replaces an existing target in one step, while
    // QFile::rename refuses one. If it fails, the old entry stays and the temporary one is
    // removed.
    const auto substituir = [&sufixo](const QString& temporario, const QString& destino) {
        if (::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(destino).constData()) != 0)
            QFile::remove(temporario);
    };
    // A link that already points to the right place is left untouched. QFile::link fails on an
    // existing name, so a temporary entry left by an earlier process with the same number is
    // removed first.
    const auto ligar = [&](const QFileInfo& f, const QString& destino) {
        const QFileInfo atual(destino);
        if (atual.isSymLink() && atual.symLinkTarget() == f.absoluteFilePath())
            return;
        const QString temporario = destino + QString::fromLatin1(sufixo);
        QFile::remove(temporario);
        if (QFile::link(f.absoluteFilePath(), temporario))
            substituir(temporario, destino);
    };
    // Everything of the installed root but the settings, as links; the
    // character sets' module is copied, since the engine loads it only from
    // within its own root.
    for (const QFileInfo& f : QDir(origem).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        if (f.fileName() == QLatin1String("firebird.conf"))
            continue;
        const QString destino = QDir(raiz).filePath(f.fileName());
        if (f.fileName() != QLatin1String("intl")) {
            ligar(f, destino);
            continue;
        }
        // An intl that is itself a link has to go before the folder is made: mkpath would accept
        // it, and the copies below would be written through it into the installed folder.
        if (QFileInfo(destino).isSymLink())
            QFile::remove(destino);
        QDir().mkpath(destino);
        for (const QFileInfo& m : QDir(f.absoluteFilePath()).entryInfoList(QDir::Files | QDir::System)) {
            const QString d = QDir(destino).filePath(m.fileName());
            if (!m.fileName().endsWith(QLatin1String(".so"))) {
                ligar(m, d);
                continue;
            }
            const QFileInfo copia(d);
            // A copy is kept if it is a real file of the same size and not older than its source.
            // A module replaced by a newer one is therefore copied again at the next start.
            if (copia.exists() && !copia.isSymLink() && copia.size() == m.size() &&
                copia.lastModified() >= m.lastModified())
                continue;
            const QString temporario = d + QString::fromLatin1(sufixo);
            QFile::remove(temporario);
            if (!QFile::copy(m.canonicalFilePath(), temporario))
                return;  // without its character sets the engine is of no use: the installed settings stay
            substituir(temporario, d);
        }
    }
    // Starts from the installed settings and turns the lines for the four names below into
    // comments, so that the values appended at the end are the ones that count. A line "ServerMode
    // = Super" becomes "# ServerMode = Super"; other lines pass unchanged.
    QByteArray conf;
    QFile instalado(QDir(origem).filePath(QStringLiteral("firebird.conf")));
    if (instalado.open(QIODevice::ReadOnly)) {
        for (const QByteArray& linha : instalado.readAll().split('\n')) {
            const QByteArray t = linha.trimmed();
            if (t.startsWith("ServerMode") || t.startsWith("SharedDatabase") || t.startsWith("SharedCache") ||
                t.startsWith("DefaultDbCachePages"))
                conf += "# " + linha + '\n';
            else
                conf += linha + '\n';
        }
    }
    conf += "\n# Made by QUARV: several processes of this machine open the same database.\n"
            "ServerMode = SuperClassic\n"
            // The page cache of the default mode, now kept by each connection.
            "DefaultDbCachePages = 2048\n";
    QFile atual(QDir(raiz).filePath(QStringLiteral("firebird.conf")));
    // The file is written only when its content differs, so an ordinary start leaves it alone.
    // QSaveFile writes beside it and renames on commit, so another process reads either the old
    // settings or the new ones, not a part.
    const bool igual = atual.open(QIODevice::ReadOnly) && atual.readAll() == conf;
    atual.close();
    if (!igual) {
        QSaveFile novo(atual.fileName());
        if (!novo.open(QIODevice::WriteOnly) || novo.write(conf) != conf.size() || !novo.commit())
            return;  // the engine keeps the installed settings
    }
    // Comes last, when the folder is complete: each early return above leaves the variable unset
    // and the engine with its installed root.
    qputenv("FIREBIRD", QFile::encodeName(raiz));
}
#else
void prepararMotorEmbutido() {}
#endif

}  // namespace

// The static is initialised once, even with several threads. The order matters: the ICU search and
// the FIREBIRD variable must be in place before the first call into the engine, so other code here
// reaches the engine through this function.
IMaster* master() {
    static IMaster* m = [] {
        prepararBuscaIcu();
        prepararMotorEmbutido();
        return fb_get_master_interface();
    }();
    return m;
}

IUtil* util() { return master()->getUtilInterface(); }

// Turns the engine's status vector into a DbError with the first code, all codes, the SQL code,
// the message and the statement. The vector is a run of tag and value pairs up to isc_arg_end:
// {isc_arg_gds, 335544336, isc_arg_end} gives the code 335544336 and a list with that one entry.
DbError toDbError(const FbException& e, const QString& statement, const QString& charset) {
    const intptr_t* errors = e.getStatus()->getErrors();
    long isc = 0;
    if (errors && errors[0] == isc_arg_gds)
        isc = long(errors[1]);
    std::vector<ISC_STATUS> legacy;
    std::vector<long> codes;
    for (const intptr_t* p = errors; p && *p != isc_arg_end;) {
        const intptr_t tag = *p++;
        if (tag == isc_arg_gds)
            codes.push_back(long(*p));
        legacy.push_back(ISC_STATUS(tag));
        legacy.push_back(ISC_STATUS(*p++));
        // This tag is followed by two values, a length and an address. Without the extra step the
        // address would be read as the next tag and the rest of the walk would be out of step.
        if (tag == isc_arg_cstring) {
            legacy.push_back(ISC_STATUS(*p++));
        }
    }
    // isc_sqlcode reads up to this mark, which the loop stops at without copying.
    legacy.push_back(isc_arg_end);
    const int sqlCode = int(isc_sqlcode(legacy.data()));
    DbError erro(DbError::Kind::Engine, mensagemDoMotor(e.getStatus(), charset), isc, sqlCode, statement);
    erro.setCodes(std::move(codes));
    return erro;
}

}  // namespace fb

namespace {

constexpr unsigned kCharsetWin1252 = 53;
constexpr unsigned kCharsetUtf8 = 4;
constexpr unsigned kCharsetOctets = 1;

// Any character set other than UTF-8 is read as Windows-1252, columns without a declared set
// included. encodeText makes the same choice, so that a text written comes back equal.
QString decodeText(const char* p, unsigned len, unsigned charset) {
    if (charset == kCharsetUtf8)
        return QString::fromUtf8(p, len);
    return fromCp1252(QByteArrayView(p, len));
}

QByteArray encodeText(const QString& s, unsigned charset) {
    if (charset == kCharsetUtf8)
        return s.toUtf8();
    return toCp1252(s);
}

// Reads until the engine reports something other than data. RESULT_SEGMENT means that the buffer
// was too small for the segment and the next call brings the rest: a segment of 40000 bytes comes
// as 32768 and then 7232. Both results carry bytes to keep.
QByteArray readBlob(IAttachment* att, ITransaction* tra, ISC_QUAD* id) {
    fb::Status st;
    IBlob* blob = att->openBlob(&st, tra, id, 0, nullptr);
    QByteArray out;
    char buf[32768];
    for (;;) {
        unsigned len = 0;
        const int r = blob->getSegment(&st, sizeof buf, buf, &len);
        if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
            out.append(buf, len);
        else
            break;
    }
    blob->close(&st);
    return out;
}

// Writes the data in pieces, since a segment's length is limited to 16 bits: 70000 bytes go out as
// 32768, 32768 and 4464. Empty data gives a blob without segments, which is not the same as NULL.
// The returned id belongs to this transaction and is what goes into the input message.
ISC_QUAD writeBlob(IAttachment* att, ITransaction* tra, const QByteArray& data) {
    fb::Status st;
    ISC_QUAD id{};
    IBlob* blob = att->createBlob(&st, tra, &id, 0, nullptr);
    for (qsizetype off = 0; off < data.size(); off += 32768) {
        const unsigned n = unsigned(std::min<qsizetype>(32768, data.size() - off));
        blob->putSegment(&st, n, data.constData() + off);
    }
    blob->close(&st);
    return id;
}

QDate decodeDate(ISC_DATE d) {
    unsigned y = 0, m = 0, day = 0;
    fb::util()->decodeDate(d, &y, &m, &day);
    return QDate(int(y), int(m), int(day));
}

// The engine counts fractions in ten-thousandths of a second and QTime in thousandths: 1234
// becomes 123 ms, and the last digit is dropped. encodeTime multiplies by 10 for the way back.
QTime decodeTime(ISC_TIME t) {
    unsigned h = 0, m = 0, s = 0, frac = 0;
    fb::util()->decodeTime(t, &h, &m, &s, &frac);
    return QTime(int(h), int(m), int(s), int(frac / 10));
}

ISC_DATE encodeDate(const QDate& d) { return fb::util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day())); }

ISC_TIME encodeTime(const QTime& t) {
    return fb::util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()), unsigned(t.msec() * 10));
}

// Column names and aliases come in the connection's character set: an alias
// with accents ("Descrição") is Windows-1252 on the suite's databases.
QString decodeName(const char* p) { return textoDoMotor(QByteArrayView(p, qstrlen(p)), QStringLiteral("WIN1252")); }

// Builds the column definitions of a DataSet from the statement's output metadata. Its type cases
// must match those in decode, or a column would be announced as one type and filled with another.
std::vector<FieldDef> describe(IMessageMetadata* meta) {
    fb::Status st;
    std::vector<FieldDef> defs;
    const unsigned n = meta->getCount(&st);
    defs.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        FieldDef d;
        d.name = decodeName(meta->getAlias(&st, i));
        // A column without an alias takes its field name, so expressions that have neither stay
        // unnamed.
        if (d.name.isEmpty())
            d.name = decodeName(meta->getField(&st, i));
        d.relation = decodeName(meta->getRelation(&st, i));
        d.origin = decodeName(meta->getField(&st, i));
        d.nullable = meta->isNullable(&st, i);
        // The lowest bit of a Firebird type code marks a nullable column; it is cleared so that
        // the cases below match either way.
        const unsigned type = meta->getType(&st, i) & ~1u;
        const int scale = meta->getScale(&st, i);
        switch (type) {
        case SQL_TEXT:
        case SQL_VARYING:
            d.type = FieldType::String;
            d.size = int(meta->getLength(&st, i));
            // The length is in bytes and UTF-8 reserves four for each character: a VARCHAR(30)
            // reports 120 and gets size 30. For the other sets the length is taken as it is.
            if (meta->getCharSet(&st, i) == kCharsetUtf8)
                d.size /= 4;
            break;
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            // The engine keeps NUMERIC as an integer with a negative scale: NUMERIC(15,2) reports
            // -2 and becomes a Decimal with scale 2. A scale of 0 is a plain integer.
            d.type = scale < 0 ? FieldType::Decimal : FieldType::Integer;
            d.scale = -scale;
            break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            d.type = FieldType::Double;
            break;
        case SQL_TYPE_DATE:
            d.type = FieldType::Date;
            break;
        case SQL_TYPE_TIME:
            d.type = FieldType::Time;
            break;
        case SQL_TIMESTAMP:
            d.type = FieldType::Timestamp;
            break;
        case SQL_BLOB:
            // Subtype 1 is text; other subtypes stay raw bytes.
            d.type = meta->getSubType(&st, i) == 1 ? FieldType::TextBlob : FieldType::Blob;
            break;
        case SQL_BOOLEAN:
            d.type = FieldType::Boolean;
            break;
        default:
            d.type = FieldType::String;
            break;
        }
        defs.push_back(std::move(d));
    }
    return defs;
}

// Where and how each column sits in the output message, read once per statement.
struct ColumnLayout {
    // offset and nullOffset are byte positions in the row buffer, the first for the value and the
    // second for its NULL flag.
    unsigned type, subType, charset, length, offset, nullOffset;
    int scale;
};

// The metadata must be the one given to openCursor or execute, since the offsets hold for that
// message alone.
std::vector<ColumnLayout> layoutOf(IMessageMetadata* meta) {
    fb::Status st;
    const unsigned n = meta->getCount(&st);
    std::vector<ColumnLayout> cols(n);
    for (unsigned i = 0; i < n; ++i) {
        cols[i].type = meta->getType(&st, i) & ~1u;
        cols[i].subType = unsigned(meta->getSubType(&st, i));
        cols[i].charset = meta->getCharSet(&st, i);
        cols[i].length = meta->getLength(&st, i);
        cols[i].offset = meta->getOffset(&st, i);
        cols[i].nullOffset = meta->getNullOffset(&st, i);
        cols[i].scale = meta->getScale(&st, i);
    }
    return cols;
}

// The last text a column gave: a column that repeats its value from row to
// row (codes, flags, accounts) shares one string instead of decoding it again.
struct LastText {
    // The undecoded bytes, against which the next row is compared.
    std::string bytes;
    QString text;
    // Tells "nothing decoded yet" from an empty text, whose bytes would compare equal to the
    // initial ones.
    bool set = false;
};

// Compares length and raw bytes first and decodes only on a change. The returned QString shares
// its data with the stored one. Each column needs a LastText of its own, because the character set
// is not part of the comparison.
Value decodeRepeated(const char* p, unsigned len, unsigned charset, LastText& last) {
    if (last.set && last.bytes.size() == len && std::memcmp(last.bytes.data(), p, len) == 0)
        return last.text;
    last.bytes.assign(p, len);
    last.text = decodeText(p, len, charset);
    last.set = true;
    return last.text;
}

// Firebird counts days from 17 November 1858 (Julian day 2400001).
QDate decodeDateDirect(ISC_DATE d) { return QDate::fromJulianDay(std::int64_t(d) + 2400001); }

// Reads one column of the current row out of the message buffer. The attachment and transaction
// are needed for blobs, of which the row holds just an id. Without last, texts are decoded afresh.
Value decode(IAttachment* att, ITransaction* tra, const ColumnLayout& c, const unsigned char* buf,
             LastText* last = nullptr) {
    // The flag is checked first, since the value bytes of a NULL column mean nothing.
    if (*reinterpret_cast<const short*>(buf + c.nullOffset))
        return Null{};
    const unsigned char* p = buf + c.offset;
    // Shared by the three integer widths: 12345 with scale -2 becomes the Decimal 123.45, and with
    // scale 0 it stays the integer 12345.
    auto integral = [&](std::int64_t v) -> Value {
        if (c.scale < 0)
            return Decimal(v, -c.scale);
        return v;
    };
    switch (c.type) {
    case SQL_TEXT:
        // A CHAR column has no length of its own in the row: it is taken at full width, with the
        // blanks that pad it.
        if (last)
            return decodeRepeated(reinterpret_cast<const char*>(p), c.length, c.charset, *last);
        return decodeText(reinterpret_cast<const char*>(p), c.length, c.charset);
    case SQL_VARYING: {
        // A VARCHAR starts with two bytes of length, followed by the text; what lies beyond that
        // length is left over in the buffer and must not be read.
        const unsigned short len = *reinterpret_cast<const unsigned short*>(p);
        if (last)
            return decodeRepeated(reinterpret_cast<const char*>(p + 2), len, c.charset, *last);
        return decodeText(reinterpret_cast<const char*>(p + 2), len, c.charset);
    }
    case SQL_SHORT:
        return integral(*reinterpret_cast<const ISC_SHORT*>(p));
    case SQL_LONG:
        return integral(*reinterpret_cast<const ISC_LONG*>(p));
    case SQL_INT64:
        return integral(*reinterpret_cast<const ISC_INT64*>(p));
    case SQL_FLOAT:
        return double(*reinterpret_cast<const float*>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return *reinterpret_cast<const double*>(p);
    case SQL_TYPE_DATE:
        return decodeDateDirect(*reinterpret_cast<const ISC_DATE*>(p));
    case SQL_TYPE_TIME:
        return decodeTime(*reinterpret_cast<const ISC_TIME*>(p));
    case SQL_TIMESTAMP: {
        auto* ts = reinterpret_cast<const ISC_TIMESTAMP*>(p);
        return QDateTime(decodeDate(ts->timestamp_date), decodeTime(ts->timestamp_time));
    }
    case SQL_BLOB: {
        // The content is fetched here, by a second call to the engine, because the id is of no use
        // once the transaction has ended.
        ISC_QUAD id;
        std::memcpy(&id, p, sizeof id);
        QByteArray data = readBlob(att, tra, &id);
        if (c.subType == 1)
            return decodeText(data.constData(), unsigned(data.size()), c.charset);
        return data;
    }
    case SQL_BOOLEAN:
        return *reinterpret_cast<const FB_BOOLEAN*>(p) != 0;
    default:
        return Null{};
    }
}

// Input message built from the parameter values: each parameter's type is set
// from its value and the engine converts to the declared type.
struct InputMessage {
    // Stays null when the statement takes no parameters. The destructor releases it, so it is also
    // freed when the run fails halfway.
    IMessageMetadata* meta = nullptr;
    std::vector<unsigned char> buffer;
    ~InputMessage() {
        if (meta)
            meta->release();
    }
};

// Works in two passes, since the offsets are known only when all types and lengths are set. The
// first sets each parameter's type, encodes texts and writes blobs; the second copies the values
// into the finished layout. The blobs are created in the transaction of the statement that will
// use them.
void buildInput(InputMessage& msg, IAttachment* att, ITransaction* tra, IMessageMetadata* described,
                const Params& params, const QString& sql) {
    fb::Status st;
    const unsigned n = described->getCount(&st);
    // Checked before anything is written: the passes below index params by the engine's count, and
    // a shorter list would be read past its end.
    if (n != params.size())
        throw DbError(DbError::Kind::Usage,
                      QStringLiteral("O comando espera %1 parâmetro(s) e recebeu %2").arg(n).arg(params.size()), 0, 0, sql);
    if (n == 0)
        return;
    IMetadataBuilder* b = described->getBuilder(&st);
    // Encoded texts and blob ids are kept between the passes, so that the bytes copied are the
    // ones whose length was declared.
    std::vector<QByteArray> texts(n);
    std::vector<ISC_QUAD> blobs(n);
    for (unsigned i = 0; i < n; ++i) {
        const Value& v = params[i];
        const unsigned declared = described->getType(&st, i) & ~1u;
        const unsigned charset = described->getCharSet(&st, i);
        const bool toBlob = declared == SQL_BLOB;
        if (isNull(v))
            continue;  // keep the declared type; only the NULL flag is set
        // The column's declared type decides here, not the value's: a text, bytes or any other
        // value for a blob column becomes a blob first, and the parameter keeps its declared type.
        if (toBlob) {
            QByteArray data;
            if (auto s = std::get_if<QString>(&v))
                data = encodeText(*s, charset);
            else if (auto bytes = std::get_if<QByteArray>(&v))
                data = *bytes;
            else
                data = encodeText(valueToText(v), charset);
            blobs[i] = writeBlob(att, tra, data);
            continue;
        }
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::int64_t>) {
                    b->setType(&st, i, SQL_INT64);
                    b->setLength(&st, i, 8);
                    b->setScale(&st, i, 0);
                } else if constexpr (std::is_same_v<T, Decimal>) {
                    b->setType(&st, i, SQL_INT64);
                    b->setLength(&st, i, 8);
                    // The engine's scale has the opposite sign: 123.45, held as 12345 with scale
                    // 2, is declared with scale -2 and sent as 12345.
                    b->setScale(&st, i, -x.scale());
                } else if constexpr (std::is_same_v<T, double>) {
                    b->setType(&st, i, SQL_DOUBLE);
                    b->setLength(&st, i, 8);
                    b->setScale(&st, i, 0);
                } else if constexpr (std::is_same_v<T, QDate>) {
                    b->setType(&st, i, SQL_TYPE_DATE);
                    b->setLength(&st, i, 4);
                } else if constexpr (std::is_same_v<T, QTime>) {
                    b->setType(&st, i, SQL_TYPE_TIME);
                    b->setLength(&st, i, 4);
                } else if constexpr (std::is_same_v<T, QDateTime>) {
                    b->setType(&st, i, SQL_TIMESTAMP);
                    b->setLength(&st, i, 8);
                } else if constexpr (std::is_same_v<T, bool>) {
                    b->setType(&st, i, SQL_BOOLEAN);
                    b->setLength(&st, i, 1);
                } else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, QByteArray>) {
                    if constexpr (std::is_same_v<T, QString>)
                        texts[i] = encodeText(x, charset == kCharsetOctets ? kCharsetWin1252 : charset);
                    else
                        texts[i] = x;
                    b->setType(&st, i, SQL_VARYING);
                    // An empty text still declares one byte; its true length, 0, goes in the
                    // two-byte prefix during the second pass.
                    b->setLength(&st, i, unsigned(std::max<qsizetype>(1, texts[i].size())));
                    b->setScale(&st, i, 0);
                    // For these sets the parameter states what its bytes really are: Windows-1252
                    // for a QString, octets for a QByteArray. With other sets the declared one
                    // stays, and encodeText has already followed it.
                    if (charset == 0 || charset == kCharsetOctets || charset == 2 /* ASCII */)
                        b->setCharSet(&st, i, std::is_same_v<T, QString> ? kCharsetWin1252 : kCharsetOctets);
                }
            },
            v);
    }
    msg.meta = b->getMetadata(&st);
    b->release();
    // Sized by the new metadata, not by the described one, whose lengths may differ, and filled
    // with zeros.
    msg.buffer.assign(msg.meta->getMessageLength(&st), 0);
    unsigned char* buf = msg.buffer.data();
    for (unsigned i = 0; i < n; ++i) {
        const Value& v = params[i];
        short* nullFlag = reinterpret_cast<short*>(buf + msg.meta->getNullOffset(&st, i));
        unsigned char* p = buf + msg.meta->getOffset(&st, i);
        if (isNull(v)) {
            *nullFlag = -1;
            continue;
        }
        *nullFlag = 0;
        // Here only a parameter that kept its declared blob type can match, and its id was stored
        // in the first pass.
        if ((msg.meta->getType(&st, i) & ~1u) == SQL_BLOB) {
            std::memcpy(p, &blobs[i], sizeof(ISC_QUAD));
            continue;
        }
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::int64_t>) {
                    ISC_INT64 w = x;
                    std::memcpy(p, &w, 8);
                } else if constexpr (std::is_same_v<T, Decimal>) {
                    ISC_INT64 w = x.units();
                    std::memcpy(p, &w, 8);
                } else if constexpr (std::is_same_v<T, double>) {
                    std::memcpy(p, &x, 8);
                } else if constexpr (std::is_same_v<T, QDate>) {
                    ISC_DATE d = encodeDate(x);
                    std::memcpy(p, &d, 4);
                } else if constexpr (std::is_same_v<T, QTime>) {
                    ISC_TIME t = encodeTime(x);
                    std::memcpy(p, &t, 4);
                } else if constexpr (std::is_same_v<T, QDateTime>) {
                    ISC_TIMESTAMP ts{encodeDate(x.date()), encodeTime(x.time())};
                    std::memcpy(p, &ts, 8);
                } else if constexpr (std::is_same_v<T, bool>) {
                    *reinterpret_cast<FB_BOOLEAN*>(p) = x ? FB_TRUE : FB_FALSE;
                } else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, QByteArray>) {
                    // The layout of SQL_VARYING: "ABC" is written as the length 3 and then three
                    // bytes, without a terminator.
                    const unsigned short len = static_cast<unsigned short>(texts[i].size());
                    std::memcpy(p, &len, 2);
                    std::memcpy(p + 2, texts[i].constData(), len);
                }
            },
            v);
    }
}

// Builds the parameter block for attaching to a database or creating one. pageSize and
// forcedWrites count only with create.
QByteArray dpbFor(const ConnectionParams& params, bool create, int pageSize, bool forcedWrites = true) {
    fb::Status st;
    IXpbBuilder* dpb = fb::util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, params.user.toUtf8().constData());
    // An empty password or role is left out of the block instead of being sent as an empty value.
    if (!params.password.isEmpty())
        dpb->insertString(&st, isc_dpb_password, params.password.toUtf8().constData());
    if (!params.role.isEmpty())
        dpb->insertString(&st, isc_dpb_sql_role_name, params.role.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_lc_ctype, params.charset.toUtf8().constData());
    // The same dialect that prepare passes with each statement.
    dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
    if (create) {
        dpb->insertInt(&st, isc_dpb_page_size, pageSize);
        dpb->insertString(&st, isc_dpb_set_db_charset, params.charset.toUtf8().constData());
        // Without forced writes the operating system may delay writing pages: faster, but a crash
        // of the machine can damage the file.
        if (!forcedWrites)
            dpb->insertInt(&st, isc_dpb_force_write, 0);
    }
    // Copied before dispose, because the buffer belongs to the builder.
    QByteArray out(reinterpret_cast<const char*>(dpb->getBuffer(&st)), int(dpb->getBufferLength(&st)));
    dpb->dispose();
    return out;
}

}  // namespace

// ---------------------------------------------------------------- Statement

struct Statement::Impl {
    // The attachment and the transaction are borrowed; only the statement is freed here.
    IAttachment* attachment = nullptr;
    ITransaction* transaction = nullptr;
    IStatement* statement = nullptr;
    QString sql;
    QString charset;  // the connection's: the engine's messages come in it
    ~Impl() {
        // A destructor must not throw: if the engine refuses to free the statement, the local
        // reference is dropped instead. A successful free gives up the reference itself.
        if (statement) {
            try {
                fb::Status st;
                statement->free(&st);
            } catch (...) {
                statement->release();
            }
        }
    }

    // With a sink, a cursor's rows go to it one by one as they are fetched
    // (one row buffer reused) and the returned dataset is empty.
    DataSet run(const Params& params, bool fetch, int* affected, const RowSink* sink = nullptr) {
        // The try block covers the whole run, so an engine error in encoding, executing, fetching
        // or reading a blob leaves as a DbError with this SQL. Other exceptions, such as one
        // thrown by a sink, pass unchanged.
        try {
            fb::Status st;
            IMessageMetadata* inDescribed = statement->getInputMetadata(&st);
            InputMessage in;
            try {
                buildInput(in, attachment, transaction, inDescribed, params, sql);
            } catch (...) {
                inDescribed->release();
                throw;
            }
            inDescribed->release();
            IMessageMetadata* out = statement->getOutputMetadata(&st);
            const unsigned outCount = out->getCount(&st);
            std::vector<unsigned char> outBuf(out->getMessageLength(&st));
            unsigned char* inBuf = in.buffer.empty() ? nullptr : in.buffer.data();
            DataSet result;
            const unsigned type = statement->getType(&st);
            // Only selects with output columns open a cursor. Other statements with outputs give
            // their single row through execute.
            const bool cursor = outCount > 0 && (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd);
            std::vector<std::vector<Value>> rows;
            const std::vector<ColumnLayout> cols = layoutOf(out);
            if (cursor && sink) {
                // Gives the sink the column definitions, without rows, before the cursor is
                // opened. It comes even when the query then finds nothing.
                const DataSet estrutura(describe(out), {});
                if (sink->start)
                    sink->start(estrutura);
                IResultSet* rs = statement->openCursor(&st, transaction, in.meta, inBuf, out, 0);
                // The same vector is passed for each row and overwritten by the next, so a sink
                // must copy what it wants to keep.
                std::vector<Value> row(outCount);
                std::vector<LastText> last(outCount);
                try {
                    // fetchNext gives RESULT_OK for a row and another result at the end of the
                    // cursor.
                    while (rs->fetchNext(&st, outBuf.data()) == IStatus::RESULT_OK) {
                        for (unsigned i = 0; i < outCount; ++i)
                            row[i] = decode(attachment, transaction, cols[i], outBuf.data(), &last[i]);
                        sink->row(row);
                    }
                } catch (...) {
                    // Decoding or the sink itself may throw in the middle of the rows; the cursor
                    // is released before the exception goes on.
                    rs->release();
                    throw;
                }
                rs->close(&st);
            } else if (cursor) {
                IResultSet* rs = statement->openCursor(&st, transaction, in.meta, inBuf, out, 0);
                std::vector<LastText> last(outCount);
                while (rs->fetchNext(&st, outBuf.data()) == IStatus::RESULT_OK) {
                    // A new vector for each row, as it is moved into the list, unlike the reused
                    // one of the sink branch.
                    std::vector<Value> row;
                    row.reserve(outCount);
                    for (unsigned i = 0; i < outCount; ++i)
                        row.push_back(decode(attachment, transaction, cols[i], outBuf.data(), &last[i]));
                    rows.push_back(std::move(row));
                }
                rs->close(&st);
            } else {
                // Null pointers tell the engine that there is no output message.
                statement->execute(&st, transaction, in.meta, inBuf, outCount ? out : nullptr,
                                   outCount ? outBuf.data() : nullptr);
                if (outCount) {  // EXECUTE PROCEDURE with outputs: one row
                    std::vector<Value> row;
                    for (unsigned i = 0; i < outCount; ++i)
                        row.push_back(decode(attachment, transaction, cols[i], outBuf.data()));
                    rows.push_back(std::move(row));
                }
            }
            if (affected)
                *affected = int(statement->getAffectedRecords(&st));
            // With a sink, rows is empty here and the result carries the columns alone. A plain
            // command without outputs keeps the default DataSet.
            if (fetch || outCount)
                result = DataSet(describe(out), std::move(rows));
            out->release();
            return result;
        } catch (const FbException& e) {
            throw fb::toDbError(e, sql, charset);
        }
    }
};

Statement::Statement(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defined here and not in the class, because unique_ptr needs the complete Impl to delete it.
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

// Returns the number of records the engine reports as changed; a row that the command gives back
// is dropped.
int Statement::execute(const Params& params) {
    int n = 0;
    m_impl->run(params, false, &n);
    return n;
}

DataSet Statement::query(const Params& params) { return m_impl->run(params, true, nullptr); }

void Statement::forEachRow(const Params& params, const RowSink& sink) { m_impl->run(params, true, nullptr, &sink); }

// --------------------------------------------------------------- Connection

Connection::Connection() : m_impl(std::make_unique<Impl>()) {}
Connection::Connection(ConnectionParams params) : m_params(std::move(params)), m_impl(std::make_unique<Impl>()) {}
Connection::~Connection() { close(); }

// An open attachment belongs to the old parameters, so it is closed first; the next use opens with
// the new ones.
void Connection::setParams(ConnectionParams params) {
    close();
    m_params = std::move(params);
}

bool Connection::isOpen() const { return m_impl->attachment != nullptr; }

// Does nothing on an open connection, so callers may ask each time. The hook runs before the path
// is checked and can therefore supply the path itself.
void Connection::open() {
    if (isOpen())
        return;
    if (m_beforeConnect)
        m_beforeConnect(*this);
    if (m_params.database.isEmpty())
        throw DbError(DbError::Kind::Usage, QStringLiteral("Caminho do banco de dados não informado"));
    try {
        fb::Status st;
        const QByteArray dpb = dpbFor(m_params, false, 0);
        IProvider* prov = fb::master()->getDispatcher();
        IAttachment* att = prov->attachDatabase(&st, m_params.database.toLocal8Bit().constData(), unsigned(dpb.size()),
                                                reinterpret_cast<const unsigned char*>(dpb.constData()));
        prov->release();
        // The lock is taken after attaching, to store the pointer. Held during the attach, it
        // would make a cancel request wait for a slow opening.
        const std::lock_guard<std::mutex> trava(m_impl->cancelamento);
        m_impl->attachment = att;
    } catch (const FbException& e) {
        throw fb::toDbError(e, {}, m_params.charset);
    }
}

// May be called repeatedly. The lock is held through the detach, so that a cancel request from
// another thread finds either a live attachment or none. If detaching fails the reference is
// dropped, and the connection counts as closed either way.
void Connection::close() {
    if (!m_impl || !m_impl->attachment)
        return;
    const std::lock_guard<std::mutex> trava(m_impl->cancelamento);
    try {
        fb::Status st;
        m_impl->attachment->detach(&st);
    } catch (...) {
        m_impl->attachment->release();
    }
    m_impl->attachment = nullptr;
}

namespace {

// Sends the cancel requests `opcoes`, in order, under the lock that keeps
// close() from releasing the attachment meanwhile; nothing without one. A
// refused request (nothing running: isc_nothing_to_cancel, or the connection
// gone) leaves nothing to do.
void pedirCancelamento(Connection::Impl* impl, std::initializer_list<int> opcoes) {
    if (!impl)
        return;
    const std::lock_guard<std::mutex> trava(impl->cancelamento);
    if (!impl->attachment)
        return;
    for (const int opcao : opcoes) {
        try {
            fb::Status st;
            impl->attachment->cancelOperation(&st, opcao);
        } catch (const FbException&) {
        }
    }
}

}  // namespace

// Makes the engine call in progress fail with isc_cancelled, which isCancelamento recognises in
// the resulting DbError.
void Connection::cancelOperation() { pedirCancelamento(m_impl.get(), {fb_cancel_raise}); }

// Enabling again after disabling drops a pending cancellation.
void Connection::clearCancel() { pedirCancelamento(m_impl.get(), {fb_cancel_disable, fb_cancel_enable}); }

bool Connection::isCancelamento(const DbError& e) { return e.iscCode() == isc_cancelled; }

// Creating a database also attaches to it; that attachment is given up at once, so use needs a
// normal open. The before-connect hook plays no part.
void Connection::createDatabase(const ConnectionParams& params, int pageSize, bool forcedWrites) {
    try {
        fb::Status st;
        const QByteArray dpb = dpbFor(params, true, pageSize, forcedWrites);
        IProvider* prov = fb::master()->getDispatcher();
        IAttachment* att = prov->createDatabase(&st, params.database.toLocal8Bit().constData(), unsigned(dpb.size()),
                                                reinterpret_cast<const unsigned char*>(dpb.constData()));
        prov->release();
        att->detach(&st);
    } catch (const FbException& e) {
        throw fb::toDbError(e, {}, params.charset);
    }
}

// The engine drops a database through an attachment to it, so one is made for the purpose.
void Connection::dropDatabase(const ConnectionParams& params) {
    try {
        fb::Status st;
        const QByteArray dpb = dpbFor(params, false, 0);
        IProvider* prov = fb::master()->getDispatcher();
        IAttachment* att = prov->attachDatabase(&st, params.database.toLocal8Bit().constData(), unsigned(dpb.size()),
                                                reinterpret_cast<const unsigned char*>(dpb.constData()));
        prov->release();
        att->dropDatabase(&st);
    } catch (const FbException& e) {
        throw fb::toDbError(e, {}, params.charset);
    }
}

// All rows are in the DataSet before the commit, so it stays usable afterwards. If the query
// throws, commit is skipped and the destructor of t rolls back. The connection is opened if needed
// and stays open.
DataSet Connection::query(const QString& sql, const Params& params) {
    Transaction t(*this);
    DataSet ds = t.query(sql, params);
    t.commit();
    return ds;
}

void Connection::forEachRow(const QString& sql, const Params& params, const RowSink& sink) {
    Transaction t(*this);
    // The temporary Statement is destroyed at the end of this line, before the commit ends the
    // transaction that it points to. The sink runs inside the transaction.
    t.prepare(sql).forEachRow(params, sink);
    t.commit();
}

int Connection::execute(const QString& sql, const Params& params) {
    Transaction t(*this);
    const int n = t.execute(sql, params);
    t.commit();
    return n;
}

// -------------------------------------------------------------- Transaction

Transaction::Transaction(Connection& connection) : Transaction(connection, 0) {}

// Opens the connection if needed. Read committed with record versions lets a read take the last
// committed version instead of waiting for another transaction's pending change.
Transaction::Transaction(Connection& connection, int lockTimeoutSeconds)
    : m_connection(connection), m_impl(std::make_unique<Impl>()) {
    connection.open();
    try {
        fb::Status st;
        IXpbBuilder* tpb = fb::util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
        tpb->insertTag(&st, isc_tpb_wait);
        // Belongs to the wait option above: 5 makes a blocked write fail after five seconds, while
        // 0 sets no limit and waits until the other transaction ends.
        if (lockTimeoutSeconds > 0)
            tpb->insertInt(&st, isc_tpb_lock_timeout, lockTimeoutSeconds);
        tpb->insertTag(&st, isc_tpb_write);
        m_impl->transaction =
            connection.impl()->attachment->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        tpb->dispose();
    } catch (const FbException& e) {
        throw fb::toDbError(e, {}, connection.params().charset);
    }
}

// Work that was not committed is undone, which is how an exception between start and commit leaves
// the database unchanged. Errors are swallowed here, as a destructor must not throw.
Transaction::~Transaction() {
    if (!m_impl->transaction)
        return;
    try {
        fb::Status st;
        m_impl->transaction->rollback(&st);
    } catch (...) {
        m_impl->transaction->release();
    }
    m_impl->transaction = nullptr;
}

bool Transaction::isActive() const { return m_impl->transaction != nullptr; }

// The pointer is cleared only on success: after a failed commit the transaction is still active
// and can be rolled back, at the latest by the destructor. A second commit is an error, while a
// second rollback does nothing.
void Transaction::commit() {
    if (!m_impl->transaction)
        throw DbError(DbError::Kind::Usage, QStringLiteral("Transação já encerrada"));
    try {
        fb::Status st;
        m_impl->transaction->commit(&st);
        m_impl->transaction = nullptr;
    } catch (const FbException& e) {
        throw fb::toDbError(e, {}, m_connection.params().charset);
    }
}

void Transaction::rollback() {
    if (!m_impl->transaction)
        return;
    try {
        fb::Status st;
        m_impl->transaction->rollback(&st);
        m_impl->transaction = nullptr;
    } catch (const FbException& e) {
        // Even a failed rollback ends the transaction for this object, so the destructor will not
        // try again.
        m_impl->transaction->release();
        m_impl->transaction = nullptr;
        throw fb::toDbError(e, {}, m_connection.params().charset);
    }
}

// The statement borrows this transaction's pointers and must be destroyed before commit or
// rollback. If preparing fails, its statement pointer is still null and there is nothing to free.
Statement Transaction::prepare(const QString& sql) {
    if (!m_impl->transaction)
        throw DbError(DbError::Kind::Usage, QStringLiteral("Transação já encerrada"), 0, 0, sql);
    auto impl = std::make_unique<Statement::Impl>();
    impl->attachment = m_connection.impl()->attachment;
    impl->transaction = m_impl->transaction;
    impl->sql = sql;
    impl->charset = m_connection.params().charset;
    try {
        fb::Status st;
        // The text is passed with its length in bytes, which has to be that of the encoded form.
        // Asking for the metadata in advance serves run, which needs both the input and the output
        // description.
        const QByteArray text = toCp1252(sql);
        impl->statement = impl->attachment->prepare(&st, impl->transaction, unsigned(text.size()), text.constData(), 3,
                                                    IStatement::PREPARE_PREFETCH_METADATA);
    } catch (const FbException& e) {
        throw fb::toDbError(e, sql, m_connection.params().charset);
    }
    return Statement(std::move(impl));
}

DataSet Transaction::query(const QString& sql, const Params& params) { return prepare(sql).query(params); }

int Transaction::execute(const QString& sql, const Params& params) { return prepare(sql).execute(params); }

// Neither none nor several is accepted: 0 or 2 rows throw an error that names the count found. All
// rows are fetched before counting.
DataSet Transaction::oneRow(const QString& sql, const Params& params) {
    DataSet ds = query(sql, params);
    if (ds.recordCount() != 1)
        throw DbError(DbError::Kind::RowCount,
                      QStringLiteral("A consulta devia trazer um registro e trouxe %1").arg(ds.recordCount()), 0, 0, sql);
    return ds;
}

// Judges by the first code of the error, the one toDbError takes from the start of the status
// vector. A cancelled operation has another code and gives false.
bool isLockConflict(const DbError& e) {
    switch (e.iscCode()) {
    case 335544336L:  // deadlock
    case 335544345L:  // lock conflict on no wait transaction
    case 335544451L:  // update conflicts with concurrent update
    case 335544510L:  // lock time-out on wait transaction
    case 335544878L:  // concurrent transaction
        return true;
    default:
        return false;
    }
}

}  // namespace quarv::db
