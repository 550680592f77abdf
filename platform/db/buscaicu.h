#pragma once
// The engine's search for its ICU library, cut short.
//
// On the first text it upper-cases or converts through Unicode (UPPER or
// CONTAINING on a WIN1252 column, the first of a run), the embedded engine
// looks for the ICU library by asking the dynamic linker for every version
// from 4.0 to 79.19 in three spellings each (libicuuc.so.4,
// libicuuc.so.4_19, libicuuc.so.419, ...) until one loads with the symbols
// of its version. Each name the linker does not hold already is a search of
// its folders: on a system with ICU 72, some 160 names and 3,800 failed file
// opens before "libicuuc.so.72", 60-100 ms of a run started cold. Neither
// the engine's settings (fbintl.conf's icu_versions is read only for the ICU
// collations, after this search) nor anything the program can prepare
// before the search shortens it: the order of the names is the engine's, and
// the linker answers a name without a search only for a library it holds
// under that very name.
//
// So on Linux x86-64 the program defines `dlopen` itself (a program's
// definition comes before the C library's, for every library of the
// process). For an ICU library name while the process already holds ICU
// libraries of other names (Qt's) it asks the C library for a path that
// cannot exist, "/nonexistent/<name>": the caller gets NULL at once and
// dlerror() the linker's "cannot open shared object file" for that path. The
// search then ends on the ICU the process holds: the one it would have found
// on a system with one ICU; on a system with several, the same one as Qt's
// instead of the oldest. A process without ICU of its own, and every other
// name, go to the C library's dlopen unchanged.
//
// The C library resolves a name through the library search path (RUNPATH,
// $ORIGIN) of the code that called dlopen, which it reads from the return
// address. Our definition is an entry in assembly that jumps to the C
// library's dlopen with the caller's return address in place, whatever the
// compiler and its optimisation level: a library that loads a neighbour
// through its own RUNPATH finds it as without us. On other systems and
// processors nothing is defined and the engine searches as it does.

namespace quarv::db {

// Resolves the C library's dlopen for the entry above. The data layer calls
// it before the engine starts (which also keeps the entry in every program
// that links the data layer); it does nothing where there is no entry.
void prepararBuscaIcu();

// Whether `nome` is a name the engine's ICU search can only fail on in this
// process: "libicuuc.so.N" or "libicui18n.so.N" (with or without a trailing
// ".so", which the engine's loader appends on its second try) while the
// process holds ICU libraries of other names. False on other systems.
bool nomeIcuSemSaida(const char* nome);

}  // namespace quarv::db
