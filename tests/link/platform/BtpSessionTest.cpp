/*
 * Follows a classic session from connect through reading and writing to its end. Btp_connect
 * checks its input at once and returns a code, then the session itself opens when the queue runs
 * and its outcome arrives as a status report. Written bytes wait in the platform until a session
 * exists and its stream has room. However a session ends, its peripheral gets one closed report.
 * Most tests begin with connectedPeripheral, whose own status report has already been cleared.
 */
#include "BtpFixture.h"

#include <numeric>

using namespace kuldar;
using namespace kuldar::test;

namespace {

using BtpSession = BtpTest;

// The values wrap after 255, so byte 256 is 0 again and a run of 300 ends with 43.
std::vector<std::uint8_t> countingBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

TEST_F(BtpSession, ConnectOpensASessionOverTheRobotProtocol) {
    void* peripheral = nullptr;
    Btp_createPeripheral(&peripheral);
    EXPECT_EQ(Btp_connect(peripheral, kDiscoveryString), 0);
    queue.runUntilIdle();
    EXPECT_EQ(statusesOf(peripheral), (std::vector<int>{1}));
    ASSERT_NE(backend.onlySession(), 0u);
    // Sessions are kept by id with the address as value, which shows that the session goes to the
    // accessory named in the string.
    EXPECT_EQ(backend.openSessions.begin()->second, kAddress);
    EXPECT_TRUE(log.containsInfo("setupControllerForAccessory entered protocolString is com.velmont.robotprotocol"));
}

TEST_F(BtpSession, ConnectErrors) {
    backend.accessories.push_back({"Speaker", "S-1", "AA:AA:AA:AA:AA:AA", {"com.other.protocol"}});
    void* peripheral = nullptr;
    Btp_createPeripheral(&peripheral);
    struct Case {
        const char* discoveryString;
        int result;
    };
    // A string that is null, incomplete or not of the classic kind gives -2, an address that no
    // accessory has gives -4, and an accessory without the robot protocol gives -5.
    const Case cases[] = {
        {"Robot/L-56/00:11:22:33:44:55", -2},
        {"Robot/B", -2},
        {"Robot", -2},
        {nullptr, -2},
        {"Robot/B/66:66:66:66:66:66;", -4},
        {"Speaker/B/AA:AA:AA:AA:AA:AA;", -5},
    };
    for (const Case& c : cases) EXPECT_EQ(Btp_connect(peripheral, c.discoveryString), c.result);
    int stackObject = 0;
    EXPECT_EQ(Btp_connect(nullptr, kDiscoveryString), -1);
    EXPECT_EQ(Btp_connect(&stackObject, kDiscoveryString), -1);
    backend.isAvailable = false;
    // The handle and string are good here, so the -1 comes from the service being gone. The same
    // code stands for an unknown handle above.
    EXPECT_EQ(Btp_connect(peripheral, kDiscoveryString), -1);
    EXPECT_TRUE(log.containsInfo("no accessory mgr"));
    queue.runUntilIdle();
    EXPECT_TRUE(backend.openSessions.empty());
    // A refused connect has told its caller through the result, so no report may follow.
    EXPECT_TRUE(classicReports().empty());
}

// The connect was taken, so the failure must be reported: nothing else would end the attempt.
TEST_F(BtpSession, ASessionThatCannotBeCreatedIsReportedAsFailed) {
    backend.sessionsOpen = false;
    void* peripheral = nullptr;
    Btp_createPeripheral(&peripheral);
    EXPECT_EQ(Btp_connect(peripheral, kDiscoveryString), 0);
    queue.runUntilIdle();
    const auto reports = classicReports();
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].code, Btp_OpPeripheralStatus);
    EXPECT_EQ(reports[0].object, peripheral);
    EXPECT_EQ(reports[0].args.status, 3);
    EXPECT_TRUE(log.containsInfo("creating session failed"));
}

TEST_F(BtpSession, ReceivedBytesArriveInPiecesOfAtMost256) {
    void* peripheral = connectedPeripheral();
    const std::vector<std::uint8_t> bytes = countingBytes(600);
    backend.events->bytesReceived(backend.onlySession(), bytes);
    // If this id were not checked, the same bytes would be delivered twice and the lengths below
    // would double.
    backend.events->bytesReceived(backend.onlySession() + 1, bytes);  // no such session
    queue.runUntilIdle();

    std::vector<std::uint8_t> received;
    std::vector<std::uint32_t> lengths;
    for (const ClassicReport& report : classicReports()) {
        EXPECT_EQ(report.code, Btp_OpBytesReceived);
        EXPECT_EQ(report.object, peripheral);
        lengths.push_back(report.args.length);
        received.insert(received.end(), report.bytes.begin(), report.bytes.end());
    }
    // 600 bytes split into 256, 256 and the remaining 88, in the order received.
    EXPECT_EQ(lengths, (std::vector<std::uint32_t>{256, 256, 88}));
    EXPECT_EQ(received, bytes);
}

TEST_F(BtpSession, WriteIsReportedOnceWhenEveryWaitingByteHasGone) {
    void* peripheral = connectedPeripheral();
    backend.streamRoom = 200;
    const std::vector<std::uint8_t> bytes = countingBytes(300);
    // With room for 200 of the 300 bytes, the first 200 go out and 100 wait. No report comes yet,
    // as the write is not complete.
    EXPECT_EQ(Btp_write(peripheral, bytes.data(), 300), 0);
    queue.runUntilIdle();
    EXPECT_EQ(backend.written.size(), 200u);
    EXPECT_TRUE(classicReports().empty());

    backend.makeRoom(backend.onlySession(), 1000);
    queue.runUntilIdle();
    EXPECT_EQ(backend.written, bytes);
    ASSERT_EQ(codesOf(classicReports()), (std::vector<int>{Btp_OpWriteDone}));
    EXPECT_EQ(classicReports()[0].object, peripheral);
    EXPECT_EQ(classicReports()[0].args.result, 0);
    // This is the second portion, the 100 bytes that had waited for room.
    EXPECT_TRUE(log.containsInfo("bytesWritten 100"));
}

TEST_F(BtpSession, WriteWithNoBytesAndNoLengthDiscardsWhatWaits) {
    void* peripheral = connectedPeripheral();
    backend.streamRoom = 0;
    const std::uint8_t bytes[] = {1, 2, 3};
    Btp_write(peripheral, bytes, 3);
    queue.runUntilIdle();
    EXPECT_EQ(Btp_write(peripheral, bytes, 0), 0);         // does nothing
    EXPECT_EQ(Btp_write(peripheral, nullptr, 5), 0);       // does nothing
    // Both arguments must be empty to discard. A null pointer with a length, or a length of 0 with
    // a pointer, leaves the three waiting bytes alone.
    EXPECT_EQ(Btp_write(peripheral, nullptr, 0), 0);       // discards
    // Room is made after the discard, so any byte still waiting would now be written. Discarded
    // bytes give no done report either.
    backend.makeRoom(backend.onlySession(), 100);
    queue.runUntilIdle();
    EXPECT_TRUE(backend.written.empty());
    EXPECT_TRUE(classicReports().empty());
    int stackObject = 0;
    EXPECT_EQ(Btp_write(&stackObject, bytes, 3), -1);
    EXPECT_EQ(Btp_write(nullptr, bytes, 3), -1);
}

TEST_F(BtpSession, BytesWrittenBeforeTheSessionOpensWaitForIt) {
    void* peripheral = nullptr;
    Btp_createPeripheral(&peripheral);
    const std::uint8_t bytes[] = {7, 8};
    Btp_write(peripheral, bytes, 2);
    queue.runUntilIdle();
    EXPECT_TRUE(backend.written.empty());
    Btp_connect(peripheral, kDiscoveryString);
    queue.runUntilIdle();
    EXPECT_EQ(backend.written, (std::vector<std::uint8_t>{7, 8}));
    // The opened status comes before the done report, since the waiting bytes can go out only once
    // the session is open.
    EXPECT_EQ(codesOf(classicReports()), (std::vector<int>{Btp_OpPeripheralStatus, Btp_OpWriteDone}));
}

TEST_F(BtpSession, StreamErrorOnWriteIsLoggedAndNotReportedAsDone) {
    void* peripheral = connectedPeripheral();
    backend.streamFails = true;
    const std::uint8_t byte = 1;
    Btp_write(peripheral, &byte, 1);
    queue.runUntilIdle();
    EXPECT_TRUE(classicReports().empty());
    ASSERT_FALSE(log.errors().empty());
    EXPECT_NE(log.errors().back().find("write error"), std::string::npos);
}

TEST_F(BtpSession, DisconnectReportsTheClosedSessionOnce) {
    void* peripheral = connectedPeripheral();
    // The id is kept now because the disconnect closes the session, and the late event below needs
    // it.
    const auto session = backend.onlySession();
    EXPECT_EQ(Btp_disconnect(peripheral), 0);
    // The first disconnect gave up the handle, so the second finds no such peripheral.
    EXPECT_EQ(Btp_disconnect(peripheral), -1);
    queue.runUntilIdle();
    // An end event that arrives after the close must add neither a second status nor a second
    // close.
    backend.events->sessionEnded(session, true);
    queue.runUntilIdle();
    EXPECT_EQ(statusesOf(peripheral), (std::vector<int>{2}));
    EXPECT_EQ(backend.closedSessions, (std::vector<ClassicBackend::SessionId>{session}));
    EXPECT_TRUE(log.containsInfo("Destroying peripheral 1\n"));
}

TEST_F(BtpSession, ASessionEndingByItselfIsReportedOnceEvenWhenReleasedAfterwards) {
    void* peripheral = connectedPeripheral();
    backend.events->sessionEnded(backend.onlySession(), false);
    queue.runUntilIdle();
    EXPECT_TRUE(log.containsInfo("NSStreamEventEndEncountered"));
    // The session has ended but the handle is still held, so this succeeds and frees it without
    // another closed report.
    EXPECT_EQ(Btp_disconnect(peripheral), 0);
    queue.runUntilIdle();
    EXPECT_EQ(statusesOf(peripheral), (std::vector<int>{2}));
}

TEST_F(BtpSession, TheAccessoryLeavingDuringDiscoveryClosesItsSession) {
    void* peripheral = connectedPeripheral();
    void* discover = nullptr;
    Btp_createDiscover(&discover);
    Btp_startDiscovery(discover);
    // The event names an address and not a session; the platform has to find the session that
    // belongs to it and close it.
    backend.events->accessoryDisconnected(kAddress);
    queue.runUntilIdle();
    EXPECT_EQ(statusesOf(peripheral), (std::vector<int>{2}));
    EXPECT_TRUE(backend.openSessions.empty());
}

TEST_F(BtpSession, ConnectingAgainReplacesTheSession) {
    void* peripheral = connectedPeripheral();
    const auto first = backend.onlySession();
    EXPECT_EQ(Btp_connect(peripheral, kDiscoveryString), 0);
    queue.runUntilIdle();
    // The old session is reported closed before the new one is reported open, on the same
    // peripheral.
    EXPECT_EQ(statusesOf(peripheral), (std::vector<int>{2, 1}));
    EXPECT_NE(backend.onlySession(), 0u);
    EXPECT_NE(backend.onlySession(), first);
}

TEST_F(BtpSession, DisconnectBeforeTheSessionOpenedOpensNothing) {
    void* peripheral = nullptr;
    Btp_createPeripheral(&peripheral);
    Btp_connect(peripheral, kDiscoveryString);
    // Both calls come before the queue runs, so the pending open must find its peripheral gone and
    // do nothing.
    Btp_disconnect(peripheral);
    queue.runUntilIdle();
    EXPECT_TRUE(backend.openSessions.empty());
    EXPECT_TRUE(classicReports().empty());
}

}  // namespace
