#pragma once
// The one application object of a test program. A test program asks for it
// in its CMakeLists.txt (lc101_test(... APLICACAO Qt|Nucleo|LC101)): a test
// environment then makes it before the first test, and every test and helper
// finds it there. Offscreen, as the harness sets QT_QPA_PLATFORM.
//
//   Nucleo  a QCoreApplication (event loop, sockets, processes);
//   Qt      a QApplication (windows, fonts, message boxes);
//   LC101   the program's own application (AplicacaoLC101), so that the
//           exception routing is what the program runs.
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace teste {

// The application object, made as `Aplicacao` when the program has none yet.
template <class Aplicacao>
QCoreApplication* garanteAplicacao() {
    if (auto* existente = QCoreApplication::instance()) return existente;
    static int argc = 1;
    static char nome[] = "lc101_testes";
    static char* argv[] = {nome, nullptr};
    return new Aplicacao(argc, argv);
}

// The application made here is destroyed after the last test, before the
// process exits: the web engine's threads (the browser's tests) are stopped
// by the application's own shutdown, not left running while the program's
// static objects are destroyed, where they corrupted the heap now and then.
template <class Aplicacao>
class AmbienteAplicacao : public ::testing::Environment {
public:
    void SetUp() override {
        if (!QCoreApplication::instance()) criada_ = garanteAplicacao<Aplicacao>();
    }
    void TearDown() override {
        delete criada_;
        criada_ = nullptr;
    }

private:
    QCoreApplication* criada_ = nullptr;
};

// Registers the environment; one translation unit of each program calls it
// (tests/comum/Aplicacao*.cpp, linked by lc101_test's APLICACAO).
template <class Aplicacao>
const ::testing::Environment* registraAplicacao() {
    return ::testing::AddGlobalTestEnvironment(new AmbienteAplicacao<Aplicacao>);
}

}  // namespace teste
