// The connected robot's battery: what each kind of report means, the voltage refinement, the
// critical battery, the notification and the poll.
#include "tests/app/robot/ConnectionRig.h"

#include "app/robot/RobotNotifications.h"
#include "app/content/robots/RobotBatteryState.h"
#include "app/content/robots/RobotType.h"
#include "sdk/toys/KDRKuldarZunoToy.h"

#include <chrono>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

class Battery : public ConnectionRig {
protected:
    // A ready Zuno (single cells: levels 3.65, 3.6 and 3.55 V).
    void SetUp() override { connectReady(zuno.wrapper, RobotTypeZuno); }

    // The state the report gives from the present one. A critical result tells the user, which
    // is not what these rows look at.
    int from(int present, const std::function<void()>& report) {
        robot().updateBatteryWithState(present, -1);
        report();
        log.clear();
        return robot().robotBattery();
    }

    RecordedRobot<KDRKuldarZunoToy> zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
};

enum Source { FirstGenerationPowerState, FirstGenerationNotice, SecondGenerationNotice, SecondGenerationState, Charger };

struct Row {
    Source source;
    std::uint64_t value;
    int present;
    int expected;
};

}  // namespace

// "Full" reports mean full only after charging; anything unknown keeps the present state.
TEST_F(Battery, EveryReportMapsToAState) {
    constexpr int Keep = -1, FullAfterCharging = 100;
    const auto rows = [](Source source, std::vector<int> states) {
        std::vector<Row> made;
        for (std::uint64_t value = 0; value < states.size(); ++value) {
            for (int present : {RobotBatteryStateCharging, RobotBatteryStateMedium}) {
                int expected = states[value] == Keep ? present : states[value];
                // Full unless the robot was charging: there it is full.
                if (states[value] == FullAfterCharging) expected = present == RobotBatteryStateCharging ? RobotBatteryStateFull : present;
                made.push_back({source, value, present, expected});
            }
        }
        return made;
    };
    std::vector<Row> table;
    for (Source first : {FirstGenerationPowerState, FirstGenerationNotice}) {
        const auto some = rows(first, {Keep, 0, FullAfterCharging, 2, 1, Keep, Keep});
        table.insert(table.end(), some.begin(), some.end());
    }
    for (const auto& some : {rows(SecondGenerationNotice, {0, 0, FullAfterCharging, FullAfterCharging, 2, 1, Keep}),
                             rows(SecondGenerationState, {0, 0, Keep, FullAfterCharging, 2, 1, Keep}),
                             rows(Charger, {Keep, FullAfterCharging, 0, 0, Keep, Keep, Keep})})
        table.insert(table.end(), some.begin(), some.end());

    for (const Row& row : table) {
        const auto report = [&] {
            switch (row.source) {
            case FirstGenerationPowerState: robot().powerStateReceived(RobotManager::PowerState{row.value, 0}, std::nullopt); break;
            case FirstGenerationNotice: robot().firstGenerationBatteryNoticed(row.value); break;
            case SecondGenerationNotice: robot().secondGenerationBatteryNoticed(row.value); break;
            case SecondGenerationState: robot().batteryStateReceived(row.value, std::nullopt); break;
            case Charger: robot().chargerStateReceived(row.value, std::nullopt); break;
            }
        };
        EXPECT_EQ(from(row.present, report), row.expected)
            << "source " << row.source << ", value " << row.value << ", present " << row.present;
    }
    // A notice without its payload keeps the state; an error answer changes nothing.
    EXPECT_EQ(from(RobotBatteryStateMedium, [&] { robot().secondGenerationBatteryNoticed(std::nullopt); }),
              RobotBatteryStateMedium);
    EXPECT_EQ(from(RobotBatteryStateMedium,
                   [&] { robot().batteryStateReceived(0, KDRError{KDRError::sdkDomain, 6, {}}); }),
              RobotBatteryStateMedium);
}

TEST_F(Battery, PercentagesAndVoltages) {
    const std::pair<std::uint64_t, int> percentages[] = {{0, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3},
                                                         {60, 3}, {61, 4}, {80, 4}, {81, 5}, {100, 5}};
    for (const auto& [percentage, state] : percentages)
        EXPECT_EQ(from(RobotBatteryStateFull, [&] { robot().batteryPercentageReceived(percentage, std::nullopt); }), state)
            << percentage;

    // A voltage refines the state by the model's levels, but never replaces charging.
    EXPECT_EQ(from(RobotBatteryStateFull, [&] { robot().batteryVoltageReceived(3.62, std::nullopt); }),
              RobotBatteryStateHigh);
    EXPECT_EQ(from(RobotBatteryStateCharging, [&] { robot().batteryVoltageReceived(3.50, std::nullopt); }),
              RobotBatteryStateCharging);
    EXPECT_EQ(from(RobotBatteryStateFull,
                   [&] { robot().powerStateReceived(RobotManager::PowerState{5, 3.56}, std::nullopt); }),
              RobotBatteryStateMedium);
}

// The change into critical tells the user and disconnects, once.
TEST_F(Battery, ACriticalBatteryDisconnectsOnce) {
    robot().updateBatteryWithState(RobotBatteryStateLow, -1);
    log.clear();
    robot().updateBatteryWithState(RobotBatteryStateCritical, -1);
    EXPECT_EQ(lines(log), "popup battery critical @ready\ndisconnect 0 @ready");
    log.clear();
    robot().updateBatteryWithState(RobotBatteryStateCritical, -1);
    robot().updateBatteryWithState(RobotBatteryStateKeep, -1);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(robot().robotBattery(), RobotBatteryStateCritical);
}

// Posted only while a robot is connected, with the state as "batteryLevel".
TEST_F(Battery, TheNotificationOnlyWhileConnected) {
    NotificationCounter heard({RobotManagerRobotBatteryUpdateNotification});
    robot().updateBatteryWithState(RobotBatteryStateMedium, -1);
    EXPECT_EQ(heard.counts[RobotManagerRobotBatteryUpdateNotification], 1);
    EXPECT_EQ(heard.lastUserInfo[RobotManagerRobotBatteryUpdateNotification].value("batteryLevel"), 3);

    robot().fireStateMachineEvent(RobotEvent::onDisconnected);
    robot().updateBatteryWithState(RobotBatteryStateLow, -1);
    EXPECT_EQ(heard.counts[RobotManagerRobotBatteryUpdateNotification], 1);
    EXPECT_EQ(robot().robotBattery(), RobotBatteryStateLow);
}

// The poll asks at once and every 10 s, and only in ready.
TEST_F(Battery, ThePollAsksOnlyInReady) {
    zuno.sent();
    robot().enableRobotBatteryPolling(true);
    EXPECT_TRUE(contains(zuno.sent(), 0x13, 3));
    queue.advance(10s - 1ms);
    EXPECT_TRUE(zuno.sent().empty());
    queue.advance(1ms);
    EXPECT_TRUE(contains(zuno.sent(), 0x13, 3));
    // The answer updates the battery, and no step of the chain runs outside querying.
    zuno.answer(0x13, 3, {0x01, 0x68});
    EXPECT_EQ(robot().robotBattery(), RobotBatteryStateMedium);
    EXPECT_TRUE(zuno.sent().empty());

    robot().fireStateMachineEvent(RobotEvent::onStartProgram);
    zuno.sent();  // what a starting program sends
    queue.advance(10s);
    EXPECT_TRUE(zuno.sent().empty());
    EXPECT_TRUE(robot().isRobotBatteryPolling());

    robot().enableRobotBatteryPolling(false);
    EXPECT_FALSE(robot().isRobotBatteryPolling());
}
