#pragma once

#include "link/init/FirmwareBinding.h"
#include "link/platform/sim/SimFaults.h"
#include "link/platform/sim/SimTimers.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kuldar {

class SimRobot;

// The radio processor's DFU bootloader of the newer robots with DFU control, speaking the legacy
// DFU dialogue on the DFU control point (requests written, answers notified) and the DFU packet
// characteristic (sizes, init packet and image written without response):
// - 0x01 0x04 starts a transfer of an application image; the 12 size bytes that follow (soft
//   device, bootloader and application size, 4 bytes each, least significant first; only an
//   application of 1 byte to kLargestImage is taken) erase the main application: 0x10 0x01 0x01;
// - 0x02 0x00, the init packet, 0x02 0x01: 0x10 0x02 0x01 only when the init packet carries this
//   robot's binding, else 0x10 0x02 0x06. Its last two bytes, unbound, must be the CRC-16
//   (CCITT, from 0xFFFF, least significant byte first) of the bytes before them: initPacket()
//   makes such a packet;
// - 0x08 and 4 bytes (least significant first): a packet receipt after that many pieces;
// - 0x03 receives the image: a receipt 0x11 and the running total (4 bytes, least significant
//   first) after every throttle pieces, and 0x10 0x03 0x01 once every byte arrived;
// - 0x04 validates a complete image: 0x10 0x04 0x01;
// - 0x05 activates it: the robot restarts into the new main application.
// Anything out of turn is answered 0x10, the request, 0x02 (0x03 for requests it does not know).
// The jumps: 0x1E on the control point restarts a robot in its bootloader into its main
// application (it stays in the bootloader with a corrupt one); the firmware device's API command
// 0x1D/0x05 restarts it into its bootloader, and so do pending-update flags with the Nordic flag
// (SimStBootloader) once the link closes. A link that drops ends the transfer; a main
// application already erased stays corrupt, and the robot in its bootloader, until a whole image
// is activated. Fault switches (SimFaults): a dropped link at each phase, a refused init packet,
// a wrong receipt total.
class SimDfuBootloader {
public:
    static constexpr uint8_t kStart = 0x01, kInitialise = 0x02, kReceiveImage = 0x03, kValidate = 0x04,
                             kActivate = 0x05, kReceiptRequest = 0x08, kResponse = 0x10, kReceipt = 0x11,
                             kJumpToMain = 0x1E;
    static constexpr uint8_t kApplicationImage = 0x04, kInitBegins = 0x00, kInitEnds = 0x01;
    static constexpr uint8_t kSuccess = 1, kInvalidState = 2, kNotSupported = 3, kSizeOutOfLimits = 4,
                             kOperationFailed = 6;
    static constexpr uint8_t kFirmwareDevice = 0x1D, kJumpToBootloader = 0x05;
    static constexpr uint32_t kLargestImage = 512 * 1024;
    static constexpr std::size_t kSizesLength = 12;

    // Only on models with DFU control.
    void install(SimRobot& robot);

    // From the robot.
    void controlPointWritten(const std::vector<uint8_t>& value);
    void packetWritten(const std::vector<uint8_t>& value);
    void linkClosed();
    // A Nordic update is pending: the robot restarts into this bootloader once the link closes.
    void enterAtLinkClose() { enterAtLinkClose_ = true; }

    // The binding this robot checks init packets with; without one, the installed binding.
    void setBinding(std::optional<FirmwareBinding> binding) { binding_ = std::move(binding); }
    // The image last activated, and how many were.
    const std::vector<uint8_t>& activatedImage() const { return activatedImage_; }
    uint32_t activatedImages() const { return activated_; }
    // Every value notified on the control point, in order, for tests to look at.
    const std::vector<std::vector<uint8_t>>& notified() const { return notified_; }

    // An init packet of these bytes that a bootloader takes once bound: the bytes and their CRC-16.
    static std::vector<uint8_t> initPacket(std::vector<uint8_t> fields);
    static uint16_t crc16(const std::vector<uint8_t>& bytes, std::size_t length);

private:
    enum class Phase { Idle, AwaitingSizes, Started, ReceivingInit, Initialised, ReceivingImage, Received, Validated };

    bool running() const;
    // The fault switch for the phase; true when the link was dropped.
    bool dropsLinkAt(SimDfuPhase phase);
    void start(const std::vector<uint8_t>& value);
    void takeSizes(const std::vector<uint8_t>& value);
    void initialise(const std::vector<uint8_t>& value);
    bool initPacketIsBound() const;
    void receiveImage();
    void takeImage(const std::vector<uint8_t>& piece);
    void validate();
    void activate();
    // The robot restarts after the time a write takes, whatever becomes of the link meanwhile.
    void restartSoon();
    void respond(uint8_t request, uint8_t status);
    void notify(std::vector<uint8_t> value);

    SimRobot* robot_ = nullptr;
    Phase phase_ = Phase::Idle;
    uint32_t imageSize_ = 0;
    std::vector<uint8_t> initPacket_;
    std::vector<uint8_t> image_;
    uint32_t throttle_ = 0;
    uint32_t piecesSinceReceipt_ = 0;
    std::optional<FirmwareBinding> binding_;
    std::vector<uint8_t> activatedImage_;
    uint32_t activated_ = 0;
    bool enterAtLinkClose_ = false;
    std::vector<std::vector<uint8_t>> notified_;
    SimTimers answers_;   // end with the link
    SimTimers restarts_;  // do not
};

}  // namespace kuldar
