/*
 * Tests KDRToy against the bridge: which fields it takes from a discovery record, and how a report
 * from the core finds its command object. A report enters through one of the bridge's C callbacks,
 * is matched to a toy by native handle, and then to a command object by device and command number.
 * The helpers respond and fail play the core's part, so made-up handles are enough for routing. A
 * test has to keep its toys and command objects alive itself while reports arrive.
 */
#include "sdk/core/KDRToy.h"

#include "sdk/core/KDRCoreBridge.h"
#include "sdk/core/KDRFirmwareUpdaterFactory.h"
#include "tests/sdk/core/SdkCoreRig.h"
#include "tests/sdk/core/TestToys.h"
#include "tests/sdk/core/ToyLoggingSwitch.h"

#include <gtest/gtest.h>

#include <optional>

namespace kdr::test {
namespace {

// Handles the bridge only compares; the toy never reaches the core with them.
void* const handleA = reinterpret_cast<void*>(0xA000);
void* const handleB = reinterpret_cast<void*>(0xB000);

// The record carries the unknown type, so the type a toy reports must come from the name prefix.
KDRDiscoveryInfo record(const std::string& name)
{
    return KDRDiscoveryInfo(name, KDRToyTypeUnknown, "identifier-of-" + name, -55);
}

// Delivers a response as the core would. For an empty vector data() may be null with a size of 0,
// so the callback has to accept that pair. It must return 0 even when no toy or command takes the
// report.
void respond(void* toy, uint8_t device, uint8_t command, std::vector<uint8_t> data, uint8_t source)
{
    EXPECT_EQ(KDRCoreBridge_apiResponseCallback(toy, device, command, data.data(), static_cast<uint32_t>(data.size()),
                                                source),
              0);
}

// Delivers a failure; the command object should hear the code inside a KDRError with the domain
// "com.kuldar.sdk" and an empty text.
void fail(void* toy, uint8_t device, uint8_t command, uint8_t code, uint8_t source)
{
    EXPECT_EQ(KDRCoreBridge_commandFailedCallback(toy, device, command, code, source), 0);
}

class KDRToyTest : public ::testing::Test {
protected:
    SdkCoreRig rig;
};

struct CreationCase {
    std::string name;
    KDRToyType type;
    std::optional<std::string> macAddress;  // what the toy hands to its update job's factory
};

// What a toy asked the firmware update job's factory for; it makes no job.
struct AskedForJob {
    void* nativeToy;
    std::string name;
    std::optional<std::string> macAddress;
    bool operator==(const AskedForJob&) const = default;
};

TEST_F(KDRToyTest, TakesItsFieldsFromTheDiscoveryRecord)
{
    std::vector<AskedForJob> asked;
    // The factory is static and the lambda holds a reference to asked, so it has to be removed
    // before asked goes out of scope.
    KDRFirmwareUpdaterFactory::install([&](void* nativeToy, const std::string& name, const auto& macAddress) {
        asked.push_back({nativeToy, name, macAddress});
        return nullptr;
    });
    // A shared_ptr made from a null pointer with a deleter still runs the deleter. Being declared
    // after asked, it is destroyed first and removes the factory even if the test ends early.
    const std::shared_ptr<void> uninstall(nullptr, [](void*) { KDRFirmwareUpdaterFactory::install({}); });
    const std::vector<CreationCase> cases{
        // The classic ball robot's update job knows its Bluetooth address; the others only a name.
        {"Kuldar-ABC", KDRToyTypeKuldar, "identifier-of-Kuldar-ABC"},
        {"KS-1234", KDRToyTypeKest, std::nullopt},
        {"TX-77", KDRToyTypeTX4, std::nullopt},
        // The toy layer reads the prefix case-sensitively, unlike the core.
        {"ks-1234", KDRToyTypeUnknown, std::nullopt},
        {"", KDRToyTypeUnknown, std::nullopt},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        // Clearing per case lets the comparison below show exactly one request per toy, made
        // during create itself.
        asked.clear();
        const auto toy = KDRToy::create(handleA, record(expected.name));
        EXPECT_EQ(toy->nativeToy(), handleA);
        EXPECT_EQ(toy->name(), expected.name);
        EXPECT_EQ(toy->type(), expected.type);
        EXPECT_EQ(toy->identifier(), "identifier-of-" + expected.name);
        EXPECT_EQ(toy->rssi(), -55);
        EXPECT_EQ(toy->state(), 0);
        EXPECT_EQ(toy->discoveryInfo().identifier(), "identifier-of-" + expected.name);
        EXPECT_EQ(asked, (std::vector<AskedForJob>{{handleA, expected.name, expected.macAddress}}));
    }
}

TEST_F(KDRToyTest, HasNoUpdateJobWithoutAFactory)
{
    // This relies on no factory being installed, so a test that installs one has to remove it
    // again.
    EXPECT_EQ(KDRToy::create(handleB, record("ZU-1"))->firmwareUpdater(), nullptr);
}

TEST_F(KDRToyTest, RoutesEachReportToTheCommandOfItsDeviceAndCommand)
{
    // The device is the high byte and the command the low byte, so 0x18, 0x02 makes 0x1802 and
    // 0x02, 0x18 makes 0x0218.
    static_assert(KDRToy::convertDeviceAndCommandToNumberWithDeviceID(0x1A, 0x1C) == 0x1A1C);
    const auto toy = KDRToy::create(handleA, record("TX-1"));
    // The same two numbers in either order are two different keys.
    const auto streaming = std::make_shared<RecordingCommand>();
    const auto other = std::make_shared<RecordingCommand>();
    toy->registerDelegate(streaming, 0x18, 0x02);
    toy->registerDelegate(other, 0x02, 0x18);

    // The source is no part of the key; it is handed on to the command object, here as 0x12.
    respond(handleA, 0x18, 0x02, {0x3F, 0x80}, 0x12);
    fail(handleA, 0x02, 0x18, 8, 0x11);
    respond(handleA, 0x18, 0x03, {0x01}, 0xFF);  // no command registered: dropped
    fail(handleA, 0x18, 0x03, 2, 0xFF);

    EXPECT_EQ(streaming->responses, (std::vector<HeardResponse>{{{0x3F, 0x80}, 0x12}}));
    EXPECT_TRUE(streaming->errors.empty());
    EXPECT_TRUE(other->responses.empty());
    EXPECT_EQ(other->errors, (std::vector<HeardError>{{KDRError{"com.kuldar.sdk", 8, ""}, 0x11}}));
}

TEST_F(KDRToyTest, KeepsOnlyReportsOfItsOwnNativeToy)
{
    const auto toyA = KDRToy::create(handleA, record("TX-1"));
    const auto toyB = KDRToy::create(handleB, record("TX-2"));
    const auto commandA = std::make_shared<RecordingCommand>();
    const auto commandB = std::make_shared<RecordingCommand>();
    toyA->registerDelegate(commandA, 0x10, 0x00);
    toyB->registerDelegate(commandB, 0x10, 0x00);

    // Both toys use key 0x1000, so the handle alone decides who hears a report. The unknown handle
    // must be ignored with a result of 0.
    respond(handleB, 0x10, 0x00, {0x07}, 0xFF);
    fail(handleA, 0x10, 0x00, 6, 0xFF);
    respond(reinterpret_cast<void*>(0xC000), 0x10, 0x00, {0x09}, 0xFF);  // no toy's handle

    EXPECT_TRUE(commandA->responses.empty());
    EXPECT_EQ(commandA->errors.size(), 1U);
    EXPECT_EQ(commandB->responses, (std::vector<HeardResponse>{{{0x07}, 0xFF}}));
    EXPECT_TRUE(commandB->errors.empty());
}

TEST_F(KDRToyTest, OneCommandPerKeyTheLatestRegistered)
{
    const auto toy = KDRToy::create(handleA, record("TX-1"));
    const auto earlier = std::make_shared<RecordingCommand>();
    const auto later = std::make_shared<RecordingCommand>();
    toy->registerDelegate(earlier, 0x1A, 0x1C);
    toy->registerDelegate(later, 0x1A, 0x1C);
    respond(handleA, 0x1A, 0x1C, {}, 0xFF);
    EXPECT_TRUE(earlier->responses.empty());
    EXPECT_EQ(later->responses.size(), 1U);

    // Unregistering clears the key whichever object is named.
    toy->unregisterDelegate(earlier, 0x1A, 0x1C);
    // earlier had already been replaced, yet naming it has removed later, so the count stays at 1.
    respond(handleA, 0x1A, 0x1C, {}, 0xFF);
    EXPECT_EQ(later->responses.size(), 1U);
}

// The toy holds its command objects weakly, and the bridge holds the toy weakly.
TEST_F(KDRToyTest, NeitherAReleasedCommandNorAReleasedToyIsReached)
{
    auto toy = KDRToy::create(handleA, record("TX-1"));
    auto released = std::make_shared<RecordingCommand>();
    const auto kept = std::make_shared<RecordingCommand>();
    toy->registerDelegate(released, 0x10, 0x00);
    toy->registerDelegate(kept, 0x10, 0x01);
    // This was the last owner, so the toy's weak reference has expired when the reports arrive.
    released.reset();
    respond(handleA, 0x10, 0x00, {0x01}, 0xFF);
    fail(handleA, 0x10, 0x00, 1, 0xFF);

    // kept is still alive here, so its silence shows that the reports stop at the released toy.
    toy.reset();
    respond(handleA, 0x10, 0x01, {0x01}, 0xFF);
    fail(handleA, 0x10, 0x01, 1, 0xFF);
    EXPECT_TRUE(kept->responses.empty());
    EXPECT_TRUE(kept->errors.empty());
}

TEST_F(KDRToyTest, SwitchesTheCoreCommandQueueOfItsNativeToy)
{
    void* native = nullptr;
    // The queue messages go down to the core, so this test needs a real native object in place of
    // a made-up handle.
    ASSERT_EQ(rig.bridge().createObject(&native, KDRCoreBridge::toyObject), 0);
    const auto toy = KDRToy::create(native, record("TX-1"));
    // The sent messages are read from the bridge's log, which needs logging on.
    ToyLoggingSwitch logging;
    toy->enableCommandQueuing(true);
    toy->enableCommandQueuing(false);
    EXPECT_EQ(rig.linesOf("KDRCoreBridge"),
              (std::vector<std::string>{"INFO >> Sending mesk: b:setapicommandqueue(enable=1;)",
                                        "INFO >> Sending mesk: b:setapicommandqueue(disable=1;)"}));
}

TEST_F(KDRToyTest, ToyClassesAnswerCapabilityQueries)
{
    const auto matrix = KDRToy::create<MatrixTestToy>(handleA, record("KS-1"));
    EXPECT_TRUE(matrix->supportsCommand(0x10, 0x00));
    EXPECT_TRUE(matrix->supportsCommand(0x10, 0x00, KDRToyCommandForm::plain));
    // Naming a form narrows the query: 0x10, 0x00 exists in plain form but not with a target.
    EXPECT_FALSE(matrix->supportsCommand(0x10, 0x00, KDRToyCommandForm::withTarget));
    EXPECT_TRUE(matrix->supportsCommand(0x1A, 0x1C, KDRToyCommandForm::withTarget));
    EXPECT_FALSE(matrix->supportsCommand(0x1C, 0x1A));
    EXPECT_NE(matrix->as<KDRToyHasAnimationControlProtocol>(), nullptr);

    const auto plain = KDRToy::create(handleB, record("TX-1"));
    EXPECT_FALSE(plain->supportsCommand(0x10, 0x00));
    // A toy class without the protocol gives null, so callers must test the result of as before
    // using it.
    EXPECT_EQ(plain->as<KDRToyHasAnimationControlProtocol>(), nullptr);
}

TEST_F(KDRToyTest, PreparesOnlyAnAnimationControlOnConnect)
{
    const auto matrix = KDRToy::create<MatrixTestToy>(handleA, record("KS-1"));
    matrix->initializeOnConnect();
    EXPECT_EQ(matrix->animationControl->preparations, 1);
    KDRToy::create(handleB, record("TX-1"))->initializeOnConnect();  // nothing to prepare
}

// The command objects a toy class makes in initInternal are routed from the start.
TEST_F(KDRToyTest, CommandObjectsOfTheToyClassAreRouted)
{
    const auto matrix = KDRToy::create<MatrixTestToy>(handleA, record("KS-1"));
    // Nothing is registered in the test itself: create has already put both objects under their
    // keys, 0x1000 and 0x1A1C.
    respond(handleA, 0x10, 0x00, {0x42}, 0x11);
    fail(handleA, 0x1A, 0x1C, 7, 0x12);
    EXPECT_EQ(matrix->pingCommand->responses, (std::vector<HeardResponse>{{{0x42}, 0x11}}));
    EXPECT_EQ(matrix->ledCommand->errors, (std::vector<HeardError>{{KDRError{"com.kuldar.sdk", 7, ""}, 0x12}}));
}

}  // namespace
}  // namespace kdr::test
