#pragma once
// A demo database with the global data module, the chart-of-accounts rules
// and a recorder of messages and previews, for the annex report tests; and
// the demo's raw rows, read straight from the tables, from which the tests
// compute the expected figures on their own.

#include "app/tdm.h"
#include "app/uiservices.h"
#include "pcasp/tpcasp.h"
#include "pcasp/tpcaspdatakwen.h"
#include "platform/db/connection.h"
#include "platform/report/layoutdocument.h"
#include "platform/report/reportformat.h"
#include "tests/support/demodb_fixture.h"

#include <QHash>
#include <gtest/gtest.h>
#include <memory>

struct RecorderAnexos final : quarv::IUiServices {
    QStringList mensagens;
    int previas = 0;
    int paginas = 0;
    std::shared_ptr<quarv::report::LayoutDocument> ultima;
    RecorderAnexos() { quarv::setUiServices(this); }
    ~RecorderAnexos() override { quarv::setUiServices(nullptr); }
    void showMessage(quarv::MessageKind, const QString&, const QString& text) override { mensagens << text; }
    bool ask(const QString&, const QString&) override { return false; }
    void previewReport(const quarv::report::LayoutDocument& doc) override
    {
        ++previas;
        paginas = int(doc.pages.size());
        ultima = std::make_shared<quarv::report::LayoutDocument>(doc);
    }
    void terminate(int) override {}
};

// The demo's rows of the tables the reports read.
struct Empenho {
    qint64 pkemp = 0, pkempa = 0;
    int ficha = 0, nempg = 0, subem = 0;
    QDate data;
    quarv::db::Decimal vadem;
    bool reforco = false, anulacao = false;
    bool folha = false;
    QString historico;
};
struct Ficha {
    int empresa = 0;
    bool extra = false;
    QString balco, catec, rproc;
    int fichaExtra = 0;
};
struct Movimento {
    qint64 pkemp = 0;
    int numero = 0;  // liquidation number / share's sub-commitment
    QDate data;
    quarv::db::Decimal valor;
    int conta = 0;
};

struct DadosDemo {
    std::vector<Empenho> empenhos;
    QHash<int, Ficha> fichas;
    std::vector<Movimento> liquidacoes, pagamentos;
    QHash<qint64, QHash<int, int>> subempenhos;  // pkemp -> numsub -> numliq

    void carregar(quarv::db::Connection& c);
    const Empenho& porHistorico(const QString& h) const;
};

class FixtureAnexos : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    quarv::db::Connection& banco() { return *m_banco; }
    void executar(const QString& sql, const quarv::db::Params& p = {}) { m_banco->execute(sql, p); }

public:
    static QString entidadePrincipal() { return QStringLiteral("0001-PREFEITURA MUNICIPAL DE ÁGUAS DE JATOBÁ"); }

protected:
    static QString entidade() { return entidadePrincipal(); }
    static QString mes() { return QStringLiteral("03 - MARÇO"); }

    quarv::test::DemoDb m_demo;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<quarv::db::Connection> m_banco;
    RecorderAnexos m_ui;
};

// "1.234,56" of an amount.
inline QString moeda(const quarv::db::Decimal& d) { return quarv::report::formatDecimal(d, QStringLiteral("#,0.00;-#,0.00")); }
