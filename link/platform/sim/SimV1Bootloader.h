#pragma once

#include "link/platform/sim/SimFlashPages.h"

#include <cstdint>
#include <map>
#include <vector>

namespace kuldar {

class SimRobot;

// The bootloader of the robots that speak version 1 commands (the first generation over
// Bluetooth LE, the classic robot over its serial link):
// - 0x00/0x30 (core device) enters the bootloader; the link stays up;
// - 0x01/0x02 begins a reflash: the main application is no longer valid;
// - 0x01/0x03 writes one page: its number (one byte), then its bytes;
// - 0x01/0x05 tells whether a page (its number, one byte) is blank: 1 when it is, 0 otherwise.
// A reflash is complete when at least one page was written and none was refused or cut short
// since its beginning; the robot then restarts into the new image when the link closes. The
// protocol has no end marker: a transfer stopped between two pages counts as complete. An
// unfinished reflash leaves the robot in its bootloader, where a new one can begin. Fault
// switches (SimFaults): a dropped link or a refusal at a page.
class SimV1Bootloader {
public:
    static constexpr uint8_t kCoreDevice = 0x00, kEnterBootloader = 0x30;
    static constexpr uint8_t kBootloaderDevice = 0x01, kBeginReflash = 0x02, kWritePage = 0x03, kIsPageBlank = 0x05;

    // Only on the robots that speak version 1.
    void install(SimRobot& robot);

    // What the flash holds, by page number; a page not there is blank. Tests may fill pages
    // before an update, as an earlier image would have left them.
    const std::map<uint16_t, std::vector<uint8_t>>& pages() const { return flash_.pages(); }
    void setPage(uint8_t page, std::vector<uint8_t> bytes) { flash_.setPage(page, std::move(bytes)); }
    bool isReflashing() const { return reflashing_; }
    uint32_t completedReflashes() const { return completed_; }

    // From the robot when its link goes down; cutShort: a command had only partly arrived.
    void linkClosed(bool cutShort);

private:
    void installPages();

    SimRobot* robot_ = nullptr;
    SimFlashPages flash_;
    bool reflashing_ = false;
    bool cutShort_ = false;
    uint32_t completed_ = 0;
};

}  // namespace kuldar
