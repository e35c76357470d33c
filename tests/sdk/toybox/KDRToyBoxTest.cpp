// The toy box against the real link core: what it asks of the core for each scan, connection and
// put-away, and what its listeners hear of each robot's states.
#include "sdk/toybox/KDRToyBox.h"

#include "tests/sdk/toybox/ToyBoxRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace kdr::test {
namespace {

using namespace std::chrono_literals;
using Texts = std::vector<std::string>;

// Matches a whole line exactly, never part of one, so an expected log line has to be given with
// its level and every value in it.
bool contains(const Texts& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// One filter with the transcript it should leave when its scans start and when they stop. Both
// lists are compared in order, so a case also fixes which scan goes first when a filter needs the
// classic one and the Bluetooth LE one.
struct ScanCase {
    std::optional<Texts> types;  // none: the "anything" filter
    Texts started;
    Texts stopped;
};

// Each start and each stop is asked for twice and the transcript compared only after the second
// call, so a repeat that sent anything more to the core would show up as extra entries.
TEST(KDRToyBoxTest, EachFilterStartsAndStopsItsScans)
{
    // A filter of nothing but "Kuldar" starts the classic scan alone. Mixed with "ZU" it starts
    // both scans, and the prefixes of the Bluetooth LE filter still include Kuldar.
    const std::vector<ScanCase> cases{
        {std::nullopt, {"create", "b:settoyfilter(name=anything;)", "b:lookfortoys"}, {"b:stoplookfortoys", "destroy"}},
        {Texts{"ZU", "NX"}, {"create", "b:settoyfilter(name=prefix;prefixes=ZU,NX;)", "b:lookfortoys"},
         {"b:stoplookfortoys", "destroy"}},
        {Texts{"Kuldar", "ZU"},
         {"create classic", "create", "b:btscanstart", "b:settoyfilter(name=prefix;prefixes=Kuldar,ZU;)",
          "b:lookfortoys"},
         {"b:stoplookfortoys", "destroy classic", "b:stoplookfortoys", "destroy"}},
        {Texts{"Kuldar"}, {"create classic", "b:btscanstart"}, {"b:stoplookfortoys", "destroy classic"}},
    };
    for (const auto& scan : cases) {
        SCOPED_TRACE(scan.started.back());
        ToyBoxRig rig;
        const KDRToyFilter filter = scan.types ? KDRToyFilter::filterWithTypes(*scan.types) : KDRToyFilter();
        rig.box->lookForToys(filter);
        // A copy is passed, so the toy box has to recognise a running filter by its value and not
        // by the object it was given.
        rig.box->lookForToys(KDRToyFilter(filter));
        // Reading the transcript also empties it: the comparison after the stops sees only what
        // the stops sent.
        EXPECT_EQ(rig.transcript(), scan.started);
        rig.box->stopLookingForToys(filter);
        rig.box->stopLookingForToys(filter);
        EXPECT_EQ(rig.transcript(), scan.stopped);
        EXPECT_EQ(rig.boxLines(), (Texts{"WARNING >> Already looking for toys with that filter!",
                                         "WARNING >> Not looking for toys with that filter!"}));
    }
}

// Follows one waiting connection past a robot that isn't the one asked for. ZU-2 is reported as
// any find is and leaves the scan running; TX-1 ends the scan and is connected with no found
// event.
TEST(KDRToyBoxTest, ARobotFoundForAWaitingConnectionIsReadiedWithoutAFoundEvent)
{
    ToyBoxRig rig;
    rig.box->connectToyByName("TX-1");
    // The second request names a robot already waited for, so it only logs a warning. The
    // transcript below holds a single scan for the two calls.
    rig.box->readyToyWithName("TX-1");
    EXPECT_EQ(rig.transcript(), (Texts{"create", "b:settoyfilter(name=prefix;prefixes=TX-1;)", "b:lookfortoys"}));

    rig.found("ZU-2");
    EXPECT_EQ(rig.listener->take(), (Texts{"found ZU-2 type 9 id " + std::string(ToyBoxRig::kFarAway) + " rssi -60"}));
    ASSERT_EQ(rig.listener->found.size(), 1U);
    // The info handed to listeners keeps the discovery string the robot was found with, which is
    // what a later connection sends to the core.
    EXPECT_EQ(rig.listener->found[0].string(), ToyBoxRig::bleString("ZU-2"));
    EXPECT_TRUE(rig.transcript().empty());

    // The robot is created in the core first, then the scan is stopped and its discover object
    // destroyed, and only then is the connection sent. The entry "create" here is the robot's,
    // "destroy" the scan's.
    rig.found("TX-1");
    EXPECT_TRUE(rig.listener->take().empty());
    EXPECT_EQ(rig.transcript(),
              (Texts{"create", "b:stoplookfortoys", "destroy", "b:connecttoyds(ds=" + ToyBoxRig::bleString("TX-1") + ";)"}));
    EXPECT_EQ(rig.boxLines(), (Texts{"WARNING >> Already getting toy ready by that name!",
                                     "INFO >> Created a toy of type KDRTX4Toy"}));
    ASSERT_TRUE(rig.newestToy());
    EXPECT_EQ(rig.newestToy()->name(), "TX-1");
}

// The class is chosen before the core makes a robot: a model without one leaves nothing in the
// core, and whoever asked hears that it failed.
TEST(KDRToyBoxTest, AModelWithoutAClassCreatesNoRobotAndFails)
{
    for (const std::string name : {"GX-1", "VT-1", "WQ-1", "YF-1", "PT-1", "Kuldar-1", "QQ-1"}) {
        SCOPED_TRACE(name);
        ToyBoxRig rig;
        rig.box->connectToyByName(name);
        // Empties the transcript of the scan's start, so the next comparison holds only what
        // finding the robot caused.
        rig.transcript();
        rig.found(name);
        // The scan ends as for any awaited robot, but there is no "create" entry: the missing
        // class was noticed before the core was asked for a robot.
        EXPECT_EQ(rig.transcript(), (Texts{"b:stoplookfortoys", "destroy"}));
        EXPECT_EQ(rig.listener->take(), (Texts{"failed " + name + " code -1 Could not create toy."}));
        const auto type = KDRDiscoveryInfo::initWithDiscoveryString(ToyBoxRig::bleString(name))->type();
        EXPECT_TRUE(contains(rig.boxLines(), "ERROR >> Could not create toy of type " + std::to_string(type)));
        // The name can be asked for again.
        rig.box->connectToyByName(name);
        // Three entries are a complete scan start: create, settoyfilter, lookfortoys. A name still
        // recorded as waiting would have given a warning and none of them.
        EXPECT_EQ(rig.transcript().size(), 3U);
    }

    // A factory with no models and no classic model makes even the classic robot fail. Only the
    // classic scan is ended by that; the expected entries leave the Bluetooth LE scan for ZU
    // alone.
    ToyBoxRig rig(KDRToyModelFactory({}, std::nullopt));
    rig.box->lookForToys(KDRToyFilter::filterWithTypes({"Kuldar", "ZU"}));
    rig.transcript();
    rig.hear(nullptr, "b:btscanfound(ds=" + ToyBoxRig::classicString("Kuldar-0A1B") + ")");
    EXPECT_EQ(rig.transcript(), (Texts{"b:btscanstop", "destroy classic"}));
    EXPECT_EQ(rig.listener->take(), (Texts{"failed Kuldar-0A1B code -1 Could not create toy."}));
}

// A state the core reports for a connecting toy, the events listeners should hear, and whether the
// toy box still holds the toy afterwards.
struct StateCase {
    int state;
    Texts heard;
    bool kept;
};

// Each state is sent to a toy that has not been ready yet. States 0 and 3 end the attempt and drop
// the toy, 2 and 5 are reported and keep it, and 1, 4 and 6 pass without an event.
TEST(KDRToyBoxTest, EachStateReachesTheListenersOrPasses)
{
    const std::vector<StateCase> cases{
        {0, {"failed TX-1 code -1 Failed to connect."}, false},  // never ready: its start-up failed
        {2, {"ready TX-1"}, true},
        {3, {"failed TX-1 code -1 Failed to connect."}, false},
        {5, {"corrupt TX-1"}, true},
        {1, {}, true},
        {4, {}, true},
        {6, {}, true},
    };
    for (const auto& change : cases) {
        SCOPED_TRACE(change.state);
        ToyBoxRig rig;
        void* const native = rig.readied("TX-1");
        rig.transcript();
        rig.state(native, change.state);
        // State 2 would be heard as "ready" if the handle were accepted, so an unknown robot that
        // slipped through would add an event to the list compared next.
        rig.state(reinterpret_cast<void*>(0xBAD), 2);  // not one of the toy box's robots
        EXPECT_EQ(rig.listener->take(), change.heard);
        if (change.heard == Texts{"ready TX-1"} || change.heard == Texts{"corrupt TX-1"}) {
            EXPECT_EQ(rig.listener->toys.at(0), rig.newestToy());
        }
        EXPECT_EQ(rig.transcript(), change.kept ? Texts{} : Texts{"destroy"});
        // The listener holds the toys it was given. Without this clear its reference would keep a
        // toy alive and the expiry check below would say nothing about the toy box.
        rig.listener->toys.clear();
        EXPECT_EQ(rig.made->back().expired(), !change.kept);

        // Putting the robot away by name shows from outside whether it is still held: a kept one
        // is sent a disconnect, a dropped one only logs that nothing was found.
        rig.box->putAwayToyWithName("TX-1");
        EXPECT_EQ(rig.transcript(), change.kept ? Texts{"b:disconnecttoy"} : Texts{});
        EXPECT_EQ(contains(rig.boxLines(), "INFO >> No toy found to put away (name: TX-1)"), !change.kept);
        // A failed attempt must not block the next one: the same name is found again, gets a new
        // native handle and can become ready.
        if (!change.kept) {
            rig.box->connectToyByName("TX-1");
            rig.found("TX-1");
            rig.state(rig.newestToy()->nativeToy(), 2);
            EXPECT_NE(rig.newestToy()->nativeToy(), native);
            EXPECT_EQ(rig.listener->take(), (Texts{"ready TX-1"}));
        }
    }
}

// A robot disconnected before it was ready failed to connect, unless it was put away.
TEST(KDRToyBoxTest, DisconnectedWhileConnectingIsAFailureUnlessPutAway)
{
    ToyBoxRig rig;
    // The same final state 0 is sent to two attempts. The first was never put away and counts as a
    // failure; the second was, so it is heard as "put away", and state 4 on the way adds nothing.
    rig.state(rig.readied("TX-1"), 0);
    void* const putAway = rig.readied("TX-1");
    rig.box->putAwayToyWithName("TX-1");
    rig.state(putAway, 4);
    rig.state(putAway, 0);
    EXPECT_EQ(rig.listener->take(), (Texts{"failed TX-1 code -1 Failed to connect.", "put away TX-1"}));
}

// Three state reports are queued before any of them runs, ending with the disconnect. Listeners
// must still receive the toy with the first two, although the toy box has let go of the robot by
// the end.
TEST(KDRToyBoxTest, AReportHandsOverTheToyEvenWhenTheRobotGoesBeforeItRuns)
{
    ToyBoxRig rig;
    void* const native = rig.readied("TX-1");
    for (const char* text : {"b:toychangedstate(state=2;)", "b:toychangedstate(state=5;)", "b:toychangedstate(state=0;)"}) {
        KDRCoreBridge_meskCallback(native, text);
    }
    rig.core.queue.runUntilIdle();
    EXPECT_EQ(rig.listener->take(), (Texts{"ready TX-1", "corrupt TX-1", "put away TX-1"}));
    // Two toys for three events: "put away" hands over no toy. Both entries are the same object,
    // not two wrappers of one handle.
    ASSERT_EQ(rig.listener->toys.size(), 2U);
    EXPECT_EQ(rig.listener->toys[0]->nativeToy(), native);
    EXPECT_EQ(rig.listener->toys[1], rig.listener->toys[0]);
}

// The core makes the robot ready at once (its start-up only writes); the toy box waits.
TEST(KDRToyBoxTest, TheClassicBallRobotIsReadyHalfASecondLaterUnlessItWentMeanwhile)
{
    ToyBoxRig rig;
    const auto robot = rig.core.world->addRobot(KDRToyTypeKuldar);
    rig.core.queue.runUntilIdle();
    const std::string ds = SdkCoreRig::discoveryString(*robot);
    const std::string name = robot->name();
    rig.hear(nullptr, "b:btscanfound(ds=" + ds + ")");
    EXPECT_EQ(rig.transcript(), (Texts{"create", "b:btscanstop", "b:connecttoyds(ds=" + ds + ")"}));
    EXPECT_TRUE(contains(rig.boxLines(), "INFO >> Created a classic toy of type KDRKuldarToy"));
    void* const native = rig.newestToy()->nativeToy();

    // Ready is due at 500 ms. Stopping at 499 and then adding 1 pins the delay to the millisecond.
    rig.core.queue.advance(499ms);
    EXPECT_TRUE(rig.listener->take().empty());
    rig.core.queue.advance(1ms);
    EXPECT_EQ(rig.listener->take(), (Texts{"ready " + name}));

    rig.state(native, 0);
    rig.hear(nullptr, "b:btscanfound(ds=" + ds + ")");
    void* const again = rig.newestToy()->nativeToy();
    // The second connection is 200 ms old when its robot goes, so 300 ms of the wait remain. The
    // full second that follows passes the moment when ready was due, and only the failure may be
    // heard.
    rig.core.queue.advance(200ms);
    rig.state(again, 0);
    rig.core.queue.advance(1s);
    EXPECT_EQ(rig.listener->take(), (Texts{"put away " + name, "failed " + name + " code -1 Failed to connect."}));
}

// The classic platform may report the robot again while its toy connects: a second toy would open
// a second session to the same robot, and that one's end would leave the first never heard of.
TEST(KDRToyBoxTest, TheClassicBallRobotFoundAgainWhileItConnectsIsConnectedOnce)
{
    ToyBoxRig rig;
    const auto robot = rig.core.world->addRobot(KDRToyTypeKuldar);
    rig.core.queue.runUntilIdle();
    const std::string ds = SdkCoreRig::discoveryString(*robot);
    // This call only queues the report, while the next one also runs the queue. Both finds are
    // therefore handled one after the other, before the first toy can be ready.
    KDRCoreBridge_meskCallback(nullptr, ("b:btscanfound(ds=" + ds + ")").c_str());
    rig.hear(nullptr, "b:btscanfound(ds=" + ds + ")");
    EXPECT_EQ(rig.transcript(), (Texts{"create", "b:btscanstop", "b:connecttoyds(ds=" + ds + ")"}));
    rig.core.queue.advance(1s);
    EXPECT_EQ(rig.listener->take(), (Texts{"ready " + robot->name()}));
    EXPECT_EQ(rig.made->size(), 1U);
}

// The classic discover object is destroyed once, whichever filter started the classic scan, and
// a filter that also scanned Bluetooth LE still stops that scan.
TEST(KDRToyBoxTest, FindingTheClassicRobotEndsTheClassicScanOnce)
{
    for (const Texts& types : {Texts{"Kuldar"}, Texts{"Kuldar", "ZU"}}) {
        SCOPED_TRACE(types.size());
        ToyBoxRig rig;
        const auto robot = rig.core.world->addRobot(KDRToyTypeKuldar);
        const std::string ds = SdkCoreRig::discoveryString(*robot);
        const std::string connect = "b:connecttoyds(ds=" + ds.substr(0, ds.size() - 1) + ";)";
        rig.core.queue.runUntilIdle();
        const auto filter = KDRToyFilter::filterWithTypes(types);
        rig.box->lookForToys(filter);
        rig.transcript();
        // The transcript was emptied just before, so what follows begins with the scan finding the
        // robot and not with the scan's start.
        rig.core.queue.runUntilIdle();
        rig.box->stopLookingForToys(filter);
        // With Kuldar alone the find leaves nothing to stop, so the explicit stop is refused with
        // a warning. With ZU as well the Bluetooth LE scan is still running, and the stop adds the
        // last two entries. The classic object is destroyed once in both.
        if (types.size() == 1) {
            EXPECT_EQ(rig.transcript(), (Texts{"b:stoplookfortoys", "destroy classic", "create", "b:btscanstop", connect}));
            EXPECT_TRUE(contains(rig.boxLines(), "WARNING >> Not looking for toys with that filter!"));
        } else {
            EXPECT_EQ(rig.transcript(),
                      (Texts{"create", "b:btscanstop", "destroy classic", connect, "b:stoplookfortoys", "destroy"}));
        }
    }
}

// The core has one Bluetooth LE scanner with one filter. Connecting by name stops the other
// scans first, a second filter is refused while a scan runs, and readying a robot stops every
// scan: each scan can be started again afterwards.
TEST(KDRToyBoxTest, TheCoreAndTheToyBoxAgreeOnTheOneScanThatRuns)
{
    ToyBoxRig rig;
    const auto filter = KDRToyFilter::filterWithTypes({"TX"});
    rig.box->lookForToys(filter);
    rig.box->connectToyByName("ZU-9");
    EXPECT_EQ(rig.transcript(), (Texts{"create", "b:settoyfilter(name=prefix;prefixes=TX;)", "b:lookfortoys",
                                       "b:stoplookfortoys", "destroy", "create",
                                       "b:settoyfilter(name=prefix;prefixes=ZU-9;)", "b:lookfortoys"}));
    // The first filter was forgotten when the connection by name stopped its scan, so it is
    // refused as another filter, not as one already running. Both refusals send nothing to the
    // core.
    rig.box->lookForToys(filter);
    rig.box->lookForToys(KDRToyFilter());
    EXPECT_TRUE(rig.transcript().empty());
    const Texts lines = rig.boxLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "WARNING >> Already looking for toys with another filter!"), 2);

    rig.found("TX-1");
    rig.transcript();
    rig.readied("TX-1");
    EXPECT_EQ(rig.transcript(), (Texts{"create", "b:stoplookfortoys", "destroy",
                                       "b:connecttoyds(ds=" + ToyBoxRig::bleString("TX-1") + ";)"}));

    // Starting this filter again works only because readying TX-1 cleared the scan for ZU-9;
    // otherwise it would be refused as before.
    rig.box->lookForToys(filter);
    rig.box->stopLookingForToys(filter);
    rig.box->lookForToys(KDRToyFilter());
    EXPECT_EQ(rig.transcript(), (Texts{"create", "b:settoyfilter(name=prefix;prefixes=TX;)", "b:lookfortoys",
                                       "b:stoplookfortoys", "destroy", "create", "b:settoyfilter(name=anything;)",
                                       "b:lookfortoys"}));
    EXPECT_FALSE(contains(rig.boxLines(), "WARNING >> Already looking for toys with that filter!"));
    EXPECT_FALSE(contains(rig.boxLines(), "WARNING >> Already getting toy ready by that name!"));
}

// The core passes robots whose names begin with the name asked for, in any case: the toy box
// readies the one it passes.
TEST(KDRToyBoxTest, ANameIsMatchedAsTheCoreMatchesIt)
{
    ToyBoxRig rig;
    rig.box->connectToyByName("tx-1");
    rig.transcript();
    rig.found("TX-1234");
    // No found event is heard, so the robot was taken as the one waited for despite its longer
    // name and different case.
    EXPECT_TRUE(rig.listener->take().empty());
    ASSERT_TRUE(rig.newestToy());
    EXPECT_EQ(rig.newestToy()->name(), "TX-1234");
}

// Takes one toy through ready, put away and disconnected, then connects the same name again. The
// toy is let go in two steps: the disconnect is sent at once, the core's robot is destroyed only
// when state 0 comes back.
TEST(KDRToyBoxTest, APutAwayToyIsDroppedAndAReconnectMakesAFreshOne)
{
    ToyBoxRig rig;
    void* const first = rig.readied("TX-1");
    rig.state(first, 2);
    auto toy = rig.listener->toys.at(0);
    rig.listener->toys.clear();
    rig.transcript();

    rig.box->putAwayToy(toy);
    rig.box->putAwayToyWithName("TX-1");  // on its way already
    rig.box->putAwayToy(nullptr);
    rig.box->putAwayNativeToy(nullptr);
    // One disconnect for four calls: the repeat by name and the two null calls reach the log but
    // not the core.
    EXPECT_EQ(rig.transcript(), (Texts{"b:disconnecttoy"}));
    for (const char* line : {"INFO >> Put toy (type: KDRTX4Toy, name: TX-1) away", "INFO >> Put toy (name: TX-1) away",
                             "INFO >> No toy found to put away (name: TX-1)", "INFO >> Not toy provided to put away"}) {
        EXPECT_TRUE(contains(rig.boxLines(), line)) << line;
    }

    rig.state(first, 0);
    EXPECT_EQ(rig.transcript(), (Texts{"destroy"}));
    // The test's own reference is the last one expected. If the toy expires here, the toy box kept
    // none after the disconnect.
    toy.reset();
    EXPECT_TRUE(rig.made->at(0).expired());

    rig.box->connectToyByName("TX-1");
    rig.found("TX-1");
    void* const second = rig.newestToy()->nativeToy();
    EXPECT_NE(second, first);
    rig.state(second, 2);
    EXPECT_EQ(rig.listener->take(), (Texts{"ready TX-1", "put away TX-1", "ready TX-1"}));
    EXPECT_EQ(rig.listener->toys.at(0)->nativeToy(), second);
}

// With the core stopped, the calls that start scans only log the error, while readying a robot
// also tells the listeners and passes on the core's own code, -1801, in place of the usual -1.
TEST(KDRToyBoxTest, WhatTheCoreCannotDoIsLoggedAndReported)
{
    ToyBoxRig rig;
    rig.core.bridge().final();
    rig.box->lookForToys(KDRToyFilter());
    rig.box->connectToyByName("TX-1");
    rig.box->readyToy(KDRDiscoveryInfo("TX-1", KDRToyTypeTX4, "00-11", -60, ToyBoxRig::bleString("TX-1")));
    // Handed to the toy box directly, as the stopped core delivers nothing. The name can't be read
    // from the discovery string now, so no found event joins the failure below.
    rig.box->handleToyFound(*KDRMesk::initWithString("b:toyfound(ds=" + ToyBoxRig::bleString("ZU-2") + ";)"));
    rig.core.queue.runUntilIdle();
    EXPECT_EQ(rig.listener->take(), (Texts{"failed TX-1 code -1801 Could not create toy."}));
    EXPECT_EQ(rig.boxLines(), (Texts{"ERROR >> Could not create discover object - -1801",
                                     "ERROR >> Could not create discover object - -1801",
                                     "ERROR >> Could not create toy - -1801"}));
    EXPECT_EQ(rig.core.linesOf("KDRDiscoveryInfo"), (Texts{"WARNING >> Could not get name from discovery string!"}));

    // Nothing was recorded: the same scans start once the core runs again.
    rig.core.bridge().initBridge();
    rig.transcript();
    rig.box->lookForToys(KDRToyFilter());
    rig.box->stopLookingForToys(KDRToyFilter());
    rig.box->connectToyByName("TX-1");
    // Eight entries: three to start the first scan, two to stop it and three for the scan by name.
    // A scan wrongly recorded while the core was stopped would have been refused and made this
    // fewer.
    EXPECT_EQ(rig.transcript().size(), 8U);
}

// The toy box doesn't own its listeners, and reports reach them through the queue. One listener is
// removed before the report and one released while it is queued; neither may disturb the one that
// remains, nor may the null one.
TEST(KDRToyBoxTest, OnlyListenersStillThereWhenTheirTurnComesHear)
{
    ToyBoxRig rig;
    auto released = std::make_shared<RecordingToyStateListener>();
    const auto removed = std::make_shared<RecordingToyStateListener>();
    rig.box->addToyStateListener(nullptr);
    rig.box->addToyStateListener(released);
    rig.box->addToyStateListener(removed);
    rig.box->removeToyStateListener(removed);

    rig.box->handleToyFound(*KDRMesk::initWithString("b:toyfound(ds=" + ToyBoxRig::bleString("ZU-2") + ";)"));
    const std::weak_ptr<RecordingToyStateListener> gone = released;
    // The report is already queued and this drops the test's last reference, so the listener is
    // gone by the time its turn comes.
    released.reset();
    rig.core.queue.runUntilIdle();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(removed->events.empty());
    EXPECT_EQ(rig.listener->take().size(), 1U);
}

TEST(KDRToyBoxTest, WhenTheApplicationEndsTheToyBoxStopsListeningAndStopsTheCore)
{
    ToyBoxRig rig;
    void* const native = rig.readied("TX-1");
    rig.box->appWillTerminate();
    // State 2 would make this toy ready, so silence here means the toy box no longer listens. The
    // -1 below is the stopped core refusing a command.
    rig.state(native, 2);
    EXPECT_TRUE(rig.listener->take().empty());
    EXPECT_EQ(rig.core.bridge().sendMesk(KDRMesk("getbuildid", 'b'), nullptr), -1);
}

}  // namespace
}  // namespace kdr::test
