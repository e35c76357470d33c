/*
 * Drives a simulated robot's DFU bootloader over the simulated Bluetooth LE link and checks its
 * answers, its application state and the image it activates. A test calls ready() to connect,
 * unlock and listen, then control() sends requests and packet() sends the data they announce. Both
 * advance the manual queue, so the robot's reaction is recorded by the time they return. answers()
 * reads that record from the start of the test, across reconnections, which is why single checks
 * look at its last entry. The fixed binding key lets the tests build init packets the robot must
 * take and ones it must refuse.
 */
#include "link/init/FirmwareBinding.h"
#include "link/platform/sim/SimGattLayout.h"
#include "link/platform/sim/SimImageVersion.h"
#include "tests/link/platform/sim/SimTestSupport.h"

#include <numeric>
#include <optional>

namespace kuldar::test {
namespace {

using Role = CharacteristicRole;
using Dfu = SimDfuBootloader;

constexpr int32_t kGx = 2, kPulsetaps = 14;

// Counts up from 1, so in the short images used here no two bytes are alike and a lost or swapped
// piece shows in a comparison.
Bytes imageBytes(std::size_t size) {
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    return bytes;
}

// Three 32-bit sizes, low byte first, the middle one fixed at 0. sizes(100) is eight zero bytes,
// then 100, 0, 0, 0; the 12 bytes fit in one piece of packet().
Bytes sizes(uint32_t application, uint32_t softDevice = 0) {
    Bytes bytes;
    for (uint32_t size : {softDevice, 0u, application})
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(size >> (8 * i)));
    return bytes;
}

// The total goes low byte first and its upper two bytes are fixed at 0, so this holds for totals
// below 65536.
Bytes receipt(uint32_t total) { return {Dfu::kReceipt, static_cast<uint8_t>(total), static_cast<uint8_t>(total >> 8), 0, 0}; }
Bytes answer(uint8_t request, uint8_t status) { return {Dfu::kResponse, request, status}; }

// Keys every robot's binding with one fixed byte, so that a test knows what a bound packet is.
FirmwareBinding fixedKey(uint8_t key) {
    // The key ignores both spans, so changing an init packet's content never changes the key it is
    // checked with.
    return FirmwareBinding({}, [key](std::span<const uint8_t>, std::span<const uint8_t>) { return key; });
}

class SimDfuBootloaderTest : public SimWorldTest {
protected:
    // The robot already exists here: member initialisers run before the constructor body, and the
    // world it is added to belongs to the base class.
    SimDfuBootloaderTest() { robot->dfuBootloader().setBinding(fixedKey(0x5A)); }

    // Connected and unlocked, running that (or what it runs), listening to the control point.
    void ready(std::optional<SimApplication> running = SimApplication::Bootloader) {
        if (running) robot->setApplication(*running);
        connect(*robot);
        write(*robot, Role::AntiDos, newerFamilyCode());
        // answers() sees notified values and nothing else, so this has to come before the first
        // request.
        world->ble().setNotify(robot->identifier(), "", uuidOf(*robot, Role::DfuControl), true);
        queue.advance(100ms);
    }

    void control(const Bytes& request) {
        write(*robot, Role::DfuControl, request);
        queue.advance(50ms);
    }
    // Cuts the bytes into pieces of at most 20, the last one shorter: 100 bytes make five pieces,
    // 12 bytes make one. Receipts count these pieces, so the piece size decides the totals the
    // tests expect. The queue advances once, after the last piece has been written.
    void packet(const Bytes& bytes) {
        for (std::size_t at = 0; at < bytes.size(); at += 20) {
            const auto end = bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + 20));
            write(*robot, Role::DfuPacket, Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at), end), false);
        }
        queue.advance(50ms);
    }

    // The init packet of these fields, bound with the fixed key.
    static Bytes boundInit(Bytes fields = {1, 2, 3, 4}) {
        // Binding XORs the key byte into the last two bytes and leaves the fields readable. Four
        // fields give a packet of six bytes, with the bound ones at 4 and 5.
        Bytes init = Dfu::initPacket(std::move(fields));
        init[init.size() - 2] ^= 0x5A;
        init[init.size() - 1] ^= 0x5A;
        return init;
    }

    // Every value notified on the control point, as the application got them.
    std::vector<Bytes> answers() const {
        std::vector<Bytes> values;
        const std::string controlPoint = SimGattLayout(robot->model()).find(Role::DfuControl)->uuid;
        for (const auto& value : events.values)
            if (value.characteristic == controlPoint) values.push_back(value.bytes);
        return values;
    }

    // Started, initialised, receipts every `throttle` pieces, receiving.
    void receiving(uint32_t imageSize, uint32_t throttle) {
        // The order matters, since the robot refuses requests out of turn. The start is answered
        // once its sizes have arrived, and the init packet once kInitEnds closes it, so a run that
        // succeeds leaves two answers here. The answer to kReceiveImage waits for the last image
        // byte.
        control({Dfu::kStart, Dfu::kApplicationImage});
        packet(sizes(imageSize));
        control({Dfu::kInitialise, Dfu::kInitBegins});
        packet(boundInit());
        control({Dfu::kInitialise, Dfu::kInitEnds});
        // The interval is cut to its low byte, so a throttle above 255 would not arrive as given.
        control({Dfu::kReceiptRequest, static_cast<uint8_t>(throttle), 0, 0, 0});
        control({Dfu::kReceiveImage});
    }

    std::shared_ptr<SimRobot> robot = world->addRobot(kPulsetaps);
};

TEST_F(SimDfuBootloaderTest, NewerRobotsWithDfuControlOfferThePacketCharacteristic) {
    const SimGattLayout layout(robot->model());
    const auto* dfuPacket = layout.find(Role::DfuPacket);
    ASSERT_NE(dfuPacket, nullptr);
    EXPECT_EQ(dfuPacket->uuid, "00020003-574F-4F20-4B75-6C6461722121");
    EXPECT_EQ(dfuPacket->properties, BleCharacteristic::WriteWithoutResponse);
    EXPECT_EQ(SimGattLayout(SimModel::forToyType(kGx)).find(Role::DfuPacket), nullptr);
}

// The whole dialogue, answered as the legacy procedure answers it; the robot then restarts into
// the new image.
TEST_F(SimDfuBootloaderTest, ATransferOfAnImageEndsInItsMainApplication) {
    ready();
    receiving(100, 2);
    EXPECT_EQ(robot->application(), SimApplication::CorruptMain);  // erased at the start
    packet(imageBytes(100));
    control({Dfu::kValidate});
    control({Dfu::kActivate});
    // The 100 bytes travel as five pieces with a receipt after every second one, hence 40 and 80.
    // The fifth piece completes the image and brings the answer to kReceiveImage. Activation adds
    // no answer of its own; its write result and the disconnect below stand for it.
    EXPECT_EQ(answers(), (std::vector<Bytes>{answer(Dfu::kStart, Dfu::kSuccess), answer(Dfu::kInitialise, Dfu::kSuccess),
                                             receipt(40), receipt(80), answer(Dfu::kReceiveImage, Dfu::kSuccess),
                                             answer(Dfu::kValidate, Dfu::kSuccess)}));
    EXPECT_EQ(events.writes.back().success, true);  // the activation is confirmed before the restart
    EXPECT_EQ(events.disconnects, std::vector<std::string>{robot->identifier()});
    queue.advance(1s);
    EXPECT_EQ(robot->application(), SimApplication::Main);
    EXPECT_EQ(robot->dfuBootloader().activatedImage(), imageBytes(100));
    EXPECT_EQ(robot->dfuBootloader().activatedImages(), 1u);
}

// The activated image's version header becomes the robot's version.
TEST_F(SimDfuBootloaderTest, TheActivatedImageGivesItsVersion) {
    Bytes image = SimImageVersion::header({1, 2, 0});
    const Bytes rest = imageBytes(30);
    image.insert(image.end(), rest.begin(), rest.end());
    ready();
    receiving(static_cast<uint32_t>(image.size()), 0);
    packet(image);
    control({Dfu::kValidate});
    // Validation alone must not change the version, because the new image is not running yet.
    EXPECT_EQ(robot->mainAppVersion().minor, 0);
    control({Dfu::kActivate});
    queue.advance(1s);
    EXPECT_EQ(robot->mainAppVersion().minor, 2);
}

// The fault holds back the start of the image, not its activation, so the count still rises to 1.
TEST_F(SimDfuBootloaderTest, StayInBootloaderKeepsTheActivatedImageWaiting) {
    robot->faults().stayInBootloader = true;
    ready();
    receiving(40, 0);
    packet(imageBytes(40));
    control({Dfu::kValidate});
    control({Dfu::kActivate});
    queue.advance(1s);
    EXPECT_EQ(robot->dfuBootloader().activatedImages(), 1u);
    EXPECT_EQ(robot->application(), SimApplication::Bootloader);  // valid, and not started
}

TEST_F(SimDfuBootloaderTest, TheFirmwareDevicesCommandRestartsTheRobotIntoItsBootloader) {
    makeReady(*robot);
    // This goes through the ordinary command interface, so the robot needs makeReady() and not the
    // control point. The answer must arrive before the restart takes the link away.
    const AnswerReader reader = exchange(*robot, Dfu::kFirmwareDevice, Dfu::kJumpToBootloader, {}, 0x01);
    ASSERT_EQ(reader.parsed.size(), 1u);
    EXPECT_TRUE(robot->isRestarting());
    queue.advance(1s);
    EXPECT_EQ(robot->application(), SimApplication::Bootloader);  // its main application still valid
}

TEST_F(SimDfuBootloaderTest, OnlyAnInitPacketBoundWithTheRobotsKeyIsTaken) {
    const Bytes unbound = Dfu::initPacket({1, 2, 3, 4});
    Bytes otherKey = unbound;
    // Bytes 4 and 5 are the ones boundInit() changes; 0x5B differs from the robot's 0x5A in a
    // single bit.
    otherKey[4] ^= 0x5B;
    otherKey[5] ^= 0x5B;
    Bytes spoilt = boundInit();
    // Changed after binding, so the two closing bytes still belong to the old content.
    spoilt[0] ^= 0x01;
    struct Case {
        const char* title;
        Bytes init;
        bool refuseAll;
        uint8_t status;
    };
    const Case cases[] = {{"bound", boundInit(), false, Dfu::kSuccess},
                          {"unbound", unbound, false, Dfu::kOperationFailed},
                          {"another key", otherKey, false, Dfu::kOperationFailed},
                          {"content changed", spoilt, false, Dfu::kOperationFailed},
                          {"one byte", {0x42}, false, Dfu::kOperationFailed},
                          {"refused whatever it is", boundInit(), true, Dfu::kOperationFailed}};
    ready();
    control({Dfu::kStart, Dfu::kApplicationImage});
    packet(sizes(100));
    // All cases share one started transfer. The first is accepted and the later ones are still
    // refused, so each kInitBegins must open a new packet and forget the earlier verdict.
    for (const Case& c : cases) {
        robot->faults().refuseInitPacket = c.refuseAll;
        control({Dfu::kInitialise, Dfu::kInitBegins});
        packet(c.init);
        control({Dfu::kInitialise, Dfu::kInitEnds});
        EXPECT_EQ(answers().back(), answer(Dfu::kInitialise, c.status)) << c.title;
    }
}

// Requests out of turn, sizes it cannot take, requests it does not know, and the main
// application, which runs no transfer.
TEST_F(SimDfuBootloaderTest, WhatComesOutOfTurnIsAnswered) {
    ready(SimApplication::Main);
    control({Dfu::kStart, Dfu::kApplicationImage});
    EXPECT_EQ(answers().back(), answer(Dfu::kStart, Dfu::kInvalidState));
    // ready() connects anew, so the first link has to go before the robot is tried again in its
    // bootloader.
    robot->dropLink();
    queue.advance(100ms);

    ready();
    control({Dfu::kReceiveImage});
    EXPECT_EQ(answers().back(), answer(Dfu::kReceiveImage, Dfu::kInvalidState));
    control({Dfu::kStart, 0x01});  // a soft device
    EXPECT_EQ(answers().back(), answer(Dfu::kStart, Dfu::kNotSupported));
    control({Dfu::kStart, Dfu::kApplicationImage});
    // The start named an application, but a soft device size other than 0 is refused all the same.
    packet(sizes(100, 4096));
    EXPECT_EQ(answers().back(), answer(Dfu::kStart, Dfu::kNotSupported));
    control({Dfu::kStart, Dfu::kApplicationImage});
    packet(sizes(0));
    EXPECT_EQ(answers().back(), answer(Dfu::kStart, Dfu::kSizeOutOfLimits));
    control({0x07});
    EXPECT_EQ(answers().back(), answer(0x07, Dfu::kNotSupported));
    EXPECT_EQ(robot->application(), SimApplication::Bootloader);  // nothing was erased

    // None of the refusals above may block a proper start, so a full dialogue begins on the same
    // link.
    receiving(100, 0);
    packet(imageBytes(60));
    control({Dfu::kValidate});
    EXPECT_EQ(answers().back(), answer(Dfu::kValidate, Dfu::kInvalidState));  // 40 bytes missing
    control({Dfu::kActivate});
    EXPECT_EQ(answers().back(), answer(Dfu::kActivate, Dfu::kInvalidState));
}

// The link drops as the phase's request (or the chosen image byte) arrives, once; a main
// application already erased stays corrupt, and the jump command keeps the robot in its
// bootloader.
TEST_F(SimDfuBootloaderTest, ALinkDroppedAtAnyPhaseLeavesTheRobotInItsBootloader) {
    struct Case {
        SimDfuPhase phase;
        SimApplication after;
    };
    const Case cases[] = {{SimDfuPhase::Start, SimApplication::Bootloader},
                          {SimDfuPhase::Init, SimApplication::CorruptMain},
                          {SimDfuPhase::ImageByte, SimApplication::CorruptMain},
                          {SimDfuPhase::Validate, SimApplication::CorruptMain},
                          {SimDfuPhase::Activate, SimApplication::CorruptMain}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.phase));
        robot->faults().dfuDropLinkAt = c.phase;
        // Byte 70 lies inside the fourth piece, which carries bytes 61 to 80, so the link drops in
        // the middle of a piece. The other phases leave this value unused.
        robot->faults().dfuDropAtImageByte = 70;
        // Sets the application back to Bootloader, which undoes the CorruptMain left by the round
        // before.
        ready();
        // Every round sends the whole dialogue; what follows the drop finds no link and must
        // change nothing.
        receiving(100, 0);
        packet(imageBytes(100));
        control({Dfu::kValidate});
        control({Dfu::kActivate});
        EXPECT_FALSE(robot->isLinked());
        // The fault clears itself when it strikes, or it would cut the next connection too.
        EXPECT_EQ(robot->faults().dfuDropLinkAt, SimDfuPhase::None);
        EXPECT_EQ(robot->application(), c.after);
        // Even at Activate the count stays 0, as the link goes before the request is acted on.
        EXPECT_EQ(robot->dfuBootloader().activatedImages(), 0u);
        queue.advance(1s);
    }
    // Passing no application keeps the CorruptMain of the last round, which ready() would
    // otherwise overwrite with Bootloader.
    ready(std::nullopt);
    control({Dfu::kJumpToMain});
    queue.advance(1s);
    EXPECT_EQ(robot->application(), SimApplication::CorruptMain);
}

// With a receipt for every piece, the first reports 21 in place of 20 and uses up the single
// fault. The next ones are 40 and 60, so the robot's own count was never off. At 60 of 100 bytes
// kReceiveImage is still unanswered.
TEST_F(SimDfuBootloaderTest, AWrongReceiptTotalCountsDown) {
    robot->faults().wrongReceiptTotals = 1;
    ready();
    receiving(100, 1);
    packet(imageBytes(60));
    EXPECT_EQ(answers(), (std::vector<Bytes>{answer(Dfu::kStart, Dfu::kSuccess), answer(Dfu::kInitialise, Dfu::kSuccess),
                                             receipt(21), receipt(40), receipt(60)}));
}

// Without a binding of its own, the robot checks with the process's.
TEST_F(SimDfuBootloaderTest, TheInstalledBindingIsTheDefault) {
    // The installed binding is shared by the whole process, so it is kept here and put back for
    // the tests that follow.
    const FirmwareBinding saved = FirmwareBinding::installed();
    FirmwareBinding::install(fixedKey(0x5A));
    // Removes the binding set by the fixture, which would otherwise decide the check by itself.
    robot->dfuBootloader().setBinding(std::nullopt);
    ready();
    control({Dfu::kStart, Dfu::kApplicationImage});
    packet(sizes(100));
    control({Dfu::kInitialise, Dfu::kInitBegins});
    packet(boundInit());
    control({Dfu::kInitialise, Dfu::kInitEnds});
    // Restored after kInitEnds has been handled, since the robot needs the installed binding until
    // then.
    FirmwareBinding::install(saved);
    EXPECT_EQ(answers().back(), answer(Dfu::kInitialise, Dfu::kSuccess));
}

}  // namespace
}  // namespace kuldar::test
