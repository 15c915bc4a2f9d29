// One QApplication for the whole test executable: the windows of the core
// (backdrops, wait window, report previews) need it. Offscreen, as the
// harness sets QT_QPA_PLATFORM.
#include <QApplication>

#include <gtest/gtest.h>

namespace {

class AplicacaoQt : public ::testing::Environment {
public:
    void SetUp() override {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char nome[] = "test_core";
            static char* argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
    }
};

const auto* const registrada = ::testing::AddGlobalTestEnvironment(new AplicacaoQt);

}  // namespace
