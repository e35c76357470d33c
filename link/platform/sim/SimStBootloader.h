#pragma once

#include "link/platform/sim/SimApplication.h"
#include "link/platform/sim/SimFlashPages.h"

#include <cstdint>
#include <map>
#include <vector>

namespace kuldar {

class SimRobot;

// The ST processor of the newer robots that carry one (JW-, K4-, P7-, KS-) and its bootloader,
// reached through the firmware device (0x1D) of the robot's main application:
// - 0x0C stores the pending-update flags (4 bytes, most significant first; 1 Nordic, 2 ST), also
//   on the robots with DFU control but no ST processor; with the Nordic flag the robot restarts
//   into its DFU bootloader when the link next closes;
// - 0x06 starts an ST update: the ST processor enters its bootloader and its application pages
//   are erased; the answer is followed by the message 0x07 (ready, sequence 0xFF);
// - 0x01 writes one page: its number (2 bytes, most significant first), then its bytes; version
//   2.1 robots take it only addressed to the ST processor (target 2);
// - 0x08 completes the update: when every page arrived, the ST processor restarts into the new
//   image and the ST flag is cleared; otherwise it is refused.
// An update left unfinished keeps the ST processor in its bootloader and its flag set. Fault
// switches (SimFaults): a dropped link or a refusal at a page, a start answered busy.
class SimStBootloader {
public:
    static constexpr uint8_t kFirmwareDevice = 0x1D;
    static constexpr uint8_t kWritePage = 0x01, kStartUpdate = 0x06, kReady = 0x07, kCompleteUpdate = 0x08,
                             kSetPendingFlags = 0x0C, kWaitingForUpdate = 0x0E;
    static constexpr uint32_t kNordicPending = 1, kStPending = 2;
    static constexpr uint8_t kReadySequence = 0xFF;

    // Only on models with an ST processor.
    void install(SimRobot& robot);

    uint32_t pendingFlags() const { return pendingFlags_; }
    void setPendingFlags(uint32_t flags) { pendingFlags_ = flags; }
    SimApplication application() const { return application_; }
    bool isUpdating() const { return updating_; }
    // The ST processor's application pages, by page number; a page not there is blank.
    const std::map<uint16_t, std::vector<uint8_t>>& pages() const { return flash_.pages(); }
    uint32_t completedUpdates() const { return completed_; }

private:
    void installFlags();
    void installUpdate();
    // The processor that speaks for the ST processor in version 2.1 frames.
    uint8_t stProcessor() const;

    SimRobot* robot_ = nullptr;
    uint32_t pendingFlags_ = 0;
    SimApplication application_ = SimApplication::Main;
    bool updating_ = false;
    SimFlashPages flash_;
    uint32_t completed_ = 0;
};

}  // namespace kuldar
