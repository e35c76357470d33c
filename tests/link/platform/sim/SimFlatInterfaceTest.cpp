/*
 * Exercises the flat C interfaces, Bthp for Bluetooth LE and Btp for classic Bluetooth, against
 * simulated robots, from discovery to an answered command. The recording callbacks append what
 * each platform reports to one shared list, and the tests pick entries from it by code. Reports
 * come in as the manual queue runs, so each step advances it before looking. The platforms, the
 * callbacks and the list outlive a test, so the fixture sets them up afresh every time.
 */
#include "tests/link/platform/sim/SimTestSupport.h"

#include "link/init/RadioDescriptor.h"
#include "link/platform/BtPlatform.h"
#include "link/platform/BthPlatform.h"
#include "link/platform/Bthp.h"
#include "link/platform/Btp.h"

namespace kuldar::test {
namespace {

// What the platforms reported, copied out of the callback.
struct FlatReport {
    int code;
    void* object;
    int32_t status;
    std::string text;  // discovery string or characteristic UUID
    // Stays 0 in classic reports, which name no characteristic.
    uint32_t hash;
    Bytes bytes;
};

// The callbacks are plain functions with no fixture at hand, so the list is static and the
// fixture's constructor empties it.
std::vector<FlatReport>& reports() {
    static std::vector<FlatReport> all;
    return all;
}

// Pointers that do not apply to a code may be null, so each is tested before it is copied. A
// characteristic UUID replaces a discovery string if both are given.
int recordBle(int code, void* object, const Bthp_CallbackArgs* args) {
    FlatReport report{code, object, args->status, {}, args->hash, {}};
    if (args->discoveryString) report.text = args->discoveryString;
    if (args->characteristicUuid) report.text = args->characteristicUuid;
    if (args->bytes) report.bytes.assign(args->bytes, args->bytes + args->length);
    reports().push_back(report);
    return 0;
}

int recordClassic(int code, void* object, const Btp_CallbackArgs* args) {
    FlatReport report{code, object, args->status, {}, 0, {}};
    if (args->discoveryString) report.text = args->discoveryString;
    if (args->bytes) report.bytes.assign(args->bytes, args->bytes + args->length);
    reports().push_back(report);
    return 0;
}

// Returns copies in order of arrival, so the first and last entries are the earliest and latest
// reports of that code.
std::vector<FlatReport> reportsOf(int code) {
    std::vector<FlatReport> found;
    for (const auto& report : reports())
        if (report.code == code) found.push_back(report);
    return found;
}

// Joins the values in order, so an answer split over several reports still reaches the reader as
// one stream. It covers everything since the test began.
Bytes valueBytes(int code) {
    Bytes bytes;
    for (const auto& report : reportsOf(code)) bytes.insert(bytes.end(), report.bytes.begin(), report.bytes.end());
    return bytes;
}

class SimFlatInterfaceTest : public ::testing::Test {
protected:
    SimFlatInterfaceTest() {
        MainQueue::install(&queue);
        BthPlatform::instance().resetForTesting();
        BtPlatform::instance().resetForTesting();
        reports().clear();
        world = std::make_unique<SimulatedRobots>();
        // Of the three codes only the second is filled; the LE test writes the same 18 bytes to
        // unlock its robot.
        world->setUnlockCodes({{}, Bytes(18, 0x33), {}});
        world->install();
        Bthp_setCallback(recordBle);
        Btp_setCallback(recordClassic);
        queue.runUntilIdle();
    }
    ~SimFlatInterfaceTest() override {
        // The platforms let go first, then the robots are destroyed, while the queue is still
        // installed.
        BthPlatform::instance().resetForTesting();
        BtPlatform::instance().resetForTesting();
        world.reset();
        // The queue is a member and dies after this body, so the global pointer to it must be
        // cleared here.
        MainQueue::install(nullptr);
    }

    ManualQueue queue;
    std::unique_ptr<SimulatedRobots> world;
};

TEST_F(SimFlatInterfaceTest, CoreSeesTheRobotsThroughTheBluetoothLePlatform) {
    auto robot = world->addRobot(9, "ABCD");
    robot->setRssi(-57);
    void* discover = nullptr;
    ASSERT_EQ(Bthp_createDiscover(&discover), 0);
    ASSERT_EQ(Bthp_startScanning(discover, RadioDescriptor::kScanServiceList), 0);
    queue.advance(50ms);
    const auto found = reportsOf(Bthp_OpPeripheralFound);
    ASSERT_EQ(found.size(), 1u);
    // Name, radio letter with signal strength, and identifier, parted by slashes. The same string
    // is later passed whole to Bthp_connect.
    EXPECT_EQ(found[0].text, "ZU-ABCD/L-57/" + robot->identifier());
    Bthp_stopScanning(discover);

    void* peripheral = nullptr;
    ASSERT_EQ(Bthp_createPeripheral(&peripheral), 0);
    ASSERT_EQ(Bthp_connect(peripheral, found[0].text.c_str()), 0);
    queue.advance(100ms);
    ASSERT_FALSE(reportsOf(Bthp_OpPeripheralStatus).empty());
    // Status 1 reports the connection; the dropped link at the end of the test reports 2.
    EXPECT_EQ(reportsOf(Bthp_OpPeripheralStatus)[0].status, 1);
    EXPECT_EQ(reportsOf(Bthp_OpCharacteristicDiscovered).size(), 6u);  // the API service's two, the DFU service's four

    const auto descriptor = RadioDescriptor::forToyType(9);
    // A role leads to a characteristic's hash and the hash to its UUID: calls take the UUID, while
    // reports can be matched by hash.
    const std::string antiDos = descriptor->uuidForCharacteristic(descriptor->characteristicForRole(CharacteristicRole::AntiDos));
    const std::string api = descriptor->uuidForCharacteristic(descriptor->characteristicForRole(CharacteristicRole::ApiCommand));
    const Bytes code(18, 0x33);
    // An accepted write returns at least 1, unlike the neighbouring calls, where 0 is success.
    EXPECT_GE(Bthp_writeCharacteristic(peripheral, antiDos.c_str(), Bthp_WriteWithResponse, code.data(), 18), 1);
    // Must be on before the ping is sent, as its answer comes back as a notification.
    EXPECT_EQ(Bthp_setCharacteristicOption(peripheral, api.c_str(), Bthp_OptionNotifyOn), 0);
    queue.advance(50ms);
    EXPECT_EQ(reportsOf(Bthp_OpWriteDone).size(), 1u);
    EXPECT_EQ(reportsOf(Bthp_OpNotifyDone).size(), 1u);

    AnswerReader reader(2);
    const Bytes ping = reader.encode(0x10, 0x00, 3, {0xAB});
    EXPECT_GE(Bthp_writeCharacteristic(peripheral, api.c_str(), Bthp_WriteWithResponse, ping.data(),
                                       static_cast<uint32_t>(ping.size())), 1);
    queue.advance(100ms);
    reader.feed(valueBytes(Bthp_OpValue));
    ASSERT_EQ(reader.parsed.size(), 1u);
    EXPECT_EQ(reader.parsed[0].data, Bytes{0xAB});
    // Notifications were switched on with the command role's UUID, and the value arrives under the
    // response role's hash.
    EXPECT_EQ(reportsOf(Bthp_OpValue)[0].hash, descriptor->characteristicForRole(CharacteristicRole::ApiResponse));

    robot->dropLink();
    queue.advance(100ms);
    EXPECT_EQ(reportsOf(Bthp_OpPeripheralStatus).back().status, 2);
}

// The classic link carries a plain byte stream: no unlock code and no notification option come
// between connecting and the first command.
TEST_F(SimFlatInterfaceTest, CoreSeesTheClassicRobotThroughTheClassicPlatform) {
    auto robot = world->addRobot(7, "RGB");
    void* discover = nullptr;
    ASSERT_EQ(Btp_createDiscover(&discover), 0);
    ASSERT_EQ(Btp_startDiscovery(discover), 0);
    queue.runUntilIdle();
    const auto found = reportsOf(Btp_OpAccessoryFound);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].text, "Kuldar-RGB/B/" + robot->identifier() + ";");

    void* peripheral = nullptr;
    ASSERT_EQ(Btp_createPeripheral(&peripheral), 0);
    ASSERT_EQ(Btp_connect(peripheral, found[0].text.c_str()), 0);
    queue.advance(100ms);
    // at() throws when no status has arrived, so the test fails instead of reading past the end of
    // an empty list.
    EXPECT_EQ(reportsOf(Btp_OpPeripheralStatus).at(0).status, 1);

    AnswerReader reader(1);
    const Bytes ping = reader.encode(0x00, 0x01, 5);
    ASSERT_EQ(Btp_write(peripheral, ping.data(), static_cast<uint32_t>(ping.size())), 0);
    queue.advance(100ms);
    reader.feed(valueBytes(Btp_OpBytesReceived));
    ASSERT_EQ(reader.parsed.size(), 1u);
    // The ping carries no data, so the sequence number is what ties the answer to it.
    EXPECT_EQ(reader.parsed[0].sequence, 5);
}

}  // namespace
}  // namespace kuldar::test
