#pragma once
// Archive routine: writes a ZIP archive from a list of files.

#include <QString>
#include <QStringList>

#include <sys/types.h>

// Why ZIP failed.
struct FalhaZip {
    // The system's error of the step that failed (ENOSPC, EDQUOT, EACCES,
    // EROFS, EIO, ENOENT, ...); 0 when the cause is not the system's (an empty
    // list, two files of the same name).
    int erro = 0;
    // The file of the list that could not be read; empty when the failure is
    // the archive's (removing the old one, writing, flushing, naming it).
    QString arquivoLido;
};

// Writes `archive` with every file of `files`, in list order, each under its
// bare file name (no folders inside the archive), deflated at level 9.
// An archive already at that path is removed first, whatever comes next, so
// a failed run never leaves an older archive beside the files it does not
// hold. The new archive is written under a temporary name beside it and takes
// its name only once complete and flushed to the disk; temporary files of the
// same archive left by a run that was killed while packing are removed first.
// False on any failure (empty list, unreadable file, two files with the same
// name, disk full, ...), with its cause in `falha` when given; nothing is
// shown, and no archive nor temporary file is left.
bool ZIP(const QStringList& files, const QString& archive, FalhaZip* falha = nullptr);

// Test seams, for every ZIP of the process: how the archive's temporary file
// is created (open(2) when none) and its bytes written (write(2) when none),
// and what runs just before the finished archive takes its name (nothing
// when none). A test puts ones that fail as a full disk or a folder without
// permission do.
using AberturaZip = int (*)(const char* caminho, int flags, mode_t modo);
using GravacaoZip = ssize_t (*)(int fd, const void* dados, size_t tamanho);
void definirAberturaZip(AberturaZip abertura);
void definirGravacaoZip(GravacaoZip gravacao);
void definirAntesDeNomearZip(void (*antes)());
