/*
 * Exercises the two QVX command steps against a simulated rover. The plain step writes its packet
 * in pieces of up to 20 bytes, then waits for the response and, if asked to, for a separate
 * message from the robot. The conditional step first queries which application is running and
 * sends its command, under the next sequence number, only if that matches; it can also disconnect
 * afterwards. Tests shape the robot's behaviour through its responder, or leave a command
 * unanswered and inject notifications so that order, sequence number and data are under their
 * control.
 */
#include "tests/firmware/support/RoverEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;

// The command the tests send and the message they expect to follow it. Tests register their own
// handling of kProbe, through answerProbe or leaveUnanswered, before sending it.
constexpr uint8_t kProbe = 0x40, kProbeDone = 0x41;

class QVXCommandStepsTest : public RoverEngineFixture {
protected:
    // The robot answers the probe command and sends its message: before the answer, or after it.
    void answerProbe(bool messageFirst, Bytes messageData = {0x01})
    {
        // A 5 ms message delay brings the message in ahead of the answer; with the usual timing it
        // comes after. The setting is not undone, so a later call with false on the same robot
        // would keep it.
        if (messageFirst) rover->timing().asyncMessage = 5ms;
        // The handler runs long after this method has returned, so it holds its own copy of the
        // message data. The empty SimAnswer is a plain success.
        rover->responder().add(kFirmwareDevice, kProbe, [this, messageData](const kuldar::SimCommand& command) {
            rover->sendAsync(kFirmwareDevice, kProbeDone, messageData, command.processor, kAsyncSequence);
            return kuldar::SimAnswer{};
        });
    }

    // The robot takes the command and never answers it.
    void leaveUnanswered(uint8_t deviceId, uint8_t commandId)
    {
        // An empty optional means no answer at all, unlike an empty SimAnswer, which is sent as a
        // success.
        rover->responder().add(deviceId, commandId, [](const kuldar::SimCommand&) { return std::nullopt; });
    }
};

// ---- the pieces and the write rhythm ----

struct RhythmCase {
    const char* title;
    std::size_t packetSize;
    // Expected writes in order: "w20" is a piece of 20 bytes, "ack" stands before a piece that
    // asks for a response, and "last" comes before the final piece.
    Strings trace;
};

Strings repeated(const std::string& entry, int times)
{
    return Strings(static_cast<std::size_t>(times), entry);
}

Strings joined(std::initializer_list<Strings> parts)
{
    Strings all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// 21 bytes make one full piece and one of a single byte, which asks for a response only because it
// is the last. In the 400-byte case 17 pieces carry 340 bytes and the 18th brings the total to
// 360.
const RhythmCase kRhythms[] = {
    {"OneByteOver", 21, {"w20", "last", "ack", "w1"}},
    // 17 pieces without response; the 18th reaches 360 bytes and asks; then 19 without, 20 with.
    {"FourHundredBytes", 400,
     joined({repeated("w20", 17), {"ack", "w20", "w20", "last", "ack", "w20"}})},
};

// A class of its own, since GoogleTest does not allow TEST_P on a fixture class that TEST_F
// already uses.
class QVXWriteRhythmTest : public QVXCommandStepsTest, public testing::WithParamInterface<RhythmCase> {};

TEST_P(QVXWriteRhythmTest, PiecesAskForAResponseAtTheBudgetAndAtTheEnd)
{
    const auto peripheral = connected(*rover);
    // Sized so that the whole packet, not the payload, has the wanted length. The ids and the
    // sequence number belong to the packet too, so they must be the same as those given to
    // sendStep.
    const Bytes payload = payloadForPacketOf(GetParam().packetSize, kPingDevice, kPing, 7);
    const auto step = sendStep(*rover, kPingDevice, kPing, 7, payload);
    // Drops what connecting has logged, so the trace begins with the step's own writes.
    log.clear();
    EXPECT_EQ(runFor(*step, 1s), "succeeded");

    Strings trace = writeTrace();
    // What came after the last piece: the answer's notifications.
    while (!trace.empty() && trace.back() == "update") trace.pop_back();
    // Only updates at the very end were cut off; one between two pieces would remain and fail this
    // comparison.
    EXPECT_EQ(trace, GetParam().trace);
    // The count is rounded up: (21 + 19) / 20 gives 2 pieces and (400 + 19) / 20 gives 20.
    EXPECT_TRUE(loggedInfo("FWU | QVXSendCommandStep | Packet and Chunks Created | Packet Byte Count: " +
                           std::to_string(GetParam().packetSize) +
                           " | Chunk Count: " + std::to_string((GetParam().packetSize + 19) / 20)));
    // The payload arriving whole shows that the pieces were cut and sent in the right order.
    EXPECT_EQ(rover->receivedCommands().back().data, payload);
    EXPECT_TRUE(listensToNothing(*peripheral));
}

INSTANTIATE_TEST_SUITE_P(Packets, QVXWriteRhythmTest, testing::ValuesIn(kRhythms),
                         [](const auto& info) { return std::string(info.param.title); });

// An answer notified while pieces are still going out cannot be the command's: it is not fed to
// the codec, and the step succeeds on the answer to what it sent.
TEST_F(QVXCommandStepsTest, NotificationsBeforeTheLastPieceAreNotParsed)
{
    const auto peripheral = connected(*rover);
    const Bytes payload = payloadForPacketOf(400, kPingDevice, kPing, 7);
    const auto step = sendStep(*rover, kPingDevice, kPing, 7, payload);
    StepOutcome outcome(*step);
    step->run();
    pump(15ms);  // the 18th piece waits for its confirmation
    // Ids and sequence number are all correct, so the early arrival is the only reason to turn
    // this answer down.
    notifyApi(*peripheral, response(kPingDevice, kPing, 7));
    // No such line means the notification never got as far as parsing, rather than being parsed
    // and then ignored.
    EXPECT_FALSE(log.containsInfo("Data Parsed"));
    EXPECT_TRUE(outcome.reports.empty());
    pump(1s);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    outcome.release(*step);
}

// A robot connected a moment ago has not reported its characteristics yet: the step waits for
// the API characteristic rather than failing as if the robot had none.
TEST_F(QVXCommandStepsTest, FreshlyConnectedRobotIsWaitedForItsCharacteristic)
{
    const auto peripheral = known(*rover);
    // Connected by hand in 5 ms steps, to stop as soon as the state changes and before the
    // characteristics are reported.
    central->connectPeripheral(peripheral);
    while (peripheral->getState() != Peripheral::State::connected) pump(5ms);
    // The premise of the test: if characteristics were already there, the step would have nothing
    // to wait for.
    ASSERT_TRUE(peripheral->getCharacteristics().empty());
    log.clear();
    EXPECT_EQ(runFor(*sendStep(*rover, kPingDevice, kPing, 7), 1s), "succeeded");
    EXPECT_TRUE(loggedInfo("FWU | QVXSendCommandStep | Waiting for Characteristic Discovery"));
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// ---- QVXSendCommandStep ----

TEST_F(QVXCommandStepsTest, NameCarriesLabelAndIds)
{
    // Ids appear as two hex digits, so 0x1D reads 1D. The conditional step puts its check in front
    // of the label.
    EXPECT_EQ(sendStep(*rover, 0x1D, 0x29, 1)->name(), "FWU | QVXSendCommandStep | TEST COMMAND | DID: 1D | CID: 29");
    EXPECT_EQ(ifInApplication(*rover, 1, 0x1D, 0x1C, 1)->name(),
              "FWU | QVXSendCommandIfInApplicationStep | MAIN APP CHECK >> TEST | DID: 1D | CID: 1C");
}

TEST_F(QVXCommandStepsTest, WaitsForResponseAndMessageInEitherOrder)
{
    // The false round has to come first, because answerProbe(true) changes the message timing for
    // good.
    for (const bool messageFirst : {false, true}) {
        SCOPED_TRACE(messageFirst ? "message first" : "answer first");
        answerProbe(messageFirst);
        const auto peripheral = connected(*rover);
        log.clear();
        const auto step = sendStep(*rover, kFirmwareDevice, kProbe, 9, {}, true, kProbeDone, {0x01});
        EXPECT_EQ(runFor(*step, 1s), "succeeded");
        const auto infos = log.infos();
        // Finds the first log line containing the text. A missing line gives the end position,
        // which compares as later than any line found.
        const auto at = [&](const std::string& what) {
            return std::find_if(infos.begin(), infos.end(),
                                [&](const auto& line) { return line.find(what) != line.npos; });
        };
        // With the message first, its line lies before the response's and the comparison is true,
        // as messageFirst is. In the other round both sides are false.
        EXPECT_EQ(at("| Async Found |") < at("| Response Found |"), messageFirst);
        EXPECT_TRUE(listensToNothing(*peripheral));
    }
}

// A message with the right ids but another sequence number is not the one awaited.
TEST_F(QVXCommandStepsTest, MessageNeedsTheAsyncSequenceNumber)
{
    // With the robot silent, the test alone decides which message and response arrive, and in what
    // order.
    leaveUnanswered(kFirmwareDevice, kProbe);
    const auto peripheral = connected(*rover);
    const auto step = sendStep(*rover, kFirmwareDevice, kProbe, 9, {}, true, kProbeDone);
    StepOutcome outcome(*step);
    step->run();
    pump(200ms);
    // Carries 9, the command's own number, where a message sent by the robot itself would carry
    // the asynchronous one. The response after it is valid, so the missing message is all that
    // holds the step back.
    notifyApi(*peripheral, message(kFirmwareDevice, kProbeDone, {}, 9));
    notifyApi(*peripheral, response(kFirmwareDevice, kProbe, 9));
    EXPECT_TRUE(outcome.reports.empty());
    notifyApi(*peripheral, message(kFirmwareDevice, kProbeDone, {}));
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    outcome.release(*step);
}

TEST_F(QVXCommandStepsTest, MessageWithOtherDataFailsFatally)
{
    // The received data begins with the expected 02-01 but has one byte more, so a shared
    // beginning is not enough for a match.
    answerProbe(false, {0x02, 0x01, 0x00});
    const auto peripheral = connected(*rover);
    const auto step = sendStep(*rover, kFirmwareDevice, kProbe, 9, {}, true, kProbeDone, {0x02, 0x01});
    EXPECT_EQ(runFor(*step, 1s), "failed -405 fatal");
    EXPECT_TRUE(loggedInfo("FWU | QVXSendCommandStep | API Processor | Data Parsed | Unexpected Data | Received: "
                           "02-01-00 | Expected: 02-01"));
    EXPECT_TRUE(loggedError("FWU | QVXSendCommandStep | Failure: -405."));
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// The simulated robot answers a command it does not know with "bad command id" (2).
TEST_F(QVXCommandStepsTest, RobotErrorForTheCommandFailsWithoutFatalFlag)
{
    const auto peripheral = connected(*rover);
    const auto step = sendStep(*rover, kFirmwareDevice, 0x7E, 9);
    // The robot's code 2 appears only in the log; the step reports its own -400. Not being fatal,
    // the failure leaves room for a retry.
    EXPECT_EQ(runFor(*step, 1s), "failed -400 not fatal");
    EXPECT_TRUE(loggedError("FWU | QVXSendCommandStep | API Processor | API Error: 2."));
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// ---- QVXSendCommandIfInApplicationStep ----

// The simulated rover reports 1 in its main application, 0 in its bootloader.
TEST_F(QVXCommandStepsTest, AnotherApplicationSucceedsWithoutTheCommand)
{
    const auto peripheral = connected(*rover);
    // Taken after connecting, so that exactly one further command, the query, is allowed below.
    const std::size_t before = rover->receivedCommands().size();
    // Asks for application 0 while the rover runs 1, which makes the comparison fail.
    const auto step = ifInApplication(*rover, 0, kFirmwareDevice, 0x1A, 30, {0x01, 0x02});
    EXPECT_EQ(runFor(*step, 1s), "succeeded");
    ASSERT_EQ(rover->receivedCommands().size(), before + 1);
    const auto& query = rover->receivedCommands().back();
    EXPECT_EQ(query.commandId, kApplication);
    EXPECT_EQ(query.sequence, 30);
    // Command 0x1A would have stored its data here, as the next test shows, so an empty list
    // confirms that it was not carried out.
    EXPECT_TRUE(rover->pendingUpdates().empty());
    EXPECT_TRUE(loggedInfo("FWU | QVXSendCommandIfInApplicationStep | MAIN APP CHECK >> TEST | API Processor | "
                           "Data Parsed | Invalid Application"));
    EXPECT_TRUE(listensToNothing(*peripheral));
}

TEST_F(QVXCommandStepsTest, SameApplicationSendsTheCommandUnderTheNextNumber)
{
    const auto peripheral = connected(*rover);
    // The query uses the given number 255 and the command the one after it, which in a single byte
    // is 0.
    const auto step = ifInApplication(*rover, 1, kFirmwareDevice, 0x1A, 255, {0x01, 0x02});
    EXPECT_EQ(runFor(*step, 1s), "succeeded");
    const auto& command = rover->receivedCommands().back();
    EXPECT_EQ(command.commandId, 0x1A);
    EXPECT_EQ(command.sequence, 0);  // 255 wraps
    EXPECT_EQ(command.processor, kTarget);
    EXPECT_EQ(rover->pendingUpdates(), (Bytes{0x01, 0x02}));
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// An answer with the command's ids and the query's number is not the command's answer.
TEST_F(QVXCommandStepsTest, AnswerWithTheQuerysNumberIsNotTheCommands)
{
    // Only the command goes unanswered. The query still gets its answer, so the step moves on to
    // waiting for the command's response.
    leaveUnanswered(kFirmwareDevice, 0x1A);
    const auto peripheral = connected(*rover);
    const auto step = ifInApplication(*rover, 1, kFirmwareDevice, 0x1A, 30);
    StepOutcome outcome(*step);
    step->run();
    pump(500ms);
    // Makes sure the step is past the query; before that, the injected answers would test
    // something else.
    ASSERT_EQ(rover->receivedCommands().back().commandId, 0x1A);
    // The query went out as 30 and the command as 31, so only the second of these two answers may
    // end the step.
    notifyApi(*peripheral, response(kFirmwareDevice, 0x1A, 30));
    EXPECT_TRUE(outcome.reports.empty());
    notifyApi(*peripheral, response(kFirmwareDevice, 0x1A, 31));
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    outcome.release(*step);
}

TEST_F(QVXCommandStepsTest, DisconnectsAfterTheResponseAndSucceedsOnTheDisconnection)
{
    const auto peripheral = connected(*rover);
    // The final true asks for a disconnection after the command's response.
    const auto step = ifInApplication(*rover, 1, kFirmwareDevice, 0x1A, 30, {0x01}, true);
    StepOutcome outcome(*step);
    step->run();
    // By now the response is in and the disconnection has been asked for. Success is checked only
    // after the next 300 ms, when the link is really gone.
    pump(300ms);
    EXPECT_TRUE(loggedInfo("FWU | QVXSendCommandIfInApplicationStep | MAIN APP CHECK >> TEST | Attempting Disconnect"));
    pump(300ms);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_FALSE(rover->isLinked());
    EXPECT_TRUE(listensToNothing(*peripheral));
    outcome.release(*step);
}

TEST_F(QVXCommandStepsTest, RobotAlreadyGoneAtTheResponseSucceedsAtOnce)
{
    leaveUnanswered(kFirmwareDevice, 0x1A);
    const auto peripheral = connected(*rover);
    const auto step = ifInApplication(*rover, 1, kFirmwareDevice, 0x1A, 30, {}, true);
    StepOutcome outcome(*step);
    step->run();
    pump(500ms);
    // Changes only the state the step sees, without a disconnection event, so the step finds the
    // robot gone at the moment the response arrives.
    peripheral->setState(Peripheral::State::connecting);
    notifyApi(*peripheral, response(kFirmwareDevice, 0x1A, 31));
    // Nothing is pumped after the response: with no connection left to close, the step must not
    // wait for a disconnection event.
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    // Restored to agree with the robot's link, which was up the whole time.
    peripheral->setState(Peripheral::State::connected);
    EXPECT_TRUE(rover->isLinked());
    outcome.release(*step);
}

// The answer without an application id cannot be compared.
TEST_F(QVXCommandStepsTest, QueryAnswerWithoutDataFailsFatally)
{
    // Replaces the robot's usual reply to the query with a success that carries no data.
    rover->responder().add(kFirmwareDevice, kApplication,
                           [](const kuldar::SimCommand&) { return kuldar::SimAnswer{}; });
    const auto peripheral = connected(*rover);
    EXPECT_EQ(runFor(*ifInApplication(*rover, 1, kFirmwareDevice, 0x1A, 30), 1s), "failed -405 fatal");
    // The query is still the last command received, so the conditional command was never sent.
    EXPECT_EQ(rover->receivedCommands().back().commandId, kApplication);
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// A refusal of the query is not the command's: the step waits on and ends by its time-out.
TEST_F(QVXCommandStepsTest, RobotErrorCountsOnlyForTheCommand)
{
    rover->responder().add(kFirmwareDevice, kApplication, [](const kuldar::SimCommand&) {
        return kuldar::SimAnswer{kuldar::SimAnswer::kCommandFailed, {}, {}};
    });
    const auto peripheral = connected(*rover);
    // 31 s is enough for the time-out to pass. It leaves the robot connected, and the second half
    // of the test relies on that.
    EXPECT_EQ(runFor(*ifInApplication(*rover, 1, kFirmwareDevice, 0x1A, 30), 31s), "failed -401 not fatal");
    EXPECT_TRUE(loggedInfo("FWU | QVXSendCommandIfInApplicationStep | MAIN APP CHECK >> TEST | Timeout"));
    EXPECT_TRUE(listensToNothing(*peripheral));

    // The roles are now reversed: the query is answered with application 1 again and the command
    // itself is refused. The same kind of refusal that was ignored above now ends the step with
    // -400.
    rover->responder().add(kFirmwareDevice, 0x1A, [](const kuldar::SimCommand&) {
        return kuldar::SimAnswer{kuldar::SimAnswer::kBusy, {}, {}};
    });
    rover->responder().add(kFirmwareDevice, kApplication,
                           [](const kuldar::SimCommand&) { return kuldar::SimAnswer{0, {1}, {}}; });
    EXPECT_EQ(runFor(*ifInApplication(*rover, 1, kFirmwareDevice, 0x1A, 30), 1s), "failed -400 not fatal");
    EXPECT_TRUE(loggedError("FWU | QVXSendCommandIfInApplicationStep | API Processor | API Error: 8."));
    EXPECT_TRUE(listensToNothing(*peripheral));
}

}  // namespace
}  // namespace firmware_updater::test
