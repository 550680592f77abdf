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

// Keeps each message as "caption|text", so one startsWith can check both parts. terminate only
// notes its code and lets the test go on; -1 means it was not called.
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
    // Initialised before the constructor body runs, so it holds the value from before qputenv
    // replaces it.
    QByteArray oldEnv = qgetenv("KWEN_INI_DIR");
    explicit SuiteFolder(const QString& ano) {
        QDir(dir.path()).mkpath("KWEN_8/ARQ2019");
        // TABDEF is created but stays empty, which is what makes the reference database missing in
        // the conectarPCASP test.
        QDir(dir.path()).mkpath("KWEN_8/TABDEF");
        QFile f(dir.filePath("KWEN.INI"));
        f.open(QIODevice::WriteOnly);
        QByteArray text = "[KWEN]\r\n";
        // A null ano leaves the whole ANO line out, while an empty one would write the key with no
        // value.
        if (!ano.isNull())
            text += "ANO=" + ano.toLatin1() + "\r\n";
        text += "Caminho_Base_Dados=" + dir.filePath("KWEN_8/").toLocal8Bit() + "\r\n";
        f.write(text);
        f.close();
        qputenv("KWEN_INI_DIR", dir.path().toLocal8Bit());
    }
    // The body runs before the members are destroyed, so the variable stops naming the folder
    // before QTemporaryDir deletes it.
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
        // The file takes the year; the folder is CaminhoDB's.
        {"year 2019", "2019", "KWEN2019.FDB"},
        {"year with blanks around", " 2018 ", "KWEN2018.FDB"},
    };
    for (const auto& c : cases) {
        SuiteFolder suite(c.ano);
        TDM dm;
        // Called directly to work out the path without connecting: the suite folder holds
        // directories but no database file, so a real connection could not succeed here. The
        // blanks in " 2018 " must be gone from the file name.
        dm.ConexaoBeforeConnect();
        EXPECT_EQ(dm.Conexao.params().database, CaminhoDB("B") + c.expectedFile) << c.name;
        EXPECT_EQ(dm.Conexao.params().charset, "WIN1252");
        EXPECT_FALSE(dm.Conexao.isOpen());
    }
}

namespace {

// KWEN_INI_DIR pointing at a folder whose KWEN.INI holds the given bytes.
class IniFolder {
public:
    QTemporaryDir dir;
    QByteArray oldEnv = qgetenv("KWEN_INI_DIR");
    explicit IniFolder(const QByteArray& bytes) {
        QFile f(dir.filePath("KWEN.INI"));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
        qputenv("KWEN_INI_DIR", dir.path().toLocal8Bit());
    }
    ~IniFolder() { qputenv("KWEN_INI_DIR", oldEnv); }
};

}  // namespace

// A KWEN.INI without the section, the year or the database folder is refused
// with a message naming what is missing, instead of a relative "ARQ/KWEN.FDB".
TEST(TDM, SettingsWithoutSectionYearOrFolderAreRefusedNamingTheKey) {
    const QByteArray longo(10 * 1024 * 1024, 'x');
    // Each row spoils one thing and keeps the rest well formed, so the message can only be about
    // that one. The binary row passes its length, 12, because the bytes start with a zero and a
    // plain C string would end there.
    const struct Case {
        const char* name;
        QByteArray ini;
        const char* names;  // what the message names
    } cases[] = {
        {"empty file", "", "seção [KWEN]"},
        {"binary file", QByteArray("\x00\x01\xFF\xFE\x89PNG\r\n\x1A\n", 12), "seção [KWEN]"},
        {"keys without section", "Ano=2019\r\nCaminho_Base_Dados=/dados/\r\n", "seção [KWEN]"},
        {"other section only", "[QUARV]\r\nSUPORTE=x\r\n", "seção [KWEN]"},
        {"no year", "[KWEN]\r\nCaminho_Base_Dados=/dados/\r\n", "chave Ano"},
        {"blank year", "[KWEN]\r\nAno=  \r\nCaminho_Base_Dados=/dados/\r\n", "chave Ano"},
        {"year that is no year", "[KWEN]\r\nAno=dois mil\r\nCaminho_Base_Dados=/dados/\r\n", "chave Ano"},
        {"no database folder", "[KWEN]\r\nAno=2019\r\n", "chave Caminho_Base_Dados"},
        {"huge year", "[KWEN]\r\nAno=" + longo + "\r\nCaminho_Base_Dados=/dados/\r\n", "chave Ano"},
        // A year is exactly four digits: more digits, or digits followed by
        // anything, are no year (100 KB of digits would reach the engine).
        {"five digits", "[KWEN]\r\nAno=20190\r\nCaminho_Base_Dados=/dados/\r\n", "chave Ano"},
        {"year and more", "[KWEN]\r\nAno=2019x\r\nCaminho_Base_Dados=/dados/\r\n", "chave Ano"},
        {"100 KB of digits", "[KWEN]\r\nAno=" + QByteArray(100 * 1024, '7') + "\r\nCaminho_Base_Dados=/dados/\r\n",
         "chave Ano"},
        {"three digits", "[KWEN]\r\nAno=201\r\nCaminho_Base_Dados=/dados/\r\n", "chave Ano"},
    };
    for (const Case& c : cases) {
        IniFolder ini(c.ini);
        TDM dm;
        // Another exception type is not caught here and fails the test. ADD_FAILURE does not
        // return, so the remaining rows still run after one is wrongly accepted.
        try {
            dm.ConexaoBeforeConnect();
            ADD_FAILURE() << c.name << ": accepted, database " << dm.Conexao.params().database.toStdString();
        } catch (const AppError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.names))) << c.name << ": " << e.message().toStdString();
            // The full path must be in the message, so the user knows which KWEN.INI was read.
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(ini.dir.filePath("KWEN.INI"))))
                << c.name << ": " << e.message().toStdString();
            // A value is cut in the message, never repeated whole.
            EXPECT_LT(e.message().size(), 1000) << c.name;
        }
        EXPECT_FALSE(dm.Conexao.isOpen()) << c.name;
    }
}

// An empty KWEN.INI with a database "ARQ/KWEN.FDB" in the current folder: the
// module refuses to start rather than open that stray database.
TEST(TDM, EmptyKwenIniDoesNotOpenAStrayDatabaseOfTheCurrentFolder) {
    QTemporaryDir atual;
    QDir(atual.path()).mkpath("ARQ");
    ConnectionParams p;
    // A real database is created, so a relative path that got through would open and the test
    // would notice; without the file, conectar would fail for another reason and prove little.
    p.database = atual.filePath("ARQ/KWEN.FDB");
    Connection::createDatabase(p, 8192, /*forcedWrites=*/false);
    IniFolder ini("");
    const QString antes = QDir::currentPath();
    // The current folder belongs to the whole process. The checks that follow are EXPECT rather
    // than ASSERT so that the line restoring it is still reached when one fails, and it must be
    // restored before atual is deleted.
    ASSERT_TRUE(QDir::setCurrent(atual.path()));
    TDM dm;
    EXPECT_THROW(dm.conectar(), AppError);
    EXPECT_FALSE(dm.Conexao.isOpen());
    QDir::setCurrent(antes);
}

TEST(TDM, UserComesFromSettingsAndPasswordOnlyFromTheEnvironment) {
    SuiteFolder suite("2019");
    // Both variables are cleared first, so that values from the developer's own environment cannot
    // hide the default user or supply a password.
    qunsetenv("QUARV_DB_USUARIO");
    qunsetenv("QUARV_DB_SENHA");
    EXPECT_EQ(DbLogin::fromSettings().user, "VNXKWEN8");
    EXPECT_TRUE(DbLogin::fromSettings().password.isEmpty());
    qputenv("QUARV_DB_USUARIO", "OUTRO");
    qputenv("QUARV_DB_SENHA", "segredo");
    // The same call now gives other values, so fromSettings has to read the environment at each
    // call and not keep the first answer.
    EXPECT_EQ(DbLogin::fromSettings().user, "OUTRO");
    EXPECT_EQ(DbLogin::fromSettings().password, "segredo");
    qunsetenv("QUARV_DB_USUARIO");
    qunsetenv("QUARV_DB_SENHA");
}

TEST(TDM, MissingReferenceDatabaseEndsTheProgramWithItsMessage) {
    SuiteFolder suite("2019");
    ConnectionParams p;
    // The main database has to exist, or conectar would fail before the reference database is
    // looked at.
    p.database = suite.base("KWEN2019.FDB");
    Connection::createDatabase(p, 8192, /*forcedWrites=*/false);
    RecordingUi rec;
    setUiServices(&rec);
    TDM dm;
    EXPECT_NO_THROW(dm.conectar());  // the main database is fine
    // The failure comes back as false plus a message and a terminate request. With RecordingUi the
    // request does not end the process, so the calls after it still run.
    EXPECT_FALSE(dm.conectarPCASP());
    // Cleared before the ASSERT below, which returns from the test on failure and would leave the
    // global pointer on the dead rec.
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
    // The same name DbLogin gives when no variable is set. In Firebird the user who creates tables
    // owns them, so this user needs no grants to read and change them.
    p.user = "VNXKWEN8";
    Connection::createDatabase(p, 8192, /*forcedWrites=*/false);
    {
        // The block ends this connection's lifetime before the data module opens the same file.
        Connection c(p);
        c.execute("create table quarv_dic (coddic integer not null primary key, descricao varchar(255), "
                  "vlsaldoant numeric(18,2))");
        // This table has no descricao column: the dataset shows the text by joining quarv_dic. An
        // update that included DESCRICAO would name a column the table lacks.
        c.execute("create table quarv_dic_detalhe (coddic integer not null, mesref char(2) not null, "
                  "tpdetalhe char(2) not null, vlrdetalhe numeric(18,2), primary key (coddic, mesref, tpdetalhe))");
        c.execute("insert into quarv_dic values (1, 'Parcelamento INSS', 1000)");
        c.execute("insert into quarv_dic_detalhe values (1, '01', '01', 100)");
        c.execute("insert into quarv_dic_detalhe values (1, '02', '04', 30)");
    }
    TDM dm;
    // The global pointer stands on this local module while the datasets are used, and is cleared
    // at the end because dm dies with the test.
    DM = &dm;
    dm.CdsDicDetalhe.open();
    ASSERT_EQ(dm.CdsDicDetalhe.recordCount(), 2);
    dm.CdsDicDetalhe.first();
    dm.CdsDicDetalhe.edit();
    dm.CdsDicDetalhe["DESCRICAO"].setValue(QString("não deve ir ao banco"));
    // Decimal(15000, 2) is 150.00: the unscaled number comes first, then the count of decimal
    // places. It replaces the 100 of the row with tpdetalhe 01.
    dm.CdsDicDetalhe["VLRDETALHE"].setValue(Decimal(15000, 2));
    dm.CdsDicDetalhe.post();
    EXPECT_EQ(dm.CdsDicDetalhe.applyUpdates(), 0);
    // Read back from the database and not from the dataset, whose own copy of the description was
    // changed.
    EXPECT_EQ(dm.Conexao.query("select descricao from quarv_dic").field(0).asString(), "Parcelamento INSS");

    dm.CdsDicSaldo.setParams({std::int64_t(1)});
    dm.CdsDicSaldo.open();
    EXPECT_EQ(dm.CdsDicSaldo["SALDOANT"].asDecimal(), Decimal(1000, 0));
    EXPECT_EQ(dm.CdsDicSaldo["VLAMORTIZACAO"].asDecimal(), Decimal(150, 0));
    EXPECT_EQ(dm.CdsDicSaldo["VLATUALIZACAO"].asDecimal(), Decimal(30, 0));
    // The balance is 1000 - 150 + 30 = 880: the 01 row is subtracted and the 04 row added. With
    // the old value of 100 it would be 930, so this also proves that the edit was saved.
    EXPECT_EQ(dm.CdsDicSaldo["SALDOATUAL"].asDecimal(), Decimal(880, 0));
    DM = nullptr;
}

TEST(TDM, WithoutKwenIniTheMessageSaysWhereItWasLookedFor) {
    QTemporaryDir vazio;
    const QByteArray oldEnv = qgetenv("KWEN_INI_DIR");
    // An existing but empty folder, so the variable itself is valid and only the file is missing.
    qputenv("KWEN_INI_DIR", vazio.path().toLocal8Bit());
    TDM dm;
    try {
        dm.conectar();
        ADD_FAILURE() << "connected without KWEN.INI";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8("O arquivo de configuração KWEN.INI não foi encontrado")))
            << e.message().toStdString();
        // Both places must be named: the folder given by the variable and the program's own
        // folder.
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(vazio.path()))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("pasta do programa"))) << e.message().toStdString();
        // The engine's open error must not appear, as the lack of settings has to be noticed
        // before a database is tried.
        EXPECT_FALSE(e.message().contains(QStringLiteral("I/O error")));
    }
    qputenv("KWEN_INI_DIR", oldEnv);
}

TEST(TDM, AMissingOrDamagedDatabaseIsNamedBeforeTheEnginesReason) {
    struct Case {
        const char* name;
        QByteArray contents;  // empty: no file
        const char* between;  // between the database and the engine's reason
    } cases[] = {{"missing", {}, ""},
                 // A damaged file also gets the corruption message with the support contact.
                 {"damaged", QByteArray(8192, 'x'),
                  "Foi detecado corrupção no Banco de Dados.\n Anote o módulo que está operando e contate a "
                  "central 0800\n\n"}};
    // The support contact is read from this variable and becomes the end of the corruption
    // sentence in the damaged row.
    qputenv("QUARV_SUPORTE", "a central 0800");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SuiteFolder suite("2019");
        if (!c.contents.isEmpty()) {
            // Local to this block, so the file is flushed and closed before conectar opens it.
            QFile f(suite.base("KWEN2019.FDB"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contents);
        }
        TDM dm;
        try {
            dm.conectar();
            ADD_FAILURE() << "opened";
        } catch (const DbError& e) {
            // Both values go into one arg call, which replaces %1 and %2 in a single pass; a path
            // that itself contained "%2" would not be filled in again.
            const QString esperado = QString::fromUtf8("Não foi possível abrir a base de dados \"%1\".\n\n%2Motivo: ")
                                         .arg(QDir::toNativeSeparators(suite.base("KWEN2019.FDB")),
                                              QString::fromUtf8(c.between));
            EXPECT_TRUE(e.message().startsWith(esperado)) << e.message().toStdString();
            EXPECT_GT(e.message().size(), esperado.size());  // the engine's reason follows
            // The message is rewritten but the engine's code must survive, since the translators
            // choose their text by it.
            EXPECT_NE(e.iscCode(), 0);
        }
    }
    qunsetenv("QUARV_SUPORTE");
}
