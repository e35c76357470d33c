#pragma once

#include "link/init/InitStep.h"
#include "link/init/RobotWait.h"
#include "link/toy/BtLeConnection.h"
#include "link/toy/CharacteristicWriteListener.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kuldar {

// Writes bytes to one characteristic (the unlock code, for example). Without response it
// finishes at once; with response it finishes on the next write completion the link reports.
// A write the link refuses on the spot fails the step (asking again would meet the same refusal).
// A failed completion, or one that does not come in time, sends the same bytes again (RobotWait);
// once those tries are used up a failed completion only records initialisation failed and lets
// the sequence go on, and a missing one fails the step.
//
// Every write the strategies make may be repeated: the unlock code and the one-byte settings
// only set a value again, and the version 1 jump to the main application that one robot writes
// here leaves a robot already in its main application where it is.
class WriteCharacteristicStep : public InitStep, public CharacteristicWriteListener {
public:
    // Option bits.
    static constexpr int32_t kWithResponse = 0x01;
    static constexpr int32_t kScrambled = 0x02;  // the bytes are kept scrambled with the mask

    // The one-byte mask with which the unlock codes are kept. It is configuration, not source:
    // whoever loads the codes sets it before any robot connects. 0 until then.
    static void setScrambleMask(uint8_t mask);
    static uint8_t scrambleMask();

    // The data is not copied: it lives as long as the process (a strategy's constant).
    WriteCharacteristicStep(std::shared_ptr<BtLeConnection> connection, uint32_t characteristicHash,
                            const uint8_t* data, std::size_t length, int32_t options);
    ~WriteCharacteristicStep() override;

    int32_t perform() override;
    void characteristicWritten(uint32_t characteristicHash, bool success) override;

private:
    int32_t write();
    void stopListening();

    const uint32_t hash_;
    std::shared_ptr<BtLeConnection> connection_;
    const uint8_t* const data_;
    const std::size_t length_;
    const int32_t options_;
    bool listening_ = false;
    RobotWait confirmation_;
};

}  // namespace kuldar
