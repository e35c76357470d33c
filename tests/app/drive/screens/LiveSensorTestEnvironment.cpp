// The guest's settings that the live sensor panel saves live in a temporary home; the road
// test's program page runs in QtWebEngine offscreen.
#include "tests/app/foundation/config/ConfigTestEnvironment.h"
#include "tests/support/WebEngineTest.h"

#include <QCoreApplication>

namespace {

class LiveSensorTestEnvironment : public kuldar::test::ConfigTestEnvironment {
public:
    void SetUp() override {
        ConfigTestEnvironment::SetUp();
        kuldar::test::useWebEngineOffscreen();
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new LiveSensorTestEnvironment);

}  // namespace
