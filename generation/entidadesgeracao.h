#pragma once
// The entities a generation is asked for: the window's list and the balance's
// consolidated run read them here, with one query.

#include <QString>
#include <vector>

namespace quarv::db {
class Connection;
}

namespace quarv::gen {

struct EntidadeGeracao {
    int codigo = 0;
    QString nome;  // as the database holds it
};

// Every entity that is not incorporated, by name: the entities the window
// lists and the consolidated run covers, in that order.
std::vector<EntidadeGeracao> entidadesDaGeracao(quarv::db::Connection& conexao);

// The codes of the list.
std::vector<int> codigosDe(const std::vector<EntidadeGeracao>& entidades);

// The message of a run's entity the database does not have.
QString mensagemEntidadeNaoCadastrada(int codigo);

}  // namespace quarv::gen
