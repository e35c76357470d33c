/*
 * Pins down what Connection itself does for a link: it logs a state change and passes it to the
 * delegate, keeps findings about the robot, and hands incoming data and write results on. A
 * minimal subclass answers the pure operations with fixed values and uses the characteristic
 * callbacks as triggers for the delegate reports. A recording delegate shows what arrived and
 * LogCapture what was logged, so a test sets up both, makes one or two calls and compares the
 * records.
 */
#include "link/toy/Connection.h"

#include "tests/support/LogCapture.h"
#include "tests/support/RecordingConnectionDelegate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kuldar {
namespace {

using test::LogCapture;
using test::RecordingConnectionDelegate;

// The smallest link: the base's behaviour, with the pure operations answered trivially and the
// delegate reports made reachable.
class TestConnection : public Connection {
public:
    using Connection::Connection;

    int32_t writeApiData(const uint8_t*, std::size_t) override { return 0; }
    int32_t handleStateChange(int32_t platformState) override { return setState(platformState); }
    int32_t characteristicDiscovered(const std::string&, const std::string&) override { return 0; }
    // The hash is ignored; only the outcome goes on to the delegate.
    int32_t characteristicWritten(uint32_t, bool success) override
    {
        apiWriteCompleted(success);
        return 0;
    }
    // The hash serves as a selector: 1 sends the bytes on as API data, 2 as shell data and 3 as
    // DFU information. Another value is dropped, still with result 0.
    int32_t characteristicUpdated(uint32_t hash, const uint8_t* bytes, std::size_t length) override
    {
        if (hash == 1) handleAPIDataReceived(bytes, length);
        if (hash == 2) shellDataReceived(bytes, length);
        if (hash == 3) dfuInfoDataReceived(bytes, length);
        return 0;
    }
    int32_t optionsUpdated(uint32_t) override { return 0; }
    int32_t heartbeat() override { return 0; }
    int32_t clearWriteQueue() override { return 0; }
    void* platformPeripheral() override { return nullptr; }
    int32_t initializeShell() override { return 0; }
};

// Builds the expected log line. The cast to unsigned keeps only the low part of the pointer, so
// where unsigned has 32 bits at most eight hex digits appear, even for a 64-bit address. The
// longest line then has 45 characters and fits the buffer.
std::string stateLine(int32_t state, const void* delegate)
{
    char line[64];
    std::snprintf(line, sizeof line, "setting new state: %d toy:0x%x", state,
                  static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(delegate)));
    return line;
}

TEST(Connection, NewConnectionHasNoFindings)
{
    RecordingConnectionDelegate delegate;
    TestConnection connection(&delegate, "TX-12AB/L-60/X");
    EXPECT_EQ(connection.state(), Connection::Disconnected);
    EXPECT_EQ(connection.discoveryString(), "TX-12AB/L-60/X");
    EXPECT_FALSE(connection.isMainAppCorrupt());
    EXPECT_FALSE(connection.isInBootloader());
    EXPECT_FALSE(connection.hasInitFailed());
    EXPECT_FALSE(connection.rebootExpected());
    // The bool getters above answer false for an unset finding too, so only these getters tell
    // "not known yet" from a definite No.
    EXPECT_EQ(connection.mainAppCorrupt(), TriState::Unset);
    EXPECT_EQ(connection.inBootloader(), TriState::Unset);
    EXPECT_EQ(connection.initFailed(), TriState::Unset);
    EXPECT_EQ(connection.delegate(), &delegate);
    // Starting out as Disconnected is not a change, so the delegate hears nothing of it.
    EXPECT_TRUE(delegate.states.empty());
}

TEST(Connection, SetStateReportsAndLogsEveryChange)
{
    LogCapture log;
    RecordingConnectionDelegate delegate;
    // A non-zero answer makes it visible that setState returns the delegate's result to its
    // caller.
    delegate.stateResult = 7;
    TestConnection connection(&delegate, "ds");
    EXPECT_EQ(connection.setState(Connection::Connecting), 7);
    EXPECT_EQ(connection.state(), Connection::Connecting);
    EXPECT_EQ(delegate.states, std::vector<int32_t>{1});
    EXPECT_EQ(log.infos(), std::vector<std::string>{stateLine(1, &delegate)});
}

TEST(Connection, SettingTheSameStateNeitherLogsNorReports)
{
    RecordingConnectionDelegate delegate;
    delegate.stateResult = 7;
    TestConnection connection(&delegate, "ds");
    connection.setState(Connection::Connected);
    // The capture begins after the first change, so an empty log speaks for the repeated call
    // alone.
    LogCapture log;
    // The result is 0 and not the delegate's 7, because the delegate is not asked when the state
    // stays the same.
    EXPECT_EQ(connection.setState(Connection::Connected), 0);
    EXPECT_EQ(delegate.states, std::vector<int32_t>{2});
    EXPECT_TRUE(log.infos().empty());
}

TEST(Connection, ConnectAndDisconnectOfTheBase)
{
    RecordingConnectionDelegate delegate;
    delegate.stateResult = -5;  // the delegate's result does not reach connect's caller
    TestConnection connection(&delegate, "ds");
    EXPECT_EQ(connection.connect(), 0);
    EXPECT_EQ(connection.state(), Connection::Connecting);
    EXPECT_EQ(connection.disconnect(), 0);
    EXPECT_EQ(connection.state(), Connection::Disconnecting);
    // The base goes only as far as Connecting (1) and Disconnecting (4). Reaching Connected or
    // Disconnected takes a further setState.
    EXPECT_EQ(delegate.states, (std::vector<int32_t>{1, 4}));
}

TEST(Connection, BaseHasNoShell)
{
    TestConnection connection(nullptr, "ds");
    const uint8_t bytes[] = {'h', 'i'};
    // The base refuses even valid bytes with -1.
    EXPECT_EQ(connection.sendShellData(bytes, 2), -1);
}

TEST(Connection, MainAppCorruptReportsStateFive)
{
    RecordingConnectionDelegate delegate;
    TestConnection connection(&delegate, "ds");
    // False stores a definite No without touching the state; only true moves the link to state 5.
    connection.setMainAppCorrupt(false);
    EXPECT_TRUE(delegate.states.empty());
    EXPECT_EQ(connection.mainAppCorrupt(), TriState::No);
    EXPECT_FALSE(connection.isMainAppCorrupt());

    connection.setMainAppCorrupt(true);
    EXPECT_EQ(delegate.states, std::vector<int32_t>{5});
    EXPECT_EQ(connection.state(), Connection::MainAppCorrupt);
    EXPECT_TRUE(connection.isMainAppCorrupt());
    EXPECT_EQ(connection.mainAppCorrupt(), TriState::Yes);
}

TEST(Connection, MainAppCorruptIsStoredBeforeTheStateIsReported)
{
    // The robot object reads the finding while it handles the state change.
    struct Reader : RecordingConnectionDelegate {
        Connection* connection = nullptr;
        bool corruptSeen = false;
        int32_t stateChanged(int32_t state) override
        {
            // Runs inside setMainAppCorrupt, by way of the state report. If the state were set
            // before the finding was stored, this would read false and the test would fail.
            corruptSeen = connection->isMainAppCorrupt();
            return RecordingConnectionDelegate::stateChanged(state);
        }
    } delegate;
    TestConnection connection(&delegate, "ds");
    // The delegate and the connection need each other, so the delegate gets its pointer once the
    // connection exists, and before the call that triggers the report.
    delegate.connection = &connection;
    connection.setMainAppCorrupt(true);
    EXPECT_TRUE(delegate.corruptSeen);
}

TEST(Connection, TriStateFindings)
{
    TestConnection connection(nullptr, "ds");
    connection.setInBootloader(true);
    EXPECT_TRUE(connection.isInBootloader());
    EXPECT_EQ(connection.inBootloader(), TriState::Yes);
    // Setting false leaves the finding at No; it does not go back to Unset.
    connection.setInBootloader(false);
    EXPECT_FALSE(connection.isInBootloader());
    EXPECT_EQ(connection.inBootloader(), TriState::No);

    connection.setInitFailed(true);
    EXPECT_TRUE(connection.hasInitFailed());
    connection.setInitFailed(false);
    EXPECT_FALSE(connection.hasInitFailed());
    EXPECT_EQ(connection.initFailed(), TriState::No);

    connection.setRebootExpected(true);
    EXPECT_TRUE(connection.rebootExpected());
    connection.setRebootExpected(false);
    EXPECT_FALSE(connection.rebootExpected());
    // None of the findings changes the state.
    EXPECT_EQ(connection.state(), Connection::Disconnected);
}

TEST(Connection, ReportsReachTheDelegate)
{
    RecordingConnectionDelegate delegate;
    TestConnection connection(&delegate, "ds");
    const uint8_t bytes[] = {0x8D, 0x0A, 0xD8};
    // The three calls pass 3, 2 and 1 bytes of the same array, so each record shows both which
    // report was chosen and that the given length was kept to.
    connection.characteristicUpdated(1, bytes, 3);
    connection.characteristicUpdated(2, bytes, 2);
    connection.characteristicUpdated(3, bytes, 1);
    connection.characteristicWritten(0, false);
    connection.characteristicWritten(0, true);
    EXPECT_EQ(delegate.api, (std::vector<uint8_t>{0x8D, 0x0A, 0xD8}));
    EXPECT_EQ(delegate.shell, (std::vector<uint8_t>{0x8D, 0x0A}));
    EXPECT_EQ(delegate.dfu, (std::vector<uint8_t>{0x8D}));
    EXPECT_EQ(delegate.writesCompleted, (std::vector<bool>{false, true}));
}

// A connection has one delegate at a time. Another object can therefore take over the reports for
// a while and then put the saved delegate back, and what happens in between reaches the temporary
// one alone.
TEST(Connection, DelegateCanBeReplacedAndGivenBack)
{
    RecordingConnectionDelegate robot;
    RecordingConnectionDelegate step;
    TestConnection connection(&robot, "ds");
    ConnectionDelegate* saved = connection.delegate();
    connection.setDelegate(&step);
    const uint8_t bytes[] = {1};
    connection.characteristicUpdated(1, bytes, 1);
    connection.setState(Connection::Connected);
    EXPECT_EQ(step.api, std::vector<uint8_t>{1});
    EXPECT_EQ(step.states, std::vector<int32_t>{2});
    EXPECT_TRUE(robot.api.empty());
    connection.setDelegate(saved);
    connection.setState(Connection::Failed);
    // Only Failed (3) is recorded: the earlier change to Connected went to the other delegate and
    // is not repeated when the first one returns.
    EXPECT_EQ(robot.states, std::vector<int32_t>{3});
}

TEST(Connection, WithoutADelegateNothingIsReported)
{
    LogCapture log;
    TestConnection connection(nullptr, "ds");
    // The state changes and is logged as usual; with nobody to ask, the result is 0 and the log
    // shows a null pointer.
    EXPECT_EQ(connection.setState(Connection::Connected), 0);
    EXPECT_EQ(connection.state(), Connection::Connected);
    EXPECT_EQ(log.infos(), std::vector<std::string>{"setting new state: 2 toy:0x0"});
    const uint8_t bytes[] = {1};
    // These two calls have no expectation of their own. The test passes if they return without
    // using the null delegate.
    connection.characteristicUpdated(1, bytes, 1);
    connection.characteristicWritten(0, true);
}

// States travel as plain int32_t to the delegate and into the log line, so renumbering would
// change what both receive. TriState::No is 2, not 0, so a finding turned into a number cannot be
// tested for truth.
TEST(Connection, StateNumbers)
{
    EXPECT_EQ(Connection::Disconnected, 0);
    EXPECT_EQ(Connection::Connecting, 1);
    EXPECT_EQ(Connection::Connected, 2);
    EXPECT_EQ(Connection::Failed, 3);
    EXPECT_EQ(Connection::Disconnecting, 4);
    EXPECT_EQ(Connection::MainAppCorrupt, 5);
    EXPECT_EQ(static_cast<int32_t>(TriState::Unset), 0);
    EXPECT_EQ(static_cast<int32_t>(TriState::Yes), 1);
    EXPECT_EQ(static_cast<int32_t>(TriState::No), 2);
}

}  // namespace
}  // namespace kuldar
