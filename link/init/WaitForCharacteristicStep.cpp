/*
 * Polls the radio descriptor for one characteristic, once in perform and then on each heartbeat.
 * If it is already there, perform returns kInitStepDone and registers nothing; otherwise it sets a
 * deadline, joins the heartbeat listeners and returns 0, leaving heartbeat to report success or
 * failure through markDoneAsync.
 */
#include "link/init/WaitForCharacteristicStep.h"

#include "link/util/CoreClock.h"
#include "link/util/Log.h"

#include <utility>

namespace kuldar {

WaitForCharacteristicStep::WaitForCharacteristicStep(std::shared_ptr<BtLeConnection> connection,
                                                     uint32_t characteristicHash)
    : hash_(characteristicHash), connection_(std::move(connection))
{
}

WaitForCharacteristicStep::~WaitForCharacteristicStep()
{
    if (registered_) {
        Log_infoF("WaitForCharacteristicStep -heartbeat- %s",
                  connection_->radioDescriptor()->uuidForCharacteristic(hash_).c_str());
        connection_->removeHeartbeatListener(this);
    }
}

int32_t WaitForCharacteristicStep::perform()
{
    // A second perform during the wait keeps the first deadline and does not register again.
    if (waiting_) {
        return 0;
    }
    if (isDiscovered()) {
        Log_infoF("WaitForCharacteristicStep already %s",
                  connection_->radioDescriptor()->discoveredUuid(hash_).c_str());
        return kInitStepDone;
    }
    waiting_ = true;
    registered_ = true;
    deadline_ = coreClockSeconds() + kTimeoutSeconds;
    Log_infoF("WaitForCharacteristicStep +heartbeat+ waiting for %s",
              connection_->radioDescriptor()->uuidForCharacteristic(hash_).c_str());
    connection_->addHeartbeatListener(this);
    return 0;
}

void WaitForCharacteristicStep::heartbeat()
{
    if (!waiting_) {
        return;
    }
    // Checked before the deadline, so a characteristic found on a late tick still succeeds.
    if (isDiscovered()) {
        stopWaiting();
        Log_infoF("WaitForCharacteristicStep got %s",
                  connection_->radioDescriptor()->discoveredUuid(hash_).c_str());
        markDoneAsync(0);
        return;
    }
    // With perform at 10.0 seconds the deadline is 13.0: a tick at exactly 13.0 keeps waiting, one
    // at 13.1 fails.
    if (deadline_ > 0.0f && coreClockSeconds() > deadline_) {
        Log_errorF("WaitForCharacteristicStep fail %s",
                   connection_->radioDescriptor()->discoveredUuid(hash_).c_str());
        stopWaiting();
        connection_->setInitFailed(true);
        markDoneAsync(kInitStepFailed);
    }
}

bool WaitForCharacteristicStep::isDiscovered() const
{
    return connection_->radioDescriptor()->isDiscovered(hash_);
}

void WaitForCharacteristicStep::stopWaiting()
{
    waiting_ = false;
    connection_->removeHeartbeatListener(this);
}

}  // namespace kuldar
