// A host thread drives the core while the main queue delivers the platforms' reports.
#include "link/bridge/ConvenienceBridge.h"
#include "tests/link/bridge/BridgeRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using test::BridgeRig;

int countResponse(void*, uint8_t, uint8_t, const uint8_t*, uint32_t, uint8_t) { return 0; }

// Every call of the loop is one a host may make from its own thread; the robots' links stay on
// the main queue. Run under the sanitizers, this finds use of freed robots and bridges.
void driveFromHostThread(void* toy, const std::string& absentRobot)
{
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(KCB_sendCommandToToy(toy, 0x10, 0x00, nullptr, 0, 255), 0);
        EXPECT_EQ(KCB_sendMesk(toy, "b:setapicommandqueue(enable=1;)", nullptr, nullptr), 0);
        EXPECT_EQ(KCB_addApiResponseCallback(&countResponse), 0);
        char* name = nullptr;
        uint32_t length = 0;
        EXPECT_EQ(KCB_sendMesk(nullptr, "b:createbuf(size=16;)", &name, &length), 0);
        EXPECT_EQ(KCB_sendMesk(nullptr, ("b:destroybuf(buf=" + std::string(name, length) + ";)").c_str(), nullptr, nullptr), 0);
        KCB_freeString(name);
        void* other = nullptr;
        EXPECT_EQ(KCB_createObject(&other, KCB_ObjectToy), 0);
        EXPECT_EQ(KCB_sendMesk(other, ("b:connecttoyds(ds=" + absentRobot + ";)").c_str(), nullptr, nullptr), 0);
        EXPECT_EQ(KCB_sendMesk(nullptr, "b:settoyfilter(name=prefix;prefixes=TX-;)", nullptr, nullptr), 0);
        EXPECT_GE(KCB_sendMesk(nullptr, "b:lookfortoys(timeout=0.05;)", nullptr, nullptr), 0);
        EXPECT_EQ(KCB_destroyObject(other, KCB_ObjectToy), 0);
        EXPECT_EQ(KCB_sendCommandToToy(other, 0x10, 0x00, nullptr, 0, 255), KCB_BadArgument);
        EXPECT_EQ(KCB_removeApiResponseCallback(&countResponse), 0);
    }
}

TEST(BridgeThreads, HostThreadAndMainQueueTogether)
{
    BridgeRig rig;
    const auto robot = rig.world->addRobot(9);
    void* toy = rig.connect(*robot);

    // The robots made and destroyed on the way try to reach one that is out of range: robot
    // objects racing for one robot are the platform's matter, not the bridge's.
    std::atomic<bool> done{false};
    std::thread host([&] {
        driveFromHostThread(toy, "TX-GONE/L-60/5157A000-0000-4000-8000-0000000000FF");
        done.store(true);
    });
    while (!done.load()) rig.queue.advance(5ms);
    host.join();
    rig.queue.advance(5s);

    EXPECT_TRUE(robot->isLinked());
    EXPECT_EQ(rig.statesOf(toy), (std::vector<int>{1, 2}));
    EXPECT_FALSE(rig.responses().empty());
    EXPECT_EQ(ConvenienceBridge::instance()->toys().size(), 1U);
}

}  // namespace
}  // namespace kuldar
