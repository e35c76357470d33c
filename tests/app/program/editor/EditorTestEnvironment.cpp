// The suite's user folders live in a temporary home; its pages run in QtWebEngine offscreen.
#include "tests/app/shell/config/ConfigTestEnvironment.h"
#include "tests/support/WebEngineTest.h"

namespace {

class EditorTestEnvironment : public kuldar::test::ConfigTestEnvironment {
public:
    void SetUp() override {
        ConfigTestEnvironment::SetUp();
        kuldar::test::useWebEngineOffscreen();
    }
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new EditorTestEnvironment);

}  // namespace
