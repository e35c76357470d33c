/*
 * Asks the manager to close one robot's session, and ends as a success on the matching event or on
 * the time-out. perform subscribes and sends the request; the event handler and handleTimeout both
 * unsubscribe before they report the end. The handler compares addresses in upper case, so another
 * robot's disconnection leaves the step waiting.
 */
#include "firmware/steps/ClassicDisconnectStep.h"

#include "firmware/engine/StringUtils.h"
#include "link/util/Log.h"

namespace firmware_updater {

ClassicDisconnectStep::ClassicDisconnectStep(ClassicBTManager* classicManager, const std::string& address)
    : Step(std::chrono::seconds(5)), classicManager_(classicManager), address_(string_utils::toUpper(address))
{
}

ClassicDisconnectStep::~ClassicDisconnectStep()
{
    unsubscribe();
}

std::string ClassicDisconnectStep::name() const
{
    return "Classic Disconnect Step";
}

void ClassicDisconnectStep::perform()
{
    Step::perform();
    const auto peripheral = classicManager_->findPeripheralByAddress(address_);
    if (!peripheral) {
        succeed();
        return;
    }
    // Dropping an earlier subscription first keeps a repeated perform from leaving two. The new
    // one is in place before the request, so a report made during that call is not missed.
    unsubscribe();
    classicManager_->PeripheralDisconnected.subscribe(this, &ClassicDisconnectStep::onPeripheralDisconnected);
    classicManager_->disconnectPeripheral(peripheral);
}

// The platform reports a closed session only once, and not at all for one that never opened:
// waiting longer would hold the update for ever.
void ClassicDisconnectStep::handleTimeout()
{
    unsubscribe();
    Log_infoF("FWU Classic Disconnect Step: no disconnection of %s reported, going on as disconnected",
              address_.c_str());
    succeed();
}

void ClassicDisconnectStep::onPeripheralDisconnected(ClassicBTManager&,
                                                     const ClassicBTManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        if (string_utils::toUpper(args.peripheral->address()) != address_) {
            return;
        }
        unsubscribe();
        succeed();
    });
}

void ClassicDisconnectStep::unsubscribe()
{
    classicManager_->PeripheralDisconnected.unsubscribe(this, &ClassicDisconnectStep::onPeripheralDisconnected);
}

}  // namespace firmware_updater
