// Replays a seed corpus through a fuzz target's entry point when the target is
// not built with libFuzzer: each argument is a file or a folder of files, fed
// one by one in name order. A target signals a broken invariant by aborting,
// which fails the test; an empty folder is an error too (a corpus went missing).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho);

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    std::vector<fs::path> arquivos;
    for (int i = 1; i < argc; ++i) {
        const fs::path p(argv[i]);
        if (fs::is_directory(p)) {
            for (const auto& e : fs::directory_iterator(p))
                if (e.is_regular_file())
                    arquivos.push_back(e.path());
        } else if (fs::is_regular_file(p)) {
            arquivos.push_back(p);
        } else {
            std::fprintf(stderr, "%s: não existe\n", argv[i]);
            return 2;
        }
    }
    if (arquivos.empty()) {
        std::fprintf(stderr, "nenhuma entrada para repetir\n");
        return 2;
    }
    std::sort(arquivos.begin(), arquivos.end());
    for (const fs::path& p : arquivos) {
        std::ifstream f(p, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        std::fprintf(stderr, "%s (%zu bytes)\n", p.filename().c_str(), bytes.size());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::fprintf(stderr, "%zu entradas sem falha\n", arquivos.size());
    return 0;
}
