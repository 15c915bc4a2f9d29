// One application object for the whole test executable: the windows of the
// core (backdrops, wait window, report previews) need it. It is the
// program's own (AplicacaoLC101), so that the tests of the exception routing
// run too. Offscreen, as the harness sets QT_QPA_PLATFORM.
#include <gtest/gtest.h>

#include "core/ErroBanco.h"

namespace {

class AplicacaoQt : public ::testing::Environment {
public:
    void SetUp() override {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char nome[] = "test_core";
            static char* argv[] = {nome, nullptr};
            new AplicacaoLC101(argc, argv);
        }
    }
};

const auto* const registrada = ::testing::AddGlobalTestEnvironment(new AplicacaoQt);

}  // namespace
