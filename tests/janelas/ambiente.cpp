// The application object of the window tests that measure windows: on the
// offscreen platform its one screen is 1024×768, the smallest screen the
// module is used on. Under a virtual X server (QT_QPA_PLATFORM=xcb) the
// server's screen is used as it is.

#include "app/ui/msgptbr.h"
#include "app/ui/quarvapplication.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AmbienteTela : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
        if (plataforma.isEmpty() || plataforma == "offscreen") {
            const QString arquivo = m_pasta.filePath(QStringLiteral("tela.json"));
            QFile f(arquivo);
            if (f.open(QIODevice::WriteOnly))
                f.write(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1024, "height": 768,
                             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            f.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(arquivo));
        }
        static int argc = 1;
        static char nome[] = "quarv_testes";
        static char* argv[] = {nome, nullptr};
        m_app = new TQuarvApplication(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("QUARV"));
        InstalarTextosPortugues(*m_app);
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QTemporaryDir m_pasta;
    TQuarvApplication* m_app = nullptr;
};

const auto* const registro = ::testing::AddGlobalTestEnvironment(new AmbienteTela);

}  // namespace
