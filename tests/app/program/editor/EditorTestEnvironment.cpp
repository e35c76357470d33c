// The suite's user folders live in a temporary home; its pages run in QtWebEngine offscreen.
#include "tests/app/foundation/config/ConfigTestEnvironment.h"
#include "tests/support/WebEngineTest.h"

#include <QCoreApplication>

namespace {

class EditorTestEnvironment : public kuldar::test::ConfigTestEnvironment {
public:
    void SetUp() override {
        ConfigTestEnvironment::SetUp();
        kuldar::test::useWebEngineOffscreen();
    }
    // Web views let go of on the last test's way out go before the engine's profile does.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new EditorTestEnvironment);

}  // namespace
