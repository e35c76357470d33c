#include "BthpFixture.h"

using namespace kuldar;
using namespace kuldar::test;

namespace {

using BthpCallback = BthpTest;

TEST_F(BthpCallback, APowerReportThatFoundNoCallbackIsDeliveredOnceBySetCallback) {
    Bthp_setCallback(nullptr);
    backend.setPower(BlePowerState::PoweredOff);
    backend.setPower(BlePowerState::PoweredOn);
    queue.runUntilIdle();
    EXPECT_TRUE(bleReports().empty());
    ASSERT_FALSE(log.errors().empty());
    EXPECT_NE(log.errors()[0].find("bthLeCallback is not set -- will not receive messages\n"), std::string::npos);

    EXPECT_EQ(Bthp_setCallback(recordBleReport), 0);
    ASSERT_EQ(codesOf(bleReports()), (std::vector<int>{Bthp_OpPoweredOn})) << "the latest state, at once";
    EXPECT_EQ(bleReports()[0].object, nullptr);

    Bthp_setCallback(nullptr);
    Bthp_setCallback(recordBleReport);
    queue.runUntilIdle();
    EXPECT_EQ(bleReports().size(), 1u);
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
    EXPECT_EQ(codesOf(bleReports()), (std::vector<int>{Bthp_OpWillSleep, Bthp_OpDidWake}));
    EXPECT_TRUE(log.containsInfo("System did wake\n"));
}

TEST_F(BthpCallback, ReportsOnTheirWayWhenThePlatformIsResetAreDropped) {
    backend.setPower(BlePowerState::PoweredOff);
    BthPlatform::instance().resetForTesting();
    Bthp_setCallback(recordBleReport);
    queue.runUntilIdle();
    EXPECT_TRUE(bleReports().empty());
}

}  // namespace
