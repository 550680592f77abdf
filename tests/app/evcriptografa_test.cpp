/*
 * Checks a keyed text cipher by encoding, decoding and comparing, and by working out some masks by
 * hand. The character form reverses the text and XORs each character with a byte made from a key
 * character and the position; the hexadecimal form writes two digits per character, and a third
 * form starts with a random byte, so equal texts can encode differently. The conversion methods
 * run on const objects and take their text as an argument. The property tests use the object's own
 * text and cipher fields instead, which setKey() empties when the key changes, so the key has to
 * be set first.
 */
#include "tests/app/printqstring.h"
#include "app/evcriptografa.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEvCriptografa withKey(const QString& key) {
    TEvCriptografa c;
    c.setKey(key);
    return c;
}

}  // namespace

TEST(EvCriptografa, RoundTripsInAllThreeForms) {
    struct Case {
        const char* name;
        QString key, text;
    } cases[] = {
        {"empty text", "Ab#1", ""},
        {"five characters", "Ab#1", "12345"},
        {"accented text", "Ab#1", QString::fromUtf8("Ação São João")},
        {"text longer than the key", "k3Y!", "ADMINISTRADOR DO SISTEMA 2019"},
        {"one-character key", "x", "login@prefeitura"},
        {"key of blanks", "  ", "abc"},
    };
    for (const Case& c : cases) {
        const TEvCriptografa cr = withKey(c.key);
        EXPECT_EQ(cr.CriptoBinToText(cr.TextToCriptoBin(c.text)), c.text) << c.name;
        const QString hex = cr.TextToCriptoHex(c.text);
        // Holds for the empty text too: zero digits, which the pattern below accepts because of
        // its '*'.
        EXPECT_EQ(hex.size(), 2 * c.text.size()) << c.name;
        EXPECT_TRUE(QRegularExpression("^[0-9A-F]*$").match(hex).hasMatch()) << c.name;
        EXPECT_EQ(cr.CriptoHexToText(hex), c.text) << c.name;
        // The randomised form returns an empty string when key or text is blank, so "empty text"
        // and "key of blanks" cannot round-trip there and are left out. The other two forms handle
        // both.
        if (!c.key.trimmed().isEmpty() && !c.text.trimmed().isEmpty())
            EXPECT_EQ(cr.Cripto128ToText(cr.TextToCripto128(c.text)), c.text) << c.name;
    }
}

TEST(EvCriptografa, CharacterFormFollowsTheKeyMask) {
    // Position p uses key[(p mod L)]: p=1 the second key character, p=L the first.
    const TEvCriptografa cr = withKey("AB");
    // "xy" reversed is "yx"; p=1: 'B'(66)+1=67; p=2: 'A'(65)+2=67.
    const QString bin = cr.TextToCriptoBin("xy");
    // An ASSERT, because at(0) and at(1) below need two characters.
    ASSERT_EQ(bin.size(), 2);
    EXPECT_EQ(bin.at(0).unicode(), char16_t('y' ^ 67));
    EXPECT_EQ(bin.at(1).unicode(), char16_t('x' ^ 67));
    // 'y' ^ 67 is 121 ^ 67 = 58, or 3A, and 'x' ^ 67 is 59, or 3B, so the result is "3A3B".
    EXPECT_EQ(cr.TextToCriptoHex("xy"), TEvCriptografa::DecToHex('y' ^ 67) + TEvCriptografa::DecToHex('x' ^ 67));

    // One-character key: every position uses that character.
    const TEvCriptografa one = withKey("z");
    const QString b1 = one.TextToCriptoBin("aaa");
    // The character at index i is at position i + 1, so its mask is 'z' + i + 1. For p = 1 the
    // loop looks at index 2: 122 + 3 = 125.
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(b1.at(3 - p).unicode() ^ 'a', ('z' + (3 - p + 1)) & 0xFF) << p;

    // A character above 255 keeps its high byte in the character form.
    const QString wide = QString(QChar(char16_t(0x20AC)));
    // The mask 'B' + 1 = 67 changes the low byte alone: 20AC becomes 20EF.
    EXPECT_EQ(cr.TextToCriptoBin(wide).at(0).unicode() & 0xFF00, 0x2000);
    EXPECT_EQ(cr.CriptoBinToText(cr.TextToCriptoBin(wide)), wide);
    // ...but not the hexadecimal form.
    EXPECT_NE(cr.CriptoHexToText(cr.TextToCriptoHex(wide)), wide);
}

TEST(EvCriptografa, HexHelpers) {
    EXPECT_EQ(TEvCriptografa::DecToHex(0), "00");
    EXPECT_EQ(TEvCriptografa::DecToHex(171), "AB");
    EXPECT_EQ(TEvCriptografa::DecToHex(255), "FF");
    // Lower-case digits are read as well, though DecToHex writes capitals.
    EXPECT_EQ(TEvCriptografa::HexToDec("ab"), 171);
    EXPECT_EQ(TEvCriptografa::HexToDec("0F"), 15);
    // 'G' counts as -1, so the sum is -1 * 16 + 1 = -15, which wraps to 241 in a byte.
    EXPECT_EQ(TEvCriptografa::HexToDec("G1"), std::uint8_t(-16 + 1));  // wrong byte, no error
    EXPECT_EQ(TEvCriptografa::Invert("abc"), "cba");
    EXPECT_EQ(TEvCriptografa::Invert(""), "");
}

TEST(EvCriptografa, OtherKeyGivesOtherText) {
    const TEvCriptografa a = withKey("Ab#1");
    const TEvCriptografa b = withKey("Zz$9");
    const QString hex = a.TextToCriptoHex("12345");
    EXPECT_EQ(hex.size(), 10);
    // A wrong key raises no error here; the caller just gets different text.
    EXPECT_NE(b.CriptoHexToText(hex), "12345");
    EXPECT_EQ(a.CriptoHexToText(hex + "7"), "12345");  // trailing odd character ignored
}

TEST(EvCriptografa, RandomisedForm) {
    const TEvCriptografa cr = withKey("Ab#1");
    EXPECT_EQ(cr.TextToCripto128(""), "");
    EXPECT_EQ(cr.TextToCripto128("   "), "");
    EXPECT_EQ(cr.Cripto128ToText(" "), "");
    const QString text = "Texto de teste";
    QSet<QString> seen;
    for (int i = 0; i < 12; ++i) {
        const QString c = cr.TextToCripto128(text);
        // One random byte plus one byte per character, two digits each: 2 + 2 * 14 = 30.
        EXPECT_EQ(c.size(), 2 + 2 * text.size());
        EXPECT_EQ(cr.Cripto128ToText(c), text);
        seen.insert(c);
    }
    // The random byte may repeat within twelve encodings, so just two distinct results are asked
    // for.
    EXPECT_GT(seen.size(), 1);  // random first byte
    // Character 0 comes back as 255.
    EXPECT_EQ(cr.Cripto128ToText(cr.TextToCripto128(QString(QChar(char16_t(0))) + "a")),
              QString(QChar(char16_t(255))) + "a");
    // Characters that are no hexadecimal digits are rejected here, unlike in HexToDec.
    EXPECT_THROW(cr.Cripto128ToText("00ZZ"), std::invalid_argument);
    const TEvCriptografa blankKey = withKey("   ");
    EXPECT_EQ(blankKey.TextToCripto128("abc"), "");
}

TEST(EvCriptografa, PropertiesStayConsistent) {
    TEvCriptografa cr;
    EXPECT_EQ(cr.Key().size(), 4);
    cr.setKey("Ab#1");
    cr.setText("SENHA");
    EXPECT_EQ(cr.CriptoBin(), cr.TextToCriptoBin("SENHA"));
    EXPECT_EQ(cr.CriptoHex(), cr.TextToCriptoHex("SENHA"));

    cr.setKey("Ab#1");  // same key keeps the text
    EXPECT_EQ(cr.Text(), "SENHA");

    const QString hex = cr.CriptoHex();
    cr.setKey("Zz$9");  // new key empties everything
    EXPECT_TRUE(cr.Text().isEmpty());
    EXPECT_TRUE(cr.CriptoBin().isEmpty());
    EXPECT_TRUE(cr.CriptoHex().isEmpty());

    // The key comes before the cipher text: setCriptoHex() decodes with it, and changing it
    // afterwards would empty the fields again.
    cr.setKey("Ab#1");
    cr.setCriptoHex(hex);
    EXPECT_EQ(cr.Text(), "SENHA");
    EXPECT_EQ(cr.CriptoBin(), cr.TextToCriptoBin("SENHA"));

    TEvCriptografa other;
    other.setKey("Ab#1");
    // Text, character form and hexadecimal form are kept in step whichever of them is set; here
    // the character form is the source.
    other.setCriptoBin(cr.CriptoBin());
    EXPECT_EQ(other.Text(), "SENHA");
    EXPECT_EQ(other.CriptoHex(), hex);
}

TEST(EvCriptografa, EmptyKeyIsRefused) {
    TEvCriptografa cr;
    cr.setText("abc");
    const QString key = cr.Key();
    // The refusal comes before anything is changed, so key and text survive it.
    EXPECT_THROW(cr.setKey(""), std::invalid_argument);
    EXPECT_EQ(cr.Key(), key);  // unchanged
    EXPECT_EQ(cr.Text(), "abc");
    // EXPECT_THROW gives no access to the exception, so the call is repeated to look for "chave"
    // in its message.
    try {
        cr.setKey("");
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf("chave"), -1);
    }
}
