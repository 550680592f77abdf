// One application object for every test of the windows (the shell's and
// COLARE's test programs), on the offscreen platform, with the module's
// Portuguese texts.

#include "app/ui/msgptbr.h"
#include "app/ui/quarvapplication.h"

#include <gtest/gtest.h>

namespace {

class AmbienteQt : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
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
    TQuarvApplication* m_app = nullptr;
};

const auto* const registro = ::testing::AddGlobalTestEnvironment(new AmbienteQt);

}  // namespace
