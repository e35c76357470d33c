/*
 * Counts heartbeat ticks on virtual time while option 8 switches them on and off. ticksDuring
 * empties the shared report list, advances the queue and counts what arrived, so a count covers
 * one span alone. The switch counts its references, and the tests also take the callback away and
 * switch off from inside a tick.
 */
#include "BthpFixture.h"

#include <algorithm>

using namespace std::chrono_literals;
using namespace kuldar;
using namespace kuldar::test;

namespace {

class BthpHeartbeat : public BthpTest {
protected:
    std::size_t ticksDuring(MainQueue::Duration span) {
        bleReports().clear();
        queue.advance(span);
        const auto codes = codesOf(bleReports());
        EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [](int code) { return code == Bthp_OpHeartbeat; }));
        return codes.size();
    }
};

TEST_F(BthpHeartbeat, TicksEvery32MillisecondsWhileSwitchedOn) {
    EXPECT_EQ(Bthp_option(8, 1), 1);
    EXPECT_TRUE(log.containsInfo("btle-heartbeat on"));
    // The first tick is due at 32 ms: 31 ms give none, and 1 ms more gives one.
    EXPECT_EQ(ticksDuring(31ms), 0u);
    EXPECT_EQ(ticksDuring(1ms), 1u);
    EXPECT_EQ(ticksDuring(320ms), 10u);
    EXPECT_EQ(Bthp_option(8, 0), 0);
    EXPECT_TRUE(log.containsInfo("btle-heartbeat off"));
    EXPECT_EQ(ticksDuring(1s), 0u);
}

TEST_F(BthpHeartbeat, RunsUntilTheLastReferenceIsDropped) {
    Bthp_option(8, 1);
    Bthp_option(8, 1);
    Bthp_option(8, 0);
    EXPECT_EQ(ticksDuring(64ms), 2u);
    Bthp_option(8, 0);
    EXPECT_EQ(ticksDuring(1s), 0u);
    Bthp_option(8, 0);  // one off too many changes nothing
    Bthp_option(8, 1);
    // Had the extra off taken the count to -1, this on would only bring it back to 0 and nothing
    // would tick.
    EXPECT_EQ(ticksDuring(32ms), 1u);
}

TEST_F(BthpHeartbeat, TicksWithoutACallbackGoNowhereAndTheTimerKeepsRunning) {
    Bthp_option(8, 1);
    Bthp_setCallback(nullptr);
    EXPECT_EQ(ticksDuring(100ms), 0u);
    Bthp_setCallback(recordBleReport);
    EXPECT_EQ(ticksDuring(32ms), 1u);
}

int switchOffOnTick(int code, void* object, const Bthp_CallbackArgs* args) {
    recordBleReport(code, object, args);
    if (code == Bthp_OpHeartbeat) Bthp_option(8, 0);
    return 0;
}

TEST_F(BthpHeartbeat, ACallbackMaySwitchItOffFromATick) {
    Bthp_setCallback(switchOffOnTick);
    Bthp_option(8, 1);
    EXPECT_EQ(ticksDuring(1s), 1u);
    EXPECT_EQ(queue.pendingCount(), 0u);
}

}  // namespace
