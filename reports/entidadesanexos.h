#pragma once
// The entities the annex launcher offers to report on.

#include <QString>
#include <vector>

namespace quarv::db {
class Connection;
}

struct EntidadeAnexo {
    int codigo = 0;  // TABEMPRESA.EMPRESA
    QString nome;    // as the database holds it
};

// Every entity whose INCORPORADO is not "S" (a null one counts as "N"), by name.
std::vector<EntidadeAnexo> entidadesDosAnexos(quarv::db::Connection& conexao);
