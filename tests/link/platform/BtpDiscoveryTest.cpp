/*
 * Checks how accessories are found and which discover handles are accepted. Starting a discovery
 * reports the accessories that the fake service already lists, and later connect events add to
 * them while it runs. Reports arrive through the queue and land in the shared list. One discovery
 * runs at a time, and starting another takes over from it.
 */
#include "BtpFixture.h"

using namespace kuldar;
using namespace kuldar::test;

namespace {

using BtpDiscovery = BtpTest;

TEST_F(BtpDiscovery, ReportsTheAccessoriesAlreadyConnected) {
    backend.accessories.push_back({"Other", "R-2", "66:77:88:99:AA:BB", {"com.velmont.robotprotocol"}});
    void* discover = nullptr;
    ASSERT_EQ(Btp_createDiscover(&discover), 0);
    EXPECT_EQ(Btp_startDiscovery(discover), 0);
    queue.runUntilIdle();

    ASSERT_EQ(codesOf(classicReports()), (std::vector<int>{Btp_OpAccessoryFound, Btp_OpAccessoryFound}));
    EXPECT_EQ(classicReports()[0].object, discover);
    EXPECT_EQ(classicReports()[0].discoveryString, "Robot/B/00:11:22:33:44:55;");
    EXPECT_EQ(classicReports()[1].discoveryString, "Other/B/66:77:88:99:AA:BB;");
    EXPECT_TRUE(log.containsInfo("acc Robot"));
    EXPECT_TRUE(log.containsInfo("connect mac:00:11:22:33:44:55 name:Robot model:R-1"));
}

TEST_F(BtpDiscovery, AccessoriesConnectingLaterAreReportedOnlyWhileDiscovering) {
    void* discover = nullptr;
    Btp_createDiscover(&discover);
    Btp_startDiscovery(discover);
    queue.runUntilIdle();
    classicReports().clear();

    // This accessory offers no protocol at all and is still reported, so finding does not depend
    // on the robot protocol; connecting does.
    backend.events->accessoryConnected({"Late", "R-3", "AA:AA:AA:AA:AA:AA", {}});
    queue.runUntilIdle();
    ASSERT_EQ(classicReports().size(), 1u);
    EXPECT_EQ(classicReports()[0].discoveryString, "Late/B/AA:AA:AA:AA:AA:AA;");

    EXPECT_EQ(Btp_stopDiscovery(discover), 0);
    backend.events->accessoryConnected({"Later", "R-3", "BB:BB:BB:BB:BB:BB", {}});
    queue.runUntilIdle();
    // The list was not cleared after the first event, so a count still at 1 shows that the second
    // accessory went unreported.
    EXPECT_EQ(classicReports().size(), 1u);
}

// The accessory's "connected" event was on its way when discovery listed it: one report. Once it
// has gone and comes back, it is reported again.
TEST_F(BtpDiscovery, AnAccessoryListedAndStillArrivingIsReportedOnce) {
    backend.accessories.push_back({"Late", "R-3", "AA:AA:AA:AA:AA:AA", {}});
    void* discover = nullptr;
    Btp_createDiscover(&discover);
    // The event is sent before the start but handled when the queue runs, by which time the
    // discovery has listed the same address.
    backend.events->accessoryConnected(backend.accessories.back());
    Btp_startDiscovery(discover);
    queue.runUntilIdle();
    std::vector<std::string> found;
    for (const auto& report : classicReports()) found.push_back(report.discoveryString);
    EXPECT_EQ(found, (std::vector<std::string>{"Robot/B/00:11:22:33:44:55;", "Late/B/AA:AA:AA:AA:AA:AA;"}));

    classicReports().clear();
    // Leaving makes the platform forget that it has reported this address; otherwise the return
    // would be taken for a duplicate.
    backend.events->accessoryDisconnected("AA:AA:AA:AA:AA:AA");
    backend.events->accessoryConnected(backend.accessories.back());
    queue.runUntilIdle();
    ASSERT_EQ(classicReports().size(), 1u);
    EXPECT_EQ(classicReports()[0].discoveryString, "Late/B/AA:AA:AA:AA:AA:AA;");
}

TEST_F(BtpDiscovery, OneDiscoveryAtATime) {
    void* first = nullptr;
    void* second = nullptr;
    Btp_createDiscover(&first);
    Btp_createDiscover(&second);
    EXPECT_EQ(Btp_startDiscovery(first), 0);
    // Starting the discovery that already runs is an error, unlike starting a different one, which
    // replaces it.
    EXPECT_EQ(Btp_startDiscovery(first), -110);
    EXPECT_EQ(Btp_startDiscovery(second), 0);
    EXPECT_EQ(Btp_startDiscovery(first), 0) << "starting the second stopped the first";
    EXPECT_EQ(Btp_destroyDiscover(first), 0);
    EXPECT_EQ(Btp_destroyDiscover(first), -1);
    EXPECT_TRUE(log.containsInfo("Destroying discover 1\n"));
}

TEST_F(BtpDiscovery, WithoutAnAccessoryServiceDiscoveryFailsAndCanBeRetried) {
    backend.isAvailable = false;
    void* discover = nullptr;
    Btp_createDiscover(&discover);
    EXPECT_EQ(Btp_startDiscovery(discover), -116);
    ASSERT_FALSE(log.errors().empty());
    EXPECT_NE(log.errors()[0].find("no accessory mgr"), std::string::npos);
    backend.isAvailable = true;
    // The failed start must not count as running, or this retry would give -110.
    EXPECT_EQ(Btp_startDiscovery(discover), 0);
}

TEST_F(BtpDiscovery, DiscoverHandlesThePlatformDoesNotHold) {
    void* peripheral = nullptr;
    Btp_createPeripheral(&peripheral);
    int stackObject = 0;
    // Null, a handle of the wrong kind and the address of an unrelated object are all refused.
    // Destroying answers -1 where starting and stopping answer -103.
    for (void* handle : {static_cast<void*>(nullptr), peripheral, static_cast<void*>(&stackObject)}) {
        EXPECT_EQ(Btp_startDiscovery(handle), -103);
        EXPECT_EQ(Btp_stopDiscovery(handle), -103);
        EXPECT_EQ(Btp_destroyDiscover(handle), -1);
    }
    EXPECT_EQ(Btp_createDiscover(nullptr), -103);
    EXPECT_EQ(Btp_createPeripheral(nullptr), -103);
}

TEST_F(BtpDiscovery, FixedAnswers) {
    EXPECT_EQ(Btp_init(), 0);
    EXPECT_EQ(Btp_getPaired(), -200);
    EXPECT_EQ(Btp_getCallback(), &recordClassicReport);
    // Null is a valid setting and reads back as null.
    Btp_setCallback(nullptr);
    EXPECT_EQ(Btp_getCallback(), nullptr);
}

}  // namespace
