// The signals' thread of quarv-gerar: it ends as soon as the program is done
// with it (the program's exit does not wait for the end of its wait), and
// its wake-up is not taken for the user's signal.

#include "sinais.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

namespace {

using Relogio = std::chrono::steady_clock;

TEST(SinaisGerar, EndsAtOnceAndTheWakeUpIsNoSignal) {
    // The thread waits a tenth of a second at a time; each one is ended while
    // it is inside such a wait. Five that each ran to the end of their wait
    // would take a quarter of a second or more to end.
    Relogio::duration fim{};
    for (int i = 0; i < 5; ++i) {
        std::optional<SinaisGerar> sinais(std::in_place);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(sinais->sinal(), 0);
        const auto inicio = Relogio::now();
        sinais.reset();
        fim += Relogio::now() - inicio;
    }
    EXPECT_LT(fim, std::chrono::milliseconds(100));
}

TEST(SinaisGerar, ASignalIsStillTakenAfterAnEarlierThreadWasWoken) {
    { SinaisGerar anterior; }
    SinaisGerar sinais;
    std::atomic<int> cancelamentos{0};
    SinaisGerar::Cancelamento c(sinais, [&] { ++cancelamentos; });
    ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
    const auto limite = Relogio::now() + std::chrono::seconds(5);
    while ((sinais.sinal() == 0 || cancelamentos == 0) && Relogio::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(sinais.sinal(), SIGTERM);
    EXPECT_EQ(sinais.codigoSaida(), 143);
    EXPECT_GE(cancelamentos.load(), 1);
}

}  // namespace
