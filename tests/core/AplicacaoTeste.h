#pragma once
#include <QApplication>

// The one QApplication of a test executable (windows need a QApplication,
// not a QCoreApplication). Every test of this folder that needs Qt calls it.
inline QApplication* aplicacaoTeste() {
    if (auto* a = qobject_cast<QApplication*>(QCoreApplication::instance())) return a;
    static int argc = 1;
    static char nome[] = "test_core";
    static char* argv[] = {nome, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return a;
}
