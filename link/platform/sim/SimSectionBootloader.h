#pragma once

#include "link/init/FirmwareBinding.h"
#include "link/platform/sim/SimCommand.h"
#include "link/platform/sim/SimFlashPages.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kuldar {

class SimRobot;

// The image transfer of the rover ("NX-": Nordic processor 1 and ST processor 2) and of the
// code-named robot ("LR-": Nordic processor 1), spoken through the firmware device (0x1D) of
// version 2.1 frames. Each processor's image has two sections, each flashed at an address of its
// own in 256-byte pages:
// - 0x27 prepares a transfer: the processor id, then the image's 16-byte block bound to this
//   robot (see metadataBlock); a block that does not unbind is refused. Then the message 0x1F
//   (the processor id). The Nordic processor takes it in its bootloader only, the ST processor
//   through the Nordic's main application; the processor's main application is then corrupt;
// - 0x29 writes a page: processor id, flash address (4 bytes, most significant first), bytes;
//   then the message 0x2A (processor id, 01);
// - 0x22 completes it (processor id): the message 0x23 (processor id, 01) when every page of both
//   sections arrived and the image's checksum matches, else (processor id, 00); asked again once
//   done, it says so again. The ST processor then runs the new image; the Nordic processor waits
//   in its bootloader for its reset;
// - the resets restart the robot: 0x1D/0x1C with 01 (into the main application) or 02 (into the
//   Nordic's bootloader); 0x11/0x49 with 01 (main application) or 00 (bootloader); without a
//   parameter they jump to the main application as before.
// While the Nordic processor runs its bootloader it answers only these commands, its application
// query and its main application check ("bad command id" for the rest). Fault switches
// (SimFaults): a dropped link or a refusal at a page (pages numbered by their place in the image,
// section 1 first), a message left out, staying in the bootloader at a reset.
class SimSectionBootloader {
public:
    static constexpr uint8_t kFirmwareDevice = 0x1D, kSystemInfo = 0x11;
    static constexpr uint8_t kCurrentApplication = 0x15, kPrepare = 0x27, kReady = 0x1F, kWritePage = 0x29,
                             kPageWritten = 0x2A, kComplete = 0x22, kCompleted = 0x23, kFirmwareReset = 0x1C,
                             kSystemReset = 0x49, kMainAppValid = 0x43;
    static constexpr uint8_t kNordic = 1, kSt = 2;
    static constexpr std::size_t kPageSize = 256, kBlockSize = 16, kMetadataSize = 34;
    static constexpr uint8_t kMessageSequence = 0xFF;

    // Where a processor's two sections go in its flash.
    struct Layout {
        uint32_t section1Address = 0;
        uint32_t section2Address = 0;
    };

    // Only on the models of the rover's radio family.
    void install(SimRobot& robot);

    void setLayout(uint8_t processorId, Layout layout) { processor(processorId).layout = layout; }
    Layout layout(uint8_t processorId) const;
    // The binding this robot checks prepare blocks with; without one, the installed binding.
    void setBinding(std::optional<FirmwareBinding> binding) { binding_ = std::move(binding); }
    // The Nordic processor starts its new image at once on completion (keeping the link), rather
    // than at its next reset.
    void setStartsImageOnCompletion(bool starts) { startsImageOnCompletion_ = starts; }

    // The image the processor last completed (section 1, then section 2), and how many it did.
    std::vector<uint8_t> completedImage(uint8_t processorId) const;
    uint32_t completedUpdates(uint8_t processorId) const;
    bool isPrepared(uint8_t processorId) const;

    // The 16-byte block of an image, unbound and as a metadata file holds it: four 32-bit words,
    // least significant byte first: section 1's length, section 2's length, the CRC-32 of the
    // image, and the CRC-32 of those twelve bytes as the prepare command carries them (each word
    // most significant byte first).
    static std::vector<uint8_t> metadataBlock(const std::vector<uint8_t>& image, uint32_t section2FileAddress);
    // A whole metadata file for the image: version, block, then both sections' file and flash
    // addresses, every field least significant byte first.
    static std::vector<uint8_t> metadataFile(uint16_t version, const std::vector<uint8_t>& image,
                                             uint32_t section2FileAddress, Layout layout);

private:
    struct Transfer {
        Layout layout;
        bool prepared = false;
        uint32_t section1Length = 0;
        uint32_t section2Length = 0;
        uint32_t checksum = 0;
        SimFlashPages pages;
        std::vector<uint8_t> completed;
        uint32_t completedCount = 0;
    };

    Transfer& processor(uint8_t processorId) { return transfers_[processorId]; }
    bool knows(uint8_t processorId) const;
    // The robot's processor that runs the processor id's application.
    static uint8_t robotProcessor(uint8_t processorId);
    bool nordicInBootloader() const;

    void installResets();
    void installTransfer();
    void installGate();
    std::optional<SimAnswer> prepare(const SimCommand& command);
    std::optional<SimAnswer> writePage(const SimCommand& command);
    std::optional<SimAnswer> complete(const SimCommand& command);
    bool unbind(const std::vector<uint8_t>& bound, Transfer& transfer) const;
    // The page's place in the image; none for an address outside both sections.
    std::optional<uint16_t> pageIndex(const Transfer& transfer, uint32_t address, std::size_t length) const;
    std::optional<std::vector<uint8_t>> assembledImage(const Transfer& transfer) const;
    // The answer, then the message unless a fault leaves it out.
    SimAnswer answeredWithMessage(uint8_t commandId, uint8_t messageId, std::vector<uint8_t> data,
                                  uint8_t robotProcessorId);

    SimRobot* robot_ = nullptr;
    std::map<uint8_t, Transfer> transfers_;
    std::optional<FirmwareBinding> binding_;
    bool startsImageOnCompletion_ = false;
};

}  // namespace kuldar
