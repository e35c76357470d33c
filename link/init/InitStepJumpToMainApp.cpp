/*
 * Settles a step from one characteristic value. perform registers as listener, starts the read and
 * then a wait that can repeat the read; characteristicUpdated takes the first matching value, ends
 * both and either reports or goes on to requestJump. Connection flags are set before each report,
 * because the report may destroy the step.
 */
#include "link/init/InitStepJumpToMainApp.h"

#include "link/init/DfuInformation.h"
#include "link/util/Log.h"

#include <utility>

namespace kuldar {

InitStepJumpToMainApp::InitStepJumpToMainApp(std::shared_ptr<BtLeConnection> connection,
                                             uint32_t readHash, uint32_t writeHash)
    : connection_(std::move(connection)), readHash_(readHash), writeHash_(writeHash)
{
}

InitStepJumpToMainApp::~InitStepJumpToMainApp() { stopListening(); }

int32_t InitStepJumpToMainApp::perform()
{
    // Registered before the read, so that the value cannot arrive unheard.
    connection_->addCharacteristicUpdatedListener(this);
    listening_ = true;
    const int32_t result = connection_->readCharacteristic(readHash_);
    // A positive result is logged as well, but only a negative one ends the step; otherwise the
    // step stays registered and waits for the value.
    if (result != 0) {
        Log_errorF("ReadCharacteristicStep fail on hash: 0x%X", readHash_);
        if (result < 0) stopListening();
    }
    if (result >= 0) {
        value_.start(*this, *connection_, "InitStepJumpToMainApp", [this] { stopListening(); }, RobotWait::kLimit,
                     [this] { return connection_->readCharacteristic(readHash_) >= 0; });
    }
    return result;
}

void InitStepJumpToMainApp::characteristicUpdated(uint32_t characteristicHash,
                                                  const uint8_t* bytes, std::size_t length)
{
    // The listener hears about other characteristics too, so the hash is compared.
    if (!listening_ || characteristicHash != readHash_) {
        return;
    }
    stopListening();
    if (length >= DfuInformation::kMinimumSize) {
        const DfuInformation info = DfuInformation::parse(bytes, length);
        // Checked first, so a corrupt application fails the step even if the robot also says it is
        // in its main application.
        if (info.isCorrupt()) {
            connection_->setMainAppCorrupt(true);
            markDoneAsync(kInitStepFailed);
            return;
        }
        if (info.isInMainApp()) {
            connection_->setInBootloader(false);
            markDoneAsync(0);
            return;
        }
    }
    // Reached in the bootloader with an intact application, and also when the value is shorter
    // than kMinimumSize and cannot be parsed.
    requestJump();
}

// Written once and not waited on: the robot restarts on it, and a second request would reach
// the restarting robot, or the main application it restarted into, as a request of its own.
void InitStepJumpToMainApp::requestJump()
{
    const uint8_t request = kJumpRequest;
    const int32_t result = connection_->writeCharacteristic(writeHash_, &request, 1,
                                                            BtLeConnection::kWithResponse);
    if (result < 0) {
        Log_errorF("WriteCharacteristicStep fail on hash: 0x%X", writeHash_);
        markDoneAsync(result);
        return;
    }
    connection_->setMainAppCorrupt(false);
    connection_->setInBootloader(true);
    markDoneAsync(kInitStepFailed);  // on at the closing steps while the robot restarts
}

void InitStepJumpToMainApp::stopListening()
{
    value_.stop();
    // The flag makes repeated calls harmless: the destructor calls this again after a normal end,
    // and the listener is removed just once.
    if (listening_) {
        connection_->removeCharacteristicUpdatedListener(this);
        listening_ = false;
    }
}

}  // namespace kuldar
