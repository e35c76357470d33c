/*
 * Requests notifications for one characteristic and completes on the link's options event for the
 * same hash. The handler is subscribed before the request, and the bounded wait starts only once
 * the link has accepted it. Refusal, timeout, completion and destruction all go through
 * stopListening, which may run repeatedly because listening_ guards the unsubscribe.
 */
#include "link/init/SubscribeCharacteristicStep.h"

#include "link/util/Log.h"

#include <new>
#include <utility>

namespace kuldar {

SubscribeCharacteristicStep::SubscribeCharacteristicStep(std::shared_ptr<BtLeConnection> connection,
                                                         uint32_t characteristicHash)
    : hash_(characteristicHash), connection_(std::move(connection))
{
}

SubscribeCharacteristicStep::~SubscribeCharacteristicStep() { stopListening(); }

int32_t SubscribeCharacteristicStep::perform()
{
    try {
        return subscribe();
    } catch (const std::bad_alloc&) {
        Log_errorF("SubscribeCharacteristicStep global exception on hash: 0x%X", hash_);
        // If subscribing the handler itself threw, listening_ is still false and only the timer is
        // stopped.
        stopListening();
        return kInitStepError;
    }
}

int32_t SubscribeCharacteristicStep::subscribe()
{
    connection_->CharacteristicOptionsUpdated.subscribe(this, &SubscribeCharacteristicStep::optionsUpdated);
    listening_ = true;
    // A request refused at once is not repeated; the repeat passed below covers only a missing
    // event, and sends the request without subscribing the handler again.
    if (connection_->subscribeCharacteristic(hash_, true) >= 0) {
        confirmation_.start(*this, *connection_, "SubscribeCharacteristicStep", [this] { stopListening(); },
                            RobotWait::kLimit, [this] { return connection_->subscribeCharacteristic(hash_, true) >= 0; });
        return 0;
    }
    Log_errorF("SubscribeCharacteristicStep fail on hash: 0x%X", hash_);
    stopListening();
    return kInitStepError;
}

void SubscribeCharacteristicStep::optionsUpdated(BtLeConnection& /*connection*/,
                                                 const CharacteristicOptionsUpdatedEventArgs& args)
{
    if (!listening_ || args.characteristicHash != hash_) {
        return;
    }
    stopListening();
    markDoneAsync(0);
}

void SubscribeCharacteristicStep::stopListening()
{
    confirmation_.stop();
    if (listening_) {
        connection_->CharacteristicOptionsUpdated.unsubscribe(this, &SubscribeCharacteristicStep::optionsUpdated);
        listening_ = false;
    }
}

}  // namespace kuldar
