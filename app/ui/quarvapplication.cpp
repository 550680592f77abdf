#include "app/ui/quarvapplication.h"

#include "app/traducaoerros.h"
#include "app/uiservices.h"

TQuarvApplication::TQuarvApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void TQuarvApplication::AppException(const std::exception& e)
{
    try {
        quarv::mostrarErro(quarv::traduzirExcecao(e));
    } catch (...) {
    }
}

bool TQuarvApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        AppException(e);
    } catch (...) {
        try {
            quarv::ui().showMessage(quarv::MessageKind::Info, QStringLiteral("Atenção"),
                                    QStringLiteral("O seguinte erro ocorreu...\rErro desconhecido."));
        } catch (...) {
        }
    }
    return false;
}
