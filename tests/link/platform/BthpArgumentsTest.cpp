/*
 * Checks how the C interface answers bad arguments, by running one table of peripheral operations
 * against handles and characteristics of several wrong kinds. Null is told apart from a handle the
 * platform does not hold: peripheral calls give -103 for the first and -104 for the second, while
 * discover calls give -103 for both. A characteristic that was not discovered gives -101. The last
 * tests cover options, fixed return values and running with no backend installed.
 */
#include "BthpFixture.h"

#include "link/platform/Btp.h"

#include <functional>

using namespace kuldar;
using namespace kuldar::test;

namespace {

using BthpArguments = BthpTest;

const std::uint8_t kByte = 0;

// Every operation on a peripheral, as one call with the given handle and characteristic.
struct PeripheralCall {
    const char* name;
    // Takes the handle and the characteristic; entries that need no characteristic ignore the
    // second argument.
    std::function<int(void*, const char*)> call;
};

const std::vector<PeripheralCall>& peripheralCalls() {
    // Order matters when the table is run on a live handle: disconnect and destroyPeripheral come
    // before the characteristic calls and would end the record first.
    static const std::vector<PeripheralCall> calls = {
        {"connect", [](void* p, const char*) { return Bthp_connect(p, "TX-1234/L-56/0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"); }},
        {"disconnect", [](void* p, const char*) { return Bthp_disconnect(p); }},
        {"destroyPeripheral", [](void* p, const char*) { return Bthp_destroyPeripheral(p); }},
        {"getNextWriteId", [](void* p, const char*) { return Bthp_getNextWriteId(p); }},
        {"write", [](void* p, const char* uuid) { return Bthp_writeCharacteristic(p, uuid, 1, &kByte, 1); }},
        {"read", [](void* p, const char* uuid) { return Bthp_readCharacteristic(p, uuid); }},
        {"setOption", [](void* p, const char* uuid) { return Bthp_setCharacteristicOption(p, uuid, 1); }},
        {"properties", [](void* p, const char* uuid) { return Bthp_getCharacteristicProperties(p, uuid); }},
    };
    return calls;
}

TEST_F(BthpArguments, PeripheralHandlesThePlatformDoesNotHoldGiveMinus104) {
    void* destroyed = nullptr;
    Bthp_createPeripheral(&destroyed);
    Bthp_destroyPeripheral(destroyed);
    void* discover = nullptr;
    Bthp_createDiscover(&discover);
    void* classic = nullptr;
    Btp_createPeripheral(&classic);
    // Its address was never handed out by the platform, so a handle must be looked up before
    // anything is read through it.
    int stackObject = 0;
    const std::vector<std::pair<const char*, void*>> foreign = {
        {"destroyed", destroyed}, {"discover", discover}, {"classic", classic}, {"stack object", &stackObject}};

    for (const auto& [what, handle] : foreign) {
        for (const PeripheralCall& c : peripheralCalls()) EXPECT_EQ(c.call(handle, kCommand), -104) << c.name << " " << what;
    }
    Btp_disconnect(classic);
}

TEST_F(BthpArguments, NullArgumentsGiveMinus103) {
    // A live, connected record makes the null argument the sole reason for each failure below. The
    // table loop passes a null handle, so its disconnect and destroy entries do not touch this
    // record.
    void* peripheral = connectedPeripheral();
    for (const PeripheralCall& c : peripheralCalls()) EXPECT_EQ(c.call(nullptr, kCommand), -103) << c.name;
    EXPECT_EQ(Bthp_connect(peripheral, nullptr), -103);
    EXPECT_EQ(Bthp_writeCharacteristic(peripheral, nullptr, 1, &kByte, 1), -103);
    EXPECT_EQ(Bthp_writeCharacteristic(peripheral, kCommand, 1, nullptr, 1), -103);
    EXPECT_EQ(Bthp_readCharacteristic(peripheral, nullptr), -103);
    EXPECT_EQ(Bthp_setCharacteristicOption(peripheral, nullptr, 1), -103);
    EXPECT_EQ(Bthp_getCharacteristicProperties(peripheral, nullptr), -103);
    EXPECT_EQ(Bthp_createPeripheral(nullptr), -103);
    EXPECT_EQ(Bthp_createDiscover(nullptr), -103);
    // Option 1 writes the version pointer through its value, so a value of 0 is a null argument.
    EXPECT_EQ(Bthp_option(1, 0), -103);

    void* discover = nullptr;
    Bthp_createDiscover(&discover);
    EXPECT_EQ(Bthp_startScanning(discover, nullptr), -103);
    EXPECT_EQ(Bthp_startScanning(nullptr, ""), -103);
    EXPECT_EQ(Bthp_stopScanning(nullptr), -103);
    // There is no result to compare; the check is that the call returns.
    Bthp_destroyDiscover(nullptr);
}

TEST_F(BthpArguments, DiscoverHandlesThePlatformDoesNotHoldGiveMinus103) {
    void* peripheral = nullptr;
    Bthp_createPeripheral(&peripheral);
    void* destroyed = nullptr;
    Bthp_createDiscover(&destroyed);
    Bthp_destroyDiscover(destroyed);
    // One handle is alive but of the other kind, the other was a discover handle until it was
    // destroyed. Destroying either must do nothing.
    for (void* handle : {peripheral, destroyed}) {
        EXPECT_EQ(Bthp_startScanning(handle, ""), -103);
        EXPECT_EQ(Bthp_stopScanning(handle), -103);
        Bthp_destroyDiscover(handle);
    }
    EXPECT_EQ(Bthp_getNextWriteId(peripheral), 1) << "a foreign destroyDiscover leaves the peripheral alone";
}

TEST_F(BthpArguments, CharacteristicsNotDiscoveredGiveMinus101) {
    void* peripheral = connectedPeripheral();
    for (const PeripheralCall& c : peripheralCalls()) {
        // Keeps to the calls that take a characteristic. Running the whole table would disconnect
        // and destroy the peripheral, and the later entries would then fail for their handle
        // instead.
        if (std::string(c.name) == "write" || std::string(c.name) == "read" || std::string(c.name) == "setOption" ||
            std::string(c.name) == "properties") {
            EXPECT_EQ(c.call(peripheral, "00020002-574F-4F20-4B75-6C6461722121"), -101) << c.name;
            // An empty string is not null, so it counts as an unknown characteristic and gives
            // -101, not -103.
            EXPECT_EQ(c.call(peripheral, ""), -101) << c.name;
        }
    }
}

TEST_F(BthpArguments, OptionsAndConstants) {
    const char* version = nullptr;
    // The option's value is an integer wide enough for a pointer, here the address of the variable
    // that receives the text.
    EXPECT_EQ(Bthp_option(1, reinterpret_cast<intptr_t>(&version)), 0);
    EXPECT_STREQ(version, "ios.01.11");
    EXPECT_EQ(Bthp_option(2, 1234), 0);
    // Neither 2 nor 9 has a visible effect here; both are accepted with 0.
    EXPECT_EQ(Bthp_option(9, 1), 0);
    EXPECT_EQ(Bthp_init(), 0);
    EXPECT_EQ(Bthp_serviceLoop(), 0);
    EXPECT_EQ(Bthp_getWriteAckInterval(), 350);
}

TEST_F(BthpArguments, WithoutABackendNothingCanBeFoundButNothingBreaks) {
    Bthp_installBackend(nullptr);
    void* peripheral = nullptr;
    void* discover = nullptr;
    Bthp_createPeripheral(&peripheral);
    Bthp_createDiscover(&discover);
    // The discovery string is well formed, so the call gets as far as looking up the identifier
    // and fails with -12, as for a peripheral the backend does not know.
    EXPECT_EQ(Bthp_connect(peripheral, discoveryString().c_str()), -12);
    EXPECT_EQ(Bthp_startScanning(discover, ""), 1);
    EXPECT_EQ(Bthp_disconnect(peripheral), 0);
    queue.runUntilIdle();
    // The fixture's backend still exists but is no longer installed, so no request may have
    // reached it.
    EXPECT_TRUE(backend.requests.empty());
}

}  // namespace
