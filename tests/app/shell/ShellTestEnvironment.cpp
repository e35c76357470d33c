// The application runs whole in this suite, and its editor page brings up QtWebEngine whenever the
// main screens come up: offscreen, and without the sandbox it cannot start as root.
#include "tests/support/WebEngineTest.h"

#include <gtest/gtest.h>

namespace {

class ShellTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override { kuldar::test::useWebEngineOffscreen(); }
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ShellTestEnvironment);

}  // namespace
