/*
 * Carries one request and its answer over the control point, driven by the peripheral's events.
 * perform writes the request and listens either for the answer or, when there is a packet, for the
 * write's confirmation; that handler sends the packet and the closing request and then leaves the
 * rest to the answer handler. The endings in perform and the handlers go through cleanup before
 * the step reports its result.
 */
#include "firmware/steps/DfuControlPointStep.h"

#include "firmware/engine/FWUStatus.h"
#include "firmware/platform/GattIdentifiers.h"
#include "link/util/Log.h"

#include <utility>

namespace firmware_updater {

namespace {

bool isControlPoint(const Characteristic& characteristic)
{
    return characteristic.uuid() == gatt::dfuControlPoint;
}

}  // namespace

DfuControlPointStep::DfuControlPointStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                                         std::chrono::seconds timeout, Dialogue dialogue)
    : Step(timeout), centralManager_(std::move(centralManager)), peripheralName_(std::move(peripheralName)),
      dialogue_(std::move(dialogue))
{
}

DfuControlPointStep::~DfuControlPointStep()
{
    cleanup();
}

// A robot present in any state goes on: a write to one that is not connected is only logged,
// and the answer's time-out ends the step.
void DfuControlPointStep::perform()
{
    Step::perform();
    cleanup();
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral) {
        failure(status::noPeripheral);
        return;
    }
    Characteristic* controlPoint = peripheral->findCharacteristic(gatt::dfuControlPoint);
    if (controlPoint == nullptr) {
        failure(status::missingCharacteristic);
        return;
    }
    // Recorded before subscribing, since cleanup finds the handlers' peripheral only through this
    // pointer. It is weak, so the step does not keep the peripheral alive.
    subscribed_ = peripheral;
    if (dialogue_.packet.empty()) {
        peripheral->DidUpdateCharacteristic.subscribe(this, &DfuControlPointStep::onUpdatedCharacteristic);
    } else {
        peripheral->DidWriteCharacteristic.subscribe(this, &DfuControlPointStep::onWroteCharacteristic);
    }
    controlPoint->setValue(dialogue_.request);
    peripheral->writeCharacteristic(*controlPoint, true);
}

void DfuControlPointStep::onWroteCharacteristic(Peripheral& peripheral,
                                                const Peripheral::DidWriteCharacteristicEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        if (!isControlPoint(*args.characteristic)) {
            return;
        }
        // The closing request below is also written to the control point with response. Were this
        // handler still subscribed, the confirmation of that write would send the packet a second
        // time.
        peripheral.DidWriteCharacteristic.unsubscribe(this, &DfuControlPointStep::onWroteCharacteristic);
        Characteristic* packet = peripheral.findCharacteristic(gatt::dfuPacket);
        if (packet == nullptr) {
            failure(status::missingCharacteristic);
            return;
        }
        // Listening starts before the packet goes out, so an answer that follows at once is not
        // missed.
        peripheral.DidUpdateCharacteristic.subscribe(this, &DfuControlPointStep::onUpdatedCharacteristic);
        packet->setValue(dialogue_.packet);
        peripheral.writeCharacteristic(*packet, false);
        if (!dialogue_.closingRequest.empty()) {
            args.characteristic->setValue(dialogue_.closingRequest);
            peripheral.writeCharacteristic(*args.characteristic, true);
        }
    });
}

void DfuControlPointStep::onUpdatedCharacteristic(Peripheral& peripheral,
                                                  const Peripheral::DidUpdateCharacteristicEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        if (!isControlPoint(*args.characteristic)) {
            return;
        }
        peripheral.DidUpdateCharacteristic.unsubscribe(this, &DfuControlPointStep::onUpdatedCharacteristic);
        if (!bytesEqual(args.characteristic->value(), dialogue_.expectedAnswer)) {
            Log_errorF("FWU %s: the control point answered %s.", name().c_str(),
                       bytesToHex(args.characteristic->value()).c_str());
            failure(status::unexpectedResponse);
            return;
        }
        cleanup();
        succeed();
    });
}

void DfuControlPointStep::handleTimeout()
{
    cleanup();
    Step::handleTimeout();
}

void DfuControlPointStep::failure(int32_t code)
{
    cleanup();
    fail(code, true);
}

void DfuControlPointStep::cleanup()
{
    // The exchange empties the pointer, so a second cleanup finds nothing to do. If the peripheral
    // is already gone, lock gives null and there is nothing left to unsubscribe from.
    if (const auto peripheral = std::exchange(subscribed_, {}).lock()) {
        peripheral->DidWriteCharacteristic.unsubscribe(this, &DfuControlPointStep::onWroteCharacteristic);
        peripheral->DidUpdateCharacteristic.unsubscribe(this, &DfuControlPointStep::onUpdatedCharacteristic);
    }
}

}  // namespace firmware_updater
