#include "firmware/steps/V1ConnectionStep.h"

#include "firmware/engine/FWUStatus.h"
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/AccessCode.h"
#include "firmware/steps/ServiceUuidsForName.h"
#include "link/util/Log.h"

#include <stdexcept>
#include <utility>

namespace firmware_updater {

namespace {

const char* const stageUuids[] = {gatt::v1UnlockFirst, gatt::v1UnlockSecond, gatt::v1UnlockThird};

}  // namespace

V1ConnectionStep::V1ConnectionStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                                   std::string discoveryString)
    : Step(std::chrono::seconds(45)), centralManager_(std::move(centralManager)),
      peripheralName_(std::move(peripheralName)), discoveryString_(std::move(discoveryString))
{
}

V1ConnectionStep::~V1ConnectionStep()
{
    cleanup();
}

std::string V1ConnectionStep::name() const
{
    return "V1ConnectionStep";
}

void V1ConnectionStep::perform()
{
    timeouts_.reset();
    refusedUnlocks_.reset();
    attempt(true);
}

void V1ConnectionStep::attempt(bool acceptConnected)
{
    Log_info("FWU V1ConnectionStep::perform");
    Step::perform();
    cleanup();
    if (centralManager_->isBluetoothUnavailable()) {
        fail(status::notInitialised, true);
        return;
    }
    const auto known = centralManager_->findPeripheralByName(peripheralName_);
    if (known && known->getState() == Peripheral::State::connected) {
        if (acceptConnected) {
            Log_info("FWU V1ConnectionStep succeeded.  Toy was already connected.");
            succeed();
            return;
        }
        centralManager_->PeripheralDisconnected.subscribe(this, &V1ConnectionStep::onPeripheralDisconnected);
        writeAntiDos(0);
        return;
    }
    const std::vector<std::string> services = serviceUuidsForName(peripheralName_);
    if (services.empty()) {
        throw std::runtime_error("Invalid name");
    }
    centralManager_->PeripheralDisconnected.subscribe(this, &V1ConnectionStep::onPeripheralDisconnected);
    centralManager_->PeripheralDiscovered.subscribe(this, &V1ConnectionStep::onPeripheralDiscovered);
    // With a discovery string the peripheral is reported inside this call.
    centralManager_->setPeripheralWithServices(services, discoveryString_);
}

void V1ConnectionStep::handleTimeout()
{
    if (timeouts_.countAndCheckExhausted()) {
        Log_errorF("FWU V1ConnectionStep gave up after %d time-outs.", connectionTimeoutsBeforeGivingUp);
        cleanup();
        fail(status::timedOut, true);
        return;
    }
    handleRetry();
}

void V1ConnectionStep::handleRetry()
{
    Log_info("FWU V1ConnectionStep::handleRetry");
    cleanup();
    attempt(false);
}

void V1ConnectionStep::onPeripheralDiscovered(CentralManager&, const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        if (args.peripheral->getName() != peripheralName_) {
            return;
        }
        centralManager_->stopScanning();
        centralManager_->PeripheralDiscovered.unsubscribe(this, &V1ConnectionStep::onPeripheralDiscovered);
        centralManager_->PeripheralConnected.unsubscribe(this, &V1ConnectionStep::onPeripheralConnected);
        centralManager_->PeripheralConnected.subscribe(this, &V1ConnectionStep::onPeripheralConnected);
        centralManager_->connectPeripheral(args.peripheral);
    });
}

void V1ConnectionStep::onPeripheralConnected(CentralManager&, const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        if (args.peripheral->getName() != peripheralName_) {
            return;
        }
        centralManager_->PeripheralConnected.unsubscribe(this, &V1ConnectionStep::onPeripheralConnected);
        writeAntiDos(0);
    });
}

// Losing the robot is progress of a kind: it was there. The time-outs count again from zero.
void V1ConnectionStep::onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        if (args.peripheral->getName() != peripheralName_) {
            return;
        }
        centralManager_->PeripheralDisconnected.unsubscribe(this, &V1ConnectionStep::onPeripheralDisconnected);
        timeouts_.reset();
        handleRetry();
    });
}

// The code is unscrambled for the write only and not left in the characteristic's value.
void V1ConnectionStep::writeAntiDos(int stage)
{
    stage_ = stage;
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral || peripheral->getState() == Peripheral::State::disconnected) {
        Log_error("FWU Error.  Disconnected while attempting to write the anti-dos.");
        handleRetry();
        return;
    }
    if (const auto previous = std::exchange(subscribed_, peripheral).lock()) {
        previous->DiscoveredCharacteristic.unsubscribe(this, &V1ConnectionStep::onDiscoveredCharacteristic);
        previous->DidWriteCharacteristic.unsubscribe(this, &V1ConnectionStep::onWroteCharacteristic);
    }
    Characteristic* characteristic = peripheral->findCharacteristic(stageUuids[stage]);
    if (characteristic == nullptr) {
        peripheral->DiscoveredCharacteristic.subscribe(this, &V1ConnectionStep::onDiscoveredCharacteristic);
        return;
    }
    peripheral->setNotify(*characteristic, true);
    peripheral->DidWriteCharacteristic.subscribe(this, &V1ConnectionStep::onWroteCharacteristic);
    characteristic->setValue(accessCode(kuldar::LinkConfiguration::UnlockCode::FirstGeneration));
    peripheral->writeCharacteristic(*characteristic, true);
    characteristic->setValue({});
}

void V1ConnectionStep::onDiscoveredCharacteristic(Peripheral& peripheral,
                                                  const Peripheral::DiscoveredCharacteristicEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        if (args.characteristic->uuid() != stageUuids[stage_]) {
            return;
        }
        peripheral.DiscoveredCharacteristic.unsubscribe(this, &V1ConnectionStep::onDiscoveredCharacteristic);
        writeAntiDos(stage_);
    });
}

// Only the confirmation of the stage being written moves the unlock on; a late one of an earlier
// stage is passed over.
void V1ConnectionStep::onWroteCharacteristic(Peripheral& peripheral,
                                             const Peripheral::DidWriteCharacteristicEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        if (args.characteristic->uuid() != stageUuids[stage_]) {
            return;
        }
        peripheral.DidWriteCharacteristic.unsubscribe(this, &V1ConnectionStep::onWroteCharacteristic);
        if (!args.success) {
            unlockRefused();
            return;
        }
        if (stage_ + 1 < stageCount) {
            writeAntiDos(stage_ + 1);
            return;
        }
        Log_info("FWU V1ConnectionStep succeeded.");
        cleanup();
        succeed();
    });
}

// The robot took no part of the unlock for granted: it starts over from the first stage. A robot
// that keeps refusing does not know the configured code; it is let go.
void V1ConnectionStep::unlockRefused()
{
    Log_errorF("FWU V1ConnectionStep: unlock stage %d was refused.", stage_ + 1);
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

void V1ConnectionStep::cleanup()
{
    if (const auto peripheral = std::exchange(subscribed_, {}).lock()) {
        peripheral->DiscoveredCharacteristic.unsubscribe(this, &V1ConnectionStep::onDiscoveredCharacteristic);
        peripheral->DidWriteCharacteristic.unsubscribe(this, &V1ConnectionStep::onWroteCharacteristic);
    }
    centralManager_->PeripheralDiscovered.unsubscribe(this, &V1ConnectionStep::onPeripheralDiscovered);
    centralManager_->PeripheralConnected.unsubscribe(this, &V1ConnectionStep::onPeripheralConnected);
    centralManager_->PeripheralDisconnected.unsubscribe(this, &V1ConnectionStep::onPeripheralDisconnected);
    centralManager_->stopScanning();
}

}  // namespace firmware_updater
