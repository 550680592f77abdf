#include "platform/db/textomotor.h"

#include <cctype>
#include <gtest/gtest.h>

using namespace quarv::db;

namespace {

struct CasoTexto {
    const char* nome;
    QByteArray bytes;      // as the engine sends them
    const char* charset;   // the connection's
    const char* esperado;  // UTF-8
};
void PrintTo(const CasoTexto& c, std::ostream* os) { *os << c.nome; }

class TextoDoMotor : public ::testing::TestWithParam<CasoTexto> {};

}  // namespace

// The suite's texts in WIN1252, the machine's own texts (a system error in a
// UTF-8 locale) and a UTF8 connection's texts all read as written.
TEST_P(TextoDoMotor, LeOTextoComoFoiEscrito) {
    const CasoTexto& c = GetParam();
    EXPECT_EQ(textoDoMotor(c.bytes, QString::fromLatin1(c.charset)), QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TextoDoMotor,
    ::testing::Values(
        CasoTexto{"win1252 com cedilha e til", QByteArray("Altera\xe7\xe3o do c\xf3" "digo do TCE"), "WIN1252",
                  "Alteração do código do TCE"},
        CasoTexto{"win1252 com euro e ordinal", QByteArray("Pre\xe7o \x80 1,00 n\xba 5 \xe9 1\xaa"), "WIN1252",
                  "Preço € 1,00 nº 5 é 1ª"},
        CasoTexto{"win1252 em maiusculas", QByteArray("A\xc7\xc3O N\xba 1"), "WIN1252", "AÇÃO Nº 1"},
        CasoTexto{"ascii", QByteArray("lock conflict on no wait transaction"), "WIN1252",
                  "lock conflict on no wait transaction"},
        CasoTexto{"erro do sistema em utf-8", QByteArray("Arquivo ou diret\xc3\xb3rio inexistente"), "WIN1252",
                  "Arquivo ou diretório inexistente"},
        CasoTexto{"conexao utf8", QByteArray("Altera\xc3\xa7\xc3\xa3o \xe2\x82\xac"), "UTF8", "Alteração €"}),
    [](const auto& info) {
        std::string n = info.param.nome;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });
