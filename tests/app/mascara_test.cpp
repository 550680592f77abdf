/*
 * Checks the CNPJ mask and the message dialog factory through their public calls, with no window
 * opened. The mask tests put several values to one mask object. The dialog test swaps global
 * receivers, first a recorder behind the UI services and then a registered implementation that
 * takes over, and removes both before it returns.
 */
#include "tests/app/printqstring.h"
#include "app/mascara.h"
#include "app/mensagens.h"
#include "app/uiservices.h"

#include <gtest/gtest.h>

TEST(MascaraCNPJ, Validar) {
    const IMascaraPtr m = TMascaraFactory::CNPJ();
    // For 11222333000181 the weighted sum for the first check digit is 102 (102 mod 11 = 3, 11 - 3
    // = 8) and for the second 120 (120 mod 11 = 10, 11 - 10 = 1). Hence 91 breaks the first digit
    // and 82 the second.
    struct {
        const char* nome;
        const char* texto;
        bool valido;
    } casos[] = {
        {"valid, digits only", "11222333000181", true},
        {"valid, masked", "11.222.333/0001-81", true},
        {"valid, blanks around", "  11.222.333/0001-81  ", true},
        {"valid, other number", "00.394.460/0058-87", true},
        {"wrong first check digit", "11.222.333/0001-91", false},
        {"wrong second check digit", "11.222.333/0001-82", false},
        {"all zeros (check digits fit)", "00.000.000/0000-00", false},
        {"one digit repeated", "11111111111111", false},
        {"13 digits", "1122233300018", false},
        {"15 digits", "112223330001810", false},
        {"blank", "   ", false},
        {"empty", "", false},
    };
    for (const auto& c : casos) EXPECT_EQ(m->Validar(c.texto), c.valido) << c.nome;
}

TEST(MascaraCNPJ, FormatarELimpar) {
    const IMascaraPtr m = TMascaraFactory::CNPJ();
    EXPECT_EQ(m->Formatar("11222333000181"), "11.222.333/0001-81");
    // Separators are dropped wherever they stand and the 14 digits left are masked again; 13
    // digits give an empty text, not a partly filled mask.
    EXPECT_EQ(m->Formatar("1.1222-333/00.0181"), "11.222.333/0001-81");
    EXPECT_EQ(m->Formatar("1122233300018"), "");
    EXPECT_EQ(m->Formatar("  "), "");
    EXPECT_EQ(m->Limpar(" 11.222.333/0001-81 "), "11222333000181");
    EXPECT_EQ(m->GetTamanhoFormatado(), 18);
    EXPECT_EQ(m->GetTamanhoNaoFormatado(), 14);
    EXPECT_EQ(m->GetMascaraFormatada(), "99.999.999/9999-99");
    EXPECT_EQ(m->GetMascaraNaoFormatada(), "99999999999999");
}

namespace {

struct Recorder : quarv::IUiServices {
    std::vector<std::pair<quarv::MessageKind, QString>> shown;
    bool answer = false;
    void showMessage(quarv::MessageKind k, const QString&, const QString& t) override { shown.push_back({k, t}); }
    bool ask(const QString&, const QString&) override { return answer; }
    void terminate(int) override {}
};

struct Fixed : IMensagensDialogsPadrao {
    // Static because the factory gets its objects from a lambda, so the test holds no instance it
    // could ask.
    static inline int calls = 0;
    void Erro(const QString&) override { ++calls; }
    void Warning(const QString&) override { ++calls; }
    void Info(const QString&) override { ++calls; }
    BotaoDialogo Confirm(const QString&) override {
        ++calls;
        return BotaoDialogo::Cancelar;
    }
};

}  // namespace

TEST(MensagensFactory, DefaultGoesThroughUiServicesAndRegisteredWins) {
    Fixed::calls = 0;
    Recorder r;
    quarv::setUiServices(&r);
    TMensagensFactory::Erro("e");
    TMensagensFactory::Warning("w");
    TMensagensFactory::Info("i");
    r.answer = true;
    EXPECT_EQ(TMensagensFactory::Confirm("c?"), BotaoDialogo::Sim);
    r.answer = false;
    EXPECT_EQ(TMensagensFactory::Confirm("c?"), BotaoDialogo::Nao);
    // ask() records nothing, so the two Confirm calls leave the count at three.
    ASSERT_EQ(r.shown.size(), 3u);
    EXPECT_EQ(r.shown[0].first, quarv::MessageKind::Error);
    EXPECT_EQ(r.shown[1].first, quarv::MessageKind::Warning);
    EXPECT_EQ(r.shown[2].first, quarv::MessageKind::Info);

    TMensagensFactory::registrar([] { return std::make_shared<Fixed>(); });
    TMensagensFactory::Info("x");
    EXPECT_EQ(TMensagensFactory::Confirm("y"), BotaoDialogo::Cancelar);
    EXPECT_EQ(Fixed::calls, 2);
    // The empty creator takes Fixed out again, and the UI pointer is cleared because r dies when
    // the test returns.
    TMensagensFactory::registrar({});
    quarv::setUiServices(nullptr);
    EXPECT_EQ(r.shown.size(), 3u);
}
