// Sleep, liveness and the queries of a newly connected robot, one table per operation over every
// model.
#include "tests/app/robot/wrapper/WrapperRig.h"

namespace kuldar::test {
namespace {

// These are the device bytes of the expected commands. A command number means something only
// together with its device: 0, for instance, is used below with three different ones.
constexpr uint8_t coreDevice = 0x00;
constexpr uint8_t kuldarDevice = 0x02;
constexpr uint8_t apiAndShell = 0x10;
constexpr uint8_t systemInfo = 0x11;
constexpr uint8_t systemMode = 0x12;
constexpr uint8_t power = 0x13;
constexpr uint8_t sensor = 0x18;
constexpr uint8_t firmware = 0x1D;

// The union of singleProcessor and twoProcessors below; a model added here belongs in one of those
// as well, or the ping and version tables will miss it.
const std::vector<Model> secondGeneration{Model::kest, Model::qvx,  Model::zuno, Model::tx5d,
                                          Model::m4k4, Model::m4p7, Model::lirk};
const std::vector<Model> singleProcessor{Model::zuno, Model::tx5d, Model::m4k4, Model::m4p7, Model::lirk};
// On these two the tests name the processor explicitly, 17 or 18, because the same query can go to
// either.
const std::vector<Model> twoProcessors{Model::kest, Model::qvx};

// The same command to the processor the caller names.
std::vector<Row> toProcessor(const std::vector<Model>& models, uint8_t device, uint8_t command, uint8_t target)
{
    // The target is fixed by the caller, unlike in sentByEach, which takes none. The data is
    // always empty.
    return each(models, [=](Model) { return Sent{{device, command, {}, target}}; });
}

using KuldarQuevToyPowerTest = WrapperTest;

TEST_F(KuldarQuevToyPowerTest, SleepingNapsTheFirstGenerationAndDeepSleepKeepsItAsleep)
{
    // The Lirk is the one second-generation robot without a row: plain sleep sends it nothing,
    // although deep sleep does reach it.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.sleep(callback); },
                sentByEach({Model::kest, Model::qvx, Model::zuno, Model::tx5d, Model::m4k4, Model::m4p7}, power, 1) +
                    sentByEach(firstGeneration, coreDevice, 34, {0, 0, 0, 0, 0}));
    // The first generation uses command 34 for both kinds of sleep; only the first two of its five
    // data bytes differ, 0xFF 0xFF here and zeros for a nap.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.deepSleep(callback); },
                sentByEach(secondGeneration, power, 0, {0}) + sentByEach(firstGeneration, coreDevice, 34, {0xFF, 0xFF, 0, 0, 0}));
}

TEST_F(KuldarQuevToyPowerTest, PingAndVersionsAskThePrimaryProcessorOfTheTwoProcessorRobots)
{
    expectTable([](auto& wrapper, const auto& callback) { wrapper.ping(callback); },
                sentByEach(firstGeneration, coreDevice, 1) + sentByEach(singleProcessor, apiAndShell, 0) +
                    toProcessor(twoProcessors, apiAndShell, 0, 17));
    // The main version comes from processor 17 on the Kest and the rover. The secondary version
    // below is the same command 0 sent to processor 18.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.getMainAppVersion(callback); },
                sentByEach(firstGeneration, coreDevice, 2) + sentByEach(singleProcessor, systemInfo, 0) +
                    toProcessor(twoProcessors, systemInfo, 0, 17));
    // Robots with a single processor have a command of their own for this, 23, and only three of
    // them take it: the Zuno and the Lirk have no row.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.getSecondaryAppVersion(callback); },
                sentByEach({Model::tx5d, Model::m4k4, Model::m4p7}, systemInfo, 23) +
                    toProcessor(twoProcessors, systemInfo, 0, 18));
}

TEST_F(KuldarQuevToyPowerTest, IdentityQueriesGoToTheRobotsThatKnowTheAnswer)
{
    // Of the second generation, the rover and the Lirk are left out.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.getPendingUpdateFlags(callback); },
                sentByEach({Model::kest, Model::zuno, Model::tx5d, Model::m4k4, Model::m4p7}, firmware, 13));
    expectTable([](auto& wrapper, const auto& callback) { wrapper.getStatsId(callback); },
                sentByEach(secondGeneration, systemInfo, 19));
    // Without a callback: the others are sent nothing.
    expectTable([](auto& wrapper, const auto&) { wrapper.getBoardRevision(); }, sentByEach(secondGeneration, systemInfo, 3),
                true);
    // Only the Kest and the rover are asked. The callback is left unnamed because the method is
    // called without one, and the final true tells expectTable so.
    expectTable([](auto& wrapper, const auto&) { wrapper.getManufacturingDate(); }, sentByEach(twoProcessors, systemInfo, 51),
                true);
}

TEST_F(KuldarQuevToyPowerTest, PersistentOptionsTakeTheZunoOutOfDeskToyModeFirst)
{
    // Shared by the Zuno and the other second-generation robots in the table, so that the Zuno's
    // row differs only by the mode command placed before it.
    const auto gyroMaxNotify = [](Model model) { return sentBy(model, sensor, 15, {1}); };
    // A Sent holds the commands in order, so the Zuno's row also checks that command 41 goes out
    // before the notification is enabled. The Lirk has no row.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setPersistentOptions(callback); },
                sentByEach(firstGeneration, kuldarDevice, 53, {0, 0, 0x01, 0x11}) +
                    each({Model::zuno},
                         [=](Model model) { return Sent{sentBy(model, systemMode, 41, {0}), gyroMaxNotify(model)}; }) +
                    each({Model::kest, Model::qvx, Model::tx5d, Model::m4k4, Model::m4p7},
                         [=](Model model) { return Sent{gyroMaxNotify(model)}; }));
}

TEST_F(KuldarQuevToyPowerTest, TheBatteryIsAskedInTheWaysEachRobotAnswers)
{
    // Two queries for one call, in this order. The Kest also sends two but begins with command 31,
    // while the rover and the Lirk need only command 16.
    const auto stateThenVoltage = [](Model model) {
        return Sent{sentBy(model, power, 4), sentBy(model, power, 3)};
    };
    expectTable([](auto& wrapper, const auto& callback) { wrapper.getBatteryInfo(callback); },
                sentByEach(firstGeneration, coreDevice, 32) +
                    each({Model::kest}, [](Model model) { return Sent{sentBy(model, power, 31), sentBy(model, power, 3)}; }) +
                    each({Model::zuno, Model::tx5d, Model::m4k4, Model::m4p7}, stateThenVoltage) +
                    sentByEach({Model::qvx, Model::lirk}, power, 16));
    int calls = 0;
    auto& robotless = wrapperOf(Model::tx4);
    // With no toy there is nothing to query and no answer to wait for, so the wrapper has to run
    // the callback itself, exactly once, or the caller would never hear back.
    robotless.setToy(nullptr);
    robotless.getBatteryInfo([&calls] { ++calls; });
    EXPECT_EQ(calls, 1) << "only when no query applies";
}

TEST_F(KuldarQuevToyPowerTest, PowerNotificationsAreBatteryOrChargerNotificationsButNotTheRovers)
{
    // Three commands for the same switch: 33 on the first generation, 5 on four of the
    // single-processor robots, and 32 on the Kest and the Lirk. The rover has no row, so it is
    // sent nothing.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setPowerNotifications(true, callback); },
                sentByEach(firstGeneration, coreDevice, 33, {1}) +
                    sentByEach({Model::zuno, Model::tx5d, Model::m4k4, Model::m4p7}, power, 5, {1}) +
                    sentByEach({Model::kest, Model::lirk}, power, 32, {1}));
    // Switching off goes to the same robots with the same commands, and only the data byte changes
    // from 1 to 0.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setPowerNotifications(false, callback); },
                sentByEach(firstGeneration, coreDevice, 33, {0}) +
                    sentByEach({Model::zuno, Model::tx5d, Model::m4k4, Model::m4p7}, power, 5, {0}) +
                    sentByEach({Model::kest, Model::lirk}, power, 32, {0}));
}

}  // namespace
}  // namespace kuldar::test
