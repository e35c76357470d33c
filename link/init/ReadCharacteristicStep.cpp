/*
 * Sends a read for one characteristic and turns the matching update, a refusal or a timeout into
 * the step's result. perform registers the listener and starts the wait; characteristicUpdated
 * ends both before it reports. For the DFU information the bytes are parsed and decide the
 * outcome, otherwise arrival alone is success.
 */
#include "link/init/ReadCharacteristicStep.h"

#include "link/init/CharacteristicRole.h"
#include "link/init/DfuInformation.h"
#include "link/util/Log.h"

#include <utility>

namespace kuldar {

ReadCharacteristicStep::ReadCharacteristicStep(std::shared_ptr<BtLeConnection> connection,
                                               uint32_t characteristicHash)
    : hash_(characteristicHash), connection_(std::move(connection))
{
}

ReadCharacteristicStep::~ReadCharacteristicStep() { stopListening(); }

// Listens from here on, not from construction: a value that arrived before the step ran is not
// the answer to its read, and taking it would leave the step waiting for ever.
int32_t ReadCharacteristicStep::perform()
{
    connection_->addCharacteristicUpdatedListener(this);
    listening_ = true;
    const int32_t result = connection_->readCharacteristic(hash_);
    // A negative result is a refusal: the listener goes and no wait starts. A positive one is
    // logged but still waits for the value.
    if (result != 0) {
        Log_errorF("ReadCharacteristicStep fail on hash: 0x%X", hash_);
        if (result < 0) stopListening();
    }
    if (result >= 0) {
        value_.start(*this, *connection_, "ReadCharacteristicStep", [this] { stopListening(); }, RobotWait::kLimit,
                     [this] { return connection_->readCharacteristic(hash_) >= 0; });
    }
    return result;
}

void ReadCharacteristicStep::characteristicUpdated(uint32_t characteristicHash,
                                                   const uint8_t* bytes, std::size_t length)
{
    if (!listening_ || characteristicHash != hash_) {
        return;
    }
    // Stopped before reporting, so a second update is ignored and the timer cannot send the read
    // again.
    stopListening();
    if (hash_ != connection_->radioDescriptor()->characteristicForRole(CharacteristicRole::DfuInfo)) {
        markDoneAsync(0);
        return;
    }
    judgeDfuInformation(bytes, length);
}

void ReadCharacteristicStep::judgeDfuInformation(const uint8_t* bytes, std::size_t length)
{
    const DfuInformation info = DfuInformation::parse(bytes, length);
    Log_infoF("main-app-loc: %s (%d)", info.locationName(), static_cast<int8_t>(info.location));
    connection_->setMainAppCorrupt(false);
    connection_->setInBootloader(!info.isInMainApp());
    // Corruption is judged first, so a corrupt main application fails the step even if the
    // location says the robot is running it.
    if (info.isCorrupt()) {
        connection_->setMainAppCorrupt(true);
        markDoneAsync(kInitStepFailed);
        return;
    }
    markDoneAsync(info.isInMainApp() ? 0 : kInitStepFailed);
}

void ReadCharacteristicStep::stopListening()
{
    value_.stop();
    if (listening_) {
        connection_->removeCharacteristicUpdatedListener(this);
        listening_ = false;
    }
}

}  // namespace kuldar
