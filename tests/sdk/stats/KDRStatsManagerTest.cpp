/*
 * Checks that the stats manager profiles a ready robot between enable() and disable() and stays
 * silent before and after, with a recording HTTP client standing in for the network.
 */
#include "sdk/stats/KDRStatsManager.h"

#include "sdk/toybox/KDRToyBox.h"
#include "tests/sdk/stats/StatsTestSupport.h"

#include <gtest/gtest.h>

namespace kdr::test {
namespace {

class KDRStatsManagerTest : public RecordingToyTest {
protected:
    const std::shared_ptr<RecordingHttpClient> http = std::make_shared<RecordingHttpClient>();
};

TEST_F(KDRStatsManagerTest, ReadyRobotsAreProfiledOnlyWhileEnabled)
{
    const auto manager = KDRStatsManager::create(KDRToyBox::sharedInstance());
    manager->configure(testStatsConfiguration(), http, fixedStatsSources());
    const auto toy = makeRecordingToy<V2StatsToy>("ZU-1234", KDRToyTypeZuno);
    // Being configured is not enough: before enable() the robot is sent no question.
    manager->toyReady(toy);
    EXPECT_TRUE(toy->takeSent().empty());

    manager->enable();
    EXPECT_TRUE(manager->isEnabled());
    // Set before the robot is reported, so that the upload goes to the staging host checked below.
    manager->changeEnvironment(1);
    manager->toyReady(toy);
    EXPECT_EQ(toy->takeSent().size(), 5u);
    // One answer for each of the five questions, since an incomplete profile would not be posted.
    toy->respond(0x1F, 39, {0x00, 0x2A});
    toy->respond(0x11, 40, {'Z', 'U', 'N'});
    toy->respond(0x11, 19, {0x01, 0x00});
    toy->respond(0x11, 18, {0x09});
    toy->respond(0x11, 6, {'a'});
    core.queue.runUntilIdle();
    ASSERT_EQ(http->requests.size(), 1u);
    EXPECT_EQ(http->requests[0].url, "https://staging.example.test/api/v1/ingress/zuno");

    manager->disable();
    manager->toyReady(toy);
    EXPECT_TRUE(toy->takeSent().empty());
}

}  // namespace
}  // namespace kdr::test
