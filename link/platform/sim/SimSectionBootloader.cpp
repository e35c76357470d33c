/*
 * Plays the robot's side of a firmware update on the rover family. A transfer runs prepare, write
 * page, complete: prepare checks a metadata block and marks the application corrupt, pages are
 * stored by index, and complete compares the assembled image with the announced checksum before it
 * makes the application valid again. Each processor has its own transfer record, and the reset
 * commands clear the prepared mark on them all. While the Nordic processor is outside its main
 * application, a gate on the responder refuses commands the bootloader does not know.
 */
#include "link/platform/sim/SimSectionBootloader.h"

#include "link/platform/sim/SimImageVersion.h"
#include "link/platform/sim/SimRobot.h"
#include "link/util/Crc32.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace kuldar {

namespace {

using Bytes = std::vector<uint8_t>;

constexpr SimSectionBootloader::Layout kNordicLayout{0x00026000, 0x00060000};
constexpr SimSectionBootloader::Layout kStLayout{0x08004000, 0x08040000};
// The two reset commands share the byte for the main application but use different ones for the
// bootloader.
constexpr uint8_t kToMain = 0x01, kFirmwareToBootloader = 0x02, kSystemToBootloader = 0x00;
constexpr uint8_t kPingDevice = 0x10, kPing = 0x00;
constexpr uint8_t kDone = 0x01, kNotDone = 0x00;
// No simulated processor has more flash for one image.
constexpr uint32_t kLargestImage = 1024 * 1024;

SimAnswer ack() { return SimAnswer{}; }
SimAnswer failure(uint8_t code) { return SimAnswer{code, {}, {}}; }

// The caller must make sure that four bytes are present from the given position.
uint32_t bigEndian32(const Bytes& bytes, std::size_t at) {
    uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | bytes[i];
    return value;
}

void pushLittleEndian(Bytes& bytes, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void pushBigEndian32(Bytes& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// Rounds up, so a length of 0 takes no page, one full page takes 1, and one byte more takes 2.
uint32_t pageCount(uint32_t length) {
    constexpr uint32_t size = SimSectionBootloader::kPageSize;
    return (length + size - 1) / size;
}

}  // namespace

void SimSectionBootloader::install(SimRobot& robot) {
    if (robot.model().family != SimRadioFamily::Rover) return;
    // Has to be set before knows is called, which reads the model through it.
    robot_ = &robot;
    processor(kNordic).layout = kNordicLayout;
    if (knows(kSt)) processor(kSt).layout = kStLayout;
    installResets();
    installTransfer();
    installGate();
}

bool SimSectionBootloader::knows(uint8_t processorId) const {
    if (processorId != kNordic && processorId != kSt) return false;
    const auto& processors = robot_->model().processors;
    return std::find(processors.begin(), processors.end(), robotProcessor(processorId)) != processors.end();
}

// Translates the id used in the transfer commands into the robot's own processor id. Whatever is
// not kSt becomes the primary processor, so unknown ids must be turned away by knows beforehand.
uint8_t SimSectionBootloader::robotProcessor(uint8_t processorId) {
    return processorId == kSt ? SimModel::kSecondaryProcessor : SimModel::kPrimaryProcessor;
}

bool SimSectionBootloader::nordicInBootloader() const {
    // A corrupt main application counts as being in the bootloader too. The Nordic processor is
    // marked corrupt during its own update, and this keeps the gate closed and lets a repeated
    // prepare through.
    return robot_->application(SimModel::kPrimaryProcessor) != SimApplication::Main;
}

SimSectionBootloader::Layout SimSectionBootloader::layout(uint8_t processorId) const {
    const auto found = transfers_.find(processorId);
    return found == transfers_.end() ? Layout{} : found->second.layout;
}

std::vector<uint8_t> SimSectionBootloader::completedImage(uint8_t processorId) const {
    const auto found = transfers_.find(processorId);
    return found == transfers_.end() ? Bytes{} : found->second.completed;
}

uint32_t SimSectionBootloader::completedUpdates(uint8_t processorId) const {
    const auto found = transfers_.find(processorId);
    return found == transfers_.end() ? 0 : found->second.completedCount;
}

bool SimSectionBootloader::isPrepared(uint8_t processorId) const {
    const auto found = transfers_.find(processorId);
    return found != transfers_.end() && found->second.prepared;
}

// The robot restarts after answering, whatever becomes of the link. A transfer not completed
// is forgotten: the next one begins with its own prepare.
void SimSectionBootloader::installResets() {
    SimRobot* r = robot_;
    auto reset = [this, r](uint8_t toBootloader) {
        return [this, r, toBootloader](const SimCommand& command) -> std::optional<SimAnswer> {
            if (command.data.size() > 1) return failure(SimAnswer::kBadDataLength);
            // No data at all means a reset to the main application. With one byte, kFirmwareReset
            // takes 0x02 for the bootloader and kSystemReset takes 0x00; both take 0x01 for the
            // main application, and other values fail.
            const bool intoBootloader = command.data.size() == 1 && command.data[0] == toBootloader;
            if (!command.data.empty() && !intoBootloader && command.data[0] != kToMain)
                return failure(SimAnswer::kCommandFailed);
            // There is nothing valid to start, so the reset is refused and the robot stays up in
            // its present state.
            if (!intoBootloader && r->application(command.processor) == SimApplication::CorruptMain)
                return failure(SimAnswer::kCommandFailed);
            SimAnswer answer = ack();
            // The restart drops the link, so it has to wait until the answer is out. The processor
            // is copied because the command is gone by then.
            answer.afterSent = [this, r, intoBootloader, processor = command.processor] {
                for (auto& [id, transfer] : transfers_) transfer.prepared = false;
                if (!intoBootloader) {
                    r->requestJumpToMain(processor);
                } else if (r->application(processor) == SimApplication::Main) {
                    r->setApplication(SimApplication::Bootloader, processor);
                }
                r->restart();
            };
            return answer;
        };
    };
    robot_->responder().add(kFirmwareDevice, kFirmwareReset, reset(kFirmwareToBootloader));
    robot_->responder().add(kSystemInfo, kSystemReset, reset(kSystemToBootloader));
}

void SimSectionBootloader::installTransfer() {
    SimResponder& responder = robot_->responder();
    responder.add(kFirmwareDevice, kPrepare, [this](const SimCommand& command) { return prepare(command); });
    responder.add(kFirmwareDevice, kWritePage, [this](const SimCommand& command) { return writePage(command); });
    responder.add(kFirmwareDevice, kComplete, [this](const SimCommand& command) { return complete(command); });
}

void SimSectionBootloader::installGate() {
    static const std::set<std::pair<uint8_t, uint8_t>> bootloaderCommands{
        {kFirmwareDevice, kCurrentApplication}, {kFirmwareDevice, kFirmwareReset}, {kSystemInfo, kSystemReset},
        {kSystemInfo, kMainAppValid},          {kFirmwareDevice, kPrepare},       {kFirmwareDevice, kWritePage},
        {kFirmwareDevice, kComplete},          {kPingDevice, kPing},
    };
    // Returning nothing hands the command on to its handler. Only the Nordic processor's state
    // counts; an ST processor in the middle of an update does not close the gate.
    robot_->responder().setGate([this](const SimCommand& command) -> std::optional<SimAnswer> {
        if (!nordicInBootloader() || bootloaderCommands.count({command.deviceId, command.commandId}) != 0)
            return std::nullopt;
        return failure(SimAnswer::kBadCommandId);
    });
}

std::optional<SimAnswer> SimSectionBootloader::prepare(const SimCommand& command) {
    if (command.data.size() != 1 + kBlockSize) return failure(SimAnswer::kBadDataLength);
    const uint8_t id = command.data[0];
    if (!knows(id)) return failure(SimAnswer::kCommandFailed);
    // The Nordic processor is flashed by its bootloader, the ST processor by the Nordic's main
    // application.
    if (nordicInBootloader() != (id == kNordic)) return failure(SimAnswer::kCommandFailed);
    Transfer& transfer = processor(id);
    const Bytes block(command.data.begin() + 1, command.data.end());
    // A refused block leaves the transfer as it was, so an earlier prepare stays in force.
    if (!unbind(block, transfer)) return failure(SimAnswer::kCommandFailed);
    transfer.prepared = true;
    // Pages of an earlier attempt must go, or they could fill gaps in the new image.
    transfer.pages.erase();
    transfer.pages.beginUpdate();
    // From here until a successful complete the processor has no valid application, so an update
    // broken off leaves it corrupt even after a restart.
    robot_->setApplication(SimApplication::CorruptMain, robotProcessor(id));
    return answeredWithMessage(kPrepare, kReady, {id}, command.processor);
}

// The block as sent: each word most significant byte first, every byte bound with the robot's
// key.
bool SimSectionBootloader::unbind(const Bytes& bound, Transfer& transfer) const {
    uint8_t key = 0;
    try {
        key = (binding_ ? *binding_ : FirmwareBinding::installed()).keyFor(robot_->name());
    } catch (const std::invalid_argument&) {
        return false;  // a name no key follows from binds nothing
    }
    Bytes block = bound;
    for (uint8_t& byte : block) byte ^= key;
    // The fourth word is the CRC of the first three. A damaged block or one bound with another key
    // is noticed here, before its lengths are used.
    if (crc32(block.data(), 12) != bigEndian32(block, 12)) return false;
    const uint32_t section1 = bigEndian32(block, 0);
    const uint32_t section2 = bigEndian32(block, 4);
    // Subtracting avoids a wrapped sum: lengths 0x00080000 and 0xFFFFFFFF would add up to
    // 0x0007FFFF and pass, but the second is compared with 0x00080000 and refused. An empty image
    // is refused as well.
    if (section1 > kLargestImage || section2 > kLargestImage - section1 || section1 + section2 == 0) return false;
    transfer.section1Length = section1;
    transfer.section2Length = section2;
    transfer.checksum = bigEndian32(block, 8);
    return true;
}

std::optional<SimAnswer> SimSectionBootloader::writePage(const SimCommand& command) {
    // The data is the processor id, a four-byte address with the most significant byte first, then
    // from one byte up to a full page.
    if (command.data.size() < 6 || command.data.size() > 5 + kPageSize) return failure(SimAnswer::kBadDataLength);
    const uint8_t id = command.data[0];
    if (!knows(id) || !processor(id).prepared) return failure(SimAnswer::kCommandFailed);
    Transfer& transfer = processor(id);
    const std::size_t length = command.data.size() - 5;
    const auto index = pageIndex(transfer, bigEndian32(command.data, 1), length);
    if (!index) return failure(SimAnswer::kCommandFailed);
    auto written = transfer.pages.write(*robot_, *index, Bytes(command.data.begin() + 5, command.data.end()));
    // Whatever the page store answers other than success goes back as it is, including no answer,
    // and no kPageWritten message follows.
    if (!written || written->code != SimAnswer::kSuccess) return written;
    return answeredWithMessage(kWritePage, kPageWritten, {id, kDone}, command.processor);
}

// A page must begin on a page boundary of its section and end inside it; the last page of a
// section is as long as what remains of it.
std::optional<uint16_t> SimSectionBootloader::pageIndex(const Transfer& transfer, uint32_t address,
                                                        std::size_t length) const {
    // Pages are numbered through both sections, and the second starts after the rounded-up count
    // of the first: if section 1 is two and a half pages long it has indexes 0 to 2, and section 2
    // begins at 3.
    const struct {
        uint32_t start;
        uint32_t length;
        uint32_t firstIndex;
    } sections[] = {{transfer.layout.section1Address, transfer.section1Length, 0},
                    {transfer.layout.section2Address, transfer.section2Length, pageCount(transfer.section1Length)}};
    for (const auto& section : sections) {
        // The first test keeps the unsigned subtraction from wrapping. An empty section matches no
        // address.
        if (address < section.start || address - section.start >= section.length) continue;
        const uint32_t offset = address - section.start;
        // In a section of two pages and 10 bytes, the page at offset two pages must be exactly 10
        // bytes long.
        const uint32_t expected = std::min<uint32_t>(kPageSize, section.length - offset);
        if (offset % kPageSize != 0 || length != expected) return std::nullopt;
        return static_cast<uint16_t>(section.firstIndex + offset / kPageSize);
    }
    return std::nullopt;
}

std::optional<SimAnswer> SimSectionBootloader::complete(const SimCommand& command) {
    if (command.data.size() != 1) return failure(SimAnswer::kBadDataLength);
    const uint8_t id = command.data[0];
    if (!knows(id)) return failure(SimAnswer::kCommandFailed);
    Transfer& transfer = processor(id);
    // Asked again after its message went missing, it says again that the image is in.
    if (!transfer.prepared && transfer.completedCount > 0)
        return answeredWithMessage(kComplete, kCompleted, {id, kDone}, command.processor);
    if (!transfer.prepared) return failure(SimAnswer::kCommandFailed);
    const auto image = assembledImage(transfer);
    // The command itself succeeds and the message carries the bad news. The transfer stays
    // prepared, so pages can be written again and complete repeated without a new prepare.
    if (!image) return answeredWithMessage(kComplete, kCompleted, {id, kNotDone}, command.processor);
    transfer.prepared = false;
    transfer.completed = *image;
    ++transfer.completedCount;
    // An image without a readable version leaves the old version in place.
    if (const auto version = SimImageVersion::of(*image)) robot_->setMainAppVersion(*version, robotProcessor(id));
    // The ST processor runs its new image at once. The Nordic waits in its bootloader, unless set
    // otherwise, until a reset to the main application requests the jump.
    const bool runsAtOnce = id == kSt || startsImageOnCompletion_;
    robot_->setApplication(runsAtOnce ? SimApplication::Main : SimApplication::Bootloader, robotProcessor(id));
    return answeredWithMessage(kComplete, kCompleted, {id, kDone}, command.processor);
}

// Joins the pages in index order, section 1 before section 2, which is the order the checksum was
// taken over. A gap or a wrong checksum both give nothing.
std::optional<Bytes> SimSectionBootloader::assembledImage(const Transfer& transfer) const {
    if (transfer.pages.anyMissing()) return std::nullopt;
    const uint32_t pages = pageCount(transfer.section1Length) + pageCount(transfer.section2Length);
    Bytes image;
    for (uint32_t index = 0; index < pages; ++index) {
        const auto found = transfer.pages.pages().find(static_cast<uint16_t>(index));
        if (found == transfer.pages.pages().end()) return std::nullopt;
        image.insert(image.end(), found->second.begin(), found->second.end());
    }
    if (crc32(image) != transfer.checksum) return std::nullopt;
    return image;
}

SimAnswer SimSectionBootloader::answeredWithMessage(uint8_t commandId, uint8_t messageId, Bytes data,
                                                    uint8_t robotProcessorId) {
    SimAnswer answer = ack();
    // With this fault the command is acknowledged but its message never comes, so the sender has
    // to cope with the silence.
    if (robot_->faults().leaveOutMessage.strikes(commandId)) return answer;
    // The message follows the answer, so the sender sees the acknowledgement first. The data moves
    // into the callback because it must outlive this call.
    answer.afterSent = [this, messageId, data = std::move(data), robotProcessorId] {
        robot_->sendAsync(kFirmwareDevice, messageId, data, robotProcessorId, kMessageSequence);
    };
    return answer;
}

Bytes SimSectionBootloader::metadataBlock(const Bytes& image, uint32_t section2FileAddress) {
    const uint32_t size = static_cast<uint32_t>(image.size());
    // An address past the end leaves section 2 empty: for 1000 bytes, address 600 gives lengths
    // 600 and 400, while 2000 gives 1000 and 0.
    const uint32_t section2At = std::min(section2FileAddress, size);
    Bytes wire;
    pushBigEndian32(wire, section2At);
    pushBigEndian32(wire, size - section2At);
    pushBigEndian32(wire, crc32(image));
    // Three words are in place at this point, so this covers the same 12 bytes that unbind checks.
    pushBigEndian32(wire, crc32(wire.data(), wire.size()));
    Bytes block;
    for (std::size_t word = 0; word < 4; ++word) {
        // Turns each word least significant byte first, as the metadata file holds it: 0x00012000
        // becomes 00 20 01 00. Unbind expects the opposite order and bound bytes, so this block
        // cannot go into a prepare command as it is.
        for (std::size_t i = 4; i-- > 0;) block.push_back(wire[4 * word + i]);
    }
    return block;
}

Bytes SimSectionBootloader::metadataFile(uint16_t version, const Bytes& image, uint32_t section2FileAddress,
                                         Layout layout) {
    // The file is 34 bytes long: version at 0, block at 2, a zero word at 18, section 1 address at
    // 22, section 2 file address at 26 and section 2 address at 30. The file address is written as
    // given, even where the block's lengths had to limit it to the image size.
    Bytes file;
    pushLittleEndian(file, version, 2);
    const Bytes block = metadataBlock(image, section2FileAddress);
    file.insert(file.end(), block.begin(), block.end());
    pushLittleEndian(file, 0, 4);
    pushLittleEndian(file, layout.section1Address, 4);
    pushLittleEndian(file, section2FileAddress, 4);
    pushLittleEndian(file, layout.section2Address, 4);
    return file;
}

}  // namespace kuldar
