#pragma once
// INI files as the suite writes them on Windows: sections and keys found
// without regard to case, values taken literally (a backslash is a path
// character, a comma is just a comma), text in WIN1252, a missing file or key
// gives the default. The text is Windows-1252 as the suite writes it, or
// UTF-8 as today's text editors save it: a file that is valid UTF-8 and holds
// bytes beyond ASCII (or that begins with a UTF-8 byte order mark) is read as
// UTF-8, any other as Windows-1252. Blanks around keys and values are dropped and a value
// wrapped in a matching pair of quotes loses them, as the Windows profile
// functions do. Lines starting with ";" are comments. When a section or key
// appears twice the first one counts.
//
// Writes change the text in memory; save() writes the file back in the
// encoding it was read in (Windows-1252 for a new file). Lines nobody changed
// are written byte for byte as they were read (line ends, bytes the encoding
// does not know, a missing last line end); new and changed lines use the
// file's line end (CR LF for a new file). A value that encoding cannot hold is
// refused.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

namespace quarv {

class IniFile {
public:
    // Reads the file when it exists; a missing or unreadable file is an empty INI.
    explicit IniFile(const QString& path);

    const QString& path() const { return m_path; }
    // Whether the file existed and was read when this object was made.
    bool loaded() const { return m_loaded; }

    enum class Encoding { Windows1252, Utf8, Utf8Bom };
    Encoding encoding() const { return m_encoding; }
    // Whether the file's encoding can hold every character of text.
    bool canHold(const QString& text) const;

    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // Decimal, or hexadecimal written "0x1F" / "$1F"; anything else gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue = 0) const;
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    // Names as written in the file, in file order, without repetitions.
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Replaces the value of the first occurrence of the key, or adds the key at
    // the end of the section (the section at the end of the file when missing).
    // False, and nothing changed, when the file's encoding cannot hold the
    // section, key or value (refusedMessage() says so to the user).
    bool writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    // "O valor de <key> ... não pode ser gravado em <file> ..." for a refused write.
    QString refusedMessage(const QString& key, const QString& value) const;
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

    // Writes the file, creating its folder when needed. False when it cannot be written.
    bool save() const;

private:
    struct Line {
        enum class Kind { Other, Section, Key } kind = Kind::Other;
        QString raw;   // the line as read (or written), without its line end
        QString name;  // section name or key, trimmed
        QString value; // key value as read (trimmed, quotes removed)
        bool asRead = false;  // unchanged since read: bytes and end are written back
        QByteArray bytes;     // the line's bytes as read, without its line end
        QByteArray end;       // its line end as read ("" for a last line without one)
    };

    int findSection(const QString& section) const;           // index of the header line, -1
    int sectionEnd(int header) const;                        // index after the section's last line
    int findKey(const QString& section, const QString& key) const;  // line index, -1
    static Line parseLine(const QString& raw);
    QString decodeLine(QByteArrayView bytes) const;
    QByteArray encodeLine(const QString& text) const;

    QString m_path;
    bool m_loaded = false;
    Encoding m_encoding = Encoding::Windows1252;
    std::vector<Line> m_lines;
    QByteArray m_newLineEnd;  // the first line end of the file; empty: CR LF
};

}  // namespace quarv
