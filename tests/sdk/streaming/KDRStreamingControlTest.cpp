/*
 * Tests the streaming control command by command, with a recording toy in place of the robot. A
 * change of services or period makes the control send stop to both processors; each answer then
 * moves that processor on, through clear, configure and start as far as the change needs. The
 * tests take the sent commands, feed back answers or errors, and check what follows. Data
 * notifications go in by the same route and come out at the listener as readings by service name.
 * Most tests settle the sequence first, because leftover commands would appear in their next
 * comparison.
 */
#include "sdk/streaming/KDRStreamingControl.h"

#include "sdk/sensors/KDRSensorDataAccelerometer.h"
#include "sdk/sensors/KDRSensorDataAttitude.h"
#include "sdk/sensors/KDRSensorDataColorDetection.h"
#include "sdk/sensors/KDRSensorDataLocator.h"
#include "tests/sdk/core/ToyLoggingSwitch.h"
#include "tests/sdk/streaming/StreamingRover.h"
#include "tests/sdk/support/RecordingToy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kdr::test {
namespace {

using Bytes = std::vector<uint8_t>;
using Names = std::vector<std::string>;
using Sent = std::vector<SentCommand>;
using State = KDRStreamingControl::State;

constexpr uint8_t kSensor = 0x18;
constexpr uint8_t kConfigure = 57, kStart = 58, kStop = 59, kClear = 60, kData = 61;
// In decimal 0x12 is 18, the number the error message test looks for.
constexpr uint8_t kNordic = 0x11, kSt = 0x12;

SentCommand stop(uint8_t processor) { return {kSensor, kStop, {}, processor}; }
SentCommand clear(uint8_t processor) { return {kSensor, kClear, {}, processor}; }
// The data is the token followed by three bytes per service: index high byte, index low byte, size
// code. For example {1, 0x00, 0x01, 0x02} is token 1 with service index 1 and size code 2, which
// is 32 bits.
SentCommand configure(uint8_t processor, Bytes tokenAndConfiguration)
{
    return {kSensor, kConfigure, std::move(tokenAndConfiguration), processor};
}
// The period travels as two bytes, high byte first: 500 is 0x01F4 and becomes 0x01, 0xF4. Higher
// bits have no place in the command.
SentCommand start(uint8_t processor, uint16_t period)
{
    return {kSensor, kStart, {static_cast<uint8_t>(period >> 8), static_cast<uint8_t>(period)}, processor};
}

// Highest byte first, as the notifications carry their values: 0x01020304 becomes 1, 2, 3, 4.
void appendU32(Bytes& bytes, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

class RecordingReadings : public KDRSensorReceived {
public:
    void sensorDataReceived(const KDRSensorReadings& readings) override
    {
        heard.push_back(readings);
        // Runs inside the callback, after the reading is stored, so a test can call back into the
        // control while it is still notifying.
        if (during) {
            during();
        }
    }

    void sensorStreamingFailedWithError(const KDRError& error) override { failures.push_back(error); }

    std::vector<KDRSensorReadings> heard;
    std::vector<KDRError> failures;
    std::function<void()> during;
};

class KDRStreamingControlTest : public RecordingToyTest {
protected:
    // The toy and the listener have initialisers of their own, so both exist by the time this body
    // runs.
    KDRStreamingControlTest() { control().addSensorDataListener(listener); }

    KDRStreamingControl& control() { return *toy->streamingControl(); }

    // An empty answer without error, from the processor the command was addressed to. The control
    // keeps a state per processor, so the target must be carried over.
    void answer(const SentCommand& command) { toy->respond(command.device, command.command, {}, command.target); }

    // Answers what the control sends, from the processor it went to, as the robot would, until
    // the control sends nothing more; gives everything it sent.
    Sent answerAll()
    {
        Sent all;
        // Works in batches: what the answers of one batch set off is taken in the next round. With
        // both processors busy the commands therefore alternate, stop and stop, then clear and
        // clear, and the expected lists are written in that order.
        for (Sent fresh = toy->takeSent(); !fresh.empty(); fresh = toy->takeSent()) {
            for (const auto& command : fresh) {
                all.push_back(command);
                answer(command);
            }
        }
        return all;
    }

    // Enables the names and lets both processors finish their sequence.
    void enableAndSettle(const Names& names)
    {
        // A failed assertion here leaves just this helper, so the calling test would run on.
        ASSERT_TRUE(control().enableSensors(names, nullptr));
        answerAll();
    }

    void notify(uint8_t processor, Bytes data) { toy->respond(kSensor, kData, data, processor); }

    std::shared_ptr<RecordingToy<StreamingRover>> toy = makeRecordingToy<StreamingRover>("NX-0001", KDRToyTypeQVX);
    std::shared_ptr<RecordingReadings> listener = std::make_shared<RecordingReadings>();
};

TEST_F(KDRStreamingControlTest, EnablingAServiceStopsClearsConfiguresAndStartsItsProcessorOnly)
{
    EXPECT_TRUE(control().enableSensors({"imu"}, nullptr));
    EXPECT_EQ(toy->takeSent(), (Sent{stop(kNordic), stop(kSt)}));
    // The state names what is to follow the stop answer, not the command now waiting for its
    // answer.
    EXPECT_EQ(control().getStreamingServiceStateForProcessor(kNordic), State::configure);
    EXPECT_EQ(control().getStreamingServiceStateForProcessor(kSt), State::configure);

    answer(stop(kSt));
    EXPECT_EQ(toy->takeSent(), (Sent{clear(kSt)}));
    answer(clear(kSt));
    // Configure and start leave together, without waiting for the configure answer.
    EXPECT_EQ(toy->takeSent(), (Sent{configure(kSt, {1, 0x00, 0x01, 0x02}), start(kSt, 500)}));

    answer(stop(kNordic));
    EXPECT_EQ(toy->takeSent(), (Sent{clear(kNordic)}));
    answer(clear(kNordic));
    // No service is enabled on this processor, so its sequence ends with the clear answer.
    EXPECT_EQ(toy->takeSent(), Sent{});
    EXPECT_EQ(control().enabledSensorGroupNames(), Names{"imu"});
}

TEST_F(KDRStreamingControlTest, ConfigurationListsServicesByIndexWhateverTheOrderOfEnabling)
{
    const std::vector<std::vector<Names>> orders{
        {{"imu", "accelerometer"}}, {{"accelerometer", "imu"}}, {{"accelerometer"}, {"imu"}}};
    for (const auto& calls : orders) {
        const auto rover = makeRecordingToy<StreamingRover>("NX-0002", KDRToyTypeQVX);
        for (const auto& names : calls) {
            ASSERT_TRUE(rover->streamingControl()->enableSensors(names, nullptr));
        }
        // Drops the stops of the enabling calls. The third case makes two calls, so without this
        // the cases would differ in what they sent.
        rover->takeSent();
        rover->respond(kSensor, kStop, {}, kSt);
        rover->respond(kSensor, kClear, {}, kSt);
        // The index decides the order: imu has index 1 and accelerometer index 2, both in token 1
        // with size code 2. The single configure command lists them in that order in all three
        // cases.
        EXPECT_EQ(rover->takeSent(), (Sent{clear(kSt), configure(kSt, {1, 0, 1, 2, 0, 2, 2}), start(kSt, 500)}));
    }
}

TEST_F(KDRStreamingControlTest, TheCoreTimeServicesAreConfiguredButMakeNoReading)
{
    enableAndSettle({"coreTimeLower", "coreTimeUpper"});
    control().disableSensors({"coreTimeUpper"}, nullptr);
    // Switching off one of two services configures the slot anew with the one that is left,
    // coreTimeLower with index 5.
    EXPECT_EQ(answerAll(), (Sent{stop(kNordic), stop(kSt), clear(kNordic), clear(kSt),
                                 configure(kSt, {3, 0, 5, 2}), start(kSt, 500)}));
    enableAndSettle({"coreTimeUpper"});
    // Eight bytes of values follow token 3, yet the listener hears nothing.
    notify(kSt, {0x03, 0, 0, 0, 1, 0, 0, 0, 2});
    EXPECT_TRUE(listener->heard.empty());
}

TEST_F(KDRStreamingControlTest, ChangesThatChangeNothingSendNothing)
{
    enableAndSettle({"imu"});
    EXPECT_FALSE(control().enableSensors({"imu"}, nullptr));
    EXPECT_FALSE(control().enableSensors({}, nullptr));
    EXPECT_FALSE(control().disableSensors({"speed"}, nullptr));
    control().setCount(7);
    EXPECT_EQ(toy->takeSent(), Sent{});

    control().disableAll();
    // With nothing left enabled the sequence stops after the clear: no configure and no start.
    EXPECT_EQ(answerAll(), (Sent{stop(kNordic), stop(kSt), clear(kNordic), clear(kSt)}));
    control().disableAll();
    EXPECT_FALSE(control().disableSensors({"imu"}, nullptr));
    EXPECT_EQ(toy->takeSent(), Sent{});
    EXPECT_EQ(control().enabledSensorGroupNames(), Names{});
}

TEST_F(KDRStreamingControlTest, NamesThatAreNoServiceAreRefusedAndChangeNothing)
{
    KDRError error;
    // One unknown name refuses the whole call, so speed, which is a valid name, is not enabled
    // either. The code is 2 when enabling and 3 when disabling.
    EXPECT_FALSE(control().enableSensors({"speed", "attitude"}, &error));
    EXPECT_EQ(error, (KDRError{"com.kuldar.sdk", 2, ""}));
    EXPECT_EQ(control().enabledSensorGroupNames(), Names{});

    enableAndSettle({"speed"});
    EXPECT_FALSE(control().disableSensors({"speed", "attitude"}, &error));
    EXPECT_EQ(error, (KDRError{"com.kuldar.sdk", 3, ""}));
    EXPECT_EQ(control().enabledSensorGroupNames(), Names{"speed"});
    EXPECT_EQ(toy->takeSent(), Sent{});

    const auto supported = control().supportedSensorGroupNames();
    // Two services on the first processor and nine on the second, as the builder's tables list
    // them.
    EXPECT_EQ(supported.size(), 11U);
}

TEST_F(KDRStreamingControlTest, ANewPeriodRestartsBothProcessorsWithItsLow16Bits)
{
    enableAndSettle({"imu"});
    control().setInterval(100);
    // The configuration stays as it is, so a restart needs no clear or configure. Both processors
    // are started, also the one without an enabled service.
    EXPECT_EQ(answerAll(), (Sent{stop(kNordic), stop(kSt), start(kNordic, 100), start(kSt, 100)}));
    control().setInterval(70000);
    // 70000 minus 65536 is 4464, which is what fits in the two bytes of the command; interval()
    // still gives the full number.
    EXPECT_EQ(answerAll(), (Sent{stop(kNordic), stop(kSt), start(kNordic, 4464), start(kSt, 4464)}));
    EXPECT_EQ(control().interval(), 70000U);
}

// A period set before the stop answers arrive turns the pending change into a restart; the new
// configuration waits for the next change.
TEST_F(KDRStreamingControlTest, APeriodSetMidSequenceRestartsWithoutConfiguring)
{
    ASSERT_TRUE(control().enableSensors({"imu"}, nullptr));
    control().setInterval(250);
    // Each call sends two stops before an answer arrives. When the four stop answers come in, each
    // sets off a start with the new period, hence four starts.
    EXPECT_EQ(answerAll(), (Sent{stop(kNordic), stop(kSt), stop(kNordic), stop(kSt), start(kNordic, 250),
                                 start(kSt, 250), start(kNordic, 250), start(kSt, 250)}));
}

// An error answer ends that processor's sequence and reaches the listeners; the next change runs
// the whole sequence again, even when it names what is enabled already.
TEST_F(KDRStreamingControlTest, AnErrorAnswerEndsTheSequenceUntilTheNextChange)
{
    const ToyLoggingSwitch logging;
    for (const uint8_t failing : {kStop, kClear, kConfigure, kStart}) {
        SCOPED_TRACE(int(failing));
        const auto rover = makeRecordingToy<StreamingRover>("NX-0003", KDRToyTypeQVX);
        auto& streaming = *rover->streamingControl();
        const auto failures = std::make_shared<RecordingReadings>();
        streaming.addSensorDataListener(failures);
        ASSERT_TRUE(streaming.enableSensors({"imu"}, nullptr));
        Sent sent;
        // Like answerAll, but for a rover made in this round, and with an error as the answer to
        // the chosen command on processor 0x12.
        for (Sent fresh = rover->takeSent(); !fresh.empty(); fresh = rover->takeSent()) {
            for (const auto& command : fresh) {
                sent.push_back(command);
                if (command.command == failing && command.target == kSt) {
                    rover->fail(command.device, command.command, 6, command.target);
                } else {
                    rover->respond(command.device, command.command, {}, command.target);
                }
            }
        }
        const bool reachedConfigure = failing == kConfigure || failing == kStart;
        // A full run for imu sends six commands: two stops, two clears, one configure and one
        // start. A failed stop on 0x12 leaves both stops and the other processor's clear, so
        // three; a failed clear leaves four. Configure and start are sent together, so a failure
        // of either still counts six.
        EXPECT_EQ(sent.size(), reachedConfigure ? 6U : (failing == kClear ? 4U : 3U));
        EXPECT_EQ(streaming.getStreamingServiceStateForProcessor(kSt), State::idle);
        ASSERT_EQ(failures->failures.size(), 1U);
        EXPECT_EQ(failures->failures[0].domain, KDRError::sdkDomain);
        EXPECT_EQ(failures->failures[0].code, 6);
        EXPECT_NE(failures->failures[0].message.find("on processor 18"), std::string::npos);
        EXPECT_TRUE(failures->heard.empty());
        const auto lines = core.linesOf("KDRStreamingControl");
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.starts_with("ERROR >> "); }));
        // Emptied so that the next round cannot pass on the error line of this one.
        core.log.clear();

        EXPECT_TRUE(streaming.enableSensors({"imu"}, nullptr));
        EXPECT_EQ(rover->takeSent(), (Sent{stop(kNordic), stop(kSt)}));
        // The call before has started a new sequence, so the same names count as no change again.
        EXPECT_FALSE(streaming.enableSensors({"imu"}, nullptr));
    }
}

TEST_F(KDRStreamingControlTest, NotificationsBecomeReadingsByServiceName)
{
    enableAndSettle({"accelerometer", "imu", "colorDetection", "locator"});
    Bytes motion{0x01};
    // 0x80000000 lies just above the middle of the 32-bit range, so the pitch comes out near zero
    // but not exactly zero, and its check allows a tolerance.
    appendU32(motion, 0x80000000);  // imu pitch, roll, yaw
    appendU32(motion, 0);
    appendU32(motion, 0xFFFFFFFF);
    appendU32(motion, 0);  // accelerometer x, y, z
    appendU32(motion, 0xFFFFFFFF);
    appendU32(motion, 0x80000000);
    notify(kSt, motion);
    Bytes locator{0x02};
    appendU32(locator, 0xFFFFFFFF);
    appendU32(locator, 0);
    notify(kSt, locator);
    notify(kNordic, {0x01, 255, 0, 128, 3, 255});
    // The first byte 0x11 still reaches the colour service of token 1, so the set bit 4 does not
    // change the token. The last byte is the confidence, here 0, which makes the colour invalid.
    notify(kNordic, {0x11, 255, 0, 128, 3, 0});
    ASSERT_EQ(listener->heard.size(), 4U);

    const auto& attitude = dynamic_cast<const KDRSensorDataAttitude&>(*listener->heard[0].at("imu"));
    EXPECT_NEAR(attitude.pitch, 0.0, 1e-6);
    EXPECT_DOUBLE_EQ(attitude.roll, -90.0);
    EXPECT_DOUBLE_EQ(attitude.yaw, 180.0);
    const auto& accelerometer =
        dynamic_cast<const KDRSensorDataAccelerometer&>(*listener->heard[0].at("accelerometer"));
    EXPECT_DOUBLE_EQ(accelerometer.x, -16.0);
    EXPECT_DOUBLE_EQ(accelerometer.y, 16.0);
    // A notification covers a whole slot, so imu and accelerometer arrive in one set of readings.
    EXPECT_EQ(listener->heard[0].size(), 2U);

    const auto& position = dynamic_cast<const KDRSensorDataLocator&>(*listener->heard[1].at("locator"));
    EXPECT_DOUBLE_EQ(position.x, 1600000.0);
    EXPECT_DOUBLE_EQ(position.y, -1600000.0);

    const auto& color = dynamic_cast<const KDRSensorDataColorDetection&>(*listener->heard[2].at("colorDetection"));
    EXPECT_EQ((std::vector<double>{color.red, color.green, color.blue, color.index}),
              (std::vector<double>{255, 0, 128, 3}));
    EXPECT_DOUBLE_EQ(color.confidence, 1.0);
    EXPECT_TRUE(color.isValid);
    const auto& unsure = dynamic_cast<const KDRSensorDataColorDetection&>(*listener->heard[3].at("colorDetection"));
    EXPECT_FALSE(unsure.isValid);
    EXPECT_DOUBLE_EQ(unsure.confidence, 0.0);
}

TEST_F(KDRStreamingControlTest, NotificationsWithoutAWholeSlotOfValuesMakeNoReading)
{
    enableAndSettle({"imu", "accelerometer", "ambientLight"});
    Bytes full{0x01};
    for (int value = 0; value < 6; ++value) {
        appendU32(full, 0x01020304);
    }
    // The full notification has 25 bytes: the token and six values of four bytes for imu and
    // accelerometer. Lengths 1 to 24 each cut it short, from the bare token up to one missing
    // byte.
    for (std::size_t length = 1; length < full.size(); ++length) {
        notify(kSt, Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length)));
    }
    notify(kSt, {0x04, 1, 2, 3, 4});        // a token without services
    notify(0x13, full);                     // no such processor
    notify(kNordic, {0x01, 1, 2, 3, 4, 5});  // colour detection is not enabled
    toy->fail(kSensor, kData, 1, kSt);
    EXPECT_TRUE(listener->heard.empty());

    // The same bytes in full do make a reading, which shows that the earlier ones failed for their
    // length or origin and not for their content.
    notify(kSt, full);
    EXPECT_EQ(listener->heard.size(), 1U);
}

TEST_F(KDRStreamingControlTest, ListenersMayCallTheControl)
{
    enableAndSettle({"ambientLight"});
    listener->during = [this] {
        EXPECT_EQ(control().enabledSensorGroupNames(), Names{"ambientLight"});
        control().disableAll();
    };
    Bytes light{0x02};
    appendU32(light, 0xFFFFFFFF);
    notify(kNordic, light);
    ASSERT_EQ(listener->heard.size(), 1U);
    // The stops come from the disableAll called inside the callback.
    EXPECT_EQ(toy->takeSent(), (Sent{stop(kNordic), stop(kSt)}));

    control().removeSensorDataListener(listener);
    notify(kNordic, light);
    EXPECT_EQ(listener->heard.size(), 1U);
}

// Each toy's control keeps its own processor states: a robot connected again starts clean, and
// another rover's answers do not move this one.
TEST_F(KDRStreamingControlTest, EachControlHasItsOwnProcessorStates)
{
    ASSERT_TRUE(control().enableSensors({"imu"}, nullptr));
    const auto reconnected = makeRecordingToy<StreamingRover>("NX-0001", KDRToyTypeQVX);
    EXPECT_EQ(reconnected->streamingControl()->getStreamingServiceStateForProcessor(kSt), State::idle);
    // A stop answer that reaches an idle processor sets nothing off.
    reconnected->respond(kSensor, kStop, {}, kSt);
    EXPECT_EQ(reconnected->takeSent(), Sent{});
}

TEST_F(KDRStreamingControlTest, AToyOfAnotherModelHasNoServices)
{
    const auto other = makeRecordingToy<StreamingRover>("LR-0001", KDRToyTypeLirk);
    KDRError error;
    EXPECT_TRUE(other->streamingControl()->supportedSensorGroupNames().empty());
    // The name is valid for the QVX type, but this toy has no services at all, so it is refused
    // with the same code as an unknown name.
    EXPECT_FALSE(other->streamingControl()->enableSensors({"imu"}, &error));
    EXPECT_EQ(error.code, 2);
    EXPECT_EQ(other->takeSent(), Sent{});
}

}  // namespace
}  // namespace kdr::test
