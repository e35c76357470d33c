/*
 * Hands a 32-bit set of update flags to a robot running its main application and then has it
 * disconnected. The information value is read first: in the bootloader the step ends at once, with
 * a result that depends on the flags, and otherwise writePendingFlags() switches on notifications
 * and sendFlags() writes the command. answered_ is the pivot of the second half, since it decides
 * whether a disconnection or a time-out means success or failure. Handlers are registered through
 * listenTo() on the peripheral held in subscribed_, and cleanup() removes them before the step
 * reports its result.
 */
#include "firmware/steps/VD1SetPendingUpdateFlagsStep.h"

#include "firmware/engine/FWUStatus.h"
#include "firmware/steps/FeedCodec.h"
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/ApplicationInformation.h"
#include "link/util/Log.h"

#include <utility>

namespace firmware_updater {

namespace {

constexpr uint8_t firmwareDevice = 0x1D;
constexpr uint8_t setPendingUpdateFlags = 0x0C;
constexpr uint8_t commandFlags = 0x0A;
constexpr uint8_t anyNode = 0xFF;
constexpr uint8_t nordicTarget = 0x01;
// The value of apiVersion() for which sendFlags() addresses nordicTarget instead of anyNode.
constexpr uint32_t apiVersion21 = 3;

bool isApiCharacteristic(const Characteristic& characteristic)
{
    return characteristic.uuid() == gatt::apiCharacteristic;
}

bool isApplicationInformation(const Characteristic& characteristic)
{
    return characteristic.uuid() == gatt::applicationInformation;
}

}  // namespace

VD1SetPendingUpdateFlagsStep::VD1SetPendingUpdateFlagsStep(std::shared_ptr<CentralManager> centralManager,
                                                           std::string peripheralName, uint32_t flags,
                                                           uint8_t /*sequenceNumber*/,
                                                           std::shared_ptr<kuldar::ApiProcessor> processor)
    : Step(std::chrono::seconds(5)), centralManager_(std::move(centralManager)),
      peripheralName_(std::move(peripheralName)), flags_(flags), processor_(std::move(processor))
{
}

// The manager and the processor are shared and may live on, and their events refer to this object
// by plain pointer, so the handlers have to be removed here.
VD1SetPendingUpdateFlagsStep::~VD1SetPendingUpdateFlagsStep()
{
    cleanup();
}

std::string VD1SetPendingUpdateFlagsStep::name() const
{
    return "VD1SetPendingUpdateFlagsStep";
}

// A repeated run has to forget the earlier answer: with answered_ still true, a disconnection
// before the new write would pass for success.
void VD1SetPendingUpdateFlagsStep::perform()
{
    Step::perform();
    cleanup();
    answered_ = false;
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral || peripheral->getState() != Peripheral::State::connected) {
        failWith(status::noPeripheral);
        return;
    }
    // The robot may be connected while its characteristics are still being discovered; the read
    // then starts from onInfoDiscovered().
    if (peripheral->findCharacteristic(gatt::applicationInformation) == nullptr) {
        listenTo(peripheral).DiscoveredCharacteristic.subscribe(this, &VD1SetPendingUpdateFlagsStep::onInfoDiscovered);
        return;
    }
    readApplicationInfo();
}

// Makes the given peripheral the one cleanup() will work on. If it differs from the recorded one,
// or that one has expired, all handlers are removed first, those on the manager and the processor
// included, so callers add these only afterwards.
Peripheral& VD1SetPendingUpdateFlagsStep::listenTo(const std::shared_ptr<Peripheral>& peripheral)
{
    if (subscribed_.lock() != peripheral) {
        cleanup();
        subscribed_ = peripheral;
    }
    return *peripheral;
}

// Also entered from onInfoDiscovered(), possibly some time after perform(), which is why the robot
// and its characteristic are looked up again.
void VD1SetPendingUpdateFlagsStep::readApplicationInfo()
{
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral) {
        Log_error("FWU VD1SetPendingUpdateFlagsStep Failed!  No Device.");
        failWith(status::noPeripheral);
        return;
    }
    Characteristic* info = peripheral->findCharacteristic(gatt::applicationInformation);
    if (info == nullptr) {
        listenTo(peripheral).DiscoveredCharacteristic.subscribe(this, &VD1SetPendingUpdateFlagsStep::onInfoDiscovered);
        return;
    }
    // The handler is added before the read is issued, so that the value finds it waiting.
    listenTo(peripheral).DidUpdateCharacteristic.subscribe(this, &VD1SetPendingUpdateFlagsStep::onInfoUpdated);
    peripheral->readCharacteristic(*info);
}

void VD1SetPendingUpdateFlagsStep::onInfoDiscovered(Peripheral& peripheral,
                                                    const Peripheral::DiscoveredCharacteristicEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        if (!isApplicationInformation(*args.characteristic)) {
            return;
        }
        // Removed before readApplicationInfo(), which adds the same handler again if the
        // characteristic is still not found.
        peripheral.DiscoveredCharacteristic.unsubscribe(this, &VD1SetPendingUpdateFlagsStep::onInfoDiscovered);
        readApplicationInfo();
    });
}

void VD1SetPendingUpdateFlagsStep::onInfoUpdated(Peripheral& peripheral,
                                                 const Peripheral::DidUpdateCharacteristicEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        if (!isApplicationInformation(*args.characteristic)) {
            return;
        }
        // From here on updates of the information are of no interest; the same event is later used
        // by onCommandUpdated() for the command's answer.
        peripheral.DidUpdateCharacteristic.unsubscribe(this, &VD1SetPendingUpdateFlagsStep::onInfoUpdated);
        if (runsBootloader(args.characteristic->value())) {
            inBootloader(peripheral);
            return;
        }
        Log_info("FWU VD1SetPendingUpdateFlagsStep In the main app so writing the pending flags.");
        writePendingFlags();
    });
}

// The flags cannot be written from the bootloader in this step. If they include nordicPending,
// being there already is accepted as success without any write; with other flags the robot is
// disconnected and the step fails with notInitialised.
void VD1SetPendingUpdateFlagsStep::inBootloader(Peripheral& peripheral)
{
    if ((flags_ & nordicPending) != 0) {
        Log_info("FWU VD1SetPendingUpdateFlagsStep In the bootloader.");
        cleanup();
        succeed();
        return;
    }
    // PeripheralDisconnected is subscribed only in writePendingFlags(), which has not run at this
    // point, so this disconnect does not come back to onPeripheralDisconnected() and the failure
    // below is the one reported.
    if (peripheral.getState() == Peripheral::State::connected) {
        peripheral.disconnect(true);
    }
    cleanup();
    Log_error("FWU VD1SetPendingUpdateFlagsStep failed in bootloader.");
    fail(status::notInitialised, true);
}

// Runs once when the command characteristic is known, and a second time through
// onCommandDiscovered() when it had to be waited for.
void VD1SetPendingUpdateFlagsStep::writePendingFlags()
{
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    if (!peripheral) {
        Log_error("FWU VD1SetPendingUpdateFlagsStep::writePendingFlags Failed! No Device.");
        failWith(status::noPeripheral);
        return;
    }
    // Has to precede the manager's subscription, because a changed peripheral triggers cleanup(),
    // which would remove it.
    Peripheral& listened = listenTo(peripheral);
    // The second pass would otherwise register the handler twice. From here on a disconnection
    // before the answer fails the step at once instead of leaving it to the time-out.
    centralManager_->PeripheralDisconnected.unsubscribe(this, &VD1SetPendingUpdateFlagsStep::onPeripheralDisconnected);
    centralManager_->PeripheralDisconnected.subscribe(this, &VD1SetPendingUpdateFlagsStep::onPeripheralDisconnected);
    Characteristic* command = listened.findCharacteristic(gatt::apiCharacteristic);
    if (command == nullptr) {
        Log_info("FWU VD1SetPendingUpdateFlagsStep No command characteristic so having to wait for it.");
        listened.DiscoveredCharacteristic.subscribe(this, &VD1SetPendingUpdateFlagsStep::onCommandDiscovered);
        return;
    }
    Log_info("FWU Found the command characteristic so setting up for notifications.");
    // The write is held back until this switch is confirmed, since the answer is received as an
    // update of the same characteristic.
    listened.DidChangeCharacteristicOptions.subscribe(this, &VD1SetPendingUpdateFlagsStep::onOptionsChanged);
    listened.setNotify(*command, true);
}

void VD1SetPendingUpdateFlagsStep::onCommandDiscovered(Peripheral& peripheral,
                                                       const Peripheral::DiscoveredCharacteristicEventArgs& args)
{
    runGuarded([this, &peripheral, &args] {
        if (!isApiCharacteristic(*args.characteristic)) {
            return;
        }
        // Removed first, because writePendingFlags() subscribes this handler again when its own
        // lookup finds nothing.
        peripheral.DiscoveredCharacteristic.unsubscribe(this, &VD1SetPendingUpdateFlagsStep::onCommandDiscovered);
        Log_info("FWU VD1SetPendingUpdateFlagsStep Found the command charactersistic.");
        writePendingFlags();
    });
}

// The first option change, whatever its characteristic: it answers the notification request.
void VD1SetPendingUpdateFlagsStep::onOptionsChanged(Peripheral& peripheral,
                                                    const Peripheral::DidChangeCharacteristicOptionsEventArgs&)
{
    runGuarded([this, &peripheral] {
        // Keeps a later option change from sending the flags a second time.
        peripheral.DidChangeCharacteristicOptions.unsubscribe(this, &VD1SetPendingUpdateFlagsStep::onOptionsChanged);
        sendFlags(peripheral);
    });
}

void VD1SetPendingUpdateFlagsStep::sendFlags(Peripheral& peripheral)
{
    Characteristic* command = peripheral.findCharacteristic(gatt::apiCharacteristic);
    // The characteristic was present when notifications were requested but is looked up anew here;
    // if it has gone, the step fails now and does not wait for another discovery.
    if (command == nullptr) {
        failWith(status::missingCharacteristic);
        return;
    }
    // Most significant byte first, each cast keeping the low eight bits of the shifted value:
    // flags 0x00010203 give the bytes 00 01 02 03.
    const Bytes payload{static_cast<uint8_t>(flags_ >> 24), static_cast<uint8_t>(flags_ >> 16),
                        static_cast<uint8_t>(flags_ >> 8), static_cast<uint8_t>(flags_)};
    Log_info("FWU VD1SetPendingUpdateFlagsStep now writing to the command characteristic.");
    // All three handlers are registered before the write, so a quick answer or refusal is not
    // lost: onCommandUpdated() feeds the processor, whose two events report the result.
    processor_->DataParsed.subscribe(this, &VD1SetPendingUpdateFlagsStep::onDataParsed);
    processor_->APICommandFailed.subscribe(this, &VD1SetPendingUpdateFlagsStep::onCommandFailed);
    peripheral.DidUpdateCharacteristic.subscribe(this, &VD1SetPendingUpdateFlagsStep::onCommandUpdated);
    // With apiVersion() equal to 3 the target is 0x01; with any other value it is 0xFF.
    const uint8_t target = processor_->apiVersion() == apiVersion21 ? nordicTarget : anyNode;
    // Only the low eight bits are kept, so 256 would become 0. The answer is matched by device and
    // command, which makes a repeated number harmless to this step.
    const auto sequence = static_cast<uint8_t>(nextSequenceNumber());
    command->setValue(
        processor_->encode(commandFlags, firmwareDevice, setPendingUpdateFlags, sequence, payload, target, anyNode));
    peripheral.writeCharacteristic(*command, true);
}

// Kept until cleanup(), as an answer may come in several updates; what the collected bytes amount
// to is judged in onDataParsed() and onCommandFailed().
void VD1SetPendingUpdateFlagsStep::onCommandUpdated(Peripheral&, const Peripheral::DidUpdateCharacteristicEventArgs& args)
{
    runGuarded([this, &args] {
        if (!isApiCharacteristic(*args.characteristic)) {
            return;
        }
        Log_info("FWU VD1SetPendingUpdateFlagsStep handlePeripheralUpdatedCharacteristic_Command.");
        feedCodec(processor_, args.characteristic->value());
    });
}

// Any sequence number will do: the robot has taken the flags. The disconnection ends the step.
void VD1SetPendingUpdateFlagsStep::onDataParsed(kuldar::ApiProcessor&, const kuldar::DataParsedEventArgs& args)
{
    runGuarded([this, &args] {
        if (args.deviceId != firmwareDevice || args.commandId != setPendingUpdateFlags) {
            return;
        }
        // Set before the disconnect is requested, because onPeripheralDisconnected() reads it and
        // would report notConnected if the event came first.
        answered_ = true;
        // The result is settled, so a further answer must not ask for another disconnect and a
        // late error must not turn the accepted flags into a failure.
        processor_->DataParsed.unsubscribe(this, &VD1SetPendingUpdateFlagsStep::onDataParsed);
        processor_->APICommandFailed.unsubscribe(this, &VD1SetPendingUpdateFlagsStep::onCommandFailed);
        // If the robot can no longer be found there is nothing to disconnect; answered_ stays
        // true, and handleTimeout() then ends the step with success.
        if (const auto peripheral = centralManager_->findPeripheralByName(peripheralName_)) {
            Log_info("FWU VD1SetPendingUpdateFlagsStep Disconnecting.");
            peripheral->disconnect(true);
        }
    });
}

// Only a refusal of the flags command is this step's.
void VD1SetPendingUpdateFlagsStep::onCommandFailed(kuldar::ApiProcessor&,
                                                   const kuldar::APICommandFailedEventArgs& args)
{
    runGuarded([this, &args] {
        if (args.deviceId != firmwareDevice || args.commandId != setPendingUpdateFlags) {
            return;
        }
        Log_errorF("FWU VD1SetPendingUpdateFlagsStep: the robot refused the flags: %d.", args.errorCode);
        failWith(status::robotError);
    });
}

// Listens from writePendingFlags() onwards and takes answered_ as the measure: the same event is
// the expected end after the answer and a notConnected failure before it.
void VD1SetPendingUpdateFlagsStep::onPeripheralDisconnected(CentralManager&,
                                                            const CentralManager::PeripheralEventArgs& args)
{
    runGuarded([this, &args] {
        // Disconnections of other robots come through the same manager and are ignored.
        if (args.peripheral->getName() != peripheralName_) {
            return;
        }
        if (!answered_) {
            Log_error("FWU VD1SetPendingUpdateFlagsStep: the robot disconnected before it took the flags.");
            failWith(status::notConnected);
            return;
        }
        cleanup();
        succeed();
    });
}

// Once the flags were answered, running out of time only means the robot is slow to let go: it is
// asked again, and its disconnection ends the step. Before that it is a failure.
void VD1SetPendingUpdateFlagsStep::handleTimeout()
{
    const auto peripheral = centralManager_->findPeripheralByName(peripheralName_);
    const bool connected = peripheral && peripheral->getState() == Peripheral::State::connected;
    // Three outcomes are told apart: answered and still connected leaves the step open for the
    // disconnection, answered and gone is success, and unanswered is timedOut whatever the
    // connection state.
    if (answered_ && connected) {
        // Registered afresh, without doubling, because the step can now end only through
        // onPeripheralDisconnected().
        centralManager_->PeripheralDisconnected.unsubscribe(this, &VD1SetPendingUpdateFlagsStep::onPeripheralDisconnected);
        centralManager_->PeripheralDisconnected.subscribe(this, &VD1SetPendingUpdateFlagsStep::onPeripheralDisconnected);
        peripheral->disconnect(true);
        return;
    }
    if (answered_) {
        cleanup();
        succeed();
        return;
    }
    Log_error("FWU VD1SetPendingUpdateFlagsStep timed out before the flags were answered.");
    failWith(status::timedOut);
}

// Every failure except the bootloader one in inBootloader() goes through here, so the handlers are
// gone before the failure is reported.
void VD1SetPendingUpdateFlagsStep::failWith(int32_t code)
{
    cleanup();
    fail(code, true);
}

// May be called at any stage and repeatedly, so it also unsubscribes handlers that were not added
// in this run. DiscoveredCharacteristic and DidUpdateCharacteristic each have two handlers here,
// which must be removed one by one; a handler added to the step later needs its line here too.
void VD1SetPendingUpdateFlagsStep::cleanup()
{
    if (const auto peripheral = std::exchange(subscribed_, {}).lock()) {
        peripheral->DiscoveredCharacteristic.unsubscribe(this, &VD1SetPendingUpdateFlagsStep::onInfoDiscovered);
        peripheral->DiscoveredCharacteristic.unsubscribe(this, &VD1SetPendingUpdateFlagsStep::onCommandDiscovered);
        peripheral->DidUpdateCharacteristic.unsubscribe(this, &VD1SetPendingUpdateFlagsStep::onInfoUpdated);
        peripheral->DidUpdateCharacteristic.unsubscribe(this, &VD1SetPendingUpdateFlagsStep::onCommandUpdated);
        peripheral->DidChangeCharacteristicOptions.unsubscribe(this, &VD1SetPendingUpdateFlagsStep::onOptionsChanged);
    }
    centralManager_->PeripheralDisconnected.unsubscribe(this, &VD1SetPendingUpdateFlagsStep::onPeripheralDisconnected);
    processor_->DataParsed.unsubscribe(this, &VD1SetPendingUpdateFlagsStep::onDataParsed);
    processor_->APICommandFailed.unsubscribe(this, &VD1SetPendingUpdateFlagsStep::onCommandFailed);
}

}  // namespace firmware_updater
