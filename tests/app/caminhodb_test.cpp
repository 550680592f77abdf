/*
 * Checks how CaminhoDB turns a short code and the settings of KWEN.INI into a local or server
 * path, and how camIniUsuario chooses the folder of the INI itself. The fixture tests write a new
 * KWEN.INI under a temporary root, and the path tests then compare tables of codes with the
 * expected text, putting the root in place of "@". A Servidor key gives server mode, its absence
 * local mode. The environment variables and the executable's folder are shared by the whole
 * process, so each test sets them before the look-ups and they are put back at the end.
 */
#include "tests/app/printqstring.h"
#include "app/apperror.h"
#include "app/inifile.h"
#include "app/pastassuite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sets an environment variable for the life of the object.
class EnvVar {
public:
    // Whether the variable existed is noted before it is overwritten, so that one set to an empty
    // value can later be told apart from one not set at all.
    EnvVar(const char* name, const QString& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)) {
        if (m_had) m_old = qgetenv(name);
        qputenv(name, value.toLocal8Bit());
    }
    // Puts the old value back, or removes the variable if there was none, also when an ASSERT ends
    // the test early.
    ~EnvVar() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// A KWEN.INI in a temporary folder reached through KWEN_INI_DIR.
class KwenIniFixture : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString T;  // temporary root, no trailing "/"
    // Declared after tmp, so it is destroyed first and KWEN_INI_DIR no longer points to the folder
    // when that is deleted.
    std::unique_ptr<EnvVar> iniDir;

    void SetUp() override {
        T = tmp.path();
        QDir().mkpath(T + "/ini");
        iniDir = std::make_unique<EnvVar>("KWEN_INI_DIR", T + "/ini");
        // The executable's folder is only named, not created; the look-up that falls back to it
        // compares just the path.
        definirPastaExecutavel(T + "/exe");
    }
    void TearDown() override { definirPastaExecutavel(QString()); }

    // Removing the old file first keeps keys of an earlier call in the same test from surviving. A
    // failed ASSERT here leaves only this helper, and the test goes on.
    void ini(const QList<QPair<QString, QString>>& keys) {
        QFile::remove(T + "/ini/KWEN.INI");
        quarv::IniFile f(T + "/ini/KWEN.INI");
        for (const auto& kv : keys) f.writeString("KWEN", kv.first, kv.second);
        ASSERT_TRUE(f.save());
    }
};

struct Case {
    const char* code;
    QString expected;  // "@" stands for the temporary root
};

}  // namespace

// Codes with D expect folders seen from this machine, codes with B mostly the path on the server,
// with the server name in front except in the BK group.
TEST_F(KwenIniFixture, ServerModeEveryCodeWithBothServerSystems) {
    // {C}: Caminho_Base_Dados, {R}: its root, {F}: Caminho_Base_Fotos, {s}: the server separator, @: temporary root.
    struct Servidor {
        const char* so;  // nullptr: key absent (WINDOWS)
        QString C, R, F, s;
    } servidores[] = {
        {nullptr, "C:\\KWEN_8\\Dados\\", "C:\\KWEN_8", "C:\\KWEN_8\\Fotos\\", "\\"},
        {"WINDOWS", "C:\\KWEN_8\\Dados\\", "C:\\KWEN_8", "C:\\KWEN_8\\Fotos\\", "\\"},
        {"LINUX", "/srv/kwen_8/dados/", "/srv/kwen_8", "/srv/kwen_8/fotos/", "/"},
    };
    // A and S step back or forward from the year 2019, by one when no digit is given: DA2 is 2019
    // - 2 = 2017 and DS2 is 2021. The digit may also come before the A, as in B3A for 2016, and in
    // B4Axyz the text after it is ignored.
    const Case cases[] = {
        {"D", "@/kwen_8/Cidade/ARQ2019/"},
        {"DF", "@/kwen_8/Cidade/FOTOS/"},
        {"B", "srv:{C}ARQ2019{s}"},
        {"BF", "srvfotos:{F}FOTOS{s}KWENFOTOS.FDB"},
        {"DA", "@/kwen_8/Cidade/ARQ2018/"},
        {"DA2", "@/kwen_8/Cidade/ARQ2017/"},
        {"DS", "@/kwen_8/Cidade/ARQ2020/"},
        {"DS2", "@/kwen_8/Cidade/ARQ2021/"},
        {"BA", "srv:{C}ARQ2018{s}"},
        {"ba", "srv:{C}ARQ2018{s}"},
        {"BA3", "srv:{C}ARQ2016{s}"},
        {"BS", "srv:{C}ARQ2020{s}"},
        {"BS2", "srv:{C}ARQ2021{s}"},
        {"B2A", "srv:{C}ARQ2017{s}"},
        {"B3A", "srv:{C}ARQ2016{s}"},
        {"B4Axyz", "srv:{C}ARQ2015{s}"},
        {"TD", "@/kwen_8/TABDEF/"},
        {"TB", "srv:{R}{s}TABDEF{s}"},
        {"BK", "{C}ARQ2019{s}"},
        {"BKF", "{F}FOTOS{s}KWENFOTOS.FDB"},
        {"BKA", "{C}ARQ2018{s}"},
        {"BKT", "{C}ARQ2019{s}TEMP{s}"},
        {"BKAD", "@/kwen_8/Cidade/ARQ2019/BCK/"},
        {"BKAB", "{C}ARQ2019/BCK/"},  // local separator, as the rule gives it
        {"AP", "@/kwen_8/Cidade/"},
        {"TPD", "@/kwen_8/Cidade/ARQ2019/TEMP/"},
        {"TPB", "{C}ARQ2019/TEMP/"},
        {"DE", "@/kwen_8/Cidade/ARQ2019/EXPORTA/"},
        {"DI", "@/kwen_8/Cidade/ARQ2019/IMPORTA/"},
        {"RTM", "@/kwen_8/Cidade/RTM/"},
        {"EXE", "@/kwen_8/"},
        {"XYZ", ""},
    };
    const QString ds = T + "/kwen_8/Cidade/";
    for (const Servidor& sv : servidores) {
        // Each server system starts without folders; otherwise those made in the previous round
        // would satisfy the checks at the end of the loop.
        QDir(T + "/kwen_8").removeRecursively();
        QList<QPair<QString, QString>> keys{{"Servidor", "srv"},
                                            {"Caminho_Base_Dados", sv.C},
                                            {"Ano", "2019"},
                                            {"Diretorio_Servidor", ds},
                                            {"ServidorFOTOS", "srvfotos"},
                                            {"Caminho_Base_Fotos", sv.F}};
        // For the first row the key is left out altogether, which must give the same paths as an
        // explicit WINDOWS.
        if (sv.so) keys.append(qMakePair(QStringLiteral("SO_Servidor"), QString::fromLatin1(sv.so)));
        ini(keys);
        QDir().mkpath(ds + "ARQ2019");  // the exercise folder exists; TEMP is made inside it
        for (const Case& c : cases) {
            QString expected = c.expected;
            // "@" is replaced last, after the server values have been filled in. The root is a
            // local path and stands only in the codes that give one.
            expected.replace("{C}", sv.C).replace("{R}", sv.R).replace("{F}", sv.F).replace("{s}", sv.s).replace("@", T);
            EXPECT_EQ(CaminhoDB(c.code), expected) << c.code << " SO_Servidor=" << (sv.so ? sv.so : "(none)");
        }
        // Folders the codes make.
        for (const char* made : {"/kwen_8/TABDEF", "/kwen_8/Cidade/ARQ2019/BCK", "/kwen_8/Cidade/ARQ2019/TEMP",
                                 "/kwen_8/Cidade/ARQ2019/EXPORTA", "/kwen_8/Cidade/ARQ2019/IMPORTA", "/kwen_8/Cidade/RTM"})
            EXPECT_TRUE(QDir(T + made).exists()) << made;
        // The codes for other years were all asked for above, yet they only build the text: the
        // previous year's folder must not appear on disk.
        EXPECT_FALSE(QDir(T + "/kwen_8/Cidade/ARQ2018").exists());
    }
}

TEST_F(KwenIniFixture, ServerModeLinuxServerAndFallbacks) {
    const QString ds = T + "/kwen_8/Cidade/";
    // Here the table folder has its own server and local root, and both take the place of the
    // general ones. The photo path already names a file, so neither FOTOS nor a file name is added
    // to it.
    ini({{"Servidor", "srv"},
         {"SO_Servidor", "LINUX"},
         {"Caminho_Base_Dados", "/srv/dados/"},
         {"Ano", "2019"},
         {"Diretorio_Servidor", ds},
         {"Diretorio_Servidor_TABDEF", T + "/tab/"},
         {"ServidorTABDEF", "srvtab"},
         {"ServidorFOTOS", "srvfotos"},
         {"Caminho_Base_Fotos", "/srv/fotos/KWENFOTOS.fdb "}});
    const Case cases[] = {
        {"B", "srv:/srv/dados/ARQ2019/"},
        {"BA", "srv:/srv/dados/ARQ2018/"},
        {"BS3", "srv:/srv/dados/ARQ2022/"},
        {"B2A", "srv:/srv/dados/ARQ2017/"},
        {"BF", "srvfotos:/srv/fotos/KWENFOTOS.fdb"},  // the INI value loses its trailing blank
        {"BKF", "/srv/fotos/KWENFOTOS.fdb"},
        {"TB", "srvtab:/srv/dados/TABDEF/"},  // the path already ends with the separator
        {"TD", "@/tab/TABDEF/"},
        {"BK", "/srv/dados/ARQ2019/"},
        {"BKA", "/srv/dados/ARQ2018/"},
        {"BKT", "/srv/dados/ARQ2019/TEMP/"},
        {"D", "@/kwen_8/Cidade/ARQ2019/"},
    };
    for (const Case& c : cases) {
        QString expected = c.expected;
        expected.replace("@", T);
        EXPECT_EQ(CaminhoDB(c.code), expected) << c.code;
    }
}

TEST_F(KwenIniFixture, TableFolderRootIsUpperCasedOnWindowsPaths) {
    // The last folder of the data path is dropped and only kwen_8 changes to upper case; "dados"
    // keeps its letters.
    ini({{"Servidor", "srv"}, {"Caminho_Base_Dados", "D:\\dados\\kwen_8\\cidade\\"}, {"Ano", "2019"},
         {"Diretorio_Servidor", T + "/x/"}});
    EXPECT_EQ(CaminhoDB("TB"), "srv:D:\\dados\\KWEN_8\\TABDEF\\");
    // This INI replaces the previous one entirely, so Diretorio_Servidor is gone as well. The B
    // code does not need it.
    ini({{"Servidor", "srv"}, {"SO_Servidor", "linux"}, {"Caminho_Base_Dados", "C:\\KWEN_8\\Dados\\"}, {"Ano", "2019"}});
    EXPECT_EQ(CaminhoDB("B"), "srv:C:\\KWEN_8\\Dados\\ARQ2019\\") << "only the exact value LINUX selects /";
}

TEST_F(KwenIniFixture, LocalMode) {
    const QString cbd = T + "/kwen_8/dados/";
    // There is no Servidor key, so the B and D codes give the same local folders without a server
    // name.
    ini({{"Caminho_Base_Dados", cbd}, {"Ano", "2019"}, {"SO_Servidor", "LINUX"}});
    // The year folder has to exist beforehand, because the codes that make a folder add only the
    // last level, such as TEMP.
    QDir().mkpath(cbd + "ARQ2019");
    // Unknown codes end in TABDEF here, whereas in server mode XYZ gives an empty text. DS and
    // BKT, which have paths of their own in server mode, fall into the same default.
    const Case cases[] = {
        {"B", "@/kwen_8/dados/ARQ2019/"},
        {"D", "@/kwen_8/dados/ARQ2019/"},
        {"BK", "@/kwen_8/dados/ARQ2019/"},
        {"BA", "@/kwen_8/dados/ARQ2018/"},
        {"DA3", "@/kwen_8/dados/ARQ2016/"},
        {"B2A", "@/kwen_8/dados/ARQ2017/"},
        {"B3A", "@/kwen_8/dados/ARQ2016/"},
        {"B4A", "@/kwen_8/dados/ARQ2015/"},
        {"AP", "@/kwen_8/dados/"},
        {"BKAD", "@/kwen_8/dados/ARQ2019/BCK/"},
        {"BKAB", "@/kwen_8/dados/ARQ2019/BCK/"},
        {"TPB", "@/kwen_8/dados/ARQ2019/TEMP/"},
        {"TPD", "@/kwen_8/dados/ARQ2019/TEMP/"},
        {"DE", "@/kwen_8/dados/ARQ2019/EXPORTA/"},
        {"DI", "@/kwen_8/dados/ARQ2019/IMPORTA/"},
        {"RTM", "@/kwen_8/dados/RTM/"},
        {"EXE", "@/kwen_8/"},
        {"TD", "@/kwen_8/TABDEF/"},
        {"TB", "@/kwen_8/TABDEF/"},
        {"DS", "@/kwen_8/TABDEF/"},  // no row of its own in local mode
        {"BKT", "@/kwen_8/TABDEF/"},
        {"XYZ", "@/kwen_8/TABDEF/"},
    };
    for (const Case& c : cases) {
        QString expected = c.expected;
        expected.replace("@", T);
        EXPECT_EQ(CaminhoDB(c.code), expected) << c.code;
    }
    for (const char* made : {"BCK", "TEMP", "EXPORTA", "IMPORTA"})
        EXPECT_TRUE(QDir(cbd + "ARQ2019/" + made).exists()) << made;
}

TEST_F(KwenIniFixture, Failures) {
    // A last-level folder whose parent is missing cannot be made.
    ini({{"Caminho_Base_Dados", T + "/nada/"}, {"Ano", "2019"}});
    try {
        // If the call returns, FAIL records the failure and leaves the test. The catch compares
        // the whole message, including the path with its final separator.
        CaminhoDB("TPD");
        FAIL() << "no exception";
    } catch (const quarv::AppError& e) {
        EXPECT_EQ(e.message(), "Não é possível criar o diretório: " + T + "/nada/ARQ2019/TEMP/");
    }
    // What follows BA must be a number of years. This differs from B4Axyz in server mode, where
    // the digit stands before the A and the rest is ignored.
    EXPECT_THROW(CaminhoDB("BAx"), quarv::ConversionError);
    ini({{"Caminho_Base_Dados", T + "/nada/"}, {"Ano", "abc"}});
    EXPECT_THROW(CaminhoDB("BA"), quarv::ConversionError);
    EXPECT_EQ(CaminhoDB("B"), T + "/nada/ARQabc/");  // codes without arithmetic take the year as written
    // A missing Ano counts as empty text: B simply gives ARQ with nothing after it, while B2A has
    // to subtract from it and cannot convert it.
    ini({{"Caminho_Base_Dados", T + "/nada/"}});
    EXPECT_EQ(CaminhoDB("B"), T + "/nada/ARQ/");
    EXPECT_THROW(CaminhoDB("B2A"), quarv::ConversionError);
}

TEST_F(KwenIniFixture, IniFolderLookup) {
    ini({{"Ano", "2019"}});
    EXPECT_EQ(camIniUsuario("KWEN.INI", false), T + "/ini/");
    EXPECT_EQ(caminhoKwenIni(), T + "/ini/KWEN.INI");

    // Without the file in KWEN_INI_DIR, the executable's folder.
    EXPECT_EQ(camIniUsuario("OUTRO.INI", false), T + "/exe/");
}

TEST(CamIniUsuario, TerminalServicesPerUserCopy) {
    QTemporaryDir tmp;
    const QString T = tmp.path();
    // Empty rather than pointing to a folder, so that the search gets as far as the executable's
    // folder and the per-user rule.
    EnvVar noDir("KWEN_INI_DIR", "");
    // Moves the per-user settings under the temporary root, which keeps the test away from the
    // real ones of whoever runs it.
    EnvVar xdg("XDG_CONFIG_HOME", T + "/config");
    const QString exe = T + "/Cidade Nova/QUARV/";
    QDir().mkpath(exe);
    definirPastaExecutavel(exe);
    // The blank in "Cidade Nova" becomes an underscore in the per-user path, which is why the
    // executable's folder was given a name with one.
    const QString perUser = T + "/config/Vantrell/Cidade_Nova/KWEN_8/";

    struct Row {
        const char* name;
        const char* terminal;
        bool copied;
    } rows[] = {
        {"S enables the per-user copy", "S", true},
        {"lower-case s does not", "s", false},
        {"N does not", "N", false},
        {"blanks around S are trimmed", "  S ", true},
    };
    for (const Row& r : rows) {
        // Without this, the copy made for the first row would still be there when the rows that
        // expect none are checked.
        QDir(T + "/config").removeRecursively();
        QFile::remove(exe + "KWEN.INI");
        quarv::IniFile f(exe + "KWEN.INI");
        f.writeString("KWEN", "TERMINAL_SERVICES", r.terminal);
        f.writeString("KWEN", "Ano", "2019");
        ASSERT_TRUE(f.save());
        EXPECT_EQ(camIniUsuario("KWEN.INI", false), r.copied ? perUser : exe) << r.name;
        EXPECT_EQ(QFile::exists(perUser + "KWEN.INI"), r.copied) << r.name;
    }

    // An existing per-user copy is kept (not overwritten), also with force copy.
    quarv::IniFile user(perUser + "KWEN.INI");
    // The last row left a copy with the year 2019. Writing 2020 into it marks it, so an overwrite
    // from the executable's folder would show in the year read below.
    user.writeString("KWEN", "Ano", "2020");
    ASSERT_TRUE(user.save());
    EXPECT_EQ(camIniUsuario("KWEN.INI", true), perUser);
    EXPECT_EQ(quarv::IniFile(perUser + "KWEN.INI").readString("KWEN", "Ano"), "2020");

    // A per-user folder that cannot be made falls back to the executable's folder.
    QDir(T + "/config").removeRecursively();
    // A plain file now has the name of the settings folder, so no folder can be created beneath it
    // and the per-user copy fails.
    QFile blocker(T + "/config");
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    EXPECT_EQ(camIniUsuario("KWEN.INI", false), exe);
    // Cleared by hand because this test does not use the fixture; the two environment variables
    // are restored by their own objects.
    definirPastaExecutavel(QString());
}
