/*
 * Sends API commands to simulated robots and checks both the decoded replies and the state the
 * robots are left in. Each test adds a robot by its toy type, arranges versions, application,
 * faults or handlers on it, brings the link up with makeReady and then sends commands through
 * exchange. The fixture's two helpers reduce the reader that comes back to the one answer or the
 * one failure expected. Simulated time moves on by advancing the fixture's queue, so timed effects
 * such as restarts and deep sleep show only after an advance.
 */
#include "tests/link/platform/sim/SimTestSupport.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace kuldar::test {
namespace {

class SimRobotCommandsTest : public SimWorldTest {
protected:
    // The single answer to one command; fails the test when there is not exactly one.
    static DataParsedEventArgs only(const AnswerReader& reader) {
        // The checks are not fatal: with no answer the test is marked failed and goes on with a
        // default value instead of indexing an empty vector.
        EXPECT_EQ(reader.parsed.size(), 1u);
        EXPECT_TRUE(reader.failed.empty());
        return reader.parsed.empty() ? DataParsedEventArgs{} : reader.parsed[0];
    }
    // The mirror of only: a single failure and no parsed answer, so a command that is both
    // answered and refused does not pass. Without a failure it gives a default value, for the same
    // reason.
    static APICommandFailedEventArgs refusal(const AnswerReader& reader) {
        EXPECT_TRUE(reader.parsed.empty());
        EXPECT_EQ(reader.failed.size(), 1u);
        return reader.failed.empty() ? APICommandFailedEventArgs{} : reader.failed[0];
    }
};

TEST_F(SimRobotCommandsTest, UnknownCommandsAndTargetsAreRefusedInEveryGeneration) {
    for (int32_t type : {4, 10, 16}) {
        auto robot = world->addRobot(type);
        makeReady(*robot);
        const auto failed = refusal(exchange(*robot, 0x42, 0x42));
        EXPECT_EQ(failed.deviceId, 0x42) << type;
        EXPECT_EQ(failed.errorCode, SimAnswer::kBadCommandId) << type;
    }
    // The last robot added is the loop's type 16 one, already made ready; the world still holds it
    // although the loop's own pointer is gone. Here the command goes to target 0x12, which this
    // robot refuses with the target error and not the command error.
    auto lirk = world->robots().back();
    EXPECT_EQ(refusal(exchange(*lirk, 0x10, 0x00, {}, 0x12, 0x01)).errorCode, SimAnswer::kBadTargetId);
}

TEST_F(SimRobotCommandsTest, VersionsAnswerEachProcessorsMainApplication) {
    auto tx4 = world->addRobot(1);
    tx4->setMainAppVersion({3, 7, 0});
    makeReady(*tx4);
    const auto v1 = only(exchange(*tx4, 0x00, 0x02));
    // Fatal, because the lines below index into the data.
    ASSERT_EQ(v1.data.size(), 8u);
    EXPECT_EQ(v1.data[1], 1);  // model number
    EXPECT_EQ(v1.data[3], 3);
    EXPECT_EQ(v1.data[4], 7);

    auto rover = world->addRobot(15);
    rover->setMainAppVersion({4, 2, 0x0102}, 0x12);
    makeReady(*rover);
    const auto v2 = only(exchange(*rover, 0x11, 0x00, {}, 0x12, 0x01));
    // Each of the three numbers takes two bytes, most significant first: 4, 2 and 0x0102 become 0
    // 4, 0 2 and 1 2. The third number has two different bytes so that a swapped order would show.
    EXPECT_EQ(v2.data, (Bytes{0, 4, 0, 2, 1, 2}));
    // The answer has the request's addresses the other way round: sent to 0x12 from 0x01, it comes
    // back from 0x12 to 0x01.
    EXPECT_EQ(v2.sourceId, 0x12);
    EXPECT_EQ(v2.targetId, 0x01);
}

TEST_F(SimRobotCommandsTest, SleepAndWakeChangeWhetherTheRobotIsAwake) {
    auto robot = world->addRobot(14);
    makeReady(*robot);
    only(exchange(*robot, 0x13, 0x0D));
    EXPECT_TRUE(robot->isAwake());
    only(exchange(*robot, 0x13, 0x01));
    EXPECT_FALSE(robot->isAwake());

    auto ruxel = world->addRobot(4);
    makeReady(*ruxel);
    // This robot takes its sleep command at device 0x00, command 0x22, with five data bytes, where
    // the one above takes device 0x13, command 0x01, with none.
    only(exchange(*ruxel, 0x00, 0x22, {0, 0, 0, 0, 0}));
    EXPECT_FALSE(ruxel->isAwake());
}

// As a robot sends it: twelve hexadecimal digits and a 0 byte, each robot its own, every time
// the same.
TEST_F(SimRobotCommandsTest, TheMacAddressIsTheRobotsOwnInTwelveHexadecimalDigits) {
    std::set<std::string> addresses;
    // Type 14 comes twice so that two robots of the same model must differ as well; the set ends
    // with three entries only if they do.
    for (int32_t type : {9, 14, 14}) {
        auto robot = world->addRobot(type);
        makeReady(*robot);
        const Bytes data = only(exchange(*robot, 0x11, 0x06)).data;
        ASSERT_EQ(data.size(), 13u) << type;
        EXPECT_EQ(data.back(), 0);
        const std::string address(data.begin(), data.end() - 1);
        // isxdigit is undefined for negative values, which a plain char may hold, hence the cast.
        EXPECT_TRUE(std::all_of(address.begin(), address.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            << address;
        EXPECT_EQ(only(exchange(*robot, 0x11, 0x06)).data, data);
        addresses.insert(address);
    }
    EXPECT_EQ(addresses.size(), 3u);
}

// Every model the application can find gives the same twelve digits wherever it is asked: the
// version 2 query at the default target and at the main processor (which robots with two
// processors are asked at), the first generation's Bluetooth information after its name field.
TEST_F(SimRobotCommandsTest, EveryModelReportsItsMacAddressInTheSameFormOnEveryQueryPath) {
    constexpr std::size_t kV1NameField = 16, kMacDigits = 12;
    std::set<std::string> addresses;
    for (const SimModel& model : SimModel::all()) {
        // Classic models are passed over here, which the count at the end allows for.
        if (model.isClassic()) continue;
        auto robot = world->addRobot(model.toyType);
        makeReady(*robot);
        std::vector<Bytes> answers;
        if (model.apiVersion < 2) {
            const Bytes info = only(exchange(*robot, 0x00, 0x11)).data;
            // The digits lie in bytes 16 to 27, so the answer needs at least 28 bytes before they
            // can be copied out.
            ASSERT_GE(info.size(), kV1NameField + kMacDigits) << model.prefix;
            Bytes address(info.begin() + kV1NameField, info.begin() + kV1NameField + kMacDigits);
            // Adds the closing 0 that the version 2 answer carries, so that both kinds can go
            // through the same checks of 13 bytes.
            address.push_back(0);
            answers.push_back(address);
        } else {
            answers.push_back(only(exchange(*robot, 0x11, 0x06)).data);
            answers.push_back(only(exchange(*robot, 0x11, 0x06, {}, SimModel::kPrimaryProcessor)).data);
        }
        for (const Bytes& data : answers) {
            // Fatal, because back() and end() - 1 below need data that is not empty.
            ASSERT_EQ(data.size(), kMacDigits + 1) << model.prefix;
            EXPECT_EQ(data.back(), 0) << model.prefix;
            EXPECT_TRUE(std::all_of(data.begin(), data.end() - 1, [](uint8_t c) { return std::isxdigit(c) != 0; }))
                << model.prefix << std::string(data.begin(), data.end());
            EXPECT_EQ(data, answers.front()) << model.prefix;
        }
        addresses.emplace(answers.front().begin(), answers.front().end());
    }
    // One address for each model but a single classic one. Two models sharing an address would
    // leave the set smaller, and a second classic model would need this number changed.
    EXPECT_EQ(addresses.size(), SimModel::all().size() - 1);
}

// In a world whose robots switch off (the application's), deep sleep is answered, then after
// the seconds asked for the robot ends the link and is not found again until it charges.
TEST_F(SimRobotCommandsTest, DeepSleepSwitchesTheRobotOffUntilItCharges) {
    auto robot = world->addRobot(9);
    world->setRobotsSwitchOffInDeepSleep(true);
    makeReady(*robot);
    only(exchange(*robot, 0x13, 0x00, {0x02}));
    // exchange moves the time on by 200 ms and the writing time of the frame, which is short of
    // the 2 seconds asked for, so the link is still up.
    EXPECT_TRUE(robot->isLinked());
    queue.advance(2s);
    EXPECT_FALSE(robot->isLinked());
    EXPECT_FALSE(robot->isAdvertising());
    // Time alone does not bring the robot back; only the charger below does.
    queue.advance(1min);
    EXPECT_FALSE(robot->isAdvertising());
    robot->power().setCharging(true);
    EXPECT_TRUE(robot->isAdvertising());
    makeReady(*robot);
    EXPECT_TRUE(robot->isLinked());

    // Elsewhere the robot only falls asleep, so that a test can go on talking to it.
    auto stays = SimulatedRobots().addRobot(9);
    // The world that made this robot was a temporary and is already destroyed; the shared pointer
    // keeps the robot itself alive. That world was never told to let its robots switch off.
    stays->enterDeepSleep(0s);
    queue.advance(1s);
    EXPECT_FALSE(stays->isInDeepSleep());
}

TEST_F(SimRobotCommandsTest, OutOfBoxIsSwitchedOffWithAnAnswerThenAMessage) {
    auto robot = world->addRobot(15);
    robot->setOutOfBox(true);
    makeReady(*robot);
    EXPECT_EQ(only(exchange(*robot, 0x12, 0x2B, {}, 0x11, 0x01)).data, Bytes{1});

    const auto set = exchange(*robot, 0x12, 0x2E, {0x00}, 0x11, 0x01);
    // Fatal, because both entries are indexed below.
    ASSERT_EQ(set.parsed.size(), 2u);  // the answer, then the message
    EXPECT_EQ(set.parsed[0].commandId, 0x2E);
    EXPECT_EQ(set.parsed[1].commandId, 0x2D);
    // Bit 0 of the flags marks an answer; it is clear on a message the robot sends of its own
    // accord.
    EXPECT_EQ(set.parsed[1].flags & 0x01, 0u);
    EXPECT_FALSE(robot->isOutOfBox());
    // This command is answered too, and the query after it shows that the out of box state stays
    // off.
    only(exchange(*robot, 0x11, 0x2B, {}, 0x11, 0x01));
    EXPECT_EQ(only(exchange(*robot, 0x12, 0x2B, {}, 0x11, 0x01)).data, Bytes{0});
}

// One state of processor 0x12 and the single data byte each query must return for it: inMainApp
// for device 0x1D, command 0x15, and mainAppValid for device 0x11, command 0x43.
struct ProcessorCase {
    SimApplication application;
    uint8_t inMainApp;
    uint8_t mainAppValid;
};

class SimProcessorQueries : public SimRobotCommandsTest, public ::testing::WithParamInterface<ProcessorCase> {};

TEST_P(SimProcessorQueries, CurrentApplicationAndValidityOfEachProcessor) {
    auto robot = world->addRobot(15);
    robot->setApplication(GetParam().application, 0x12);
    makeReady(*robot);
    EXPECT_EQ(only(exchange(*robot, 0x1D, 0x15, {}, 0x12, 0x01)).data, Bytes{GetParam().inMainApp});
    EXPECT_EQ(only(exchange(*robot, 0x11, 0x43, {}, 0x12, 0x01)).data, Bytes{GetParam().mainAppValid});
    EXPECT_EQ(only(exchange(*robot, 0x1D, 0x15, {}, 0x11, 0x01)).data, Bytes{1});  // the other one runs its main
}

// The two bytes differ only for the bootloader: the main application is not running (0) but is
// still valid (1). A corrupt one is neither running nor valid.
INSTANTIATE_TEST_SUITE_P(Applications, SimProcessorQueries,
                         ::testing::Values(ProcessorCase{SimApplication::Main, 1, 1},
                                           ProcessorCase{SimApplication::Bootloader, 0, 1},
                                           ProcessorCase{SimApplication::CorruptMain, 0, 0}));

TEST_F(SimRobotCommandsTest, JumpToMainIsAnsweredThenTheRobotRestartsIntoIt) {
    for (uint8_t device : {0x11, 0x1D}) {
        auto robot = world->addRobot(16);
        robot->setApplication(SimApplication::Bootloader);
        makeReady(*robot);
        // The same jump exists at two devices, as command 0x49 of 0x11 and as command 0x1C of
        // 0x1D; both must behave alike.
        const uint8_t command = device == 0x11 ? 0x49 : 0x1C;
        only(exchange(*robot, device, command, {0x01}, 0x11, 0x01));
        // The answer has been read by now, yet the link is already down: the robot replies first
        // and then restarts. settle lets the restart finish before the application is checked.
        EXPECT_FALSE(robot->isLinked());
        EXPECT_TRUE(robot->isRestarting());
        settle();
        EXPECT_EQ(robot->application(), SimApplication::Main);
    }
    auto corrupt = world->addRobot(16);
    corrupt->setApplication(SimApplication::CorruptMain);
    makeReady(*corrupt);
    EXPECT_EQ(refusal(exchange(*corrupt, 0x1D, 0x1C, {0x01}, 0x11, 0x01)).errorCode, 0x06);
    // A refused jump starts no restart, so the link stays up.
    EXPECT_TRUE(corrupt->isLinked());
}

TEST_F(SimRobotCommandsTest, PendingUpdatesAreKeptUntilCleared) {
    auto robot = world->addRobot(15);
    makeReady(*robot);
    // With nothing pending the query is still answered, with empty data, and not refused.
    EXPECT_EQ(only(exchange(*robot, 0x1D, 0x1B, {}, 0x11, 0x01)).data, Bytes{});
    only(exchange(*robot, 0x1D, 0x1A, {0x01, 0x02}, 0x11, 0x01));
    EXPECT_EQ(only(exchange(*robot, 0x1D, 0x1B, {}, 0x11, 0x01)).data, (Bytes{0x01, 0x02}));
    // Cleared on the robot itself and not by a command; the query then gives empty data again.
    robot->setPendingUpdates({});
    EXPECT_EQ(only(exchange(*robot, 0x1D, 0x1B, {}, 0x11, 0x01)).data, Bytes{});
}

TEST_F(SimRobotCommandsTest, FirstGenerationJumpToMainReportsACorruptApplication) {
    // Application before the jump, whether the jump is answered, and application after it. A robot
    // already in its main application answers as well and stays there.
    const std::vector<std::tuple<SimApplication, bool, SimApplication>> cases{
        {SimApplication::Main, true, SimApplication::Main},
        {SimApplication::Bootloader, true, SimApplication::Main},
        {SimApplication::CorruptMain, false, SimApplication::CorruptMain},
    };
    for (const auto& [before, answered, after] : cases) {
        auto robot = world->addRobot(1);
        robot->setApplication(before);
        makeReady(*robot);
        const auto reader = exchange(*robot, 0x01, 0x04);
        if (answered) {
            only(reader);
        } else {
            EXPECT_EQ(refusal(reader).errorCode, SimAnswer::kMainApplicationCorrupt);
        }
        EXPECT_EQ(robot->application(), after);
        // This robot changes application without dropping its link, unlike the type 16 robot
        // above, so no settle is needed.
        EXPECT_TRUE(robot->isLinked());
    }
}

TEST_F(SimRobotCommandsTest, SilentProcessorAnswersNothingWhileTheOtherAnswers) {
    auto robot = world->addRobot(15);
    robot->faults().silentProcessors = {0x12};
    makeReady(*robot);
    EXPECT_TRUE(exchange(*robot, 0x1D, 0x15, {}, 0x12, 0x01).parsed.empty());
    only(exchange(*robot, 0x1D, 0x15, {}, 0x11, 0x01));
    // The command to the silent processor is still received and recorded, ahead of the answered
    // one; only its reply is missing.
    EXPECT_EQ(robot->receivedCommands().size(), 2u);
    EXPECT_EQ(robot->receivedCommands()[0].processor, 0x12);
}

TEST_F(SimRobotCommandsTest, ResponderLearnsNewCommandsAndAnswersOnlyWhenAsked) {
    auto robot = world->addRobot(9);
    // The handler answers with the number of data bytes it was given, so the two bytes sent below
    // must come back as a 2. This shows that the command's data reaches it.
    robot->responder().add(0x1A, 0x04, [](const SimCommand& command) {
        return SimAnswer{SimAnswer::kSuccess, {static_cast<uint8_t>(command.data.size())}, {}};
    });
    makeReady(*robot);
    EXPECT_EQ(only(exchange(*robot, 0x1A, 0x04, {9, 9})).data, Bytes{2});

    ApiV2Processor encoder;
    // Flags 0x08 lack the bit 0x02 that the reader's encode sets with 0x0A, the request for an
    // answer. Sequence 7 tells this frame apart from those of exchange, which use 0x42.
    writeApi(*robot, encoder.encode(0x08, 0x1A, 0x04, 7, {}, 0xFF, 0xFF));  // no answer asked for
    settle();
    EXPECT_EQ(robot->receivedCommands().back().sequence, 7);
    EXPECT_FALSE(robot->receivedCommands().back().wantsAnswer);
    AnswerReader all(2);
    all.feed(answerBytes(*robot));
    // The reader is fed everything the robot has answered since the test began, so the one answer
    // found belongs to the exchange above and the second command added none.
    EXPECT_EQ(all.parsed.size(), 1u);
}

}  // namespace
}  // namespace kuldar::test
