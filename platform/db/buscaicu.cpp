#include "platform/db/buscaicu.h"

#include <cstdio>
#include <string_view>

#if defined(__linux__) && defined(__x86_64__)
#define QUARV_BUSCA_ICU 1
#include <dlfcn.h>
#include <link.h>
#endif

#ifdef QUARV_BUSCA_ICU

namespace {

// "libicuuc.so.N" or "libicui18n.so.N", with or without the ".so" the
// engine's loader appends on its second try: the name without that ending;
// empty for any other name.
std::string_view nomeIcu(std::string_view nome) {
    if (nome.find('/') != std::string_view::npos)
        return {};
    if (!nome.starts_with("libicuuc.so.") && !nome.starts_with("libicui18n.so."))
        return {};
    if (nome.ends_with(".so"))
        nome.remove_suffix(3);
    return nome;
}

}  // namespace

extern "C" {

// The C library's dlopen, where the entry below jumps.
__attribute__((visibility("hidden"), used)) void* quarv_dlopen_c = nullptr;

// What the entry below hands on to the C library's dlopen: the caller's own
// name, or the path that cannot exist for a hopeless ICU name (kept per
// thread until the next call, which is after the C library has read it).
__attribute__((visibility("hidden"), used)) const char* quarv_dlopen_nome(const char* arquivo) {
    if (!quarv_dlopen_c)
        quarv_dlopen_c = dlsym(RTLD_NEXT, "dlopen");
    if (!quarv::db::nomeIcuSemSaida(arquivo))
        return arquivo;
    thread_local char inexistente[512];
    const int n = std::snprintf(inexistente, sizeof inexistente, "/nonexistent/%s", arquivo);
    if (n <= 0 || std::size_t(n) >= sizeof inexistente)
        return arquivo;
    return inexistente;
}

}  // extern "C"

// The program's dlopen: the name goes through quarv_dlopen_nome (the two
// arguments kept across the call, the stack aligned for it), then a jump,
// not a call, to the C library's dlopen, so that the return address it reads
// is the caller's.
asm(R"(
    .text
    .globl dlopen
    .type dlopen, @function
    .p2align 4
dlopen:
    .cfi_startproc
    pushq %rdi
    .cfi_adjust_cfa_offset 8
    pushq %rsi
    .cfi_adjust_cfa_offset 8
    subq $8, %rsp
    .cfi_adjust_cfa_offset 8
    call quarv_dlopen_nome
    addq $8, %rsp
    .cfi_adjust_cfa_offset -8
    popq %rsi
    .cfi_adjust_cfa_offset -8
    popq %rdi
    .cfi_adjust_cfa_offset -8
    movq %rax, %rdi
    jmp *quarv_dlopen_c(%rip)
    .cfi_endproc
    .size dlopen, .-dlopen
)");

#endif

namespace quarv::db {

void prepararBuscaIcu() {
#ifdef QUARV_BUSCA_ICU
    if (!quarv_dlopen_c)
        quarv_dlopen_c = dlsym(RTLD_NEXT, "dlopen");
#endif
}

bool nomeIcuSemSaida(const char* nome) {
#ifdef QUARV_BUSCA_ICU
    if (!nome)
        return false;
    struct Busca {
        std::string_view nome;
        bool temIcu = false;
        bool achou = false;
    } busca{nomeIcu(nome)};
    if (busca.nome.empty())
        return false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* dados) {
            auto* b = static_cast<Busca*>(dados);
            const std::string_view caminho(info->dlpi_name ? info->dlpi_name : "");
            const std::string_view base = caminho.substr(caminho.rfind('/') + 1);
            if (nomeIcu(base).empty())
                return 0;
            b->temIcu = true;
            b->achou = b->achou || base == b->nome;
            return 0;
        },
        &busca);
    return busca.temIcu && !busca.achou;
#else
    (void)nome;
    return false;
#endif
}

}  // namespace quarv::db
