// The global data module: database paths from KWEN.INI, the missing reference
// database, and the debt-movement dataset that never writes its joined column.
#include "app/apperror.h"
#include "app/tdm.h"
#include "app/pastassuite.h"
#include "app/uiservices.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quarv;
using namespace quarv::db;

namespace {

class RecordingUi : public IUiServices {
public:
    QStringList messages;
    int terminated = -1;
    void showMessage(MessageKind, const QString& caption, const QString& text) override { messages << caption + "|" + text; }
    bool ask(const QString&, const QString&) override { return true; }
    void terminate(int code) override { terminated = code; }
};

// A local suite folder: KWEN.INI with the given ANO, KWEN_INI_DIR pointing at it.
class SuiteFolder {
public:
    QTemporaryDir dir;
    QByteArray oldEnv = qgetenv("KWEN_INI_DIR");
    explicit SuiteFolder(const QString& ano) {
        QDir(dir.path()).mkpath("KWEN_8/ARQ2019");
        QDir(dir.path()).mkpath("KWEN_8/TABDEF");
        QFile f(dir.filePath("KWEN.INI"));
        f.open(QIODevice::WriteOnly);
        QByteArray text = "[KWEN]\r\n";
        if (!ano.isNull())
            text += "ANO=" + ano.toLatin1() + "\r\n";
        text += "Caminho_Base_Dados=" + dir.filePath("KWEN_8/").toLocal8Bit() + "\r\n";
        f.write(text);
        f.close();
        qputenv("KWEN_INI_DIR", dir.path().toLocal8Bit());
    }
    ~SuiteFolder() { qputenv("KWEN_INI_DIR", oldEnv); }
    QString base(const QString& name) const { return dir.filePath("KWEN_8/ARQ2019/" + name); }
};

}  // namespace

TEST(TDM, MainDatabasePathComesFromTheYearOfKwenIni) {
    struct Case {
        const char* name;
        QString ano;
        QString expectedFile;
    } cases[] = {
        // The file takes the first four characters; the folder is CaminhoDB's.
        {"year 2019", "2019", "KWEN2019.FDB"},
        {"only four characters of the year", "20190", "KWEN2019.FDB"},
    };
    for (const auto& c : cases) {
        SuiteFolder suite(c.ano);
        TDM dm;
        dm.ConexaoBeforeConnect();
        EXPECT_EQ(dm.Conexao.params().database, CaminhoDB("B") + c.expectedFile) << c.name;
        EXPECT_EQ(dm.Conexao.params().charset, "WIN1252");
        EXPECT_FALSE(dm.Conexao.isOpen());
    }
    SuiteFolder noYear(QString{});
    TDM dm;
    dm.ConexaoBeforeConnect();
    EXPECT_TRUE(dm.Conexao.params().database.endsWith("/KWEN.FDB")) << dm.Conexao.params().database.toStdString();
}

TEST(TDM, UserComesFromSettingsAndPasswordOnlyFromTheEnvironment) {
    SuiteFolder suite("2019");
    qunsetenv("QUARV_DB_USUARIO");
    qunsetenv("QUARV_DB_SENHA");
    EXPECT_EQ(DbLogin::fromSettings().user, "VNXKWEN8");
    EXPECT_TRUE(DbLogin::fromSettings().password.isEmpty());
    qputenv("QUARV_DB_USUARIO", "OUTRO");
    qputenv("QUARV_DB_SENHA", "segredo");
    EXPECT_EQ(DbLogin::fromSettings().user, "OUTRO");
    EXPECT_EQ(DbLogin::fromSettings().password, "segredo");
    qunsetenv("QUARV_DB_USUARIO");
    qunsetenv("QUARV_DB_SENHA");
}

TEST(TDM, MissingReferenceDatabaseEndsTheProgramWithItsMessage) {
    SuiteFolder suite("2019");
    ConnectionParams p;
    p.database = suite.base("KWEN2019.FDB");
    Connection::createDatabase(p, 8192, /*forcedWrites=*/false);
    RecordingUi rec;
    setUiServices(&rec);
    TDM dm;
    EXPECT_NO_THROW(dm.conectar());  // the main database is fine
    EXPECT_FALSE(dm.conectarPCASP());
    setUiServices(nullptr);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_TRUE(rec.messages[0].startsWith(
        QString::fromUtf8("Erro na Base de Dados|Base de Dados do PCASP (TCE_PCASP.FDB) não encontrada na pasta "
                          "TABDEF!!! O Sistema será finalizado.")))
        << rec.messages[0].toStdString();
    EXPECT_TRUE(rec.messages[0].contains("Motivo: ")) << rec.messages[0].toStdString();
    EXPECT_EQ(rec.terminated, 1);
}

TEST(TDM, DebtMovementsAreSavedWithoutTheJoinedDescription) {
    SuiteFolder suite("2019");
    ConnectionParams p;
    p.database = suite.base("KWEN2019.FDB");
    p.user = "VNXKWEN8";
    Connection::createDatabase(p, 8192, /*forcedWrites=*/false);
    {
        Connection c(p);
        c.execute("create table quarv_dic (coddic integer not null primary key, descricao varchar(255), "
                  "vlsaldoant numeric(18,2))");
        c.execute("create table quarv_dic_detalhe (coddic integer not null, mesref char(2) not null, "
                  "tpdetalhe char(2) not null, vlrdetalhe numeric(18,2), primary key (coddic, mesref, tpdetalhe))");
        c.execute("insert into quarv_dic values (1, 'Parcelamento INSS', 1000)");
        c.execute("insert into quarv_dic_detalhe values (1, '01', '01', 100)");
        c.execute("insert into quarv_dic_detalhe values (1, '02', '04', 30)");
    }
    TDM dm;
    DM = &dm;
    dm.CdsDicDetalhe.open();
    ASSERT_EQ(dm.CdsDicDetalhe.recordCount(), 2);
    dm.CdsDicDetalhe.first();
    dm.CdsDicDetalhe.edit();
    dm.CdsDicDetalhe["DESCRICAO"].setValue(QString("não deve ir ao banco"));
    dm.CdsDicDetalhe["VLRDETALHE"].setValue(Decimal(15000, 2));
    dm.CdsDicDetalhe.post();
    EXPECT_EQ(dm.CdsDicDetalhe.applyUpdates(), 0);
    EXPECT_EQ(dm.Conexao.query("select descricao from quarv_dic").field(0).asString(), "Parcelamento INSS");

    dm.CdsDicSaldo.setParams({std::int64_t(1)});
    dm.CdsDicSaldo.open();
    EXPECT_EQ(dm.CdsDicSaldo["SALDOANT"].asDecimal(), Decimal(1000, 0));
    EXPECT_EQ(dm.CdsDicSaldo["VLAMORTIZACAO"].asDecimal(), Decimal(150, 0));
    EXPECT_EQ(dm.CdsDicSaldo["VLATUALIZACAO"].asDecimal(), Decimal(30, 0));
    EXPECT_EQ(dm.CdsDicSaldo["SALDOATUAL"].asDecimal(), Decimal(880, 0));
    DM = nullptr;
}

TEST(TDM, WithoutKwenIniTheMessageSaysWhereItWasLookedFor) {
    QTemporaryDir vazio;
    const QByteArray oldEnv = qgetenv("KWEN_INI_DIR");
    qputenv("KWEN_INI_DIR", vazio.path().toLocal8Bit());
    TDM dm;
    try {
        dm.conectar();
        ADD_FAILURE() << "connected without KWEN.INI";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8("O arquivo de configuração KWEN.INI não foi encontrado")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(vazio.path()))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("pasta do programa"))) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("I/O error")));
    }
    qputenv("KWEN_INI_DIR", oldEnv);
}

TEST(TDM, AMissingOrDamagedDatabaseIsNamedBeforeTheEnginesReason) {
    struct Case {
        const char* name;
        QByteArray contents;  // empty: no file
    } cases[] = {{"missing", {}}, {"damaged", QByteArray(8192, 'x')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SuiteFolder suite("2019");
        if (!c.contents.isEmpty()) {
            QFile f(suite.base("KWEN2019.FDB"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contents);
        }
        TDM dm;
        try {
            dm.conectar();
            ADD_FAILURE() << "opened";
        } catch (const DbError& e) {
            const QString esperado = QString::fromUtf8("Não foi possível abrir a base de dados \"%1\".\n\nMotivo: ")
                                         .arg(QDir::toNativeSeparators(suite.base("KWEN2019.FDB")));
            EXPECT_TRUE(e.message().startsWith(esperado)) << e.message().toStdString();
            EXPECT_GT(e.message().size(), esperado.size());  // the engine's reason follows
            EXPECT_NE(e.iscCode(), 0);
        }
    }
}
