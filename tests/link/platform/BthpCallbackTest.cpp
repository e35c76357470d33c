/*
 * Checks what becomes of platform reports while no callback is set. Reports are posted to the main
 * queue; power, sleep and wake reports that find no callback are held back and handed over by the
 * next Bthp_setCallback, while a peripheral's report is lost and logged. Each test therefore
 * chooses with care when it runs the queue and when it swaps the callback.
 */
#include "BthpFixture.h"

#include <algorithm>

using namespace kuldar;
using namespace kuldar::test;

namespace {

using BthpCallback = BthpTest;

// The platform starts before the core sets its callback: a held-back power report is not lost,
// and nothing is logged for it.
TEST_F(BthpCallback, APowerReportThatFoundNoCallbackIsDeliveredOnceBySetCallback) {
    Bthp_setCallback(nullptr);
    backend.setPower(BlePowerState::PoweredOff);
    backend.setPower(BlePowerState::PoweredOn);
    queue.runUntilIdle();
    EXPECT_TRUE(bleReports().empty());
    for (const auto& line : log.errors()) EXPECT_EQ(line.find("bthLeCallback is not set"), std::string::npos);

    EXPECT_EQ(Bthp_setCallback(recordBleReport), 0);
    // The queue has not run since the callback was set, so delivery happens inside
    // Bthp_setCallback. PoweredOn has replaced the earlier PoweredOff.
    ASSERT_EQ(codesOf(bleReports()), (std::vector<int>{Bthp_OpPoweredOn})) << "the latest state, at once";
    EXPECT_EQ(bleReports()[0].object, nullptr);

    // Setting the callback a second time must not deliver the same report again.
    Bthp_setCallback(nullptr);
    Bthp_setCallback(recordBleReport);
    queue.runUntilIdle();
    EXPECT_EQ(bleReports().size(), 1u);
}

TEST_F(BthpCallback, AReportLostForWantOfACallbackIsLoggedOnce) {
    void* peripheral = connectedPeripheral();
    Bthp_setCallback(nullptr);
    Bthp_disconnect(peripheral);
    backend.events->connected(kIdentifier);
    queue.runUntilIdle();
    const auto errors = log.errors();
    // Counts matching log lines, so a message repeated for the disconnect and the connected event
    // would fail.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& line) {
                                return line.find("bthLeCallback is not set -- will not receive messages\n") !=
                                       std::string::npos;
                            }),
              1);
}

TEST_F(BthpCallback, GetCallbackGivesWhatWasSetSoThatItCanBeRestored) {
    EXPECT_EQ(Bthp_getCallback(), &recordBleReport);
    Bthp_setCallback(nullptr);
    EXPECT_EQ(Bthp_getCallback(), nullptr);
}

TEST_F(BthpCallback, SleepAndWakeAreReportedOrHeldBack) {
    BthPlatform::instance().receiveSleepNote();
    queue.runUntilIdle();
    EXPECT_EQ(codesOf(bleReports()), (std::vector<int>{Bthp_OpWillSleep}));
    EXPECT_TRUE(log.containsInfo("System will sleep\n"));

    Bthp_setCallback(nullptr);
    BthPlatform::instance().receiveWakeNote();
    queue.runUntilIdle();
    Bthp_setCallback(recordBleReport);
    // The wake report is expected without another queue run, since setting the callback hands it
    // over.
    EXPECT_EQ(codesOf(bleReports()), (std::vector<int>{Bthp_OpWillSleep, Bthp_OpDidWake}));
    EXPECT_TRUE(log.containsInfo("System did wake\n"));
}

TEST_F(BthpCallback, ReportsOnTheirWayWhenThePlatformIsResetAreDropped) {
    backend.setPower(BlePowerState::PoweredOff);
    BthPlatform::instance().resetForTesting();
    // With the callback back in place, a report that survived the reset would be recorded, whether
    // it was still queued or held back.
    Bthp_setCallback(recordBleReport);
    queue.runUntilIdle();
    EXPECT_TRUE(bleReports().empty());
}

}  // namespace
