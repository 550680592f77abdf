#pragma once
// A Qt GUI application for the report tests (fonts need one; the report core
// needs no widgets); created once.

#include <QGuiApplication>

inline QGuiApplication* reportTestApp() {
    static int argc = 1;
    static char name[] = "test_report";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QGuiApplication::instance()
                                      ? static_cast<QGuiApplication*>(QGuiApplication::instance())
                                      : new QGuiApplication(argc, argv);
    return app;
}
