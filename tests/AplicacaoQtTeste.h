#pragma once
// One application object for a whole test executable: the windows (backdrops,
// wait window, report previews) need it. It is the program's own
// (AplicacaoLC101), so that the exception routing is what the program runs.
// Offscreen, as the harness sets QT_QPA_PLATFORM. Including this header in
// any test file of an executable is enough; the object is made once.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/ErroBanco.h"

namespace teste {

class AplicacaoQt : public ::testing::Environment {
public:
    void SetUp() override {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char nome[] = "lc101_testes";
            static char* argv[] = {nome, nullptr};
            new AplicacaoLC101(argc, argv);
        }
    }
};

inline const ::testing::Environment* const aplicacaoQtRegistrada = ::testing::AddGlobalTestEnvironment(new AplicacaoQt);

}  // namespace teste
