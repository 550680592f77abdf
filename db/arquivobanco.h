#pragma once
// Creates the database files of the generator: dialect 3, default character
// set WIN1252, and without forced (synchronous) writes: the demo and test
// databases are rebuilt at will, and synchronous writes make creating them
// several times slower.

#include <QString>

namespace quarv::demodb {

// Creates the file in the embedded engine as SYSDBA (its owner); throws
// quarv::db::DbError when the engine refuses.
void criarArquivoBanco(const QString& caminho, int tamanhoPagina = 16384);

}  // namespace quarv::demodb
