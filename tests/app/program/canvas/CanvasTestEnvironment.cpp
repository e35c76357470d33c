// The suite's user folders live in a temporary home; the road test's page runs in QtWebEngine
// offscreen.
#include "tests/app/foundation/config/ConfigTestEnvironment.h"
#include "tests/support/WebEngineTest.h"

#include <QCoreApplication>

namespace {

class CanvasTestEnvironment : public kuldar::test::ConfigTestEnvironment {
public:
    void SetUp() override {
        ConfigTestEnvironment::SetUp();
        kuldar::test::useWebEngineOffscreen();
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new CanvasTestEnvironment);

}  // namespace
