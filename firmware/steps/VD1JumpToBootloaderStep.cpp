/*
 * Drives a GATT exchange that gets a connected robot out of its main application. Control passes
 * from event to event: perform() reads the application information, modeRead() either ends the
 * step or starts the command path, the notification confirmation triggers the write, and the
 * parsed answer triggers a disconnect. Three fields carry state between the callbacks: subscribed_
 * tells which peripheral holds the handlers, awaited_ which discovery is pending, and
 * commandWritten_ which kind of value update counts. Success and failure both pass through
 * cleanup() first, so an ended step keeps no subscriptions.
 */
#include "firmware/steps/VD1JumpToBootloaderStep.h"

#include "firmware/engine/FWUStatus.h"
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/ApplicationInformation.h"
#include "firmware/steps/FeedCodec.h"
#include "link/util/Log.h"

#include <utility>

namespace firmware_updater {

namespace {

constexpr uint8_t firmwareDevice = 0x1D;
constexpr uint8_t enterBootloader = 0x05;
constexpr uint8_t commandFlags = 0x0A;
constexpr uint8_t anyNode = 0xFF;
constexpr uint8_t nordicTarget = 0x01;
// Compared for equality with apiVersion(): 3 selects nordicTarget as the command's target, and any
// other value, higher or lower, selects anyNode.
constexpr uint32_t apiVersion21 = 3;

}  // namespace

VD1JumpToBootloaderStep::VD1JumpToBootloaderStep(std::shared_ptr<CentralManager> centralManager,
                                                 std::string peripheralName, uint8_t /*sequenceNumber*/,
                                                 std::shared_ptr<kuldar::ApiProcessor> processor)
    : Step(std::chrono::seconds(5)), centralManager_(std::move(centralManager)),
      peripheralName_(std::move(peripheralName)), processor_(std::move(processor))
{
}

// The events hold a bare pointer to this step, while the manager, the processor and the peripheral
// have shared owners and can outlive it, so the handlers must be gone before the object is.
VD1JumpToBootloaderStep::~VD1JumpToBootloaderStep()
{
    cleanup();
}

// Can run more than once: handlers from an earlier run are dropped and commandWritten_ is reset,
// since a leftover true would make onUpdatedCharacteristic() ignore the application information.
void VD1JumpToBootloaderStep::perform()
{
    Step::perform();
    cleanup();
    commandWritten_ = false;
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral || peripheral->getState() != Peripheral::State::connected) {
        failure(status::noPeripheral);
        return;
    }
    readMode();
}

// Runs from perform() and again from onDiscoveredCharacteristic(), so it looks the robot up afresh
// instead of relying on an earlier pointer.
void VD1JumpToBootloaderStep::readMode()
{
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral) {
        Log_error("FWU VD1JumpToBootloaderStep Failed!  No Device.");
        failure(status::noPeripheral);
        return;
    }
    // subscribed_ has to name the peripheral before a handler is added to it, because cleanup()
    // reaches those handlers only through that field.
    Peripheral& listened = listenTo(peripheral);
    Characteristic* mode = listened.findCharacteristic(gatt::applicationInformation);
    if (mode == nullptr) {
        waitForCharacteristic(listened, gatt::applicationInformation);
        return;
    }
    // Removing the handler first keeps a single registration if this code runs twice. It is in
    // place before the read is issued, so the value cannot arrive unheard.
    listened.DidUpdateCharacteristic.unsubscribe(this, &VD1JumpToBootloaderStep::onUpdatedCharacteristic);
    listened.DidUpdateCharacteristic.subscribe(this, &VD1JumpToBootloaderStep::onUpdatedCharacteristic);
    listened.readCharacteristic(*mode);
}

// One discovery handler serves both characteristics; awaited_ tells it which one is meant and is
// set before the handler can be called.
void VD1JumpToBootloaderStep::waitForCharacteristic(Peripheral& peripheral, const char* uuid)
{
    awaited_ = uuid;
    peripheral.DiscoveredCharacteristic.unsubscribe(this, &VD1JumpToBootloaderStep::onDiscoveredCharacteristic);
    peripheral.DiscoveredCharacteristic.subscribe(this, &VD1JumpToBootloaderStep::onDiscoveredCharacteristic);
}

void VD1JumpToBootloaderStep::onDiscoveredCharacteristic(Peripheral& peripheral,
                                                         const Peripheral::DiscoveredCharacteristicEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        if (args.characteristic->uuid() != awaited_) {
            return;
        }
        // Done before the next stage starts, because that stage may wait for the other
        // characteristic with this same handler; removing it afterwards would cancel the new wait.
        peripheral.DiscoveredCharacteristic.unsubscribe(this, &VD1JumpToBootloaderStep::onDiscoveredCharacteristic);
        // awaited_ is emptied and compared in one go, since sendCommandToEnterBootloader() may
        // store a new identifier in it that a later reset would wipe out.
        if (std::exchange(awaited_, {}) == gatt::applicationInformation) {
            readMode();
            return;
        }
        Log_info("FWU VD1JumpToBootloaderStep Found the command charactersistic.");
        sendCommandToEnterBootloader();
    });
}

// Serves two phases of one event. Before the write only the application information counts, and
// after it only the API characteristic, so a late information value cannot start the command path
// again.
void VD1JumpToBootloaderStep::onUpdatedCharacteristic(Peripheral& peripheral,
                                                      const Peripheral::DidUpdateCharacteristicEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        const std::string uuid = args.characteristic->uuid();
        if (uuid == gatt::applicationInformation && !commandWritten_) {
            // A second information value would otherwise run modeRead() twice; onChangedOptions()
            // adds the handler again for the command's answer.
            peripheral.DidUpdateCharacteristic.unsubscribe(this, &VD1JumpToBootloaderStep::onUpdatedCharacteristic);
            modeRead(peripheral, args.characteristic->value());
            return;
        }
        if (uuid == gatt::apiCharacteristic && commandWritten_) {
            Log_info("FWU VD1JumpToBootloaderStep handlePeripheralUpdatedCharacteristic_Command.");
            // The outcome comes back through the processor's events, to onDataParsed() or
            // onCommandFailed().
            feedCodec(processor_, args.characteristic->value());
        }
    });
}

void VD1JumpToBootloaderStep::modeRead(Peripheral&, const Bytes& value)
{
    if (runsBootloader(value)) {
        Log_info("FWU VD1JumpToBootloaderStep In the bootloader.");
        cleanup();
        succeed();
        return;
    }
    Log_info("FWU VD1JumpToBootloaderStep In the main app so forcing to the bootloader.");
    sendCommandToEnterBootloader();
}

// Runs from modeRead() and, if the command characteristic was still undiscovered, a second time
// from onDiscoveredCharacteristic().
void VD1JumpToBootloaderStep::sendCommandToEnterBootloader()
{
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral) {
        Log_error("FWU VD1JumpToBootloaderStep::sendCommandToEnterBootloader Failed! No Device.");
        failure(status::noPeripheral);
        return;
    }
    Peripheral& listened = listenTo(peripheral);
    // Must follow listenTo(), which runs cleanup() for a changed peripheral and would take this
    // subscription away again.
    awaitDisconnection();
    Characteristic* command = listened.findCharacteristic(gatt::apiCharacteristic);
    if (command == nullptr) {
        Log_info("FWU VD1JumpToBootloaderStep No command characteristic so having to wait for it.");
        waitForCharacteristic(listened, gatt::apiCharacteristic);
        return;
    }
    Log_info("FWU Found the command characteristic so setting up for notifications.");
    // The write waits for the confirmation of this switch, because the robot's answer arrives as a
    // value update of the same characteristic.
    listened.DidChangeCharacteristicOptions.subscribe(this, &VD1JumpToBootloaderStep::onChangedOptions);
    listened.setNotify(*command, true);
}

// The first confirmation of a notification switch is taken for the command characteristic's.
void VD1JumpToBootloaderStep::onChangedOptions(Peripheral& peripheral,
                                               const Peripheral::DidChangeCharacteristicOptionsEventArgs&)
{
    runGuarded([this, &peripheral] {
        // Without this, a further option change would write the command a second time.
        peripheral.DidChangeCharacteristicOptions.unsubscribe(this, &VD1JumpToBootloaderStep::onChangedOptions);
        Characteristic* command = peripheral.findCharacteristic(gatt::apiCharacteristic);
        if (command == nullptr) {
            return;  // gone with a new discovery: the time-out decides
        }
        Log_info("FWU VD1JumpToBootloaderStep now writing to the command characteristic.");
        processor_->DataParsed.subscribe(this, &VD1JumpToBootloaderStep::onDataParsed);
        processor_->APICommandFailed.subscribe(this, &VD1JumpToBootloaderStep::onCommandFailed);
        peripheral.DidUpdateCharacteristic.unsubscribe(this, &VD1JumpToBootloaderStep::onUpdatedCharacteristic);
        peripheral.DidUpdateCharacteristic.subscribe(this, &VD1JumpToBootloaderStep::onUpdatedCharacteristic);
        // Set before the write, so that an answer arriving while the write is still in progress is
        // already passed to the processor.
        commandWritten_ = true;
        const uint8_t target = processor_->apiVersion() == apiVersion21 ? nordicTarget : anyNode;
        // The cast keeps the low eight bits: 257 would become 1.
        const auto sequence = static_cast<uint8_t>(nextSequenceNumber());
        command->setValue(processor_->encode(commandFlags, firmwareDevice, enterBootloader, sequence, {}, target, anyNode));
        peripheral.writeCharacteristic(*command, true);
    });
}

// The sequence number is not compared.
void VD1JumpToBootloaderStep::onDataParsed(kuldar::ApiProcessor&, const kuldar::DataParsedEventArgs& args)
{
    runGuarded([this, &args] {
        // Other parsed frames pass through the same processor and are left alone; only the
        // 0x1D/0x05 pair means that the command was answered.
        if (args.deviceId != firmwareDevice || args.commandId != enterBootloader) {
            return;
        }
        // The step does not succeed here but in onPeripheralDisconnected(). If the robot is no
        // longer found, nothing is done and the step waits for its disconnection or the time-out.
        if (const auto peripheral = centralManager_->findPeripheralByName(peripheralName_)) {
            Log_info("FWU VD1JumpToBootloaderStep Disconnecting.");
            peripheral->disconnect(true);
        }
    });
}

// Neither the device nor the command is compared, so an error reported for another command on the
// shared processor ends this step too.
void VD1JumpToBootloaderStep::onCommandFailed(kuldar::ApiProcessor&, const kuldar::APICommandFailedEventArgs& args)
{
    runGuarded([this, &args] {
        Log_errorF("FWU VD1JumpToBootloaderStep: the robot answered %d.", args.errorCode);
        failure(status::robotError);
    });
}

// Called on each pass through sendCommandToEnterBootloader() and from handleTimeout(); the leading
// unsubscribe keeps one registration, so one disconnection is handled once.
void VD1JumpToBootloaderStep::awaitDisconnection()
{
    centralManager_->PeripheralDisconnected.unsubscribe(this, &VD1JumpToBootloaderStep::onPeripheralDisconnected);
    centralManager_->PeripheralDisconnected.subscribe(this, &VD1JumpToBootloaderStep::onPeripheralDisconnected);
}

void VD1JumpToBootloaderStep::onPeripheralDisconnected(CentralManager&,
                                                       const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        // The manager's event is not tied to one robot, so the name decides whether the
        // disconnection belongs to this step.
        if (args.peripheral->getName() != peripheralName_) {
            return;
        }
        cleanup();
        succeed();
    });
}

// The command's own effect, forced: the robot is let go and the step ends on its disconnection.
void VD1JumpToBootloaderStep::handleTimeout()
{
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (peripheral && peripheral->getState() == Peripheral::State::connected) {
        // The time-out may strike while the mode is still being read, before
        // sendCommandToEnterBootloader() subscribed, so the subscription is made here as well.
        awaitDisconnection();
        peripheral->disconnect(true);
        return;
    }
    cleanup();
    Step::handleTimeout();
}

Peripheral& VD1JumpToBootloaderStep::listenTo(const std::shared_ptr<Peripheral>& peripheral)
{
    // An expired or empty subscribed_ locks to null and so counts as a change. cleanup() then also
    // drops the manager and processor handlers, which callers have to add after this call.
    if (subscribed_.lock() != peripheral) {
        cleanup();
        subscribed_ = peripheral;
    }
    return *peripheral;
}

void VD1JumpToBootloaderStep::failure(int32_t code)
{
    cleanup();
    fail(code, true);
}

// Called at the start, at the end and on a change of peripheral, often with only some handlers
// registered, so it relies on unsubscribing an absent handler being harmless. A peripheral that no
// longer exists is skipped.
void VD1JumpToBootloaderStep::cleanup()
{
    if (const auto peripheral = std::exchange(subscribed_, {}).lock()) {
        peripheral->DiscoveredCharacteristic.unsubscribe(this, &VD1JumpToBootloaderStep::onDiscoveredCharacteristic);
        peripheral->DidUpdateCharacteristic.unsubscribe(this, &VD1JumpToBootloaderStep::onUpdatedCharacteristic);
        peripheral->DidChangeCharacteristicOptions.unsubscribe(this, &VD1JumpToBootloaderStep::onChangedOptions);
    }
    centralManager_->PeripheralDisconnected.unsubscribe(this, &VD1JumpToBootloaderStep::onPeripheralDisconnected);
    processor_->DataParsed.unsubscribe(this, &VD1JumpToBootloaderStep::onDataParsed);
    processor_->APICommandFailed.unsubscribe(this, &VD1JumpToBootloaderStep::onCommandFailed);
}

}  // namespace firmware_updater
