/*
 * Checks how scans are started, held back, replaced and stopped, and how advertisements and power
 * changes become reports. Calls go in through the Bthp functions, the fake backend notes the
 * requests that reach it, and its events come back as reports in the shared list. Results of both
 * directions show up after the queue has run, so the tests drain it before they look. Discover
 * handles are checked on use, and a scan asked for while the power is off waits for it.
 */
#include "BthpFixture.h"

#include "link/platform/BleDiscoveryString.h"

using namespace kuldar;
using namespace kuldar::test;

namespace {

class BthpScanning : public BthpTest {
protected:
    // The default list mixes upper and lower case and holds two services parted by a comma, so it
    // exercises both the splitting and the change to upper case. The power is already on here,
    // which is why the start returns 0 and not 1.
    void* startedDiscover(const char* services = "22bb746f-2ba0-7554-2d72-61646c754b27,00010001-574f-4F20-4B75-6C6461722121") {
        void* discover = nullptr;
        EXPECT_EQ(Bthp_createDiscover(&discover), 0);
        EXPECT_EQ(Bthp_startScanning(discover, services), 0);
        queue.runUntilIdle();
        return discover;
    }
};

TEST_F(BthpScanning, ScansForTheListedServicesInUpperCase) {
    startedDiscover();
    EXPECT_EQ(backend.requests, (std::vector<std::string>{"startScan"}));
    EXPECT_EQ(backend.scannedServices, (std::vector<std::string>{"22BB746F-2BA0-7554-2D72-61646C754B27",
                                                                 "00010001-574F-4F20-4B75-6C6461722121"}));
    EXPECT_TRUE(log.containsInfo("Starting Bluetooth LE Discovery \n"));
}

TEST_F(BthpScanning, ReportsEachNamedAdvertisementAsItsDiscoveryString) {
    void* discover = startedDiscover();
    // Six advertisements give four reports. The second text wins as the name (\"Local\" over
    // \"Own\"), and the third stands in when it is empty. An entry whose third text is empty is
    // dropped even though it has a second one, and so is an entry without an identifier. Braces
    // go, letters become upper case, and the strength follows the L with its sign: -56 gives L-56,
    // 0 gives L0.
    const std::vector<BleAdvertisement> seen = {
        {"{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}", "TX-1234", "TX-1234", -56},
        {"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", "Local", "Own", 0},
        {"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", "", "Own", 7},
        {"aa:bb:cc:dd:ee:0f", "QV-77", "QV-77", -100},
        {"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", "Local", "", -40},  // no name of its own
        {"", "TX-1", "TX-1", -40},                                     // no identifier
    };
    for (const BleAdvertisement& advertisement : seen) backend.events->advertisementReceived(advertisement);
    queue.runUntilIdle();

    std::vector<std::string> strings;
    for (const BleReport& report : bleReports()) {
        EXPECT_EQ(report.code, Bthp_OpPeripheralFound);
        EXPECT_EQ(report.object, discover);
        strings.push_back(report.discoveryString);
    }
    EXPECT_EQ(strings, (std::vector<std::string>{"TX-1234/L-56/0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0",
                                                 "Local/L0/0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0",
                                                 "Own/L7/0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0",
                                                 "QV-77/L-100/AA:BB:CC:DD:EE:0F"}));
}

TEST_F(BthpScanning, ScanAskedForBeforeBluetoothIsOnStartsWhenItComesOn) {
    backend.setPower(BlePowerState::PoweredOff);
    queue.runUntilIdle();
    void* discover = nullptr;
    Bthp_createDiscover(&discover);
    // The result 1 means that the scan was accepted but waits for power; a scan that can start at
    // once returns 0.
    EXPECT_EQ(Bthp_startScanning(discover, "00010001-574f-4f20-4b75-6c6461722121"), 1);
    EXPECT_TRUE(log.containsInfo("Scan waiting until CBCentralManager is ready\n"));
    queue.runUntilIdle();
    EXPECT_TRUE(backend.requests.empty());

    backend.setPower(BlePowerState::PoweredOn);
    queue.runUntilIdle();
    EXPECT_EQ(backend.requests, (std::vector<std::string>{"startScan"}));
    // The list was not cleared after the power went off, so it holds both power changes in order.
    // The start of the scan adds no report of its own.
    EXPECT_EQ(codesOf(bleReports()), (std::vector<int>{Bthp_OpPoweredOff, Bthp_OpPoweredOn}));
}

TEST_F(BthpScanning, StoppedOrDestroyedWaitingScanDoesNotStartWhenBluetoothComesOn) {
    backend.setPower(BlePowerState::PoweredOff);
    queue.runUntilIdle();
    void* stopped = nullptr;
    void* destroyed = nullptr;
    Bthp_createDiscover(&stopped);
    Bthp_createDiscover(&destroyed);
    // Two ways to give up a waiting scan, one per handle. If either left its wait behind, power
    // coming on would send a startScan.
    EXPECT_EQ(Bthp_startScanning(stopped, ""), 1);
    EXPECT_EQ(Bthp_stopScanning(stopped), 0);
    EXPECT_EQ(Bthp_startScanning(destroyed, ""), 1);
    Bthp_destroyDiscover(destroyed);

    backend.setPower(BlePowerState::PoweredOn);
    queue.runUntilIdle();
    EXPECT_TRUE(backend.requests.empty());
}

TEST_F(BthpScanning, OneScanAtATime) {
    void* first = startedDiscover();
    // Starting the second scan stops the first, which accounts for the first stopScan in the
    // expected list.
    void* second = startedDiscover();
    EXPECT_EQ(Bthp_stopScanning(first), 0);  // stops whatever scan runs
    EXPECT_EQ(Bthp_stopScanning(second), 0);  // nothing runs any more
    queue.runUntilIdle();
    EXPECT_EQ(backend.requests, (std::vector<std::string>{"startScan", "stopScan", "startScan", "stopScan"}));
    EXPECT_TRUE(log.containsInfo("Stopping Bluetooth LE Discovery\n"));
}

TEST_F(BthpScanning, DestroyingTheCurrentDiscoverOrFinalStopsTheScan) {
    void* discover = startedDiscover();
    Bthp_destroyDiscover(discover);
    // A destroyed handle is no longer known, so its use gives an error code.
    EXPECT_EQ(Bthp_startScanning(discover, ""), -103);
    EXPECT_TRUE(log.containsInfo("Destroying discover 1\n"));

    void* other = startedDiscover();
    void* peripheral = nullptr;
    Bthp_createPeripheral(&peripheral);
    Bthp_final();
    queue.runUntilIdle();
    EXPECT_EQ(backend.requests, (std::vector<std::string>{"startScan", "stopScan", "startScan", "stopScan"}));
    // Bthp_final drops the handles as well as the scan: the discover now gives -103 and the
    // peripheral -104.
    EXPECT_EQ(Bthp_stopScanning(other), -103);
    EXPECT_EQ(Bthp_disconnect(peripheral), -104);
}

TEST_F(BthpScanning, PowerStatesAreReportedWithTheirLogLines) {
    struct Case {
        BlePowerState state;
        int code;
        const char* line;
        bool error;
    };
    // The last three states share one code and one log line. PoweredOn is the one case that logs
    // as info.
    const Case cases[] = {
        {BlePowerState::PoweredOff, Bthp_OpPoweredOff, "Bluetooth is off\n", true},
        {BlePowerState::PoweredOn, Bthp_OpPoweredOn, "Bluetooth is on\n", false},
        {BlePowerState::Unauthorized, Bthp_OpUnauthorized, "Bluetooth use is not authorized\n", true},
        {BlePowerState::Unsupported, Bthp_OpUnsupported, "Bluetooth is not supported\n", true},
        {BlePowerState::Unknown, Bthp_OpUnsupported, "Bluetooth is not supported\n", true},
        {BlePowerState::Resetting, Bthp_OpUnsupported, "Bluetooth is not supported\n", true},
    };
    for (const Case& c : cases) {
        bleReports().clear();
        log.clear();
        backend.setPower(c.state);
        queue.runUntilIdle();
        // A change between two states with the same code must still give its own report. The
        // assertion also guards the index 0 below.
        ASSERT_EQ(bleReports().size(), 1u);
        EXPECT_EQ(bleReports()[0].code, c.code);
        EXPECT_EQ(bleReports()[0].object, nullptr);
        const auto lines = c.error ? log.errors() : log.infos();
        EXPECT_NE(std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(c.line) != std::string::npos; }),
                  lines.end())
            << c.line;
    }
}

}  // namespace
