#pragma once
// Archive routine: writes a ZIP archive from a list of files.

#include <QString>
#include <QStringList>

// Writes `archive` with every file of `files`, in list order, each under its
// bare file name (no folders inside the archive), deflated at level 9.
// The archive is written under a temporary name beside it and renamed over an
// existing archive only once complete and flushed to the disk, so a failed run
// keeps the old one; temporary files of the same archive left by a run that
// was killed while packing are removed first.
// False on any failure (empty list, unreadable file, two files with the same
// name, disk full); nothing is shown.
bool ZIP(const QStringList& files, const QString& archive);
