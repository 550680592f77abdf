#pragma once
// The application object: every exception that reaches the event loop is
// explained by the application-wide handler (a Portuguese message box), and
// every window opens within the screen (the smallest in use is 1024×768).

#include <QApplication>

class TQuarvApplication : public QApplication {
    Q_OBJECT
public:
    TQuarvApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the handler's boxes for an exception; never throws.
    static void AppException(const std::exception& e);
};
