/*
 * Converts text to and from three ciphered forms under one key, and caches two of them next to the
 * plain text. The character form is the base: the hexadecimal form is built from it and decoded
 * back through it. The "128" form stands apart, chaining each byte to the one before it, and is
 * not cached. Setters derive the other cached values from the one given, so they must run under
 * the key that is meant to apply.
 */
#include "app/evcriptografa.h"

#include <QRandomGenerator>

#include <stdexcept>

namespace {

const char kAlphabet[] = "0123456789ABCDEF";

// The index in kAlphabet is the digit's value, and -1 marks a character that is no hexadecimal
// digit; callers decide whether that is an error.
int hexPosition(QChar c) {
    const QChar u = c.toUpper();
    for (int i = 0; i < 16; ++i)
        if (u == QLatin1Char(kAlphabet[i])) return i;
    return -1;
}

// Strict value of the two hexadecimal digits at index i (0-based).
int strictHexPair(const QString& s, int i) {
    if (i + 1 >= s.size()) throw std::invalid_argument("Texto cifrado incompleto: faltam dígitos hexadecimais.");
    const int hi = hexPosition(s.at(i));
    const int lo = hexPosition(s.at(i + 1));
    if (hi < 0 || lo < 0)
        throw std::invalid_argument(("'" + s.mid(i, 2).toStdString() + "' não é um valor hexadecimal válido.").c_str());
    return hi * 16 + lo;
}

void requireKey(const QString& key) {
    if (key.isEmpty()) throw std::invalid_argument("A chave de criptografia não pode ser vazia.");
}

}  // namespace

TEvCriptografa::TEvCriptografa() : FKey(QStringLiteral("#Qv8")) {}

// Adds the position to a key character, modulo 256. As p starts at 1, the second key character
// comes first: with key "ABCD", p = 1 gives 0x42 + 1 = 0x43 and p = 4 wraps to 0x41 + 4 = 0x45.
// The key must not be empty, or p % L divides by zero.
std::uint8_t TEvCriptografa::mask(int p) const {
    const int L = int(FKey.size());
    const auto k = std::uint8_t(FKey.at(p % L).unicode() & 0xFF);
    const auto q = std::uint8_t(p & 0xFF);
    return std::uint8_t((k + q) & 0xFF);
}

QString TEvCriptografa::Invert(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (int i = int(s.size()) - 1; i >= 0; --i) r += s.at(i);
    return r;
}

QString TEvCriptografa::DecToHex(std::uint8_t b) {
    QString r;
    r += QLatin1Char(kAlphabet[b >> 4]);
    r += QLatin1Char(kAlphabet[b & 0x0F]);
    return r;
}

// A bad digit enters the sum as -1: "G1" gives -16 + 1 = -15, which the mask turns into 0xF1.
std::uint8_t TEvCriptografa::HexToDec(const QString& s) {
    const int hi = s.size() > 0 ? hexPosition(s.at(0)) : -1;
    const int lo = s.size() > 1 ? hexPosition(s.at(1)) : -1;
    return std::uint8_t((16 * hi + lo) & 0xFF);
}

QString TEvCriptografa::TextToCriptoBin(const QString& s) const {
    requireKey(FKey);
    QString t = Invert(s);
    for (int p = 1; p <= int(t.size()); ++p) {
        const char16_t c = t.at(p - 1).unicode();
        t[p - 1] = QChar(char16_t(c ^ mask(p)));
    }
    return t;
}

// Undoes TextToCriptoBin in the opposite order: the mask depends on the position in the reversed
// text, so XOR has to come before Invert.
QString TEvCriptografa::CriptoBinToText(const QString& s) const {
    requireKey(FKey);
    QString t = s;
    for (int p = 1; p <= int(t.size()); ++p) {
        const char16_t c = t.at(p - 1).unicode();
        t[p - 1] = QChar(char16_t(c ^ mask(p)));
    }
    return Invert(t);
}

QString TEvCriptografa::TextToCriptoHex(const QString& s) const {
    const QString b = TextToCriptoBin(s);
    QString r;
    r.reserve(b.size() * 2);
    for (QChar c : b) r += DecToHex(std::uint8_t(c.unicode() & 0xFF));
    return r;
}

QString TEvCriptografa::CriptoHexToText(const QString& s) const {
    QString b;
    // Integer division drops an unpaired last digit.
    const int pairs = int(s.size()) / 2;
    b.reserve(pairs);
    for (int i = 0; i < pairs; ++i) b += QChar(char16_t(HexToDec(s.mid(2 * i, 2))));
    return CriptoBinToText(b);
}

QString TEvCriptografa::TextToCripto128(const QString& s) const {
    if (s.trimmed().isEmpty() || FKey.trimmed().isEmpty()) return {};
    const int L = int(FKey.size());
    int a = int(QRandomGenerator::global()->bounded(256));
    QString r = DecToHex(std::uint8_t(a));
    int k = 0;
    for (QChar c : s) {
        // Only the key's low byte takes part, so every step stays one byte.
        a = ((a + c.unicode()) % 255) ^ (FKey.at(k).unicode() & 0xFF);
        r += DecToHex(std::uint8_t(a));
        k = (k + 1) % L;
    }
    return r;
}

QString TEvCriptografa::Cripto128ToText(const QString& s) const {
    if (s.trimmed().isEmpty() || FKey.trimmed().isEmpty()) return {};
    const int L = int(FKey.size());
    int a = strictHexPair(s, 0);
    int f = 3;  // position counted from 1
    int k = 0;
    QString r;
    // The body runs before the length test, so a text holding only the start byte throws in
    // strictHexPair.
    do {
        const int b = strictHexPair(s, f - 1);
        const int c = b ^ (FKey.at(k).unicode() & 0xFF);
        // Reverses the sum modulo 255: with a = 200 and c = 10, the result is 10 - 200 + 255 = 65.
        r += QChar(char16_t(a < c ? c - a : c - a + 255));
        f += 2;
        a = b;
        k = (k + 1) % L;
    } while (f < int(s.size()));
    return r;
}

void TEvCriptografa::setKey(const QString& value) {
    requireKey(value);
    if (value == FKey) return;
    FKey = value;
    // The cached values belong to the old key, so they are emptied instead of being ciphered
    // again.
    FText.clear();
    FCriptoBin.clear();
    FCriptoHex.clear();
}

void TEvCriptografa::setText(const QString& value) {
    if (value == FText) return;
    FText = value;
    FCriptoBin = TextToCriptoBin(FText);
    FCriptoHex = TextToCriptoHex(FText);
}

void TEvCriptografa::setCriptoBin(const QString& value) {
    if (value == FCriptoBin) return;
    FCriptoBin = value;
    FText = CriptoBinToText(FCriptoBin);
    FCriptoHex = TextToCriptoHex(FText);
}

void TEvCriptografa::setCriptoHex(const QString& value) {
    if (value == FCriptoHex) return;
    FCriptoHex = value;
    FText = CriptoHexToText(FCriptoHex);
    FCriptoBin = TextToCriptoBin(FText);
}
