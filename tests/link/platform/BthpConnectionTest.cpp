/*
 * Follows a peripheral record through connecting, characteristic traffic and disconnecting, with a
 * fake backend in place of the radio. Calls return an immediate result, and their outcome comes
 * later as reports once the main queue runs, so the tests alternate between calling, running the
 * queue and reading the reports. Backend events name a peripheral by identifier alone, and the
 * platform has to find the record they belong to. The later tests replace, destroy and disconnect
 * records of one identifier to check that the end of a link goes to the right record, and once.
 */
#include "BthpFixture.h"

#include <algorithm>
#include <set>

using namespace kuldar;
using namespace kuldar::test;

namespace {

using BthpConnection = BthpTest;

TEST_F(BthpConnection, ConnectReportsTheLinkThenEveryCharacteristicOnce) {
    void* peripheral = nullptr;
    ASSERT_EQ(Bthp_createPeripheral(&peripheral), 0);
    ASSERT_EQ(Bthp_connect(peripheral, discoveryString().c_str()), 0);
    EXPECT_TRUE(bleReports().empty()) << "reports come on the main queue";
    queue.runUntilIdle();

    const auto& reports = bleReports();
    // The link's status has to come first, so the core knows the peripheral is connected before it
    // hears of characteristics.
    ASSERT_EQ(codesOf(reports), (std::vector<int>{Bthp_OpPeripheralStatus, Bthp_OpCharacteristicDiscovered,
                                                  Bthp_OpCharacteristicDiscovered}));
    EXPECT_EQ(reports[0].object, peripheral);
    EXPECT_EQ(reports[0].args.status, 1);
    EXPECT_EQ(reports[1].object, peripheral);
    EXPECT_EQ(reports[1].serviceUuid, kService);
    EXPECT_EQ(reports[1].characteristicUuid, kCommand);
    EXPECT_EQ(reports[2].characteristicUuid, kResponse);
    // The test asked just for the connection; the platform requests service discovery itself once
    // the link is up.
    EXPECT_EQ(backend.requests,
              (std::vector<std::string>{std::string("connect ") + kIdentifier, std::string("discoverServices ") + kIdentifier}));
    EXPECT_TRUE(log.containsInfo("connectToDevice TX-1234/L-56/"));
    EXPECT_TRUE(log.containsInfo("Creating peripheral 1\n"));
}

TEST_F(BthpConnection, BracedLowerCaseUuidsFromTheBackendBecomeTheCoresSpelling) {
    // Leaves a single characteristic, so two reports are expected: one for the link and one for
    // the discovery.
    backend.services.clear();
    backend.services["{00010001-574f-4f20-4b75-6c6461722121}"] = {
        {"{00010002-574f-4f20-4b75-6c6461722121}", BleCharacteristic::Write}};
    void* peripheral = nullptr;
    Bthp_createPeripheral(&peripheral);
    Bthp_connect(peripheral, discoveryString().c_str());
    queue.runUntilIdle();
    ASSERT_EQ(bleReports().size(), 2u);
    EXPECT_EQ(bleReports()[1].serviceUuid, kService);
    EXPECT_EQ(bleReports()[1].characteristicUuid, kCommand);
    // Lookup also accepts the lower-case spelling, although the reports use the core's spelling.
    EXPECT_EQ(Bthp_getCharacteristicProperties(peripheral, "00010002-574f-4f20-4b75-6c6461722121"),
              static_cast<int>(BleCharacteristic::Write));
}

TEST_F(BthpConnection, RefusedConnectReportsFailure) {
    backend.connectSucceeds = false;
    void* peripheral = nullptr;
    Bthp_createPeripheral(&peripheral);
    // The result 0 means the request was accepted. The refusal arrives later as status 3.
    ASSERT_EQ(Bthp_connect(peripheral, discoveryString().c_str()), 0);
    queue.runUntilIdle();
    ASSERT_EQ(codesOf(bleReports()), (std::vector<int>{Bthp_OpPeripheralStatus}));
    EXPECT_EQ(bleReports()[0].args.status, 3);
    ASSERT_FALSE(log.errors().empty());
    EXPECT_NE(log.errors()[0].find("didFailToConnect: "), std::string::npos);
}

TEST_F(BthpConnection, ConnectNeedsAKnownIdentifierInTheDiscoveryString) {
    struct Case {
        const char* discoveryString;
        int result;
    };
    // The codes show how far parsing got. Too few separators give -106, an empty identifier -10,
    // text that is no identifier -11, and a well-formed identifier the backend does not know -12.
    const Case cases[] = {
        {"TX-1234", -106},
        {"TX-1234/L-56", -106},
        {"TX-1234/L-56/", -10},
        {"TX-1234/L-56/not-an-identifier", -11},
        {"Robot/B/00:11:22:33:44:55;", -11},
        {"TX-1234/L-56/11111111-2222-3333-4444-555555555555", -12},
    };
    void* peripheral = nullptr;
    Bthp_createPeripheral(&peripheral);
    for (const Case& c : cases) EXPECT_EQ(Bthp_connect(peripheral, c.discoveryString), c.result) << c.discoveryString;
    queue.runUntilIdle();
    // These failures are told by the return value alone: nothing reaches the backend and no report
    // follows.
    EXPECT_TRUE(backend.requests.empty());
    EXPECT_TRUE(bleReports().empty());
}

TEST_F(BthpConnection, PeripheralsNamedByAddressConnectToo) {
    backend.knownIdentifiers.insert("AA:BB:CC:DD:EE:0F");
    void* peripheral = nullptr;
    Bthp_createPeripheral(&peripheral);
    // The backend knows the address in capitals and the string has it in lower case, so the
    // platform must change the spelling before looking it up.
    ASSERT_EQ(Bthp_connect(peripheral, "QV-77/L-60/aa:bb:cc:dd:ee:0f"), 0);
    queue.runUntilIdle();
    ASSERT_FALSE(bleReports().empty());
    EXPECT_EQ(bleReports()[0].args.status, 1);
}

TEST_F(BthpConnection, WriteIdsCountUpAndCompletionsCarryTheirOwnWritesId) {
    void* peripheral = connectedPeripheral();
    const std::uint8_t bytes[] = {0x8D, 0x0A, 0xD8};
    // Asking for the next id does not use it up: the write below still gets 1.
    EXPECT_EQ(Bthp_getNextWriteId(peripheral), 1);
    EXPECT_EQ(Bthp_writeCharacteristic(peripheral, kCommand, Bthp_WriteWithResponse, bytes, 3), 1);
    EXPECT_EQ(Bthp_writeCharacteristic(peripheral, kCommand, Bthp_WriteWithoutResponse, bytes, 2), 2);
    EXPECT_EQ(Bthp_writeCharacteristic(peripheral, "00010002-574f-4f20-4b75-6c6461722121", Bthp_WriteWithResponse, bytes, 1), 3);
    EXPECT_EQ(Bthp_getNextWriteId(peripheral), 4);
    queue.runUntilIdle();

    ASSERT_EQ(backend.writes.size(), 3u);
    EXPECT_EQ(backend.writes[0].value, (std::vector<std::uint8_t>{0x8D, 0x0A, 0xD8}));
    EXPECT_EQ(backend.writes[0].service, kService);
    EXPECT_TRUE(backend.writes[0].withResponse);
    EXPECT_EQ(backend.writes[1].value, (std::vector<std::uint8_t>{0x8D, 0x0A}));
    EXPECT_FALSE(backend.writes[1].withResponse);

    const auto& reports = bleReports();
    // Write 2 asked for no response, so it takes an id but gets no completion. The reports
    // therefore carry 1 and 3, and a core that counted completions would pair them wrongly.
    ASSERT_EQ(codesOf(reports), (std::vector<int>{Bthp_OpWriteDone, Bthp_OpWriteDone}));
    EXPECT_EQ(reports[0].args.writeId, 1);
    EXPECT_EQ(reports[1].args.writeId, 3);
    EXPECT_EQ(reports[1].object, peripheral);
    // The third write used the lower-case spelling, yet its hash equals that of kCommand.
    EXPECT_EQ(reports[1].args.hash, Bthp_characteristicHash(kCommand));
}

TEST_F(BthpConnection, FailedWriteAndWriteToAnUndiscoveredCharacteristic) {
    void* peripheral = connectedPeripheral();
    const std::uint8_t byte = 1;
    backend.writesSucceed = false;
    EXPECT_EQ(Bthp_writeCharacteristic(peripheral, kCommand, Bthp_WriteWithResponse, &byte, 1), 1);
    EXPECT_EQ(Bthp_writeCharacteristic(peripheral, "00020002-574F-4F20-4B75-6C6461722121", 1, &byte, 1), -101);
    // The write refused with -101 takes no id, so the next one is 2 and not 3.
    EXPECT_EQ(Bthp_getNextWriteId(peripheral), 2);
    queue.runUntilIdle();
    const auto& reports = bleReports();
    // The error for the refused write comes before the failure of the accepted one, though that
    // was requested first. It repeats the -101 already returned and names no peripheral.
    ASSERT_EQ(codesOf(reports), (std::vector<int>{Bthp_OpError, Bthp_OpWriteFailed}));
    EXPECT_EQ(reports[0].object, nullptr);
    EXPECT_EQ(reports[0].args.error, -101);
    EXPECT_EQ(reports[1].args.writeId, 1);
}

TEST_F(BthpConnection, NotificationsArriveAsValueReports) {
    void* peripheral = connectedPeripheral();
    EXPECT_EQ(Bthp_setCharacteristicOption(peripheral, kResponse, Bthp_OptionNotifyOn), 0);
    // Lets the answer to the notify request arrive before the values, which fixes the order
    // checked below.
    queue.runUntilIdle();
    backend.events->characteristicValue(kIdentifier, kService, "{00010003-574f-4f20-4b75-6c6461722121}", {1, 2, 3}, true);
    // The last argument is false for a failed value, which becomes a value error instead of an
    // empty value.
    backend.events->characteristicValue(kIdentifier, kService, kResponse, {}, false);
    queue.runUntilIdle();

    const auto& reports = bleReports();
    const std::uint32_t hash = Bthp_characteristicHash(kResponse);
    ASSERT_EQ(codesOf(reports), (std::vector<int>{Bthp_OpNotifyDone, Bthp_OpValue, Bthp_OpValueError}));
    EXPECT_EQ(reports[0].args.hash, hash);
    EXPECT_EQ(reports[1].object, peripheral);
    // The event spelled the characteristic in braces and lower case. Hashes match across spellings
    // because the name is brought to the core's form first.
    EXPECT_EQ(reports[1].args.hash, hash);
    EXPECT_EQ(reports[1].bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(reports[1].args.length, 3u);
    EXPECT_EQ(backend.requests.back(), std::string("notifyOn ") + kResponse);
}

TEST_F(BthpConnection, CharacteristicOptionsAndProperties) {
    void* peripheral = connectedPeripheral();
    EXPECT_EQ(Bthp_setCharacteristicOption(peripheral, kResponse, Bthp_OptionNone), 0);
    // 3 is not a known option and gives -102. The next call uses a valid option on a
    // characteristic that cannot notify and gives -112.
    EXPECT_EQ(Bthp_setCharacteristicOption(peripheral, kResponse, 3), -102);
    EXPECT_EQ(Bthp_setCharacteristicOption(peripheral, kCommand, Bthp_OptionNotifyOn), -112);
    EXPECT_EQ(Bthp_setCharacteristicOption(peripheral, kResponse, Bthp_OptionNotifyOff), 0);
    queue.runUntilIdle();
    EXPECT_EQ(backend.requests.back(), std::string("notifyOff ") + kResponse);
    // One report for four calls: the two refused ones and Bthp_OptionNone produce none.
    EXPECT_EQ(codesOf(bleReports()), (std::vector<int>{Bthp_OpNotifyDone}));

    EXPECT_EQ(Bthp_getCharacteristicProperties(peripheral, kCommand), 0x0C);
    // Characteristics announced after the connection is set up are added to the record too.
    backend.events->characteristicsDiscovered(kIdentifier, kService, {{"00010009-574F-4F20-4B75-6C6461722121", 0xFF}});
    queue.runUntilIdle();
    // Just the low six bits are passed on: 0xFF & 0x3F is 0x3F.
    EXPECT_EQ(Bthp_getCharacteristicProperties(peripheral, "00010009-574F-4F20-4B75-6C6461722121"), 0x3F);
}

TEST_F(BthpConnection, ReadValueArrivesAsValueReport) {
    backend.readValue = {0x42};
    void* peripheral = connectedPeripheral();
    EXPECT_EQ(Bthp_readCharacteristic(peripheral, kResponse), 0);
    queue.runUntilIdle();
    // A read's answer has the same code as a notification, so the core cannot tell the two apart
    // by code.
    ASSERT_EQ(codesOf(bleReports()), (std::vector<int>{Bthp_OpValue}));
    EXPECT_EQ(bleReports()[0].bytes, (std::vector<std::uint8_t>{0x42}));
}

TEST_F(BthpConnection, ADisconnectIsReportedOnceWhateverSeesIt) {
    void* peripheral = connectedPeripheral();
    EXPECT_EQ(Bthp_disconnect(peripheral), 0);
    queue.runUntilIdle();
    // The platform has already reported this end, so the backend's repeat must add nothing, not
    // even an error.
    backend.events->disconnected(kIdentifier);
    queue.runUntilIdle();
    ASSERT_EQ(codesOf(bleReports()), (std::vector<int>{Bthp_OpPeripheralStatus}));
    EXPECT_EQ(bleReports()[0].args.status, 2);
    EXPECT_EQ(bleReports()[0].object, peripheral);
}

TEST_F(BthpConnection, ReportsForPeripheralsThePlatformNoLongerHoldsAreErrors) {
    void* peripheral = connectedPeripheral();
    ASSERT_EQ(Bthp_destroyPeripheral(peripheral), 0);
    backend.events->disconnected(kIdentifier);
    backend.events->characteristicValue(kIdentifier, kService, kResponse, {1}, true);
    // No record was ever connected under this identifier, while the two events above belong to one
    // that was destroyed.
    backend.events->connected("11111111-2222-3333-4444-555555555555");
    queue.runUntilIdle();
    for (const BleReport& report : bleReports()) {
        EXPECT_EQ(report.code, Bthp_OpError);
        EXPECT_EQ(report.object, nullptr);
        EXPECT_EQ(report.args.error, -100);
    }
    // The loop above would pass on an empty list; the count makes sure each of the three events
    // gave an error.
    EXPECT_EQ(bleReports().size(), 3u);
}

TEST_F(BthpConnection, ReconnectingWithANewRecordMovesTheReportsToIt) {
    void* first = connectedPeripheral();
    // The first record is neither disconnected nor destroyed, so two records now share one
    // identifier and the newer has to get the reports.
    void* second = connectedPeripheral();
    EXPECT_NE(first, second);
    const std::uint8_t byte = 0;
    EXPECT_EQ(Bthp_writeCharacteristic(second, kCommand, Bthp_WriteWithResponse, &byte, 1), 1);
    queue.runUntilIdle();
    ASSERT_EQ(bleReports().size(), 1u);
    EXPECT_EQ(bleReports()[0].object, second);
}

// Records of one identifier come and go as the core reconnects: each asks to connect, some ask
// to disconnect, in every order the steps below make, against a backend that answers every
// request and one that, as a radio, reports only the end of a live link. Whatever the order, a
// record hears its link has ended only when it asked for that, or when a newer record's
// disconnect ended the link they shared: never because an older record asked.
TEST_F(BthpConnection, RecordChurnNeverEndsTheLinkOfARecordThatKeepsIt) {
    // A fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t bound) {
        // Unsigned overflow wraps, as the generator needs, and the shift drops the low bits, which
        // repeat after short cycles. The first draw turns 12345 into 3554416254, shifted 54236,
        // and modulo 4 that is 0: a connect. The bound must not be 0.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    for (const bool likeARadio : {false, true}) {
        backend.reportsOnlyARealLoss = likeARadio;
        for (int round = 0; round < 300; ++round) {
            // Records are destroyed between rounds and a new one may get an old address, so
            // earlier reports must not be matched against this round's records.
            bleReports().clear();
            std::vector<void*> records;
            std::set<void*> asked;
            for (int step = 0; step < 12; ++step) {
                // 0 connects a new record, 1 disconnects a random one, and 2 or 3 run the queue.
                // Requests therefore often pile up before they are carried out.
                const std::uint32_t action = next(4);
                // With no records yet a connect is forced, which also keeps the random pick below
                // from dividing by zero.
                if (action == 0 || records.empty()) {
                    void* peripheral = nullptr;
                    Bthp_createPeripheral(&peripheral);
                    Bthp_connect(peripheral, discoveryString().c_str());
                    records.push_back(peripheral);
                } else if (action == 1) {
                    void* peripheral = records[next(static_cast<std::uint32_t>(records.size()))];
                    Bthp_disconnect(peripheral);
                    asked.insert(peripheral);
                } else {
                    queue.runUntilIdle();
                }
            }
            queue.runUntilIdle();
            for (const BleReport& report : bleReports()) {
                if (report.code != Bthp_OpPeripheralStatus || report.args.status != 2) continue;
                const auto at = std::find(records.begin(), records.end(), report.object);
                // Records stand in order of creation, so the search covers the reported record and
                // all newer ones. If A was asked to disconnect and B was created later, an end
                // reported to B finds no request from B onwards and fails the test. A report for
                // an unknown object fails as well.
                const bool newerAsked = std::any_of(at, records.end(), [&](void* r) { return asked.count(r) > 0; });
                EXPECT_TRUE(newerAsked) << "round " << round << (likeARadio ? " like a radio" : "");
            }
            // Clears the records away so that the next round starts with none, then lets the queue
            // finish what is still posted.
            for (void* peripheral : records) Bthp_destroyPeripheral(peripheral);
            queue.runUntilIdle();
        }
    }
}

// A radio reports the end of a link once, however often it was asked to end it: a record that
// asked twice hears it once, and the next record's disconnect is still answered.
TEST_F(BthpConnection, EveryDisconnectIsAnsweredThoughTheRadioReportsTheEndOnce) {
    backend.reportsOnlyARealLoss = true;
    // Repeats with fresh records of the same identifier, so that a second request left over from
    // one record would disturb the report of the next.
    for (int record = 0; record < 3; ++record) {
        void* peripheral = connectedPeripheral();
        bleReports().clear();
        EXPECT_EQ(Bthp_disconnect(peripheral), 0);
        // The second request is accepted like the first, though the radio will report a single end
        // for both.
        EXPECT_EQ(Bthp_disconnect(peripheral), 0);
        queue.runUntilIdle();
        ASSERT_EQ(codesOf(bleReports()), (std::vector<int>{Bthp_OpPeripheralStatus})) << record;
        EXPECT_EQ(bleReports()[0].args.status, 2);
        EXPECT_EQ(bleReports()[0].object, peripheral);
        EXPECT_EQ(Bthp_destroyPeripheral(peripheral), 0);
    }
}

}  // namespace
