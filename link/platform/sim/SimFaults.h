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

// Where in a DFU transfer the DFU bootloader drops the link: as the start request (0x01)
// arrives, the completion of the init packet (0x02 0x01), the piece carrying a chosen image
// byte, the validate request (0x04) or the activate request (0x05). The request or piece is lost.
enum class SimDfuPhase { None, Start, Init, ImageByte, Validate, Activate };

// A fault of a bootloader's asynchronous messages: the message that follows the answer to the
// command of this id is left out; times as for the page faults.
struct SimMessageFault {
    uint8_t commandId = 0;
    int times = 0;

    bool strikes(uint8_t answered) {
        if (times == 0 || answered != commandId) return false;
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
    // Writes the write fault spoils, counting down as the answer counters do (-1: every write
    // while it is switched on), after this many writes that go through untouched.
    int faultyWrites = -1;
    int spareWrites = 0;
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
    // The DFU bootloader: drops the link once at the phase (then the switch goes back to None);
    // for ImageByte, at the piece that carries image byte dfuDropAtImageByte (counted from 0).
    SimDfuPhase dfuDropLinkAt = SimDfuPhase::None;
    uint32_t dfuDropAtImageByte = 0;
    // Refuses every init packet, bound or not.
    bool refuseInitPacket = false;
    // Packet receipts report a running total one byte too many, counting down as above.
    int wrongReceiptTotals = 0;
    // The rover's section bootloader leaves out a message.
    SimMessageFault leaveOutMessage;

    // What the write fault does to the write being made now; counts the write.
    SimWriteFault strikeWrite() {
        if (writeFault == SimWriteFault::None) return SimWriteFault::None;
        if (spareWrites > 0) {
            --spareWrites;
            return SimWriteFault::None;
        }
        if (faultyWrites == 0) return SimWriteFault::None;
        if (faultyWrites > 0) --faultyWrites;
        return writeFault;
    }
};

}  // namespace kuldar
