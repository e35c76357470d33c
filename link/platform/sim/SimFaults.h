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
};

}  // namespace kuldar
