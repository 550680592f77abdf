// A library that loads its neighbour by name, as a plugin loads its helper:
// the neighbour lies in "vizinhas/" beside it, found only through this
// library's own RUNPATH ($ORIGIN/vizinhas). The call is an ordinary one (the
// barrier keeps it from becoming a jump), so the C library sees this library
// as the caller.
#include <dlfcn.h>

extern "C" __attribute__((visibility("default"))) void* sonda_carregar_vizinha() {
    void* vizinha = dlopen("libquarv_sonda_vizinha.so", RTLD_NOW | RTLD_LOCAL);
    asm volatile("" ::: "memory");
    return vizinha;
}
