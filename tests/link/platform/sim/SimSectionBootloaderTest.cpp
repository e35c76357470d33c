/*
 * Transfers firmware images to simulated robots in sections and checks each step's reply and the
 * application the robot ends in. A transfer is a prepare command with a bound metadata block, then
 * the pages of two sections, then a completion; each step is answered and then announced by a
 * message, which expectMessage checks. An image for the Nordic processor needs the robot in its
 * bootloader first and a reset afterwards, while one for the St processor goes in through the main
 * application and needs neither. The fixture's robots and the prepare payloads must share the same
 * binding key, or prepare is refused.
 */
#include "tests/link/platform/sim/SimTestSupport.h"

#include "link/init/FirmwareBinding.h"

#include <numeric>

namespace kuldar::test {
namespace {

using Loader = SimSectionBootloader;

constexpr int32_t kRover = 15, kLirk = 16;
constexpr uint8_t kNordic = Loader::kNordic, kSt = Loader::kSt;

// 700 bytes: section 1 of 520 (pages of 256, 256, 8), section 2 of 180.
constexpr uint32_t kSection2At = 520;

// Byte i is 7 + i, wrapping at 256: the image starts with 7, byte 249 is 0 and section 2, at 520,
// starts with 15. The content is the same on each call, so tests can build it anew to compare.
Bytes image(std::size_t size = 700) {
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), uint8_t{7});
    return bytes;
}

// Takes the bytes from from up to but not including to, out of the default 700-byte image: 520 to
// 700 gives the 180 bytes of section 2.
Bytes imagePart(std::size_t from, std::size_t to) {
    const Bytes whole = image();
    return Bytes(whole.begin() + static_cast<std::ptrdiff_t>(from), whole.begin() + static_cast<std::ptrdiff_t>(to));
}

// Page addresses travel most significant byte first: 0x00026000 becomes 00 02 60 00.
Bytes bigEndian(uint32_t value) {
    return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value)};
}

class SimSectionBootloaderTest : public SimWorldTest {
protected:
    // The members below, both robots among them, are initialised before this body runs. Their
    // bootloaders get the key bytes that preparePayload uses by default, so that an ordinary
    // payload unbinds.
    SimSectionBootloaderTest() {
        lirk->sectionBootloader().setBinding(binding);
        rover->sectionBootloader().setBinding(binding);
    }

    // The prepare payload as the updater builds it: each word of the block most significant byte
    // first, every byte bound with the robot's key.
    Bytes preparePayload(uint8_t processor, const SimRobot& robot, const Bytes& bytes = image(),
                         const FirmwareBinding& with = FirmwareBinding({1, 2, 3})) {
        const Bytes block = Loader::metadataBlock(bytes, kSection2At);
        // The key depends on the robot's name, so a payload built for one robot does not suit
        // another with a different key.
        const uint8_t key = with.keyFor(robot.name());
        Bytes payload{processor};
        for (std::size_t word = 0; word < 4; ++word) {
            // Counts i down from 3 to 0 to turn each word round: 520, held as 08 02 00 00, goes
            // out as 00 00 02 08, each byte XORed with the key. The processor byte in front stays
            // unbound, which makes 17 bytes in all.
            for (std::size_t i = 4; i-- > 0;) payload.push_back(block[4 * word + i] ^ key);
        }
        return payload;
    }

    AnswerReader firmware(SimRobot& robot, uint8_t commandId, const Bytes& data = {}) {
        return exchange(robot, Loader::kFirmwareDevice, commandId, data, 0x11, 0x01);
    }
    // The reader is complete before settle runs, so it holds the reply to the reset itself, and
    // the caller gets a robot that has finished restarting.
    AnswerReader reset(SimRobot& robot, uint8_t device, uint8_t command, const Bytes& data) {
        AnswerReader reader = exchange(robot, device, command, data, 0x11, 0x01);
        settle();
        return reader;
    }
    // The data is the processor, the four address bytes and then the page's content.
    AnswerReader page(SimRobot& robot, uint8_t processor, uint32_t address, const Bytes& bytes) {
        Bytes data{processor};
        const Bytes at = bigEndian(address);
        data.insert(data.end(), at.begin(), at.end());
        data.insert(data.end(), bytes.begin(), bytes.end());
        return firmware(robot, Loader::kWritePage, data);
    }
    // Every page of the image, at the addresses of the processor's layout.
    void sendPages(SimRobot& robot, uint8_t processor, const Bytes& bytes = image()) {
        const Loader::Layout layout = robot.sectionBootloader().layout(processor);
        const struct {
            uint32_t from, to, address;
        } sections[] = {{0, kSection2At, layout.section1Address},
                        {kSection2At, static_cast<uint32_t>(bytes.size()), layout.section2Address}};
        for (const auto& section : sections) {
            // Section 1 gives pages at 0, 256 and 512, the last cut to 8 bytes by the section's
            // end; section 2 gives one page of 180. Pages never run across from one section into
            // the other.
            for (uint32_t offset = section.from; offset < section.to; offset += 256) {
                const uint32_t end = std::min(offset + 256, section.to);
                const Bytes bytesOfPage(bytes.begin() + offset, bytes.begin() + end);
                // The offset counts through the whole image, so the section's start is taken off
                // again: the page at 520 goes exactly to section2Address. A failed check leaves
                // only expectMessage, so the remaining pages are still sent.
                expectMessage(page(robot, processor, section.address + offset - section.from, bytesOfPage),
                              Loader::kPageWritten, {processor, 1});
            }
        }
    }
    // Leaves the robot linked and in its bootloader, unless a fault or refusal prevents it. The
    // two types need different resets: parameter 0x00 of the system reset for one, 0x02 of the
    // firmware reset for the other. The second makeReady links up again after the restart.
    void bootloaderOf(SimRobot& robot) {
        makeReady(robot);
        const bool lirkRobot = robot.model().toyType == kLirk;
        reset(robot, lirkRobot ? Loader::kSystemInfo : Loader::kFirmwareDevice,
              lirkRobot ? Loader::kSystemReset : Loader::kFirmwareReset, {uint8_t(lirkRobot ? 0x00 : 0x02)});
        makeReady(robot);
    }

    // The answer, then the message with its data.
    static void expectMessage(const AnswerReader& reader, uint8_t messageId, const Bytes& data) {
        ASSERT_EQ(reader.parsed.size(), 2u);
        EXPECT_TRUE(reader.failed.empty());
        EXPECT_EQ(reader.parsed[1].commandId, messageId);
        // Messages carry a fixed sequence number and not that of the command they follow.
        EXPECT_EQ(reader.parsed[1].sequence, Loader::kMessageSequence);
        EXPECT_EQ(reader.parsed[1].data, data);
    }
    static uint8_t refusal(const AnswerReader& reader) {
        EXPECT_TRUE(reader.parsed.empty());
        // 0 stands for anything but exactly one failure.
        return reader.failed.size() == 1 ? reader.failed[0].errorCode : 0;
    }
    static uint8_t applicationIn(const AnswerReader& reader) {
        // 0xEE stands for a reply that is not one answer with one byte, and cannot be mistaken for
        // the 0 or 1 of a real one.
        return reader.parsed.size() == 1 && reader.parsed[0].data.size() == 1 ? reader.parsed[0].data[0] : 0xEE;
    }

    FirmwareBinding binding{{1, 2, 3}};
    std::shared_ptr<SimRobot> lirk = world->addRobot(kLirk);
    std::shared_ptr<SimRobot> rover = world->addRobot(kRover);
};

TEST_F(SimSectionBootloaderTest, NordicImageGoesInThroughTheBootloaderAndRunsAfterTheReset) {
    bootloaderOf(*lirk);
    EXPECT_EQ(lirk->application(), SimApplication::Bootloader);
    // 0 means that the bootloader is running, not the main application.
    EXPECT_EQ(applicationIn(firmware(*lirk, Loader::kCurrentApplication)), 0);

    expectMessage(firmware(*lirk, Loader::kPrepare, preparePayload(kNordic, *lirk)), Loader::kReady, {kNordic});
    // Prepare already gives up the old main application: from here until a successful completion
    // the robot has none it could start.
    EXPECT_EQ(lirk->application(), SimApplication::CorruptMain);
    sendPages(*lirk, kNordic);
    expectMessage(firmware(*lirk, Loader::kComplete, {kNordic}), Loader::kCompleted, {kNordic, 1});
    EXPECT_EQ(lirk->sectionBootloader().completedImage(kNordic), image());
    // Completion makes the main application valid again but does not start it; the robot stays
    // linked in its bootloader until the reset below.
    EXPECT_EQ(lirk->application(), SimApplication::Bootloader);
    EXPECT_TRUE(lirk->isLinked());

    reset(*lirk, Loader::kSystemInfo, Loader::kSystemReset, {0x01});
    EXPECT_EQ(lirk->application(), SimApplication::Main);
}

TEST_F(SimSectionBootloaderTest, StImageGoesInThroughTheMainApplicationAndRunsAtOnce) {
    makeReady(*rover);
    expectMessage(firmware(*rover, Loader::kPrepare, preparePayload(kSt, *rover)), Loader::kReady, {kSt});
    // Only the secondary processor loses its application; the primary one keeps running and
    // carries the transfer.
    EXPECT_EQ(rover->application(SimModel::kSecondaryProcessor), SimApplication::CorruptMain);
    sendPages(*rover, kSt);
    expectMessage(firmware(*rover, Loader::kComplete, {kSt}), Loader::kCompleted, {kSt, 1});
    // No reset in between: completion alone puts the new image to work.
    EXPECT_EQ(rover->application(SimModel::kSecondaryProcessor), SimApplication::Main);
    EXPECT_EQ(rover->application(), SimApplication::Main);
    EXPECT_EQ(rover->sectionBootloader().completedUpdates(kSt), 1u);
}

// Each reset's parameter names where the robot restarts; the link core's jump (no parameter or
// 01) still goes to the main application.
TEST_F(SimSectionBootloaderTest, ResetsRestartWhereTheirParameterSays) {
    bootloaderOf(*rover);
    EXPECT_EQ(rover->application(), SimApplication::Bootloader);
    reset(*rover, Loader::kFirmwareDevice, Loader::kFirmwareReset, {0x01});
    EXPECT_EQ(rover->application(), SimApplication::Main);
    makeReady(*rover);
    // 0x07 names no place to restart, so the reset is refused.
    EXPECT_EQ(refusal(firmware(*rover, Loader::kFirmwareReset, {0x07})), SimAnswer::kCommandFailed);

    rover->faults().stayInBootloader = true;
    bootloaderOf(*rover);
    // A reset without a parameter would go to the main application; the fault holds the robot in
    // the bootloader instead.
    reset(*rover, Loader::kFirmwareDevice, Loader::kFirmwareReset, {});
    EXPECT_EQ(rover->application(), SimApplication::Bootloader);
}

// A block bound for another robot, or with a wrong key, does not unbind.
TEST_F(SimSectionBootloaderTest, PrepareIsRefusedForAWrongBindingAndInTheWrongApplication) {
    bootloaderOf(*lirk);
    // The same model and the same key bytes but another robot, so only the name can make the
    // difference.
    const auto other = world->addRobot(kLirk);
    EXPECT_EQ(refusal(firmware(*lirk, Loader::kPrepare, preparePayload(kNordic, *other))), SimAnswer::kCommandFailed);
    EXPECT_EQ(refusal(firmware(*lirk, Loader::kPrepare, preparePayload(kNordic, *lirk, image(), FirmwareBinding({9})))),
              SimAnswer::kCommandFailed);
    // Correctly bound this time, but the St image is not taken while the robot is in its
    // bootloader.
    EXPECT_EQ(refusal(firmware(*lirk, Loader::kPrepare, preparePayload(kSt, *lirk))), SimAnswer::kCommandFailed);
    EXPECT_FALSE(lirk->sectionBootloader().isPrepared(kNordic));
    // A refused prepare must leave the old application intact; an accepted one would show
    // CorruptMain here.
    EXPECT_EQ(lirk->application(), SimApplication::Bootloader);

    makeReady(*rover);
    EXPECT_EQ(refusal(firmware(*rover, Loader::kPrepare, preparePayload(kNordic, *rover))), SimAnswer::kCommandFailed);
    // A single byte for address 0x00026000, refused since nothing has been prepared and the main
    // application is running.
    EXPECT_EQ(refusal(firmware(*rover, Loader::kWritePage, {kNordic, 0, 2, 0x60, 0, 1})), SimAnswer::kCommandFailed);
}

TEST_F(SimSectionBootloaderTest, CompletionWithAPageMissingSaysNotDone) {
    bootloaderOf(*lirk);
    expectMessage(firmware(*lirk, Loader::kPrepare, preparePayload(kNordic, *lirk)), Loader::kReady, {kNordic});
    const uint32_t start = lirk->sectionBootloader().layout(kNordic).section1Address;
    expectMessage(page(*lirk, kNordic, start, imagePart(0, 256)), Loader::kPageWritten,
                  {kNordic, 1});
    // Off a page boundary, or longer than what remains of the section.
    EXPECT_EQ(refusal(page(*lirk, kNordic, start + 8, Bytes(256, 1))), SimAnswer::kCommandFailed);
    // Section 1 has 520 bytes, so 8 remain at offset 512 and 9 are one too many.
    EXPECT_EQ(refusal(page(*lirk, kNordic, start + 512, Bytes(9, 1))), SimAnswer::kCommandFailed);
    // Completion is answered and announced even when pages are missing; the 0 says that it did not
    // succeed.
    expectMessage(firmware(*lirk, Loader::kComplete, {kNordic}), Loader::kCompleted, {kNordic, 0});
    EXPECT_EQ(lirk->application(), SimApplication::CorruptMain);
    EXPECT_EQ(lirk->sectionBootloader().completedUpdates(kNordic), 0u);
}

// The bootloader knows its own commands only.
TEST_F(SimSectionBootloaderTest, BootloaderRefusesTheMainApplicationsCommands) {
    bootloaderOf(*lirk);
    EXPECT_EQ(refusal(firmware(*lirk, 0x26, {kNordic})), SimAnswer::kBadCommandId);
    EXPECT_EQ(refusal(exchange(*lirk, Loader::kSystemInfo, 0x2B, {}, 0x11, 0x01)), SimAnswer::kBadCommandId);
    // Some commands outside the firmware device are still answered in the bootloader.
    EXPECT_EQ(exchange(*lirk, 0x10, 0x00, {}, 0x11, 0x01).parsed.size(), 1u);
}

TEST_F(SimSectionBootloaderTest, FaultsStrikeAtTheirPageAndMessage) {
    bootloaderOf(*lirk);
    expectMessage(firmware(*lirk, Loader::kPrepare, preparePayload(kNordic, *lirk)), Loader::kReady, {kNordic});
    const Loader::Layout layout = lirk->sectionBootloader().layout(kNordic);
    const Bytes section2 = imagePart(kSection2At, 700);

    // Pages count on from section 1's three: the first of section 2 is page 3.
    lirk->faults().refusePage = {3, 1};
    EXPECT_EQ(refusal(page(*lirk, kNordic, layout.section2Address, section2)), SimAnswer::kCommandFailed);
    // The same page goes through right after its refusal, so that fault struck only once. Now the
    // page is answered but its message stays away.
    lirk->faults().leaveOutMessage = {Loader::kWritePage, 1};
    const AnswerReader unannounced = page(*lirk, kNordic, layout.section2Address, section2);
    ASSERT_EQ(unannounced.parsed.size(), 1u);
    EXPECT_EQ(unannounced.parsed[0].commandId, Loader::kWritePage);

    // The link drops at the first page before any answer arrives. The 1 limits this to one time,
    // so the same page passes when it is sent again below.
    lirk->faults().dropLinkAtPage = {0, 1};
    EXPECT_TRUE(page(*lirk, kNordic, layout.section1Address, imagePart(0, 256))
                    .parsed.empty());
    EXPECT_FALSE(lirk->isLinked());
    // The transfer waits for the page: it is still prepared after the reconnection.
    makeReady(*lirk);
    EXPECT_TRUE(lirk->sectionBootloader().isPrepared(kNordic));
    // Sends the whole image, including the section 2 page sent before the link dropped; a repeated
    // page is accepted.
    sendPages(*lirk, kNordic);
    expectMessage(firmware(*lirk, Loader::kComplete, {kNordic}), Loader::kCompleted, {kNordic, 1});
}

// The block a metadata file holds: words least significant byte first.
TEST_F(SimSectionBootloaderTest, MetadataFileHoldsBlockAndAddresses) {
    const Bytes file = Loader::metadataFile(0x0102, image(), kSection2At, {0x00026000, 0x00060000});
    ASSERT_EQ(file.size(), Loader::kMetadataSize);
    // The number 0x0102 comes first as 02 01, followed by the length of section 1.
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 6), (Bytes{0x02, 0x01, 0x08, 0x02, 0x00, 0x00}));  // 520
    EXPECT_EQ(Bytes(file.begin() + 6, file.begin() + 10), (Bytes{0xB4, 0x00, 0x00, 0x00}));          // 180
    // From byte 22 on: the first address, 520 once more, and the second address, each least
    // significant byte first.
    EXPECT_EQ(Bytes(file.begin() + 22, file.end()),
              (Bytes{0x00, 0x60, 0x02, 0x00, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x06, 0x00}));
}

}  // namespace
}  // namespace kuldar::test
