#include "platform/db/cp1252.h"

namespace quarv::db {
namespace {

// Unicode code points of the bytes 0x80..0x9F; 0 marks one of the five bytes
// without a character (0x81, 0x8D, 0x8F, 0x90, 0x9D), read as the control
// character of the same number and written back as that byte, as Windows does.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int toByte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] == 0)
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c && c != 0)
            return 0x80 + i;
    return -1;
}

}  // namespace

QByteArray toCp1252(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const int b = toByte(ch.unicode());
        out.append(b < 0 ? '?' : char(b));
    }
    return out;
}

QString fromCp1252(QByteArrayView bytes) {
    // Latin-1 agrees with Windows-1252 outside 0x80..0x9F.
    QString out = QString::fromLatin1(bytes.data(), bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b <= 0x9F) {
            const char16_t u = kHigh[b - 0x80];
            if (u)
                out[i] = QChar(u);
        }
    }
    return out;
}

bool fitsCp1252(QStringView text) {
    for (QChar ch : text)
        if (toByte(ch.unicode()) < 0)
            return false;
    return true;
}

}  // namespace quarv::db
