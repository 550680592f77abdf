#pragma once
// A QApplication for the report tests (fonts need one); created once.

#include <QApplication>

inline QApplication* reportTestApp() {
    static int argc = 1;
    static char name[] = "test_report";
    static char* argv[] = {name, nullptr};
    static QApplication* app = QApplication::instance()
                                   ? static_cast<QApplication*>(QApplication::instance())
                                   : new QApplication(argc, argv);
    return app;
}
