/*
 * Splits an INI file into an ordered list of lines, each keeping its original bytes beside the
 * parsed name and value. Lookups scan that list from the top: findSection gives a header,
 * sectionEnd bounds it and findKey searches between the two. Edits swap, insert or erase lines in
 * the list, and the disk is written only when save() joins them again. The constructor settles the
 * encoding once; decodeLine, canHold, encodeLine and save() follow it.
 */
#include "app/inifile.h"

#include "platform/db/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace quarv {
namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString trimBlanks(const QString& s) {
    int b = 0;
    int e = s.size();
    while (b < e && isBlank(s.at(b))) ++b;
    while (e > b && isBlank(s.at(e - 1))) --e;
    return s.mid(b, e - b);
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Pure ASCII reads the same in both encodings, so such a file stays Windows-1252 and an accent
// added later is written that way.
bool isAscii(const QByteArray& bytes) {
    for (char c : bytes)
        if (uchar(c) >= 0x80) return false;
    return true;
}

// Strict UTF-8: false for any malformed sequence (a Windows-1252 text with
// accents almost never is valid UTF-8).
bool decodeUtf8(const QByteArray& bytes, QString& text) {
    // Stateless makes a sequence cut off at the end count as an error too. The text must not be
    // used when the result is false.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

}  // namespace

IniFile::IniFile(const QString& path) : m_path(path) {
    QFile f(path);
    // Leaving here keeps the state of a new file: no lines, Windows-1252, m_loaded false.
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = f.readAll();
    m_loaded = true;
    QByteArrayView body(bytes);
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_encoding = Encoding::Utf8Bom;
        // The mark is dropped so that it does not stick to the first line's text; save() puts it
        // back.
        body = body.sliced(3);
    } else if (!isAscii(bytes) && decodeUtf8(bytes, text)) {
        m_encoding = Encoding::Utf8;
    }
    // CR LF, lone LF and lone CR all end a line. Each line keeps its bytes and
    // its line end, so save() writes back untouched lines exactly as they were.
    qsizetype start = 0;
    const qsizetype n = body.size();
    for (qsizetype i = 0; i <= n; ++i) {
        // Splitting bytes before decoding cannot cut a UTF-8 character, whose multi-byte forms
        // hold no byte below 0x80.
        if (i == n || body[i] == '\r' || body[i] == '\n') {
            // This also ends the loop: after a last line without a line end, i is stepped back to
            // n - 1 and comes round to n again, which would repeat for ever without this test.
            if (i == n && start == n) break;  // no empty line after the last line end
            const QByteArrayView lineBytes = body.sliced(start, i - start);
            qsizetype endLen = 0;
            if (i < n) endLen = (body[i] == '\r' && i + 1 < n && body[i + 1] == '\n') ? 2 : 1;
            Line line = parseLine(decodeLine(lineBytes));
            line.bytes = lineBytes.toByteArray();
            line.end = body.sliced(i, endLen).toByteArray();
            line.asRead = true;
            if (m_newLineEnd.isEmpty() && endLen > 0) m_newLineEnd = line.end;
            m_lines.push_back(std::move(line));
            // With "a=1\r\nb" the first line ends at i = 3 with endLen 2: i becomes 4, start 5,
            // and the loop's own step moves i to 5.
            i += endLen - 1;
            start = i + 1;
        }
    }
}

QString IniFile::decodeLine(QByteArrayView bytes) const {
    if (m_encoding == Encoding::Windows1252) return db::fromCp1252(bytes);
    // A line of a UTF-8 file that is not UTF-8 (an old editor's accent) is
    // read as Windows-1252; its bytes stay as they are unless it is rewritten.
    QString text;
    if (decodeUtf8(bytes.toByteArray(), text)) return text;
    return db::fromCp1252(bytes);
}

QByteArray IniFile::encodeLine(const QString& text) const {
    return m_encoding == Encoding::Windows1252 ? db::toCp1252(text) : text.toUtf8();
}

IniFile::Line IniFile::parseLine(const QString& raw) {
    Line line;
    line.raw = raw;
    const QString t = trimBlanks(raw);
    if (t.isEmpty() || t.startsWith(QLatin1Char(';'))) return line;
    if (t.startsWith(QLatin1Char('['))) {
        // A missing "]" is accepted and text after it is ignored: "[A] x" gives close = 2 and the
        // name "A".
        const int close = t.indexOf(QLatin1Char(']'));
        line.kind = Line::Kind::Section;
        line.name = trimBlanks(close < 0 ? t.mid(1) : t.mid(1, close - 1));
        return line;
    }
    // The first "=" splits, so "a=b=c" is the key "a" with the value "b=c".
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0) return line;  // no key name: ignored like the Windows profile functions do
    line.kind = Line::Kind::Key;
    line.name = trimBlanks(t.left(eq));
    QString v = trimBlanks(t.mid(eq + 1));
    // Two characters are needed, so a lone quote stays. One pair is removed and the blanks inside
    // it are kept.
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    line.value = v;
    return line;
}

int IniFile::findSection(const QString& section) const {
    const QString name = trimBlanks(section);
    for (int i = 0; i < int(m_lines.size()); ++i)
        if (m_lines[i].kind == Line::Kind::Section && sameName(m_lines[i].name, name)) return i;
    return -1;
}

int IniFile::sectionEnd(int header) const {
    int i = header + 1;
    while (i < int(m_lines.size()) && m_lines[i].kind != Line::Kind::Section) ++i;
    return i;
}

int IniFile::findKey(const QString& section, const QString& key) const {
    const int header = findSection(section);
    if (header < 0) return -1;
    const QString name = trimBlanks(key);
    // A repeated section further down is not searched, even when the first one lacks the key.
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (m_lines[i].kind == Line::Kind::Key && sameName(m_lines[i].name, name)) return i;
    return -1;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    const int i = findKey(section, key);
    // A key present with an empty value gives that empty text, not the default.
    return i < 0 ? defaultValue : m_lines[i].value;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const int i = findKey(section, key);
    if (i < 0) return defaultValue;
    QString v = m_lines[i].value;
    bool ok = false;
    int result = 0;
    // "0x1F" gives 31; a bare "0x" falls through to the decimal branch and fails. Hexadecimal
    // beyond the int range, such as 0xFFFFFFFF, also gives the default.
    if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) && v.size() > 2)
        result = v.mid(2).toInt(&ok, 16);
    else if (v.startsWith(QLatin1Char('$')) && v.size() > 1)
        result = v.mid(1).toInt(&ok, 16);
    else
        result = v.toInt(&ok, 10);
    return ok ? result : defaultValue;
}

bool IniFile::sectionExists(const QString& section) const { return findSection(section) >= 0; }

bool IniFile::valueExists(const QString& section, const QString& key) const { return findKey(section, key) >= 0; }

QStringList IniFile::sections() const {
    QStringList out;
    for (const Line& l : m_lines)
        if (l.kind == Line::Kind::Section && !out.contains(l.name, Qt::CaseInsensitive)) out << l.name;
    return out;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    const int header = findSection(section);
    if (header < 0) return out;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (m_lines[i].kind == Line::Kind::Key && !out.contains(m_lines[i].name, Qt::CaseInsensitive))
            out << m_lines[i].name;
    return out;
}

bool IniFile::canHold(const QString& text) const {
    // UTF-8 holds every character; only a broken surrogate pair does not survive.
    if (m_encoding != Encoding::Windows1252) return QString::fromUtf8(text.toUtf8()) == text;
    return db::fitsCp1252(text);
}

QString IniFile::refusedMessage(const QString& key, const QString& value) const {
    // One arg() call fills the four markers in a single pass, so a "%3" inside a key or value
    // stays as typed.
    return QStringLiteral("O valor de \"%1\" (\"%2\") tem caracteres que o arquivo \"%3\" (%4) não comporta; "
                          "ele não foi gravado.")
        .arg(key, value, QDir::toNativeSeparators(m_path),
             m_encoding == Encoding::Windows1252 ? QStringLiteral("Windows-1252") : QStringLiteral("UTF-8"));
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& valueIn) {
    if (!canHold(section) || !canHold(key) || !canHold(valueIn)) return false;
    // A line break inside a value would start a new line of the file.
    QString value = valueIn;
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString sec = trimBlanks(section);
    const QString k = trimBlanks(key);
    const int existing = findKey(sec, k);
    if (existing >= 0) {
        // Keep the spelling of the key as it is in the file.
        m_lines[existing] = parseLine(m_lines[existing].name + QLatin1Char('=') + value);
        // parseLine trims and unquotes, so the value is set again for readString. The new line has
        // asRead false, which makes save() encode it from raw.
        m_lines[existing].value = value;  // literal, as given
        return true;
    }
    Line line = parseLine(k + QLatin1Char('=') + value);
    line.value = value;
    int header = findSection(sec);
    if (header < 0) {
        // Sets the new section off with a blank line, unless the list is empty or already ends in
        // one.
        if (!m_lines.empty() && !trimBlanks(m_lines.back().raw).isEmpty()) m_lines.push_back(parseLine(QString()));
        m_lines.push_back(parseLine(QLatin1Char('[') + sec + QLatin1Char(']')));
        m_lines.push_back(line);
        return true;
    }
    // After the section's last non-blank line.
    int pos = sectionEnd(header);
    while (pos > header + 1 && trimBlanks(m_lines[pos - 1].raw).isEmpty()) --pos;
    // With the header at 0, a key at 1, a blank at 2 and the next header at 3, pos goes from 3 to
    // 2, so the blank still separates the sections.
    m_lines.insert(m_lines.begin() + pos, line);
    return true;
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));  // digits fit every encoding
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    // Repeats within the section go too; otherwise the next one would take over as the key's
    // value.
    int i;
    while ((i = findKey(section, key)) >= 0) m_lines.erase(m_lines.begin() + i);
}

void IniFile::eraseSection(const QString& section) {
    int header;
    // Takes out each section of that name with its comments and blank lines, up to the next
    // header.
    while ((header = findSection(section)) >= 0)
        m_lines.erase(m_lines.begin() + header, m_lines.begin() + sectionEnd(header));
}

bool IniFile::save() const {
    const QByteArray newLineEnd = m_newLineEnd.isEmpty() ? QByteArray("\r\n") : m_newLineEnd;
    QByteArray bytes;
    if (m_encoding == Encoding::Utf8Bom) bytes = QByteArray("\xEF\xBB\xBF");
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& l = m_lines[i];
        bytes += l.asRead ? l.bytes : encodeLine(l.raw);
        // A last line read without a line end gets one only when a line follows it.
        const QByteArray end = l.asRead ? l.end : newLineEnd;
        bytes += end.isEmpty() && i + 1 < m_lines.size() ? newLineEnd : end;
    }
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath())) return false;
    // The bytes go to a temporary file that replaces the old one at commit(), so a failed write
    // leaves the old file as it was.
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

}  // namespace quarv
