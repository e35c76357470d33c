#pragma once

#include <chrono>
#include <cstdint>
#include <set>

namespace kuldar {

// What a write with response does while a write fault is switched on. Writes without response
// have no completion: under a fault they are simply lost.
enum class SimWriteFault {
    None,
    RefuseAtOnce,  // the failure is reported at once, and the robot never sees the bytes
    FailLater,     // the failure is reported after the usual write time; the robot never sees the bytes
};

// A fault of a page bootloader that strikes when a chosen page arrives: times counts down with
// each strike, -1 strikes every time, 0 is off. Pages are numbered as the page commands carry them.
struct SimPageFault {
    uint16_t page = 0;
    int times = 0;

    // Counts a strike down; true when the fault strikes this page now.
    bool strikes(uint16_t arrived) {
        if (times == 0 || arrived != page) return false;
        if (times > 0) --times;
        return true;
    }
};

// Fault switches of one simulated robot; tests flip them at any time. The counters count down
// with each answer they spoil; -1 spoils every answer.
struct SimFaults {
    bool refuseConnection = false;
    bool outOfRange = false;  // not heard advertising; a connect attempt waits for it to come back
    SimWriteFault writeFault = SimWriteFault::None;
    int dropAnswers = 0;
    int corruptAnswers = 0;  // one byte of the frame is flipped
    int spareAnswers = 0;    // answers that go out untouched before the two above start counting
    std::chrono::steady_clock::duration answerDelay{};  // on top of the usual answer time
    std::set<uint8_t> silentProcessors;  // these processors answer nothing at all
    bool stayInBootloader = false;       // a jump to the main application restarts into the bootloader
    // Page bootloaders: the link drops as the page arrives (the page is lost), or the page is
    // answered with an error (it is not stored).
    SimPageFault dropLinkAtPage;
    SimPageFault refusePage;
    // The ST bootloader answers this many starts of an update "busy" (error 8), each followed by
    // its "waiting for an update" message once it is ready again.
    int busyStarts = 0;
};

}  // namespace kuldar
