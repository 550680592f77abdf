// Preloaded into quarv-gerar by a test: the moment a finished archive
// (".zip") is about to take its name, the program gets SIGTERM, as a user's
// Ctrl+C or a stop of the session would send it, and the name is taken a
// moment later, once the program's signals thread has cancelled the run.
#include <dlfcn.h>
#include <csignal>
#include <string_view>
#include <unistd.h>

extern "C" __attribute__((visibility("default"))) int rename(const char* de, const char* para) {
    using Rename = int (*)(const char*, const char*);
    static const Rename original = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    if (para && std::string_view(para).ends_with(".zip")) {
        ::kill(::getpid(), SIGTERM);
        ::usleep(300000);
    }
    return original(de, para);
}
