#pragma once
// Shared pieces of the rules-service tests: a demo database with its
// reference database, a data access that counts and records the reads, and
// the suite's tables and columns the demo schema lacks, added to the test's
// own copy so that every fragment the service answers can be executed.

#include "pcasp/ilistamarcavel.h"
#include "pcasp/tpcasp.h"
#include "pcasp/tpcaspdatakwen.h"
#include "platform/db/connection.h"
#include "tests/support/demodb_fixture.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace pcasp_teste {

// Passes every read on and remembers it.
class AcessoContado : public IPCASPDataAccess {
public:
    explicit AcessoContado(std::shared_ptr<IPCASPDataAccess> real) : m_real(std::move(real)) {}
    quarv::db::DataSet getData(const QString& sql, const quarv::db::Params& params = {}) override
    {
        referencia << sql;
        return m_real->getData(sql, params);
    }
    quarv::db::DataSet getDataKWEN(const QString& sql, const quarv::db::Params& params = {}) override
    {
        principal << sql;
        return m_real->getDataKWEN(sql, params);
    }
    QStringList referencia;
    QStringList principal;

private:
    std::shared_ptr<IPCASPDataAccess> m_real;
};

// A check list in memory.
class ListaTeste : public IListaMarcavel {
public:
    void limpar() override { legendas.clear(), marcas.clear(); }
    void adicionar(const QString& legenda) override { legendas << legenda, marcas.push_back(false); }
    int quantidade() const override { return int(legendas.size()); }
    bool marcado(int indice) const override { return marcas.at(std::size_t(indice)); }
    QStringList legendas;
    std::vector<bool> marcas;
};

class PCASPBase : public ::testing::Test {
protected:
    // The main connection stays open, as in the program; the reference
    // database is attached for each read.
    PCASPBase() { kwen.open(); }

    quarv::test::DemoDb demo;
    quarv::db::Connection kwen{demo.parametros()};
    quarv::db::Connection referencia{demo.parametrosReferencia()};

    std::shared_ptr<IPCASPDataAccess> acesso() { return std::make_shared<TPCASPDataKWEN>(kwen, referencia); }
    std::shared_ptr<AcessoContado> acessoContado() { return std::make_shared<AcessoContado>(acesso()); }
    std::unique_ptr<TPCASP> servico(const QString& uf, const QString& exercicio, const QString& cnpjAntigo = {})
    {
        return std::make_unique<TPCASP>(uf, exercicio, acesso(), cnpjAntigo);
    }
    // Adds to the test's copy of the main database the suite's tables and
    // columns the fragments name (ledger columns, matrix tables, the
    // caller's expense tables of the standard filters).
    void completarBasePrincipal();
    // Runs "SELECT FIRST 1 <itens> FROM <de>" on the main database; a fragment
    // that is not valid SQL makes it throw.
    void executar(const QString& itens, const QString& de);
};

// The ledger query's tables for the current-account catalogue.
extern const char* const kDeCondiaTce;

}  // namespace pcasp_teste
