#pragma once
// Text cipher: scrambles a text under a short key and back, in three forms:
//  - character form ("bin"): each character XOR a key mask, text reversed;
//  - hexadecimal form ("hex"): the character form as two upper-case hex
//    digits per character (characters above 255 do not survive it);
//  - randomised form ("128"): hex digits, a random first byte chaining the
//    rest, so the same text gives a different result on every call.
// Texts are QStrings of 16-bit characters, treated by their code.
//
// The four properties stay consistent: after any setter CriptoBin and
// CriptoHex are the two forms of Text under Key (a key change empties all
// three). An empty key is refused with std::invalid_argument.

#include <QString>
#include <cstdint>

class TEvCriptografa {
public:
    TEvCriptografa();  // a default key of four printable symbols

    // ---- properties ----
    const QString& CriptoBin() const { return FCriptoBin; }
    const QString& CriptoHex() const { return FCriptoHex; }
    const QString& Key() const { return FKey; }
    const QString& Text() const { return FText; }
    void setCriptoBin(const QString& value);
    void setCriptoHex(const QString& value);
    // Throws std::invalid_argument for an empty key; clears Text and both forms.
    void setKey(const QString& value);
    void setText(const QString& value);

    // ---- operations under the current key ----
    QString TextToCriptoBin(const QString& s) const;
    QString CriptoBinToText(const QString& s) const;
    QString TextToCriptoHex(const QString& s) const;
    QString CriptoHexToText(const QString& s) const;
    // Empty when the text or the key is blank after trimming.
    QString TextToCripto128(const QString& s) const;
    // Empty when the text or the key is blank after trimming; throws
    // std::invalid_argument for characters that are not hexadecimal digits.
    QString Cripto128ToText(const QString& s) const;

    static QString Invert(const QString& s);
    // Two upper-case hexadecimal digits, high digit first.
    static QString DecToHex(std::uint8_t b);
    // The byte of the first two characters (upper-cased); a character outside
    // "0123456789ABCDEF" counts as position -1 (a wrong byte, no error).
    static std::uint8_t HexToDec(const QString& s);

private:
    std::uint8_t mask(int p) const;  // p counted from 1

    QString FKey;
    QString FText;
    QString FCriptoBin;
    QString FCriptoHex;
};
