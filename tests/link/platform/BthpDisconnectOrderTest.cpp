// The end of a robot's link reaches the platform from two sources, the central's report of the
// lost link and the peripheral's observed state, in any order relative to the host's disconnect
// and to a new record of the same robot connecting. Whatever the order, the record that held
// the link hears of its end exactly once, a newer record never hears of it, and the repeated
// report is no error, also once the old record has been let go.
#include "BthpFixture.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using namespace kuldar;
using namespace kuldar::test;

namespace {

enum class Event {
    HostDisconnects,    // the host asks to disconnect the record holding the link
    CentralReport,      // the central reports the link lost
    StateReport,        // the peripheral's state is seen to become disconnected
    Turn,               // the main queue runs what is posted
    NewRecordConnects,  // the host connects a new record of the same robot
    NewLinkUp,          // the backend brings the new record's link up
};

struct EndOrder {
    const char* name;
    std::vector<Event> events;
};

using enum Event;

const std::vector<EndOrder> kOrders = {
    {"the host asks, one loss report follows", {HostDisconnects, Turn, CentralReport, Turn}},
    {"central first", {HostDisconnects, Turn, CentralReport, Turn, StateReport, Turn}},
    {"state first", {HostDisconnects, Turn, StateReport, Turn, CentralReport, Turn}},
    {"both in one turn", {HostDisconnects, Turn, CentralReport, StateReport, Turn}},
    {"both before the request reaches the backend", {HostDisconnects, CentralReport, StateReport, Turn}},
    {"state seen as the host asks", {StateReport, HostDisconnects, Turn, CentralReport, Turn}},
    {"the robot ends the link, then the host asks", {CentralReport, Turn, HostDisconnects, Turn, StateReport, Turn}},
    {"an old record's reports after a reconnect",
     {HostDisconnects, NewRecordConnects, Turn, CentralReport, Turn, StateReport, NewLinkUp, Turn}},
    {"an old record's reports in the new record's turn",
     {HostDisconnects, NewRecordConnects, CentralReport, StateReport, NewLinkUp, Turn}},
    {"an old record's late state after the new link is up",
     {HostDisconnects, Turn, CentralReport, Turn, NewRecordConnects, Turn, StateReport, NewLinkUp, Turn}},
};

class BthpDisconnectOrder : public BthpTest, public ::testing::WithParamInterface<EndOrder> {
protected:
    int statusReports(void* peripheral, int status) const
    {
        return static_cast<int>(std::count_if(bleReports().begin(), bleReports().end(), [&](const BleReport& report) {
            return report.code == Bthp_OpPeripheralStatus && report.object == peripheral && report.args.status == status;
        }));
    }
};

TEST_P(BthpDisconnectOrder, TheRecordHoldingTheLinkHearsOfItsEndOnce)
{
    void* old = connectedPeripheral();
    backend.answersLinkRequests = false;
    void* newer = nullptr;
    bool released = false;
    for (const Event event : GetParam().events) {
        switch (event) {
        case HostDisconnects:
            if (!released) {
                EXPECT_EQ(Bthp_disconnect(old), 0);  // a released record has nothing to end
            }
            break;
        case CentralReport:
        case StateReport: backend.events->disconnected(kIdentifier); break;
        case Turn:
            queue.runUntilIdle();
            // As the core does: a record whose link has ended is let go.
            if (!released && statusReports(old, 2) > 0) released = Bthp_destroyPeripheral(old) == 0;
            break;
        case NewRecordConnects:
            ASSERT_EQ(Bthp_createPeripheral(&newer), 0);
            ASSERT_EQ(Bthp_connect(newer, discoveryString().c_str()), 0);
            break;
        case NewLinkUp: backend.events->connected(kIdentifier); break;
        }
    }
    queue.runUntilIdle();
    EXPECT_EQ(statusReports(old, 2), 1);
    if (newer) {
        EXPECT_EQ(statusReports(newer, 1), 1);
        EXPECT_EQ(statusReports(newer, 2), 0);
    }
    for (const BleReport& report : bleReports()) EXPECT_NE(report.code, Bthp_OpError);
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, BthpDisconnectOrder, ::testing::ValuesIn(kOrders),
                         [](const ::testing::TestParamInfo<EndOrder>& info) {
                             std::string name = info.param.name;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

}  // namespace
