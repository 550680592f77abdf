// The program's dlopen (platform/db/buscaicu.cpp), built into this program
// without optimisation: a name it hands on is resolved as the caller would
// resolve it (its RUNPATH, $ORIGIN), and the names of the engine's ICU search
// that cannot load fail at once.

#include "platform/db/buscaicu.h"
#include "tests/support/icucarregada.h"

#include <QCoreApplication>

#include <dlfcn.h>
#include <link.h>
#include <string>
#include <gtest/gtest.h>

namespace {

// The file that defines the dlopen the process's libraries call.
std::string donoDoDlopen() {
    Dl_info info{};
    void* dlopenDoProcesso = dlsym(RTLD_DEFAULT, "dlopen");
    if (!dlopenDoProcesso || dladdr(dlopenDoProcesso, &info) == 0 || !info.dli_fname)
        return {};
    return info.dli_fname;
}

using quarv::test::icuCarregada;

}  // namespace

TEST(BuscaIcu, OProgramaDefineODlopenDoProcesso) {
    quarv::db::prepararBuscaIcu();
    const std::string dono = donoDoDlopen();
    ASSERT_FALSE(dono.empty());
    EXPECT_NE(dono.find("test_buscaicu"), std::string::npos) << dono;
}

TEST(BuscaIcu, UmaBibliotecaCarregaAVizinhaPeloSeuProprioRunpath) {
    // From this program, whose own search path does not hold the neighbour's
    // folder, the name is not found.
    void* daqui = dlopen("libquarv_sonda_vizinha.so", RTLD_NOW);
    ASSERT_EQ(daqui, nullptr);
    void* sonda = dlopen(QUARV_SONDA, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(sonda, nullptr) << dlerror();
    using Carregar = void* (*)();
    auto carregar = reinterpret_cast<Carregar>(dlsym(sonda, "sonda_carregar_vizinha"));
    ASSERT_NE(carregar, nullptr);
    void* vizinha = carregar();
    ASSERT_NE(vizinha, nullptr) << dlerror();
    using Valor = int (*)();
    auto valor = reinterpret_cast<Valor>(dlsym(vizinha, "sonda_vizinha"));
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor(), 42);
    dlclose(vizinha);
    dlclose(sonda);
}

TEST(BuscaIcu, UmNomeDeOutraVersaoDaIcuFalhaDeImediatoEADaIcuCarregadaCarrega) {
    const std::string carregada = icuCarregada();
    if (carregada.empty())
        GTEST_SKIP() << "this Qt holds no ICU";
    struct Caso {
        const char* nome;
        bool semSaida;
    };
    const Caso casos[] = {
        {"libicuuc.so.4_19", true},  {"libicuuc.so.419.so", true}, {"libicui18n.so.5_2", true},
        {"libicuuc.so.5", true},     {"libm.so.6", false},         {"/usr/lib/libicuuc.so.4", false},
        {"libicuio.so.4", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(quarv::db::nomeIcuSemSaida(c.nome), c.semSaida);
        if (!c.semSaida)
            continue;
        EXPECT_EQ(dlopen(c.nome, RTLD_NOW), nullptr);
        const char* erro = dlerror();
        ASSERT_NE(erro, nullptr);
        EXPECT_EQ(std::string(erro), "/nonexistent/" + std::string(c.nome) +
                                         ": cannot open shared object file: No such file or directory");
    }
    EXPECT_FALSE(quarv::db::nomeIcuSemSaida(carregada.c_str()));
    void* icu = dlopen(carregada.c_str(), RTLD_NOW);
    EXPECT_NE(icu, nullptr);
    if (icu)
        dlclose(icu);
    void* libm = dlopen("libm.so.6", RTLD_NOW);
    EXPECT_NE(libm, nullptr);
    if (libm)
        dlclose(libm);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // the process holds Qt's ICU, as the module does
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
