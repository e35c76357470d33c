/*
 * Takes a robot from not found to unlocked as a chain of events: scan, connect, then one confirmed
 * write for each entry of unlock_.stages. writeAntiDos and the two characteristic handlers form a
 * loop around stage_, which tells them which characteristic counts at the moment. A time-out or a
 * lost robot goes through handleRetry to a new attempt, while a refused write returns to the first
 * stage on the same link. Separate counters for time-outs and refusals decide when to give up, and
 * only perform resets both.
 */
#include "firmware/steps/UnlockingConnectionStep.h"

#include "firmware/engine/FWUStatus.h"
#include "firmware/steps/AccessCode.h"
#include "firmware/steps/ServiceUuidsForName.h"
#include "link/util/Log.h"

#include <stdexcept>
#include <utility>

namespace firmware_updater {

UnlockingConnectionStep::UnlockingConnectionStep(std::shared_ptr<CentralManager> centralManager,
                                                 std::string peripheralName, std::string discoveryString,
                                                 Unlock unlock)
    : Step(std::chrono::seconds(45)), centralManager_(std::move(centralManager)),
      peripheralName_(std::move(peripheralName)), discoveryString_(std::move(discoveryString)),
      unlock_(std::move(unlock))
{
}

// cleanup must not use name() or line(): the derived class that supplies the name is already
// destroyed when this runs.
UnlockingConnectionStep::~UnlockingConnectionStep()
{
    cleanup();
}

std::string UnlockingConnectionStep::line(const std::string& text) const
{
    return "FWU " + name() + text;
}

// Retries call attempt directly instead of perform; otherwise each one would clear the counters
// and the step would never give up.
void UnlockingConnectionStep::perform()
{
    timeouts_.reset();
    refusedUnlocks_.reset();
    attempt(true);
}

// Step::perform is called by its qualified name, so the call does not come back to this class's
// own perform and reset the counters.
void UnlockingConnectionStep::attempt(bool fromOutside)
{
    Log_info(line("::perform").c_str());
    Step::perform();
    cleanup();
    if (centralManager_->isBluetoothUnavailable()) {
        fail(status::notInitialised, true);
        return;
    }
    const auto known = centralManager_->findPeripheralByName(peripheralName_);
    if (known && known->getState() == Peripheral::State::connected) {
        // With connectedMeansUnlocked true, a perform from outside succeeds on an existing link,
        // but a retry does not: the link may come from this very step, with the unlock unfinished.
        // With it false, both go on to write the code again.
        const bool unlocked = fromOutside && unlock_.connectedMeansUnlocked;
        if (unlocked || !unlock_.connectedMeansUnlocked) {
            Log_info(line(" succeeded.  Toy was already connected.").c_str());
        }
        if (unlocked) {
            succeed();
            return;
        }
        // No scan is needed on an existing link, so only its loss is watched, and this before the
        // first write.
        centralManager_->PeripheralDisconnected.subscribe(this, &UnlockingConnectionStep::onPeripheralDisconnected);
        writeAntiDos(0);
        return;
    }
    const std::vector<std::string> services = serviceUuidsForName(peripheralName_);
    if (services.empty()) {
        throw std::runtime_error("Invalid name");
    }
    // Both subscriptions have to precede the call below, since onPeripheralDiscovered may already
    // run inside it.
    centralManager_->PeripheralDisconnected.subscribe(this, &UnlockingConnectionStep::onPeripheralDisconnected);
    centralManager_->PeripheralDiscovered.subscribe(this, &UnlockingConnectionStep::onPeripheralDiscovered);
    // With a discovery string the peripheral is reported inside this call.
    centralManager_->setPeripheralWithServices(services, discoveryString_);
}

void UnlockingConnectionStep::handleTimeout()
{
    // Until the counter is exhausted, a time-out only leads to another attempt. A disconnection in
    // between sets the count back.
    if (timeouts_.countAndCheckExhausted()) {
        Log_errorF("%s gave up after %d time-outs.", line("").c_str(), connectionTimeoutsBeforeGivingUp);
        cleanup();
        fail(status::timedOut, true);
        return;
    }
    handleRetry();
}

// Passes false, so a link that is still up is unlocked again from the first stage instead of being
// taken as success.
void UnlockingConnectionStep::handleRetry()
{
    Log_info(line("::handleRetry").c_str());
    cleanup();
    attempt(false);
}

void UnlockingConnectionStep::onPeripheralDiscovered(CentralManager&, const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        if (args.peripheral->getName() != peripheralName_) {
            return;
        }
        centralManager_->stopScanning();
        // A second report of the same robot would otherwise start a second connection.
        centralManager_->PeripheralDiscovered.unsubscribe(this, &UnlockingConnectionStep::onPeripheralDiscovered);
        // Unsubscribing first leaves exactly one subscription, whatever was there before.
        centralManager_->PeripheralConnected.unsubscribe(this, &UnlockingConnectionStep::onPeripheralConnected);
        centralManager_->PeripheralConnected.subscribe(this, &UnlockingConnectionStep::onPeripheralConnected);
        centralManager_->connectPeripheral(args.peripheral);
    });
}

void UnlockingConnectionStep::onPeripheralConnected(CentralManager&, const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        if (args.peripheral->getName() != peripheralName_) {
            return;
        }
        // One connection starts one unlock; a further connected event must not throw a running
        // unlock back to its first stage.
        centralManager_->PeripheralConnected.unsubscribe(this, &UnlockingConnectionStep::onPeripheralConnected);
        writeAntiDos(0);
    });
}

// Losing the robot is progress of a kind: it was there. The time-outs count again from zero.
void UnlockingConnectionStep::onPeripheralDisconnected(CentralManager&,
                                                       const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        if (args.peripheral->getName() != peripheralName_) {
            return;
        }
        centralManager_->PeripheralDisconnected.unsubscribe(this, &UnlockingConnectionStep::onPeripheralDisconnected);
        // After two time-outs and a loss, the next time-out counts as the first. refusedUnlocks_
        // is left alone, so refusals keep adding up across reconnections.
        timeouts_.reset();
        handleRetry();
    });
}

// The code is unscrambled for the write only and not left in the characteristic's value.
void UnlockingConnectionStep::writeAntiDos(std::size_t stage)
{
    // Set before anything is subscribed or written, because both characteristic handlers compare
    // against stage_.
    stage_ = stage;
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    // This cannot recurse endlessly: attempt calls writeAntiDos directly only for a connected
    // robot and otherwise scans.
    if (!peripheral || peripheral->getState() == Peripheral::State::disconnected) {
        Log_error("FWU Error.  Disconnected while attempting to write the anti-dos.");
        handleRetry();
        return;
    }
    // Moves the step's handlers off the peripheral used before, which may be the same one, so that
    // repeated calls do not pile up subscriptions.
    if (const auto previous = std::exchange(subscribed_, peripheral).lock()) {
        previous->DiscoveredCharacteristic.unsubscribe(this, &UnlockingConnectionStep::onDiscoveredCharacteristic);
        previous->DidWriteCharacteristic.unsubscribe(this, &UnlockingConnectionStep::onWroteCharacteristic);
    }
    // The index is not checked: stage has to be below stages.size(), so even stage 0 needs a list
    // that is not empty.
    Characteristic* characteristic = peripheral->findCharacteristic(unlock_.stages[stage]);
    if (characteristic == nullptr) {
        peripheral->DiscoveredCharacteristic.subscribe(this, &UnlockingConnectionStep::onDiscoveredCharacteristic);
        return;
    }
    peripheral->setNotify(*characteristic, true);
    // Subscribed before the write, so that a confirmation given at once is not missed.
    peripheral->DidWriteCharacteristic.subscribe(this, &UnlockingConnectionStep::onWroteCharacteristic);
    characteristic->setValue(accessCode(unlock_.code));
    peripheral->writeCharacteristic(*characteristic, true);
    characteristic->setValue({});
}

void UnlockingConnectionStep::onDiscoveredCharacteristic(Peripheral& peripheral,
                                                         const Peripheral::DiscoveredCharacteristicEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        if (args.characteristic->uuid() != unlock_.stages[stage_]) {
            return;
        }
        peripheral.DiscoveredCharacteristic.unsubscribe(this, &UnlockingConnectionStep::onDiscoveredCharacteristic);
        // The same stage is entered again, this time finding its characteristic and going on to
        // the write.
        writeAntiDos(stage_);
    });
}

// Only the confirmation of the stage being written moves the unlock on; a late one of an earlier
// stage, or of another characteristic, is passed over.
void UnlockingConnectionStep::onWroteCharacteristic(Peripheral& peripheral,
                                                    const Peripheral::DidWriteCharacteristicEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        if (args.characteristic->uuid() != unlock_.stages[stage_]) {
            return;
        }
        peripheral.DidWriteCharacteristic.unsubscribe(this, &UnlockingConnectionStep::onWroteCharacteristic);
        if (!args.success) {
            unlockRefused();
            return;
        }
        // With three stages, the confirmation of stage 0 leads to 1 and that of 1 to 2; at 2 the
        // sum is 3, not below 3, and the unlock is complete. With a single stage the first
        // confirmation completes it.
        if (stage_ + 1 < unlock_.stages.size()) {
            writeAntiDos(stage_ + 1);
            return;
        }
        Log_info(line(" succeeded.").c_str());
        // This also drops the disconnection handler, so that losing the robot later does not
        // restart a finished step.
        cleanup();
        succeed();
    });
}

// The robot took no part of the unlock for granted: it starts over from the first stage. A robot
// that keeps refusing does not know the configured code; it is let go.
void UnlockingConnectionStep::unlockRefused()
{
    // Stages are logged from one: a refusal at stage_ 0 reads as stage 1.
    Log_errorF("%s: unlock stage %d was refused.", line("").c_str(), static_cast<int>(stage_ + 1));
    if (!refusedUnlocks_.countAndCheckExhausted()) {
        writeAntiDos(0);
        return;
    }
    if (const auto peripheral = centralManager_->findPeripheralByName(peripheralName_)) {
        peripheral->disconnect(true);
    }
    cleanup();
    fail(status::notConnected, true);
}

// Callable at any point, also with nothing subscribed or no scan running. The counters and stage_
// are left untouched, so a retry keeps its history.
void UnlockingConnectionStep::cleanup()
{
    if (const auto peripheral = std::exchange(subscribed_, {}).lock()) {
        peripheral->DiscoveredCharacteristic.unsubscribe(this, &UnlockingConnectionStep::onDiscoveredCharacteristic);
        peripheral->DidWriteCharacteristic.unsubscribe(this, &UnlockingConnectionStep::onWroteCharacteristic);
    }
    centralManager_->PeripheralDiscovered.unsubscribe(this, &UnlockingConnectionStep::onPeripheralDiscovered);
    centralManager_->PeripheralConnected.unsubscribe(this, &UnlockingConnectionStep::onPeripheralConnected);
    centralManager_->PeripheralDisconnected.unsubscribe(this, &UnlockingConnectionStep::onPeripheralDisconnected);
    centralManager_->stopScanning();
}

}  // namespace firmware_updater
