// One QApplication for the whole test executable (reports measure fonts and
// the preview is a window). The harness runs it offscreen.
#include <QApplication>

#include <gtest/gtest.h>

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_platform_report";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
