#pragma once
// What every generation step receives: the options, the open connection to the
// exercise database, the master data made by the steps before it and a random
// stream of its own.

#include "db/aleatorio.h"
#include "db/basedemo.h"
#include "db/cadastro.h"

namespace quarv::db {
class Connection;
}

namespace quarv::demodb {

class Contexto {
public:
    Contexto(const Options& opcoes, const Result& caminhos, db::Connection& banco)
        : m_opcoes(opcoes), m_caminhos(caminhos), m_banco(banco) {}

    const Options& opcoes() const { return m_opcoes; }
    const Result& caminhos() const { return m_caminhos; }
    db::Connection& banco() { return m_banco; }
    Cadastro& cadastro() { return m_cadastro; }
    const Cadastro& cadastro() const { return m_cadastro; }

    int ano() const { return m_opcoes.exercicio; }
    int escala() const { return m_opcoes.escala; }
    // base * scale: the volume of a repeated kind of row.
    int volume(int base) const { return base * m_opcoes.escala; }
    // The random stream of one step (name it after the step).
    Aleatorio aleatorio(const QString& finalidade) const { return Aleatorio(m_opcoes.semente, finalidade); }

private:
    const Options& m_opcoes;
    const Result& m_caminhos;
    db::Connection& m_banco;
    Cadastro m_cadastro;
};

}  // namespace quarv::demodb
